/*
 * Dispatches crafted start outcomes and checks what the controller leaves behind: two fleets and a
 * result record in BattleSystem, then view units in BattleScene, or a toast or purchase screen
 * when the start is refused. Fleets and record can be read as soon as enter() returns, while the
 * units need the transition's time to run. The battle type, the kept start message, GuardOptData
 * and the bag are shared state that outlives one enter(), so cases set or clear what they depend
 * on. Checks that a panel has gone come after BasePanel::flushClosed().
 */
#include "fixture_battle_env.h"

#include "guard/GuardOptData.h"

#include "arena/ArenaTables.h"
#include "campbattle/CampBattlePanels.h"

#include "campaign/CampaignDataLib.h"
#include "campaign/MainWorldStageSelectNormalPanel.h"
#include "frame/Toasts.h"
#include "harbour/OilPanel.h"
#include "platform/Log.h"
#include "player/ItemDataLib.h"
#include "player/UseOrBuyPanel.h"
#include "toolkit/SceneSystem.h"

using namespace fixture;

namespace {

class ControllerTest : public BattleEnv {};

TEST_F(ControllerTest, AnAcceptedStageOutcomeBuildsBothFleetsTheRecordAndTheScene) {
    MainWorldSystem::setOpenCampain(1);  // the enemy fleet is named after the campaign opened last
    MainWorldStageSelectNormalPanel::open(CampaignDataLib::getDataById(1), {}, 1);
    // Proves the stage panel was really up; otherwise the null check at the end of the test would
    // pass without anything having been closed.
    ASSERT_NE(MainWorldStageSelectNormalPanel::shown(), nullptr);
    enter(battleStart());
    EXPECT_EQ(BattleSystem::getBattleType(), BattleSystem::BATTLE_TYPE_MAIN_PVE);
    auto l = BattleSystem::getLeftTeam();
    auto r = BattleSystem::getRightTeam();
    ASSERT_TRUE(l && r);
    EXPECT_EQ(l->name, "Admiral");
    EXPECT_TRUE(l->isLeft);
    EXPECT_EQ(l->speed, 55);
    ASSERT_EQ(l->list.size(), 2u);
    // Compares pointers: the captain is the very record held in the list, not a copy of it.
    EXPECT_EQ(l->captainOptData, l->list[0]);
    EXPECT_TRUE(l->list[0]->isCaptain);
    EXPECT_EQ(l->list[0]->dataType, BattleShipOptData::TYPE_PLAYER);
    ASSERT_TRUE(l->list[1]->modelData);
    EXPECT_EQ(l->list[1]->modelData->url, "carrier_1");
    EXPECT_EQ(r->name, "Pirate Squadron");
    EXPECT_FALSE(r->isLeft);
    EXPECT_EQ(r->list[1]->dataType, BattleShipOptData::TYPE_NPC);
    ASSERT_TRUE(r->list[1]->baseData);
    EXPECT_EQ(r->list[1]->baseData->modelId, 21);

    const BattleSystem::BattleResult* rec = BattleSystem::getBattleResult();
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->star, 3);
    EXPECT_EQ(rec->exp, 120);
    EXPECT_EQ(rec->gold, 300);
    ASSERT_EQ(rec->dropList.size(), 1u);
    EXPECT_EQ(rec->dropList[0].id, 1076);
    // The optional must hold a value and that value must be false; an empty optional would fail
    // here.
    EXPECT_EQ(rec->isSpecal, std::optional<bool>(false));

    EXPECT_FALSE(fleetsPlaced());  // the scene comes after the transition's second
    seconds(1.1);
    ASSERT_TRUE(fleetsPlaced());
    ASSERT_EQ(BattleScene::state().leftUnits.size(), 2u);
    // The view unit points at the fleet's own record, so scene and controller work on the same
    // ship data.
    EXPECT_EQ(BattleScene::state().leftUnits[0]->optData(), l->list[0]);
    BasePanel::flushClosed();
    EXPECT_EQ(MainWorldStageSelectNormalPanel::shown(), nullptr);
    EXPECT_TRUE(closed.empty());
}

// The side follows the player's uid, not the attacker's role: after the swap the player's fleet
// travels in deftac and is still the left team.
TEST_F(ControllerTest, TheDefenderIsDrawnLeftWhenThePlayerDefends) {
    DseBattleStart m = battleStart();
    std::swap(*m.mutable_atktac(), *m.mutable_deftac());
    enter(m);
    EXPECT_EQ(BattleSystem::getLeftTeam()->uid, PLAYER_UID);
}

// One refused start. The code and lastType become the message's result and type, panelOpen and
// bagCount are set beforehand, and the last two fields are what must appear. An empty toast or a
// null opened means that nothing of that kind is expected.
struct Refusal {
    int code;
    int lastType;
    bool panelOpen;
    int bagCount;
    const char* toast;
    const char* opened;  // "OilPanel" or "AlertLueduolingBuy(mode)"
};

