// The fleet line-up screen against the in-process peer: its opening on the fleet list, the strip
// of slots, the card pager, the ship choice, the flagship, quick equip and the part slots.

#include "lineup_env.h"

#include "frame/Toasts.h"
#include "support/NodeCheck.h"
#include "parts/PartsChangePanel.h"
#include "parts/PartsDetailPanel.h"
#include "battle/SkillDataLib.h"
#include "ships/ShipsDetailpanelB.h"
#include "shipgrowth/ShipyardPanel.h"
#include "player/PlayerOptData.h"
#include "player/UserExpDataLib.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/SceneSystem.h"

#include "tutorial.pb.h"

#include <algorithm>

namespace {

using namespace lineuptest;

class LineupScreenTest : public LineupEnv {
protected:
    // Resolute (battleship, leads fleets), Swift (destroyer, cannot lead), Albatross (carrier).
    std::vector<ShipData> fleetShips() {
        return {ship("501", VALIANT + 5, 30, "Resolute"), ship("503", KESTREL, 20, "Swift"), ship("504", TEMPEST, 18, "Albatross")};
    }
};

TEST_F(LineupScreenTest, TheFleetButtonAsksForElevenListsAndTheFleetListOpensTheScreenOnce) {
    givenPlayer(12);
    MarineSystem::SetMarineSystem_Open(true);
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"DceCaptainList", "DceCaptainPieceList", "DceCaptainData",
                                                      "DceShipFormationInfo", "DceSoulList", "DceShipList", "DcePartsList",
                                                      "DcePropList", "DceGetTactic", "DceSoldierList", "DcePaperList"}));
    MarineSystem::SetMarineSystem_Open(true, false, true);  // a second ask before the answer: its argument wins
    sentNames();
    sendShips(fleetShips());
    sendSlots({{"501"}, {"503"}}, "501");
    ASSERT_NE(MarinePanel::instance(), nullptr);
    EXPECT_TRUE(panel().decorationView());
    EXPECT_EQ(topLayout(), MarinePanel::LAYOUT);
    EXPECT_EQ(LoadingFrame::overlay(), nullptr);
    MarinePanel::onCloseBtnClicked();
    BasePanel::flushClosed();
    // A fleet list nobody asked the screen for refreshes the lists and opens nothing.
    sendSlots({{"501"}}, "501");
    EXPECT_EQ(MarinePanel::instance(), nullptr);
}

TEST_F(LineupScreenTest, TheStripShowsShipsTheAddEntryLockedSlotsAndTheCaptainEntry) {
    // Level 9 opens three slots; two hold ships.
    openLineup(9, fleetShips(), {{"501"}, {"503"}}, "501");
    EXPECT_EQ(panel().usableSlots(), 3);
    EXPECT_EQ(panel().cards().size(), 3u);
    EXPECT_TRUE(shown(find(panel().slotEntry(1), "flagship")));
    EXPECT_FALSE(shown(find(panel().slotEntry(2), "flagship")));
    EXPECT_FALSE(shown(find(panel().slotEntry(3), "comment")));  // the add entry
    const int levels[] = {10, 15, 20, 25, 30};
    for (int slot = 4; slot <= 8; ++slot)
        EXPECT_EQ(text(find(panel().slotEntry(slot), "comment")), lang("panel_paper_txt_show_comment_7", levels[slot - 4])) << slot;
    EXPECT_EQ(text(find(panel().captainEntry(), "comment")), lang("panel_marine_jianzhangpeizhi_3"));
    // Below level 50 the captain entry takes no tap, and locked slots none either.
    tap(panel().captainEntry());
    EXPECT_FALSE(shown(find(root(), "jianzhangpeizhi")));
    tap(panel().slotEntry(5));
    EXPECT_EQ(ShipChangePanel::instance(), nullptr);
    EXPECT_EQ(panel().currentSlot(), 1);
    // The empty slot's card says so; the filled ones show their ship.
    EXPECT_EQ(shownText(panel().cardOf(3)), lang("panel_marine_txt_middle_empty"));
    EXPECT_EQ(text(find(panel().cardOf(1), "user_ship_name")), "Resolute");
    EXPECT_EQ(text(find(find(panel().cardOf(1), "ship_msg"), "value_4")), std::to_string(owned("501")->serverData.maxhp()));
    EXPECT_EQ(testsupport::screenFaults(), "");
}

