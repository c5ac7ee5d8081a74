/*
 * Fills the VIP part of a panel: the level's title, a bar that runs to the share of the next
 * level's recharge, and the amount still missing. Costs come from ViplDataLib and widgets are
 * looked up by name in the panel's layout. A level with no successor gets a full bar and has its
 * next-level widgets hidden.
 */
#include "channels/VipViews.h"

#include "channels/ViplDataLib.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"

#include <algorithm>
#include <string>

using Config_LocaleText::lang;

namespace {

// Only the child named "vip" + level is visible.
void showLevelChild(engine::Node* holder, int level) {
    // Level 3 leaves only "vip3" visible; a level without a matching child hides them all.
    if (!holder) return;
    for (const auto& c : holder->children()) c->setVisible(c->name() == "vip" + std::to_string(level));
}

void setText(engine::Node* root, std::string_view name, const std::string& s) {
    if (auto* l = toolkit::findWidget<engine::Label>(root, name)) l->setString(s);
}

}  // namespace

namespace VipViews {

std::shared_ptr<engine::ProgressBar> showLevelProgress(const BasePanel& panel, int level, int total, bool barOnSlider) {
    std::shared_ptr<engine::ProgressBar> bar;
    showLevelChild(panel.getChild("vip_title"), level);
    if (engine::Node* slider = panel.need("slider")) {
        bar = engine::ProgressBar::create(std::string(Config::UI_PATH) + "panel_vip_introduce/vip_exp" +
                                          std::string(Config::RES_FORMAT));
        if (bar->isPlaceholder()) bar->setContentSize({396, 22});  // drawn at its intended size without art
        if (engine::Node* holder = toolkit::findWidget(slider, "slider")) holder->addChild(bar);
        else if (barOnSlider) slider->addChild(bar);
        float to = 100;
        std::string progress = lang("panel_Shiptransform_txt_max");
        if (const VipLevelRow* next = ViplDataLib::getDataBylevel(level + 1)) {
            // A total of 150 towards a cost of 600 gives 25 percent; the float casts keep integer
            // division from making it 0. A cost of 0 counts as reached and is never a divisor.
            to = next->costCash > 0 ? static_cast<float>(total) / static_cast<float>(next->costCash) * 100.f : 100.f;
            progress = std::to_string(total) + "/" + std::to_string(next->costCash);
        }
        // Only the bar is capped at 100; the text keeps the real total, such as 700/600.
        bar->runAction(engine::ProgressFromTo::create(0.3, 0, std::min(to, 100.f)));
        setText(slider, "txt_slider", progress);
    }
    engine::Node* root = panel.layout();
    setText(root, "vip_comment", lang("panel_vipintroduce_txt_vip_up_1"));
    setText(root, "vip_comment_2", lang("panel_vipintroduce_txt_vip_up_2"));
    if (level < ViplDataLib::getMaxLevel()) {
        const VipLevelRow* next = ViplDataLib::getDataBylevel(level + 1);
        setText(root, "txt_money", std::to_string((next ? next->costCash : 0) - total));
        showLevelChild(panel.getChild("vip_lvl"), level + 1);
    } else {
        // Nothing in this function makes these visible again, so the same layout cannot go back to
        // a lower level through it.
        for (const char* n : {"vip_comment", "vip_comment_2", "vip_lvl", "gem", "txt_money", "bg1"})
            if (engine::Node* w = panel.getChild(n)) w->setVisible(false);
    }
    return bar;
}

}  // namespace VipViews
