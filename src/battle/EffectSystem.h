#pragma once
// The battle's short effects (muzzle fire, hits, torpedo hits, water sprays, hull fires, the
// acting-ship marker, the opening's VS emblem, the skill animations) and the sheets behind them.
// Every frame animation made here lasts its duration times the battle time factor of the moment
// it is made.

#include "engine/Animation.h"
#include "engine/Node.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SkillRow;

namespace EffectSystem {

inline constexpr engine::BlendFunc BLENDFUNC_OVER = engine::BlendFunc::dstColorOne();
inline constexpr engine::BlendFunc BLENDFUNC_ADD = engine::BlendFunc::dstColorSrcColor();

// Empty skill sheet list (start-up, client restart, tests).
void load();

// Loads the sheets every battle uses; called when the battle scene is built.
void initBattleEff();
// Loads the sheet of every skill animation the coming fight uses (one entry per action whose
// skill has one, repeats included); called when the rounds arrive.
void initSkillEffect();
void initSkillEffect(const std::vector<int>& skillIds);
// Releases the preloaded sheets and the skill sheets; called when the battle scene is cleared.
void clearEffect();

// Base paths (without ".plist") of the preloaded sheets, in load order, and of the skill sheets
// loaded for the current battle.
std::vector<std::string> preloadedSheets();
const std::vector<std::string>& skillSheets();

// Effect factories; the caller places the node and adds it to a layer. An absent kind is drawn
// at random; an effect played once removes itself at its end.
std::shared_ptr<engine::Sprite> getShipFireEff(std::optional<int> kind = std::nullopt);
std::shared_ptr<engine::Sprite> getShipHitEff(std::optional<int> kind = std::nullopt);
std::shared_ptr<engine::Sprite> getShipCriEff();
std::shared_ptr<engine::Sprite> getTorpedoHit();
std::shared_ptr<engine::Sprite> getMissEff(std::optional<int> kind = std::nullopt);
std::shared_ptr<engine::Sprite> getHurtEff(std::optional<int> kind = std::nullopt);
std::shared_ptr<engine::Sprite> getDeadEff(std::optional<int> kind = std::nullopt);
std::shared_ptr<engine::Sprite> getTargetSelect();

// Marks the pictures of a shot or an animation (the node and every sprite under it) as effects:
// without their art they draw nothing over the fight, rather than tiles over names and bars.
void markEffect(engine::Node& node);

// The opening's VS emblem, kept after its movement.
std::shared_ptr<engine::SkeletonNode> getSpeedTitleBack();
// The skill's animation: removes itself when its movement ends and then calls onEnd once.
// Mirrored for the right fleet's look (isMine false).
std::shared_ptr<engine::SkeletonNode> skillPlay(const SkillRow& skill, bool isMine, std::function<void()> onEnd);

}  // namespace EffectSystem
