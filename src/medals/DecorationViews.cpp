/*
 * Drawing and text helpers shared by the decoration screens, working from a DecRecord and keeping
 * no state of their own. The plain property text and the two-coloured line both take their pieces
 * from propParts, so they agree on what a record shows. drawItemCell combines the icon, name and
 * level for list cells and leaves selection marks to its caller.
 */
#include "medals/DecorationViews.h"

#include "engine/Widgets.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/FileManager.h"
#include "medals/DecorationDataSystem.h"
#include "platform/FileSystem.h"
#include "toolkit/BasePanel.h"
#include "toolkit/QualitySystem.h"

#include <fmt/format.h>

using Config_LocaleText::lang;

namespace DecorationViews {

// White stands in when the quality has no colour of its own.
engine::Color3B qualityColour(int quality) { return QualitySystem::getColorByQuality(quality).value_or(kWhite); }

std::shared_ptr<engine::Node> icon(const DecRecord& record, engine::Size size) {
    auto holder = engine::Node::create();
    holder->setContentSize(size);
    auto back = QualitySystem::getItemSmallBack(record.quality);
    if (back) {
        ShipViews::sizePlaceholder(back.get(), size);
        back->setPosition(size.width / 2, size.height / 2);
        holder->addChild(back);
    }
    // The common icon folder is tried first, then the localised one. The test below is on the
    // sprite, not on found, so a sprite returned for a missing file is still shown.
    FileManager::Image img = FileManager::loadImg(std::string(Config::RES_ICON_PATH) + record.icon);
    if (!img.found) img = FileManager::loadImg(std::string(Config::LOCALLIZE_PATH) + record.icon);
    if (img.sprite) {
        // The picture takes 80% of the size and lies over the background: in a 100 by 100 holder
        // it is 80 by 80, centred at 50, 50.
        ShipViews::sizePlaceholder(img.get(), {size.width * 0.8f, size.height * 0.8f});
        img->setPosition(size.width / 2, size.height / 2);
        holder->addChild(img.sprite);
    }
    holder->setAnchorPoint({0.5f, 0.5f});
    return holder;
}

void setName(engine::Node* label, const DecRecord& record) {
    ShipViews::setText(label, record.name);
    ShipViews::setColor(label, qualityColour(record.quality));
}

std::string propName(int buff) { return lang("DecListPanel_txt_item_prop_" + std::to_string(buff)); }

namespace {
// Feed-only records of medal type 9 show the experience they give, so exp 500 reads +500; other
// feed-only records have no line at all. The rest show their property value, with level passed on
// to getPropValue.
std::optional<std::pair<std::string, std::string>> propParts(const DecRecord& r, std::optional<int> level) {
    if (r.feedOnly() && r.medalType == 9) return std::make_pair(propName(10), fmt::format("+{}", r.exp));
    if (r.feedOnly()) return std::nullopt;
    return std::make_pair(propName(r.buff), "+" + DecorationDataSystem::getPropValue(r, level));
}
}  // namespace

std::string propText(const DecRecord& record, std::optional<int> level) {
    auto parts = propParts(record, level);
    return parts ? parts->first + parts->second : std::string();
}

void propLine(engine::Node* holder, const DecRecord& record, std::optional<int> level, float width, float height) {
    if (!holder) return;
    auto parts = propParts(record, level);
    if (!parts) {
        // A reused holder must be emptied, or it would keep the line of the record drawn before.
        holder->removeAllChildren();
        return;
    }
    ColorLabel::centredIn(holder, width, height, {{parts->first, kWhite}, {parts->second, kGreen}});
}

std::string balance(long long value) {
    // 999999 is still written in full, while 1000000 becomes 1000K. The division drops the
    // remainder, so 1234567 shows as 1234K.
    if (value > 999999) return fmt::format("{}K", value / 1000);
    return std::to_string(value);
}

void markTab(engine::Node* group) {
    auto* button = group ? toolkit::findWidget<engine::Button>(group, "btn") : nullptr;
    if (!button) return;
    // The same picture is set for all three button images, so disabling the button does not change
    // its look. Nothing here restores an unmarked tab.
    button->setImages("#Note-to-press_03.png", "#Note-to-press_03.png", "#Note-to-press_03.png");
    button->setEnabled(false);
}

void drawItemCell(engine::Node* root, const DecRecord& record) {
    engine::Node* node = ShipViews::at(root, "dec_item_node");
    // Works for layouts that wrap the cell in dec_item_node and for those whose root is the cell
    // itself.
    if (!node) node = root;
    ShipViews::replaceIn(ShipViews::at(node, "dec_item"), icon(record));
    setName(ShipViews::at(node, "name"), record);
    ShipViews::setText(ShipViews::at(node, "lvl"), "number", std::to_string(record.lvl));
    // Mask and mark are both hidden so that a reused cell starts plain; callers that want them
    // must show them after this call.
    ShipViews::show(ShipViews::at(node, "dec_mask"), false);
    ShipViews::show(ShipViews::at(node, "dec_selected"), false);
}

}  // namespace DecorationViews
