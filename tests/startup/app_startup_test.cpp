// The client from its entry through the real start-up: the version request to the stand-in web
// service, the notice, then (a desktop without the update) the game's start and the main scene.

#include "StartupEnv.h"

#include "engine/Director.h"
#include "engine/TextureCache.h"
#include "frame/MainScene.h"
#include "login/LoginScene.h"
#include "toolkit/SceneSystem.h"

#include <gmock/gmock.h>

namespace startuptest {
namespace {

class AppStartUp : public StartupEnv {
protected:
    void TearDown() override {
        engine::TextureCache::instance().setPathResolver(nullptr);
        StartupEnv::TearDown();
    }
};

TEST_F(AppStartUp, RunGoesThroughStartUpToTheMainScene) {
    // The installed client is the repository's; its build file is replaced by one that points at
    // the stand-in and leaves the update off.
    // A Windows desktop, which asks for its default server at every start.
    platform::Platform::setTarget("windows");
    platform::FileSystem::setInstalledResPath(std::string(VELMORA_RES_DIR) + "/");
    writeFile(wres("normal/platform.json"), "{\"web\": \"" + web.base() + "\", \"channel\": 1, \"downloadUrl\": \"" +
                                                web.cdnBase(1) + "\", \"active\": 3, \"desktopUpdate\": false}");
    Velmora::launch(includes);

    // Start-up has the screen and asks the web service for the version.
    EXPECT_EQ(StartUp::globals().SERVER_ADDRESS, web.base());
    ASSERT_TRUE(runUntil([&] { return noticeOpen() || !StartUp::status().empty(); }) && noticeOpen())
        << StartUp::status();
    EXPECT_EQ(web.requests("/version").size(), 1u);
    EXPECT_EQ(MainScene::rootScene(), SceneSystem::rootScene());
    EXPECT_EQ(engine::TextureCache::instance().fullPath("normal/platform.json"), wres("normal/platform.json"));

    NoticePanel::instance()->onCloseBtnClicked();
    ASSERT_TRUE(runUntil([] {
        auto* scene = engine::Director::instance().runningScene();
        return scene && scene->name() == "MainScene";
    }));
    EXPECT_FALSE(Velmora::restartPending());
    EXPECT_EQ(platform::Log::count("####################init"), 1);
    // The login scene is up and its flow asks the web service for the device's server, once.
    EXPECT_NE(SceneSystem::currentSceneAs<LoginScene>(), nullptr);
    EXPECT_TRUE(runUntil([&] { return web.requests("/region/get").size() == 1; }));

    engine::Node* root = SceneSystem::rootScene();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(MainScene::rootScene(), root);
    EXPECT_EQ(root->parent()->parent(), engine::Director::instance().runningScene());
    std::vector<std::string> layers;
    for (const auto& child : root->sortedChildren()) layers.push_back(child->name());
    EXPECT_THAT(layers, testing::ElementsAre("scene", "ui", "win", "alert", "loading"));
    EXPECT_EQ(SceneSystem::alertLayer(), MainScene::alertLayer());
    EXPECT_EQ(SceneSystem::winLayer(), root->getChildByName("win"));
}

}  // namespace
}  // namespace startuptest
