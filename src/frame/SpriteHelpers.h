#pragma once
// Client-wide helpers around the engine's sprites: the picture-name rule, frame and skeletal
// animations, particles, the battle's digit sprites, icons, masked and snapshot sprites and
// outlined labels. Every frame named here that no loaded atlas holds draws as the engine's
// labelled placeholder.

#include "engine/Animation.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "frame/ColorLabel.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace GlobalSystem {

// The picture-name rule. With the frame flag: a ".jpg", ".pvr.ccz" or ".pkm" ending becomes
// ".png" and a path without "#" becomes "#" + its file name ("ui_common/gem.png" -> "#gem.png").
// Without it: a ".png" or ".jpg" ending becomes RES_FORMAT and the folders stay. "" gives "".
std::string translatePicResType(std::string_view path, bool frame = false);

// --- animations and effects -------------------------------------------------------------------
struct FrameAnimationResult {
    std::shared_ptr<engine::Sprite> sprite;        // showing the first frame
    std::shared_ptr<engine::Animation> animation;  // prefix + 3-digit index + ".png", first to first + count - 1
};
// Loads the atlas (released at the next scene clear) and gives the first frame and the animation,
// each frame shown totalSeconds / count.
FrameAnimationResult addAnimationByPics(const std::string& plist, const std::string& texture, const std::string& unused,
                                        const std::string& prefix, int first, int count, double totalSeconds);
// The same from the atlas base + ".plist" and base + RES_FORMAT, frames 1 to count, the sprite
// already playing the animation over and over; null without them.
std::shared_ptr<engine::Sprite> loopAnimationByPics(const std::string& base, const std::string& prefix, int count,
                                                    double totalSeconds);

// Loads the atlas (released at the next scene clear) and the armature from the skeleton file; the
// node is also the controller on which movements are played. Unless kept, the armature removes
// itself when a movement completes and then calls onComplete.
std::shared_ptr<engine::SkeletonNode> addAnimationByBone(const std::string& texture, const std::string& plist,
                                                         const std::string& skeleton, const std::string& armature,
                                                         bool keep = false, std::function<void()> onComplete = {});

// RES_PARTICLE_PATH + name + ".plist"; emitted particles stay in the space of the emitter's parent.
std::shared_ptr<engine::ParticleNode> addParticial(const std::string& name);

// --- digits and icons -------------------------------------------------------------------------
// The damage digit of 0 to 9 (named by the argument's text), the minus sign for anything else.
std::shared_ptr<engine::Sprite> getNumberSprite(std::string_view digit);
std::shared_ptr<engine::Sprite> getNumberSprite(int digit);
// The same of the critical-hit set.
std::shared_ptr<engine::Sprite> getNumberCriSprite(std::string_view digit);
std::shared_ptr<engine::Sprite> getNumberCriSprite(int digit);
std::shared_ptr<engine::Sprite> getQualityIconByQuality(int quality);
std::shared_ptr<engine::Sprite> getShipTypeIcon(int shipType);
// A row of glyph sprites of the "skill_name" atlas, centred on the node.
std::shared_ptr<engine::Node> getSkillNameSprite(const std::vector<std::string>& frames);
// Camp badges of camps 1 to 3; null for any other camp.
std::shared_ptr<engine::Sprite> getCampIcon(int camp);
std::shared_ptr<engine::Sprite> getCampIconBig(int camp);
// Portraits; null for a portrait id of 0 or less. The big portrait uses the id modulo 100.
std::shared_ptr<engine::Sprite> getHeadSmallIcon(int camp, int portrait);
std::shared_ptr<engine::Sprite> getHeadBigIcon(int camp, int portrait);

// --- lookups ----------------------------------------------------------------------------------
// The display name of ship type 1 to 8 (locale "GlobalSystem_ShipType_" + type); nothing otherwise.
std::optional<std::string> getShipType(int shipType);
// A ship's table name split at its first "+": the part before it and the rest from the "+" on
// (the remould stage, "X+2" gives "X" and "+2"); a name without "+" is whole with no suffix.
std::pair<std::string, std::optional<std::string>> getShipName(const std::string& name);
// True for an opponent run by the server: an id whose decimal number has fewer than 10 digits.
bool checkIsNPC(std::string_view id);

// --- masks, snapshots, outlines ---------------------------------------------------------------
// A new sprite of the sprite's size: the sprite cut to the alpha of the mask image (a file, not a
// frame). The sprite passed in is moved to the centre of its own size.
std::shared_ptr<engine::Sprite> createMaskBySprite(engine::Sprite& sprite, const std::string& maskPath);
// A new sprite holding a snapshot of the node as it draws now.
std::shared_ptr<engine::Sprite> createMaskByScene(engine::Node& node);

// A label with an outline behind it, rendered off-screen from copies of the label in the outline
// colour. Changing the text, font, size or box rebuilds the outline; opacity applies to both.
class StrokeLabel : public engine::Label {
public:
    void setContentSize(engine::Size s) override;
    engine::Color3B outlineColor() const { return m_outlineColor; }
    float outlineWidth() const { return m_outlineWidth; }
    engine::Sprite* outline() const { return m_outline.get(); }

private:
    friend std::shared_ptr<StrokeLabel> createStrokeTTF(const std::string&, const std::string&, float, engine::Color3B,
                                                        engine::TextAlign, std::optional<engine::Vec2>,
                                                        engine::Color3B, float);
    void rebuild();

    engine::Color3B m_outlineColor = engine::Colors::Black;
    float m_outlineWidth = 2;
    bool m_ready = false;
    std::shared_ptr<engine::Sprite> m_outline;
};
std::shared_ptr<StrokeLabel> createStrokeTTF(const std::string& text, const std::string& font, float size,
                                             engine::Color3B color, engine::TextAlign align = engine::TextAlign::Left,
                                             std::optional<engine::Vec2> position = std::nullopt,
                                             engine::Color3B outlineColor = engine::Colors::Black,
                                             float outlineWidth = 2);

// --- screen corners ---------------------------------------------------------------------------
// Coordinates from the screen centre, where the layers stand.
struct TopAndBottom {
    float top = 0, bottom = 0;
};
// The top and bottom of the usable screen: half the art height either way on 4:3 screens (whose
// top and bottom bands the scene manager covers with bars), else the display's edges.
TopAndBottom getTopAndBottom();
// Moves the layout's children "topLeft", "topRight", "bottomLeft" and "bottomRight", those it
// has, into the screen corners, each half its own width and height inside the edges; the left and
// right edges are the display's, the top and bottom those of getTopAndBottom.
void setUIFromFreeSizeWindow(engine::Node* layout);

}  // namespace GlobalSystem
