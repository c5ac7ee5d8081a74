/*
 * Keeps one State for the plunder screens and stands between them and the server. A request first
 * stores what its reply or a later raid will need, such as the open flag or the piece id, and goes
 * out under the busy overlay. The reply functions then update the state and open or refresh a
 * panel. Single, ten-fold and repeated raids all pass through fight(), which checks stamina before
 * it changes anything.
 */
#include "arena/PlunderSystem.h"

#include "arena/ArenaTables.h"
#include "arena/PlunderFightPanel.h"
#include "arena/PlunderOpenTen.h"
#include "arena/PlunderPanel.h"
#include "arena/PlunderPopups.h"
#include "arena/PlunderRequests.h"
#include "battle/BattleRequests.h"
#include "battle/BattleTypes.h"
#include "tutorial/TutorialManager.h"
#include "player/PlayerOptData.h"
#include "player/PlayerRequests.h"
#include "player/UseOrBuyPanel.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/SceneSystem.h"

#include "arena.pb.h"
#include "battle.pb.h"

#include <array>

namespace PlunderSystem {
namespace {

struct State {
    bool openFlag = false;
    std::vector<Target> targets;
    int pieceId = 0;
    int frameId = 0;
    int plunderType = 0;
    std::string uid;
    int cooldown = 0;
    std::optional<BattleOver::Side> value;
    bool refresh = false;
};

// The state is created on first use, and load() assigns over it rather than replacing it, so later
// calls still reach the same object.
State& st() {
    static State s;
    return s;
}

void busy() {
    LoadingFrame_SetCallback_falg(1);
    LoadingFrame_Show();
}

// The stamina gate of every raid: true when a raid may go out; otherwise the stamina alert opens.
bool staminaLeft() {
    if (PlayerOptData::getElectric() > 0) return true;
    ShowBuyCount();
    return false;
}

// A raid refused for lack of stamina leaves the remembered uid untouched. Otherwise the uid is
// stored before sending, because QuickFight repeats the raid from it. The piece id must have been
// set earlier by GetRobberyList.
void fight(const std::string& uid, bool ten) {
    if (!staminaLeft()) return;
    st().uid = uid;
    busy();
    // Touches go off only after the stamina gate has passed; the alert opened by a refusal is not
    // affected by this call.
    SceneSystem::setAllTouchEnable(false);
    if (ten) SocketSender::enterRobbertyTenBattle(BattleSystem::BATTLE_TYPE_ROBBERY, uid, st().pieceId);
    else SocketSender::enterRobbertyBattle(BattleSystem::BATTLE_TYPE_ROBBERY, uid, st().pieceId);
}

// The tutorial's three computer fleets, whatever the server offers.
std::vector<Target> tutorialTargets() {
    struct Npc {
        int uid;
        std::array<const char*, 6> ships;
    };
    static const std::array<Npc, 3> kNpcs{{
        {100, {"500001", "500002", "500003", "500004", "500005", "500006"}},
        {99, {"500253", "500313", "500284", "500090", "500373", "500209"}},
        {98, {"500255", "500313", "500285", "500088", "500373", "500209"}},
    }};
    std::vector<Target> out;
    for (const Npc& n : kNpcs) {
        Target t;
        t.type = TARGET_NPC;
        t.serverData.set_uid(std::to_string(n.uid));
        // A fleet without a table row keeps its place in the list, only without a name.
        if (const RobNpcRow* row = robNPCDataLib::getDataByid(n.uid)) t.serverData.set_name(row->name);
        t.serverData.set_camp(2);
        t.serverData.set_level(19);
        t.serverData.set_power(10000);
        for (const char* ship : n.ships) t.serverData.add_modelid(ship);
        out.push_back(std::move(t));
    }
    return out;
}

}  // namespace

void load() { st() = State{}; }

void GetPlunderList() {
    busy();
    // The flag is raised before the request goes out, so the piece-list reply finds it set.
    st().openFlag = true;
    SocketSender::GetPlunderList();
    SocketSender::getBagItemData();
}

// Uses the flag up: one GetPlunderList opens the screen at most once, and a piece list that
// arrives with the flag down opens nothing.
void OpenPlunderPanel() {
    if (!st().openFlag) return;
    st().openFlag = false;
    PlunderPanel::open();
}

bool openFlag() { return st().openFlag; }

void GetRobberyList(int pieceId) {
    busy();
    // Remembered beyond this request: the change button asks again for the same piece, and fight()
    // sends it with the raid.
    st().pieceId = pieceId;
    SocketSender::GetRobberyList(pieceId);
}

int getPiecesId() { return st().pieceId; }
void setFrame_id(int partId) { st().frameId = partId; }
int getFrame_id() { return st().frameId; }
void setPlunderType(int type) { st().plunderType = type; }
int getPlunderType() { return st().plunderType; }

// Each reply replaces the whole list, players first and computer fleets after them. While the
// tutorial runs, the content of the message is ignored.
void SetRobberyList(const DseRobberyList& msg) {
    auto& targets = st().targets;
    targets.clear();
    if (TutorialManager::isRun()) {
        targets = tutorialTargets();
    } else {
        for (const RankPlayer& p : msg.playerlist().list()) targets.push_back({TARGET_PLAYER, p});
        for (const RankPlayer& p : msg.npclist().list()) targets.push_back({TARGET_NPC, p});
    }
    OpenRobberyPanel();
}

void OpenRobberyPanel() {
    // The piece popup goes first, so it does not stay open over the target list.
    PlunderMessagePanel::OnClose();
    PlunderFightPanel::open();
}

// Refers to the live list: its elements are gone after the next SetRobberyList or load().
const std::vector<Target>& getRobberyItemList() { return st().targets; }

void ShowBuyCount() { AlertLueduolingBuy::open(1); }

void RobbertyBattleStar(const std::string& uid) { fight(uid, false); }
void RobbertyTenBattleStar(const std::string& uid) { fight(uid, true); }
// Copied: fight() writes the remembered uid back.
void QuickFight() { fight(std::string(st().uid), false); }

const std::string& getPlunderUid() { return st().uid; }

void RefreshRobbertyList() {
    busy();
    SocketSender::GetRobberyList(st().pieceId);
}

void getRefreshRobbertyList() {
    LoadingFrame_Hide();
    // Set before the panel refreshes, so a redraw that reads the cooldown already sees 1.
    st().cooldown = 1;
    PlunderFightPanel::RefreshRobbertyList();
}

int getrefreshchange_count() { return st().cooldown; }
void setrefreshchange_count(int seconds) { st().cooldown = seconds; }
void tickCooldown() {
    // Stops at 0, so the count never turns negative through ticking.
    if (st().cooldown > 0) --st().cooldown;
}

void ComposeParts(int partId) {
    busy();
    SocketSender::DceComposeParts(partId);
}

void onComposeParts(int res) { PlunderPanel::ComposeFinish(res); }

void set_value(const std::string& name, long long power, int camp) { st().value = BattleOver::Side{name, power, camp}; }
// Empty until set_value has been called after load(); afterwards it holds the latest side stored.
std::optional<BattleOver::Side> get_value() { return st().value; }

void openRobbertyTenPanel(const std::vector<DseBattleStart>& list) { PlunderOpenTen::open(list); }

void onTenBattles(const std::vector<DseBattleStart>& list) {
    // The empty test must come first, since front() needs an element. The first battle's type
    // speaks for the whole list, and a list of another battle type is left alone.
    if (list.empty() || list.front().type() != BattleSystem::BATTLE_TYPE_ROBBERY) return;
    PlunderPanel::OpenTenValueSet();
    openRobbertyTenPanel(list);
}

bool refresh() { return st().refresh; }
void setRefresh(bool flag) { st().refresh = flag; }

}  // namespace PlunderSystem
