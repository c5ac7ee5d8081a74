/*
 * Turns the arena replies into one module-wide state that the screens read back through getters.
 * Arena data is stored first, because building the rows from a later list needs the own rank from
 * it; the list handler then merges, sorts and positions the rows and opens whichever screen a
 * raised flag asks for. The context of a fight is kept apart from both, until the next fight
 * replaces it. The daily attempts of the six hub slots are worked out afresh from each stage list.
 */
#include "arena/ArenaSystem.h"

#include "arena/ActiveGamePanel.h"
#include "arena/ArenaHandlers.h"
#include "arena/ArenaPanel.h"
#include "arena/ArenaTables.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/IODefines.h"
#include "frame/MainSystem.h"
#include "player/PlayerOptData.h"
#include "platform/Log.h"

#include "arena.pb.h"
#include "campaign.pb.h"

#include <algorithm>
#include <array>

namespace ArenaSystem {

namespace {

// The fight as the result screen reads it, and the target's uid for a quick fight.
struct FightContext {
    BattleOver::ArenaValue value;
    std::string uid;
};

struct State {
    std::optional<DseArenaData> data;
    std::vector<RankPlayer> top10, enemies, targets;
    std::vector<Row> items;
    std::vector<Row> top10Rows;
    bool hubFlag = false;
    bool exchangeFlag = false;
    bool rankFlag = false;
    std::array<int, 7> slots{};  // 1 to 6
    int pirateAll = 0;
    int lineAll = 0;
    std::optional<FightContext> fight;
};

State& st() {
    static State s;
    return s;
}

void onEnterEvent(const DseArenaData* const& msg) {
    if (msg) onArenaData(*msg);
}
void onListEvent(const DseArenaList* const& msg) {
    if (msg) onArenaList(*msg);
}
void onExchangeEvent(const DseArenaExchange* const& msg) {
    if (!msg) return;
    ArenaPanel::onClickForDH(true);
    ArenaPanel::Wind_Words(msg->res());
}

// Marks every row of the uid with the kind, or appends one for the record.
void mark(std::vector<Row>& rows, const RankPlayer& record, int kind) {
    // Matching rows keep their record and change just their kind, so the last mark wins: a top-ten
    // player who is also a target and an enemy stays one row and ends as ROW_ENEMY.
    bool found = false;
    for (Row& r : rows)
        if (r.serverData.uid() == record.uid()) {
            r.type = kind;
            found = true;
        }
    if (!found) rows.push_back({record, kind});
}

}  // namespace

void load() {
    // Replacing the whole state also lowers the flags and drops the fight. The event listeners are
    // not added here but in init, which is handed to MainSystem as a row.
    st() = State{};
    ArenaHandlers::registerArenaHandlers();
    MainSystem::setInitRow("ArenaSystem.init", init);
}

void init() {
    EventManager::addEventListener(EventDefines::ARENA_ENTER, onEnterEvent);
    EventManager::addEventListener(EventDefines::ARENA_LIST, onListEvent);
    EventManager::addEventListener(EventDefines::ARENA_DUIHUAN, onExchangeEvent);
}

// The pointer leads into the shared state: the next arena data overwrites what it shows, and
// load() ends its use.
const DseArenaData* getRankData() { return st().data ? &*st().data : nullptr; }
int remainCount() { return st().data ? st().data->remaincount() : 0; }
const std::vector<Row>& getItemList() { return st().items; }
const std::vector<Row>& getTop10List() { return st().top10Rows; }

void SetOpenArenaPanel(bool flag) { st().hubFlag = flag; }
void setIsOpenArenaFlag(bool flag) { st().exchangeFlag = flag; }
void setIsOpenArenaRankFlag(bool flag) { st().rankFlag = flag; }

void OpenArenaPanel() {
    // At most one screen opens per call, the exchange before the rank flag and the hub last. A
    // lower flag raised at the same time stays up for the next call. Each flag is lowered before
    // its screen opens, so one request opens one screen.
    State& s = st();
    if (s.exchangeFlag) {
        s.exchangeFlag = false;
        ArenaPanel::setDHPanelFlag(true);
        ArenaPanel::open();
    } else if (s.rankFlag) {
        s.rankFlag = false;
        ArenaPanel::open();
    } else if (s.hubFlag) {
        s.hubFlag = false;
        ActiveGamePanel::open();
    }
}

void onArenaData(const DseArenaData& msg) {
    // Stored before the screen refreshes, so that code reading getRankData during the refresh
    // finds the new values.
    st().data = msg;
    ArenaPanel::refres(msg);
}

void onArenaList(const DseArenaList& msg) {
    State& s = st();
    s.top10.assign(msg.top10list().list().begin(), msg.top10list().list().end());
    s.enemies.assign(msg.enemylist().list().begin(), msg.enemylist().list().end());
    s.targets.assign(msg.target8list().list().begin(), msg.target8list().list().end());
    s.top10Rows.clear();
    for (const RankPlayer& p : s.top10) s.top10Rows.push_back({p, ROW_TOP_TEN});
    // A list that comes before any arena data reads as rank 0 for the fights (no top ten among
    // them) and leaves the own position as it was.
    const int rank = s.data ? s.data->rank() : 0;
    s.items.clear();
    // Rank 9 starts from the top-ten rows, rank 10 from an empty list. Targets are marked before
    // enemies, which lets the enemy kind override.
    if (rank >= 1 && rank < 10) s.items = s.top10Rows;
    for (const RankPlayer& p : s.targets) mark(s.items, p, ROW_TARGET);
    for (const RankPlayer& p : s.enemies) mark(s.items, p, ROW_ENEMY);
    // Being stable, the sort leaves rows of equal rank in the order they were added: top ten,
    // targets, enemies.
    std::stable_sort(s.items.begin(), s.items.end(),
                     [](const Row& a, const Row& b) { return a.serverData.rank() < b.serverData.rank(); });
    if (rank > 10) {
        for (size_t i = 0; i < s.items.size(); ++i)
            if (s.items[i].serverData.uid() == IODefines::uid()) {
                // Positions count from 1, so a match at i = 4 is passed on as 5. When no row has
                // the own uid, the earlier position stays.
                ArenaPanel::setIndex(static_cast<int>(i) + 1);
                break;
            }
    } else if (s.data) {
        ArenaPanel::setIndex(rank);  // rank 0 too: no own row
    }
    // Comes last, since a screen opened here reads the rows and the position set above.
    OpenArenaPanel();
}

void setArena_value(const std::string& name, long long power, int camp, int targetRank, int ownRank, int targetScore,
                    int ownScore, const std::string& uid) {
    st().fight = FightContext{{name, power, camp, targetRank, ownRank, targetScore, ownScore}, uid};
}

std::optional<BattleOver::ArenaValue> getArena_value() {
    const auto& f = st().fight;
    if (!f) return std::nullopt;
    return f->value;
}

QuickFight getQuickFight_value() {
    const auto& f = st().fight;
    // With no fight stored the result is an empty uid and zero ranks, so callers need no separate
    // test for a missing context.
    if (!f) return {};
    return {f->uid, f->value.targetRank, f->value.selfRank};
}

void SetActiveGameData(const DseStageList& msg) {
    State& s = st();
    // Each list starts again from full attempts, so a repeated reply does not subtract the same
    // fights twice. A slot with one fight today goes from 2 to 1.
    for (int slot = 1; slot <= 6; ++slot) s.slots[static_cast<size_t>(slot)] = SLOT_ATTEMPTS;
    for (const StageData& stage : msg.stage()) SetCount(stage);
    for (int slot = 1; slot <= 6; ++slot) {
        // Runs after the subtraction so that a slot above the player's level ends at exactly 0. A
        // slot without a known gate keeps its count.
        const auto gate = PlayGameStageDataLib::levelGate(slot);
        if (gate && PlayerOptData::getLevel() < *gate) s.slots[static_cast<size_t>(slot)] = 0;
    }
    // The totals are taken after gating: slots of 2, 1 and 0 give 3. They are stored sums, so a
    // lone SetCount call changes a slot but not its total.
    s.pirateAll = s.slots[1] + s.slots[2] + s.slots[3];
    s.lineAll = s.slots[4] + s.slots[5] + s.slots[6];
}

void SetCount(const StageData& stage) {
    const int slot = stage.stageid();
    if (slot < 1 || slot > 6) return;
    st().slots[static_cast<size_t>(slot)] -= stage.todaycount();
}

int GetPirateLocCount() { return SLOT_ATTEMPTS; }
int GetPirateAllCount() { return st().pirateAll; }
int GetLineAllCount() { return st().lineAll; }
int slotCount(int slot) { return slot >= 1 && slot <= 6 ? st().slots[static_cast<size_t>(slot)] : 0; }
int GetPirate1Count() { return slotCount(1); }
int GetPirate2Count() { return slotCount(2); }
int GetPirate3Count() { return slotCount(3); }
int GetLine1Count() { return slotCount(4); }
int GetLine2Count() { return slotCount(5); }
int GetLine3Count() { return slotCount(6); }

}  // namespace ArenaSystem
