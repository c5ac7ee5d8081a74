/*
 * Plays the result of a captain exchange and offers another. The constructor wires the buttons,
 * then setLabels() fills the texts and the result card, and StarTexiao() hides that card and
 * reveals it at the end of a timed sequence. When a result arrives for a panel already open,
 * ReSet() swaps the captain and replays these last two steps. The kind is read from
 * JianZhangSystem each time, with 2 taken when none is set.
 */
#include "captains/JianZhangDuiHuanGetPanel.h"

#include "captains/CaptainViews.h"
#include "captains/JianXhangDuiHuanPanel.h"
#include "captains/JianZhangSystem.h"
#include "engine/Action.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "ships/ShipViews.h"
#include "toolkit/LoadingFrame.h"

using Config_LocaleText::lang;
using namespace ShipViews;
using namespace CaptainViews;

// Any kind other than 1 gets the junior list. StarTexiao() reads indexes 0 to 3, so each list must
// keep four ids.
const int* JianZhangDuiHuanGetPanel::candidates(int kind) {
    static constexpr int kSenior[4] = {5013, 5021, 5025, 5026};
    static constexpr int kJunior[4] = {4008, 4013, 4016, 4024};
    return kind == 1 ? kSenior : kJunior;
}

// Does nothing without an open panel. The two members are set first because setLabels() fills the
// card from m_id and the end of the animation reads m_owned.
void JianZhangDuiHuanGetPanel::ReSet(int captainId, bool owned) {
    JianZhangDuiHuanGetPanel* p = instance();
    if (!p) return;
    p->m_id = captainId;
    p->m_owned = owned;
    p->setLabels();
    p->StarTexiao();
}

JianZhangDuiHuanGetPanel::JianZhangDuiHuanGetPanel(int captainId, bool owned)
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3), m_id(captainId), m_owned(owned) {
    setShadowClose(false);
    engine::Node* back = need("btn_blue");
    setText(back, "txt_name", lang("panel_jianzhang_open_one_btn_1"));
    // The exchange screen is opened through a static call, so nothing of this panel is needed
    // after closePanel().
    onClicked(toolkit::findWidget<engine::Button>(back, "btn_blue"), [this] {
        closePanel();
        JianXhangDuiHuanPanel::open();
    });
    CaptainViews::wireLook(*this, m_id);
    engine::Node* again = need("btn_red");
    setText(again, "txt_name", lang("panel_jianzhang_open_one_btn_4"));
    const int kind = JianZhangSystem::ExchangeCaptain().value_or(2);
    const auto price = JianXhangDuiHuanPanel::nextPrice(kind);
    setText(again, "txt_name_2", price ? std::to_string(*price) : std::string());
    // The kind is looked up at the press, not captured when the button is wired.
    onClicked(toolkit::findWidget<engine::Button>(again, "btn_red"), [] {
        JianZhangSystem::DceExchangeCaptain(JianZhangSystem::ExchangeCaptain().value_or(2));
    });
    setLabels();
    StarTexiao();
}

void JianZhangDuiHuanGetPanel::setLabels() {
    const int kind = JianZhangSystem::ExchangeCaptain().value_or(2);
    const auto& data = JianZhangSystem::pkgData();
    setText(need("title"), lang("panel_jianzhang_open_one_comment_1"));
    // The soul picture stands beside the count it names: senior souls for kind 1, junior for 2.
    const char* soul = kind == 1 ? "jianzhang_gaoji_hun.png" : "jianzhang_pt_hun.png";
    putPicture(need("gem"), soul, {40, 40});
    putPicture(at(getChild("btn_red"), "gem"), soul, {40, 40});
    setText(need("comment_1"), lang(kind == 1 ? "panel_jianzhang_open_one_comment_2" : "panel_jianzhang_open_one_comment_4"));
    // Shows 0 until the package data is there.
    setText(need("txt_gem"), std::to_string(data ? (kind == 1 ? data->seniorcaptain() : data->juniorcaptain()) : 0));
    const CaptainRow* row = CaptainDataLib::getDataBtId(m_id);
    if (row) {
        fillBigCard(need("item"), *row, 1, 1);
        setText(need("txt_own"), lang("panel_jianzhang_open_one_comment_3", row->turnPiece));
    }
}

// Two card nodes serve four candidates by turns. Launches come at 0, 0.5, 1.0 and 1.5 seconds, the
// result starts growing at 2.0 and the end step runs at 3.0.
void JianZhangDuiHuanGetPanel::StarTexiao() {
    engine::Node* root = layout();
    if (!root) return;
    engine::Node* one = getChild("item_1");
    engine::Node* two = getChild("item_2");
    engine::Node* item = getChild("item");
    for (engine::Node* n : {one, two, item, getChild("txt_own")}) show(n, false);
    LoadingFrame_SetCallback_falg(0);
    // Paired with the hide in the end step, which must therefore stay last in the sequence.
    LoadingFrame_NoImg_Show();
    const int* c = candidates(JianZhangSystem::ExchangeCaptain().value_or(2));
    // The work sits in a callback because each node is refilled for its second candidate in
    // mid-sequence. A flight lasts 1 second and its fade 0.6, so node one has faded by the time it
    // is launched again at 1.0; scale, place and opacity are then reset. A candidate without a row
    // is skipped, but its delay still passes.
    auto flyOut = [](engine::Node* card, int captain, engine::Vec2 to) {
        return engine::CallFunc::create([card, captain, to] {
            const CaptainRow* row = CaptainDataLib::getDataBtId(captain);
            if (!card || !row) return;
            fillBigCard(card, *row, 1, 1);
            card->stopAllActions();
            card->setScale(0.01f);
            card->setPosition(0, 0);
            card->setOpacity(255);
            card->setVisible(true);
            card->runAction(engine::Spawn::create(engine::ScaleTo::create(1, 2.5f), engine::MoveTo::create(1, to),
                                                  engine::FadeOut::create(0.6)));
        });
    };
    auto growIn = engine::CallFunc::create([item] {
        if (!item) return;
        item->stopAllActions();
        item->setScale(0.01f);
        item->setOpacity(0);
        item->setVisible(true);
        item->runAction(engine::Spawn::create(engine::ScaleTo::create(1, 1), engine::FadeIn::create(1)));
    });
    // The note about pieces appears only now, and only for a captain already owned.
    auto done = engine::CallFunc::create([this, one, two, item] {
        show(item, true);
        show(one, false);
        show(two, false);
        show(getChild("txt_own"), m_owned);
        playFlash(getChild("effect"));
        LoadingFrame_NoImg_Hide();
    });
    // A replay during a running sequence would otherwise have two sequences moving the same cards.
    root->stopAllActions();
    root->runAction(engine::Sequence::create(
        flyOut(one, c[0], {-500, -100}), engine::DelayTime::create(0.5), flyOut(two, c[1], {500, -100}),
        engine::DelayTime::create(0.5), flyOut(one, c[2], {-500, 100}), engine::DelayTime::create(0.5),
        flyOut(two, c[3], {500, 100}), engine::DelayTime::create(0.5), growIn, engine::DelayTime::create(1.0), done));
}
