// Formations against the in-process peer: the tables and the model, the formation view inside the
// line-up with its drag arrangement, use and level-up, and the three formation popups.

#include "lineup_env.h"

#include "lineup/FormationTables.h"
#include "frame/Toasts.h"
#include "support/NodeCheck.h"
#include "lineup/LineupRequests.h"
#include "lineup/StaffPanel.h"
#include "toolkit/LoadingFrame.h"
#include "frame/SpriteHelpers.h"
#include "toolkit/QualitySystem.h"

#include <functional>

namespace {

using namespace lineuptest;

class FormationTest : public LineupEnv {
protected:
    std::vector<ShipData> ships() {
        return {ship("501", VALIANT + 5, 30, "Resolute"), ship("503", KESTREL, 20, "Swift"), ship("504", TEMPEST, 18, "Albatross")};
    }
    // The line-up open on its formation view, as the campaign and the lost battles open it.
    void openFormations(int level, const std::vector<std::string>& tactic) {
        givenPlayer(level);
        MarineSystem::SetMarineSystem_Open(true, true);
        sentNames();
        sendFormations({{1, 3}, {2, 1}}, 1, 2);
        sendShips(ships());
        sendTactic(tactic, "501");
        sendSlots({{"501"}, {"503"}, {"504"}}, "501");
        ASSERT_NE(MarinePanel::instance(), nullptr);
        ASSERT_TRUE(FormationPanel::isDrawn());
    }
    static engine::Node* view() { return find(root(), "formation"); }
    static engine::Node* win() { return find(view(), "shipWindow"); }
    static engine::Button* button(const char* group) {
        engine::Node* g = find(win(), group);
        for (const char* n : {"btn_blue", "btn_red"})
            if (auto* b = dynamic_cast<engine::Button*>(find(g, n))) return b;
        return nullptr;
    }
};

TEST_F(FormationTest, TheTablesAndTheModelReadAsTheServerSent) {
    const ManualRow* line = ManualDataLib::getDataById(1);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->firstValue(1), 50);
    EXPECT_EQ(line->firstValue(4), 80);
    EXPECT_EQ(ManualDataLib::getDataList().size(), 6u);
    EXPECT_EQ(ManualUpdateDataLib::getCostAndCountByLevel(99), (std::pair<int, long long>{0, 0}));
    EXPECT_EQ(ManualstarDataLib::getDataByLevel(0), nullptr);
    const auto none = ManualstarDataLib::getTotalDataByLevel(0);
    EXPECT_EQ(none.huogong, "0%");
    EXPECT_EQ(none.shengming, "0%");
    // Star 3: rows 1 to 3 (fire attack 1.00 %, fire defence 1.50 %, hull 2.00 %).
    const auto three = ManualstarDataLib::getTotalDataByLevel(3);
    EXPECT_EQ(three.huogong, "1%");
    EXPECT_EQ(three.huofang, "1.5%");
    EXPECT_EQ(three.shengming, "2%");
    EXPECT_EQ(ManualstarDataLib::percent(1250), "12.5%");

    // A record without its level is level 1; a message without a star level reads 0.
    FormationOptData::setStarLevel(4);
    DseShipFormationInfo m;
    m.add_data()->set_id(3);
    m.set_selectformation(3);
    serverSends(m);
    EXPECT_EQ(FormationOptData::getLevelById(3), 1);
    EXPECT_EQ(FormationOptData::getLevelById(2), 0);
    EXPECT_EQ(FormationOptData::getStarLevel(), 0);
    EXPECT_EQ(FormationOptData::getSelectFormation(), 3);
}

TEST_F(FormationTest, UseAndLevelUpRepliesToastByTheirCodes) {
    struct C {
        bool levelUp;
        int code;
        const char* toast;
    };
    for (const C c : {C{false, 1, "panel_formation_windWord1"}, C{false, 0, "panel_formation_windWord2"},
                      C{true, -1, "panel_formation_windWord3"}, C{true, 1, "panel_formation_windWord2"},
                      C{true, 2, "panel_parts_upgrade_txt_windword_4"}, C{true, 3, "panel_formation_windWord4"},
                      C{true, 4, "panel_parts_upgrade_txt_windword_3"}}) {
        GlobalSystem::loadToasts();
        if (c.levelUp) {
            SocketSender::formationLevelUp(2);
            EXPECT_EQ(lastOf<DceShipFormationLevelUp>("DceShipFormationLevelUp").id(), 2);
            DseShipFormationLevelUp r;
            r.set_errorcode(c.code);
            EXPECT_NE(LoadingFrame::overlay(), nullptr);
            serverSends(r);
        } else {
            SocketSender::formationUse(2);
            EXPECT_EQ(lastOf<DceShipFormationChoose>("DceShipFormationChoose").formationid(), 2);
            DseShipFormationChoose r;
            r.set_errorcode(c.code);
            serverSends(r);
        }
        EXPECT_EQ(lastToast(), lang(c.toast)) << c.levelUp << " " << c.code;
        seconds(0.5);
        EXPECT_EQ(LoadingFrame::overlay(), nullptr) << c.code;
    }
    EXPECT_EQ(FormationOptData::getSelectFormation(), 0);  // only the info message changes it
}

