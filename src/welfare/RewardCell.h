#pragma once
// What every reward cell of the draws shows ("item_name", "item_img", "item_count" with its
// "txt_num"): the name in the quality colour, the small quality frame and the icon (82 wide for
// parts, the piece mark on part pieces) and the count badge, hidden for a count of 1. Each draw
// replaces what the cell showed.

#include "ships/ShipViews.h"
#include "toolkit/List.h"
#include "welfare/ItemDisplay.h"

#include "engine/Node.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class BasePanel;

namespace RewardCell {

// The icon of a descriptor: its own path when loc, else from the icon folder.
std::shared_ptr<engine::Node> icon(const ItemDisplay& d);
// The quality frame and the icon in the holder, emptied first.
void putIcon(engine::Node* holder, const ItemDisplay& d);
// The same with the piece mark on part pieces.
void putPicture(engine::Node* holder, const ItemDisplay& d);
void draw(engine::Node* cell, const ItemDisplay& d);
// A block of coloured runs in the font size, centred on the holder (emptied first); it wraps at
// the width.
void centred(engine::Node* holder, float width, float height, float fontSize,
             const std::vector<std::pair<std::string, engine::Color3B>>& runs);
// What touching a reward's picture opens: the ship card of a blueprint or a blueprint piece, the
// contents of an item (of that count), the medal at level 1 and, with parts, the part's detail.
// Other kinds open nothing.
void showDetail(int type, int id, int count, bool parts = false);
// The recharge button group of a screen: its caption, and its "btn_red" closes the screen and
// opens the recharge screen.
void wireRecharge(BasePanel& panel, engine::Node* group, const std::string& caption);
// The options of a vertical list in the container whose cells are the row layout, of the size,
// each drawn by draw when bound: max of them built at first, no entry animation. The screen adds
// its data and its other options.
List::Options rowList(engine::Node* container, const std::string& row, engine::Size size, int max,
                      ShipViews::LayoutCell::Draw draw);
// A tab or state button of the draws: enabled or not, with the disabled picture of its screen.
void setEnabled(engine::Node* button, bool on, const std::string& disabledImage);
// What stands for a slot's glow where the glow's pictures are missing (a missing effect draws
// nothing): a frame of four bars just around a box of that size centred at `centre`, in a colour
// no quality has.
std::shared_ptr<engine::Node> highlightFrame(engine::Size size, engine::Vec2 centre);

}  // namespace RewardCell
