// What a player reads on screens drawn without art: the whole client in a real window against the
// in-process stand-in of the sample scenario, every screen reached by mouse clicks where its
// buttons are drawn. Pictures that stand for numbers and stars read as those numbers and stars; a
// widget with a caption of its own shows no picture name under it; a missing effect draws
// nothing; captions keep a readable size; texts stand apart and read as English. The saved
// frames show each screen (kept with VELMORA_KEEP_SHOTS).

#include "HarbourDesktopEnv.h"

#include "arena/ActiveGamePanel.h"
#include "arena/PlunderPanel.h"
#include "battle/BattleScene.h"
#include "battle/BattleUI.h"
#include "campaign/BattleOverPvpLostPanel.h"
#include "campaign/BattleOverWinPanel.h"
#include "campaign/MainWorldCampaignScene.h"
#include "campaign/MainWorldStageSelectNormalPanel.h"
#include "channels/VipIntroducePanel.h"
#include "engine/Animation.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "frame/Toasts.h"
#include "harbour/BaseScene.h"
#include "harbour/BaseUI.h"
#include "harbour/BuildingOptData.h"
#include "login/LoginUI.h"
#include "login/PasswordLoginPanel.h"
#include "login/ServerChoosePanel.h"
#include "luckydraws/ZhuanpanPanel.h"
#include "player/PlayerOptData.h"
#include "profile/PlayerLevelUpPanel.h"
#include "shipgrowth/ShipyardPanel.h"
#include "shipgrowth/ShipyardShipGet.h"
#include "ships/DockPanel.h"
#include "social/AwardCenterPanel.h"
#include "social/EmailPanel.h"
#include "support/NodeCheck.h"
#include "support/TapCheck.h"
#include "toolkit/BasePanel.h"
#include "toolkit/List.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/SceneSystem.h"
#include "welfare/ActivityPanel.h"
#include "welfare/ActivityShowPanel.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Node;
using engine::Rect;

const std::string kStar = "\xE2\x98\x85";  // what a star's picture reads

class ReadingDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    ReadingDesktopTest() : HarbourDesktopEnv("velmora-reading") {}

    // From the harbour: the campaign map, its first campaign (through its talk, the first time),
    // and that campaign's stage list.
    void openStageList() {
        click(hud("bottomRight", "btn_campaign/btn_campaign"));
        ASSERT_TRUE(playUntil([] { return MainWorldCampaignScene::getGuidestep() != nullptr; })) << "the campaign map";
        play(10);
        click(MainWorldCampaignScene::getGuidestep());
        auto talkOrList = [] {
            return MainWorldStageSelectNormalPanel::shown() != nullptr || named("talkDim") != nullptr;
        };
        for (int line = 0; line < 20 && playUntil(talkOrList) && !MainWorldStageSelectNormalPanel::shown(); ++line) {
            play(5);
            if (Node* dim = named("talkDim")) click(dim);
        }
        ASSERT_TRUE(playUntil([] { return MainWorldStageSelectNormalPanel::shown() != nullptr; })) << "the stage list";
        play(10);
    }
    void settle() {
        playUntil([] { return LoadingFrame::overlay() == nullptr; });
        play(15);
    }
    // The dock, from its building in the harbour.
    void openDock() {
        const auto& views = BaseScene::getBuildingList();
        auto yard = views.find(BUILD_YARD);
        ASSERT_NE(yard, views.end());
        click(yard->second->dio());
        ASSERT_TRUE(playUntil([] { return DockPanel::instance() != nullptr; })) << "the dock";
        settle();
    }
    // From the stage list, the first stage's fight button.
    void fightFirstStage() {
        ListItem* card = MainWorldStageSelectNormalPanel::shown()->list()->getItemAt(2);
        ASSERT_NE(card, nullptr);
        Node* front = toolkit::findWidget(card->view().get(), "liteFront");
        click(toolkit::findWidget<engine::Button>(toolkit::findWidget(front, "btn_25_fight"), "btn_fight"));
    }
    // What the last frame wrote on each visible picture under `root` whose file or frame is one
    // of `names` (folder and extension aside), one entry a picture.
    static std::vector<std::string> picturesRead(Node* root, std::initializer_list<std::string_view> names) {
        std::vector<std::string> out;
        visit(root, [&](Node* n) {
            auto* sprite = dynamic_cast<engine::Sprite*>(n);
            if (!sprite || !sprite->spriteFrame()) return;
            std::string_view stem = sprite->spriteFrame()->name;
            if (const auto slash = stem.find_last_of('/'); slash != std::string_view::npos) stem.remove_prefix(slash + 1);
            if (!stem.empty() && stem.front() == '#') stem.remove_prefix(1);
            stem = stem.substr(0, stem.find('.'));
            if (std::find(names.begin(), names.end(), stem) != names.end()) out.push_back(reads(n));
        });
        return out;
    }
    static std::vector<std::string> goldRead(Node* root) {
        return picturesRead(root, {"jinbi", "Gold-COINS", "gold", "gold_icon", "coin", "currency_3"});
    }
    static std::vector<std::string> diamondsRead(Node* root) {
        return picturesRead(root, {"zuanshi5", "zuanshi", "germ_activity", "gem", "Diamonds_03", "diamond", "currency_4"});
    }
    // Pictures under `root` on which the last frame wrote a name (drawn across their middle) while
    // a text the player reads crosses that middle: one line each ("" when none).
    static std::string namesUnderTexts(Node* root) {
        std::vector<std::pair<Node*, Rect>> texts;
        visit(root, [&](Node* n) {
            auto* label = dynamic_cast<engine::Label*>(n);
            if (!label || label->string().empty()) return;
            if (const auto r = engine::Director::instance().drawnRect(*n)) texts.emplace_back(n, *r);
        });
        std::string out;
        visit(root, [&](Node* n) {
            const std::string name = reads(n);
            const auto box = engine::Director::instance().drawnRect(*n);
            if (name.empty() || !box) return;
            const Rect middle{box->origin.x + box->size.width / 4, box->origin.y + box->size.height * 3 / 8,
                              box->size.width / 2, box->size.height / 4};
            for (const auto& [label, r] : texts)
                if (r.intersects(middle))
                    out += n->name() + " reads \"" + name + "\" under \"" + static_cast<engine::Label*>(label)->string() + "\"\n";
        });
        return out;
    }
};