TEST_F(LineupScreenTest, ALevelPastTheLevelTableKeepsTheTopLevelsSlots) {
    // The sample table ends at level 60; the server's level is one above it.
    ASSERT_EQ(UserExpDataLib::getMaxExpByLevel(60), 0);
    openLineup(61, fleetShips(), {{"501"}, {"503"}, {"504"}}, "501");
    const int open = UserExpDataLib::getDataBylevel(60)->poslevel;
    EXPECT_EQ(panel().usableSlots(), open);
    for (int slot = 1; slot <= ShipOptData::FLEET_SLOTS; ++slot) {
        engine::Node* comment = find(panel().slotEntry(slot), "comment");
        const bool locked = shown(comment) && text(comment).find(lang("panel_paper_txt_show_comment_7", "")) == 0;
        EXPECT_EQ(locked, slot > open) << slot << ": " << text(comment);
    }
    EXPECT_EQ(text(find(panel().cardOf(2), "user_ship_name")), "Swift");
    EXPECT_EQ(text(find(panel().cardOf(3), "user_ship_name")), "Albatross");
    EXPECT_EQ(testsupport::screenFaults(), "");
}

TEST_F(LineupScreenTest, AFleetWithGapsShowsPackedAndRequestsCarryTheSlotAsTheScreenCountsIt) {
    // The server's positions 1 and 3 are empty, 2 holds Swift and 4 Albatross: the screen shows
    // them in slots 1 and 2, and a request for slot n carries n - 1.
    openLineup(12, fleetShips(), {{"0"}, {"503"}, {"0"}, {"504"}}, "503");
    ASSERT_NE(panel().entryOf(1), nullptr);
    ASSERT_NE(panel().entryOf(2), nullptr);
    EXPECT_EQ(panel().entryOf(1)->shipdata->serverData.id(), "503");
    EXPECT_EQ(panel().entryOf(2)->shipdata->serverData.id(), "504");
    EXPECT_EQ(panel().entryOf(3), nullptr);
    EXPECT_EQ(text(find(panel().cardOf(1), "user_ship_name")), "Swift");
    EXPECT_EQ(text(find(panel().cardOf(2), "user_ship_name")), "Albatross");
    tap(panel().slotEntry(2));
    EXPECT_EQ(panel().currentSlot(), 2);
    tap(root(), "btn_quickequip", "btn_red");
    EXPECT_EQ(lastOf<DceAutoEquipSoldier>("DceAutoEquipSoldier").pos(), 1);
    // Another ship for slot 2, then a ship for the empty slot 3.
    auto chooseFirst = [this](const std::string& ship) {
        ASSERT_NE(ShipChangePanel::instance(), nullptr);
        ASSERT_FALSE(ShipChangePanel::instance()->entries().empty());
        EXPECT_EQ(ShipChangePanel::instance()->entries().front().ship->serverData.id(), ship);
        tap(ShipChangePanel::instance()->list()->getItemAt(1)->view().get(), "btn_red", "btn_red");
    };
    tap(root(), "btn_flagship", "btn_blue");
    chooseFirst("501");
    auto replaced = lastOf<DceSetSoldier>("DceSetSoldier");
    EXPECT_EQ(replaced.shipid(), "501");
    EXPECT_EQ(replaced.pos(), 1);
    ShipChangePanel::CloseWindow();
    tap(panel().slotEntry(3));
    seconds(0.1);
    ASSERT_NE(ShipChangePanel::instance(), nullptr);
    EXPECT_EQ(ShipChangePanel::instance()->slot(), 3);
    chooseFirst("501");
    EXPECT_EQ(lastOf<DceSetSoldier>("DceSetSoldier").pos(), 2);
}

