/*
 * Lays out two choices, one recruit in mode 1 and ten in mode 2, both of kind 3. A press on a
 * picture compares the tokens held with the need and either opens the purchase or sends the
 * request through JianZhangSystem, which raises the busy overlay first.
 */
#include "captains/JianZhangShopPanel.h"

#include "captains/CaptainViews.h"
#include "captains/JianXhangSpyPanel.h"
#include "captains/JianZhangSystem.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/FileManager.h"
#include "ships/ShipViews.h"

using Config_LocaleText::lang;
using namespace ShipViews;

JianZhangShopPanel::JianZhangShopPanel() : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3) {
    setText(need("title"), lang("panel_jianzhang_shop_comment_1"));
    struct Choice {
        const char* node;
        const char* text;
        const char* count;
        int need;
        int mode;
    };
    for (const Choice& c : {Choice{"1_choujiang", "panel_jianzhang_shop_comment_2", " X 1", 1, 1},
                            Choice{"10_choujiang", "panel_jianzhang_shop_comment_3", " X 10", 10, 2}}) {
        engine::Node* n = need(c.node);
        auto gem = FileManager::loadImg(std::string(Config::UI_PATH) + "panel_jianzhang/zml_z_x.png").sprite;
        sizePlaceholder(gem.get(), {48, 48});
        gem->setScale(0.8f);
        replaceIn(at(n, "gem"), gem);
        setText(n, "comment_1", lang(c.text));
        setText(n, "txt_gem", c.count);
        // Copied out because c refers to an array that is gone after the loop, while the action
        // runs later.
        const int needed = c.need, mode = c.mode;
        CaptainViews::pressable(at(n, "person_bg"), guard([needed, mode] {
            // Counted at the press, so tokens gained while the popup is open are included.
            if (JianZhangSystem::tokens(3) < needed) return JianXhangSpyPanel::open();
            JianZhangSystem::DceRecruitCaptain(3, mode);
        }));
    }
}
