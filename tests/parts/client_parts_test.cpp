// The parts screen in the running client against the in-process stand-in: reached from the HUD,
// fed by the sample scenario's parts, and the stand-in's answers to a fit, an upgrade and a
// resolve.

#include "support/ClientStandinEnv.h"
#include "toolkit/QualityDialogPanel.h"
#include "support/NodeCheck.h"
#include "support/ScreenEnv.h"

#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/Config_LocaleText.h"
#include "frame/Toasts.h"
#include "harbour/BaseUI.h"
#include "parts/PartsChangePanel.h"
#include "parts/PartsDetailPanel.h"
#include "parts/PartsOptData.h"
#include "parts/PartsPanel.h"
#include "parts/PartsResolvePanel.h"
#include "parts/PartsRestorePanels.h"
#include "parts/PartsSystem.h"
#include "parts/PartsTransformPanel.h"
#include "parts/PartsUpgradePanel.h"
#include "player/PlayerOptData.h"
#include "ships/ShipOptData.h"
#include "toolkit/List.h"

namespace {

class ClientPartsTest : public testsupport::ClientStandinEnv {
protected:
    // Has to return void, because the ASSERT_ macros leave a function with a bare return. The
    // extra play(10) lets the client run on after the panel first exists, before a test reads its
    // list.
    void openFromHud() {
        engine::Node* b = BaseUI::current() ? BaseUI::current()->widget("bottomRight", "btn_science/btn_science") : nullptr;
        ASSERT_NE(b, nullptr);
        tap(b);
        ASSERT_TRUE(playUntil([] { return PartsPanel::instance() != nullptr; })) << "the parts screen never opened";
        play(10);
    }
    // An entry without a part is written as "", so a cell that stands for no part still takes its
    // place in the expected list.
    static std::vector<std::string> shownIds() {
        std::vector<std::string> out;
        for (const auto& e : PartsPanel::instance()->entries()) out.push_back(e.part ? e.part->serverData.id() : "");
        return out;
    }
    // Counts from 1: with the list p8, p2, p1, cell(3) is p1. Gives null when the list has no item
    // there, which tapIn turns into a failed assertion.
    static engine::Node* cell(int index) {
        ListItem* item = PartsPanel::instance()->list()->getItemAt(index);
        return item ? item->view().get() : nullptr;
    }
    // Looks the button up inside its group, as names such as "btn" recur in several groups and a
    // search from the root could not tell them apart. A null root or a missing group ends in the
    // same assertion, which prints the group's name.
    void tapIn(engine::Node* root, std::string_view group, std::string_view button) {
        engine::Node* g = root ? toolkit::findWidget(root, group) : nullptr;
        engine::Node* b = g ? toolkit::findWidget(g, button) : nullptr;
        ASSERT_NE(b, nullptr) << group;
        tap(b);
    }
};

TEST_F(ClientPartsTest, TheHudOpensTheScenarioPartsWithTheFittedOnesFirst) {
    openFromHud();
    EXPECT_EQ(sent("DcePartsList"), 1);
    // Fitted (p7 is not): the quality-4 turbine on Swift, the belt and the deck gun on Resolute;
    // then the others by quality.
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"p8", "p2", "p1", "p7", "p5", "p3", "p4", "p6", ""}));
    // Switches the same panel to its restore list: three of the parts, in the order they had
    // before, and no empty cell at the end.
    tapIn(PartsPanel::instance()->layout(), "btn_rechange", "btn");
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"p7", "p5", "p4"}));
}