TEST_F(FormationTest, OpeningCompletesTheArrangementAndADragSwapsTwoPositions) {
    // Swift and Albatross stand at no position: they go to the first free ones, 1 and 2.
    openFormations(35, {"0", "0", "501", "0", "0", "0", "0", "0"});
    auto completed = lastOf<DceSetTactic>("DceSetTactic");
    ASSERT_EQ(completed.shipids_size(), 8);
    EXPECT_EQ(completed.shipids(0), "503");
    EXPECT_EQ(completed.shipids(1), "504");
    EXPECT_EQ(completed.shipids(2), "501");
    EXPECT_FALSE(shown(panel().pager()));
    EXPECT_TRUE(shown(view()));
    // The view shows what it read until the next refresh; the saved line-up then has the three.
    sendTactic({"503", "504", "501", "0", "0", "0", "0", "0"});
    FormationPanel::refresh();
    // Resolute's name: the name in its quality colour, the remould stage from its "+" in green.
    const auto [head, stage] = GlobalSystem::getShipName(owned("501")->baseData->name);
    ASSERT_TRUE(stage.has_value());
    std::vector<std::pair<std::string, engine::Color3B>> resolute;
    for (int slot = 1; slot <= 8; ++slot) {
        std::vector<std::pair<std::string, engine::Color3B>> runs;
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            if (auto* l = dynamic_cast<engine::Label*>(n)) {
                if (l->isVisible() && !l->string().empty()) runs.emplace_back(l->string(), l->color());
                return;  // a run's shadow is its own child
            }
            for (const auto& c : n->children()) walk(c.get());
        };
        if (engine::Node* name = find(FormationPanel::slotNode(slot), "ship_name"); name && shown(name)) walk(name);
        if (!runs.empty() && runs.front().first == head) resolute = runs;
    }
    using Run = std::pair<std::string, engine::Color3B>;
    const engine::Color3B quality = QualitySystem::getColorByQuality(owned("501")->baseData->quality).value_or(engine::Color3B{});
    EXPECT_EQ(resolute, (std::vector<Run>{Run{head, quality}, Run{*stage, engine::Color3B{2, 254, 45}}}));
    // Screen slot 2 shows position 1 (Swift), slot 4 position 2, slot 1 position 5 (empty).
    EXPECT_FALSE(shown(FormationPanel::slotNode(1)));
    EXPECT_TRUE(shown(FormationPanel::slotNode(2)));
    // Touching an empty slot drags nothing and sends nothing.
    const engine::Vec2 emptyHome = win()->convertToWorldSpace(FormationPanel::slotNode(1)->position());
    dragFrom(emptyHome, 0, -120);
    EXPECT_TRUE(sentNames().empty());
    // Swift (slot 2, position 1) dropped on slot 1 (position 5): it moves there.
    const engine::Vec2 from = win()->convertToWorldSpace(FormationPanel::slotNode(2)->position());
    dragFrom(from, emptyHome.x - from.x, emptyHome.y - from.y);
    auto moved = lastOf<DceSetTactic>("DceSetTactic");
    EXPECT_EQ(moved.shipids(0), "0");
    EXPECT_EQ(moved.shipids(4), "503");
    EXPECT_EQ(moved.shipids(1), "504");
    EXPECT_FALSE(shown(FormationPanel::slotNode(2)));  // position 1 is empty now
    EXPECT_TRUE(shown(FormationPanel::slotNode(1)));
    // Dropped outside every slot: back home, nothing sent.
    const engine::Vec2 four = win()->convertToWorldSpace(FormationPanel::slotNode(4)->position());
    dragFrom(four, -600, 0);
    EXPECT_TRUE(sentNames().empty());
    EXPECT_TRUE(shown(FormationPanel::slotNode(4)));
}

