#pragma once
// What the shop screens share: the ticket counts of the live screens, the ticket icons, the card
// backgrounds by blueprint quality, and the press look of the tappable cards.

#include "engine/Node.h"

#include <functional>
#include <optional>
#include <string>

struct PaperRow;

namespace ShopViews {

// The bag's count of the item; 0 when it holds none.
int bagCount(int itemId);
// Tickets of a tier as the live screens count them: the tier's ticket item for the low and the
// special tier, items 1007 and 1259 for the mid tier, 1008 and 1260 for the high tier.
int ticketsOf(int tier);
// Tickets of a tier as the older versions' screens count them: the tier's own ticket item only.
int ownTicketsOf(int tier);
// The bonus gold of a tier's purchase or draw; 0 for a tier without a row.
int goldOf(int tier);
// The frame of a tier's ticket icon ("dj_spy_icon.png" ...); "" for other tiers.
std::string ticketFrame(int tier);
// The card background frame of a blueprint quality 1 to 5; nothing for others.
std::optional<std::string> getImgByQuality(int quality);

// The blueprint card of the draw results: the frame tinted in the quality colour, the quality
// background, the ship-type icon and the ship picture, 400 wide.
void fillPaperCard(engine::Node* card, const PaperRow& paper);
engine::Color3B qualityColour(int quality);

// A tappable card: drawn at 0.9 of its size (towards its middle) while pressed, acting only when
// the touch ends inside it.
void pressable(engine::Node* node, std::function<void()> action);

// The VIP discount, given in thousandths, as a plain decimal number: 850 gives "0.85", 1000 "1".
std::string discountText(int perMille);
// The player's discount factor of the VIP table, as discountText writes it.
std::string playerDiscount();
// The discount label of the older screens in the holder, replacing what it held: the price in its
// colour, then "panel_shop_txt_sall_comment" with the player's discount in light yellow.
void discountLabel(engine::Node* holder, long long price, engine::Color3B priceColour, float width, float height,
                   float fontSize, engine::Vec2 at = {});

// A layout sprite showing another frame at the size the layout gave it.
void setFrame(engine::Node* sprite, const std::string& frame);

}  // namespace ShopViews
