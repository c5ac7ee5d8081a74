// Another player's fleet, shown read-only on the line-up, and the captain configuration page,
// against the in-process peer.

#include "lineup_env.h"

#include "captains/CaptainTables.h"
#include "captains/JianZhangChangePanel.h"
#include "lineup/LineupCaptains.h"
#include "support/NodeCheck.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipsDetailpanelB.h"
#include "toolkit/LoadingFrame.h"

namespace {

using namespace lineuptest;

class ViewTest : public LineupEnv {
protected:
    static ScoutShip scouted(const std::string& id, int shipid, int level, int captain = 0) {
        ScoutShip s;
        s.set_id(id);
        s.set_shipid(shipid);
        s.set_level(level);
        s.set_name("Their " + id);
        s.set_attack(100 + level);
        s.set_maxhp(1000 + level);
        if (const ShipRow* r = ShipDataLib::getShipDataById(shipid)) {
            s.set_skillid(r->normalSkill);
            s.set_circleskillid(r->leaderSkill > 0 ? r->leaderSkill : 0);
        }
        PartsData* p = s.mutable_parts()->add_list();
        p->set_id(id + "-w");
        p->set_partsid(DECK_GUN);
        for (int i = 0; i < 3; ++i) s.mutable_parts()->add_list()->set_id("0");
        if (captain) {
            s.mutable_captain()->set_id(captain);
            s.mutable_captain()->set_upgradelevel(30);
            s.mutable_captain()->set_promotelevel(2);
        }
        return s;
    }
    void sendCaptains(const std::vector<std::pair<int, int>>& captains) {
        DseCaptainList m;
        for (const auto& [id, level] : captains) {
            CaptainData* d = m.add_captainlist();
            d->set_id(id);
            d->set_upgradelevel(level);
            d->set_promotelevel(1);
        }
        serverSends(m);
    }
};

TEST_F(ViewTest, AnotherPlayersFleetOpensReadOnlyAndClosingEndsTheView) {
    givenPlayer(55);
    sendShips({ship("501", VALIANT + 5, 30, "Resolute")});
    sendSlots({{"501"}}, "501");
    MarineSystem::viewOtherPlayer("20000017", 45);
    EXPECT_EQ(lastOf<DceScoutSoldier>("DceScoutSoldier").uid(), "20000017");
    EXPECT_NE(LoadingFrame::overlay(), nullptr);
    // Five ships in the first five positions; a short list reads as empty slots after them.
    DseScoutSoldier m;
    for (int i = 1; i <= 5; ++i) *m.add_ship() = scouted("v" + std::to_string(i), i % 2 ? VALIANT : KESTREL, 30 + i, i == 1 ? 5021 : 0);
    m.set_captionid("v1");
    serverSends(m);
    seconds(0.5);  // the busy overlay goes
    ASSERT_NE(MarinePanel::instance(), nullptr);
    EXPECT_TRUE(panel().otherPlayer());
    EXPECT_EQ(panel().cards().size(), 5u);
    EXPECT_EQ(panel().slotEntry(6), nullptr);
    for (const char* b : {"btn_formation", "btn_flagship", "btn_quickequip"}) EXPECT_FALSE(shown(find(root(), b))) << b;
    EXPECT_TRUE(shown(find(panel().slotEntry(1), "flagship")));
    // The detail button shows the medals of a player of level 40 or more; no flagship button.
    engine::Node* card = panel().cardOf(1);
    EXPECT_EQ(text(find(card, "txt_btn_exam")), lang("DecEquipPanel_txt_btn_info"));
    EXPECT_FALSE(shown(find(card, "btn_zhuangbei")));
    EXPECT_FALSE(shown(find(card, "user_ship_name")));
    // The viewed ship's own parts show; nothing reacts and no mark shows.
    EXPECT_EQ(text(find(partSlot("weapon"), "txt_name")), PartsOptData::getPartsList().front()->baseData->name);
    EXPECT_FALSE(shown(find(partSlot("weapon"), "sign")));
    tap(find(partSlot("weapon"), "bg"));
    EXPECT_EQ(PartsDetailPanel::instance(), nullptr);
    // Slot entries only select; cards ignore taps.
    tap(panel().slotEntry(3));
    EXPECT_EQ(panel().currentSlot(), 3);
    seconds(0.1);
    EXPECT_EQ(ShipChangePanel::instance(), nullptr);
    tapAt(pagerPoint());
    EXPECT_EQ(ShipsDetailpanelB::instance(), nullptr);
    // The captain configuration lists the viewed captains with the levels their skills need.
    tap(panel().captainEntry());
    ASSERT_TRUE(shown(find(root(), "jianzhangpeizhi")));
    ASSERT_EQ(LineupCaptains::records().size(), 1u);
    // The page lies over the line-up and takes its touches: what it covers is no fault.
    EXPECT_EQ(testsupport::screenFaults(nullptr, {find(root(), "jianzhangpeizhi")}), "") << "the captain configuration";
    EXPECT_TRUE(shownText(find(find(root(), "jianzhangpeizhi"), "title")).ends_with("/2"));

    MarinePanel::onCloseBtnClicked();
    EXPECT_FALSE(MarineSystem::isOtherPlayerFlag());
    EXPECT_EQ(ShipOptData::getSoliderList().size(), 1u);  // the own fleet again
}

TEST_F(ViewTest, ARefusedLookIsToldAndChangesNothing) {
    givenPlayer(30);
    sendShips({ship("501", VALIANT + 5, 30, "Resolute")});
    sendSlots({{"501"}}, "501");
    MarineSystem::viewOtherPlayer("123");
    DseScoutSoldier refused;
    refused.set_res(1);
    *refused.add_ship() = scouted("v1", VALIANT, 30);
    refused.set_captionid("v1");
    serverSends(refused);
    seconds(0.5);
    EXPECT_EQ(MarinePanel::instance(), nullptr);
    EXPECT_EQ(lastToast(), lang("panel_marine_txt_scout_fail"));
    EXPECT_FALSE(MarineSystem::isOtherPlayerFlag());
    EXPECT_EQ(ShipOptData::getCaptionid(), "501");
    EXPECT_EQ(LoadingFrame::overlay(), nullptr);
    // Below level 40 the viewed fleet's medals are not offered.
    MarineSystem::viewOtherPlayer("20000018", 30);
    DseScoutSoldier ok;
    *ok.add_ship() = scouted("v1", VALIANT, 30);
    serverSends(ok);
    ASSERT_NE(MarinePanel::instance(), nullptr);
    EXPECT_FALSE(shown(find(panel().cardOf(1), "btn_exclamation")));
}

TEST_F(ViewTest, TheCaptainPageCountsActiveSkillsAndItsButtonChangesTheCaptain) {
    givenPlayer(55);
    const CaptainRow* grant = CaptainDataLib::getDataBtId(5013);  // country 1, battleships and carriers
    ASSERT_NE(grant, nullptr);
    sendCaptains({{5013, grant->activeLvLimit2}, {3002, 1}});
    openLineup(55, {ship("501", VALIANT + 5, 30), ship("503", KESTREL, 20)}, {{"501", {}, 5013}, {"503", {}, 3002}}, "501");
    tap(panel().captainEntry());
    engine::Node* page = find(root(), "jianzhangpeizhi");
    ASSERT_TRUE(shown(page));
    ASSERT_EQ(LineupCaptains::records().size(), 2u);
    int working = 0;
    for (const SoldierEntry& e : LineupCaptains::records()) {
        const auto c = LineupCaptains::captainOf(e, false);
        ASSERT_TRUE(c.has_value());
        const auto [first, second] = LineupCaptains::activeSkills(*c, e);
        working += first + second;
    }
    EXPECT_EQ(text(find(page, "title")), std::to_string(working) + "/4");
    EXPECT_EQ(text(find(page, "title_comment")), lang("panel_jianzhang_marine_comment_13"));
    // A slot tap hides the page again.
    tap(panel().slotEntry(2));
    EXPECT_FALSE(shown(page));
    // From level 50 the card's captain area opens the captain choice for its ship.
    tap(find(panel().cardOf(2), "jianzhang_bg_no"));
    ASSERT_NE(JianZhangChangePanel::instance(), nullptr);
}

TEST_F(ViewTest, BelowLevelFiftyTheCaptainAreaTellsTheLevelItNeeds) {
    openLineup(49, {ship("501", VALIANT + 5, 30)}, {{"501"}}, "501");
    EXPECT_FALSE(shown(find(panel().cardOf(1), "jianzhang_bg_no")));
    MarinePanel::onCloseBtnClicked();
    BasePanel::flushClosed();
    openLineup(50, {ship("501", VALIANT + 5, 30)}, {{"501"}}, "501");
    EXPECT_TRUE(shown(find(panel().cardOf(1), "jianzhang_bg_no")));
    EXPECT_EQ(text(find(panel().cardOf(1), "txt_jianzhang")), lang("panel_marine_btn_flagship_3"));
}

}  // namespace