TEST_F(LineupScreenTest, AnEmptySlotTapChoosesForTheFirstEmptySlotAndARefusalClosesTheChoice) {
    openLineup(48, fleetShips(), {{"501"}, {"503"}, {"504"}}, "501");
    ASSERT_EQ(panel().usableSlots(), 8);
    tap(panel().slotEntry(6));
    EXPECT_EQ(panel().currentSlot(), 6);
    EXPECT_FALSE(shown(find(root(), "btn_flagship")));
    seconds(0.1);
    ASSERT_NE(ShipChangePanel::instance(), nullptr);
    EXPECT_EQ(ShipChangePanel::instance()->slot(), 4);
    seconds(0.1);
    EXPECT_EQ(panel().ring()->position(), panel().slotEntry(4)->position());
    // A refusal closes the choice and records the tutorial's step like a granted change (here the
    // checkpoint after step 19); the next fleet list shows what the fleet holds.
    PlayerOptData::setGuidestep(19);
    sentNames();
    DseSetSoldier refused;
    refused.set_res(3);
    serverSends(refused);
    EXPECT_EQ(ShipChangePanel::instance(), nullptr);
    EXPECT_EQ(lastToast(), "");
    EXPECT_EQ(lastOf<DceGuideStep>("DceGuideStep").guidestep(), 23);
}

TEST_F(LineupScreenTest, AFleetSlotsShipCardKeepsItsShipWhenTheFleetListComesAgain) {
    // Resolute, an empty position, Swift and Albatross: Swift's card stays Swift's.
    openLineup(12, fleetShips(), {{"501"}, {"0"}, {"503"}, {"504"}}, "501");
    int swift = 0;
    for (int slot = 1; slot <= 8; ++slot)
        if (panel().entryOf(slot) && panel().entryOf(slot)->shipdata->serverData.id() == "503") swift = slot;
    ASSERT_GT(swift, 0);
    tap(panel().slotEntry(swift));
    seconds(0.3);
    tapAt(pagerPoint());
    ASSERT_NE(ShipsDetailpanelB::instance(), nullptr);
    EXPECT_EQ(ShipsDetailpanelB::instance()->record()->serverData.id(), "503");
    sendSlots({{"501"}, {"0"}, {"503"}, {"504"}}, "501");
    ASSERT_NE(ShipsDetailpanelB::instance(), nullptr);
    EXPECT_EQ(ShipsDetailpanelB::instance()->record()->serverData.id(), "503");
}

TEST_F(LineupScreenTest, ThePagerTurnsOnlyPastAHundredPointsAndNotFromAnEmptySlot) {
    openLineup(12, fleetShips(), {{"501"}, {"503"}}, "501");
    engine::Node* pager = panel().pager();
    dragFrom(pagerPoint(), 0, 100);  // not enough: it springs back
    seconds(0.5);
    EXPECT_EQ(panel().currentSlot(), 1);
    EXPECT_FLOAT_EQ(pager->position().y, 0);
    dragFrom(pagerPoint(), 0, 101);
    seconds(0.5);
    EXPECT_EQ(panel().currentSlot(), 2);
    EXPECT_FLOAT_EQ(pager->position().y, MarinePanel::PAGE);
    dragFrom(pagerPoint(), 0, 150);  // onto the empty slot 3
    seconds(0.5);
    EXPECT_EQ(panel().currentSlot(), 3);
    // Leaving slot 2 the strip moves its entry up to the top as far as it can: it never slides
    // down past its first entry.
    EXPECT_FLOAT_EQ(panel().strip()->position().y, 0);
    EXPECT_FALSE(shown(find(root(), "btn_quickequip")));
    dragFrom(pagerPoint(), 0, 150);  // the last card: no further
    seconds(0.5);
    EXPECT_EQ(panel().currentSlot(), 3);
    EXPECT_FLOAT_EQ(pager->position().y, 2 * MarinePanel::PAGE);
    dragFrom(pagerPoint(), 0, -150);  // back is always allowed
    seconds(0.5);
    EXPECT_EQ(panel().currentSlot(), 2);
    // A tap on a filled card opens the ship card.
    tapAt(pagerPoint());
    EXPECT_NE(ShipsDetailpanelB::instance(), nullptr);
}

