/*
 * Fills ten card cells from two parallel lists and offers three buttons: close, recruit one and
 * recruit ten. The constructor does the whole layout once. The two recruit buttons close the popup
 * and go through JianZhangOpenOnePanel::recruitAgain with kind 3, so the token check lives there.
 * The token count and picture are those of kind 3 as well, whatever kind was recruited last.
 */
#include "captains/JianZhangOpenTenPanel.h"

#include "captains/CaptainViews.h"
#include "captains/JianZhangOpenOnePanel.h"
#include "captains/JianZhangSystem.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/FileManager.h"
#include "ships/ShipViews.h"

using Config_LocaleText::lang;
using namespace ShipViews;

JianZhangOpenTenPanel::JianZhangOpenTenPanel(const std::vector<int>& ids, const std::vector<bool>& owned)
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3) {
    setShadowClose(false);
    auto token = [] {
        auto s = FileManager::loadImg(std::string(Config::UI_PATH) + "panel_jianzhang/zml_z_x.png").sprite;
        sizePlaceholder(s.get(), {48, 48});
        s->setScale(0.6f);
        return s;
    };
    for (int i = 1; i <= 10; ++i) {
        engine::Node* cell = need("item_" + std::to_string(i));
        if (cell) cell->setScale(0.55f);
        // Cells count from 1 and the lists from 0. With 8 ids, cells 9 and 10 get a null row and
        // are hidden; an id without a row is treated the same way.
        const CaptainRow* row = i <= static_cast<int>(ids.size()) ? CaptainDataLib::getDataBtId(ids[static_cast<size_t>(i - 1)]) : nullptr;
        show(cell, row != nullptr);
        if (!row) continue;
        CaptainViews::fillBigCard(cell, *row, 1, 1);
        setText(cell, "txt_suipian", lang("panel_jianzhang_open_one_comment_3", row->turnPiece));
        // A cell with no entry in owned counts as owned and keeps its note: with 3 flags and ten
        // known ids, cells 4 to 10 show it.
        const bool have = i > static_cast<int>(owned.size()) || owned[static_cast<size_t>(i - 1)];
        show(at(cell, "txt_suipian"), have);
    }
    setText(need("gem_comment"), lang("panel_jianzhang_open_ten_comment_1"));
    replaceIn(need("gem"), token());
    setText(need("txt_gem"), "X" + std::to_string(JianZhangSystem::tokens(3)));
    engine::Node* close = need("btn_1");
    setText(close, "txt_name", lang("panel_jianzhang_open_ten_1"));
    onClicked(toolkit::findWidget<engine::Button>(close, "btn_blue"), [this] { closePanel(); });
    struct Again {
        const char* node;
        const char* label;
        const char* count;
        int mode;
    };
    for (const Again& a : {Again{"btn_2", "panel_jianzhang_open_ten_2", "X 1", 1}, Again{"btn_3", "panel_jianzhang_open_ten_3", "X 10", 2}}) {
        engine::Node* n = need(a.node);
        setText(n, "txt_name", lang(a.label));
        setText(n, "txt_name_2", a.count);
        replaceIn(at(n, "gem"), token());
        const int mode = a.mode;
        onClicked(toolkit::findWidget<engine::Button>(n, "btn_red"), [this, mode] {
            closePanel();
            JianZhangOpenOnePanel::recruitAgain(3, mode);
        });
    }
}
