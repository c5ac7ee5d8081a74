/*
 * Drives the harbour scene from the outside, through taps, touches and elapsed time, then reads
 * back what came of it: nodes, toasts, requests sent and panels opened. Each test sets the
 * player's level and gold, enters the harbour, acts, and looks the scene up again through
 * BaseScene::shown() and the building and name plate lists keyed by building id. Those statics
 * belong to the scene on screen, so shown() is null and the building list empty once another scene
 * takes over. Level, badge flags, the pending ship screen and the open panels are static state
 * that outlives a tap, which is why loops reset them between cases.
 */
#include "harbour_env.h"

#include "engine/Random.h"
#include "harbour/OilPanel.h"
#include "ships/ShipSystem.h"
#include "toolkit/LoadingFrame.h"

#include <cmath>

namespace {

using harbourtest::HarbourEnv;

class HarbourSceneTest : public HarbourEnv {
protected:
    // Keeps the children's own order, so comparing the result checks the sequence as well as which
    // nodes exist.
    static std::vector<std::string> childNames(engine::Node* n) {
        std::vector<std::string> out;
        for (const auto& c : n->children()) out.push_back(c->name());
        return out;
    }
    // Needs a harbour on screen, since shown() is dereferenced without a check and is null after a
    // scene change.
    static BaseBuildingTitleDIO& plate(int id) { return *BaseScene::shown()->titleList().at(id); }
};

TEST_F(HarbourSceneTest, EntryBuildsTheHarbourInItsDrawingOrder) {
    givenPlayer(20, 1000);
    enterHarbour();
    BaseScene* scene = BaseScene::shown();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(SceneSystem::currentSceneAs<BaseScene>(), scene);
    EXPECT_EQ(childNames(scene->container().get()),
              (std::vector<std::string>{"base_back_ani", "base", "buildingLayer", "cars", "ships", "BuildingBase1Mask",
                                        "base_air"}));
    EXPECT_EQ(childNames(scene->buildingLayer()),
              (std::vector<std::string>{"smook", "building_1", "building_2", "building_3", "leida", "building_4",
                                        "building_5", "building_6"}));
    EXPECT_EQ(BaseScene::getBuildingList().at(BUILD_TECH)->dio()->localZOrder(), 1000);
    EXPECT_EQ(scene->air()->blendFunc(), engine::BlendFunc::dstColorOne());

    struct Place {
        int id;
        float x, y, plateY;
    };
    // Both positions are relative to the parent: the plate hangs under its building's view, so
    // plateY is an offset from that building and not from the scene. Building 5 has its plate at
    // +50, the others at -50.
    for (const Place& p : {Place{1, 209.35f, -113.85f, -50}, Place{2, 18, 1.15f, -50}, Place{3, 291.35f, 23.65f, -50},
                           Place{4, -284.75f, 72.15f, -50}, Place{5, 291.35f, 96.5f, 50},
                           Place{6, -229, -140.95f, -50}}) {
        engine::Node* view = BaseScene::getBuildingList().at(p.id)->dio();
        EXPECT_FLOAT_EQ(view->position().x, p.x) << p.id;
        EXPECT_FLOAT_EQ(view->position().y, p.y) << p.id;
        EXPECT_FLOAT_EQ(plate(p.id).dio()->position().y, p.plateY) << p.id;
        EXPECT_EQ(plate(p.id).dio()->parent(), view) << p.id;
    }
    EXPECT_EQ(plate(BUILD_YARD).txt()->string(), "Dock");
    EXPECT_NE(BaseScene::getBuildingList().at(BUILD_SHIPFACTORY)->bracket(), nullptr);
    EXPECT_FALSE(BaseScene::getBuildingList().at(BUILD_CENTER)->img()->isVisible());
}

TEST_F(HarbourSceneTest, BuildingTapsFollowTheLevelGates) {
    online();
    struct Case {
        int level;
        int building;
        std::string toast;
        std::vector<std::string> requests;
    };
    // Each gated building is tried one level below its gate and at the gate: 49 and 50, 17 and 18,
    // 13 and 14. Below it the tap gives a toast and sends nothing; at it there is no toast and the
    // requests go out in the listed order. The last three buildings answer at level 1, the
    // refinery without any request.
    const std::vector<Case> cases = {
        {49, BUILD_CENTER, lang("panel_jianzhang_60jicheck"), {}},
        {50, BUILD_CENTER, "", {"DceShipList", "DceSoldierList", "DceCaptainList", "DceCaptainPieceList", "DceCaptainData"}},
        {17, BUILD_STAFF, lang("ui_main_function_scientific", 18), {}},
        {18, BUILD_STAFF, "", {"DceGuildData"}},
        {13, BUILD_TECH, lang("ui_main_function_scientific", 14), {}},
        {14, BUILD_TECH, "", {"DcePropList", "DceScienceList"}},
        {1, BUILD_SHIPFACTORY, "", {"DcePaperPieceList", "DcePaperList", "DceShipList"}},
        {1, BUILD_YARD, "", {"DcePaperList", "DceShipList", "DceSoldierList", "DcePropList"}},
        {1, BUILD_OILFACTORY, "", {}},
    };
    // The ship screens the buildings make pending, in order.
    std::vector<int> shipModes;
    // Clears a screen left pending earlier, which would otherwise be counted in shipModes.
    ShipSystem::SetShipSystem_Open(std::nullopt);
    for (const Case& c : cases) {
        // Starts the case without toasts, so the empty text expected at level 50 is not read from
        // the refusal at level 49.
        GlobalSystem::loadToasts();
        givenPlayer(c.level, 0);
        enterHarbour();
        tapBuilding(c.building);
        // The value is an optional, so a tap that makes no ship screen pending adds nothing to the
        // list. It is cleared right after, or the next case would count it a second time.
        if (const auto mode = ShipSystem::pendingScreen()) shipModes.push_back(*mode);
        ShipSystem::SetShipSystem_Open(std::nullopt);
        EXPECT_EQ(lastToast(), c.toast) << c.level << " " << c.building;
        // Compares the whole list, so a surplus request or a changed order fails too.
        EXPECT_EQ(sent(), c.requests) << c.level << " " << c.building;
    }
    // Two of the nine cases leave a ship screen behind, first the shipyard and later the dock.
    EXPECT_EQ(shipModes, (std::vector<int>{ShipSystem::SHIPSYSTEM_SHIPYARD, ShipSystem::SHIPSYSTEM_DOCK}));
    // The refinery is the last case, so its window is still there to be examined after the loop.
    ASSERT_NE(OilPanel::instance(), nullptr);  // the refinery opens the oil window
    EXPECT_EQ(OilPanel::instance()->swallow()->parent(), SceneSystem::winLayer());
    // Raised by the research centre's tap at level 14. The later cases leave it up, because it
    // stays set until a science list arrives.
    EXPECT_TRUE(ScienceSystem::isOpenFlag());
}

TEST_F(HarbourSceneTest, ATouchEndingOffThePictureOpensNothing) {
    online();
    givenPlayer(20, 0);
    enterHarbour();
    engine::Sprite* img = BaseScene::getBuildingList().at(BUILD_TECH)->img();
    auto& touch = engine::Director::instance().touchDispatcher();
    // Sends the touch in its separate phases, because the picture shows only between the press and
    // the release and a whole tap would hide that state. Ending at 5, 5, away from the picture,
    // must put it out again without running the building's action.
    touch.began(centreOf(img));
    EXPECT_TRUE(img->isVisible());
    touch.moved({5, 5});
    touch.ended({5, 5});
    EXPECT_FALSE(img->isVisible());
    EXPECT_TRUE(sent().empty());
    EXPECT_FALSE(ScienceSystem::isOpenFlag());
}

// Without the harbour's art each building is its stand-in and its name plate: a touch on any part
// of them opens the building, and no building's stand-in lies over another's.
TEST_F(HarbourSceneTest, EveryPartOfWhatIsDrawnForABuildingOpensIt) {
    online();
    givenPlayer(50, 0);
    enterHarbour();
    frames(1);
    auto& d = engine::Director::instance();
    std::vector<engine::Rect> standIns;
    for (const auto& [id, view] : BaseScene::getBuildingList()) {
        ASSERT_NE(view->standIn(), nullptr) << id;
        const std::optional<engine::Rect> body = d.drawnRect(*view->standIn());
        const std::optional<engine::Rect> board = d.drawnRect(*plate(id).dio());
        const std::optional<engine::Rect> name = d.drawnRect(*plate(id).txt());
        ASSERT_TRUE(body && board && name) << id;
        for (const engine::Rect& other : standIns) EXPECT_FALSE(body->intersects(other)) << id;
        standIns.push_back(*body);
        const engine::Vec2 points[] = {{body->minX() + 3, body->minY() + 3}, {body->maxX() - 3, body->maxY() - 3},
                                       {body->minX() + 3, body->maxY() - 3}, {board->midX(), board->midY()},
                                       {name->minX() + 2, name->midY()}, {name->maxX() - 2, name->midY()}};
        for (const engine::Vec2& p : points) {
            SCOPED_TRACE(testing::Message() << "building " << id << " at " << p.x << "," << p.y);
            ShipSystem::SetShipSystem_Open(std::nullopt);
            touchAt(p, p);
            EXPECT_FALSE(view->img()->isVisible());
            // The refinery sends no request, so its window is the sign that the touch worked. It
            // has to be closed and flushed before the next point, or the instance left from this
            // one would satisfy the check whatever the next touch did.
            if (id == BUILD_OILFACTORY) {
                EXPECT_NE(OilPanel::instance(), nullptr);
                BasePanel::CloseAllPanel();
                BasePanel::flushClosed();
            } else {
                EXPECT_FALSE(sent().empty());
            }
            LoadingFrame_Hide();  // the guild's request waits under the busy overlay
            frames(1);
        }
    }
}

// A panel over the harbour: the harbour and HUD give way to a still of the screen, which must show
// them where they stood (the water reaches past the screen's sides, which once centred the still
// off by half the excess).
TEST_F(HarbourSceneTest, ThePanelsStillOfTheHarbourStandsWhereTheHarbourStood) {
    MainSystem::setInited(true);  // in the game: panels take a still
    givenPlayer(20, 0);
    enterHarbour();
    frames(1);
    // A precondition of the test: if the container were no wider than the screen, centring on its
    // bounds and placing it correctly would give the same rectangle.
    ASSERT_GT(BaseScene::shown()->container()->cascadeBoundingBox().size.width, engine::Director::instance().designSize().width);
    OilPanel::open();
    engine::Node* still = BasePanel::snapshot();
    ASSERT_NE(still, nullptr);
    frames(1);
    const engine::Size screen = engine::Director::instance().designSize();
    EXPECT_EQ(engine::Director::instance().drawnRect(*still), (engine::Rect{0, 0, screen.width, screen.height}));
}

TEST_F(HarbourSceneTest, RedFlagsFollowTheirBadgesAndTheCaptainGate) {
    givenPlayer(49, 0);
    // The captain badge is on but level 49 is one short of the gate, so the flag has to stay
    // hidden. The ship badge has no such gate here and shows.
    CanUseSystem::setJianzhangUseFlag(true);
    CanUseSystem::setShipUseFlag(true);
    CanUseSystem::setScienceUseFlag(false);
    enterHarbour();
    EXPECT_FALSE(plate(BUILD_CENTER).flagImg()->isVisible());
    EXPECT_TRUE(plate(BUILD_SHIPFACTORY).flagImg()->isVisible());
    EXPECT_FALSE(plate(BUILD_TECH).flagImg()->isVisible());

    // The captain flag now shows although its badge was not set again: level 50 alone opens the
    // gate. showBuildFlag() is what brings the plates in line with both changes.
    PlayerOptData::setLevel(50);
    CanUseSystem::setScienceUseFlag(true);
    BaseScene::showBuildFlag();
    EXPECT_TRUE(plate(BUILD_CENTER).flagImg()->isVisible());
    EXPECT_TRUE(plate(BUILD_TECH).flagImg()->isVisible());
    for (int id : {BUILD_STAFF, BUILD_YARD, BUILD_OILFACTORY}) EXPECT_FALSE(plate(id).flagImg()->isVisible()) << id;

    // Once another scene replaces the harbour the call changes nothing.
    SceneSystem::initMainWorldScene();
    EXPECT_EQ(BaseScene::shown(), nullptr);
    EXPECT_TRUE(BaseScene::getBuildingList().empty());
    BaseScene::showBuildFlag();
}

TEST_F(HarbourSceneTest, FlagshipDriftsAroundItsRestPoint) {
    // A fixed seed makes the random drift the same in each run.
    engine::Random::seed(7);
    enterHarbour();
    BaseScene* scene = BaseScene::shown();
    // The first update loads the counter with FLOATFRAME, the next FLOATFRAME updates bring it to
    // 0, and one more loads it again. A full round is therefore FLOATFRAME + 1 updates.
    scene->update();
    EXPECT_EQ(scene->floatFrame(), BaseScene::FLOATFRAME);
    for (int i = 0; i < BaseScene::FLOATFRAME; ++i) scene->update();
    EXPECT_EQ(scene->floatFrame(), 0);
    scene->update();
    EXPECT_EQ(scene->floatFrame(), BaseScene::FLOATFRAME);
    seconds(3);
    const engine::Vec2 p = scene->shipFlow()->position();
    // The rest point is 95, 95, and the drift may take the ship at most one unit from it on either
    // axis.
    EXPECT_LE(std::abs(p.x - 95), 1.0f);
    EXPECT_LE(std::abs(p.y - 95), 1.0f);
}

TEST_F(HarbourSceneTest, WarshipsPassAndLeaveWithTheScene) {
    engine::Random::seed(3);
    enterHarbour();
    BaseScene* scene = BaseScene::shown();
    // Just short of the earliest start. Together with the 6 s below the clock reaches 25.5 s, just
    // past the latest start, so the ship has been under way for between 0.5 s and 5.5 s and its
    // position can be checked only by bounds.
    seconds(19.5);
    EXPECT_EQ(scene->shipLayer()->getChildByName("junjianxingzou"), nullptr);
    seconds(6);  // the first one starts between 20 s and 25 s
    engine::Node* ship = scene->shipLayer()->getChildByName("junjianxingzou");
    ASSERT_NE(ship, nullptr);
    EXPECT_LT(ship->position().x, 700);
    EXPECT_GT(ship->position().y, 118);

    // Holding the pointer keeps the container alive after its scene is gone, so that its parent
    // and children can still be examined.
    engine::Node::Ptr container = scene->container();
    SceneSystem::initMainWorldScene();
    EXPECT_EQ(container->parent(), nullptr);
    EXPECT_TRUE(container->children().empty());
    // Longer than the 25 s a ship waits at most, so a timer that survived the scene would come due
    // within it.
    seconds(30);  // nothing left behind fires
}

}  // namespace
