#pragma once
// What the draw result screens of every shop version share: their buttons, the background and
// card particles, the ten-draw skeleton and the flight of a ten-draw card to its slot.

#include "engine/Geometry.h"
#include "engine/Node.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class BasePanel;
struct PaperRow;

namespace ShopResultViews {

inline constexpr const char* CARD = "shop_spy_hav_paper_item";

// The one-draw buttons: "btn_1" closes, the price's "btn" calls `again`, "btn_2" opens the ship
// card of `shipId` (as it is at the tap; nothing for 0), and the hidden "share" offer shares
// `shareText` and hides itself.
void wireOneDrawButtons(BasePanel& panel, std::function<void()> again, const int& shipId, const std::string& shareText);
// The ten-draw buttons: "btn_1" closes, the price's "btn" calls `oneMore`, "btn_2" `tenMore`.
void wireTenDrawButtons(BasePanel& panel, std::function<void()> oneMore, std::function<void()> tenMore);
// Where each of the ten card slots ("panel_paper_1" ...) lies in the layout; (0, 0) for a missing one.
std::vector<engine::Vec2> slotHomes(const BasePanel& panel);

// The background's two particles; how many were added.
int addBackgroundEffects(engine::Node* bg);
// The one-draw card of a blueprint: its name in the quality colour, the card filled and five
// particles along its edges; how many particles were added.
int showOneDrawCard(engine::Node* card, const PaperRow& paper);
// The share offer of a one-draw: a blueprint of grade A or better sets the text and shows the
// offer while the share rules allow; any other hides it.
void offerShare(engine::Node* share, const PaperRow& paper, std::string& shareText);

// The ten-draw skeleton in the middle of the background, in place of the one there.
void playTenDrawSkeleton(engine::Node* bg);
// Removes the ten-draw skeleton from the background.
void removeTenDrawSkeleton(engine::Node* bg);
// Slot i (1 to 10) back at its home, still and empty, without its name plate and label on the root.
void resetTenDrawSlot(engine::Node* root, engine::Node* slot, engine::Vec2 home, int i);
// The blueprint's card in slot i, flying from (0, 70) to its home after `delay` seconds; its name
// plate and label on the root (tags 30 + i and i) show when it lands, and then `landed` runs.
// `typeIconScale` scales the card's ship-type icon; without it the icon keeps its scale.
void flyTenDrawCard(engine::Node* root, engine::Node* slot, engine::Vec2 home, int i, const PaperRow& paper, double delay,
                    std::function<void()> landed, std::optional<float> typeIconScale = std::nullopt);

}  // namespace ShopResultViews
