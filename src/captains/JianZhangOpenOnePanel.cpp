/*
 * Builds the popup for one recruited captain and repeats the recruit on request. The constructor
 * copies the kind of the last recruit from JianZhangSystem::ZhaoMuType(), which DceRecruitCaptain
 * sets, and takes the token picture, the texts and the token count from it. The red button closes
 * the popup and passes that kind to recruitAgain, which the popup for ten captains calls too.
 */
#include "captains/JianZhangOpenOnePanel.h"

#include "captains/CaptainViews.h"
#include "captains/JianXhangSpyPanel.h"
#include "captains/JianZhangSystem.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/FileManager.h"
#include "ships/ShipViews.h"

using Config_LocaleText::lang;
using namespace ShipViews;

// Mode 2 needs ten tokens and every other mode one, so kind 3 in mode 2 with 7 tokens opens the
// purchase. Kinds 1 and 4 are sent without a token check here, and a kind outside 1 to 4 does
// nothing.
void JianZhangOpenOnePanel::recruitAgain(int kind, int mode) {
    const int need = mode == 2 ? 10 : 1;
    if ((kind == 2 || kind == 3) && JianZhangSystem::tokens(kind) < need) return JianXhangSpyPanel::open();
    if (kind >= 1 && kind <= 4) JianZhangSystem::DceRecruitCaptain(kind, mode);
}

JianZhangOpenOnePanel::JianZhangOpenOnePanel(int captainId, bool owned)
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3), m_id(captainId) {
    setShadowClose(false);
    const std::optional<int> kind = JianZhangSystem::ZhaoMuType();
    const std::string icon = JianZhangSystem::tokenIcon(kind.value_or(0));
    auto token = [&icon]() -> std::shared_ptr<engine::Node> {
        // Without a known kind the icon name is empty, and a bare node fills the slot instead of a
        // loaded picture.
        if (icon.empty()) return engine::Node::create();
        auto s = FileManager::loadImg(std::string(Config::UI_PATH) + "panel_jianzhang/" + icon).sprite;
        sizePlaceholder(s.get(), {48, 48});
        s->setScale(0.6f);
        return s;
    };

    engine::Node* close = need("btn_blue");
    setText(close, "txt_name", lang("panel_jianzhang_open_one_btn_1"));
    onClicked(toolkit::findWidget<engine::Button>(close, "btn_blue"), [this] { closePanel(); });
    CaptainViews::wireLook(*this, m_id);
    engine::Node* again = need("btn_red");
    setText(again, "txt_name", lang("panel_jianzhang_open_one_btn_3"));
    setText(again, "txt_name_2", "X 1");
    replaceIn(at(again, "gem"), token());
    onClicked(toolkit::findWidget<engine::Button>(again, "btn_red"), [this, kind] {
        closePanel();
        if (kind) recruitAgain(*kind, 1);
    });

    setText(need("title"), lang("panel_jianzhang_open_one_comment_1"));
    // The text key is the kind plus 4, so kind 1 reads comment_5 and kind 4 reads comment_8.
    if (kind && *kind >= 1 && *kind <= 4) {
        setText(need("comment_1"), lang("panel_jianzhang_open_one_comment_" + std::to_string(*kind + 4)));
        setText(need("txt_gem"), "X" + std::to_string(JianZhangSystem::tokens(*kind)));
    }
    replaceIn(need("gem"), token());
    const CaptainRow* row = CaptainDataLib::getDataBtId(captainId);
    engine::Node* card = need("item");
    if (row) {
        CaptainViews::fillBigCard(card, *row, 1, 1);
        setText(need("txt_own"), lang("panel_jianzhang_open_one_comment_3", row->turnPiece));
    }
    show(need("txt_own"), owned && row);
    CaptainViews::playFlash(need("effect"));
}