// The first-charge tab of the welfare centre: the amount 5888 in four digit pictures, the digit of
// the headline, and the shine over the digits, which has no art, draws nothing over them.
TEST_F(ReadingDesktopTest, TheFirstChargeTabReadsItsAmountInDigits) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    click(toolkit::findWidget<engine::Button>(hud("bottomRight", "btn_huodong"), "btn"));
    ASSERT_TRUE(playUntil([] { return ActivityPanel::isopen(); })) << "the welfare centre";
    settle();
    ActivityPanel* centre = ActivityPanel::instance();
    ASSERT_EQ(centre->shownTab(), 1) << "the first-charge tab comes first";
    shot("first-charge.png");
    Node* tab = centre->layout();
    std::string amount;
    for (const char* digit : {"num_1", "num_2", "num_3", "num_4"}) amount += reads(named(digit, tab));
    EXPECT_EQ(amount, "5888");
    EXPECT_EQ(reads(named("title_num_3", tab)), "3");
    Node* shine = named("number_img", tab);
    ASSERT_NE(shine, nullptr);
    visit(shine, [](Node* n) { EXPECT_FALSE(engine::Director::instance().drawnRect(*n).has_value()) << n->name(); });
    EXPECT_EQ(namesUnderTexts(tab), "");
}

// One thing reads one word wherever its picture stands, whatever the picture is called there:
// gold and diamonds among the first-charge gift's rewards and in its headline, and among the award
// centre's rewards; a stage's possible reward on the back of its card, a bronze key, by its kind.
TEST_F(ReadingDesktopTest, GoldAndDiamondsReadOneWordOnEveryScreen) {
    // So many pictures of gold and of diamonds on the screen, each read by its one word; then the
    // screen closes.
    const auto expectWords = [this](Node* root, std::size_t golds, std::size_t diamonds) {
        using testing::AllOf, testing::Each, testing::SizeIs;
        EXPECT_THAT(goldRead(root), AllOf(SizeIs(golds), Each(std::string("Gold"))));
        EXPECT_THAT(diamondsRead(root), AllOf(SizeIs(diamonds), Each(std::string("Gems"))));
        BasePanel::CloseAllPanel();
        play(20);
    };
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    click(toolkit::findWidget<engine::Button>(hud("bottomRight", "btn_huodong"), "btn"));
    ASSERT_TRUE(playUntil([] { return ActivityPanel::isopen(); })) << "the welfare centre";
    settle();
    ASSERT_EQ(ActivityPanel::instance()->shownTab(), 1) << "the first-charge tab";
    shot("words-welfare.png");
    expectWords(ActivityPanel::instance()->layout(), 1, 2);

    engine::Node* award = hud("topRight", "btn_award_center");
    ASSERT_TRUE(playUntil([&] { return award->isVisible(); })) << "the award button";
    click(toolkit::findWidget<engine::Button>(award, "btn"));
    ASSERT_TRUE(playUntil([] { return AwardCenterPanel::instance() != nullptr; })) << "the award centre";
    settle();
    shot("words-award-centre.png");
    expectWords(AwardCenterPanel::instance()->layout(), 1, 1);

    ASSERT_NO_FATAL_FAILURE(openStageList());
    ListItem* card = MainWorldStageSelectNormalPanel::shown()->list()->getItemAt(2);
    ASSERT_NE(card, nullptr);
    click(toolkit::findWidget<engine::Button>(toolkit::findWidget(card->view().get(), "liteFront"), "btn_info"));
    play(30);
    Node* back = toolkit::findWidget(card->view().get(), "liteBack");
    ASSERT_TRUE(back && back->isVisibleInTree()) << "the card's back";
    shot("words-stage-rewards.png");
    EXPECT_EQ(reads(named("icon", toolkit::findWidget(toolkit::findWidget(back, "reward1"), "image"))), "Bronze key");
}

