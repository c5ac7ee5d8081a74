#pragma once
// What the decoration screens draw alike: a decoration's quality frame with its icon, its name in
// the quality colour, its property line, shortened balances, the pressed tab, and the two-column
// cell of the search and upgrade lists.

#include "medals/MedalTables.h"
#include "ships/ShipViews.h"

#include "engine/Node.h"

#include <memory>
#include <optional>
#include <string>

namespace DecorationViews {

inline constexpr engine::Color3B kGreen{0, 255, 0};
inline constexpr engine::Color3B kWhite{255, 255, 255};
inline constexpr engine::Color3B kGrey{222, 222, 222};
inline constexpr engine::Size kIconSize{96, 96};

engine::Color3B qualityColour(int quality);
// The small quality frame with the kind's icon over it (icon folder, else the localised folder).
std::shared_ptr<engine::Node> icon(const DecRecord& record, engine::Size size = kIconSize);
// The name in the quality colour on a label.
void setName(engine::Node* label, const DecRecord& record);
std::string propName(int buff);
// The property line: the property name in white and "+" with the value in green; an experience
// decoration shows property name 10 with its experience, another feed-only kind nothing. Centred
// on the holder, replacing what it showed.
void propLine(engine::Node* holder, const DecRecord& record, std::optional<int> level = std::nullopt,
              float width = 300, float height = 30);
// The plain text of that line ("" for a feed-only kind that is no experience decoration).
std::string propText(const DecRecord& record, std::optional<int> level = std::nullopt);
// Above 999999 the whole thousands and "K".
std::string balance(long long value);
// The current tab: pressed picture, disabled.
void markTab(engine::Node* group);
// A list cell of "panel_decoration_item": frame and icon, name and level; mask and mark hidden.
void drawItemCell(engine::Node* root, const DecRecord& record);

}  // namespace DecorationViews
