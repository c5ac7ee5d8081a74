// The level-30 player of tests/game/level30.json fights the first elite stage in a real window
// (software renderer on a private X server) against the in-process stand-in, at the window's
// default size (1136x640) and at the narrowest screen (960x640). Every move is a mouse click where
// the widget is drawn. The first round shows every ship's name whole within the window; Leave on
// the won screen brings the stage card back over the elite map, drawn as it was when the card was
// opened from that map, and not over the battle left behind.

#include "HarbourDesktopEnv.h"

#include "battle/BattleScene.h"
#include "battle/BattleUI.h"
#include "battle/ViewUnitTitle.h"
#include "campaign/BattleOverWinPanel.h"
#include "campaign/MainWorldStageSelectSpecialPanel.h"
#include "support/NodeCheck.h"
#include "support/WindowEdges.h"
#include "toolkit/LoadingFrame.h"

#include <fmt/format.h>

#include <string>
#include <utility>

namespace {

using Panel = MainWorldStageSelectSpecialPanel;

class EliteFightDesktopTest : public sdltest::HarbourDesktopEnv, public ::testing::WithParamInterface<int> {
protected:
    EliteFightDesktopTest() : HarbourDesktopEnv("velmora-elite-fight") {}
    void adjustScenario(standin::Scenario& scenario) override { level30Scenario(scenario); }
    void beforeLaunch() override {
        engine::WindowOptions o;
        o.renderer = engine::RendererChoice::Software;
        o.width = GetParam();
        m_window = engine::installWindowBackend(o);
    }
    std::string file(const char* what) const { return fmt::format("{}-{}x640.png", what, GetParam()); }
    static engine::Node* cardWidget(std::string_view name) { return toolkit::findWidget(Panel::shown()->layout(), name); }
};

TEST_P(EliteFightDesktopTest, TheFirstRoundReadsWithinTheWindowAndLeaveBringsTheCardBackOverTheEliteMap) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openEliteStage());
    ASSERT_TRUE(playUntil([] { return Panel::shown() != nullptr && !LoadingFrame::overlay(); })) << "the elite card";
    play(30);
    const sdltest::Picture fromMap = shot(file("elite-card-from-map"));
    EXPECT_EQ(testsupport::labelsPastWindow() + testsupport::screenFaults(Panel::shown()->layout()), "") << "the card";

    click(toolkit::findWidget<engine::Button>(cardWidget("btn_fight"), "btn_red"));
    ASSERT_TRUE(playUntil([] {
        BattleUI* ui = SceneSystem::currentUIAs<BattleUI>();
        return ui && ui->root()->getChild("txt_round") && ui->root()->getChild("txt_round")->isVisibleInTree();
    })) << "the first round";
    play(3);
    shot(file("battle-first-round"));
    for (const auto& [id, title] : BattleScene::state().titlesById) {
        const auto box = engine::Director::instance().drawnRect(*title->nameLabel());
        ASSERT_TRUE(box.has_value()) << id << " \"" << title->nameLabel()->string() << "\" is not drawn";
        EXPECT_TRUE(box->minX() >= 0 && box->minY() >= 0 && box->maxX() <= GetParam() && box->maxY() <= 640)
            << id << " \"" << title->nameLabel()->string() << "\" runs past the window";
    }
    EXPECT_EQ(testsupport::labelsPastWindow(), "") << "the first round";

    ASSERT_TRUE(playUntil([] { return BattleOverWinPanel::instance() != nullptr; }, 30 * 180)) << "the won fight";
    ASSERT_NO_FATAL_FAILURE(closeLevelUp());
    play(30);
    click(toolkit::findWidget<engine::Button>(BattleOverWinPanel::instance()->getChild("btn_close"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return Panel::shown() != nullptr && !LoadingFrame::overlay() && !SceneSystem::checkSceneIsLock(); }))
        << "the card after Leave";
    play(30);
    const sdltest::Picture afterLeave = shot(file("elite-card-after-leave"));
    EXPECT_EQ(BattleScene::current(), nullptr);
    EXPECT_EQ(testsupport::labelsPastWindow() + testsupport::screenFaults(Panel::shown()->layout()), "") << "the card after Leave";
    // Around the card, the strips above and below it show what they showed when the card opened
    // from the map: the map under the card's backdrop (its oil and level read a little apart
    // after the fight), not the battle's sea and the fleets' plates.
    const auto panel = engine::Director::instance().drawnRect(*cardWidget("background"));
    ASSERT_TRUE(panel.has_value());
    const float w = static_cast<float>(GetParam());
    constexpr int kSamples = 39 * 23;  // of a strip, 40 across
    for (const auto& [where, strip] : {std::pair{"above", engine::Rect{0, panel->maxY(), w, 640 - panel->maxY()}},
                                       std::pair{"below", engine::Rect{0, 0, w, panel->minY()}}})
        EXPECT_LT(changed(afterLeave, fromMap, strip, 40), kSamples / 10) << where << " the card";
}

INSTANTIATE_TEST_SUITE_P(Sizes, EliteFightDesktopTest, ::testing::Values(1136, 960),
                         [](const auto& info) { return std::to_string(info.param) + "x640"; });

}  // namespace
