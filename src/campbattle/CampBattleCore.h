#pragma once
// One camp battle as the client keeps it: the player's side of the battle as the server reports
// it, the per-second step (the opening window, the lobby's countdown, the cool-down and scouting,
// the end request, the sync), the moves, attacks and purchases, the fight notices and results,
// the port map, the reports and the camp ranking.
//
// The camp battle (CampBattleSystem) and the cross-server camp battle (GlobalCampBattleSystem)
// are each one of these over their own Rules: their settings and map tables, their requests and
// their screens. What only one of them does stays in its controller: the camp shop and the merit
// and damage buffs of the camp battle; the assigned camp, the battle centre, the rank, the loss
// count, the entry refusal and the clearing of the cool-down of the cross-server battle.

#include "campbattle/CampBattlePortOptData.h"
#include "net/BasicWatcher.h"
#include "net/PkgMap.h"
#include "social/BroadcastEntry.h"

#include "campbattle.pb.h"
#include "common.pb.h"

#include <google/protobuf/repeated_field.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CampBattleBaseRow;
struct CampBattleMapRow;
class CampBattleScene;
class CampBattleUI;

class CampBattleCore {
public:
    static constexpr int SYNC_INTERVAL = 10;
    static constexpr int REPORT_LIMIT = 50;
    static constexpr int WARN_SECONDS = 300;
    // What started the running cool-down (the cross-server HUD titles its cool-down with it).
    enum CoolDownKind { CD_CLEARED = 0, CD_MOVE = 1, CD_ATTACK = 2, CD_DEAD = 3 };

    // The battle's request builders.
    struct Requests {
        void (*enter)();
        void (*state)();
        void (*move)(int portId);
        void (*buy)(int type);  // 1 scouting, 2 the blood buff
        void (*end)();
    };
    // The battle's screens that the controller drives.
    struct Screens {
        CampBattleScene* (*scene)();  // the live map, or none
        CampBattleUI* (*hud)();       // its HUD, or none
        void (*enterMap)();           // builds the map and its HUD
        bool (*lobbyOpen)();
        void (*lobbyTime)(const std::string& text, long long seconds);
        void (*openLobby)(int tab);
        void (*openDeadNotice)(int camp, const std::string& killer);
    };
    struct Rules {
        const char* name;  // the controller's, in its log lines
        const CampBattleBaseRow& (*base)();
        const CampBattleMapRow* (*mapRow)(int portId);
        const std::map<int, CampBattleMapRow>& (*mapRows)();
        int (*playerCamp)();  // whose ports count as the player's
        Requests requests;
        Screens screens;
        bool deadWithoutHud;  // a destroying fight notice holds the fleet also away from the map
        // The end request goes out alone in its tick, behind an overlay with the ten-second
        // time-out armed each time; otherwise its builder puts up an overlay without one and the
        // tick's sync follows.
        bool endAlone;
    };

    // What the two battles' state messages carry alike.
    struct StateMessage {
        int morale, moralelimit, score, campbattlescore;
        std::string starttime, endtime, rewardtime;
        std::int64_t detecttime, cd;
        int bloodbuytimes, bloodtimes, portid;
        const google::protobuf::RepeatedPtrField<CampData>* camplist;
        const google::protobuf::RepeatedPtrField<CampBuffData>* bufflist;
        const google::protobuf::RepeatedPtrField<CampBossData>* bosslist;  // none: the map has no bosses
    };
    template <class M>
    static StateMessage stateOf(const M& m) {
        StateMessage s{m.morale(),     m.moralelimit(),   m.score(),      m.campbattlescore(), m.starttime(),
                       m.endtime(),    m.rewardtime(),    m.detecttime(), m.cd(),              m.bloodbuytimes(),
                       m.bloodtimes(), m.portid(),        &m.camplist(),  &m.bufflist(),       nullptr};
        if constexpr (requires { m.bosslist(); }) s.bosslist = &m.bosslist();
        return s;
    }

    explicit CampBattleCore(const Rules& rules);

    // A screen the battles are entered from (the events grid) registers its close as it loads;
    // either battle closes it once the player is in, and so needs none of its headers. A later
    // registration of a name replaces it; the names are kept across a restart, as the screen
    // registers again with its load.
    static void registerEntryScreen(std::string_view name, std::function<void()> close);
    static void closeEntryScreens();

    // Registers the handlers of the messages both battles take alike: the fight notices, the
    // results of moves and attacks, and those of purchases.
    template <class Msg, class Move, class Buy>
    void takeMessages(std::uint16_t msgId, std::uint16_t moveId, std::uint16_t buyId) {
        BasicWatcher::setHandler(msgId, [this](google::protobuf::Message& m) {
            if (const auto* x = as<Msg>(m)) showBattleMsg(x->id(), x->param());
        });
        BasicWatcher::setHandler(moveId, [this](google::protobuf::Message& m) {
            if (const auto* x = as<Move>(m)) processOptData(x->res(), x->actiontype());
        });
        BasicWatcher::setHandler(buyId, [this](google::protobuf::Message& m) {
            if (const auto* x = as<Buy>(m)) processDetectAndBlood(x->res(), x->type());
        });
    }

    // The state at start, the port map emptied.
    void reset();
    const Rules& rules() const { return *m_rules; }
    const CampBattleBaseRow& base() const { return m_rules->base(); }
    int playerCamp() const { return m_rules->playerCamp(); }

