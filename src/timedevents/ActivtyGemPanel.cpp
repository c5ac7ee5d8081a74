/*
 * Fills the popup once, from the constructor: the buttons are wired first, then three text blocks
 * and a looping gem animation are put into the layout's holders. Each block is a list of text and
 * colour pairs joined in one ColorLabel. Nothing is refreshed later, so the period shown is the
 * one read when the popup opened.
 */
#include "timedevents/ActivtyGemPanel.h"

#include "engine/Action.h"
#include "engine/Animation.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/SpriteHelpers.h"
#include "timedevents/YYActivitySystem.h"
#include "welfare/ActivitySystem.h"
#include "welfare/RewardCell.h"

#include <string>
#include <utility>
#include <vector>

using Config_LocaleText::lang;

namespace {
constexpr engine::Color3B kWhite{255, 255, 255}, kCyan{0, 234, 255};

// Empties the holder first, so filling it again replaces the text instead of stacking it. The runs
// follow each other in list order, which makes that order the reading order.
void addBlock(engine::Node* holder, float fontSize, const std::vector<std::pair<std::string, engine::Color3B>>& runs) {
    if (!holder) return;
    holder->removeAllChildren();
    auto block = ColorLabel::create(465, fontSize + 8, fontSize);
    for (const auto& [text, color] : runs) block->addString(text, std::string(Config::RES_FONT_UI_PATH), color);
    holder->addChild(block->layer());
}
}  // namespace

ActivtyGemPanel::ActivtyGemPanel() : SinglePanel(LAYOUT) {
    initBtn();
    initLabel();
}

void ActivtyGemPanel::initBtn() {
    // The recharge screen opens once this popup is gone.
    RewardCell::wireRecharge(*this, need("btn_pay"), lang("panel_activityGem_btn_pay"));
    onClicked(need<engine::Button>("btn_close"), [this] { closePanel(); });
}

void ActivtyGemPanel::initLabel() {
    const std::string period =
        YYActivitySystem::getActivityDateString(ModelManager::getModelDataByID(YYActivitySystem::ZUANSHI));
    addBlock(need("txt_1"), 22, {{lang("panel_activityGem_txt_1"), kWhite}, {period, kCyan}});
    addBlock(need("txt_2"), 22,
             {{lang("panel_activityGem_txt_3"), kWhite},
              {lang("panel_activityGem_txt_4"), kCyan},
              {lang("panel_activityGem_txt_5"), kWhite},
              {BONUS, kCyan},
              {lang("panel_activityGem_txt_6"), kWhite}});
    addBlock(need("txt_3"), 20, {{lang("panel_activityGem_txt_7"), kWhite}});
    showParticle();
}

// Frames 1 to 14 of the atlas become one sprite. Without a sprite the holder stays empty; with a
// sprite but no animation the picture is still added and stands still.
void ActivtyGemPanel::showParticle() {
    engine::Node* holder = need("effect");
    if (!holder) return;
    holder->removeAllChildren();
    const std::string base = std::string(Config::UI_PATH) + "panel_activty_gem/zuanshi";
    auto anim = GlobalSystem::addAnimationByPics(base + ".plist", base + std::string(Config::RES_FORMAT), "", "zuanshi_",
                                                 1, 14, 1.0);
    if (!anim.sprite) return;
    anim.sprite->setName("zuanshi");
    holder->addChild(anim.sprite);
    if (anim.animation) anim.sprite->runAction(engine::RepeatForever::create(engine::Animate::create(anim.animation)));
}