TEST_F(LineupScreenTest, AFingerOnTheStripOrThePagerLocksTheOtherAndAPageTurnLocksEverything) {
    openLineup(12, fleetShips(), {{"501"}, {"503"}}, "501");
    auto& touch = engine::Director::instance().touchDispatcher();
    struct Case {
        const char* what;
        engine::Node* held;   // the list the finger is on
        engine::Node* other;  // the list it locks
    };
    for (const Case& c : {Case{"strip", panel().strip(), panel().pager()}, Case{"pager", panel().pager(), panel().strip()}}) {
        SCOPED_TRACE(c.what);
        const engine::Vec2 start = c.held == panel().strip() ? testsupport::boxCentre(panel().slotEntry(1)) : pagerPoint();
        touch.began(start);
        touch.moved({start.x, start.y + 20});
        EXPECT_TRUE(panel().dragLocked());
        EXPECT_FALSE(c.other->isTouchEnabled());
        EXPECT_NE(LoadingFrame::overlay(), nullptr) << "the invisible busy overlay";
        touch.moved({start.x, start.y + 40});
        touch.ended({start.x, start.y + 40});
        seconds(0.5);
        EXPECT_FALSE(panel().dragLocked());
        EXPECT_TRUE(c.other->isTouchEnabled());
        EXPECT_EQ(LoadingFrame::overlay(), nullptr);
        EXPECT_EQ(panel().currentSlot(), 1) << "a drag is no tap and no page turn";
    }
    // A page turn holds every touch until the next card is shown.
    dragFrom(pagerPoint(), 0, 150);
    EXPECT_TRUE(SceneSystem::isLock());
    EXPECT_NE(LoadingFrame::overlay(), nullptr);
    EXPECT_FALSE(panel().strip()->isTouchEnabled());
    EXPECT_FALSE(panel().pager()->isTouchEnabled());
    seconds(0.7);
    EXPECT_EQ(panel().currentSlot(), 2);
    EXPECT_FALSE(SceneSystem::isLock());
    EXPECT_EQ(LoadingFrame::overlay(), nullptr);
    EXPECT_TRUE(panel().strip()->isTouchEnabled());
    EXPECT_TRUE(panel().pager()->isTouchEnabled());
    // Closing in the middle of a drag leaves no lock behind.
    const engine::Vec2 start = testsupport::boxCentre(panel().slotEntry(1));
    touch.began(start);
    touch.moved({start.x, start.y + 20});
    MarinePanel::onCloseBtnClicked();
    touch.ended({start.x, start.y + 20});
    seconds(0.5);
    EXPECT_EQ(LoadingFrame::overlay(), nullptr);
    EXPECT_FALSE(SceneSystem::isLock());
}

TEST_F(LineupScreenTest, TheFlagshipButtonSendsForALeaderAndEveryAnswerNamesItsSkill) {
    openLineup(12, fleetShips(), {{"501"}, {"503"}, {"504"}}, "501");
    engine::Node* first = find(panel().cardOf(1), "btn_zhuangbei");
    EXPECT_EQ(text(find(first, "txt_zhuangbei")), lang("panel_marine_btn_flagship_2"));
    EXPECT_FALSE(dynamic_cast<engine::Button*>(first)->isEnabled());
    // Swift cannot lead: told, nothing sent.
    tap(panel().slotEntry(2));
    seconds(0.5);  // the pager brings the ship's card into view
    tap(find(panel().cardOf(2), "btn_zhuangbei"));
    EXPECT_EQ(lastToast(), lang("panel_marine_txt_windword_1"));
    EXPECT_TRUE(sentNames().empty());
    tap(panel().slotEntry(3));
    seconds(0.5);
    tap(find(panel().cardOf(3), "btn_zhuangbei"));
    EXPECT_EQ(lastOf<DceSetCaption>("DceSetCaption").captionid(), "504");
    const SkillRow* skill = SkillDataLib::getSkillDataById(owned("504")->serverData.circleskillid());
    ASSERT_NE(skill, nullptr);
    // Refused or taken, the answer names the asked ship's fleet skill; a ship outside the fleet
    // names nothing.
    for (int res : {1, 0}) {
        GlobalSystem::loadToasts();
        DseSetCaption answer;
        answer.set_captionid("504");
        answer.set_res(res);
        serverSends(answer);
        EXPECT_EQ(lastToast(), lang("panel_marine_txt_setcaption", skill->name, skill->level)) << res;
    }
    GlobalSystem::loadToasts();
    DseSetCaption stranger;
    stranger.set_captionid("999");
    serverSends(stranger);
    EXPECT_EQ(lastToast(), "");
    // The marks follow the flagship of the next saved line-up.
    sendTactic({"501", "503", "504", "0", "0", "0", "0", "0"}, "504");
    EXPECT_TRUE(dynamic_cast<engine::Button*>(first)->isEnabled());
    EXPECT_EQ(text(find(first, "txt_zhuangbei")), lang("panel_marine_btn_flagship"));
    EXPECT_FALSE(dynamic_cast<engine::Button*>(find(panel().cardOf(3), "btn_zhuangbei"))->isEnabled());
}

