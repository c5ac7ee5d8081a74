// The upgrade screen with its quality dialog, the list screen that leads to it, the change screen
// and the ship totals, against the in-process peer.

#include "medals_env.h"

#include "toolkit/Alerts.h"
#include "toolkit/QualityDialogPanel.h"
#include "frame/Config_LocaleText.h"
#include "medals/DecorationChangePanel.h"
#include "medals/DecorationInfoPanel.h"
#include "medals/DecorationListPanel.h"
#include "medals/DecorationSmallPanels.h"
#include "medals/DecorationUpgradePanel.h"
#include "toolkit/AlertFrame.h"

namespace {

using namespace medalstest;

class UpgradeTest : public MedalsEnv {
protected:
    // The target "t": a quality-3 decoration with 40 points (level 2 of 20 at player level 40).
    void openUpgrade(std::vector<Soul> others) {
        givenPlayer(40);
        others.insert(others.begin(), {"t", WARD, 40, ""});
        sendList(others);
        DecorationUpgradeSystem::openPanel(*DecorationDataSystem::getDecDataBySid("t"));
        ASSERT_NE(DecorationUpgradePanel::instance(), nullptr);
    }
    static DecorationUpgradePanel& up() { return *DecorationUpgradePanel::instance(); }
    static engine::Node* screen() { return up().layout(); }
    static std::vector<std::string> candidateIds() {
        std::vector<std::string> out;
        for (const auto& c : up().candidates()) out.push_back(c.sid);
        return out;
    }
    static int indexOf(const std::string& sid) {
        const auto ids = candidateIds();
        for (size_t i = 0; i < ids.size(); ++i)
            if (ids[i] == sid) return static_cast<int>(i) + 1;
        return 0;
    }
};

TEST_F(UpgradeTest, CandidatesAreTheFreeOthersSortedAndHigherQualitiesCannotBeFed) {
    openUpgrade({{"worn", GUNNER, 0, "501"}, {"q5", ADMIRAL, 0, ""}, {"q2lo", GUNNER, 0, ""}, {"q2hi", BULWARK, 60, ""},
                 {"exp", SCRAP, 100, ""}});
    // Quality ascending, then level descending; worn ones and the target never listed.
    EXPECT_EQ(candidateIds(), (std::vector<std::string>{"exp", "q2hi", "q2lo", "q5"}));
    up().onCandidate(indexOf("q5"));
    EXPECT_EQ(lastToast(), lang("DecUpgradePanel_txt_quality_limit"));
    EXPECT_FALSE(up().selected("q5"));
    // The scrap brings 100: level 2 (40 of the 40 + 60 steps) goes to level 3 with 40 over.
    up().onCandidate(indexOf("exp"));
    EXPECT_EQ(up().total(), 100);
    EXPECT_EQ(up().gain(), 1);
    EXPECT_EQ(text(find(screen(), "exp_value")), "+100");
    EXPECT_TRUE(shown(find(screen(), "txt_lvl_up")));
    EXPECT_EQ(text(find(screen(), "txt_prop_up")), "+25");
    // A total past what the level needs keeps the bar full: need / need.
    EXPECT_EQ(text(find(find(screen(), "progress"), "txt_progress")), "60/60");
    up().onCandidate(indexOf("exp"));
    EXPECT_EQ(up().total(), 0);
    EXPECT_FALSE(shown(find(screen(), "exp_value")));
    EXPECT_FALSE(shown(find(screen(), "txt_lvl_up")));
    EXPECT_EQ(text(find(find(screen(), "progress"), "txt_progress")), "0/60");
}

TEST_F(UpgradeTest, TheQualityDialogReplacesTheSelectionWithTheCheckedQualities) {
    openUpgrade({{"a", GUNNER, 0, ""}, {"b", BULWARK, 0, ""}, {"c", WARD, 0, ""}, {"d", SWIFT, 0, ""}, {"e", COPPER, 0, ""}});
    up().onCandidate(indexOf("e"));
    tap(screen(), "btn_auto", "btn_blue");
    QualityDialogPanel* dialog = QualityDialogPanel::instance();
    ASSERT_NE(dialog, nullptr);
    QualityDialogPanel::open({"panel_QualityResolve_txt_introduce", "panel_QualityResolve_btn_confirm", "panel_QualityResolve_btn_cancel"}, {});  // no second dialog
    EXPECT_EQ(QualityDialogPanel::instance(), dialog);
    // Quality 4 is above the target's: refused with its toast, the box stays clear.
    dialog->toggleRow(4);
    EXPECT_EQ(lastToast(), lang("DecUpgradePanel_txt_quality_limit"));
    EXPECT_FALSE(dialog->checked(4));
    tap(find(find(dialog->layout(), "mid"), "quality_c"));  // quality 2
    dialog->toggleRow(3);
    EXPECT_TRUE(dialog->checked(2));
    EXPECT_TRUE(dialog->checked(3));
    tap(dialog->layout(), "btn_confirm", "btn_red");
    BasePanel::flushClosed();
    EXPECT_EQ(QualityDialogPanel::instance(), nullptr);
    EXPECT_TRUE(up().selected("a"));
    EXPECT_TRUE(up().selected("b"));
    EXPECT_TRUE(up().selected("c"));
    EXPECT_FALSE(up().selected("e"));  // replaced, not added to
    EXPECT_FALSE(up().selected("d"));

    // Confirmed with nothing checked: an empty selection.
    tap(screen(), "btn_auto", "btn_blue");
    tap(QualityDialogPanel::instance()->layout(), "btn_confirm", "btn_red");
    EXPECT_EQ(up().total(), 0);
    EXPECT_FALSE(up().selected("a"));
}

TEST_F(UpgradeTest, OkChecksTheCapAndThePreciousFeedThenSendsTheIdsInListOrder) {
    openUpgrade({{"a", GUNNER, 0, ""}, {"b", BULWARK, 20, ""}, {"big", SWIFT, 0, ""}});
    tap(screen(), "btn_sure", "btn_red");
    EXPECT_EQ(lastToast(), lang("DecUpgradePanel_txt_count_tips"));
    EXPECT_TRUE(sentNames().empty());
    up().onCandidate(indexOf("a"));
    up().onCandidate(indexOf("b"));
    tap(screen(), "btn_sure", "btn_red");
    DceSoulEat eat = lastSent<DceSoulEat>("DceSoulEat");
    EXPECT_EQ(eat.id(), "t");
    EXPECT_EQ(std::vector<std::string>(eat.soullist().begin(), eat.soullist().end()), (std::vector<std::string>{"b", "a"}));
    // A second request carries only its own ids.
    up().onCandidate(indexOf("a"));
    tap(screen(), "btn_sure", "btn_red");
    eat = lastSent<DceSoulEat>("DceSoulEat");
    EXPECT_EQ(std::vector<std::string>(eat.soullist().begin(), eat.soullist().end()), (std::vector<std::string>{"b"}));

    up().onCandidate(indexOf("big"));  // quality 4 is above the target's 3
    EXPECT_FALSE(up().selected("big"));
    up().closePanel();
    BasePanel::flushClosed();

    // A quality-4 target fed a quality-4 decoration asks first; the alert's cancel sends nothing.
    sendList({{"big", SWIFT, 0, ""}, {"big2", SWIFT, 0, ""}, {"a", GUNNER, 0, ""}});
    DecorationUpgradeSystem::openPanel(*DecorationDataSystem::getDecDataBySid("big"));
    up().onCandidate(indexOf("big2"));
    tap(screen(), "btn_sure", "btn_red");
    ASSERT_TRUE(GlobalSystem::alertOpen());
    EXPECT_TRUE(sentNames().empty());
    tap(GlobalSystem::openAlertNode(), GlobalSystem::ALERT_CANCEL, GlobalSystem::ALERT_CANCEL_BUTTON);
    BasePanel::flushClosed();
    EXPECT_TRUE(sentNames().empty());
    EXPECT_TRUE(up().selected("big2"));
    tap(screen(), "btn_sure", "btn_red");
    tap(GlobalSystem::openAlertNode(), GlobalSystem::ALERT_OK, GlobalSystem::ALERT_OK_BUTTON);
    EXPECT_EQ(lastSent<DceSoulEat>("DceSoulEat").soullist(0), "big2");
}

TEST_F(UpgradeTest, TheLevelCapRefusesBeforeSendingAndTheRepliesRedrawFromTheList) {
    // Target at its cap of 20 (quality 2, 2090 points): refused whatever is chosen, nothing included.
    givenPlayer(40);
    sendList({{"t", GUNNER, 2090, ""}, {"f", SCRAP, 5000, ""}});
    DecorationUpgradeSystem::openPanel(*DecorationDataSystem::getDecDataBySid("t"));
    ASSERT_EQ(up().target().lvl, 20);
    tap(screen(), "btn_sure", "btn_red");
    EXPECT_EQ(lastToast(), lang("DecUpgradePanel_txt_lvl_limit1"));
    up().closePanel();
    BasePanel::flushClosed();

    // Level 19 (1890): a feed ending exactly at 20 goes out, one reaching 21 (2300) is refused.
    sendList({{"t", GUNNER, 1890, ""}, {"f", SCRAP, 200, ""}, {"h", SCRAP, 300, ""}});
    DecorationUpgradeSystem::openPanel(*DecorationDataSystem::getDecDataBySid("t"));
    ASSERT_EQ(up().target().lvl, 19);
    up().onCandidate(indexOf("f"));
    EXPECT_EQ(up().gain(), 1);
    tap(screen(), "btn_sure", "btn_red");
    EXPECT_EQ(lastSent<DceSoulEat>("DceSoulEat").id(), "t");
    up().onCandidate(indexOf("h"));
    EXPECT_EQ(up().gain(), 2);
    tap(screen(), "btn_sure", "btn_red");
    EXPECT_EQ(lastToast(), lang("DecUpgradePanel_txt_lvl_limit"));
    EXPECT_TRUE(sentNames().empty());
    up().onCandidate(indexOf("h"));

    // The server's new list, then its result: the effect and the gain, a redraw from the list.
    sendList({{"t", GUNNER, 2090, ""}});
    DseSoulEat ok;
    ok.set_res(0);
    serverSends(ok);
    EXPECT_EQ(up().target().lvl, 20);
    EXPECT_TRUE(up().candidates().empty());
    EXPECT_EQ(up().total(), 0);
    EXPECT_NE(find(SceneSystem::alertLayer(), "dec_up_gain"), nullptr);
    struct Case {
        int res;
        std::string toast;
    } cases[] = {{2, lang("DecUpgradePanel_txt_lvl_limit1")}, {4, lang("DecUpgradePanel_txt_lvl_limit")}, {9, "ERROR"}};
    for (const Case& c : cases) {
        DseSoulEat m;
        m.set_res(c.res);
        serverSends(m);
        EXPECT_EQ(lastToast(), c.toast);
        EXPECT_NE(DecorationUpgradePanel::instance(), nullptr);
    }
    // Closed, a late result is dropped.
    up().closePanel();
    serverSends(ok);
    EXPECT_EQ(DecorationUpgradePanel::instance(), nullptr);
}

TEST_F(UpgradeTest, TheListShowsWornFirstAndLeadsToTheUpgrade) {
    givenPlayer(40);
    sendShips({ship("501", shipstest::ARDEN, 20, "Resolute")});
    sendList({{"free5", ADMIRAL, 0, ""}, {"worn3", WARD, 0, "501"}, {"lo", BULWARK, 0, ""}, {"hi", GUNNER, 20, ""},
              {"exp", SCRAP, 100, ""}, {"clasp", CLASP, 0, ""}});
    DecorationListSystem::openPanel();
    DecorationListPanel* list = DecorationListPanel::instance();
    ASSERT_NE(list, nullptr);
    std::vector<std::string> ids;
    for (const auto& r : list->records()) ids.push_back(r.sid);
    // Worn first; then quality, level, lower property kind (the clasp's 0 before gunfire defence 5).
    EXPECT_EQ(ids, (std::vector<std::string>{"worn3", "free5", "hi", "clasp", "lo", "exp"}));
    EXPECT_EQ(text(find(list->layout(), "txt_count")), lang("DecListPanel_txt_count") + "6/300");
    engine::Node* worn = list->list()->getItemAt(1)->view().get();
    EXPECT_NE(shownText(find(worn, "txt_equip_desc")).find(lang("DecListPanel_txt_item_desc")), std::string::npos);
    EXPECT_EQ(text(find(worn, "item_lvl")), lang("DecListPanel_txt_item_lvl") + "1/20");
    // A feed-only kind shows no property line and a grey upgrade button.
    engine::Node* clasp = list->list()->getItemAt(4)->view().get();
    EXPECT_EQ(shownText(find(clasp, "item_prop")), "");
    EXPECT_FALSE(toolkit::findWidget<engine::Button>(find(clasp, "btn_upgrade"), "btn_red")->isEnabled());

    // A row's button opens the upgrade screen over the list.
    tap(list->list()->getItemAt(2)->view().get(), "btn_upgrade", "btn_red");
    ASSERT_NE(DecorationUpgradePanel::instance(), nullptr);
    EXPECT_EQ(up().target().sid, "free5");
    // The next list reply refreshes the list beneath it: the experience decoration shows its
    // experience under property name 10 and the cap 1.
    sendList({{"exp", SCRAP, 100, ""}});
    EXPECT_EQ(text(find(list->layout(), "txt_count")), lang("DecListPanel_txt_count") + "1/300");
    engine::Node* expRow = list->list()->getItemAt(1)->view().get();
    EXPECT_EQ(shownText(find(expRow, "item_prop")), lang("DecListPanel_txt_item_prop_10") + "+100");
    EXPECT_EQ(text(find(expRow, "item_lvl")), lang("DecListPanel_txt_item_lvl") + "1/1");
}

class ChangeTest : public MedalsEnv {};

TEST_F(ChangeTest, TheChangeListOffersWhatTheShipMayWearAndTheReplyIsApplied) {
    givenPlayer(40);
    sendShips({ship("501", shipstest::ARDEN, 20, "Resolute"), ship("502", shipstest::KESTREL, 20, "Swift")});
    sendList({{"on501", WARD, 0, "501"}, {"on502", ADMIRAL, 0, "502"}, {"free3", WARD, 0, ""}, {"free4", SWIFT, 0, ""},
              {"exp", SCRAP, 100, ""}});
    std::vector<DseEquipSoul> told;
    DecorationChangeSystem::openPanel(1, 3, [&](const DseEquipSoul& m) { told.push_back(m); }, "501", nullptr);
    DecorationChangePanel* change = DecorationChangePanel::instance();
    ASSERT_NE(change, nullptr);
    std::vector<std::string> ids;
    for (const auto& r : change->records()) ids.push_back(r.sid);
    EXPECT_EQ(ids, (std::vector<std::string>{"free4", "free3", "on502"}));
    // The row naming another ship, and the last row leading to more.
    EXPECT_NE(shownText(find(change->list()->getItemAt(3)->view().get(), "txt_equip_desc")).find(lang("DecListPanel_txt_item_desc")),
              std::string::npos);
    EXPECT_EQ(text(find(change->list()->getItemAt(4)->view().get(), "txt_more_tips")), lang("DecChangePanel_txt_more_tips"));

    tap(change->list()->getItemAt(2)->view().get(), "btn_upgrade", "btn_red");
    const DceEquipSoul sent = lastSent<DceEquipSoul>("DceEquipSoul");
    EXPECT_EQ(sent.soulid(), "free3");
    EXPECT_EQ(sent.soldierpos(), 1);
    EXPECT_EQ(sent.pos(), 3);

    DseEquipSoul refused;
    refused.set_res(5);
    serverSends(refused);
    EXPECT_EQ(lastToast(), lang("DecEquipPanel_txt_tips_5"));
    EXPECT_NE(DecorationChangePanel::instance(), nullptr);
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(DecorationDataSystem::getDecDataBySid("free3")->equipedshipid, "");

    DseEquipSoul ok;
    ok.set_res(0);
    ok.set_soulid("free3");
    ok.set_oldsoulid("on501");
    ok.set_pos(3);
    serverSends(ok);
    EXPECT_EQ(DecorationChangePanel::instance(), nullptr);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(DecorationDataSystem::getDecDataBySid("free3")->equipedshipid, "501");
    EXPECT_EQ(DecorationDataSystem::getDecDataBySid("on501")->equipedshipid, "");
    // Another result reaches no callback any more.
    serverSends(ok);
    EXPECT_EQ(told.size(), 1u);
}

TEST_F(ChangeTest, NothingToOfferLeavesTheMoreRowWhichLeadsToTheSearch) {
    givenPlayer(40);
    sendList({{"exp", SCRAP, 100, ""}});
    DecorationChangeSystem::openPanel(0, 0, {}, "501", nullptr);
    DecorationChangePanel* change = DecorationChangePanel::instance();
    ASSERT_TRUE(change->records().empty());
    sentNames();
    change->onRow(1);
    BasePanel::flushClosed();
    EXPECT_EQ(DecorationChangePanel::instance(), nullptr);
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"DceSoulList", "DceShipList", "DceSoldierList"}));
    EXPECT_TRUE(DecorationGenerateSystem::isOpen());
}

TEST_F(ChangeTest, ShipTotalsAddUpByPropertyWithThePercentRows) {
    givenPlayer(40);
    // Two kind-21 decorations of 150 a level at level 1 make 3%; two of kind 5 at levels 1 and 2 make 45.
    sendList({{"s1", SHARP, 0, "501"}, {"s2", SHARP, 0, "501"}, {"b1", BULWARK, 0, "501"}, {"b2", BULWARK, 20, "501"}});
    DecorationShipInfoSystem::openPanel({"s1", "0", "s2", "b1", "", "b2", "unknown"});
    ASSERT_NE(DecorationShipInfoPanel::instance(), nullptr);
    engine::Node* p = DecorationShipInfoPanel::instance()->layout();
    EXPECT_EQ(text(find(p, "txt_v_7")), "+3%");
    EXPECT_EQ(text(find(p, "txt_v_3")), "+45");
    EXPECT_EQ(text(find(p, "txt_v_8")), "+0%");
    EXPECT_EQ(text(find(p, "txt_v_1")), "+0");
    EXPECT_EQ(text(find(p, "txt_p_14")), lang("DecShipInfoPanel_txt_p_14"));
}

}  // namespace
