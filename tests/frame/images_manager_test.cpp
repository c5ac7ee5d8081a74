// Sprites from image paths, own-atlas pictures, the scene cache list and atlas lists, against small
// atlases written into the test's resource folder.

#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "frame/ConfigAtlas.h"
#include "frame/FileManager.h"
#include "frame/GuiManager.h"
#include "platform/FileSystem.h"
#include "support/FrameEnv.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

namespace {

using engine::SpriteFrameCache;

// FileManager is reached without an instance, so its list of loaded atlases is shared by the tests
// of one process. Each test therefore calls load() both before and after its body, inside the span
// between the base SetUp and TearDown.
class ImagesTest : public testsupport::FrameEnv {
protected:
    void SetUp() override {
        FrameEnv::SetUp();
        FileManager::load();
    }
    void TearDown() override {
        FileManager::load();
        FrameEnv::TearDown();
    }

    // An atlas of the named frames (each 20 by 10) at base (relative to "res/").
    void writeAtlas(const std::string& base, const std::vector<std::string>& frames, bool texture = true) {
        std::string dict;
        // Left edge of the next frame. Frames lie side by side in one row, so the third one starts
        // at 40.
        int x = 0;
        for (const auto& f : frames) {
            // The frame string holds {{x,y},{width,height}}. A zero offset and a sourceSize equal
            // to the frame size describe an untrimmed picture, so a sprite's content size comes
            // out as exactly 20 by 10.
            dict += "<key>" + f + "</key><dict><key>frame</key><string>{{" + std::to_string(x) +
                    ",0},{20,10}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                    "<key>sourceSize</key><string>{20,10}</string></dict>";
            x += 20;
        }
        writeRes(base + ".plist", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                                  "<key>frames</key><dict>" + dict + "</dict><key>metadata</key><dict><key>format</key>"
                                  "<integer>2</integer></dict></dict></plist>\n");
        // With texture false only the list is written, which gives an atlas whose picture is
        // missing.
        if (!texture) return;
        writeRes(base + std::string(Config::RES_FORMAT), "");  // make the folder and the name
        // Two frames give a surface 40 wide. The lower bound of 1 keeps the width valid when no
        // frame is named.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max<int>(20 * static_cast<int>(frames.size()), 1), 10,
                                                        32, SDL_PIXELFORMAT_RGBA32);
        // A failed ASSERT returns from this helper only, and the calling test carries on.
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(IMG_SavePNG(s, (resDir() + base + std::string(Config::RES_FORMAT)).c_str()), 0);
        SDL_FreeSurface(s);
    }

    // Asks the shared cache by bare file name, without folder or leading '#'.
    static bool hasFrame(const std::string& name) { return SpriteFrameCache::instance().getSpriteFrame(name) != nullptr; }
};

// loadImg hands back a sprite even when the frame is missing, so callers learn of the failure from
// the found flag and the log, not from a null pointer.
TEST_F(ImagesTest, MissingFrameGivesTheClosePlaceholderAndFalse) {
    auto img = FileManager::loadImg("ui_common/gem.png");
    ASSERT_TRUE(img.sprite);
    EXPECT_FALSE(img.found);
    EXPECT_TRUE(img->isPlaceholder());
    // The logged url is the frame reference made from the path: the folder is dropped and '#' is
    // put in front.
    EXPECT_TRUE(logged("##########Error:File is not Found, url:#gem.png"));

    // Once the common atlas is in, the placeholder is its close button.
    writeAtlas(Config::atlasUiCommon(), {"Close-button_03.png", "Red-button_03.png"});
    GuiManager::addResource({Config::atlasUiCommon()});
    auto again = FileManager::loadImg("ui_common/gem.png");
    EXPECT_FALSE(again.found);
    EXPECT_EQ(again->spriteFrame()->name, "Close-button_03.png");
    auto found = FileManager::loadImg("ui_common/Red-button_03.png");
    EXPECT_TRUE(found.found);
    EXPECT_EQ(found->spriteFrame()->name, "Red-button_03.png");
    EXPECT_EQ(found->contentSize(), engine::Size(20, 10));
    EXPECT_TRUE(FileManager::loadImg("#Red-button_03.png").found);  // a ready frame reference
}

// No atlas holds "#a.png", so the rule is checked on the placeholder. A lone x of 30 is ignored
// and the sprite stays at (0, 0), not at (30, 0).
TEST_F(ImagesTest, PositionIsSetOnlyWhenBothCoordinatesAreGiven) {
    auto only = FileManager::loadImg("#a.png", 30.0f);
    EXPECT_EQ(only->position(), engine::Vec2(0, 0));
    auto both = FileManager::loadImg("#a.png", 30.0f, -4.0f);
    EXPECT_EQ(both->position(), engine::Vec2(30, -4));
}

