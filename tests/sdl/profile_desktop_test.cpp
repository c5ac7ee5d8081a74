// Renaming and the campaign star ranking as a player reaches them on the desktop: the whole client
// in a real window (software renderer on a private X server) against the in-process stand-in of
// the sample scenario. Mouse clicks go from the harbour's campaign button to the map's rank button,
// and from the dock to a ship's card and its rename; the saved frames show each screen.

#include "HarbourDesktopEnv.h"

#include "campaign/MainWorldCampaignScene.h"
#include "campaign/MainWorldCampaignUI.h"
#include "engine/Widgets.h"
#include "harbour/BaseScene.h"
#include "harbour/BaseUI.h"
#include "harbour/BuildingOptData.h"
#include "net/PacketIds.h"
#include "profile/MainWorldRankPanel.h"
#include "profile/RenamePanel.h"
#include "ships/DockPanel.h"
#include "ships/ShipsDetailpanelB.h"
#include "support/NodeCheck.h"
#include "toolkit/List.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/SceneSystem.h"

namespace {

class ProfileDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    ProfileDesktopTest() : HarbourDesktopEnv("velmora-profile") {}
    engine::Node* hud(std::string_view group, std::string_view path) {
        BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
        return ui ? ui->widget(group, path) : nullptr;
    }
    static engine::Node* find(engine::Node* from, std::string_view name) {
        if (!from) return nullptr;
        if (from->name() == name) return from;
        for (const auto& c : from->children())
            if (engine::Node* n = find(c.get(), name)) return n;
        return nullptr;
    }
    // From the login to the campaign map, by the harbour's campaign button.
    void openCampaignMap() {
        ASSERT_NO_FATAL_FAILURE(enterHarbour());
        playUntil([] { return LoadingFrame::overlay() == nullptr; });
        click(hud("bottomRight", "btn_campaign/btn_campaign"));
        ASSERT_TRUE(playUntil([] { return MainWorldCampaignUI::shown() && MainWorldCampaignScene::getGuidestep(); }))
            << "the campaign map";
        play(15);
    }
};

TEST_F(ProfileDesktopTest, TheStarRankingFromTheMapAndAShipsRenameFromTheDock) {
    ASSERT_NO_FATAL_FAILURE(openCampaignMap());
    const sdltest::Picture map = shot("1-map.png");
    click(MainWorldCampaignUI::shown()->root()->getChild("btn_rank"));
    ASSERT_TRUE(playUntil([] { return MainWorldRankPanel::instance() != nullptr; })) << "the ranking";
    play(30);
    const sdltest::Picture ranking = shot("2-ranking.png");
    EXPECT_EQ(sdltest::clearedSamples(ranking, 1136, 640), 0);
    EXPECT_GT(changed(ranking, map, MainWorldRankPanel::instance()->layout()->cascadeBoundingBox(), 24), 60);
    EXPECT_EQ(MainWorldRankPanel::instance()->rowCount(), 50) << "the sample's sixty, cut";
    for (int i = 1; i <= 4; ++i) {
        ListItem* row = MainWorldRankPanel::instance()->list()->getItemAt(i);
        ASSERT_NE(row, nullptr) << i;
        const engine::Rect box = row->view()->cascadeBoundingBox();
        EXPECT_GT(box.size.height, 100) << i;
        EXPECT_LT(box.origin.y + box.size.height, 600) << i;
    }
    EXPECT_EQ(testsupport::screenFaults(), "");
    click(toolkit::findWidget<engine::Button>(MainWorldRankPanel::instance()->getChild("btn"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return MainWorldRankPanel::instance() == nullptr; }));
    click(MainWorldCampaignUI::shown()->root()->getChild("btn_close"));
    ASSERT_TRUE(playUntil([] { return BaseScene::shown() != nullptr && SceneSystem::currentUIAs<BaseUI>(); }));
    playUntil([] { return LoadingFrame::overlay() == nullptr; });
    play(15);

    ASSERT_NO_FATAL_FAILURE(openDock());
    click(toolkit::findWidget(DockPanel::instance()->list()->getItemAt(1)->view().get(), "ship_img_bg"));
    ASSERT_TRUE(playUntil([] { return ShipsDetailpanelB::instance() != nullptr; })) << "the ship card";
    play(15);
    const sdltest::Picture card = shot("3-card.png");
    click(toolkit::findWidget<engine::Button>(find(ShipsDetailpanelB::instance()->layout(), "btn_rename"), "btn_green"));
    ASSERT_TRUE(playUntil([] { return RenamePanel::instance() != nullptr; })) << "the rename popup";
    play(15);
    const sdltest::Picture rename = shot("4-rename.png");
    EXPECT_GT(changed(rename, card, RenamePanel::instance()->layout()->cascadeBoundingBox(), 24), 30);
    EXPECT_EQ(testsupport::screenFaults(RenamePanel::instance()->layout(), {}), "");
    click(toolkit::findWidget<engine::Button>(RenamePanel::instance()->getChild("btn_dick"), "btn_dick"));
    play(5);
    EXPECT_FALSE(RenamePanel::instance()->editBox()->text().empty()) << "a drawn name";
}

// The map's rank picture, a button drawn only while pressed, asks for the ranking for a tap on
// it; a press the engine takes away, or one lifted 300 points off, asks for nothing, and either
// leaves the picture transparent again.
TEST_F(ProfileDesktopTest, TheMapsRankPictureActsOnlyForATapThatEndsOnIt) {
    ASSERT_NO_FATAL_FAILURE(openCampaignMap());
    engine::Node* rank = MainWorldCampaignUI::shown()->root()->getChild("btn_rank");
    ASSERT_NE(rank, nullptr);
    int asked = 0;
    m_game->watch(ID_DseRankList, [&asked](standin::Connection&, const google::protobuf::Message&) { ++asked; });

    ASSERT_NO_FATAL_FAILURE(cancelledPress(rank));
    play(30);
    EXPECT_EQ(asked, 0) << "a cancelled press";
    EXPECT_EQ(MainWorldRankPanel::instance(), nullptr);
    EXPECT_EQ(static_cast<int>(rank->opacity()), 0);
    ASSERT_NO_FATAL_FAILURE(pressLiftedAway(rank, {0, 300}));
    play(30);
    EXPECT_EQ(asked, 0) << "a press lifted elsewhere";
    EXPECT_EQ(MainWorldRankPanel::instance(), nullptr);
    EXPECT_EQ(static_cast<int>(rank->opacity()), 0);
    click(rank);
    EXPECT_TRUE(playUntil([] { return MainWorldRankPanel::instance() != nullptr; })) << "a tap";
}

}  // namespace
