#pragma once
// The ship card's two layouts and the rules that fill them, shared by the owned-ship card, its
// two read-only variants and the card by ship id. The panel layout holds the button row and the
// scroll area; the content sheet ("shipdetail_item") holds the blocks: the card header, the
// statistics, the introduction, the three skills, the five remould stages with the advance line,
// and the medal button.

#include "frame/ContentSlider.h"
#include "frame/LayoutLoader.h"

#include <functional>
#include <memory>
#include <string>

struct ShipRow;
struct ShipModelRow;
class BasePanel;
class ShipOptData;

namespace ShipCard {

inline constexpr const char* PANEL_LAYOUT = "panel_ships_detail_b";
inline constexpr const char* CONTENT_LAYOUT = "shipdetail_item";
inline constexpr const char* CONTENT_ATLAS = "shipdetail_item/shipdetail_item";

inline constexpr engine::Color3B kLevelGreen{153, 252, 136};
inline constexpr engine::Color3B kLineGreen{153, 238, 159};
inline constexpr engine::Color3B kReached{255, 161, 51};
inline constexpr engine::Color3B kPending{222, 222, 222};

// What one filling shows.
struct Content {
    const ShipRow* row = nullptr;         // name, quality, type, nation, fire, stage and chain
    const ShipModelRow* model = nullptr;  // the picture
    std::string headerLevel;              // left_up/ship_lvl
    std::string ownName;                  // right_up/txt_ship_name
    int maxhp = 0, attack = 0, firedefence = 0, explosiondefence = 0, speed = 0;
    int level = 1;
    int skills[3] = {0, 0, 0};  // normal, initiative, flagship
    // The card by ship id: the base row's name, "1/cap" in white, the chain's length as the skill
    // level and every stage line pending.
    bool fromTable = false;
};

// The content an owned-ship record shows (statistics of the server, skills of the record).
Content ofRecord(const ShipOptData& record, const std::string& headerLevel);
// The content of a table row at level 1.
Content ofRow(const ShipRow& row);

// Loads the content sheet.
std::shared_ptr<LayoutLoader::Group> loadSheet();
// The six headings of the skills, remould and introduction blocks.
void setHeadings(engine::Node* sheet);
// Fills every block of the sheet; each text block and picture replaces the one before.
void fill(engine::Node* sheet, const Content& content);
// Puts the sheet into the panel's scroll area with its top at the area's top and makes the area a
// vertical slider whose taps go to onTap.
void mount(BasePanel& panel, const std::shared_ptr<LayoutLoader::Group>& sheet,
           std::function<void(float x, float y)> onTap);
// Empties the scroll area (before the base closes the panel).
void unmount(BasePanel& panel);
// The button row of a card that only closes: back, change, train and upgrade hidden, the last
// group centred with the close caption; it and `top` run close.
void closeOnlyRow(BasePanel& panel, std::function<void()> close);
// A tap inside the card header opens the full-size picture of the row.
void tapPicture(engine::Node* sheet, const ShipRow& row, float x, float y);

}  // namespace ShipCard
