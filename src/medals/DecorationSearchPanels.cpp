/*
 * Runs the quick and senior search popups. A button press first takes a short lock, then passes a
 * chain of checks in which the first failure shows its toast and ends the press; only then does
 * the request go to the popup's system. The reply comes back to the popup, which works out the
 * gold spent from the mark it took earlier and opens the matching result screen. The again button
 * there calls the same click handler, so a repeat meets the same lock and checks. Type numbers tie
 * request and reply together: 2 and 5 for quick, 3, 4 and 6 for senior.
 */
#include "medals/DecorationSearchPanels.h"

#include "engine/Action.h"
#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Toasts.h"
#include "medals/DecorationDataSystem.h"
#include "medals/DecorationSystems.h"
#include "player/PlayerOptData.h"
#include "player/WarehouseOptData.h"
#include "ships/ShipViews.h"

#include "medals.pb.h"

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

constexpr double kLock = 0.5;
const std::vector<std::string> kAtlases = {"panel_decoration/dec_senior", "panel_stageselect_normal/panel_stageselect_normal"};

// Looked up on each call, since the current scene can change with a new list reply.
long long cost() { return MedalDecSalvageDataLib::getCostById(DecorationSearch::scene()); }

// A failed senior single search: its toast, and true so the screen stays. It has no result screen,
// and its success toast would tell a failure as a find.
bool seniorSingleFailed(const DseSoul& msg) {
    if (msg.res() == 0) return false;
    if (msg.res() == -2) GlobalSystem::toastKey("DecGeneratePanel_txt_tips_gold_not_enough");
    else GlobalSystem::toast("ERROR");
    return true;
}

// Locks the buttons for half a second; false when they are locked already.
bool lockFor(BasePanel& panel, bool& locked) {
    if (locked) return false;
    locked = true;
    // The unlock runs as an action on the panel's root half a second later. It writes through a
    // reference to a member of the panel, so it must not run once the panel is gone; that is why
    // it goes through panel.guard.
    if (engine::Node* root = panel.layout())
        root->runAction(engine::Sequence::create(engine::DelayTime::create(kLock),
                                                 engine::CallFunc::create(panel.guard([&locked] { locked = false; }))));
    return true;
}

}  // namespace

namespace DecorationSearch {
int tokens() {
    const WarehouseItem* item = WarehouseOptData::getBagitemById(TOKEN_ITEM);
    return item ? item->serverData.count : 0;
}
int scene() {
    const DseSoulList* list = DecorationDataSystem::getPkgData();
    return list ? list->soulscene() : 0;
}
}  // namespace DecorationSearch

// --- quick ---------------------------------------------------------------------------------------

DecorationQuickPanel::DecorationQuickPanel() : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, kAtlases) {
    // The gold at opening is the baseline from which the first reply works out what was spent.
    m_goldMark = PlayerOptData::getGold();
    setText(need("txt_title"), lang("DecQuickPanel_txt_title"));
    engine::Node* content = need("content");
    setText(content, "title_ten", lang("DecQuickPanel_txt_ten_title"));
    setText(content, "title_fifty", lang("DecQuickPanel_txt_fifty_title"));
    setText(content, "title_desc", lang("DecSeniorPanel_txt_quick_fifty_title"));
    onClicked(toolkit::findWidget<engine::Button>(content, "btn_ten"), [this] { onTenClicked(); });
    onClicked(toolkit::findWidget<engine::Button>(content, "btn_fifty"), [this] { onFiftyClicked(); });
    onClicked(need<engine::Button>("btn_close"), [this] { closePanel(); });
}

bool DecorationQuickPanel::press() { return lockFor(*this, m_locked); }

void DecorationQuickPanel::onTenClicked() {
    // The lock is taken before any check, so a refused press also blocks both buttons for half a
    // second, and a second press in that time gives no toast.
    if (!press()) return;
    if (DecorationDataSystem::isFull()) return GlobalSystem::toastKey("DecGeneratePanel_txt_tips_count_limit");
    // Only the cost of one search in the current scene is required here, not ten times that.
    if (PlayerOptData::getGold() < cost()) return GlobalSystem::toastKey("DecGeneratePanel_txt_tips_gold_not_enough");
    // VIP comes last, so a player short of both gold and level is told about the gold.
    if (PlayerOptData::getViplevel() < 7) return GlobalSystem::toastKey("DecGeneratePanel_txt_tips_vip_limit", 7);
    DecorationQuickSystem::generateQuick(2);
}

