// The lucky cat against the stand-in: opened from the harbour, its draw with the price and
// draws-left checks, the win played on the five wheels on the test clock (each wheel stopping on
// its digit, the chains over the high digits breaking once), the result popup and the rules.

#include "luckydraws_env.h"

#include "luckydraws/ZhaocaimaoPanel.h"
#include "luckydraws/ZhaocaimaoSystem.h"

namespace {

using namespace luckytest;

class ZhaocaimaoTest : public LuckyEnv {
protected:
    void openCat() {
        ASSERT_NO_FATAL_FAILURE(tapActivity("btn_zhaocaimao"));
        EXPECT_TRUE(covered());
        ASSERT_TRUE(playUntil([] { return ZhaocaimaoPanel::instance() != nullptr; })) << "the lucky cat";
        playSeconds(1.1);  // the first refresh
    }
    static ZhaocaimaoPanel* cat() { return ZhaocaimaoPanel::instance(); }
    static engine::Node* middle(std::string_view n) { return in(cat()->getChild("middle"), n); }
    void draw() { tapNode(in(in(cat()->getChild("bottom"), "btn_red_2"), "btn_red")); }
    // Plays until the draw's answer has come and returns the seconds from then to the popup.
    double winToPopup() {
        draw();
        const int before = sent("DceLuckyCatRequest");
        if (!playUntil([] { return !ZhaocaimaoPanel::fresh(); }, 30 * 3)) return -1;
        (void)before;
        int frames = 0;
        while (!ZhaocaimaoGetGemPanel::instance() && frames < 30 * 20) {
            play(1);
            ++frames;
        }
        return frames / 30.0;
    }
};

TEST_F(ZhaocaimaoTest, TheHarbourOpensTheCounterOnTheLatestPrize) {
    ASSERT_NO_FATAL_FAILURE(openCat());
    EXPECT_EQ(sent("DceLuckyCatDataRequest"), 1);
    EXPECT_FALSE(covered());
    for (int w = 0; w < ZhaocaimaoPanel::WHEELS; ++w) EXPECT_EQ(cat()->position(w), 0) << w;
    EXPECT_TRUE(cat()->chainShown(3));
    EXPECT_TRUE(cat()->chainShown(4));
    EXPECT_EQ(text(middle("txt_gem")), "100");
    EXPECT_EQ(text(middle("txt_own")), "680");
    EXPECT_NE(shownText(middle("count")).find("3"), std::string::npos);
}

TEST_F(ZhaocaimaoTest, AWinSpinsTheLowWheelsAndStopsThemOnThePrize) {
    ASSERT_NO_FATAL_FAILURE(openCat());
    // Prize 250: units (0) 1.20 s, tens (5) 0.88 s, hundreds (2) 2.32 s after the 3.1 s spin.
    const double t = winToPopup();
    EXPECT_NEAR(t, 3.1 + 1.195 + 0.877 + 2.323, 0.25);
    EXPECT_EQ(ZhaocaimaoSystem::getCash(), 250);
    EXPECT_EQ(cat()->position(0) % 10, 0);
    EXPECT_EQ(cat()->position(1), 5);
    EXPECT_EQ(cat()->position(2), 2);
    EXPECT_EQ(cat()->shownValue(), 250);
    EXPECT_TRUE(cat()->chainShown(3));  // below 1000 the chains hold
    EXPECT_FALSE(covered());
    ZhaocaimaoGetGemPanel* popup = ZhaocaimaoGetGemPanel::instance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(text(popup->getChild("txt_gem_old")), "100");
    EXPECT_EQ(text(popup->getChild("txt_gem_new")), "250");
    EXPECT_NE(named(popup->layout(), "particle"), nullptr);
    playSeconds(5.1);
    EXPECT_EQ(named(popup->layout(), "particle"), nullptr);
    // The refresh shows the next price and the draws left.
    EXPECT_EQ(text(middle("txt_gem")), "150");
}

TEST_F(ZhaocaimaoTest, AThousandOrMoreBreaksTheThousandsChainOnce) {
    ASSERT_NO_FATAL_FAILURE(openCat());
    ASSERT_GT(winToPopup(), 0);
    ZhaocaimaoGetGemPanel::instance()->closePanel();
    play(3);
    // Prize 1234: the thousands wheel joins, its chain goes and the unlock plays at 0.1 s.
    draw();
    ASSERT_TRUE(playUntil([] { return !ZhaocaimaoPanel::fresh(); }, 30 * 3));
    EXPECT_TRUE(cat()->flameShown(3));
    EXPECT_FALSE(cat()->flameShown(4));
    play(4);
    EXPECT_FALSE(cat()->chainShown(3));
    EXPECT_NE(named(cat()->layout(), "unlock_4"), nullptr);
    EXPECT_TRUE(cat()->chainShown(4));
    int frames = 4;
    while (!ZhaocaimaoGetGemPanel::instance() && frames < 30 * 20) {
        play(1);
        ++frames;
    }
    EXPECT_NEAR(frames / 30.0, 9.45, 0.25);
    for (int w = 0; w < 4; ++w) EXPECT_EQ(cat()->position(w), 4 - w) << w;
}

TEST_F(ZhaocaimaoTest, ThePriceIsCheckedBeforeTheDrawsLeft) {
    ASSERT_NO_FATAL_FAILURE(openCat());
    PlayerOptData::setCash(99);
    draw();
    play(3);
    EXPECT_EQ(lastToast(), lang("panel_zhaocaimao_txt_wind_1"));
    EXPECT_EQ(sent("DceLuckyCatRequest"), 0);
    EXPECT_FALSE(covered());
    PlayerOptData::setCash(100);  // a price equal to the diamonds is paid
    draw();
    play(3);
    EXPECT_EQ(sent("DceLuckyCatRequest"), 1);
}

// The counter's five digits hold a prize outside them to its range instead of asking a wheel for a
// position it does not have.
TEST_F(ZhaocaimaoTest, DigitsOfAPrizeAreTakenWithinFiveDigits) {
    struct Case {
        long long value;
        int digits[5];
    };
    const Case cases[] = {{12345, {5, 4, 3, 2, 1}}, {7, {7, 0, 0, 0, 0}}, {123456, {9, 9, 9, 9, 9}}, {-40, {0, 0, 0, 0, 0}}};
    for (const Case& c : cases)
        for (int w = 0; w < 5; ++w) EXPECT_EQ(ZhaocaimaoPanel::digitOf(w, c.value), c.digits[w]) << c.value << " " << w;
}

class ZhaocaimaoSpentTest : public ZhaocaimaoTest {
protected:
    void adjust(nlohmann::json& j) const override {
        j["luckydraws"]["cat"]["count"] = 0;
        j["luckydraws"]["cat"]["lastcash"] = 12345;
    }
};

TEST_F(ZhaocaimaoSpentTest, NoDrawsLeftGreysTheDrawAndTellsSo) {
    ASSERT_NO_FATAL_FAILURE(openCat());
    for (int w = 0; w < 5; ++w) EXPECT_EQ(cat()->position(w), 5 - w) << w;
    EXPECT_FALSE(cat()->chainShown(3));
    EXPECT_FALSE(cat()->chainShown(4));
    auto* button = dynamic_cast<engine::Button*>(in(in(cat()->getChild("bottom"), "btn_red_2"), "btn_red"));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(shown(middle("txt_gem")));
    ZhaocaimaoSystem::zhaocai();
    play(2);
    EXPECT_EQ(lastToast(), lang("panel_zhaocaimao_txt_wind_2"));
    EXPECT_EQ(sent("DceLuckyCatRequest"), 0);

    // The rules link opens its popup over the screen.
    engine::Node* link = in(cat()->getChild("shuoming"), "shuoming");
    ASSERT_NE(link, nullptr);
    engine::Director::instance().touchDispatcher().began(testsupport::boxCentre(link));
    engine::Director::instance().touchDispatcher().ended(testsupport::boxCentre(link));
    play(3);
    ASSERT_NE(ZhaocaimaoDescPanel::instance(), nullptr);
    EXPECT_TRUE(shown(cat()->layout()));
}

}  // namespace
