// Training and skills against the in-process peer: the caps, the training requests once and ten
// times, the last result and its keep, the result codes; the skill screen's manual upgrade and its
// results, the auto-upgrade's checks and result popup, and the button held through the time-out.

#include "growth_env.h"

#include "battle/SkillDataLib.h"
#include "channels/ViplDataLib.h"
#include "frame/MainSystem.h"
#include "engine/Animation.h"
#include "engine/Label.h"
#include "player/PlayerOptData.h"
#include "player/WhereToGet.h"
#include "support/NodeCheck.h"
#include "support/TextCheck.h"
#include "shipgrowth/SkillPanel.h"
#include "shipgrowth/TrainPanel.h"
#include "toolkit/LoadingFrame.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>

namespace {

using namespace growthtest;

class TrainSkillTest : public GrowthEnv {
protected:
    // A level-10 Arden with its trained bonuses (the caps at level 10: 200, 40, 30, 30).
    ShipData trained(int hp, int attack, int fire, int expl) {
        ShipData d = ship("t", ARDEN, 10);
        TrainData* t = d.mutable_traindata();
        t->set_hp(hp);
        t->set_attack(attack);
        t->set_firedef(fire);
        t->set_expldef(expl);
        return d;
    }
    void openTrain(const ShipData& d) {
        sendShips({d});
        TrainPanel::open(owned("t"), TrainPanel::dock);
        ASSERT_NE(TrainPanel::instance(), nullptr);
    }
    static TrainPanel& train() { return *TrainPanel::instance(); }
    void press(const char* group, const char* button) {
        tap(TrainPanel::instance() ? train().layout() : nullptr, group, button);
        frames(1);
    }
    void trainReply(int res, int type) {
        DseTrain m;
        m.set_res(res);
        m.set_type(type);
        serverSends(m);
    }
    void skillReply(int res, bool byauto, int getprof = 0, int costprop = 0) {
        DseUpgradeSkill m;
        m.set_shipid("s");
        m.set_res(res);
        m.set_byauto(byauto);
        m.set_getprof(getprof);
        m.set_costprop(costprop);
        serverSends(m);
    }
    static engine::Button* upgradeButton() {
        return toolkit::findWidget<engine::Button>(find(SkillPanel::instance()->layout(), "btn_red"), "btn_red");
    }
};

TEST_F(TrainSkillTest, AShipAtEveryCapTrainsNoMoreAndOneBelowSendsTheKindSelected) {
    givenPlayer(20);
    openTrain(trained(200, 40, 30, 30));
    EXPECT_EQ(text(find(train().layout(), "panel_right", "comment_all_1")), lang("panel_train_txt_comment_add_2", 200));
    EXPECT_EQ(text(find(train().layout(), "panel_right", "txt_hp_number")),
              std::to_string(owned("t")->serverData.maxhp() - 200));
    press("btn_blue", "btn_blue");
    EXPECT_EQ(lastToast(), lang("panel_train_txt_windword_4"));
    EXPECT_TRUE(sentNames().empty());
    train().closePanel();
    frames(1);
    openTrain(trained(200, 40, 30, 29));
    train().selectKind(2);
    frames(20);  // past the press guard
    press("btn_blue", "btn_blue");
    const auto sent = lastSent<DceTrain>("DceTrain");
    EXPECT_EQ(sent.shipid(), "t");
    EXPECT_EQ(sent.type(), 2);
    EXPECT_TRUE(train().pending());
    EXPECT_EQ(ShipSystem::trainType(), 2);
    // With no box ticked nothing goes out.
    train().selectKind(0);
    frames(20);
    press("btn_blue", "btn_blue");
    EXPECT_TRUE(sentNames().empty());
}

TEST_F(TrainSkillTest, TenTrainingsNeedAVipRowThatAllowsThem) {
    givenPlayer(20, 500000, 5);
    openTrain(trained(0, 0, 0, 0));
    // A VIP table without a row for the player's level: ten at once is refused with the unlocking
    // level unknown, never a crash.
    const auto vipTable = [this](int rows) {
        std::string table = "level\tc2\tc3\tc4\tc5\tc6\tc7\tc8\tc9\tc10\tc11\tc12\tautoTenTrain\n"
                            "whole\twhole\twhole\twhole\twhole\twhole\twhole\twhole\twhole\twhole\twhole\twhole\twhole\n";
        for (int level = 0; level < rows; ++level)
            table += std::to_string(level) + "\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t" + (level >= 4 ? "1" : "0") + "\n";
        std::ofstream(writableDir() + "vip.txt", std::ios::binary) << table;
        ViplDataLib::processData(writableDir(), "vip.txt");
    };
    vipTable(3);
    press("btn_ten", "btn_blue");
    EXPECT_EQ(lastToast(), lang("panel_train_txt_windword_110", "-"));
    EXPECT_TRUE(sentNames().empty());
    // Ten at once from VIP 4.
    vipTable(8);
    train().selectKind(3);
    press("btn_ten", "btn_blue");
    EXPECT_EQ(lastSent<DceTrain>("DceTrain").type(), 6);
    givenPlayer(20, 500000, 2);
    frames(20);
    press("btn_ten", "btn_blue");
    EXPECT_EQ(lastToast(), lang("panel_train_txt_windword_110", 4));
}

TEST_F(TrainSkillTest, TheLastResultShowsAndAKeepIsToldAtOnce) {
    givenPlayer(20);
    openTrain(trained(10, 4, 0, 0));
    press("btn_blue", "btn_blue");
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"DceTrain"}));
    trainReply(0, 1);
    ShipData rolled = trained(10, 4, 0, 0);
    rolled.mutable_traindata()->set_lasthp(7);
    rolled.mutable_traindata()->set_lastattack(-5);
    sendUpdate(rolled);
    engine::Node* right = find(train().layout(), "panel_right");
    EXPECT_TRUE(shown(find(right, "panel_add_1")));
    EXPECT_EQ(text(find(find(right, "panel_add_1"), "txt_add")), "+7");
    EXPECT_TRUE(shown(find(right, "panel_sub_2")));
    EXPECT_EQ(text(find(find(right, "panel_sub_2"), "txt_sub")), "-5");
    EXPECT_FALSE(shown(find(right, "panel_add_3")));
    EXPECT_FALSE(shown(find(right, "comment_all_1")));
    // Every refresh with the result on show plays the stars, one effect however many refreshes.
    sendUpdate(rolled);
    sendUpdate(rolled);
    int effects = 0;
    for (const auto& c : train().layout()->children())
        if (dynamic_cast<engine::ParticleNode*>(c.get())) ++effects;
    EXPECT_EQ(effects, 1);
    // Keep: the request goes and "kept" is told at once; the ship's update shows the new bonuses.
    press("btn_red", "btn_red");
    const auto keep = lastSent<DceSaveTrain>("DceSaveTrain");
    EXPECT_TRUE(keep.save());
    EXPECT_EQ(lastToast(), lang("panel_train_txt_windword_7"));
    const size_t before = toastCount();
    sendUpdate(trained(17, 0, 0, 0));
    EXPECT_EQ(toastCount(), before);
    EXPECT_EQ(text(find(right, "comment_add_1")), "+17");
    // A second keep with nothing pending sends nothing.
    press("btn_red", "btn_red");
    EXPECT_TRUE(sentNames().empty());
}

