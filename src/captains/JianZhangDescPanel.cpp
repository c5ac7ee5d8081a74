/*
 * Builds the two captain help windows, whose constructors both stand here and differ in title key,
 * start height and text list. Each one wires its close button and hands its texts to the shared
 * fill(), which stacks them in one node and puts that node into the window's scroll area.
 */
#include "captains/JianZhangDescPanel.h"

#include "captains/CaptainViews.h"
#include "captains/JianZhangShuomingPanel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/ContentSlider.h"
#include "ships/ShipViews.h"

using Config_LocaleText::lang;
using namespace ShipViews;

// The y of a text counts from startY: with startY 116, a block at -66 comes to 50 before any
// scrolling. Without a "huadong" node the page keeps its title and shows no text.
void JianZhangDescPanel::fill(BasePanel& page, const std::string& title, float startY,
                              const std::vector<std::pair<std::string, float>>& texts) {
    setText(page.need("comment_title"), lang(title));
    auto text = engine::Node::create();
    text->setName("help_content");
    for (const auto& [key, y] : texts) {
        auto block = CaptainViews::putRuns(nullptr, {{lang(key), CaptainViews::kWhite}}, 480, 20, 18);
        block->layer()->setPosition(15, y);
        text->addChild(block->layer());
    }
    engine::Node* huadong = page.need("huadong");
    if (!huadong) return;
    text->setPosition(-256, startY);
    utils::registerHeldContentSlider(huadong, text, 100, 2);
}

JianZhangDescPanel::JianZhangDescPanel()
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, {"panel_guard_oilfield/panel_guard_oilfield"}) {
    onClicked(need<engine::Button>("close"), [this] { closePanel(); });
    fill(*this, "panel_jianzhang_shuoming_title", 88, {{"panel_jianzhang_shuoming_1", 15}});
}

JianZhangShuomingPanel::JianZhangShuomingPanel()
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, {"panel_guard_oilfield/panel_guard_oilfield"}) {
    onClicked(need<engine::Button>("close"), [this] { closePanel(); });
    // The offsets are set by hand and no block's height is measured; steps run from 22 to 70, so a
    // text that grows by a line needs the offsets below it moved too.
    JianZhangDescPanel::fill(*this, "panel_jianzhang_desc_title", 116,
                             {{"panel_jianzhang_desc_1", 0},
                              {"panel_jianzhang_desc_2", -22},
                              {"panel_jianzhang_desc_3", -66},
                              {"panel_jianzhang_desc_4", -88},
                              {"panel_jianzhang_desc_5", -110},
                              {"panel_jianzhang_desc_6", -161},
                              {"panel_jianzhang_desc_7", -230},
                              {"panel_jianzhang_desc_8", -300},
                              {"panel_jianzhang_desc_9", -350},
                              {"panel_jianzhang_desc_10", -400}});
}