// Every tab of the welfare centre, clicked in its column: no picture name under a caption or
// text (the claimed stamps, the claim and recharge buttons, the tabs themselves).
TEST_F(ReadingDesktopTest, TheWelfareTabsShowNoPictureNamesUnderTheirTexts) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    click(toolkit::findWidget<engine::Button>(hud("bottomRight", "btn_huodong"), "btn"));
    ASSERT_TRUE(playUntil([] { return ActivityPanel::isopen(); })) << "the welfare centre";
    settle();
    ActivityPanel* centre = ActivityPanel::instance();
    const int tabs = static_cast<int>(centre->tabList()->getDisplayItems().size());
    ASSERT_GE(tabs, 3);
    for (int n = 1; n <= tabs; ++n) {
        ListItem* cell = centre->tabList()->getItemAt(n);
        if (!cell || !testsupport::drawnBox(cell->view().get())) {
            // Below the column's window: a drag up the column brings it into view.
            const std::optional<Rect> column = testsupport::drawnBox(centre->getChild("leftPanel"));
            ASSERT_TRUE(column.has_value());
            drag({column->midX(), column->minY() + 120}, {column->midX(), column->maxY() - 120});
            cell = centre->tabList()->getItemAt(n);
        }
        ASSERT_NE(cell, nullptr) << n;
        click(cell->view().get());
        settle();
        SCOPED_TRACE(testing::Message() << "tab " << centre->shownTab());
        shot("welfare-" + std::to_string(n) + ".png");
        EXPECT_EQ(namesUnderTexts(centre->layout()), "");
    }

    // The VIP daily gift claimed: its row shows the claimed stamp, whose text stands alone on it.
    ListItem* vip = centre->tabList()->getItemAt(3);
    ASSERT_NE(vip, nullptr);
    click(vip->view().get());
    settle();
    Node* row = named("item_panel", centre->layout());
    ASSERT_NE(row, nullptr) << "the VIP gift tab";
    click(toolkit::findWidget<engine::Button>(named("btn", row), "btn_red"));
    ASSERT_TRUE(playUntil([] { return ActivityShowPanel::instance() != nullptr; })) << "the reward popup";
    settle();
    click(toolkit::findWidget<engine::Button>(ActivityShowPanel::instance()->getChild("btn_red"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return ActivityShowPanel::instance() == nullptr; }));
    settle();
    shot("welfare-claimed.png");
    Node* stamp = named("hav_flag", named("item_panel", centre->layout()));
    ASSERT_NE(stamp, nullptr) << "the claimed stamp";
    EXPECT_EQ(static_cast<engine::Label*>(named("comment", stamp))->string(), "Claimed");
    ASSERT_TRUE(testsupport::drawnBox(stamp->getChildByName("bg")).has_value());
    EXPECT_EQ(reads(stamp->getChildByName("bg")), "");
    EXPECT_EQ(namesUnderTexts(centre->layout()), "");
}

// The VIP privileges screen, opened from the HUD's VIP button: the badge of the player's level
// reads that level.
TEST_F(ReadingDesktopTest, TheVipScreenReadsThePlayersLevel) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    click(hud("topLeft", "btn_vip/btn_vip"));
    ASSERT_TRUE(playUntil([] { return VipIntroducePanel::instance() != nullptr; })) << "the VIP screen";
    settle();
    shot("vip.png");
    const int level = PlayerOptData::getViplevel();
    ASSERT_EQ(level, 3);
    Node* title = VipIntroducePanel::instance()->getChild("vip_title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(reads(title->getChildByName("vip" + std::to_string(level))), "VIP 3");
    EXPECT_EQ(namesUnderTexts(VipIntroducePanel::instance()->layout()), "");
}

// The dock: its tabs and buttons carry captions of their own and show no picture names under them.
TEST_F(ReadingDesktopTest, TheDockShowsNoPictureNamesUnderItsCaptions) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openDock());
    shot("dock.png");
    DockPanel* dock = DockPanel::instance();
    for (const char* tab : {"btn_my_ships_team", "btn_jineng", "btn_ships_train", "btn_ships_retired"})
        EXPECT_EQ(reads(toolkit::findWidget(dock->getChild(tab), "btn")), "") << tab;
    EXPECT_EQ(namesUnderTexts(dock->layout()), "");
}

// The dock's rows: the badge of a ship in the fleet reads "In fleet" in English, its word turned
// about the badge's middle so that it stands on its plate; ships outside the fleet have no badge.
TEST_F(ReadingDesktopTest, TheDocksInFleetBadgeReadsInEnglish) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openDock());
    shot("dock-rows.png");
    int badges = 0, plain = 0;
    for (int row = 1; row <= 4; ++row) {
        ListItem* item = DockPanel::instance()->list()->getItemAt(row);
        ASSERT_NE(item, nullptr) << row;
        Node* badge = toolkit::findWidget(item->view().get(), "shangzhen");
        ASSERT_NE(badge, nullptr);
        if (!badge->isVisibleInTree()) {
            ++plain;
            continue;
        }
        ++badges;
        auto* word = toolkit::findWidget<engine::Label>(badge, "comment");
        ASSERT_NE(word, nullptr);
        EXPECT_EQ(word->string(), "In fleet") << row;
        const auto text = engine::Director::instance().drawnRect(*word);
        const auto plate = testsupport::drawnBox(toolkit::findWidget(badge, "bg"));
        ASSERT_TRUE(text && plate) << row;
        EXPECT_NEAR(text->midX(), plate->midX(), 3) << row;
        EXPECT_NEAR(text->midY(), plate->midY(), 3) << row;
    }
    EXPECT_GE(badges, 1);
    EXPECT_GE(plain, 1);
}

