#pragma once
// What the ship screens (and the part, growth, captain, medal and line-up screens built on them)
// draw alike: a ship's name in its quality colour with its remould stage in green, its pictures,
// skill texts with colour runs and the walk along a skill's levels, labels and holders filled by
// name, their scrolling lists and tab strip, and the growth screens' back button and result toast.

#include "engine/Node.h"
#include "frame/ColorLabel.h"
#include "frame/LayoutLoader.h"
#include "toolkit/List.h"
#include "toolkit/ReplyLock.h"

#include <any>
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct ShipRow;
struct ShipModelRow;
struct SkillRow;
class BasePanel;
class ShipOptData;

namespace ShipViews {

inline constexpr engine::Color3B kStageGreen{101, 229, 110};
inline constexpr engine::Color3B kWhite{255, 255, 255};

// The intended sizes of pictures that are still placeholders: a placeholder is drawn at the size
// it is given, so a screen without art keeps its shape.
inline constexpr engine::Size kSmallBack{126, 96};
inline constexpr engine::Size kBigBack{380, 245};
inline constexpr engine::Size kShipPicture{420, 170};

// The font the screens' colour-run blocks are drawn in.
const std::string& uiFont();

// The node named `name` under `root` (null, logged once per screen by the caller's need()).
engine::Node* at(engine::Node* root, std::string_view name);
engine::Node* at(engine::Node* root, std::string_view group, std::string_view name);
void setText(engine::Node* label, const std::string& text);
void setText(engine::Node* root, std::string_view name, const std::string& text);
void setColor(engine::Node* node, engine::Color3B color);
void show(engine::Node* node, bool on);
// Empties the holder and puts the node in it at its origin; returns the node.
engine::Node* replaceIn(engine::Node* holder, const std::shared_ptr<engine::Node>& node);
// Moves a widget so that its centre stands at x, whatever its anchor.
void placeCentreX(engine::Node* node, float x);
// Gives a placeholder sprite the size its art would have.
void sizePlaceholder(engine::Sprite* sprite, engine::Size size);
// The arrow of the step lines ("myBoat_train_icon_right") appended to a text block at its size.
void addArrow(ColorLabel& block);
// Shows another frame on a layout sprite, keeping the size the layout gave it.
void setFrame(engine::Node* sprite, const std::string& frame);

// The two button pictures of the ship screens and the grey one a disabled button shows.
enum class ButtonColour { Red, Blue };
// Enables the button or disables it with the grey picture (and a grey tint, so that it also
// reads as disabled while the pictures are placeholders).
void setButtonEnabled(engine::Node* button, bool on, ButtonColour colour = ButtonColour::Red);

// The name block: the part before the first "+" in the quality colour, the stage suffix in green.
std::shared_ptr<ColorLabel> nameBlock(const std::string& tableName, int quality, float width, float height,
                                      float fontSize, bool plain = false);
// The name block centred on the holder, replacing what it showed.
std::shared_ptr<ColorLabel> putName(engine::Node* holder, const std::string& tableName, int quality, float width,
                                    float height, float fontSize);

// "y_" + url from the ship pictures, with its own atlas.
std::shared_ptr<engine::Sprite> shipPicture(const std::string& modelUrl);
// The ship picture of the model scaled to a width, put into the holder.
engine::Sprite* putShipPicture(engine::Node* holder, const ShipModelRow* model, float width);
// The small and big quality backs, sized when they are placeholders.
std::shared_ptr<engine::Sprite> smallBack(int quality);
std::shared_ptr<engine::Sprite> bigBack(int quality);

// A text with colour runs ("#" RRGGBB words "#") appended to the block: text outside runs white
// and plain, the last stretch white and shadowed. A "#" that does not open a run (fewer than six
// hex digits after it, or no closing "#") is drawn as itself.
void addColorRuns(ColorLabel& block, const std::string& text);

// The walk up a skill's levels (rows of consecutive ids): the last row reached. It stops at a
// missing row or one whose upLevel is -1 or below, and after a bounded number of steps.
inline constexpr int kSkillWalkLimit = 100;
struct SkillChain {
    const SkillRow* last = nullptr;
    int rows = 0;  // rows of the chain from the given one, itself included
};
SkillChain walkSkill(int skillId);

// A list cell made of a row layout, drawn by the screen's function each time it is bound.
class LayoutCell : public ListItem {
public:
    using Draw = std::function<void(LayoutLoader::Group& row, const std::any& record, int index)>;
    // The size is the list's cell size (the list is given it).
    LayoutCell(const std::string& layout, engine::Size size, Draw draw);
    engine::Node::Ptr view() override { return m_root; }
    void setData(const std::any& record, int index) override;
    int getIndex() const override { return m_index; }
    LayoutLoader::Group* root() const { return m_root.get(); }

private:
    std::shared_ptr<LayoutLoader::Group> m_root;
    Draw m_draw;
    int m_index = 0;
};

// Gives a layout list's clipping region the size of its window, which the list measures its lines
// against (the layout leaves the region without a size of its own).
void sizeListRegion(engine::Node* container);

// A screen's vertical list in its region: `across` cells a line of the cell's size, `gap` between
// lines and `page` cells made at a time; it glides, leaves the touches that begin on it to its
// cells and has no opening animation. The screen adds its cells, data and taps, and sets after the
// call what its list does otherwise (a horizontal strip, a page measured by the region).
List::Options listOptions(engine::Node* container, engine::Size cell, int page, int across = 1, float gap = 0);
// The list of the options made into `list`; or, while `list` still lives, that one handed the
// options' cells, data and taps (its sizes stay; the screen then resets or refreshes it). True when
// the list was made now.
bool placeList(std::shared_ptr<List>& list, const List::Options& options);

// The tab strip of the dock and the parts warehouse: each tab a group with its "btn" button and
// its caption "txt_name". A tab's number is its place in the strip.
struct TabGroup {
    const char* widget;
    const char* label;
};
// Captions the tabs, gives their buttons the tab pictures and wires each to select(number).
void initTabStrip(BasePanel& panel, std::span<const TabGroup> tabs, const std::function<void(int)>& select);
// The chosen tab pressed (its button off, its caption white), the others idle; with `raise` the
// chosen group is drawn over its neighbours.
void markTabStrip(const BasePanel& panel, std::span<const TabGroup> tabs, int chosen, bool raise = false);

// The back button of a growth screen (upgrade, remould, training): the screen closes, then what
// it was opened over, in the order given (from a fleet card the card and the line-up under it,
// from a list the list).
void goBack(BasePanel& screen, std::initializer_list<void (*)()> openedOver);
// The same for a screen whose opener gave it what to close with it (none: the screen alone).
void goBack(BasePanel& screen, const std::function<void()>& openerClose);
// Captions a growth screen's back group ("btn_back") and wires its "back" button.
void wireBack(BasePanel& screen, std::function<void()> back);
// The toast of a growth request's result: 0 the success (`succeeded` first: its effect and its
// sound), 1 to 3 the refusals, their keys in that order; any other result shows nothing.
void resultToast(int res, const std::array<const char*, 4>& keys, const std::function<void()>& succeeded);

// What every ship row of "dock_myships" and "dock_myships_jn" shows: the name, the quality back
// with the picture on it, the grade, the type icon and the level; the title and the training
// block hidden.
void drawShipRow(engine::Node* row, const ShipOptData& ship);

// The full-size picture of the ship row, flown out of the picture holder (which the picture hides
// while it is open). Nothing while one is open.
void openBigPicture(const ShipRow& row, engine::Node* pictureHolder);

// A colour-run block of the given box in the holder (emptied first), its left edge at the holder's
// origin and its middle on the holder's line.
std::shared_ptr<ColorLabel> blockIn(engine::Node* holder, float w, float h, float size);

// The action buttons of a growth screen (upgrade, remould) while its request waits for the reply:
// locked when it goes out and back with the reply. The busy overlay's time-out does not bring them
// back (so no second request goes out while the first may still be answered); a connection made
// after the one the request went out on does, since its reply can no longer come.
class WaitingButtons {
public:
    using Setter = toolkit::ReplyLock::Setter;
    // How the screen shows its buttons locked (false) and unlocked (true).
    void bind(Setter setUnlocked) { m_lock.bind(std::move(setUnlocked)); }
    // The request goes out: the buttons locked; with the overlay, under the busy overlay without
    // its picture and with its short time-out.
    void send(bool overlay = true);
    // The reply: the buttons back.
    void answered() { m_lock.lift(); }
    bool waiting() const { return m_lock.held(); }

private:
    toolkit::ReplyLock m_lock;
};

// A gold cost as the upgrade screens show it: "999999" stays; from a million on the whole
// thousands and "K".
std::string costText(long long cost);

}  // namespace ShipViews