void DecorationQuickPanel::onFiftyClicked() {
    if (!press()) return;
    if (DecorationDataSystem::isFull()) return GlobalSystem::toastKey("DecGeneratePanel_txt_tips_count_limit");
    // The threshold is nine tenths of one search's cost: at a cost of 1000, 900 gold passes and
    // 899 is refused.
    if (static_cast<double>(PlayerOptData::getGold()) < 0.9 * static_cast<double>(cost()))
        return GlobalSystem::toastKey("DecGeneratePanel_txt_tips_gold_not_enough");
    if (PlayerOptData::getViplevel() < 10) return GlobalSystem::toastKey("DecGeneratePanel_txt_tips_vip_limit", 10);
    DecorationQuickSystem::generateQuick(5);
}

void DecorationQuickPanel::onGenerateQuickResult(const DseSoul& msg) {
    // The whole change in gold since the last mark, so the player's gold must be up to date before
    // this runs. With a mark of 10000 and 7500 left, 2500 was spent, and 7500 becomes the mark for
    // the next reply.
    const long long spent = m_goldMark - PlayerOptData::getGold();
    m_goldMark = PlayerOptData::getGold();
    // Every reply is a result, whatever its code: the result screens show what was found.
    if (msg.type() == 2)
        DecorationResultSystem::openPanel(msg, [] { if (instance()) instance()->onTenClicked(); }, std::nullopt);
    else if (msg.type() == 5)
        DecorationFiftyResultSystem::openPanel(msg, [] { if (instance()) instance()->onFiftyClicked(); }, spent);
}

void DecorationQuickPanel::closing() {
    m_goldMark = 0;
}

void DecorationQuickPanel::closed() {
    DecorationQuickSystem::onClosePanel();
}

// --- senior --------------------------------------------------------------------------------------

DecorationSeniorPanel::DecorationSeniorPanel() : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, kAtlases) {
    m_goldMark = PlayerOptData::getGold();
    setText(need("txt_desc"), lang("DecSeniorPanel_txt_desc"));
    setText(at(need("title"), "txt_desc"), lang("DecSeniorPanel_txt_title"));
    showTokens();
    engine::Node* content = need("content");
    setText(content, "title_one", lang("DecSeniorPanel_txt_one_title"));
    setText(content, "title_ten", lang("DecSeniorPanel_txt_ten_title"));
    setText(content, "title_fifty", lang("DecSeniorPanel_txt_senior_fifty_title"));
    struct Price {
        const char* group;
        const char* desc;
        const char* diamonds;
        const char* tokens;
    };
    // These are display texts only. The click handlers test the same prices with their own
    // numbers, so a change here has to be made there too: 50 or 1, 500 or 10, 2250 or 45.
    constexpr Price kPrices[] = {{"desc_one", "DecSeniorPanel_txt_one_desc", "50", "1"},
                                 {"desc_ten", "DecSeniorPanel_txt_ten_desc", "500", "10"},
                                 {"desc_fifty", "DecSeniorPanel_txt_fifty_desc", "2250", "45"}};
    for (const Price& p : kPrices) {
        engine::Node* g = at(content, p.group);
        setText(g, "txt_desc", lang(p.desc));
        setText(g, "txt_or", lang("DecSeniorPanel_txt_or"));
        setText(g, "txt_diamond_count", p.diamonds);
        setText(g, "txt_scroll_count", p.tokens);
    }
    onClicked(toolkit::findWidget<engine::Button>(content, "btn_one"), [this] { onOneClicked(); });
    onClicked(toolkit::findWidget<engine::Button>(content, "btn_ten"), [this] { onTenClicked(); });
    onClicked(toolkit::findWidget<engine::Button>(content, "btn_fifty"), [this] { onFiftyClicked(); });
    onClicked(need<engine::Button>("btn_close"), [this] { closePanel(); });
}

// Called at opening and after the ten and fifty replies; a successful single search closes the
// screen instead.
void DecorationSeniorPanel::showTokens() { setText(at(need("title"), "txt_count"), std::to_string(DecorationSearch::tokens())); }

