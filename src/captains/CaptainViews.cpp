/*
 * Fills captain cards, list cells and effects by looking up named child nodes and putting
 * pictures, texts and colours into them. The picture fillers all end in putPicture and the
 * coloured name line in putRuns; both empty their holder first, so a cell can be filled again for
 * another captain. Names, frames and colours for ranks and qualities come from JianZhangSystem and
 * QualitySystem, with blank text or white where these have no answer.
 */
#include "captains/CaptainViews.h"

#include "captains/JianZhangDetailPanel.h"
#include "captains/JianZhangSystem.h"
#include "engine/Action.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/FileManager.h"
#include "frame/SpriteHelpers.h"
#include "ships/ShipViews.h"
#include "toolkit/BasePanel.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/TouchRules.h"

using Config_LocaleText::lang;

namespace CaptainViews {

void putPicture(engine::Node* holder, const std::optional<std::string>& file, engine::Size size) {
    if (!holder) return;
    // Clearing comes before the file check, so a captain without a picture leaves the holder empty
    // instead of showing the one drawn before.
    holder->removeAllChildren();
    if (!file || file->empty()) return;
    auto sprite = FileManager::loadImg(std::string(Config::UI_PATH) + "panel_jianzhang/" + *file).sprite;
    ShipViews::sizePlaceholder(sprite.get(), size);
    ShipViews::replaceIn(holder, sprite);
}

std::string levelText(int level) { return std::to_string(level) + lang("panel_jianzhang_upgrade_comment_8"); }
std::string rankName(int rank) { return JianZhangSystem::getJunxian(rank).value_or(""); }
// A rank without a colour of its own is drawn white, just as rankName gives it an empty name.
engine::Color3B rankColour(int rank) { return JianZhangSystem::getJunxianCor(rank).value_or(kWhite); }
engine::Color3B qualityColour(int quality) { return QualitySystem::getColorByQuality(quality).value_or(kWhite); }

// Uses the large artwork: the big back, frame and flag, and row.picture for the portrait.
// fillSmallPictures takes the small counterparts and row.pictureSmall.
void fillBigCard(engine::Node* card, const CaptainRow& row, int rank, int level) {
    using namespace ShipViews;
    putPicture(at(card, "img_bg"), JianZhangSystem::GetQualityBG_Big(row.quality), {200, 270});
    putPicture(at(card, "img"), row.picture, {180, 240});
    putPicture(at(card, "frame"), JianZhangSystem::GetQualityBG_Big_Frame(row.quality), {200, 270});
    putPicture(at(card, "country"), JianZhangSystem::GetCountryBG_Big(row.country), {60, 40});
    setText(card, "txt_name", row.name);
    setText(card, "txt_junxian", rankName(rank));
    setColor(at(card, "txt_junxian"), rankColour(rank));
    setText(card, "txt_lvl", levelText(level));
}

void fillSmallPictures(engine::Node* cell, const CaptainRow& row) {
    using ShipViews::at;
    putPicture(at(cell, "img_bg"), JianZhangSystem::GetQualityBG(row.quality), {96, 96});
    putPicture(at(cell, "img"), row.pictureSmall, {88, 88});
    putPicture(at(cell, "frame"), JianZhangSystem::GetQualityBG_Frame(row.quality), {96, 96});
    putPicture(at(cell, "country"), JianZhangSystem::GetCountryBG(row.country), {36, 24});
}

// The block is returned even when holder is null, so a caller can add runs or pictures and place
// the layer itself. In a holder it sits at x 0 and half its height: a block 20 high goes to y 10.
std::shared_ptr<ColorLabel> putRuns(engine::Node* holder, const std::vector<std::pair<std::string, engine::Color3B>>& runs,
                                    float width, float height, float fontSize) {
    auto block = ColorLabel::create(width, height, fontSize);
    for (const auto& [text, colour] : runs) block->addString(text, std::string(Config::RES_FONT_UI_PATH), colour);
    if (holder) {
        holder->removeAllChildren();
        block->layer()->setPosition(0, height / 2);
        holder->addChild(block->layer());
    }
    return block;
}

std::shared_ptr<ColorLabel> putNameLine(engine::Node* holder, const CaptainRow& row, std::optional<int> rank, float width,
                                        float height, float fontSize) {
    std::vector<std::pair<std::string, engine::Color3B>> runs{{row.name, qualityColour(row.quality)}};
    // The leading space keeps the bracket off the name, as the runs are joined without a gap.
    if (rank) runs.emplace_back(" [" + rankName(*rank) + "]", rankColour(*rank));
    return putRuns(holder, runs, width, height, fontSize);
}

void pressable(engine::Node* node, std::function<void()> action) {
    if (!node) return;
    toolkit::TapRules look;
    // Release sets the scale to 1 rather than to its earlier value, so this suits nodes that rest
    // at scale 1.
    look.pressed = [node](bool down) { node->setScale(down ? 0.9f : 1); };
    toolkit::onTapped(node, std::move(action), std::move(look));
}

void putLevelAndRank(engine::Node* cell, int level, int rank) {
    using ShipViews::setText;
    setText(cell, "lvl_comment", Config_LocaleText::lang("panel_jianzhang_wode_comment_3"));
    setText(cell, "lvl", std::to_string(level));
    setText(cell, "junxian_comment", Config_LocaleText::lang("panel_jianzhang_wode_comment_4"));
    setText(cell, "junxian", rankName(rank));
}

// Keeps a reference to captainId, not its value, so the variable must live as long as the button
// can be tapped.
void wireLook(BasePanel& result, const int& captainId) {
    engine::Node* look = result.need("btn_lood");
    ShipViews::setText(look, "txt_name", Config_LocaleText::lang("panel_jianzhang_open_one_btn_2"));
    result.onClicked(toolkit::findWidget<engine::Button>(look, "btn_red"), [&result, &captainId] {
        // The id is copied before the panel closes, since the reference may point into the panel
        // itself.
        const int id = captainId;
        result.closePanel();
        JianZhangDetailPanel::open(1, 1, 1, id);
    });
}

void turnAboutCentre(engine::Node* label, float degrees) {
    if (!label) return;
    // A label already centred is only rotated, so repeated calls on a reused cell do not push it
    // further each time.
    if (label->anchorPoint().x != 0.5f) {
        const engine::Size size = label->contentSize();
        const engine::Vec2 a = label->anchorPoint();
        // Moves the position by as much as the anchor shifts, so the label stays where it was. A
        // label 100 wide at x 10 with anchor 0 goes to x 60 with anchor 0.5. The size depends on
        // the text, so set the text first.
        label->setPosition(label->position().x + size.width * (0.5f - a.x), label->position().y + size.height * (0.5f - a.y));
        label->setAnchorPoint({0.5f, 0.5f});
    }
    label->setRotation(degrees);
}

void playFlash(engine::Node* holder) {
    if (!holder) return;
    const std::string base = std::string(Config::UI_PATH) + "panel_jianzhang/jainzhang_zhaomu";
    auto anim = GlobalSystem::addAnimationByPics(base + ".plist", base + ".png", "", "jainzhang_zhaomu_", 1, 18, 0.7);
    if (!anim.sprite || !anim.animation) return;
    holder->addChild(anim.sprite);
    // The sprite removes itself after the last frame, so repeated flashes do not pile up in the
    // holder, whose other children are left alone.
    anim.sprite->runAction(engine::Sequence::create(engine::Animate::create(anim.animation), engine::RemoveSelf::create()));
}

}  // namespace CaptainViews
