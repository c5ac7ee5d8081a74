// The captain configuration page, the captain page and the decoration view of the line-up,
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
#include "support/TapCheck.h"
#include "support/TextCheck.h"
#include "engine/Director.h"
#include "engine/Touch.h"

#include "medals.pb.h"

#include <tuple>

namespace {

using namespace lineuptest;

class ViewTest : public LineupEnv {
protected:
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

TEST_F(ViewTest, TheCaptainPageCountsActiveSkillsAndItsButtonChangesTheCaptain) {
    givenPlayer(55);
    const CaptainRow* grant = CaptainDataLib::getDataBtId(5013);  // country 1, battleships and carriers
    ASSERT_NE(grant, nullptr);
    sendCaptains({{5013, grant->activeLvLimit2}, {3002, 1}});
    openLineup(55, {ship("501", VALIANT + 5, 30), ship("503", KESTREL, 20)}, {{"501", {}, 5013}, {"503", {}, 3002}}, "501");
    // The captain entry ends the strip, below its window: the strip is dragged up to it first.
    drag(panel().slotEntry(1), 0, 400);
    seconds(0.5);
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
    EXPECT_EQ(testsupport::screenFaults(nullptr, {page}), "") << "the configuration page";
    // A slot tap hides the page again (the strip dragged back down to the slots).
    drag(panel().captainEntry(), 0, -400);
    seconds(0.5);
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

// The card's captain area answers as the finger comes down on it, not as it lifts.
TEST_F(ViewTest, TheCaptainAreaOpensTheCaptainPageAsTheTouchBegins) {
    givenPlayer(55);
    sendCaptains({{5013, 1}});
    openLineup(55, {ship("501", VALIANT + 5, 30)}, {{"501", {}, 5013}}, "501");
    const auto at = testsupport::clickPoint(find(panel().cardOf(1), "jianzhang_bg_no"));
    ASSERT_TRUE(at);
    auto& touch = engine::Director::instance().touchDispatcher();
    touch.began(*at);
    EXPECT_TRUE(shown(find(root(), "jianzhang")));
    EXPECT_EQ(panel().captainPageSlot(), 1);
    touch.ended(*at);
    // The page's ship name is the card's block: 460 by 30 in 22 points.
    const auto name = testsupport::textBlockIn(find(find(find(root(), "jianzhang"), "up"), "ship_type"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->size.width, 460);
    EXPECT_EQ(name->fontSize, 22);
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
