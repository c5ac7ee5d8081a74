/*
 * Fills ready-made layout nodes with ship, part and skill data. The functions keep no state of
 * their own: they look children up by name under the node they are given and overwrite what those
 * children showed. That lets a caller draw the same box again for another ship, as the fleet view
 * does on a page turn. The sprite loaders serve both the functions here and outside callers, and
 * the touch helpers accept a null node so that a lookup result can be passed straight in.
 */
#include "lineup/MarineViews.h"

#include "battle/SkillDataLib.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/FileManager.h"
#include "frame/SpriteHelpers.h"
#include "parts/PartTables.h"
#include "parts/PartViews.h"
#include "parts/PartsOptData.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipViews.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/TouchRules.h"

using Config_LocaleText::lang;
using namespace ShipViews;

namespace MarineViews {

// The name comes without prefix or extension: "icon_lock" is loaded as "#icon_lock" followed by
// RES_FORMAT. The result is null when nothing was loaded.
std::shared_ptr<engine::Sprite> frameSprite(const std::string& name, engine::Size size) {
    auto s = FileManager::loadImg("#" + name + std::string(Config::RES_FORMAT)).sprite;
    if (s) sizePlaceholder(s.get(), size);
    return s;
}

// Unlike in frameSprite, the file name must already carry its extension, since only the folder is
// put in front.
std::shared_ptr<engine::Sprite> iconSprite(const std::string& file, engine::Size size) {
    auto s = FileManager::loadImg(std::string(Config::RES_ICON_PATH) + file).sprite;
    if (s) sizePlaceholder(s.get(), size);
    return s;
}

void drawStripShip(engine::Node* row, const ShipRow* base, const ShipModelRow* model, bool flagship, float typeScale) {
    show(at(row, "comment"), false);
    engine::Node* flag = at(row, "flagship");
    show(flag, flagship);
    if (flag) flag->setScale(0.6f);
    show(at(row, "ship_bg"), false);
    // Without a ship row the frame falls back to quality 1 and the type icon is left as it was.
    const int quality = base ? base->quality : 1;
    auto back = QualitySystem::getShipSmallBack(quality);
    if (back) sizePlaceholder(back.get(), {112, 88});
    replaceIn(at(row, "shipbg"), back);
    // The picture is fitted 15 narrower than the frame; with no frame sprite that is 112 - 15 =
    // 97.
    const float width = (back ? back->contentSize().width : 112) - 15;
    if (engine::Node* holder = at(row, "ship_img")) {
        // An action still running on the holder could go on fading or moving the new picture, so
        // it is stopped and full opacity restored first.
        holder->stopAllActions();
        holder->setOpacity(255);
        putShipPicture(holder, model, width);
    }
    if (base)
        if (auto type = GlobalSystem::getShipTypeIcon(base->shipType)) {
            type->setScale(typeScale);
            replaceIn(at(row, "shiptype"), type);
        }
}

void fillShipMsg(engine::Node* card, bool explosive, int attack, int fireDefence, int explosionDefence, int hp) {
    engine::Node* msg = at(card, "ship_msg");
    // Only the first caption has two variants, which is why the later keys run one ahead of their
    // line: comment_2 shows key 3.
    setText(msg, "comment_1", lang(explosive ? "panel_marine_txt_comment_2" : "panel_marine_txt_comment_1"));
    setText(msg, "comment_2", lang("panel_marine_txt_comment_3"));
    setText(msg, "comment_3", lang("panel_marine_txt_comment_4"));
    setText(msg, "comment_4", lang("panel_marine_txt_comment_5"));
    setText(msg, "value_1", std::to_string(attack));
    setText(msg, "value_2", std::to_string(fireDefence));
    setText(msg, "value_3", std::to_string(explosionDefence));
    setText(msg, "value_4", std::to_string(hp));
}

void drawPart(engine::Node* box, const PartsOptData& part) {
    // An empty slot hides these four children, so a box reused for a part has to show them again.
    for (const char* n : {"parts_img", "remould", "lvl", "txt_name"}) show(at(box, n), true);
    // The same holder carries the icon of an empty slot, which must go before the part is drawn.
    if (engine::Node* h = at(box, "bg_img")) h->removeAllChildren();
    // A part without a table row is drawn with quality 1 and an empty name, while its levels still
    // come from the server record.
    const int quality = part.baseData ? part.baseData->quality : 1;
    setText(box, "txt_name", part.baseData ? part.baseData->name : std::string());
    if (auto c = QualitySystem::getColorByQuality(quality)) setColor(at(box, "txt_name"), *c);
    setText(at(box, "lvl"), "number", std::to_string(part.serverData.upgradelevel()));
    setText(at(box, "remould"), "number", std::to_string(part.serverData.remouldlevel()));
    setColor(at(at(box, "lvl"), "number"), PartViews::kGreen);
    setColor(at(at(box, "remould"), "number"), PartViews::kGreen);
    PartViews::putIcon(at(box, "bg_img"), at(box, "parts_img"), part, false);
}

bool drawSkill(engine::Node* box, const SkillRow* row, const std::string& levelPrefix) {
    show(box, row != nullptr);
    if (!box || !row) return false;
    // White stands in for a quality without a colour, so the box does not keep the tint of the
    // skill drawn before.
    const engine::Color3B colour = QualitySystem::getColorByQuality(row->quality).value_or(kWhite);
    setText(box, "txt_skill_name", row->name);
    setColor(at(box, "txt_skill_name"), colour);
    setText(at(box, "lvl"), "number", levelPrefix + std::to_string(row->level));
    setColor(at(at(box, "lvl"), "number"), colour);
    setColor(at(box, "frame"), colour);
    replaceIn(at(box, "skill_img"), iconSprite(row->icon, {64, 64}));
    return true;
}

void onTapped(engine::Node* node, std::function<void()> action) {
    if (!node) return;
    node->setTouchSwallowEnabled(true);
    toolkit::onTapped(node, std::move(action));
}

void onTouchBegan(engine::Node* node, std::function<void()> action) {
    if (!node) return;
    node->setTouchSwallowEnabled(true);
    toolkit::onTouchBegan(node, std::move(action));
}

// Dropping the handler as well as the touch flag releases whatever the old handler had captured.
void untouchable(engine::Node* node) {
    if (!node) return;
    node->setTouchHandler({});
    node->setTouchEnabled(false);
}

}  // namespace MarineViews