TEST_F(ControllerTest, ARefusedFightShowsItsCodeAndBuildsNothing) {
    // The same code can end differently. Code 3 toasts for type 8, but for type 1 it opens a
    // screen: OilPanel with no oil item in the bag, the purchase alert in mode 3 with two. Code 1
    // gets its oil-field wording with type 9 and the guard panel open.
    const Refusal cases[] = {
        {2, 1, false, 0, "The target is not available.", nullptr},
        {1, 1, false, 0, "The battle cannot start right now.", nullptr},
        {1, 9, true, 0, "The oil field has changed, refreshing.", nullptr},
        {3, 8, false, 0, "Not enough raid orders.", nullptr},
        {3, 1, false, 0, "", "OilPanel"},
        {3, 1, false, 2, "", "AlertLueduolingBuy(3)"},
        {10, 1, false, 0, "", nullptr},
    };
    for (const Refusal& c : cases) {
        // Toasts and panels outlive a loop pass, so they are reset here; a leftover would be read
        // as the result of the next case.
        GlobalSystem::loadToasts();
        BasePanel::CloseAllPanel();
        BasePanel::flushClosed();
        GuardOptData::setIsOpen(c.panelOpen);
        givenBag(ItemDataLib::ITEM_OIL, c.bagCount);
        if (c.lastType == 8) {
            // This start is accepted and builds a record, so clearBattle() follows it: the pass
            // ends by expecting no record at all.
            enter(battleStart(8));  // the last fight set up was a plunder
            BattleSystem::clearBattle();
        } else {
            BattleSystem::sendMainBattleStart(STAGE_ID);
        }
        // Puts the touch lock on, so that finding it off after the refusal shows that the
        // controller released it.
        SceneSystem::setAllTouchEnable(false);
        DseBattleStart m;
        m.set_result(c.code);
        m.set_type(c.lastType);
        enter(m);
        EXPECT_EQ(lastToast(), c.toast) << c.code;
        // Both screens are gathered in one string. If the two opened together, the joined text
        // would match no case.
        std::string shown;
        if (OilPanel::instance()) shown = "OilPanel";
        if (auto* alert = AlertLueduolingBuy::instance()) shown += fmt::format("AlertLueduolingBuy({})", alert->mode());
        EXPECT_EQ(shown, c.opened ? c.opened : "") << c.code;
        // A code without a message leaves the lock to the reply handler's hide of the overlay.
        EXPECT_EQ(SceneSystem::isLock(), c.code == 10) << c.code;
        EXPECT_EQ(BattleSystem::getBattleResult(), nullptr) << c.code;
    }
}

// Both kinds arrive as type 4; target "3" makes it the pressure battle and target "4" the
// transport.
TEST_F(ControllerTest, PiratesAndTransportAreToldApartByTarget) {
    for (auto [target, type] : {std::pair{"3", BattleSystem::BATTLE_TYPE_PRESSURE}, {"4", BattleSystem::BATTLE_TYPE_TRANSPORT}}) {
        DseBattleStart m = battleStart(4);
        m.set_targetid(target);
        enter(m);
        EXPECT_EQ(BattleSystem::getBattleType(), type) << target;
    }
}

// The oil field's record is the guard's, from its wire message; stage 6's flagship is 5002.
TEST_F(ControllerTest, OilFieldFightAgainAdvancesTheStageOnceBeforeTheFleetsAreNamed) {
    DseEnterGuard run;
    run.set_curstage(4);
    run.set_maxstage(6);
    GuardOptData::processGuardData(run);
    GuardOptData::setIsFromBattle(true);
    // The order shows in the numbers: curstage goes from 4 to 5 first, then the enemy is named
    // after stage 6. Naming first would have taken stage 5's fleet.
    enter(battleStart(9));
    EXPECT_EQ(GuardOptData::getGuardData()->data.curstage(), 5);
    EXPECT_FALSE(GuardOptData::getIsFromBattle());
    EXPECT_EQ(BattleSystem::getRightTeam()->name, "Pirate Gunboat");  // the stage after the new curstage
    enter(battleStart(9));  // a fight started from the screen moves nothing on
    EXPECT_EQ(GuardOptData::getGuardData()->data.curstage(), 5);
}

// A refused oil-field start drops the pending next-stage step.
TEST_F(ControllerTest, ARefusedOilFieldStartClearsTheNextStageStep) {
    // Left set, this flag would make the next accepted oil-field start advance curstage, although
    // that fight was not a fight-again.
    GuardOptData::setIsFromBattle(true);
    DseBattleStart m;
    m.set_result(2);
    m.set_type(9);
    enter(m);
    EXPECT_FALSE(GuardOptData::getIsFromBattle());
}

