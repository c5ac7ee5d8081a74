/*
 * A popup for the activity that fills its texts and wires its recharge and close buttons once, in
 * the constructor. Nothing refreshes them later, so the activity's record has to be present before
 * the panel is made for the start time to show.
 */
#include "timedevents/Activity1111Panel.h"

#include "engine/Label.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/TimeText.h"
#include "timedevents/YYActivitySystem.h"
#include "welfare/ActivitySystem.h"
#include "welfare/RewardCell.h"

#include <string>

using Config_LocaleText::lang;

namespace {
constexpr engine::Color3B kWhite{255, 255, 255}, kGold{255, 204, 51}, kGrey{180, 180, 180};

// Replaces whatever the holder contains with one text block. The runs are appended in the given
// order, each in its own colour, so their order is the reading order. A null holder is ignored.
void addBlock(engine::Node* holder, float width, float height, float fontSize,
              const std::vector<std::pair<std::string, engine::Color3B>>& runs) {
    if (!holder) return;
    holder->removeAllChildren();
    auto block = ColorLabel::create(width, height, fontSize);
    for (const auto& [text, color] : runs) block->addString(text, std::string(Config::RES_FONT_UI_PATH), color);
    holder->addChild(block->layer());
}
}  // namespace

Activity1111Panel::Activity1111Panel()
    : SinglePanel(LAYOUT, 0, {"panel_activty_gem/panel_activty_gem", "panel_zhuanpan/panel_zhuanpan"}) {
    initBtn();
    initLabel();
}

void Activity1111Panel::initBtn() {
    // The recharge screen opens once this popup is gone.
    RewardCell::wireRecharge(*this, need("btn_pay"), lang("panel_activity1111_btn_pay"));
    onClicked(need<engine::Button>("btn_close"), [this] { closePanel(); });
}

void Activity1111Panel::initLabel() {
    if (auto* time = need<engine::Label>("txt_time")) {
        std::string text;
        // Without a record the text stays empty and the label is blanked rather than left with its
        // layout's text.
        if (const auto record = ModelManager::getModelDataByID(YYActivitySystem::ACTIVITY11)) {
            // The device's calendar of the start as the server sent it.
            const long long t = record->serverStart;
            // The offset is asked for the start moment itself, not for the present one, and is
            // added before the conversion, which therefore gets 0.
            const std::tm start = GlobalSystem::serverWallTime(t + GlobalSystem::deviceOffset(t), 0);
            // std::tm counts years from 1900 and months from 0, so tm_year 115 and tm_mon 10 read
            // as 2015 and 11. The day already starts at 1 and the hour runs from 0, so both are
            // used as they are.
            text = lang("panel_activity1111_txt_comment_1") + std::to_string(start.tm_year + 1900) +
                   lang("panel_activity1111_txt_comment_2") + std::to_string(start.tm_mon + 1) +
                   lang("panel_activity1111_txt_comment_3") + std::to_string(start.tm_mday) +
                   lang("panel_activity1111_txt_comment_4") + lang("panel_activity1111_txt_comment_5", start.tm_hour);
        }
        time->setString(text);
    }
    if (auto* rules = need<engine::Label>("txt_shuoming")) rules->setString(lang("panel_activity1111_txt_comment_6"));
    addBlock(need("neirong"), 490, 500, 22,
             {{lang("panel_activity1111_txt_comment_7"), kWhite},
              {lang("panel_activity1111_txt_comment_8"), kGold},
              {lang("panel_activity1111_txt_comment_9"), kWhite},
              {lang("panel_activity1111_txt_comment_10"), kGold}});
    addBlock(need("comment"), 410, 50, 18, {{lang("panel_activity1111_txt_comment_11"), kGrey}});
}