TEST_F(LineupScreenTest, QuickEquipFloatsTheChangesOfItsShipAndIgnoresOtherPositions) {
    openLineup(12, fleetShips(), {{"501"}, {"503"}}, "501");
    tap(root(), "btn_quickequip", "btn_red");
    const auto quick = lastOf<DceAutoEquipSoldier>("DceAutoEquipSoldier");
    EXPECT_TRUE(quick.has_pos()) << "slot 0 is sent, not left out";
    EXPECT_EQ(quick.pos(), 0);
    ShipData better = ship("501", VALIANT + 5, 30, "Resolute");
    better.set_maxhp(better.maxhp() + 120);
    better.set_firedefence(better.firedefence() - 35);
    sendUpdate(better);
    DseAutoEquipSoldier other;  // an answer for another position is not this one's
    other.set_pos(1);
    serverSends(other);
    seconds(1.2);
    EXPECT_TRUE(floated().empty());
    DseAutoEquipSoldier done;
    done.set_pos(0);
    serverSends(done);
    // Attack unchanged: its step at 0 s passes in silence; fire defence at 0.3 s, hull at 0.9 s.
    seconds(0.5);
    auto f = floated();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].first, lang("panel_parts_change_txt_wind_4") + "-35");
    EXPECT_EQ(f[0].second, (engine::Color3B{255, 0, 0}));
    seconds(0.6);
    f = floated();
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[1].first, lang("panel_parts_change_txt_wind_1") + "+120");
    EXPECT_EQ(f[1].second, (engine::Color3B{0, 255, 0}));
    // Nothing changed this time: one toast.
    tap(root(), "btn_quickequip", "btn_red");
    serverSends(done);
    EXPECT_EQ(lastToast(), lang("panel_parts_txt_wind_nochange"));
}

// Quick equip pressed on the first slot, then on the second before the first answer: the first
// answer is the earlier press's and is not compared with the second press's snapshot (it would
// say "no change" of the second ship, whose update has not come); the second floats its ship's.
TEST_F(LineupScreenTest, QuickEquipOnTwoSlotsInARowAnswersOnlyTheLastPress) {
    openLineup(12, fleetShips(), {{"501"}, {"503"}}, "501");
    tap(root(), "btn_quickequip", "btn_red");
    tap(panel().slotEntry(2));
    ASSERT_EQ(panel().currentSlot(), 2);
    tap(root(), "btn_quickequip", "btn_red");
    GlobalSystem::loadToasts();
    ShipData resolute = ship("501", VALIANT + 5, 30, "Resolute");
    resolute.set_attack(resolute.attack() + 40);
    sendUpdate(resolute);
    DseAutoEquipSoldier first;
    first.set_pos(0);
    serverSends(first);
    seconds(1.2);
    EXPECT_EQ(lastToast(), "");
    EXPECT_TRUE(floated().empty());
    ShipData swift = ship("503", KESTREL, 20, "Swift");
    swift.set_maxhp(swift.maxhp() + 60);
    sendUpdate(swift);
    DseAutoEquipSoldier second;
    second.set_pos(1);
    serverSends(second);
    seconds(1.2);
    const auto f = floated();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].first, lang("panel_parts_change_txt_wind_1") + "+60");
}

TEST_F(LineupScreenTest, PartSlotsShowTheFittedPartsMarkBetterOnesAndOpenTheCardOrThePicker) {
    givenPlayer(12);
    sendParts({part("g", DECK_GUN, 3, 1), part("t", TURRET), part("b", BELT), part("r", AIR_RADAR)});
    openLineup(12, fleetShips(), {{"501", {"g", "0", "0", "0"}}, {"503"}}, "501");
    engine::Node* weapon = partSlot("weapon");
    EXPECT_EQ(text(find(weapon, "txt_name")), PartsOptData::GetPartsById("g")->baseData->name);
    EXPECT_EQ(text(find(find(weapon, "lvl"), "number")), "3");
    EXPECT_EQ(text(find(find(weapon, "remould"), "number")), "1");
    EXPECT_TRUE(shown(find(weapon, "sign")));  // the idle turret fits a battleship and is better
    EXPECT_TRUE(shown(find(partSlot("armor"), "sign")));  // the idle belt fits it
    EXPECT_FALSE(shown(find(partSlot("radar"), "sign")));  // the carrier radar does not
    EXPECT_EQ(text(find(partSlot("radar"), "txt_name")), lang("panel_marine_txt_radar"));
    tap(find(partSlot("armor"), "bg"));
    ASSERT_NE(PartsChangePanel::instance(), nullptr);
    PartsChangePanel::instance()->closePanel();
    tap(find(weapon, "bg"));
    ASSERT_NE(PartsDetailPanel::instance(), nullptr);
    EXPECT_EQ(PartsDetailPanel::instance()->part()->serverData.id(), "g");
}