// A successful reply redraws the screen by itself, whatever else the server sends around it: the
// stars of the result start as it arrives. A refusal redraws nothing.
TEST_F(TrainSkillTest, ASuccessfulReplyRedrawsTheScreenAndARefusalDoesNot) {
    givenPlayer(20);
    openTrain(trained(0, 0, 0, 0));
    const auto stars = [] {
        int n = 0;
        for (const auto& c : train().layout()->children()) n += dynamic_cast<engine::ParticleNode*>(c.get()) != nullptr;
        return n;
    };
    press("btn_blue", "btn_blue");
    ASSERT_TRUE(train().pending());
    trainReply(2, 1);
    EXPECT_EQ(stars(), 0) << "refused";
    frames(20);  // past the press guard
    press("btn_blue", "btn_blue");
    trainReply(0, 1);
    EXPECT_EQ(stars(), 1) << "trained";
}

TEST_F(TrainSkillTest, TrainingResultCodesSpeakOnlyWhileTheScreenIsOpen) {
    givenPlayer(20);
    openTrain(trained(0, 0, 0, 0));
    const struct {
        int res, type;
        const char* key;
    } codes[] = {{1, 5, "panel_train_txt_windword_8"}, {1, 4, "panel_train_txt_windword_2"},
                 {2, 1, "panel_train_txt_windword_3"}, {4, 1, "panel_train_txt_windword_4"}};
    for (const auto& c : codes) {
        trainReply(c.res, c.type);
        EXPECT_EQ(lastToast(), lang(c.key)) << c.res << "/" << c.type;
    }
    train().closePanel();
    const size_t before = toastCount();
    trainReply(2, 1);
    EXPECT_EQ(toastCount(), before);
}

