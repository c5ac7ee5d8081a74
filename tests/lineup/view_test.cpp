// Another player's fleet, shown read-only on the line-up, and the captain configuration page,
// against the in-process peer.

#include "lineup_env.h"

#include "captains/CaptainTables.h"
#include "captains/JianZhangChangePanel.h"
#include "captains/JianZhangOptData.h"
#include "lineup/LineupCaptains.h"
#include "medals/DecorationChangePanel.h"
#include "medals/DecorationDataSystem.h"
#include "medals/DecorationViews.h"
#include "support/NodeCheck.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipsDetailpanelB.h"
#include "toolkit/LoadingFrame.h"

#include "medals.pb.h"

#include <tuple>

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
    tap(panel().slotEntry(1));
    // From level 50 the card's captain area opens the captain page: the captain's bonuses at its
    // rank and level, and which of its skills work on this ship.
    tap(find(panel().cardOf(1), "jianzhang_bg_no"));
    engine::Node* captainPage = find(root(), "jianzhang");
    ASSERT_TRUE(shown(captainPage));
    engine::Node* middle = find(captainPage, "middle");
    const auto values = CaptainRules::valuesAt(*grant, 1, grant->activeLvLimit2);
    EXPECT_EQ(text(find(middle, "value_1")), CaptainRules::valueText(values.v[0]));
    const auto c = LineupCaptains::captainOf(LineupCaptains::records().front(), false);
    const auto [first, second] = LineupCaptains::activeSkills(*c, LineupCaptains::records().front());
    EXPECT_EQ(text(find(middle, "title_2_comment_2")), std::to_string(first + second));
    EXPECT_EQ(testsupport::screenFaults(nullptr, {captainPage}), "") << "the captain page";
    // A tap on another filled slot redraws it for that slot; its change button opens the choice.
    tap(panel().slotEntry(2));
    EXPECT_EQ(panel().captainPageSlot(), 2);
    tap(find(captainPage, "down"), "btn_3", "btn_red");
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

namespace {

using namespace lineuptest;

class DecorationViewTest : public LineupEnv {
protected:
    void sendSouls(const std::vector<std::tuple<std::string, int, std::string>>& souls) {
        DseSoulList m;
        m.mutable_soul();
        for (const auto& [id, kind, ship] : souls) {
            SoulData* d = m.mutable_soul()->add_list();
            d->set_id(id);
            d->set_soulid(kind);
            if (!ship.empty()) d->set_equipedshipid(ship);
        }
        serverSends(m);
    }
    // The line-up opened on its decoration view, as the medal screens' equip button opens it.
    void openOnMedals(const std::vector<std::string>& souls) {
        givenPlayer(55);
        MarineSystem::SetMarineSystem_Open(true, false, true);
        sentNames();
        sendShips({ship("501", VALIANT + 5, 30, "Resolute")});
        DseSoldierList m;
        SoldierData* d = m.add_soldierlist();
        d->set_shipid("501");
        for (const auto& s : souls) d->add_soullist(s);
        m.set_captionid("501");
        serverSends(m);
        ASSERT_NE(MarinePanel::instance(), nullptr);
    }
    static engine::Node* item(const char* row, const char* name) { return find(find(find(root(), "dec"), row), name); }
};

TEST_F(DecorationViewTest, SlotsOpenWithThePlayersLevelAndAWornMedalShowsItsBonus) {
    sendSouls({{"d1", 30401, "501"}, {"d2", 20201, ""}});
    openOnMedals({"d1", "0", "0", "0", "0", "0"});
    EXPECT_TRUE(panel().decorationView());
    EXPECT_TRUE(shown(find(root(), "dec")));
    EXPECT_FALSE(shown(find(root(), "up")));
    EXPECT_FALSE(shown(find(root(), "btn_quickequip")));
    // Level 55: slots 4 to 6 are locked at 60, 70 and 80 and take no touch.
    const char* locked[][2] = {{"bottom", "left_item"}, {"bottom", "center_item"}, {"bottom", "right_item"}};
    const int levels[] = {60, 70, 80};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(text(find(item(locked[i][0], locked[i][1]), "name")), std::to_string(levels[i]) + lang("DecEquipPanel_txt_lock"));
    tap(find(item("bottom", "left_item"), "dec_item"));
    EXPECT_TRUE(sentNames().empty());
    // The worn one: its name, level and property line.
    const auto worn = DecorationDataSystem::getDecDataBySid("d1");
    ASSERT_TRUE(worn.has_value());
    EXPECT_EQ(text(find(item("top", "left_item"), "name")), worn->name);
    EXPECT_EQ(text(find(find(find(find(root(), "dec"), "center"), "item_a"), "txt")),
              DecorationViews::propName(worn->buff) + "+" + DecorationDataSystem::getPropValue(*worn, worn->lvl));
    EXPECT_EQ(testsupport::screenFaults(), "") << "the decoration view";

    // An empty slot opens the change screen; the equip answer floats the new bonus and refreshes.
    tap(find(item("top", "center_item"), "dec_item"));
    ASSERT_NE(DecorationChangePanel::instance(), nullptr);
    DseEquipSoul refused;
    refused.set_res(5);
    serverSends(refused);
    EXPECT_EQ(lastToast(), lang("DecEquipPanel_txt_tips_5"));
    EXPECT_NE(DecorationChangePanel::instance(), nullptr);
    DseEquipSoul done;
    done.set_soulid("d2");
    done.set_pos(1);
    serverSends(done);
    EXPECT_EQ(DecorationChangePanel::instance(), nullptr);
    const auto fresh = DecorationDataSystem::getDecDataBySid("d2");
    ASSERT_TRUE(fresh.has_value());
    const auto f = floated();
    ASSERT_FALSE(f.empty());
    EXPECT_EQ(f.back().first, DecorationViews::propName(fresh->buff) + "+" + DecorationDataSystem::getPropValue(*fresh, fresh->lvl));
    // The parts button goes back to the part slots.
    tap(find(find(find(find(root(), "dec"), "center"), "btn_parts"), "btn"));
    EXPECT_FALSE(panel().decorationView());
    EXPECT_TRUE(shown(find(root(), "up")));
}

}  // namespace