// The HUD's red dots, its menu folded out: each badge without art is a red dot at its size, a red
// middle with what lies under it at its corners, and no picture name on it.
TEST_F(ReadingDesktopTest, TheHudsRedDotsReadAsRedDots) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
    click(ui->widget("bottomRight", "sys_btn/open_btn/btn"));
    ASSERT_TRUE(playUntil([ui] { return ui->menuOpen(); }));
    play(30);
    const sdltest::Picture hudShot = shot("red-dots.png");
    auto red = [](sdltest::Rgb c) { return c.r > 170 && c.g < 90 && c.b < 90; };
    std::vector<std::string> dots;
    visit(ui->root(), [&](Node* n) {
        auto* s = dynamic_cast<engine::Sprite*>(n);
        if (!s || !s->spriteFrame() || s->spriteFrame()->name != "Indication-marks_03.png") return;
        const auto box = engine::Director::instance().drawnRect(*n);
        if (!box) return;
        const std::string what = n->parent()->name() + "/" + n->name();
        dots.push_back(what);
        SCOPED_TRACE(what);
        EXPECT_TRUE(red(hudShot.at({box->midX(), box->midY()}))) << hudShot.at({box->midX(), box->midY()});
        EXPECT_FALSE(red(hudShot.at({box->minX() + 1, box->minY() + 1})));
        EXPECT_FALSE(red(hudShot.at({box->maxX() - 1, box->maxY() - 1})));
        EXPECT_EQ(reads(n), "");
    });
    EXPECT_GE(dots.size(), 2u) << testing::PrintToString(dots);
}

// A hit's damage number in the first stage's fight: a minus and the damage's digits, read as one
// number at a digit's size, standing no wider than its figures.
TEST_F(ReadingDesktopTest, AHitsDamageNumberReadsAsItsNumber) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openStageList());
    ASSERT_NO_FATAL_FAILURE(fightFirstStage());
    ASSERT_TRUE(playUntil([] { return BattleScene::current() != nullptr; })) << "the battle";
    // The number held at its settled size, after its growth.
    ASSERT_TRUE(playUntil([] {
        Node* n = named("damageNumber");
        return n && n->scaleX() < 1;
    })) << "a hit's number";
    play(3);
    shot("damage-number.png");
    Node* number = named("damageNumber");
    ASSERT_NE(number, nullptr);
    std::string text;
    for (const auto& figure : number->children()) text += reads(figure.get());
    const std::string minus = "\xE2\x88\x92";
    ASSERT_GT(text.size(), minus.size() + 1) << text;
    EXPECT_EQ(text.substr(0, minus.size()), minus) << text;
    const std::string digits = text.substr(minus.size());
    EXPECT_TRUE(std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) << text;
    const auto box = testsupport::drawnBox(number);
    ASSERT_TRUE(box.has_value());
    const float figures = static_cast<float>(number->children().size());
    EXPECT_LE(box->size.height, 30.0f) << "digits as tall as a digit";
    EXPECT_LE(box->size.width, figures * 20.0f) << "and no wider than their figures";
}

// The victory screen of the first stage: the stars won read as stars, and no picture names lie
// under its texts.
TEST_F(ReadingDesktopTest, TheVictoryScreenShowsItsStarsAsStars) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openStageList());
    ASSERT_NO_FATAL_FAILURE(fightFirstStage());
    ASSERT_TRUE(playUntil([] { return BattleOverWinPanel::instance() != nullptr; })) << "the victory screen";
    play(90);  // the stars come in one after another
    if (PlayerLevelUpPanel::instance()) {
        click(toolkit::findWidget<engine::Button>(PlayerLevelUpPanel::instance()->getChild("btn_close"), "btn_red"));
        ASSERT_TRUE(playUntil([] { return PlayerLevelUpPanel::instance() == nullptr; })) << "the level-up closed";
        play(10);
    }
    shot("victory.png");
    BattleOverWinPanel* win = BattleOverWinPanel::instance();
    for (const char* star : {"star1", "star2", "star3"}) EXPECT_EQ(reads(win->getChild(star)), kStar) << star;
    EXPECT_EQ(reads(win->getChild("goldBack")), "Gold") << "the stage's gold";
    EXPECT_EQ(namesUnderTexts(win->layout()), "");
}

// The naming popup of a new ship: its sparkle files are missing, and nothing of them is drawn
// (no white streaks running over the popup); its dice reads what it draws.
TEST_F(ReadingDesktopTest, TheNewShipPopupDrawsNothingForItsMissingSparkles) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openShipyard());
    ListItem* kestrel = ShipyardPanel::instance()->list()->getItemAt(3);
    ASSERT_NE(kestrel, nullptr);
    click(toolkit::findWidget<engine::Button>(toolkit::findWidget(kestrel->view().get(), "btn_red"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return ShipyardShipGet::instance() != nullptr; })) << "the naming popup";
    play(30);
    EXPECT_TRUE(logged("particle file not readable: normal/particle/shang.plist"));
    const sdltest::Picture before = shot("new-ship.png");
    EXPECT_EQ(reads(toolkit::findWidget(ShipyardShipGet::instance()->getChild("btn_dice"), "btn_dice")), "Random");
    play(10);
    const sdltest::Picture after = shot("new-ship-later.png");
    const Rect popup = ShipyardShipGet::instance()->layout()->cascadeBoundingBox();
    EXPECT_EQ(changed(after, before, popup, 40), 0) << "nothing moves over the popup";
    int emitters = 0;
    visit(ShipyardShipGet::instance()->layout(), [&](Node* n) {
        if (auto* p = dynamic_cast<engine::ParticleNode*>(n)) {
            ++emitters;
            EXPECT_TRUE(p->particles().empty());
        }
    });
    EXPECT_GT(emitters, 0);
}

