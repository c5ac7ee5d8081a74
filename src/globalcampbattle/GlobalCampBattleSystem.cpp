#include "globalcampbattle/GlobalCampBattleSystem.h"

#include "globalcampbattle/GlobalCampBattlePortOptData.h"
#include "globalcampbattle/GlobalCampBattleTables.h"
#include "player/PlayerOptData.h"

namespace GlobalCampBattleSystem {

namespace {

struct State {
    bool isStart = false;
    bool isOpen = false;
    bool inited = false;
    bool needPosition = false;
    bool isError = false;
    bool isFirstEnter = false;
    bool actionReady = true;
    int cd = 0;
    int cdType = CD_DEAD;
    int morale = 0;
    int moraleLimit = 0;
    int score = 0;
    int campScore = 0;
    int currentPort = 0;
    int currentCamp = 0;
    int topRank = 0;
    int centerId = 0;
    int deathnum = 0;
    std::vector<std::string> startTime, endTime, rewardTime;
    std::map<int, CampData> campList;
    std::vector<CampBuffData> buffList;
    int detect = 0;
    int bloodBuys = 0;
    int bloodUses = 0;
};

State& st() {
    static State s;
    return s;
}

}  // namespace

bool inRadioList(int id) { return CampBattleSystem::inRadioList(id); }
bool inNeedRadioList(int id) { return CampBattleSystem::inNeedRadioList(id); }
bool inReportList(int id) { return CampBattleSystem::inReportList(id); }

bool isStart() { return st().isStart; }
bool isOpen() { return st().isOpen; }
bool inited() { return st().inited; }
bool needPosition() { return st().needPosition; }
void setNeedPosition(bool on) { st().needPosition = on; }
bool isError() { return st().isError; }
bool isFirstEnter() { return st().isFirstEnter; }
void setFirstEnter(bool on) { st().isFirstEnter = on; }

void setCenterId(int id) {
    if (id == 0) {
        const auto bracket = GlobalCampBattleLevelDataLib::getCurrentLevel(PlayerOptData::getLevel());
        id = bracket ? bracket->row->serverid : 0;
    }
    st().centerId = id;
}
int getCenterId() { return st().centerId; }

int getCdTime() { return st().cd; }
int getCDTime() { return st().cd; }
int getCdType() { return st().cdType; }
bool actionReady() { return st().actionReady; }
int getMorale() { return st().morale; }
int getMoraleLmt() { return st().moraleLimit; }
int getScore() { return st().score; }
int getCampbattlescore() { return st().campScore; }
int getCurrentPortId() { return st().currentPort; }
int getCurrentCamp() { return st().currentCamp; }
int getTopRank() { return st().topRank; }
int getDeathnum() { return st().deathnum; }
const std::map<int, CampData>& getServerCampList() { return st().campList; }
const std::vector<CampBuffData>& getBuff() { return st().buffList; }
const std::vector<std::string>& getStartTime() { return st().startTime; }
const std::vector<std::string>& getEndTime() { return st().endTime; }
const std::vector<std::string>& getRewardTime() { return st().rewardTime; }
int getDetectTime() { return st().detect; }
int getBloodUseTimes() { return st().bloodBuys; }
int getBloodTimes() { return st().bloodUses; }

void load() { st() = State{}; }

}  // namespace GlobalCampBattleSystem