TEST_F(ControllerTest, AFightAgainOutcomeClosesTheWonScreensFirstAndCampOutcomesBuildNoScene) {
    BattleSystem::BattleResult won;
    won.star = 3;
    BattleOverWinPanel::open(won);
    BattleOverPvpWinPanel::open(won);
    BattleOverQiangduoWinPanel::open(won);
    // A control: it is open like the other three, but must survive the start.
    BattleOverLostPanel::open(BattleSystem::BattleResult{});
    BattleSystem::flags().onemoreplay_flag_win = true;
    enter(battleStart());
    BasePanel::flushClosed();
    EXPECT_EQ(BattleOverWinPanel::instance(), nullptr);
    EXPECT_EQ(BattleOverPvpWinPanel::instance(), nullptr);
    EXPECT_EQ(BattleOverQiangduoWinPanel::instance(), nullptr);
    EXPECT_NE(BattleOverLostPanel::instance(), nullptr);  // only the won screens

    // Drops the first fight's fleets, so that the null left team below speaks for the camp outcome
    // alone.
    BattleSystem::clearBattle();
    // A camp fight is not replayed: its result screen opens over the map.
    DseBattleStart camp = battleStart(10);
    enter(camp);
    EXPECT_NE(CampBattleOverPanel::instance(), nullptr);
    CampBattleOverPanel::onCloseBtnClicked();
    EXPECT_EQ(BattleSystem::getLeftTeam(), nullptr);
    // The start message is still kept after the camp screen has closed, while no fleet is held.
    EXPECT_EQ(BattleSystem::getSavedStartMessage()->type(), 10);
}

TEST_F(ControllerTest, FleetRecordsFollowSlotsCaptainAndBattleType) {
    // Four slots, of which the first and third are empty, marked by ship id "0". The list keeps
    // only the two real ships, so an index in it is not a slot number.
    TacticInfo t = playerFleet();
    t.clear_shiplist();
    *t.add_shiplist() = ship("0", 0, 0, 0, 0);
    *t.add_shiplist() = ship("a1", 1001, 10, 10, 7);
    *t.add_shiplist() = ship("0", 0, 0, 0, 0);
    *t.add_shiplist() = ship("a2", 1100, 10, 10, 8);
    t.set_captionid("nobody");
    // Records are built under the battle type of the latest start. This one is an ordinary
    // campaign fight; the arena checks below enter type 3 before they build theirs.
    enter(battleStart());
    auto team = BattleTeamOptData::processDataByTacticInfo(t);
    ASSERT_EQ(team->list.size(), 2u);
    EXPECT_EQ(ShipDataLib::getShipDataById(1001)->name, "Halcyon");  // a title, not its locale key
    // Slots count from 1: the ship at index 1 of the message gets pos 2, the one at index 3 gets
    // pos 4.
    EXPECT_EQ(team->list[0]->pos, 2);
    EXPECT_EQ(team->list[1]->pos, 4);
    // 7 + 8, the last ship() arguments of the two real ships.
    EXPECT_EQ(team->speed, 15);
    // An id that matches no ship leaves the fleet without a captain; the first ship is not put in
    // its place.
    EXPECT_EQ(team->captainOptData, nullptr);
    EXPECT_FALSE(team->list[0]->isCaptain || team->list[1]->isCaptain);

    // Arena opponents: short uids are computer fleets.
    enter(battleStart(3));
    TacticInfo npc = enemyFleet();
    npc.set_uid("101");  // a computer opponent of the arena's table
    // Differs from the table's name on purpose, so the checks can tell which source was used.
    npc.set_name("wire name");
    auto a = BattleTeamOptData::processDataByTacticInfo(npc);
    EXPECT_EQ(a->list[0]->dataType, BattleShipOptData::TYPE_NPC);
    EXPECT_EQ(a->name, ArenaNPCDataLib::getDataById(101)->name);
    // Only the uid changes between the two calls, and it alone turns the ships into player ships
    // and brings the wire name back.
    npc.set_uid("1234567890");
    auto p = BattleTeamOptData::processDataByTacticInfo(npc);
    EXPECT_EQ(p->list[0]->dataType, BattleShipOptData::TYPE_PLAYER);
    EXPECT_EQ(p->name, "wire name");
    // Treated as a player's ship, 5001 is looked up in the ship table, which lacks it. The miss is
    // logged and the record is still built.
    EXPECT_TRUE(platform::Log::contains("ShipDataLib is not exist, id:5001,dataType:1"));

    // A mail replay draws the report's attacker left, the player's own fleet flagged right.
    BattleSystem::EmailRepalybattleInit(enemyFleet(), playerFleet());
    EXPECT_TRUE(BattleSystem::flags().replay_flag);
    EXPECT_TRUE(BattleSystem::getLeftTeam()->isLeft);
    // Unlike a live start, a replay does not move the player's fleet to the left.
    EXPECT_EQ(BattleSystem::getRightTeam()->uid, PLAYER_UID);
    EXPECT_FALSE(BattleSystem::getRightTeam()->isLeft);
}

}  // namespace