TEST_F(ClientPartsTest, TheStandInRestoresAPartForFiftyDiamonds) {
    openFromHud();
    // Read before anything is paid, so that the last check can compare against exactly 50 less.
    const int cash = PlayerOptData::getCash();
    tapIn(PartsPanel::instance()->layout(), "btn_rechange", "btn");
    ASSERT_EQ(shownIds(), (std::vector<std::string>{"p7", "p5", "p4"}));
    // Third in the restore list just asserted, so this is p4's button.
    engine::Node* button = toolkit::findWidget(toolkit::findWidget(cell(3), "btn_restore"), "btn_red");
    ASSERT_NE(button, nullptr);
    tap(button);
    ASSERT_TRUE(playUntil([] { return PartsRestoreShowPanel::instance() != nullptr; }));
    // 0.8 of the 60 gold spent on its upgrade; no points.
    engine::Node* preview = PartsRestoreShowPanel::instance()->layout();
    engine::Node* gold = toolkit::findWidget(toolkit::findWidget(preview, "item_2"), "count");
    ASSERT_NE(dynamic_cast<engine::Label*>(gold), nullptr);
    EXPECT_EQ(dynamic_cast<engine::Label*>(gold)->string(), "48");
    tapIn(preview, "btn_red", "btn_red");
    // The preview closing marks the answer as handled; the toast is read after that, or an older
    // one could be compared.
    ASSERT_TRUE(playUntil([] { return PartsRestoreShowPanel::instance() == nullptr; }));
    EXPECT_EQ(testsupport::newestToast(), Config_LocaleText::lang("panel_restore_parts_0"));
    // Back at level 1 the radar leaves the tab; the diamonds are paid.
    ASSERT_TRUE(playUntil([] { return shownIds() == std::vector<std::string>{"p7", "p5"}; }));
    ASSERT_TRUE(playUntil([cash] { return PlayerOptData::getCash() == cash - 50; }));
}

TEST_F(ClientPartsTest, TheStandInAnswersAnUpgradeAFitAndAResolve) {
    openFromHud();
    // The later check asks for a fall in gold, not an amount, so the upgrade's price may change
    // without breaking it.
    const long long gold = PlayerOptData::getGold();
    // The deck gun on Resolute, level 3 to 4.
    tapIn(cell(3), "btn_red", "btn_red");
    ASSERT_NE(PartsUpgradePanel::instance(), nullptr);
    tapIn(PartsUpgradePanel::instance()->layout(), "btn_red", "btn_red");
    ASSERT_TRUE(playUntil([] { return PartsOptData::GetPartsById("p1")->serverData.upgradelevel() == 4; }));
    ASSERT_TRUE(playUntil([gold] { return PlayerOptData::getGold() < gold; }));
    EXPECT_EQ(testsupport::newestToast(), Config_LocaleText::lang("panel_parts_upgrade_txt_windword_1"));
    EXPECT_TRUE(PartsUpgradePanel::instance()->buttonsTouchable());
    PartsUpgradePanel::instance()->closePanel();

    // The torpedo mount does not fit a battleship: the stand-in refuses with code 2.
    PartsChangePanel::open(ShipOptData::getShipDataByServerId("501"), 1, 1);
    ASSERT_NE(PartsChangePanel::instance(), nullptr);
    // Called directly because the picker lists parts that fit, so a tap could not provoke this
    // refusal. The 0 is the line-up slot counted from 0, while the picker's last argument counts
    // the same slot from 1.
    PartsSystem::EquipParts("p3", 0);
    ASSERT_TRUE(playUntil([] { return testsupport::newestToast() == Config_LocaleText::lang("panel_parts_change_txt_windword_2"); }));
    // The Tidebreaker fits: the fleet comes back with it in Resolute's weapon slot.
    PartsSystem::EquipParts("p7", 0);
    // A refusal leaves the picker open, so its closing shows that this second request was
    // accepted.
    ASSERT_TRUE(playUntil([] { return PartsChangePanel::instance() == nullptr; }));
    ASSERT_TRUE(playUntil([] {
        const SoldierEntry* e = ShipOptData::getSoliderDataByShipServerId("501");
        // Runs repeatedly while the fleet is on its way, so the entry and the list size are tested
        // before index 0 is read. The list has four slots, the weapon's first.
        return e && e->soliderdata.partslist_size() == 4 && e->soliderdata.partslist(0) == "p7";
    }));

    // Resolving the unfitted boiler removes it from the model.
    tapIn(PartsPanel::instance()->layout(), "btn_resolve_parts", "btn");
    ASSERT_TRUE(std::find(shownIds().begin(), shownIds().end(), "p6") != shownIds().end());
    const auto ids = shownIds();
    // Searched for instead of written as a number, since the fit above changed which parts are
    // worn and so the order. The 1 turns a vector index into a cell number: index 5 is cell(6).
    const int at = static_cast<int>(std::find(ids.begin(), ids.end(), "p6") - ids.begin()) + 1;
    ASSERT_NE(cell(at), nullptr);
    tapIn(cell(at), "ckb", "ckb");
    tapIn(PartsPanel::instance()->layout(), "btn_red", "btn_red");
    ASSERT_NE(PartsResolvePanel::instance(), nullptr);
    // The first red button opens this confirmation; the part goes after the second one, here.
    tapIn(PartsResolvePanel::instance()->layout(), "btn_red", "btn_red");
    ASSERT_TRUE(playUntil([] { return PartsOptData::GetPartsById("p6") == nullptr; }));
}

}  // namespace

