/*
 * Draws a reward's display record into a layout cell and offers the small pieces that reward
 * screens share. Drawing is layered: draw() sets name and count badge and calls putPicture(),
 * which adds the piece mark over putIcon()'s backing and icon. The holders are emptied first, so a
 * cell can be drawn again with another reward. Besides that there are helpers for detail popups,
 * the recharge button, reward lists, a highlight frame and button states.
 */
#include "welfare/RewardCell.h"

#include <algorithm>

#include "channels/VipPayPanel.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Constants.h"
#include "frame/FileManager.h"
#include "frame/Toasts.h"
#include "medals/DecorationInfoPanel.h"
#include "medals/MedalTables.h"
#include "parts/PartsDetailPanel.h"
#include "parts/PartsOptData.h"
#include "player/ItemsShowPanel.h"
#include "shipgrowth/PaperDataLib.h"
#include "ships/ShipViews.h"
#include "ships/ShopSpyShipDitlPanel.h"
#include "toolkit/BasePanel.h"
#include "toolkit/QualitySystem.h"

namespace RewardCell {

namespace {

std::string withFormat(const std::string& name) {
    const std::string suffix(Config::RES_FORMAT);
    // The size test comes first because a name shorter than the suffix would make the start
    // position wrap round. A name that already ends in the suffix is returned as it is, so it is
    // not added twice.
    if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        return name;
    return name + suffix;
}

}  // namespace

std::shared_ptr<engine::Node> icon(const ItemDisplay& d) {
    auto img = d.loc ? FileManager::loadImg(withFormat(d.icon))
                     : FileManager::loadImg(std::string(Config::RES_ICON_PATH) + withFormat(d.icon));
    ShipViews::sizePlaceholder(img.get(), {82, 82});
    // Scales by width alone: a picture 164 wide gets 0.5 and becomes 82 wide, its height
    // following. The width test avoids a division by zero.
    if (d.isPart && img->contentSize().width > 0) img->setScale(82.f / img->contentSize().width);
    return img.sprite;
}

void putIcon(engine::Node* holder, const ItemDisplay& d) {
    if (!holder) return;
    // Clears what an earlier draw left; otherwise pictures would pile up in a reused cell. The
    // backing is then added before the icon so that it lies beneath it.
    holder->removeAllChildren();
    if (d.quality > 0)
        if (auto back = QualitySystem::getItemSmallBack(d.quality)) {
            ShipViews::sizePlaceholder(back.get(), {96, 96});
            holder->addChild(back);
        }
    holder->addChild(icon(d));
}

void putPicture(engine::Node* holder, const ItemDisplay& d) {
    putIcon(holder, d);
    // The holder is tested again because putIcon returns silently on null. The mark goes in last,
    // as putIcon empties the holder and a later child lies on top.
    if (holder && d.ispieces) {
        auto mark = FileManager::loadImg("fight_slice" + std::string(Config::RES_FORMAT));
        ShipViews::sizePlaceholder(mark.get(), {40, 40});
        holder->addChild(mark.sprite);
    }
}

void draw(engine::Node* cell, const ItemDisplay& d) {
    if (!cell) return;
    cell->setVisible(true);
    if (auto* name = toolkit::findWidget<engine::Label>(cell, "item_name")) {
        name->setString(d.name);
        // A quality without a colour of its own falls back to white, which also replaces the
        // colour of the cell's previous reward.
        name->setColor(QualitySystem::getColorByQuality(d.quality).value_or(engine::Color3B{255, 255, 255}));
    }
    putPicture(toolkit::findWidget(cell, "item_img"), d);
    engine::Node* badge = toolkit::findWidget(cell, "item_count");
    ShipViews::show(badge, d.count != 1);
    ShipViews::setText(badge, "txt_num", std::to_string(d.count));
}

void centred(engine::Node* holder, float width, float height, float fontSize,
             const std::vector<std::pair<std::string, engine::Color3B>>& runs) {
    if (!holder) return;
    holder->removeAllChildren();
    auto block = ColorLabel::create(width, height, fontSize);
    for (const auto& [text, colour] : runs) block->addString(text, std::string(Config::RES_FONT_UI_PATH), colour);
    // Moves the block left by half its own width, but at most half the allowed width. With a width
    // of 300 and a height of 40, a block 100 wide starts at -50 and one 400 wide at -150, both
    // with y at 20.
    block->layer()->setPosition(-std::min(block->width(), width) / 2, height / 2);
    holder->addChild(block->layer());
}

// Opens the detail screen that fits the reward type; other types, and blueprints, medals or parts
// whose lookup finds nothing, open none. A blueprint and its pieces both lead to the ship named by
// the blueprint's row. Parts open only if the caller allows them.
void showDetail(int type, int id, int count, bool parts) {
    namespace C = Constants;
    switch (type) {
    case C::DROP_TYPE_PAPER:
    case C::DROP_TYPE_PAPERPIECE:
        if (const PaperRow* paper = PaperDataLib::getDataByPaperId(id)) ShopSpyShipDitlPanel::open(paper->shipId);
        break;
    case C::DROP_TYPE_ITEM: BagChestOpenPanel::openDetails({{C::DROP_TYPE_ITEM, id, count}}); break;
    case C::DROP_TYPE_XUNZHANG:
        if (auto medal = MedalDecDataLib::getDataById(id)) {
            medal->lvl = 1;
            DecorationInfoPanel::open(*medal, nullptr, {}, "", true);
        }
        break;
    case C::DROP_TYPE_PARTS:
        if (!parts) break;
        if (auto part = PartsOptData::preview(id)) PartsDetailPanel::open(part, nullptr, 2, 1, 1);
        break;
    default: break;
    }
}

void wireRecharge(BasePanel& panel, engine::Node* group, const std::string& caption) {
    toolkit::setCaption(group, caption);
    // The handler is registered on the same panel it refers to. It closes that panel first and
    // does not touch it again after the recharge screen opens.
    panel.onClicked(toolkit::findWidget<engine::Button>(group, "btn_red"), [&panel] {
        panel.closePanel();
        VipPayPanel::open();
    });
}

List::Options rowList(engine::Node* container, const std::string& row, engine::Size size, int max,
                      ShipViews::LayoutCell::Draw draw) {
    List::Options o = ShipViews::listOptions(container, size, max);
    o.noSwallow.reset();
    // The factory keeps its own copy of the row name, size and draw function and gives each cell a
    // copy, so it can be called repeatedly after the arguments here are gone.
    o.create_item_func = [row, size, draw = std::move(draw)] {
        return std::make_shared<ShipViews::LayoutCell>(row, size, draw);
    };
    return o;
}

std::shared_ptr<engine::Node> highlightFrame(engine::Size size, engine::Vec2 centre) {
    constexpr engine::Color4B kFrame{255, 236, 140, 255};
    constexpr float kWidth = 4;
    auto frame = engine::Node::create();
    const float b = kWidth, w = size.width + 2 * b, h = size.height + 2 * b;
    // The bars lie outside the given size: 100 by 50 makes an outer frame of 108 by 58. The side
    // bars are shortened to 50 so that they fit between the top and bottom ones without
    // overlapping at the corners.
    const engine::Rect bars[] = {{{0, 0}, {w, b}}, {{0, h - b}, {w, b}}, {{0, b}, {b, h - 2 * b}}, {{w - b, b}, {b, h - 2 * b}}};
    for (const engine::Rect& r : bars) {
        auto bar = engine::LayerColor::create(kFrame, r.size.width, r.size.height);
        // Bar origins are measured from the frame's lower left corner; taking off half the outer
        // size puts the frame's middle on the given centre.
        bar->setPosition({centre.x + r.origin.x - w / 2, centre.y + r.origin.y - h / 2});
        frame->addChild(bar);
    }
    return frame;
}

void setEnabled(engine::Node* button, bool on, const std::string& disabledImage) {
    // A null node or one that is not a button gives null here, and the call then does nothing.
    auto* b = dynamic_cast<engine::Button*>(button);
    if (!b) return;
    b->setDisabledImage(disabledImage);
    b->setEnabled(on);
}

}  // namespace RewardCell