// The wheel, opened from its icon in the HUD's event grid: its spin button is the pointer picture,
// whose caption "Spin" lies over it; no picture name is drawn under that caption.
TEST_F(ReadingDesktopTest, TheWheelsSpinButtonShowsOnlyItsCaption) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    play(40);  // the switches come after the player record
    Node* icon = hud("topLeft", "btn_lucky/btn");
    ASSERT_NE(icon, nullptr);
    if (!icon->isVisibleInTree()) {
        click(hud("topLeft", "btn_limt_active/btn"));
        play(15);
    }
    click(icon);
    ASSERT_TRUE(playUntil([] { return ZhuanpanPanel::instance() != nullptr; })) << "the wheel";
    settle();
    shot("wheel.png");
    ZhuanpanPanel* wheel = ZhuanpanPanel::instance();
    EXPECT_EQ(static_cast<engine::Label*>(wheel->getChild("txt_btn_zhuanpan"))->string(), "Spin");
    EXPECT_EQ(reads(wheel->pointer()), "");
    EXPECT_EQ(namesUnderTexts(wheel->layout()), "");
}

// The login screen's server line and the mail's ages read as English: "1 server—Harbour 1" with
// the dash closed up on both sides, a mail of yesterday "1 d ago".
TEST_F(ReadingDesktopTest, TheServerLineAndTheMailsAgesReadAsEnglish) {
    ASSERT_NO_FATAL_FAILURE(enterAsVisitor());
    Node* choose = toolkit::findWidget(LoginUI::tree(), "btn_choose_server");
    click(toolkit::findWidget<engine::Button>(choose, "btn"));
    ASSERT_TRUE(playUntil([] { return ServerChoosePanel::instance() != nullptr; })) << "the server list";
    settle();
    shot("servers.png");
    ASSERT_EQ(ServerChoosePanel::instance()->serverCells().size(), 1u);
    const ServerChoosePanel::Cell& harbour = ServerChoosePanel::instance()->serverCells().front();
    EXPECT_EQ(toolkit::findWidget<engine::Label>(harbour.button, "txt_name")->string(), "1 server\u2014Harbour 1");
    click(harbour.button);
    ASSERT_TRUE(playUntil([] { return ServerChoosePanel::instance() == nullptr; }));
    play(10);
    shot("login.png");
    auto* line = toolkit::findWidget<engine::Label>(choose, "txt_serve");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->string(), "1 server\u2014Harbour 1");
    click(toolkit::findWidget<engine::Button>(toolkit::findWidget(LoginUI::tree(), "btn_red"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return BaseScene::shown() != nullptr && SceneSystem::currentUIAs<BaseUI>(); }));
    play(10);

    click(hud("bottomRight", "sys_btn/open_btn/btn"));
    ASSERT_TRUE(playUntil([] { return SceneSystem::currentUIAs<BaseUI>()->menuOpen(); }));
    play(30);
    click(hud("bottomRight", "gongneng_btn/mail_btn/btn"));
    ASSERT_TRUE(playUntil([] { return EmailPanel::instance() != nullptr; })) << "the mail";
    settle();
    shot("mail.png");
    std::vector<std::string> ages;
    visit(EmailPanel::instance()->layout(), [&](Node* n) {
        if (auto* l = dynamic_cast<engine::Label*>(n); l && n->name() == "comment_1" && !l->string().empty())
            ages.push_back(l->string());
    });
    EXPECT_NE(std::find(ages.begin(), ages.end(), "1 d ago"), ages.end()) << testing::PrintToString(ages);
    for (const std::string& age : ages) EXPECT_EQ(age.find("days"), std::string::npos) << age;
}

// The level-30 player of the client tests, whose HUD shows the camp battles' buttons.
class ReadingAtLevel30Test : public ReadingDesktopTest {
protected:
    void adjustScenario(standin::Scenario& scenario) override {
        std::string error;
        auto level30 = standin::loadScenario(VELMORA_RES_DIR "/../tests/game/level30.json", &error);
        ASSERT_TRUE(level30.has_value()) << error;
        scenario = std::move(*level30);
    }
};

// The HUD's captions keep a readable size: "Cross-server battle" under its button wraps between
// its words rather than shrinking to fit the button; the recharge button shows its caption alone.
TEST_F(ReadingAtLevel30Test, TheHudsCaptionsKeepAReadableSize) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    auto* name = dynamic_cast<engine::Label*>(hud("topLeft", "btn_global_pacific/name"));
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(playUntil([name] { return name->isVisibleInTree(); })) << "the cross-server battle's button";
    play(10);
    shot("hud.png");
    EXPECT_EQ(name->string(), "Cross-server battle");
    EXPECT_GE(name->drawnFontSize(), 11);
    std::vector<std::string> lines;
    for (const auto& l : name->lines()) lines.push_back(l.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"Cross-server", "battle"}));
    visit(SceneSystem::uiLayer(), [](Node* n) {
        auto* l = dynamic_cast<engine::Label*>(n);
        if (!l || l->string().empty() || l->shrinkWidth() <= 0) return;
        EXPECT_GE(l->drawnFontSize(), std::min(11.0f, l->fontSize())) << l->string();
    });
    EXPECT_EQ(reads(hud("topRight", "btn_pay")), "");
}

