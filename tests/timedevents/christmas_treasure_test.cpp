// The Christmas treasure through the whole client and the stand-in: the HUD icon asks for the
// treasure state, which builds the screen; the rows' prices, rewards and exchanges left; an
// exchange's reward popup and refusals. And both Christmas icons opening and closing by the server
// clock, with the screens' countdowns.

#include "christmas_env.h"

#include "player/ItemsShowPanel.h"
#include "timedevents/ChristmasTreasurePanel.h"
#include "timedevents/ChristmasTreePanel.h"
#include "welfare/ActivityPanel.h"

namespace {

using namespace christmastest;

class ChristmasTreasureTest : public ChristmasEnv {
protected:
    static ChristmasTreasurePanel* panel() { return ChristmasTreasurePanel::instance(); }
    static engine::Node* w(std::string_view name) { return panel() ? panel()->getChild(name) : nullptr; }
    // The row widget showing table row i, when one does.
    static engine::Node* item(int i) {
        engine::Node* out = nullptr;
        if (panel() && panel()->list())
            panel()->list()->runFuncDisplayItems([&out, i](ListItem* it, int index) {
                if (index == i && it) out = it->view().get();
            });
        return out;
    }
    static engine::Button* exchangeButton(int i) { return button(in(item(i), "btn", "btn")); }
    void openFromHud() {
        ASSERT_NO_FATAL_FAILURE(tapActivity("btn_christmasTreature"));
        EXPECT_EQ(sent("DceChristmasMineral"), 1);
        EXPECT_TRUE(covered());
        ASSERT_TRUE(playUntil([] { return panel() != nullptr; }));
        EXPECT_TRUE(playUntil([] { return !covered(); })) << "the reply takes the overlay down";
    }
    void exchange(int i) {
        ASSERT_TRUE(playUntil([] { return !covered(); }));
        ASSERT_NE(exchangeButton(i), nullptr);
        tapNode(exchangeButton(i));
    }
    static std::vector<std::string> counts() {
        std::vector<std::string> out;
        for (int k = 1; k <= 5; ++k) out.push_back(text(w("count" + std::to_string(k))));
        return out;
    }
    static std::string rewardName(int type, int id, int count) {
        const auto d = ActivityPanel::getItemByData(type, id, count);
        return d ? (d->fullname.empty() ? d->name : d->fullname) : std::string("<none>");
    }
};

TEST_F(ChristmasTreasureTest, TheRowsShowTheirPricesAndWhatIsLeftAndAnExchangeWaitsForTheNextState) {
    ASSERT_NO_FATAL_FAILURE(openFromHud());
    EXPECT_EQ(topLayout(), "panel_wishTreasure");
    EXPECT_EQ(counts(), (std::vector<std::string>{"4", "3", "6", "5", "2"}));
    EXPECT_EQ(text(w("own")), lang("panel_christmasTreature_own"));
    // Row 1: no limit. Row 2: 5 of 5 left, no crown price (four slots, three plus signs), no ring
    // price still shown as X0. Row 3: 1 of 1.
    EXPECT_EQ(text(in(item(1), "last")), lang("panel_christmasTreature_limit"));
    EXPECT_TRUE(exchangeButton(1)->isEnabled());
    EXPECT_EQ(text(in(item(1), "name")), rewardName(1, 1002, 1));
    EXPECT_EQ(text(in(item(2), "last")), lang("panel_christmasTreature_last", 5, 5));
    EXPECT_EQ(text(in(item(2), "name")), rewardName(7, 103, 3) + "*3");
    EXPECT_TRUE(shown(in(item(2), "item2")));
    EXPECT_EQ(text(in(in(item(2), "item2"), "count")), "X0");
    EXPECT_EQ(text(in(in(item(2), "item2"), "name")), lang("panel_christmasTreature_name2"));
    EXPECT_FALSE(shown(in(item(2), "item5")));
    EXPECT_FALSE(shown(in(item(2), "add4")));
    EXPECT_TRUE(shown(in(item(2), "add3")));
    EXPECT_TRUE(shown(in(item(1), "item5")));
    EXPECT_EQ(text(in(item(3), "last")), lang("panel_christmasTreature_last", 1, 1));
    EXPECT_EQ(text(in(exchangeButton(1), "txt")), lang("panel_christmasTree_tobuy"));

    // Row 3 costs more treasures than held: the server refuses.
    exchange(3);
    EXPECT_EQ(sent("DceChristmasMineralStart"), 1);
    ASSERT_TRUE(playUntil([] { return lastToast() == lang("panel_christmasTreature_notEnough"); }));
    EXPECT_EQ(BagChestOpenPanel::instance(), nullptr);
    exchange(1);
    ASSERT_TRUE(playUntil([] { return BagChestOpenPanel::instance() != nullptr; }));
    EXPECT_EQ(testsupport::sheetsOf(*BagChestOpenPanel::instance()),
              testsupport::rewardPopupSheets(testsupport::RewardArt::Goods));
    EXPECT_EQ(counts(), (std::vector<std::string>{"4", "3", "6", "5", "2"})) << "until the next state";
    BagChestOpenPanel::close();
    ChristmasTreasurePanel* first = panel();
    SocketSender::DceChristmasMineral();
    ASSERT_TRUE(playUntil([] { return counts()[0] == "3"; }));
    EXPECT_EQ(counts(), (std::vector<std::string>{"3", "2", "5", "4", "1"}));
    EXPECT_EQ(panel(), first) << "redrawn, not built twice";

    // The single-kind rows show one slot: row 16 its rings, row 17 its crowns; gold by name alone.
    panel()->list()->rollListByindex(17);
    play(2);
    ASSERT_NE(item(16), nullptr);
    for (const char* hidden : {"item1", "item2", "item4", "item5", "add1", "add2", "add3", "add4"})
        EXPECT_FALSE(shown(in(item(16), hidden))) << hidden;
    EXPECT_TRUE(shown(in(item(16), "item3")));
    EXPECT_EQ(text(in(in(item(16), "item3"), "count")), "X3");
    EXPECT_EQ(text(in(in(item(16), "item3"), "name")), lang("panel_christmasTreature_name2"));
    EXPECT_EQ(text(in(item(16), "name")), rewardName(3, 0, 20000));
    // Here gold too opens the reward list.
    tapNode(in(item(16), "icon"));
    ASSERT_TRUE(BagChestOpenPanel::instance() != nullptr);
    EXPECT_EQ(testsupport::sheetsOf(*BagChestOpenPanel::instance()),
              testsupport::rewardPopupSheets(testsupport::RewardArt::Own));
    BagChestOpenPanel::close();
    play(2);
    ASSERT_NE(item(17), nullptr);
    EXPECT_EQ(text(in(in(item(17), "item3"), "name")), lang("panel_christmasTreature_name5"));
    EXPECT_EQ(text(in(in(item(17), "item3"), "count")), "X4");

    tapNode(w("closeBt"));
    play(2);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_FALSE(ChristmasOptData::treatureIsOpen());
}

class ChristmasUsedUpTest : public ChristmasTreasureTest {
protected:
    void SetUp() override {
        change = [](nlohmann::json& j) { j["christmas"]["treasure"]["surplus"] = {1, 0, 1}; };
        ChristmasTreasureTest::SetUp();
    }
};

TEST_F(ChristmasUsedUpTest, ARowWithNoneLeftIsGreyAndAUsedUpExchangeIsRefused) {
    ASSERT_NO_FATAL_FAILURE(openFromHud());
    EXPECT_EQ(text(in(item(2), "last")), lang("panel_christmasTreature_last", 0, 5));
    EXPECT_FALSE(exchangeButton(2)->isEnabled());
    exchange(1);
    ASSERT_TRUE(playUntil([] { return BagChestOpenPanel::instance() != nullptr; }));
    BagChestOpenPanel::close();
    // The screen still shows one left until the next state; the server knows better.
    EXPECT_TRUE(exchangeButton(1)->isEnabled());
    exchange(1);
    ASSERT_TRUE(playUntil([] { return lastToast() == lang("panel_christmasTreature_already"); }));
}

class ChristmasTreasureOverTest : public ChristmasTreasureTest {
protected:
    void SetUp() override {
        treasurePeriod.end = T0 - 1;
        ChristmasTreasureTest::SetUp();
    }
};

TEST_F(ChristmasTreasureOverTest, EveryStateBuildsTheScreenAndAnExchangeAfterTheEndIsRefused) {
    EXPECT_FALSE(onStrip("btn_christmasTreature"));
    SocketSender::DceChristmasMineral();
    ASSERT_TRUE(playUntil([] { return panel() != nullptr; }));
    playSeconds(2);
    EXPECT_EQ(text(w("lastTime")), "") << "opened after the end";
    exchange(1);
    ASSERT_TRUE(playUntil([] { return lastToast() == lang("panel_christmasTreature_finish"); }));
}

// Both icons by the server clock: hidden the second before the start, shown from its second;
// shown the second before the end, gone at its second, when the open screen's countdown gives the
// event-over toast once and keeps its last text; in the server zones +8 and -5. The switch covers
// its end second itself and is off from the next.
struct Boundary {
    const char* icon;
    bool tree;
    int zone;
};

class ChristmasBoundaryTest : public ChristmasEnv, public testing::WithParamInterface<Boundary> {
protected:
    void SetUp() override {
        zone = GetParam().zone;
        Period& p = GetParam().tree ? treePeriod : treasurePeriod;
        p.start = T0 + 3;
        p.end = T0 + 20;
        ChristmasEnv::SetUp();
    }
    // The event's open flag, which the HUD reads each second (the open screen covers the HUD).
    static bool online() {
        return GetParam().tree ? YYActivitySystem::getChristmasTreeIsOpenFlag()
                               : YYActivitySystem::getChristmasTreatureIsOpenFlag();
    }
    static BasePanel* screen() {
        return GetParam().tree ? static_cast<BasePanel*>(ChristmasTreePanel::instance())
                               : static_cast<BasePanel*>(ChristmasTreasurePanel::instance());
    }
};

TEST_P(ChristmasBoundaryTest, TheIconShowsFromTheStartToTheEndAndTheCountdownEndsOnce) {
    const char* icon = GetParam().icon;
    ASSERT_LT(now(), T0 + 2);
    ASSERT_TRUE(playTo(T0 + 2));
    EXPECT_FALSE(onStrip(icon)) << "the second before the start";
    ASSERT_TRUE(playTo(T0 + 3));
    play(1);
    EXPECT_TRUE(onStrip(icon)) << "the second of the start";

    ASSERT_NO_FATAL_FAILURE(tapActivity(icon));
    ASSERT_TRUE(playUntil([] { return screen() != nullptr; }));
    ASSERT_TRUE(playUntil([] { return text(screen()->getChild("lastTime")) != ""; }));
    const std::string last = lang("panel_christmasTree_last", 0, 0, 0);
    EXPECT_EQ(text(screen()->getChild("lastTime")), last);

    ASSERT_TRUE(playTo(T0 + 19));
    play(1);
    EXPECT_TRUE(online()) << "the second before the end";
    EXPECT_EQ(toastsShowing(lang("panel_christmasTreature_finish")), 0);
    ASSERT_TRUE(playTo(T0 + 20));
    play(1);
    EXPECT_TRUE(online()) << "the second of the end, which the switch still covers";
    EXPECT_EQ(toastsShowing(lang("panel_christmasTreature_finish")), 1) << "the countdown's end";
    ASSERT_TRUE(playTo(T0 + 21));
    play(1);
    EXPECT_FALSE(online()) << "the second after the end";
    ASSERT_TRUE(playTo(T0 + 23));
    EXPECT_EQ(toastsShowing(lang("panel_christmasTreature_finish")), 1) << "once";
    EXPECT_EQ(text(screen()->getChild("lastTime")), last);
    EXPECT_NE(screen(), nullptr) << "the screen stays open";
}

INSTANTIATE_TEST_SUITE_P(Events, ChristmasBoundaryTest,
                         testing::Values(Boundary{"btn_christmasTree", true, 8}, Boundary{"btn_christmasTreature", false, 8},
                                         Boundary{"btn_christmasTree", true, -5},
                                         Boundary{"btn_christmasTreature", false, -5}),
                         [](const testing::TestParamInfo<Boundary>& info) {
                             return std::string(info.param.tree ? "Tree" : "Treasure") +
                                    (info.param.zone < 0 ? "ZoneMinus" : "Zone") + std::to_string(std::abs(info.param.zone));
                         });

}  // namespace
