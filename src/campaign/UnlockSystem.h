#pragma once
// One-time campaign presentations: the unlock show of a campaign that has just opened (normal or
// special mode) and the story talks of campaigns and stages. Each plays once per player on this
// device, remembered by a device mark keyed by the uid and written just before it plays.

#include "campaign/MainStageOptData.h"
#include "engine/Geometry.h"
#include "engine/Node.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ColorLabel;

namespace UnlockSystem {

// Shared state; callers read and write the fields directly.
struct Shared {
    std::optional<int> StageId;         // normal stage of the last normal fight sent
    std::optional<int> specialStageId;  // special stage of the last special fight sent
    int StageCount = 0;                 // records the stage screen was last opened with
    bool BattleWin = false;             // set by the won-result screens
    bool CampaignOpen = false;          // an unlock show is due
    std::string campaign_name;
    double iconX = 0, iconY = 0;
    std::weak_ptr<engine::Node> campaignIcon;  // only while a show is under way
};
Shared& shared();

// Tags in the campaign map's elements and container.
inline constexpr int TAG_UPPER_ANIMATION = 103;
inline constexpr int TAG_HOLDER = 105;
inline constexpr int TAG_GRAY_NAME = 106;
inline constexpr int TAG_TOUCH_LAYER = 107;

// Device mark keys.
std::string campaignLockKey(int stageId);
std::string specialLockKey(int specialStageId);
std::string campaignTalkKey(int campaign);
std::string stageTalkKey(int stageId);

// Mark writers: each writes a mark only when it is unset.
void LocalAddCampaignLock(const std::vector<int>& stageIds);
void LocalAddSpecialCampaignLock(const std::vector<StageData>& records);
void LocalAddCampaignTalk(const std::vector<int>& stageIds);
void LocalAddCampaignTalk_Current(int campaign);
void LocalAddStageTalk(const MainStageOptData::List& records);
void LocalAddStageTalk_Current(const MainStageOptData& record);

// Unlock tests: true means no show; false means the show is due (CampaignOpen set).
bool SectionUnlockShow();
bool SpecialSectionUnlockShow();
bool Campaign_Talk_Check(int campaign);
bool Stage_Talk_Check(const MainStageOptData& record);

// One piece of a talk line: its text, colour and whether it ends the line.
struct TalkPiece {
    std::string text;
    engine::Color3B color;
    bool eol = false;
    bool operator==(const TalkPiece&) const = default;
};
// Cuts a line into white plain pieces and "#RRGGBB...#" runs. A "#" that does not open a
// well-formed run stays as plain text.
std::vector<TalkPiece> parseTalkLine(const std::string& line);
void addTalkText(ColorLabel& block, const std::string& line);

// Shows.
void Campaign_talk(int campaign, std::function<void()> done = {});
void Stage_talk(const MainStageOptData& record, std::function<void()> done = {});
void addGrayPic();
void CampaignUnlockAnimation();

// The open talk's root and the number of its line on show (for screens and tests).
engine::Node* talkNode();
int talkLine();
// Advances the open talk as one touch would.
void advanceTalk();

// Resets the state and fills the battle controller's special-stage hook.
void load();

}  // namespace UnlockSystem
