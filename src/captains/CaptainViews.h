#pragma once
// What the captain screens draw alike: the pictures of a captain (flag, quality back, portrait,
// frame) into their holders, the big card of a captain at a rank and level, the name line with
// its rank in colours, and the three-frame effects.

#include "captains/CaptainTables.h"
#include "frame/ColorLabel.h"
#include "ships/ShipViews.h"

#include "engine/Node.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class BasePanel;

namespace CaptainViews {

inline constexpr engine::Color3B kGreen{0, 255, 0};
inline constexpr engine::Color3B kGrey{100, 100, 100};
using ShipViews::kWhite;
inline constexpr engine::Color3B kRed{255, 0, 0};
using ShipViews::kStageGreen;

// The captain pictures live in the hall's atlas folder; a missing one is a placeholder of the size.
void putPicture(engine::Node* holder, const std::optional<std::string>& file, engine::Size size);
// "country", "img_bg", "img", "frame", "txt_name", "txt_junxian", "txt_lvl" of a big card.
void fillBigCard(engine::Node* card, const CaptainRow& row, int rank, int level);
// "country", "img_bg", "img", "frame" of a list cell.
void fillSmallPictures(engine::Node* cell, const CaptainRow& row);
// The name in its quality colour, then " [rank]" in the rank colour when a rank is given, as a
// block (width x height, font size) put into the holder at its left edge.
std::shared_ptr<ColorLabel> putNameLine(engine::Node* holder, const CaptainRow& row, std::optional<int> rank,
                                        float width = 460, float height = 30, float fontSize = 22);
// A block of coloured runs put into the holder at its left edge.
std::shared_ptr<ColorLabel> putRuns(engine::Node* holder, const std::vector<std::pair<std::string, engine::Color3B>>& runs,
                                    float width = 460, float height = 20, float fontSize = 18);
// A node that shrinks to 0.9 while pressed and, released inside itself, acts.
void pressable(engine::Node* node, std::function<void()> action);
// The "look" button ("btn_lood") of a recruit or exchange result: the result closes and the card
// of the captain it shows opens. The id is read at the tap (a repeated exchange changes it).
void wireLook(BasePanel& result, const int& captainId);
// Turns a label about its own centre (the layout places labels by their left edge).
void turnAboutCentre(engine::Node* label, float degrees);
// The 18-frame recruit flash, played once in the holder and removed.
void playFlash(engine::Node* holder);
// The level text "N" + "panel_jianzhang_upgrade_comment_8".
// A captain cell's level and rank lines: their captions, the level and the rank's name.
void putLevelAndRank(engine::Node* cell, int level, int rank);
std::string levelText(int level);
std::string rankName(int rank);
engine::Color3B rankColour(int rank);
engine::Color3B qualityColour(int quality);

}  // namespace CaptainViews