// With the last argument true, the picture's path less its extension is the base of its own atlas.
// Three loads must leave one entry in the scene list, which later tells removeCacheList what to
// release.
TEST_F(ImagesTest, OwnAtlasPictureLoadsOnUseAndGoesWithTheSceneClear) {
    const std::string base = std::string(Config::RES_SHIP_PATH) + "y_aurora";
    writeAtlas(base, {"y_aurora.png"});
    for (int i = 0; i < 3; ++i) {
        auto img = FileManager::loadImg(base + ".png", std::nullopt, std::nullopt, true);
        EXPECT_TRUE(img.found);
        EXPECT_EQ(img->spriteFrame()->name, "y_aurora.png");
    }
    auto list = FileManager::cacheList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].key, base);
    EXPECT_EQ(list[0].plist, base + ".plist");
    EXPECT_EQ(list[0].texture, base + std::string(Config::RES_FORMAT));

    FileManager::removeCacheList();
    EXPECT_TRUE(logged("ClearCache:" + base));
    EXPECT_FALSE(hasFrame("y_aurora.png"));
    EXPECT_TRUE(FileManager::cacheList().empty());
    // Empties the log so that the line from the first clear cannot answer for the second.
    platform::Log::clear();
    FileManager::removeCacheList();  // nothing left to release
    EXPECT_FALSE(logged("ClearCache:"));

    EXPECT_TRUE(FileManager::loadImg(base + ".png", std::nullopt, std::nullopt, true).found);  // loaded again
}

// No list is written next to the ship picture, so the frame is found by name in the icon atlas
// already loaded. Nothing was loaded for this picture, hence the scene list stays empty.
TEST_F(ImagesTest, OwnAtlasPictureWithoutItsListComesFromALoadedAtlas) {
    writeAtlas(Config::atlasIcon(), {"y_borealis.png"});
    GuiManager::addResource({Config::atlasIcon()});
    auto img = FileManager::loadImg(std::string(Config::RES_SHIP_PATH) + "y_borealis.png", std::nullopt, std::nullopt, true);
    EXPECT_TRUE(img.found);
    EXPECT_TRUE(FileManager::cacheList().empty());
}

// The check looks only at what is in memory: it is false while the atlas merely lies on disk, true
// after addPlistImage, and false again after the scene clear.
TEST_F(ImagesTest, CheckCashImageFollowsTheAtlas) {
    writeAtlas("normal/map/area", {"area_1.png"});
    EXPECT_FALSE(FileManager::checkCashImageIsExist("#area_1.png"));
    FileManager::addPlistImage("normal/map/area.plist", "normal/map/area.png");
    EXPECT_TRUE(FileManager::checkCashImageIsExist("#area_1.png"));
    FileManager::removeCacheList();
    EXPECT_FALSE(FileManager::checkCashImageIsExist("#area_1.png"));
}

TEST_F(ImagesTest, AtlasListSkipsTheOneWithoutItsTextureAndLoadsTheRest) {
    writeAtlas("normal/ui/a/a", {"a_1.png"});
    writeAtlas("normal/ui/b/b", {"b_1.png"}, false);
    writeAtlas("normal/ui/c/c", {"c_1.png"});
    const std::vector<std::string> list = {"normal/ui/a/a", "normal/ui/b/b", "normal/ui/c/c"};
    GuiManager::addResource(list);
    // The count is the length of the list given, so it includes the atlas that then fails to load.
    EXPECT_TRUE(logged("GuiLoadCount:3"));
    EXPECT_TRUE(logged("GuiLoad:normal/ui/b/b.plist"));
    EXPECT_TRUE(logged("##############Error:Plist/Resource is not exist, url:normal/ui/b/b"));
    EXPECT_TRUE(hasFrame("a_1.png"));
    EXPECT_FALSE(hasFrame("b_1.png"));
    EXPECT_TRUE(hasFrame("c_1.png"));

    platform::Log::clear();
    GuiManager::removeResourceCache(list);
    EXPECT_TRUE(logged("GuiRemoveCount:3"));
    EXPECT_TRUE(logged("GuiRemove:normal/ui/a/a.plist"));
    EXPECT_TRUE(logged("GuiRemoveComplete !"));
    EXPECT_FALSE(hasFrame("a_1.png"));
    EXPECT_FALSE(hasFrame("c_1.png"));
    // Removal must drop the texture as well as the frames. The texture cache is asked by full
    // path, not by the relative one.
    EXPECT_FALSE(engine::TextureCache::instance().isLoaded(platform::FileSystem::fullPath("normal/ui/a/a.png")));
    // The missing atlas was told of once: opening and closing the screen again adds no line.
    GuiManager::addResource(list);
    GuiManager::removeResourceCache(list);
    EXPECT_EQ(platform::Log::count("Plist/Resource is not exist"), 0);
}

// One of the seven common atlases is written here. The other six each log an error, 7 - 1 = 6, and
// init still loads the one present and reaches its closing line.
TEST_F(ImagesTest, InitLoadsTheCommonAtlasesWhateverArtIsThere) {
    writeAtlas(Config::atlasUiFrames(), {"frame_1.png"});
    GuiManager::init();
    EXPECT_TRUE(logged("Gui init ..."));
    EXPECT_TRUE(logged("Gui init Complete ..."));
    EXPECT_TRUE(logged("GuiLoadCount:7"));
    EXPECT_TRUE(hasFrame("frame_1.png"));
    EXPECT_EQ(platform::Log::count("##############Error:Plist/Resource is not exist, url:"), 6);
}

}  // namespace
