// The one way a widget answers a tap: only a touch that began on it, ends on it and was not
// cancelled acts; a pressed look comes off however the touch ends.

#include "support/TestEnv.h"

#include "engine/Director.h"
#include "toolkit/TouchRules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class TouchRulesTest : public testsupport::TestEnv {
protected:
    void SetUp() override {
        TestEnv::SetUp();
        m_scene = engine::Scene::create();
        engine::Director::instance().runWithScene(m_scene);
        m_widget = engine::Node::create();
        m_widget->setContentSize({100, 60});
        m_widget->setPosition(430, 290);  // (430..530, 290..350)
        m_scene->addChild(m_widget);
    }
    void TearDown() override {
        m_widget.reset();
        m_scene.reset();
        TestEnv::TearDown();
    }
    // A touch from `from` through `to`, ended there, or cancelled there.
    void touch(engine::Vec2 from, engine::Vec2 to, bool cancel) {
        auto& t = engine::Director::instance().touchDispatcher();
        t.began(from);
        if (!(to == from)) t.moved(to);
        if (cancel) t.cancelled(to);
        else t.ended(to);
    }

    std::shared_ptr<engine::Scene> m_scene;
    engine::Node::Ptr m_widget;
};

TEST_F(TouchRulesTest, OnlyATouchThatEndsOnTheWidgetUncancelledActs) {
    struct Case {
        const char* what;
        engine::Vec2 from, to;
        bool cancel;
        bool acts;
    } cases[] = {
        {"a tap", {480, 320}, {480, 320}, false, true},
        {"a tap that slid a little on the widget", {480, 320}, {520, 300}, false, true},
        {"a cancelled touch", {480, 320}, {480, 320}, true, false},
        {"a touch lifted 300 points away", {480, 320}, {480, 20}, false, false},
        {"a touch begun elsewhere and lifted on it", {200, 320}, {480, 320}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int acted = 0;
        std::vector<bool> looks;
        toolkit::TapRules rules;
        rules.pressed = [&looks](bool down) { looks.push_back(down); };
        toolkit::onTapped(m_widget.get(), [&acted] { ++acted; }, rules);
        touch(c.from, c.to, c.cancel);
        EXPECT_EQ(acted, c.acts ? 1 : 0);
        // Pressed and released again when the touch began on it; untouched otherwise.
        const bool began = m_widget->hitTest(c.from);
        const std::vector<bool> expected = began ? std::vector<bool>{true, false} : std::vector<bool>{};
        EXPECT_EQ(looks, expected);
    }
}

TEST_F(TouchRulesTest, AWidgetThatRefusesTheTouchLeavesItToWhatLiesBeneath) {
    auto under = engine::Node::create();
    under->setContentSize({960, 640});
    m_scene->addChild(under, -1);
    int below = 0, acted = 0;
    toolkit::onTapped(under.get(), [&below] { ++below; });
    toolkit::TapRules rules;
    rules.claims = [](const engine::Touch&) { return false; };
    toolkit::onTapped(m_widget.get(), [&acted] { ++acted; }, rules);
    touch({480, 320}, {480, 320}, false);
    EXPECT_EQ(acted, 0);
    EXPECT_EQ(below, 1);
}

}  // namespace
