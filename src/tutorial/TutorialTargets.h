#pragma once
// What a pointer step needs: finding its target on the open screen (a HUD widget, a widget of the
// top panel, a harbour building, a child of a list row), the fixed adjustments, and pointing at
// it (the overlay, attached to the target's host, and the step's funnel mark).

#include "engine/Geometry.h"
#include "engine/Node.h"

#include <initializer_list>
#include <optional>
#include <string_view>

namespace TutorialManager {

struct Target {
    engine::Vec2 centre;     // world position of the widget
    float width = 0;         // hole and frame size
    float height = 0;
    engine::Rect pass;       // world box where touches reach the screen
    engine::Node* host = nullptr;  // the overlay goes here
};

// A child path in the current HUD's container (the HUD container hosts the overlay).
std::optional<Target> hudWidget(std::initializer_list<std::string_view> path);
// A child path in the top panel's layout (the top panel hosts the overlay).
std::optional<Target> topWidget(std::initializer_list<std::string_view> path);
// A harbour building by id: centre from its view node, size and pass box from its image (from the
// view node's box when `passFromView`). Hosted by the HUD container.
std::optional<Target> building(int id, bool passFromView = false);
// A node itself (a campaign icon: hosted by the HUD container; a list row's child: by the top
// panel); a null node or host gives nothing. A holder without a size of its own (our layouts keep
// many buttons in one) takes the size of what it shows.
std::optional<Target> nodeTarget(engine::Node* node, engine::Node* host);
// A named child path under a row or slot node, hosted by the top panel.
std::optional<Target> childOf(engine::Node* node, std::initializer_list<std::string_view> path);
// The same under a widget an open screen registered by name (TutorialRegistry).
std::optional<Target> childOf(std::string_view registered, int index, std::initializer_list<std::string_view> path);
engine::Node* hudContainer();
engine::Node* topPanelLayout();

// The targets the stretches come back to, with their fixed adjustments: the HUD's line-up button
// (5 up) and campaign button (5 up, 5 left), the first campaign icon (hole 110 by 85), the fight
// button of the newest stage, a back button of the top screen (hole 90 by 40), and the ship in the
// middle of the line-up (pass box from y 150, 295 high; hole 295 high).
std::optional<Target> marineButton();
std::optional<Target> campaignButton();
std::optional<Target> campaignIcon();
std::optional<Target> stageFight();
std::optional<Target> backButton(std::string_view name);
std::optional<Target> middleShip();
// A HUD button under "bottomRight" whose holder is wider than the button (its caption): moved `up`,
// touches pass on a square of 95 from the box's origin.
std::optional<Target> hudSquareButton(std::string_view name, float up);

// Moves centre and pass box (the widget itself stays).
void shift(Target& t, float dx, float dy);
// Fixes the hole's size; the pass box is unchanged.
void hole(Target& t, float width, float height);

// Attaches a built currentOverlay to `host` so that it lines up with the screen.
void attachOverlay(engine::Node* host);
// The pointer step: overlay with the arrow and dialogue of `key`, attached to the target's host,
// then the funnel mark `mark` (none when empty). A missing target shows nothing and marks nothing.
void point(const std::optional<Target>& t, std::string_view key, std::string_view mark);
inline void point(const std::optional<Target>& t, std::string_view key) { point(t, key, key); }

}  // namespace TutorialManager