// The plunder screen: its four part tabs carry captions of their own, and no picture names.
TEST_F(ReadingAtLevel30Test, ThePlunderTabsShowOnlyTheirCaptions) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    click(hud("bottomRight", "btn_ship/btn"));
    ASSERT_TRUE(playUntil([] { return ActiveGamePanel::instance() != nullptr; })) << "the hub";
    play(15);
    click(toolkit::findWidget(ActiveGamePanel::instance()->cardNode(ActiveGamePanel::Card::Plunder), "liteBack"));
    ASSERT_TRUE(playUntil([] { return PlunderPanel::instance() != nullptr; })) << "the plunder screen";
    settle();
    shot("plunder.png");
    PlunderPanel* plunder = PlunderPanel::instance();
    for (const char* tab : {"wuqi", "zhuangjia", "leida", "fadongji"})
        EXPECT_EQ(reads(toolkit::findWidget(plunder->getChild(tab), "ckb")), "") << tab;
    EXPECT_EQ(namesUnderTexts(plunder->layout()), "");
}

// Panels cover the HUD under them: the ticker, the event grid and the red dots are dimmed with the
// rest, when the panel replaces the HUD with its still and when it opens over the live HUD (from
// the welfare centre, which keeps the harbour live).
TEST_F(ReadingDesktopTest, APanelsDimLayerDimsTheTickerTheEventGridAndTheRedDots) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
    ASSERT_TRUE(playUntil([ui] { return ui->widget("topLeft", "btn_limt_active")->isVisibleInTree(); }));
    click(ui->widget("topLeft", "btn_limt_active/btn"));
    ASSERT_TRUE(playUntil([ui] { return named("radio", ui->widget("topLeft", "huadong")) != nullptr; })) << "the ticker";
    play(30);
    // What is sampled: the ticker's text, the event names of the grid, and the shown red dots.
    std::vector<std::pair<std::string, Rect>> parts;
    auto add = [&](const std::string& what, Node* n) {
        if (const auto box = testsupport::drawnBox(n)) parts.emplace_back(what, *box);
    };
    add("ticker", named("radio", ui->widget("topLeft", "huadong")));
    int events = 0, dots = 0;
    visit(ui->root(), [&](Node* n) {
        if (n->name() == "time" && n->parent() && testsupport::drawnBox(n)) {
            add("countdown of " + n->parent()->name(), n);
            ++events;
        }
        auto* s = dynamic_cast<engine::Sprite*>(n);
        if (s && s->spriteFrame() && s->spriteFrame()->name == "Indication-marks_03.png" &&
            engine::Director::instance().drawnRect(*n)) {
            add("red dot " + n->parent()->name() + "/" + n->name(), n);
            ++dots;
        }
    });
    ASSERT_GE(events, 10);
    ASSERT_GE(dots, 1);
    const sdltest::Picture before = shot("hud-bright.png");
    auto brightest = [](const sdltest::Picture& p, const Rect& r) {
        int best = 0;
        for (float x = r.minX() + 1; x < r.maxX(); x += 1)
            for (float y = r.minY() + 1; y < r.maxY(); y += 1) {
                const sdltest::Rgb c = p.at({x, y});
                best = std::max(best, c.r + c.g + c.b);
            }
        return best;
    };
    auto darkest = [](const sdltest::Picture& p, const Rect& r) {
        int least = 3 * 255;
        for (float x = r.minX() + 1; x < r.maxX(); x += 1)
            for (float y = r.minY() + 1; y < r.maxY(); y += 1) {
                const sdltest::Rgb c = p.at({x, y});
                least = std::min(least, c.r + c.g + c.b);
            }
        return least;
    };
    auto checkDimmed = [&](const sdltest::Picture& after, const Rect& panel) {
        for (const auto& [what, box] : parts) {
            if (box.intersects(panel)) continue;  // under the panel itself
            SCOPED_TRACE(what);
            EXPECT_LT(brightest(after, box), brightest(before, box) * 8 / 10);
            // A dim layer darkens the dark too: no haze lighter than what lies under it.
            EXPECT_LE(darkest(after, box), darkest(before, box));
        }
    };

    // A panel over the HUD's still.
    click(hud("topLeft", "btn_vip/btn_vip"));
    ASSERT_TRUE(playUntil([] { return VipIntroducePanel::instance() != nullptr; }));
    settle();
    checkDimmed(shot("hud-under-vip.png"), VipIntroducePanel::instance()->layout()->cascadeBoundingBox());
    BasePanel::CloseAllPanel();
    play(20);

    // The VIP screen opened from the welfare centre's VIP tab stands over the live HUD.
    click(toolkit::findWidget<engine::Button>(hud("bottomRight", "btn_huodong"), "btn"));
    ASSERT_TRUE(playUntil([] { return ActivityPanel::isopen(); }));
    settle();
    ListItem* vipTab = nullptr;
    for (int n = 1; n <= 4 && !vipTab; ++n)
        if (ListItem* cell = ActivityPanel::instance()->tabList()->getItemAt(n)) {
            click(cell->view().get());
            settle();
            if (named("btn_look", ActivityPanel::instance()->layout())) vipTab = cell;
        }
    ASSERT_NE(vipTab, nullptr) << "the VIP gift tab";
    click(toolkit::findWidget<engine::Button>(named("btn_look", ActivityPanel::instance()->layout()), "btn"));
    ASSERT_TRUE(playUntil([] { return VipIntroducePanel::instance() != nullptr && !ActivityPanel::isopen(); }));
    settle();
    checkDimmed(shot("hud-under-vip-live.png"), VipIntroducePanel::instance()->layout()->cascadeBoundingBox());
}

