// The home HUD's ticker strip under the broadcast ticker: server broadcasts scroll across it one
// at a time, and the banner goes with the HUD.
#include "harbour_env.h"

#include "engine/Label.h"
#include "harbour/BaseUI.h"
#include "social/BroadcastTables.h"
#include "social/RadioSystem.h"
#include "toolkit/SceneSystem.h"

#include "player.pb.h"
#include "social.pb.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using harbourtest::HarbourEnv;

class TickerTest : public HarbourEnv {
protected:
    void SetUp() override {
        HarbourEnv::SetUp();
        BaseScene::uiFactory() = {};  // the real home HUD
        BroadCastDataLib::processData("normal/config/", "broadcast.txt");
        online();
    }
    void enter() {
        DseUserData r;
        r.set_name("Captain Ardent");
        r.set_level(20);
        serverSends(r);
        ASSERT_NE(BaseUI::getHuadong(), nullptr);
    }
    void broadcast(int type, int id, std::vector<std::string> param, std::string content = "") {
        DseBroadcast b;
        b.set_type(type);
        b.set_id(id);
        b.set_content(content);
        for (auto& p : param) b.add_param(p);
        serverSends(b);
    }
    // The first text label shown on the strip, and the height of its middle in the strip.
    // The banner that scrolls (inside the strip's clip).
    static engine::Node* banner(engine::Node* strip) { return strip->findChild("radio"); }
    static engine::Label* shownLabel(engine::Node* n) {
        if (auto* l = dynamic_cast<engine::Label*>(n); l && l->color() != engine::Colors::Black) return l;
        for (const auto& c : n->children())
            if (engine::Label* l = shownLabel(c.get())) return l;
        return nullptr;
    }
    static float lineY(engine::Node* strip, engine::Label* l) {
        if (!l) return -1000;
        const engine::Vec2 mid = l->convertToWorldSpace({0, l->contentSize().height / 2});
        return strip->convertToNodeSpace(mid).y;
    }
    static std::vector<std::pair<std::string, engine::Color3B>> shownTexts(engine::Node* n) {
        std::vector<std::pair<std::string, engine::Color3B>> out;
        std::function<void(engine::Node*)> walk = [&](engine::Node* x) {
            if (auto* l = dynamic_cast<engine::Label*>(x); l && l->color() != engine::Colors::Black)
                out.emplace_back(l->string(), l->color());
            for (const auto& c : x->children()) walk(c.get());
        };
        walk(n);
        return out;
    }
};

TEST_F(TickerTest, WithoutAHudTheQueueIsStoppedAndEmptied) {
    broadcast(1, 0, {}, "Server maintenance at noon");
    EXPECT_FALSE(RadioSystem::getRunFlag());
    EXPECT_TRUE(RadioSystem::queue().empty());
}

TEST_F(TickerTest, APieceEntryScrollsAcrossTheStripThenTheQueueMovesOn) {
    enter();
    engine::Node* strip = BaseUI::getHuadong();
    const float w = strip->contentSize().width;
    broadcast(2, 4, {"Vance", "3"});
    ASSERT_EQ(strip->children().size(), 1u);
    engine::Node* block = banner(strip);
    ASSERT_NE(block, nullptr);
    // Left edge at W / 2 when it started, a few frames ago (it moves about 40 points a second),
    // its line across the middle of the strip.
    EXPECT_NEAR(block->position().x, w / 2, 40);
    EXPECT_LE(block->position().x, w / 2);
    EXPECT_NEAR(lineY(strip, shownLabel(strip)), 15, 0.5);
    EXPECT_EQ(shownTexts(strip), (std::vector<std::pair<std::string, engine::Color3B>>{
                                     {"Vance", {255, 193, 44}},
                                     {" climbed to rank ", {255, 255, 255}},
                                     {"3", {0, 198, 255}},
                                     {" of the arena!", {255, 255, 255}}}));
    broadcast(1, 0, {}, "Double gold today");  // waits for the banner
    seconds(10);
    EXPECT_EQ(RadioSystem::queue().size(), 2u);
    EXPECT_LT(block->position().x, w / 2);
    seconds(11);
    // The template left the queue and the plain text that waited took the strip.
    ASSERT_EQ(RadioSystem::queue().size(), 1u);
    EXPECT_EQ(RadioSystem::queue()[0].text, "Double gold today");
    EXPECT_EQ(shownTexts(strip), (std::vector<std::pair<std::string, engine::Color3B>>{{"Double gold today", {255, 0, 0}}}));
}

TEST_F(TickerTest, APlainEntryStartsAtTheRightEdge) {
    enter();
    engine::Node* strip = BaseUI::getHuadong();
    broadcast(1, 0, {}, "Double gold today");
    ASSERT_EQ(strip->children().size(), 1u);
    // Its box is the strip and 100 more, and it starts past the strip's right edge (a few frames
    // ago: it moves 3 (W + 100) in 20 s).
    const float w = strip->contentSize().width;
    ASSERT_NE(banner(strip), nullptr);
    EXPECT_NEAR(banner(strip)->position().x, w + 100, 3 * (w + 100) / 20);
    EXPECT_GT(banner(strip)->position().x, w);
    EXPECT_NEAR(lineY(strip, shownLabel(strip)), 15, 0.5);
    EXPECT_EQ(shownTexts(strip), (std::vector<std::pair<std::string, engine::Color3B>>{{"Double gold today", {255, 0, 0}}}));
}

// The HUD's own scroll of one entry (no feature calls it): without its strip it stops the ticker.
TEST_F(TickerTest, TheHudScrollsAnEntryItIsGivenAndWithoutItsStripStopsTheTicker) {
    BroadcastEntry plain;
    plain.type = 1;
    plain.text = "Fleet review at dusk";
    RadioSystem::setRunFlag(true);
    BaseUI::showRadio(plain);
    EXPECT_FALSE(RadioSystem::getRunFlag());
    EXPECT_TRUE(RadioSystem::queue().empty());

    enter();
    engine::Node* strip = BaseUI::getHuadong();
    const float restY = strip->position().y;
    strip->setPosition(strip->position().x, restY + 40);
    BaseUI::showRadio(plain);
    EXPECT_EQ(strip->position().y, restY);
    ASSERT_NE(banner(strip), nullptr);
    EXPECT_EQ(shownTexts(banner(strip)), (std::vector<std::pair<std::string, engine::Color3B>>{{"Fleet review at dusk", {255, 0, 0}}}));
}

TEST_F(TickerTest, ClearingTheHudStopsTheBannerUnderWay) {
    enter();
    broadcast(1, 0, {}, "Double gold today");
    EXPECT_TRUE(RadioSystem::getRunFlag());
    SceneSystem::clearScene();
    EXPECT_FALSE(RadioSystem::getRunFlag());
    EXPECT_TRUE(RadioSystem::queue().empty());
    seconds(21);  // the banner went with the HUD: no end of its scroll
    EXPECT_FALSE(RadioSystem::getRunFlag());
    EXPECT_EQ(BaseUI::getHuadong(), nullptr);
}

}  // namespace