bool DecorationSeniorPanel::press() { return lockFor(*this, m_locked); }

void DecorationSeniorPanel::onOneClicked() {
    if (!press()) return;
    if (DecorationSearch::scene() > 2) return GlobalSystem::toastKey("DecGeneratePanel_txt_tips_senior");
    // One token or 50 diamonds will do; the diamonds matter only when there is no token.
    if (DecorationSearch::tokens() < 1 && PlayerOptData::getCash() < 50) return GlobalSystem::toastKey("DecGeneratePanel_txt_tips_gem_not_enough");
    DecorationSeniorSystem::generateSenior(3);
}

void DecorationSeniorPanel::onTenClicked() {
    if (!press()) return;
    if (DecorationSearch::scene() > 2) return GlobalSystem::toastKey("DecGeneratePanel_txt_tips_senior");
    if (DecorationDataSystem::isFull()) return GlobalSystem::toastKey("DecGeneratePanel_txt_tips_count_limit");
    // Tokens and diamonds do not mix here: with 9 tokens the full 500 diamonds are still required.
    if (DecorationSearch::tokens() < 10 && PlayerOptData::getCash() < 500)
        return GlobalSystem::toastKey("DecGeneratePanel_txt_tips_gem_not_enough");
    // Ten times the costs of entries 3 and 4 together: costs of 2000 and 3000 would require 50000
    // gold. The local name hides the panel's need() method for the rest of this handler.
    const long long need = 10LL * (MedalDecSalvageDataLib::getCostById(3) + MedalDecSalvageDataLib::getCostById(4));
    if (PlayerOptData::getGold() < need) return GlobalSystem::toastKey("DecSeniorPanel_txt_tips_gold_not_enough", "1000k");
    DecorationSeniorSystem::generateSenior(4);
}

void DecorationSeniorPanel::onFiftyClicked() {
    if (!press()) return;
    if (DecorationSearch::scene() > 2) return GlobalSystem::toastKey("DecGeneratePanel_txt_tips_senior");
    if (DecorationDataSystem::isFull()) return GlobalSystem::toastKey("DecGeneratePanel_txt_tips_count_limit");
    const int tokens = DecorationSearch::tokens();
    // Unlike the ten-search, missing tokens can be made up at 50 diamonds each: 40 tokens leave 5
    // * 50 = 250 to pay, and none at all 45 * 50 = 2250, the price on the label.
    if (tokens < 45 && PlayerOptData::getCash() < (45 - tokens) * 50) return GlobalSystem::toastKey("DecGeneratePanel_txt_tips_gem_not_enough");
    if (PlayerOptData::getGold() < 4500000) return GlobalSystem::toastKey("DecSeniorPanel_txt_tips_gold_not_enough", "4500k");
    if (PlayerOptData::getViplevel() < 12) return GlobalSystem::toastKey("DecGeneratePanel_txt_tips_vip_limit", 12);
    DecorationSeniorSystem::generateSenior(6);
}

void DecorationSeniorPanel::onGenerateSeniorResult(const DseSoul& msg) {
    // The mark moves on with every reply, failed ones included, so each figure covers only the
    // time since the reply before.
    const long long spent = m_goldMark - PlayerOptData::getGold();
    m_goldMark = PlayerOptData::getGold();
    switch (msg.type()) {
    case 3:
        // A failure must return before closePanel, so that the player can try again from the same
        // screen.
        if (seniorSingleFailed(msg)) return;
        closePanel();
        GlobalSystem::toast(lang("DecSeniorPanel_txt_desc_0") + lang("DecResultPanel_txt_desc_1"));
        return;
    case 4:
        showTokens();
        DecorationResultSystem::openPanel(msg, [] { if (instance()) instance()->onTenClicked(); }, spent);
        return;
    case 6:
        // The token count is updated before the result screen opens over this one. Whatever the
        // result code, that screen is opened and shows what was found.
        showTokens();
        DecorationFiftyResultSystem::openPanel(msg, [] { if (instance()) instance()->onFiftyClicked(); }, spent);
        return;
    default: return;
    }
}

void DecorationSeniorPanel::closing() {
    m_goldMark = 0;
}

void DecorationSeniorPanel::closed() {
    DecorationSeniorSystem::onClosePanel();
}