// The level-30 player's stage list: each stage's name ("Raider Flagship" the longest) stands whole
// on its card's title, clear of the card's information button.
TEST_F(ReadingAtLevel30Test, TheStageNamesStandWholeOnTheirCards) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openStageList());
    shot("stages.png");
    std::vector<std::string> names;
    visit(MainWorldStageSelectNormalPanel::shown()->layout(), [&](Node* n) {
        auto* name = dynamic_cast<engine::Label*>(n);
        if (!name || n->name() != "txt_stageName") return;
        const auto text = engine::Director::instance().drawnRect(*name);
        const auto info = testsupport::drawnBox(toolkit::findWidget(n->parent(), "btn_info"));
        if (!text || !info) return;
        names.push_back(name->string());
        SCOPED_TRACE(name->string());
        EXPECT_EQ(name->lines().size(), 1u);
        EXPECT_LE(name->textWidth(), name->contentSize().width);
        EXPECT_FALSE(text->intersects(*info));
    });
    EXPECT_NE(std::find(names.begin(), names.end(), "Raider Flagship"), names.end()) << testing::PrintToString(names);
}

// The atlas's filter buttons, clicked one after another on its ships' tab: each shows its caption
// ("All", a grade) alone, no picture name under it.
TEST_F(ReadingDesktopTest, TheAtlasFiltersShowOnlyTheirCaptions) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openAtlas());
    settle();
    Node* filters = AtlasMainPanel::instance()->getChild("btn_panel");
    ASSERT_NE(filters, nullptr);
    for (int f = 1; f <= 6; ++f) {
        Node* box = toolkit::findWidget(filters->getChildByName("btn_" + std::to_string(f)), "btn");
        ASSERT_NE(box, nullptr) << f;
        click(box);
        settle();
        SCOPED_TRACE(testing::Message() << "filter " << f);
        shot("atlas-filter-" + std::to_string(f) + ".png");
        for (int g = 1; g <= 6; ++g)
            EXPECT_EQ(reads(toolkit::findWidget(filters->getChildByName("btn_" + std::to_string(g)), "btn")), "") << g;
        EXPECT_EQ(namesUnderTexts(AtlasMainPanel::instance()->layout()), "");
    }
}

// The sample player at level 30, who reaches the arena.
class ReadingArenaTest : public ReadingDesktopTest {
protected:
    void adjustScenario(standin::Scenario& scenario) override { scenario.player["level"] = 30; }
};

// An arena fight lost to Yorick, ranked just above the player. The defeat screen: the "VS" between
// the two fleets reads "VS", the three shortcut icons show no picture name under their captions,
// no text lies under a picture drawn after it, and each fleet's power figure reads once the
// defeat's toast has passed. Its replay's end button reads what it does, not the battle's name,
// and the speed toggle its speed.
TEST_F(ReadingArenaTest, TheArenaDefeatScreenAndTheEndButtonRead) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    loseEveryFight();
    ASSERT_NO_FATAL_FAILURE(openArena());
    Node* row = arenaRow("2000011300");
    ASSERT_NE(row, nullptr) << "Yorick's row";
    click(toolkit::findWidget<engine::Button>(toolkit::findWidget(row, "btn_fight"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return BattleOverPvpLostPanel::instance() != nullptr; })) << "the defeat screen";
    play(30);
    shot("arena-defeat.png");
    BattleOverPvpLostPanel* defeat = BattleOverPvpLostPanel::instance();
    EXPECT_EQ(reads(defeat->getChild("img_vs")), "VS");
    for (const char* shortcut : {"optBack1", "optBack2", "optBack3"}) {
        Node* holder = defeat->getChild(shortcut);
        Node* icon = holder ? holder->getChildByName("btn") : nullptr;
        ASSERT_TRUE(icon && testsupport::drawnBox(icon)) << shortcut;
        EXPECT_EQ(reads(icon), "") << shortcut;
    }
    EXPECT_EQ(namesUnderTexts(defeat->layout()), "");

    // The toast of the defeat holds, fades and goes; the screen under it reads whole.
    ASSERT_TRUE(playUntil([] { return GlobalSystem::liveToasts().empty(); })) << "the toast gone";
    play(2);
    shot("arena-defeat-read.png");
    EXPECT_EQ(testsupport::screenFaults(defeat->layout()), "");
    for (const char* side : {"left_item", "right_item"}) {
        Node* power = defeat->getChild(side)->getChildByName("txt_zhandouli");
        ASSERT_NE(power, nullptr) << side;
        std::string figure;
        visit(power, [&](Node* n) {
            if (auto* l = dynamic_cast<engine::BitmapLabel*>(n)) figure += l->string();
            if (auto* l = dynamic_cast<engine::Label*>(n)) figure += l->string();
        });
        EXPECT_FALSE(figure.empty()) << side;
        EXPECT_TRUE(testsupport::drawnBox(power).has_value()) << side;
    }

    // The replay shows the end button.
    click(toolkit::findWidget<engine::Button>(defeat->getChild("btn_replay"), "btn_blue"));
    ASSERT_TRUE(playUntil([] {
        const BattleUI* hud = SceneSystem::currentUIAs<BattleUI>();
        return hud && hud->root()->getChild("btn_close")->isVisibleInTree();
    })) << "the replay's end button";
    play(5);
    shot("replay.png");
    BattleUI* hud = SceneSystem::currentUIAs<BattleUI>();
    EXPECT_EQ(reads(hud->root()->getChild("btn_close")), "End");
    // The speed toggle beside it reads the speed it shows.
    int speeds = 0;
    for (const char* speed : {"speed1", "speed2", "speed3"})
        if (Node* n = hud->root()->getChild(speed); n && n->isVisibleInTree()) {
            ++speeds;
            EXPECT_EQ(reads(n), "\xC3\x97" + std::string(1, speed[5])) << speed;
        }
    EXPECT_EQ(speeds, 1);
}

}  // namespace