TEST_F(FormationTest, TheFormationInUseCannotBeUsedAgainAndLevelUpWaitsForLevelThirty) {
    openFormations(29, {"501", "503", "504", "0", "0", "0", "0", "0"});
    EXPECT_EQ(testsupport::screenFaults(), "") << "the formation view";
    EXPECT_EQ(FormationPanel::shownFormation(), 1);
    EXPECT_FALSE(button("useBt")->isEnabled());
    EXPECT_FALSE(button("updateBt")->isEnabled());
    EXPECT_EQ(text(find(win(), "buff1V")), "70");  // level 3: 50 + 2 x 10
    EXPECT_EQ(text(find(win(), "levelV")), "3/10");
    EXPECT_TRUE(shown(find(win(), "starV")));
    FormationPanel::choose(2);
    EXPECT_TRUE(button("useBt")->isEnabled());
    EXPECT_EQ(text(find(win(), "buff2")), ManualDataLib::getDataById(2)->intro2 + " :");
    tap(button("useBt"));
    EXPECT_EQ(lastOf<DceShipFormationChoose>("DceShipFormationChoose").formationid(), 2);
    serverSends(DseShipFormationChoose{});
    seconds(0.5);  // the busy overlay goes
    // A locked formation shows its unlock hint and neither button works.
    FormationPanel::choose(5);
    EXPECT_TRUE(shown(find(win(), "lock")));
    EXPECT_FALSE(button("useBt")->isEnabled());
    EXPECT_NE(shownText(find(win(), "lockdes")).find("2"), std::string::npos);  // chapter 2
    // The formation button hides the view and shows the strip and the pager again.
    tap(root(), "btn_formation", "btn_red");
    EXPECT_FALSE(shown(view()));
    EXPECT_TRUE(shown(panel().pager()));
    // Pressed again it asks for the saved line-up and the reply draws the view once more.
    tap(root(), "btn_formation", "btn_red");
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"DceGetTactic"}));
    sendTactic({"501", "503", "504", "0", "0", "0", "0", "0"});
    EXPECT_TRUE(shown(view()));
}

TEST_F(FormationTest, AtLevelThirtyTheLevelUpWindowShowsTheCostAndSendsTheRequest) {
    givenBag({{FORMATION_MANUAL_ITEM, 2}});
    openFormations(30, {"501", "503", "504", "0", "0", "0", "0", "0"});
    ASSERT_TRUE(button("updateBt")->isEnabled());
    tap(button("updateBt"));
    engine::Node* up = find(view(), "updateWindow");
    EXPECT_TRUE(shown(up));
    EXPECT_FALSE(shown(win()));
    const auto [manuals, gold] = ManualUpdateDataLib::getCostAndCountByLevel(4);
    EXPECT_EQ(text(find(find(up, "item1"), "count")), "2/" + std::to_string(manuals));
    EXPECT_EQ(text(find(find(up, "item2"), "name")), std::to_string(gold) + lang("panel_reward_txt_comment_1"));
    tap(up, "upgradeBt", "btn_red");
    EXPECT_EQ(lastOf<DceShipFormationLevelUp>("DceShipFormationLevelUp").id(), 1);
    DseShipFormationLevelUp levelled;
    levelled.set_errorcode(-1);
    serverSends(levelled);
    EXPECT_EQ(lastToast(), lang("panel_formation_windWord3"));
    seconds(0.5);
    tap(up, "cancelBt", "btn_blue");
    EXPECT_TRUE(shown(win()));
}

TEST_F(FormationTest, TheStarListOrdersReachedStarsFirstAndTheStarUpPopupNamesTheStar) {
    struct C {
        int star;
        std::vector<int> rows;
    };
    // Each group in the table's order: the star of the highest level first.
    for (const C& c : {C{0, {-2, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}}, C{3, {-1, 3, 2, 1, -2, 10, 9, 8, 7, 6, 5, 4}},
                       C{10, {-1, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, -2}}}) {
        FormationOptData::setStarLevel(c.star);
        FormationStarPanel::open();
        ASSERT_NE(FormationStarPanel::instance(), nullptr);
        EXPECT_EQ(FormationStarPanel::instance()->rows(), c.rows) << c.star;
        EXPECT_EQ(testsupport::screenFaults(), "") << "the star list at " << c.star;
        FormationStarPanel::instance()->closePanel();
    }
    DseShipFormationStarUp up;
    up.set_level(3);
    serverSends(up);
    ASSERT_NE(FormationUpgrade::instance(), nullptr);
    EXPECT_EQ(testsupport::screenFaults(), "") << "the star-up popup";
    EXPECT_EQ(text(find(FormationUpgrade::instance()->layout(), "star")), ManualstarDataLib::getDataByLevel(3)->name);
    FormationUpgrade::instance()->closePanel();
    seconds(0.5);
    up.set_level(11);  // no such star: opens and closes at once
    serverSends(up);
    EXPECT_EQ(FormationUpgrade::instance(), nullptr);
    seconds(0.5);
    EXPECT_EQ(LoadingFrame::overlay(), nullptr);
}