namespace {

// Every part screen as the sample player meets it, with the node-tree check.
TEST_F(ClientPartsTest, EveryPartScreenReadsWell) {
    openFromHud();
    // screenFaults() returns its findings as text, empty when there are none. EXPECT lets the walk
    // go on, so one run can report faults on several screens.
    EXPECT_EQ(testsupport::screenFaults(), "") << "on my parts";
    tapIn(cell(3), "btn_red", "btn_red");
    play(15);
    EXPECT_EQ(testsupport::screenFaults(), "") << "on the upgrade screen";
    // Left without confirming, so p1 is still in cell(3) for the remould tap. The other screens
    // are closed the same way, which keeps the sample parts as they were for the steps that
    // follow.
    PartsUpgradePanel::instance()->closePanel();
    tapIn(cell(3), "btn_blue", "btn_blue");
    play(15);
    EXPECT_EQ(testsupport::screenFaults(), "") << "on the remould screen";
    PartsTransformPanel::instance()->closePanel();
    PartsChangePanel::open(ShipOptData::getShipDataByServerId("501"), 1, 1);
    play(15);
    EXPECT_EQ(testsupport::screenFaults(), "") << "on the equip picker";
    PartsChangePanel::instance()->closePanel();
    // p1 is the part Resolute wears in this slot at the start, and no fit has been made in this
    // test, so card and slot agree.
    PartsDetailPanel::open(PartsOptData::GetPartsById("p1"), ShipOptData::getShipDataByServerId("501"), 1, 1,
                           PartsDetailPanel::MODE_OWN);
    play(15);
    EXPECT_EQ(testsupport::screenFaults(), "") << "on the card of a slot";
    PartsDetailPanel::instance()->closePanel();

    tapIn(PartsPanel::instance()->layout(), "btn_resolve_parts", "btn");
    // Two parts are ticked before the red button, so the confirmation is checked with more than
    // one part chosen.
    tapIn(cell(1), "ckb", "ckb");
    tapIn(cell(2), "ckb", "ckb");
    tapIn(PartsPanel::instance()->layout(), "btn_red", "btn_red");
    play(15);
    EXPECT_EQ(testsupport::screenFaults(), "") << "on the resolve confirmation";
    PartsResolvePanel::instance()->closePanel();
    tapIn(PartsPanel::instance()->layout(), "btn_yellow", "btn_yellow");
    play(15);
    EXPECT_EQ(testsupport::screenFaults(), "") << "on the quality choice";
    QualityDialogPanel::instance()->closePanel();

    tapIn(PartsPanel::instance()->layout(), "btn_rechange", "btn");
    EXPECT_EQ(testsupport::screenFaults(), "") << "on restore";
    // Nothing was restored or resolved on the way, so the first cell here is p7.
    engine::Node* button = toolkit::findWidget(toolkit::findWidget(cell(1), "btn_restore"), "btn_red");
    ASSERT_NE(button, nullptr);
    tap(button);
    ASSERT_TRUE(playUntil([] { return PartsRestoreShowPanel::instance() != nullptr; }));
    play(15);
    EXPECT_EQ(testsupport::screenFaults(), "") << "on the restore preview";
    PartsRestoreShowPanel::instance()->closePanel();
    // The help opens from a tap on the intro text itself, so the label has to stay touchable.
    tap(PartsPanel::instance()->getChild("txt_intro_content"));
    ASSERT_NE(PartsRestoreDesc::instance(), nullptr);
    play(15);
    EXPECT_EQ(testsupport::screenFaults(), "") << "on the restore help";
}

}  // namespace
