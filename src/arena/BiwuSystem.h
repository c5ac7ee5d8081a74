#pragma once
// The duel's controller: the record of the last accepted data reply, the opponents, enemies,
// ranking and hall-of-honour lists, the opponent of the fight under way, the open rule of the
// HUD's button, and the replies of the duel's requests with their result codes. The state lives
// for the whole run and is rebuilt only from replies.

#include "arena.pb.h"

#include <optional>
#include <string>
#include <vector>

namespace BiwuSystem {

inline constexpr int OPEN_LEVEL = 65;
inline constexpr int OPEN_DAY = 25;          // days after the server's opening day
inline constexpr int PURCHASE_VIP = 8;       // the lowest VIP level that buys attempts
inline constexpr int CHALLENGE_MAX = 30;     // the main screen shows the attempts out of this

struct MainData {
    int state = 0;
    bool sign = false;
    int challengetime = 0;
    int score = 0;
    int rank = 0;
    int grade = 0;
    int refreshtime = 0;
    ChallengeChampionList champion;
    int round = 0;
    int buytime = 0;
    bool worship = false;
};

struct CurPlayer {
    std::string name;
    int reg = 0;
};

// Fills the duel's reply rows and the module row; the state starts empty.
void load();

// The HUD's button and the way back from a duel battle.
void StarBiwuSystem();
// Level 65 and the open moment (midnight, server zone, 25 days after the opening day) reached on
// the raw server clock; false while the opening is unknown.
bool getBiwuCanUse();
// The open moment on the raw server clock, from the server's start on the display clock; none
// while the opening is unknown.
std::optional<long long> openMoment();

void setBiwuPanelFlag(bool flag);
bool getBiwuPanelFlag();

void openBiwuPanel(const DseChallengeDataRequest& msg);
const MainData* getBiwuMainData();
void setBiwuMainDatachallengetime(int n);
void setBiwuMainDatachallengetimeOne();
void setBiwuMainDataRefreshTime(int t);
void setWorship(bool on);
void setBuyTimes();
void setScore(int n);
void setRank(int n);

void setBWPlayerData(std::vector<ChallengeChampionData> list);
const std::vector<ChallengeChampionData>& getBWPlayerData();
void setEnemyData(std::vector<ChallengeEnemyData> list);
const std::vector<ChallengeEnemyData>& getEnemyData();
void setRankData(std::vector<ChallengeChampionData> list);
const std::vector<ChallengeChampionData>& getRankData();
void setRYDTData(std::vector<ChallengeChampionData> list);
const std::vector<ChallengeChampionData>& getRYDTData();
void setRYDTPanleType(int grade);
int getRYDTPanleType();

void setCurPlayerDate(const std::string& name, int region);
const std::optional<CurPlayer>& getCurPlayerData();

// The attempt purchase gate of a refused challenge and of the main screen's add button.
void buyGate();

// The last fight reply shown by the result screen: a challenge or a revenge.
const DseChallengeAction* lastAction();
const DseChallengeRevenge* lastRevenge();

}  // namespace BiwuSystem
