#pragma once
// Pieces of the fleet line-up's "panel_marine" layout: a strip row of a ship, a card's stat lines,
// a filled part box and a skill box.

#include "engine/Node.h"
#include "engine/Sprite.h"

#include <functional>
#include <memory>
#include <string>

struct ShipRow;
struct ShipModelRow;
struct SkillRow;
class PartsOptData;

namespace MarineViews {

// The four part boxes of "up", in the order of the part list: the box, the part type and the
// icon an empty slot shows.
struct PartSlot {
    const char* group;
    int type;
    const char* empty;        // the live screen's empty-slot caption
    const char* placeholder;  // icon of an empty slot
};
inline constexpr PartSlot kPartSlots[] = {{"weapon", 1, "panel_marine_txt_weapon", "Weapon_4"},
                                          {"radar", 2, "panel_marine_txt_radar", "Radar_3"},
                                          {"armor", 3, "panel_marine_txt_armor", "Panzer_2"},
                                          {"engine", 4, "panel_marine_txt_engine", "Engine_1"}};

// A sprite of the icon folder, sized while it is a placeholder.
std::shared_ptr<engine::Sprite> iconSprite(const std::string& file, engine::Size size);
// A frame of the loaded atlases ("#name.png"), sized while it is a placeholder.
std::shared_ptr<engine::Sprite> frameSprite(const std::string& name, engine::Size size);

// A strip row ("marine_ship") of a known ship: the flagship mark at 0.6, the small frame of the
// ship's quality, the picture fitted to the frame and the type icon at the given scale.
void drawStripShip(engine::Node* row, const ShipRow* base, const ShipModelRow* model, bool flagship, float typeScale);
// The four stat lines of a card's "ship_msg".
void fillShipMsg(engine::Node* card, bool explosive, int attack, int fireDefence, int explosionDefence, int hp);
// A part box holding a part: name in its quality colour, upgrade and remould levels in green,
// the icon on its small quality frame. The box's touch is left to the caller.
void drawPart(engine::Node* box, const PartsOptData& part);
// A skill box: shown with name, level (after the prefix) and frame in the skill's quality colour
// and its icon, or hidden without a row. True when shown.
bool drawSkill(engine::Node* box, const SkillRow* row, const std::string& levelPrefix);

// A tap on the node (toolkit::onTapped) runs the action; the node swallows its touches.
void onTapped(engine::Node* node, std::function<void()> action);
// A touch that begins on the node runs the action at once; the node swallows its touches.
void onTouchBegan(engine::Node* node, std::function<void()> action);
// The node takes no touches any more.
void untouchable(engine::Node* node);

}  // namespace MarineViews