TEST_F(LineupScreenTest, SkillsShowForTheSkillsTheShipHas) {
    openLineup(12, fleetShips(), {{"503"}, {"501"}}, "501");
    engine::Node* bottom = find(root(), "bottom");
    // Swift has no leader skill.
    EXPECT_TRUE(shown(find(bottom, "normal_skill")));
    EXPECT_TRUE(shown(find(bottom, "initiative_skill")));
    EXPECT_FALSE(shown(find(bottom, "flagship_skill")));
    tap(panel().slotEntry(2));
    EXPECT_TRUE(shown(find(bottom, "flagship_skill")));
    const SkillRow* lead = SkillDataLib::getSkillDataById(owned("501")->serverData.circleskillid());
    EXPECT_EQ(text(find(find(bottom, "flagship_skill"), "txt_skill_name")), lead->name);
}

}  // namespace

namespace {

using namespace lineuptest;

class DetourTest : public LineupEnv {
protected:
    static engine::Node* lastCell() {
        ShipChangePanel* list = ShipChangePanel::instance();
        ListItem* item = list ? list->list()->getItemAt(static_cast<int>(list->entries().size())) : nullptr;
        return item ? item->view().get() : nullptr;
    }
};

TEST_F(DetourTest, TheShipyardReopensTheChoiceItWasLeftFromAndTheTutorialFindsItsSlots) {
    openLineup(12, {ship("501", VALIANT + 5, 30, "Resolute"), ship("503", KESTREL, 20, "Swift")}, {{"501"}}, "501");
    EXPECT_EQ(MarinePanel::getTutorial_1(), panel().slotEntry(2));
    EXPECT_EQ(MarinePanel::getTutorial_4(), panel().slotEntry(4));  // a locked slot's entry
    EXPECT_NE(MarinePanel::getTutorial_2(), nullptr);
    // The change-ship list's shipyard cell: the shipyard is asked for; closing it reopens the list
    // on the current slot, and so on each time.
    for (int round = 0; round < 2; ++round) {
        tap(root(), "btn_flagship", "btn_blue");
        ASSERT_NE(ShipChangePanel::instance(), nullptr) << round;
        tap(lastCell());
        frames(1);
        EXPECT_EQ(ShipChangePanel::instance(), nullptr);
        sendShips({ship("501", VALIANT + 5, 30, "Resolute"), ship("503", KESTREL, 20, "Swift")});
        ASSERT_NE(ShipyardPanel::instance(), nullptr) << round;
        ShipyardPanel::onCloseBtnClicked();
        ASSERT_NE(ShipChangePanel::instance(), nullptr) << round;
        EXPECT_EQ(ShipChangePanel::instance()->slot(), 1);
        ShipChangePanel::CloseWindow();
        BasePanel::flushClosed();
    }
    EXPECT_FALSE(MarinePanel::returnFromShipyard());  // nothing waits
    // From an empty slot's list the first empty slot comes back; the marks outlive the screen.
    tap(panel().slotEntry(3));
    seconds(0.1);
    ASSERT_NE(ShipChangePanel::instance(), nullptr);
    tap(lastCell());
    frames(1);
    MarinePanel::onCloseBtnClicked();
    BasePanel::flushClosed();
    sendShips({ship("501", VALIANT + 5, 30, "Resolute"), ship("503", KESTREL, 20, "Swift")});
    ASSERT_NE(ShipyardPanel::instance(), nullptr);
    ShipyardPanel::onCloseBtnClicked();  // the line-up is gone: nothing opens, the mark is spent
    EXPECT_EQ(ShipChangePanel::instance(), nullptr);
    EXPECT_FALSE(MarinePanel::returnFromShipyard());
}

}  // namespace