    // --- flags ---------------------------------------------------------------------------------
    // The battle is about to start or running: the harbour offers its entry.
    bool isStart() const { return m_window.isStart; }
    // The player is inside the running battle.
    bool isOpen() const { return m_open; }
    void setOpen(bool on) { m_open = on; }
    bool inited() const { return m_inited; }
    bool needPosition() const { return m_needPosition; }
    void setNeedPosition(bool on) { m_needPosition = on; }
    bool watching() const { return m_window.watch; }
    // The days since the server opened reach beginDay and the level reqLevel.
    bool openCondition() const;
    void checkNeedUpdate();

    // --- the step and the server's messages ------------------------------------------------------
    void update();
    // Entry: busy overlay, time-out mode 1, and the entry request.
    void enter();
    // Whether a state message is taken: the answer to the sync left in flight when the player left
    // the map is not, when it comes within a sync's interval of that sync. The player is still in
    // the running battle after Return, so that late answer would build the map again over the
    // harbour he has just gone back to and pull him back into the battle.
    bool takesState();
    void processData(const StateMessage& msg);
    // After a taken state message: the map (built, or redrawn) while inside, else the lobby.
    void showState();
    void processOptData(int res, int actionType);
    void showBattleMsg(int id, const google::protobuf::RepeatedPtrField<std::string>& param);
    void processDetectAndBlood(int res, int type);
    // A fight's result: the dead cool-down when the morale lost leaves none.
    void fightResult(int moraleLost);
    // The end result came: the player is no longer inside.
    void ended();
    // The cool-down ended early.
    void clearCoolDown();

    // --- the player's moves ----------------------------------------------------------------------
    // The current port's near list holds the port.
    bool checkCanOpt(int portId) const;
    void moveAndAtkPort(const CampBattlePortOptData* port, int kind);
    void buyDetect();
    void buyBlood();
    int bloodPrice() const;
    void moveToCurrentPosition();
    const CampBattlePortOptData* getCurrentPositionData();
    void returnHome();

    // --- the camps and the reports -------------------------------------------------------------
    // The camps in rank order: more resource, more ports, the holder of port 31.
    std::vector<CampData> generalCampRankList();
    // Ports shown for a camp: its list less one, 0 for an empty list.
    static int portCount(const CampData& camp);
    void addReportList(const ::BroadcastEntry& entry);
    // 0 all, 1 attacks (id 11), 2 defences (12), 3 the others; any other kind none.
    std::vector<::BroadcastEntry> getBattleReportList(int kind) const;

    // --- what the screens read -----------------------------------------------------------------
    CampBattlePortOptData::Store& ports() { return m_ports; }
    int getCdTime() const { return m_cd; }
    int getCdType() const { return m_cdType; }
    bool actionReady() const { return m_actionReady; }
    int getMorale() const { return m_morale; }
    int getMoraleLmt() const { return m_moraleLimit; }
    int getScore() const { return m_score; }
    int getCampbattlescore() const { return m_campScore; }
    int getCurrentPortId() const { return m_currentPort; }
    const std::map<int, CampData>& getServerCampList() const { return m_camps; }
    const std::vector<CampBuffData>& getBuff() const { return m_buffs; }
    const std::vector<std::string>& getStartTime() const { return m_startTime; }
    const std::vector<std::string>& getEndTime() const { return m_endTime; }
    const std::vector<std::string>& getRewardTime() const { return m_rewardTime; }
    const std::vector<CampBossData>& getBossList() const { return m_bosses; }
    int getDetectTime() const { return m_detect; }
    int getBloodUseTimes() const { return m_bloodBuys; }
    int getBloodTimes() const { return m_bloodUses; }

    // --- toasts of both battles ----------------------------------------------------------------
    // A server's refusal: the text of the base key followed by the code; a code without a text of
    // its own shows the base key's text with the code, in its "#0#" or after it.
    static void refusal(const std::string& base, int code);
    // The pieces after the first of a "|"-separated time of day.
    static std::vector<std::string> timeOfDay(const std::string& text);

private:
    // When the harbour shows the battle's entry: the weekdays, level, days since opening and
    // daily window of the settings row.
    struct OpeningWindow {
        bool isStart = false;
        bool watch = false;
        bool watchPending = false;  // asked before the server's opening was known
    };
    void windowStep(std::int64_t now);
    void deadCoolDown();
    void loseBlood();
    CampBattleUI* hud() const { return m_rules->screens.hud(); }
    CampBattleScene* scene() const { return m_rules->screens.scene(); }
    void redrawMap() const;

    const Rules* m_rules;
    bool m_open = false;
    bool m_inited = false;
    bool m_needPosition = false;
    bool m_actionReady = true;
    int m_cd = 0;
    int m_cdType = CD_DEAD;
    int m_morale = 0;
    int m_moraleLimit = 0;
    int m_score = 0;
    int m_campScore = 0;
    int m_currentPort = 0;
    std::vector<std::string> m_startTime, m_endTime, m_rewardTime;
    std::map<int, CampData> m_camps;
    std::vector<CampData> m_campRank;
    std::vector<CampBuffData> m_buffs;
    std::vector<CampBossData> m_bosses;
    int m_syncCountdown = SYNC_INTERVAL;
    // State requests of the map not answered yet, and when the last one went out.
    int m_syncsInFlight = 0;
    double m_lastSyncAt = 0;
    // The last sync left unanswered when the player left the map: its answer must not rebuild
    // the map the player just left. It is awaited until this monotonic time only (a sync's
    // interval after it went out); a server that never answers it must not cost the next state
    // message it sends of its own accord.
    std::optional<double> m_leftSyncUntil;
    std::vector<::BroadcastEntry> m_reports;  // newest first
    OpeningWindow m_window;
    int m_detect = 0;
    int m_bloodBuys = 0;
    int m_bloodUses = 0;
    CampBattlePortOptData::Store m_ports;
};