// Each screen's where-to-get link is its text with its underline at the same place, as wide as
// the text; the text opens the popup of the screen's material, the underline takes no touch.
TEST_F(TrainSkillTest, TheWhereToGetLinksAreUnderlinedAndOpenTheirPopup) {
    givenPlayer(20);
    struct Case {
        const char* screen;
        std::function<engine::Node*()> open;
        const char* link;
        const char* text;
        const char* underline;
        const char* firstPlace;  // the popup's first row
    };
    const Case cases[] = {
        {"training",
         [this] {
             openTrain(trained(0, 0, 0, 0));
             return TrainPanel::instance() ? train().layout() : nullptr;
         },
         "train_link", "panel_get_goods_txt_btn_title_2_1", "panel_get_goods_txt_btn_title_2_2",
         "panel_get_goods_panel_txt_comment_3"},
        {"skill",
         [this] {
             sendShips({ship("s", ARDEN, 20)});
             SkillPanel::open(owned("s"), 1);
             return SkillPanel::instance() ? SkillPanel::instance()->layout() : nullptr;
         },
         "skill_link", "panel_get_goods_txt_btn_title_4_1", "panel_get_goods_txt_btn_title_4_2",
         "panel_get_goods_panel_txt_comment_5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        engine::Node* root = c.open();
        ASSERT_NE(root, nullptr);
        frames(1);
        auto* link = root->findChild<engine::Label>(c.link);
        auto* under = root->findChild<engine::Label>(std::string(c.link) + "_line");
        ASSERT_TRUE(link && under);
        EXPECT_EQ(link->string(), lang(c.text));
        EXPECT_EQ(under->string(), lang(c.underline));
        EXPECT_EQ(under->parent(), link->parent());
        EXPECT_EQ(under->position(), link->position());
        for (const engine::Label* l : {link, under}) {
            EXPECT_EQ(l->fontSize(), 24);
            EXPECT_EQ(l->color(), (engine::Color3B{53, 176, 254}));
        }
        // Within one underscore of the text's width.
        EXPECT_NEAR(under->contentSize().width, link->contentSize().width, 12.5f);
        EXPECT_EQ(testsupport::screenFaults(), "");
        tap(link);
        frames(1);
        ASSERT_NE(GetGoodFromPanel::instance(), nullptr);
        EXPECT_EQ(text(find(GetGoodFromPanel::instance()->layout(), "comment_1")), lang(c.firstPlace));
        BasePanel::CloseAllPanel();
        BasePanel::flushClosed();
    }
}

TEST_F(TrainSkillTest, AManualUpgradeWaitsForItsResultAndTellsTheReplysProficiency) {
    MainSystem::init();  // in the game, whose one-second tick counts the overlay's time-out
    givenPlayer(20);
    givenBag({{1402, 1}});
    ShipData d = ship("s", ARDEN, 20);
    d.mutable_skilldata()->set_skillprof(40);
    sendShips({d});
    SkillPanel::open(owned("s"), 1);
    ASSERT_NE(SkillPanel::instance(), nullptr);
    engine::Node* middle = find(SkillPanel::instance()->layout(), "middle");
    EXPECT_EQ(text(find(find(middle, "skill_exp"), "txt_skill_exp")), "40/100");
    EXPECT_TRUE(shown(find(find(middle, "skill_upgrade"), "skill_next")));
    EXPECT_FALSE(shown(find(find(SkillPanel::instance()->layout(), "left"), "flagship_skill")));
    tap(upgradeButton());
    const auto sent = lastSent<DceUpgradeSkill>("DceUpgradeSkill");
    EXPECT_EQ(sent.skillid(), 1101);
    EXPECT_FALSE(sent.byauto());
    EXPECT_FALSE(upgradeButton()->isEnabled());
    skillReply(-1, false, 15);
    EXPECT_EQ(lastToast(), lang("panel_skill_txt_windword_5") + "15");
    EXPECT_TRUE(upgradeButton()->isEnabled());
    // Without an answer the overlay times out, but the request may still be answered: a second
    // tap sends no second upgrade and the screen stays open on an outside touch, until the late
    // result gives the button back.
    tap(upgradeButton());
    EXPECT_FALSE(upgradeButton()->isEnabled());
    sentNames();
    seconds(12);
    EXPECT_EQ(LoadingFrame::overlay(), nullptr);
    EXPECT_EQ(lastToast(), lang("loading_frame_error_1"));
    tap(upgradeButton());
    const std::vector<std::string> afterTimeOut = sentNames();
    EXPECT_EQ(std::count(afterTimeOut.begin(), afterTimeOut.end(), "DceUpgradeSkill"), 0);
    EXPECT_TRUE(SkillPanel::instance()->upgradePending());
    EXPECT_FALSE(SkillPanel::instance()->isShadowClose());
    skillReply(1, false);
    EXPECT_EQ(lastToast(), lang("panel_skill_txt_windword_2"));
    EXPECT_TRUE(upgradeButton()->isEnabled());
    EXPECT_FALSE(SkillPanel::instance()->upgradePending());
    EXPECT_TRUE(SkillPanel::instance()->isShadowClose());
}

TEST_F(TrainSkillTest, TheAutoUpgradeChecksTheMaterialAndEveryReplyOpensTheResult) {
    givenPlayer(20);
    ShipData d = ship("s", ARDEN, 20);
    d.set_skillid(1102);  // level 2: two of item 1402 an upgrade
    sendShips({d});
    givenBag({{1402, 1}});
    SkillPanel::open(owned("s"), 1);
    ASSERT_NE(SkillPanel::instance(), nullptr);
    SkillPanel::instance()->onAutoUpgrade();
    EXPECT_EQ(lastToast(), lang("panel_skill_txt_windword_4"));
    EXPECT_TRUE(sentNames().empty());
    givenBag({{1402, 2}});
    SkillPanel::instance()->onAutoUpgrade();
    EXPECT_TRUE(lastSent<DceUpgradeSkill>("DceUpgradeSkill").byauto());
    EXPECT_EQ(ShipSystem::AutoSkillType(), 1);
    // A refusal opens the result popup too, with the proficiency line and no toast.
    GlobalSystem::loadToasts();
    skillReply(3, true);
    ASSERT_NE(SkillUpResultPanel::instance(), nullptr);
    EXPECT_EQ(text(find(SkillUpResultPanel::instance()->layout(), "comment_1")),
              lang("panel_skill_up_result_comment_7") + "0");
    EXPECT_EQ(lastToast(), "");
    SkillUpResultPanel::panelClose();
    // An upgrade made: the popup names the level the ship holds now and the material used.
    ShipData up = d;
    up.set_skillid(1103);
    sendUpdate(up);
    skillReply(0, true, 0, 2);
    ASSERT_NE(SkillUpResultPanel::instance(), nullptr);
    engine::Node* popup = SkillUpResultPanel::instance()->layout();
    EXPECT_NE(text(find(popup, "comment_1")).find(lang("panel_skill_up_result_comment_2") + "3"), std::string::npos);
    EXPECT_EQ(text(find(popup, "comment_3")), "2");
    SkillUpResultPanel::panelClose();
    // With the skill screen closed, a refusal still opens it.
    SkillPanel::onBackBtnClicked();
    BasePanel::flushClosed();
    skillReply(2, true, 30, 4);
    ASSERT_NE(SkillUpResultPanel::instance(), nullptr);
    EXPECT_EQ(text(find(SkillUpResultPanel::instance()->layout(), "comment_1")),
              lang("panel_skill_up_result_comment_7") + "30");
}

// A fleet ship also has a copy in the saved line-up, made from the last line-up reply, which ship
// updates do not touch: the popup names the level of the owned record.
TEST_F(TrainSkillTest, TheAutoUpgradeResultNamesTheOwnedRecordsLevelForAShipOfTheSavedLineUp) {
    givenPlayer(20);
    ShipData d = ship("s", ARDEN, 20);
    d.set_skillid(1102);
    sendShips({d});
    DseGetTactic tactic;
    BattleShip* saved = tactic.mutable_tactic()->add_shiplist();
    saved->set_id("s");
    saved->set_shipid(ARDEN);
    saved->set_skillid(1102);
    serverSends(tactic);
    ASSERT_NE(ShipOptData::getActiveShipList()[0], nullptr);
    givenBag({{1402, 2}});
    SkillPanel::open(owned("s"), 1);
    ASSERT_NE(SkillPanel::instance(), nullptr);
    tap(toolkit::findWidget<engine::Button>(find(SkillPanel::instance()->layout(), "btn_blue"), "btn_blue"));
    ASSERT_TRUE(lastSent<DceUpgradeSkill>("DceUpgradeSkill").byauto());
    ShipData up = d;
    up.set_skillid(1103);
    sendUpdate(up);
    skillReply(0, true, 0, 2);
    ASSERT_NE(SkillUpResultPanel::instance(), nullptr);
    const SkillRow* level3 = SkillDataLib::getSkillDataById(1103);
    ASSERT_NE(level3, nullptr);
    EXPECT_EQ(text(find(SkillUpResultPanel::instance()->layout(), "comment_1")),
              lang("panel_skill_up_result_comment_1") + level3->name + lang("panel_skill_up_result_comment_2") + "3" +
                  lang("panel_skill_up_result_comment_3"));
}

}  // namespace

namespace {

using namespace growthtest;

// The training screen names the ship the player trains, by the name he gave it.
TEST_F(GrowthEnv, TheTrainingScreenShowsTheShipsOwnName) {
    ShipData d = ship("t", ARDEN, 10, "Sea Lark");
    sendShips({d});
    TrainPanel::open(owned("t"), TrainPanel::dock);
    ASSERT_NE(TrainPanel::instance(), nullptr);
    engine::Node* name = find(TrainPanel::instance()->layout(), "diy_name");
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->isVisibleInTree());
    EXPECT_EQ(testsupport::shownText(name), "Sea Lark");
}

}  // namespace
