#include "support/ScreenEnv.h"

#include "engine/Label.h"
#include "harbour/BaseUI.h"
#include "harbour/CanUseSystem.h"
#include "player/PlayerOptData.h"
#include "toolkit/SceneSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The ticker strip lent to the broadcast queue; the queue itself is stood in by a recorder.
class TickerTest : public testsupport::ScreenEnv {
protected:
    void SetUp() override {
        ScreenEnv::SetUp();
        PlayerOptData::load();
        CanUseSystem::load();
        BaseUI::load();
        auto& h = BaseUI::hooks();
        h.radioSetRunFlag = [this](bool on) { m_calls.push_back(on ? "run" : "stop"); };
        h.radioClearList = [this] { m_calls.push_back("clear"); };
        h.radioDeleteRadio = [this] { m_calls.push_back("delete"); };
        h.radioShowRadio = [this] { m_calls.push_back("next"); };
    }
    void TearDown() override {
        m_ui.reset();
        BaseUI::hooks() = {};
        BaseUI::load();
        PlayerOptData::load();
        CanUseSystem::load();
        ScreenEnv::TearDown();
    }
    void build() {
        m_ui = std::make_unique<BaseUI>();
        SceneSystem::uiLayer()->addChild(m_ui->container());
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

    std::unique_ptr<BaseUI> m_ui;
    std::vector<std::string> m_calls;
};

TEST_F(TickerTest, WithoutAHudTheQueueIsStoppedAndEmptied) {
    BaseUI::showRadio({1, {"Server maintenance at noon"}, {"ffffff"}, {}});
    EXPECT_EQ(m_calls, (std::vector<std::string>{"stop", "clear"}));
}

TEST_F(TickerTest, APieceEntryScrollsAcrossTheStripThenTheQueueMovesOn) {
    build();
    engine::Node* strip = BaseUI::getHuadong();
    ASSERT_NE(strip, nullptr);
    const float w = strip->contentSize().width;
    BaseUI::showRadio({2, {"1", "2", "hello"}, {"ff0000ff", "00ff00"}, {"Vance", " won "}});
    ASSERT_EQ(strip->children().size(), 1u);
    engine::Node* block = strip->children()[0].get();
    EXPECT_EQ(block->position(), (engine::Vec2{w / 2, 15}));
    EXPECT_EQ(shownTexts(strip), (std::vector<std::pair<std::string, engine::Color3B>>{
                                     {"Vance", {255, 0, 0}}, {" won ", {0, 255, 0}}, {"hello", {255, 255, 255}}}));
    seconds(10);
    EXPECT_TRUE(m_calls.empty());
    EXPECT_LT(block->position().x, w / 2);
    seconds(11);
    EXPECT_TRUE(strip->children().empty());
    EXPECT_EQ(m_calls, (std::vector<std::string>{"delete", "stop", "next"}));
}

TEST_F(TickerTest, APlainEntryStartsAtTheRightEdge) {
    build();
    engine::Node* strip = BaseUI::getHuadong();
    BaseUI::showRadio({1, {"Double gold today"}, {"ffcc00"}, {}});
    ASSERT_EQ(strip->children().size(), 1u);
    EXPECT_EQ(strip->children()[0]->position().x, strip->contentSize().width);
    EXPECT_EQ(shownTexts(strip), (std::vector<std::pair<std::string, engine::Color3B>>{{"Double gold today", {255, 204, 0}}}));
}

TEST_F(TickerTest, ClearingTheHudStopsTheBannerUnderWay) {
    build();
    BaseUI::showRadio({1, {"Double gold today"}, {}, {}});
    m_ui->clear();
    m_ui.reset();
    EXPECT_EQ(m_calls, std::vector<std::string>{"stop"});
    seconds(21);  // the banner went with the HUD: no end of its scroll
    EXPECT_EQ(m_calls, std::vector<std::string>{"stop"});
    EXPECT_EQ(BaseUI::getHuadong(), nullptr);
}

}  // namespace