namespace {

// The screens the level-30 player opens from the harbour's menu and its buttons: no picture name
// under a text on any of them; the HUD's VIP button reads "VIP" and the level.
TEST_F(ReadingAtLevel30Test, TheMainScreensShowNoPictureNamesUnderTheirTexts) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
    std::string found;
    auto look = [&](const std::string& what) {
        settle();
        play(30);
        shot("sweep-" + what + ".png");
        const std::string names = namesUnderTexts(engine::Director::instance().runningScene());
        if (!names.empty()) found += "-- " + what + "\n" + names;
    };
    auto openMenu = [&] {
        if (ui->menuOpen()) return;
        click(ui->widget("bottomRight", "sys_btn/open_btn/btn"));
        ASSERT_TRUE(playUntil([ui] { return ui->menuOpen(); }));
        play(30);
    };
    ASSERT_NO_FATAL_FAILURE(openMenu());
    look("harbour");
    // The VIP button: the mark and the level's digits, no picture name of the button under them.
    EXPECT_EQ(reads(hud("topLeft", "btn_vip/btn_vip")), "");
    Node* mark = hud("topLeft", "btn_vip/vip_img");
    ASSERT_TRUE(mark && !mark->children().empty());
    EXPECT_EQ(reads(mark->children().front().get()), "VIP");
    // The purse's buttons read their things' words, as every picture of them does: their amounts
    // stand beside them.
    for (const auto& [button, word] : {std::pair{"oil_btn", "Oil"}, std::pair{"gold_btn", "Gold"}, std::pair{"gem_btn", "Gems"}})
        EXPECT_EQ(reads(hud("topLeft", button)), word);
    const std::pair<const char*, const char*> screens[] = {
        {"bag", "sys_btn/bag_btn/btn_paper"},       {"medal", "sys_btn/medal_btn/btn_medal"},
        {"friends", "sys_btn/friends_btn/btn"},     {"supply", "sys_btn/supply_btn/btn"},
        {"atlas", "sys_btn/tj_btn/atlen"},          {"mail", "gongneng_btn/mail_btn/btn"},
        {"help", "gongneng_btn/gl_btn/btn_help"},   {"settings", "gongneng_btn/sys_btn/btn"},
        {"hub", "btn_ship/btn"},                    {"welfare", "btn_huodong/btn"},
        {"science", "btn_science/btn_science"},
    };
    for (const auto& [what, path] : screens) {
        ASSERT_NO_FATAL_FAILURE(openMenu());
        Node* button = ui->widget("bottomRight", path);
        if (!button || !testsupport::drawnBox(button)) {
            found += "-- " + std::string(what) + ": not drawn\n";
            continue;
        }
        click(button);
        look(what);
        BasePanel::CloseAllPanel();
        play(20);
        if (!SceneSystem::currentUIAs<BaseUI>()) {
            found += "-- left the harbour after " + std::string(what) + "\n";
            break;
        }
    }
    for (const auto& [what, path] : {std::pair{"vip", "btn_vip/btn_vip"}, std::pair{"profile", "headImg"}}) {
        click(ui->widget("topLeft", path));
        look(what);
        BasePanel::CloseAllPanel();
        play(20);
    }
    // The campaign map: each stage's button under its name.
    click(hud("bottomRight", "btn_campaign/btn_campaign"));
    ASSERT_TRUE(playUntil([] { return MainWorldCampaignScene::getGuidestep() != nullptr; })) << "the campaign map";
    look("campaign");
    int icons = 0;
    visit(engine::Director::instance().runningScene(), [&](Node* n) {
        if (n->name() != "campaignIcon" || !testsupport::drawnBox(n)) return;
        ++icons;
        EXPECT_EQ(reads(n), "") << "a campaign's button under its name";
    });
    EXPECT_GE(icons, 1);
    EXPECT_EQ(found, "");
}

}  // namespace
