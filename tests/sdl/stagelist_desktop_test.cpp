// A campaign longer than the stage list's window, on the desktop: the whole client in a real
// window against the in-process stand-in, with the first campaign grown to twelve stages and nine
// of them won. The player opens the campaign from the map; the list opens with its last card at
// the right edge and the open stage beside it, whose fight button takes the click where it is
// drawn. The saved frame shows the row.

#include "HarbourDesktopEnv.h"
#include "../campaign/long_campaign.h"

#include "battle/BattleScene.h"
#include "campaign/BattleSweepSystem.h"
#include "campaign/MainWorldStageSelectNormalPanel.h"
#include "campaign/MainWorldSystem.h"

#include <filesystem>
#include <fstream>

namespace {

using Panel = MainWorldStageSelectNormalPanel;

constexpr int kStages = 12;
constexpr int kWon = 9;

int stageId(int n) { return campaigntest::longCampaignStageId(1, n); }

class StageListDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    StageListDesktopTest() : HarbourDesktopEnv("velmora-stagelist") {}

    void adjustScenario(standin::Scenario& scenario) override {
        nlohmann::json stages = nlohmann::json::array();
        for (int n = 1; n <= kWon; ++n)
            stages.push_back({{"stageID", stageId(n)}, {"star", 3}, {"todayCount", 0}, {"todaybuyCnt", 0}});
        scenario.raw["campaign"] = {{"stages", stages}, {"last", stageId(kWon)}};
    }
    void SetUp() override {
        HarbourDesktopEnv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // Where an updated table would stand: the client and the stand-in both read it there.
        const std::string folder = writableDir() + "res/normal/config/";
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "stageData.txt", std::ios::binary) << campaigntest::longCampaignStageTable(1, kStages);
    }
};

TEST_F(StageListDesktopTest, ATwelveStageCampaignOpensOnItsOpenStageWhichFightsWhereDrawn) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openFirstCampaign());
    play(5);

    const int cards = kWon + 3;  // the campaign's card, the won stages, the open and the locked one
    ASSERT_EQ(BattleSweepSystem::stageList().size(), static_cast<size_t>(cards));
    auto built = [](int position) -> engine::Node* {
        for (const auto& d : Panel::shown()->list()->getDisplayItems())
            if (d.item && d.index == position) return d.item->view().get();
        return nullptr;
    };
    auto* window = dynamic_cast<engine::ClippingNode*>(Panel::shown()->getChild("liteContainer")->parent());
    ASSERT_NE(window, nullptr);
    const engine::Rect region = window->worldClippingRegion();
    ASSERT_NE(built(cards), nullptr);
    EXPECT_NEAR(built(cards)->cascadeBoundingBox().maxX(), region.maxX(), 0.5) << "the last card ends at the right edge";
    engine::Node* open = built(cards - 1);
    ASSERT_NE(open, nullptr);
    EXPECT_GE(open->cascadeBoundingBox().minX(), region.minX());
    const sdltest::Picture row = shot("stagelist.png");
    EXPECT_EQ(sdltest::clearedSamples(row, 1136, 640), 0);

    auto* front = toolkit::findWidget(open, "liteFront");
    click(toolkit::findWidget<engine::Button>(toolkit::findWidget(front, "btn_25_fight"), "btn_fight"));
    ASSERT_TRUE(playUntil([] { return SceneSystem::currentSceneAs<BattleScene>() != nullptr; })) << "the fight";
    ASSERT_TRUE(MainWorldSystem::getNormalStageData().has_value());
    EXPECT_EQ(MainWorldSystem::getNormalStageData()->id(), stageId(kWon + 1));
}

}  // namespace
