// The part upgrade and remould screens, opened from the parts screen's cells, with their checks,
// the server's result codes and the buttons a lost reply must not leave dead.

#include "parts_env.h"

#include "channels/ViplDataLib.h"
#include "frame/MainSystem.h"
#include "frame/Toasts.h"
#include "parts/PartsTransformPanel.h"
#include "parts/PartsUpgradePanel.h"
#include "toolkit/LoadingFrame.h"

#include <algorithm>
#include <fstream>
#include <string>

namespace {

using namespace partstest;

class PartsUpgradeTest : public PartsEnv {
protected:
    // The upgrade screen of the only part, from its cell's red button.
    void openUpgrade(const PartsData& p) {
        openParts({p});
        tap(cell(1), "btn_red", "btn_red");
        ASSERT_NE(PartsUpgradePanel::instance(), nullptr);
    }
    void openRemould(const PartsData& p) {
        openParts({p});
        tap(cell(1), "btn_blue", "btn_blue");
        ASSERT_NE(PartsTransformPanel::instance(), nullptr);
    }
    static engine::Node* up(std::string_view name) { return find(find(PartsUpgradePanel::instance()->layout(), "right"), name); }
    static engine::Node* re(std::string_view name) { return find(find(PartsTransformPanel::instance()->layout(), "right"), name); }
    void press(engine::Node* layout, const char* group) { tap(layout, group, group); }
    // The colour of the newest toast's text.
    static engine::Color3B toastColour() {
        const auto toasts = GlobalSystem::liveToasts();
        if (toasts.empty()) return {};
        for (const auto& c : toasts.back()->children())
            if (auto* l = dynamic_cast<engine::Label*>(c.get())) return l->color();
        auto* l = dynamic_cast<engine::Label*>(toasts.back().get());
        return l ? l->color() : engine::Color3B{};
    }
    // The VIP table of the deployment: upgrading all from VIP 4, or (on) at every level.
    void allowUpgradeAll(bool on) {
        std::string table = "level\tc2\tc3\tc4\tc5\tc6\tc7\tautoShipUp\tautoPartUp\n"
                            "whole\twhole\twhole\twhole\twhole\twhole\twhole\twhole\twhole\n";
        for (int level = 0; level <= 4; ++level)
            table += std::to_string(level) + "\t0\t0\t0\t0\t0\t0\t0\t" + (on || level == 4 ? "1" : "0") + "\n";
        std::ofstream(writableDir() + "vip.txt", std::ios::binary) << table;
        ViplDataLib::processData(writableDir(), "vip.txt");
    }
};

TEST_F(PartsUpgradeTest, TheScreenShowsTheNextLevelItsGainAndItsGold) {
    givenPlayer(10, 359);
    openUpgrade(part("g", DECK_GUN, 3, 2));  // basic 60, 4 a level; bonuses 100 / 250 / 400
    EXPECT_EQ(shownText(up("parts_lvl")), "34");
    EXPECT_EQ(shownText(up("value_1")), "68 + 4");
    EXPECT_EQ(shownText(up("value_2")), "2.5 %");
    EXPECT_EQ(shownText(up("parts_name")), PartDataLib::getPartById(DECK_GUN)->name + "+2");
    EXPECT_EQ(text(up("equip")), lang("PartsSystem_txt_equip_2"));
    // The gold of level 4 for a quality-2 weapon (360), red while the player has less.
    EXPECT_EQ(text(up("scince_point")), "360");
    EXPECT_EQ(up("scince_point")->color(), (engine::Color3B{255, 0, 0}));
    press(PartsUpgradePanel::instance()->layout(), "btn_red");
    EXPECT_EQ(lastToast(), lang("panel_parts_upgrade_txt_windword_4"));
    EXPECT_TRUE(sentNames().empty());
    // At three times the player's level both buttons refuse first, VIP or not.
    givenPlayer(1, 500000);
    for (const char* b : {"btn_red", "btn_blue"}) {
        GlobalSystem::loadToasts();
        press(PartsUpgradePanel::instance()->layout(), b);
        EXPECT_EQ(lastToast(), lang("panel_parts_upgrade_txt_windword_3")) << b;
    }
    EXPECT_TRUE(sentNames().empty());
    // At the table's top level: the max text, no cost.
    sendPartUpdate(part("g", DECK_GUN, 60, 0));
    EXPECT_EQ(shownText(up("parts_lvl")), lang("panel_parts_upgrade_txt_lvlmax_2"));
    EXPECT_FALSE(shown(up("scince_point")));
    EXPECT_FALSE(shown(up("value_2")));
    EXPECT_EQ(shownText(up("value_1")), std::to_string(60 + 4 * 59));
}

TEST_F(PartsUpgradeTest, UpgradeAllNeedsTheVipRightAndTheToastCountsTheLevels) {
    givenPlayer(30, 500000);
    openUpgrade(part("g", DECK_GUN, 2));
    allowUpgradeAll(false);
    press(PartsUpgradePanel::instance()->layout(), "btn_blue");
    EXPECT_EQ(lastToast(), lang("panel_shipyard_shipupgrade_txt_autoupgrande_1") + "4" +
                               lang("panel_shipyard_shipupgrade_txt_autoupgrande_2"));
    EXPECT_TRUE(sentNames().empty());

    // One level asked, three gained: the update comes first, then the result.
    press(PartsUpgradePanel::instance()->layout(), "btn_red");
    const auto req = lastSent<DceUpgradeParts>("DceUpgradeParts");
    EXPECT_EQ(req.id(), "g");
    EXPECT_TRUE(req.has_all()) << "one level is sent as all = false, not left out";
    EXPECT_FALSE(req.all());
    EXPECT_FALSE(PartsUpgradePanel::instance()->buttonsTouchable());
    sendPartUpdate(part("g", DECK_GUN, 5));
    DseUpgradeParts reply;
    reply.set_res(0);
    serverSends(reply);
    EXPECT_TRUE(PartsUpgradePanel::instance()->buttonsTouchable());
    EXPECT_EQ(lastToast(), lang("panel_parts_upgrade_txt_windword_5") + "3");
    EXPECT_EQ(toastColour(), (engine::Color3B{253, 205, 122}));

    // Upgrade all that gains one level reads as one level.
    allowUpgradeAll(true);
    press(PartsUpgradePanel::instance()->layout(), "btn_blue");
    EXPECT_TRUE(lastSent<DceUpgradeParts>("DceUpgradeParts").all());
    sendPartUpdate(part("g", DECK_GUN, 6));
    serverSends(reply);
    EXPECT_EQ(lastToast(), lang("panel_parts_upgrade_txt_windword_1"));
    press(PartsUpgradePanel::instance()->layout(), "btn_blue");
    sendPartUpdate(part("g", DECK_GUN, 9));
    serverSends(reply);
    EXPECT_EQ(lastToast(), lang("panel_parts_upgrade_txt_windword_6"));

    // The server's refusals.
    for (auto [res, key] : {std::pair{1, "panel_parts_upgrade_txt_windword_2"}, std::pair{2, "panel_parts_upgrade_txt_windword_3"},
                            std::pair{3, "panel_parts_upgrade_txt_windword_4"}}) {
        press(PartsUpgradePanel::instance()->layout(), "btn_red");
        reply.set_res(res);
        serverSends(reply);
        EXPECT_EQ(lastToast(), lang(key)) << res;
    }
}

// A reply that never comes: the overlay's time-out hides the overlay, and the buttons stay locked
// until a reply or the screen's next opening, so no second request goes out meanwhile. The remould
// shows no overlay at all.
TEST_F(PartsUpgradeTest, ALostReplyLeavesTheButtonsLockedUntilTheScreenOpensAgain) {
    MainSystem::init();  // in the game, whose one-second tick counts the overlay's time-out
    givenPlayer(30, 500000);
    openUpgrade(part("g", DECK_GUN, 2));
    press(PartsUpgradePanel::instance()->layout(), "btn_red");
    EXPECT_EQ(sentNames(), std::vector<std::string>{"DceUpgradeParts"});
    EXPECT_NE(LoadingFrame::overlay(), nullptr);
    EXPECT_FALSE(PartsUpgradePanel::instance()->buttonsTouchable());
    seconds(12);  // no reply
    EXPECT_EQ(LoadingFrame::overlay(), nullptr);
    EXPECT_EQ(lastToast(), lang("loading_frame_error_1"));
    EXPECT_FALSE(PartsUpgradePanel::instance()->buttonsTouchable());
    press(PartsUpgradePanel::instance()->layout(), "btn_red");
    auto later = sentNames();
    EXPECT_EQ(std::count(later.begin(), later.end(), "DceUpgradeParts"), 0);
    PartsUpgradePanel::instance()->closePanel();
    BasePanel::flushClosed();
    PartsUpgradePanel::open(PartsOptData::GetPartsById("g"), PartsUpgradePanel::parts);
    ASSERT_NE(PartsUpgradePanel::instance(), nullptr);
    EXPECT_TRUE(PartsUpgradePanel::instance()->buttonsTouchable());
    PartsUpgradePanel::instance()->closePanel();
    BasePanel::flushClosed();

    PlayerOptData::setTechpoints(500);
    PartsTransformPanel::open(PartsOptData::GetPartsById("g"));
    press(PartsTransformPanel::instance()->layout(), "btn_red");
    EXPECT_EQ(lastSent<DceRemouldParts>("DceRemouldParts").id(), "g");
    EXPECT_EQ(LoadingFrame::overlay(), nullptr);
    EXPECT_FALSE(PartsTransformPanel::instance()->buttonTouchable());
    seconds(12);
    EXPECT_FALSE(PartsTransformPanel::instance()->buttonTouchable());
    PartsTransformPanel::instance()->closePanel();
    BasePanel::flushClosed();
    PartsTransformPanel::open(PartsOptData::GetPartsById("g"));
    ASSERT_NE(PartsTransformPanel::instance(), nullptr);
    EXPECT_TRUE(PartsTransformPanel::instance()->buttonTouchable());
}

TEST_F(PartsUpgradeTest, RemouldShowsTheStepAndChecksPointsBeforeTheLastLevel) {
    PlayerOptData::setTechpoints(19);
    openRemould(part("g", DECK_GUN, 1, 0));  // costs 20 / 40 / 80, bonuses 100 / 250 / 400
    EXPECT_EQ(shownText(re("remould")), "0+1");
    EXPECT_EQ(shownText(re("value_3")), "0%1%");
    EXPECT_EQ(text(re("scince_point")), "20");
    EXPECT_EQ(re("scince_point")->color(), (engine::Color3B{255, 0, 0}));
    press(PartsTransformPanel::instance()->layout(), "btn_red");
    EXPECT_EQ(lastToast(), lang("panel_parts_transform_txt_windword_4"));
    EXPECT_TRUE(sentNames().empty());

    PlayerOptData::setTechpoints(500);
    PartsTransformPanel::refresh();
    press(PartsTransformPanel::instance()->layout(), "btn_red");
    const auto remould = lastSent<DceRemouldParts>("DceRemouldParts");
    EXPECT_TRUE(remould.has_all());
    EXPECT_EQ(remould.all(), false);
    sendPartUpdate(part("g", DECK_GUN, 1, 3));
    DseRemouldParts reply;
    reply.set_res(0);
    serverSends(reply);
    EXPECT_EQ(lastToast(), lang("panel_parts_transform_txt_windword_1"));
    EXPECT_TRUE(PartsTransformPanel::instance()->buttonTouchable());
    // At the last level: the max text, the bonus alone, the cost hidden, and no request.
    EXPECT_EQ(shownText(re("remould")), lang("panel_parts_upgrade_txt_lvlmax"));
    EXPECT_EQ(shownText(re("value_3")), "4%");
    EXPECT_FALSE(shown(re("scince_point")));
    press(PartsTransformPanel::instance()->layout(), "btn_red");
    EXPECT_EQ(lastToast(), lang("panel_parts_transform_txt_windword_3"));
    EXPECT_TRUE(sentNames().empty());
    for (auto [res, key] : {std::pair{1, "panel_parts_transform_txt_windword_2"}, std::pair{3, "panel_parts_transform_txt_windword_4"}}) {
        reply.set_res(res);
        serverSends(reply);
        EXPECT_EQ(lastToast(), lang(key)) << res;
    }
    // Back from a screen opened on the parts screen closes both.
    tap(PartsTransformPanel::instance()->layout(), "btn_back", "back");
    EXPECT_EQ(PartsTransformPanel::instance(), nullptr);
    EXPECT_EQ(PartsPanel::instance(), nullptr);
}

}  // namespace
