/*
 * Helpers for the shop screens that turn bag contents and table rows into counts, texts and filled
 * nodes. The ticket counts all go through bagCount(), and the discount label gets its number from
 * playerDiscount(), which formats it with discountText(). Lookups that find nothing fall back to a
 * neutral value such as 0, an empty string, white or a factor of 1. The module keeps no state of
 * its own, so its functions can be called in any order.
 */
#include "shop/ShopViews.h"

#include "channels/ViplDataLib.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "player/PlayerOptData.h"
#include "player/WarehouseOptData.h"
#include "frame/SpriteHelpers.h"
#include "shipgrowth/PaperDataLib.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipViews.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/TouchRules.h"
#include "shop/ShopTables.h"

namespace ShopViews {

int bagCount(int itemId) {
    const WarehouseItem* item = WarehouseOptData::getBagitemById(itemId);
    return item ? item->serverData.count : 0;
}

// Two items count as one kind of ticket for the mid and high tiers: 2 of item 1007 and 3 of item
// 1259 make 5 mid tickets. The other two tiers take their item from the table.
int ticketsOf(int tier) {
    switch (tier) {
        case SpyDataLib::LV2_SPY: return bagCount(1007) + bagCount(1259);
        case SpyDataLib::LV3_SPY: return bagCount(1008) + bagCount(1260);
        case SpyDataLib::LV1_SPY:
        case SpyDataLib::LV4_SPY: {
            const SpyRow* row = SpyDataLib::getDataBySpyId(tier);
            return row ? bagCount(row->itemId) : 0;
        }
        default: return 0;
    }
}

// Gives the same as ticketsOf() for the low and special tiers; for the mid and high tiers it looks
// at the table's single item instead of the pair.
int ownTicketsOf(int tier) {
    const SpyRow* row = SpyDataLib::getDataBySpyId(tier);
    return row ? bagCount(row->itemId) : 0;
}

int goldOf(int tier) {
    const SpyRow* row = SpyDataLib::getDataBySpyId(tier);
    return row ? row->gold : 0;
}

std::string ticketFrame(int tier) {
    switch (tier) {
        case 1: return "dj_spy_icon.png";
        case 2: return "zj_spy_icon.png";
        case 3: return "gj_spy_icon.png";
        case 4: return "wp_spy_icon.png";
        default: return {};
    }
}

std::optional<std::string> getImgByQuality(int quality) {
    static constexpr const char* kFrames[] = {"boat_bg_white.png", "boat_bg_green.png", "boat_bg_blue.png",
                                              "boat_bg_purple.png", "boat_bg_orange.png"};
    // Keeps the index below within the five frames, since quality 1 is element 0.
    if (quality < 1 || quality > 5) return std::nullopt;
    return std::string(kFrames[quality - 1]);
}

engine::Color3B qualityColour(int q) { return QualitySystem::getColorByQuality(q).value_or(ShipViews::kWhite); }

void fillPaperCard(engine::Node* card, const PaperRow& paper) {
    using namespace ShipViews;
    setColor(at(card, "light_box"), qualityColour(paper.quality));
    if (engine::Node* bg = at(card, "ship_bg_img")) {
        if (auto frame = getImgByQuality(paper.quality)) {
            // A node that is already a sprite only changes its frame. Any other node is a
            // placeholder and is replaced by a new sprite, sized 420 by 240.
            if (dynamic_cast<engine::Sprite*>(bg)) setFrame(bg, *frame);
            else {
                auto s = engine::Sprite::create("#" + *frame);
                sizePlaceholder(s.get(), {420, 240});
                replaceIn(bg, s);
            }
        }
    }
    if (engine::Node* type = at(card, "ship_type_img")) {
        // Clears the icon of an earlier fill, so a card can be filled again with another
        // blueprint.
        type->removeAllChildren();
        if (auto icon = GlobalSystem::getShipTypeIcon(paper.shipType)) {
            sizePlaceholder(icon.get(), {40, 40});
            type->addChild(icon);
        }
    }
    const ShipRow* ship = ShipDataLib::getShipDataById(paper.shipId);
    putShipPicture(at(card, "ship_img"), ship ? ShipModelDataLib::getModelById(ship->modelId) : nullptr, 400);
}

// The position is remembered at this call, so place the node first: a release puts it back there
// even if it was moved in between.
void pressable(engine::Node* node, std::function<void()> action) {
    if (!node) return;
    const engine::Vec2 home = node->position();
    toolkit::TapRules look;
    // Pressed, it shrinks about its centre; released, it stands where it stood.
    look.pressed = [node, home](bool down) {
        const engine::Size size = node->contentSize();
        node->setScale(down ? 0.9f : 1);
        // Moves the node by a tenth of its size times the anchor's distance from the middle. With
        // anchor 0 and width 200 the shift is 10, leaving 10 free on either side of the 180 wide
        // card; with anchor 0.5 it is 0.
        node->setPosition(down ? engine::Vec2{home.x + size.width * 0.05f * (0.5f - node->anchorPoint().x) * 2,
                                              home.y + size.height * 0.05f * (0.5f - node->anchorPoint().y) * 2}
                               : home);
    };
    toolkit::onTapped(node, std::move(action), std::move(look));
}

std::string discountText(int perMille) {
    std::string out = std::to_string(perMille / 1000);
    int frac = perMille % 1000;
    if (frac < 0) frac = -frac;
    if (frac == 0) return out;
    // Adding 1000 keeps the leading zeros of the fraction: 1050 leaves 50, which becomes "1050",
    // then "050", and without trailing zeros "05", giving "1.05".
    std::string digits = std::to_string(1000 + frac).substr(1);
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    return out + "." + digits;
}

// A VIP level without a table row counts as 1000 thousandths, which reads "1".
std::string playerDiscount() {
    const VipLevelRow* row = ViplDataLib::getDataBylevel(PlayerOptData::getViplevel());
    return discountText(row ? row->spyFirstDiscount : 1000);
}

// The price is printed as given; the discount is only written after it and not worked in.
void discountLabel(engine::Node* holder, long long price, engine::Color3B priceColour, float width, float height,
                   float fontSize, engine::Vec2 at) {
    if (!holder) return;
    holder->removeAllChildren();
    auto block = ColorLabel::create(width, height, fontSize);
    const std::string font(Config::RES_FONT_UI_PATH);
    block->addString(std::to_string(price), font, priceColour);
    block->addString(Config_LocaleText::lang("panel_shop_txt_sall_comment", playerDiscount()), font, {255, 255, 102});
    block->layer()->setPosition(at);
    holder->addChild(block->layer());
}

// The namespace must be spelled out, or the function would call itself.
void setFrame(engine::Node* sprite, const std::string& frame) { ShipViews::setFrame(sprite, frame); }

}  // namespace ShopViews