TEST_F(FormationTest, TheUnlockPopupShowsTheBonusesAndItsGoButtonAsksForTheFormations) {
    FormationGetPanel::open(1);  // one bonus only
    ASSERT_NE(FormationGetPanel::instance(), nullptr);
    engine::Node* popup = FormationGetPanel::instance()->layout();
    EXPECT_EQ(text(find(popup, "name")), ManualDataLib::getDataById(1)->name);
    EXPECT_FALSE(shown(find(popup, "buff2")));
    FormationGetPanel::instance()->closePanel();
    FormationGetPanel::open(2);
    popup = FormationGetPanel::instance()->layout();
    EXPECT_TRUE(shown(find(popup, "buff2")));
    EXPECT_EQ(testsupport::screenFaults(), "") << "the unlock popup";
    tap(popup, "gotoBt", "btn_blue");
    EXPECT_EQ(FormationGetPanel::instance(), nullptr);
    EXPECT_TRUE(FormationOptData::getNeedGoTo());
    // An unlock notice waits for the end of the next battle.
    DseShipFormationAddNotice notice;
    notice.set_id(4);
    serverSends(notice);
    EXPECT_EQ(FormationOptData::getNewFormation(), 4);
}

}  // namespace

namespace {

using namespace lineuptest;

class StaffTest : public LineupEnv {};

TEST_F(StaffTest, DropsSwapPositionsOnTheCopyAndSaveSendsAllEight) {
    sendShips({ship("501", VALIANT + 5, 30, "Resolute"), ship("503", KESTREL, 20, "Swift")});
    sendTactic({"501", "503", "0", "0", "0", "0", "0", "0"});
    StaffPanel::open();
    ASSERT_NE(StaffPanel::instance(), nullptr);
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"DceGetTactic"}));
    StaffPanel& staff = *StaffPanel::instance();
    // No flagship in the saved line-up.
    EXPECT_EQ(text(find(find(staff.layout(), "bottom"), "flagship")), lang("panle_StaffPanel_txt_noSkill"));
    auto world = [&](int card) { return staff.layout()->convertToWorldSpace(staff.home(card)); };
    // Card 2 shows position 1 (Resolute); card 1 position 5 (empty). Pressing the empty card drags nothing.
    EXPECT_EQ(text(find(staff.card(2), "ship_name")), owned("501")->baseData->name);
    dragFrom(world(1), world(2).x - world(1).x, world(2).y - world(1).y);
    EXPECT_EQ(staff.positions()[0], "501");
    // A tap changes nothing; Resolute dropped on the empty card moves there.
    tapAt(world(2));
    EXPECT_EQ(staff.positions()[0], "501");
    dragFrom(world(2), world(1).x - world(2).x, world(1).y - world(2).y);
    EXPECT_EQ(staff.positions()[0], "");
    EXPECT_EQ(staff.positions()[4], "501");
    EXPECT_EQ(staff.card(2)->position(), staff.home(2));
    EXPECT_EQ(text(find(staff.card(1), "ship_name")), owned("501")->baseData->name);
    // Dropped outside every card: nothing changes.
    dragFrom(world(4), 0, 400);
    EXPECT_EQ(staff.positions()[1], "503");
    // Swift cannot lead.
    staff.setCaption("503");
    EXPECT_EQ(lastToast(), lang("panel_StaffPanel_txt_windword_5"));
    EXPECT_EQ(staff.flagship(), "");
    tap(staff.layout(), "btn_keep_formation", "btn_blue");
    const auto saved = lastOf<DceSetTactic>("DceSetTactic");
    ASSERT_EQ(saved.shipids_size(), 8);
    EXPECT_EQ(saved.shipids(0), "0");
    EXPECT_EQ(saved.shipids(4), "501");
    EXPECT_EQ(ShipOptData::getActiveShipList()[0]->serverData.id(), "501");  // the model waits for the server
    EXPECT_EQ(testsupport::screenFaults(), "");
}

}  // namespace
