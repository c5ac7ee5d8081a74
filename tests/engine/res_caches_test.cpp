// Texture and sprite-frame caches against a small atlas written into a temporary folder.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>

#include "support/TestEnv.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "platform/Log.h"

namespace fs = std::filesystem;
using engine::Rect;
using engine::Size;
using engine::SpriteFrameCache;
using engine::TextureCache;
using engine::Vec2;

namespace {

// Writes a PNG of one opaque colour; the tests depend on its size, not its pixels. A failed ASSERT
// here leaves only this helper, and the calling test goes on.
void writePng(const fs::path& file, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

// The temporary stream is closed at the end of the statement, so the file is complete when the
// function returns.
void writeText(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

// The metadata argument is a whole key with its value, placed beside the frames; an empty string
// gives a list without metadata.
std::string plist(const std::string& frames, const std::string& metadata) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>frames</key><dict>" + frames + "</dict>" + metadata + "</dict></plist>\n";
}

// An empty texture name leaves the textureFileName key out altogether instead of writing an empty
// one.
std::string meta(int format, const std::string& texture) {
    return "<key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) + "</integer>" +
           (texture.empty() ? "" : "<key>textureFileName</key><string>" + texture + "</string>") + "</dict>";
}

// Two frames in the format most atlas tools write: one plain, one rotated and trimmed.
const std::string kFormat2Frames =
    "<key>btn_ok.png</key><dict>"
    "<key>frame</key><string>{{2,4},{20,10}}</string><key>offset</key><string>{0,0}</string>"
    "<key>rotated</key><false/><key>sourceSize</key><string>{20,10}</string></dict>"
    "<key>ship_a.png</key><dict>"
    "<key>frame</key><string>{{24,0},{12,16}}</string><key>offset</key><string>{1.5,-2}</string>"
    "<key>rotated</key><true/><key>sourceSize</key><string>{16,20}</string></dict>";

// Both caches are singletons that outlive a test, so the fixture empties them and drops the path
// resolver before and after each one. Every test gets its own folder with a 40 by 20 sheet.png in
// it.
class ResCaches : public testsupport::TestEnv {
protected:
    void SetUp() override {
        TestEnv::SetUp();
        TextureCache::instance().removeAll();
        TextureCache::instance().setPathResolver(nullptr);
        SpriteFrameCache::instance().removeAll();
        // The process id keeps parallel runs apart and the test name keeps tests apart. Removing
        // the folder first clears what an aborted run with the same name may have left.
        dir = fs::temp_directory_path() / ("velmora_res_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        writePng(dir / "sheet.png", 40, 20);
    }
    void TearDown() override {
        SpriteFrameCache::instance().removeAll();
        TextureCache::instance().removeAll();
        // A resolver set by a test may capture the fixture, so it must be gone before the fixture
        // is destroyed.
        TextureCache::instance().setPathResolver(nullptr);
        fs::remove_all(dir);
        TestEnv::TearDown();
    }
    // Gives the full path, which is also the form the caches use as a texture key.
    std::string path(const std::string& name) const { return (dir / name).string(); }

    fs::path dir;
};

}  // namespace

TEST_F(ResCaches, AtlasLoadsItsFramesAndTextureFromTheFrameList) {
    writeText(dir / "ui.plist", plist(kFormat2Frames, meta(2, "sheet.png")));
    auto& frames = SpriteFrameCache::instance();
    ASSERT_TRUE(frames.addSpriteFramesWithFile(path("ui.plist")));
    EXPECT_TRUE(frames.isAtlasLoaded(path("ui.plist")));
    // The metadata names just "sheet.png"; it is looked up beside the list, so loading the list
    // also loads the texture.
    EXPECT_TRUE(TextureCache::instance().isLoaded(path("sheet.png")));

    auto ok = frames.getSpriteFrame("btn_ok.png");
    auto ship = frames.getSpriteFrame("ship_a.png");
    ASSERT_TRUE(ok && ship);
    EXPECT_EQ(ok->rect, Rect(2, 4, 20, 10));
    EXPECT_FALSE(ok->rotated);
    EXPECT_FALSE(ok->placeholder);
    // The rect of a rotated frame keeps its width and height as listed, 12 by 16, and the rotation
    // is told by the flag alone.
    EXPECT_EQ(ship->rect, Rect(24, 0, 12, 16));
    EXPECT_TRUE(ship->rotated);
    EXPECT_EQ(ship->offset, Vec2(1.5f, -2));
    EXPECT_EQ(ship->originalSize, Size(16, 20));
    // Both frames share the one texture, with its real pixel size.
    EXPECT_EQ(ok->texture, ship->texture);
    EXPECT_EQ(ok->texture->size, Size(40, 20));
    EXPECT_FALSE(ok->texture->placeholder);

    // Loading the same list again changes nothing.
    EXPECT_TRUE(frames.addSpriteFramesWithFile(path("ui.plist")));
    // This compares pointers: the second load must leave the very same frame object in place, not
    // an equal copy.
    EXPECT_EQ(frames.getSpriteFrame("btn_ok.png"), ok);
}

TEST_F(ResCaches, OlderAndNewerFrameListFormatsGiveTheSameFrame) {
    struct Case {
        const char* name;
        std::string frames;
        int format;
    };
    // The three lists describe one frame in different keys: rect 3,5,8,6, offset 1,-1 and
    // untrimmed size 10 by 8. The format 0 entry gives its original width as -10, which has to
    // come out as 10. Only the format 3 entry is rotated and carries an alias.
    const Case cases[] = {
        {"format0",
         "<key>f.png</key><dict><key>x</key><integer>3</integer><key>y</key><integer>5</integer>"
         "<key>width</key><integer>8</integer><key>height</key><integer>6</integer>"
         "<key>offsetX</key><real>1</real><key>offsetY</key><real>-1</real>"
         "<key>originalWidth</key><integer>-10</integer><key>originalHeight</key><integer>8</integer></dict>",
         0},
        {"format1",
         "<key>f.png</key><dict><key>frame</key><string>{{3,5},{8,6}}</string>"
         "<key>offset</key><string>{1,-1}</string><key>sourceColorRect</key><string>{{1,1},{8,6}}</string>"
         "<key>sourceSize</key><string>{10,8}</string></dict>",
         1},
        {"format3",
         "<key>f.png</key><dict><key>aliases</key><array><string>f_alias.png</string></array>"
         "<key>spriteOffset</key><string>{1,-1}</string><key>spriteSize</key><string>{8,6}</string>"
         "<key>spriteSourceSize</key><string>{10,8}</string><key>textureRect</key><string>{{3,5},{8,6}}</string>"
         "<key>textureRotated</key><true/></dict>",
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases use the name f.png, so a frame left from the case before could hide a failed
        // load.
        SpriteFrameCache::instance().removeAll();
        std::string file = path(std::string(c.name) + ".plist");
        writeText(file, plist(c.frames, meta(c.format, "sheet.png")));
        ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile(file));
        auto f = SpriteFrameCache::instance().getSpriteFrame("f.png");
        ASSERT_TRUE(f);
        EXPECT_EQ(f->rect, Rect(3, 5, 8, 6));
        EXPECT_EQ(f->offset, Vec2(1, -1));
        EXPECT_EQ(f->originalSize, Size(10, 8));
        EXPECT_EQ(f->rotated, c.format == 3);
        EXPECT_EQ(f->texture->size, Size(40, 20));
    }
    // The cache is not emptied after the last case, so the format 3 list is still loaded here. Its
    // alias must lead to the same rect as the main name.
    auto alias = SpriteFrameCache::instance().getSpriteFrame("f_alias.png");
    ASSERT_TRUE(alias);
    EXPECT_EQ(alias->rect, Rect(3, 5, 8, 6));
}

TEST_F(ResCaches, TexturePathFallsBackToTheListNameOrTakesTheOneGiven) {
    // No metadata: the texture is the list's own name with ".png".
    writePng(dir / "plain.png", 8, 4);
    writeText(dir / "plain.plist", plist(kFormat2Frames, ""));
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile(path("plain.plist")));
    EXPECT_EQ(SpriteFrameCache::instance().getSpriteFrame("btn_ok.png")->texture->key, path("plain.png"));

    // A texture given by the caller wins over the metadata; metadata never leads out of the folder.
    SpriteFrameCache::instance().removeAll();
    writeText(dir / "given.plist", plist(kFormat2Frames, meta(2, "../elsewhere/sheet.png")));
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile(path("given.plist"), path("plain.png")));
    EXPECT_EQ(SpriteFrameCache::instance().getSpriteFrame("btn_ok.png")->texture->key, path("plain.png"));

    SpriteFrameCache::instance().removeAll();
    // Without a caller's texture, "../elsewhere/sheet.png" is cut down to its file name and found
    // beside the list, as the sheet written in SetUp.
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile(path("given.plist")));
    EXPECT_EQ(SpriteFrameCache::instance().getSpriteFrame("btn_ok.png")->texture->key, path("sheet.png"));
}

TEST_F(ResCaches, MissingArtGivesLabelledPlaceholdersWithASize) {
    auto& frames = SpriteFrameCache::instance();
    // A plain lookup gives null for an unknown name; only getOrPlaceholder makes up a frame.
    EXPECT_EQ(frames.getSpriteFrame("nowhere.png"), nullptr);
    auto ph = frames.getOrPlaceholder("nowhere.png");
    ASSERT_TRUE(ph && ph->texture);
    EXPECT_TRUE(ph->placeholder);
    EXPECT_TRUE(ph->texture->placeholder);
    EXPECT_EQ(ph->name, "nowhere.png");
    // With no size passed, the placeholder is 64 by 64; a size from the caller, as in the next
    // check, becomes a rect at the origin.
    EXPECT_EQ(ph->originalSize, Size(64, 64));
    EXPECT_EQ(frames.getOrPlaceholder("big.png", {100, 30})->rect, Rect(0, 0, 100, 30));
    EXPECT_EQ(frames.getSpriteFrame("nowhere.png"), nullptr);  // a placeholder is not cached as a frame

    // A missing texture file: placeholder, logged once, not counted as loaded.
    auto& tex = TextureCache::instance();
    auto t = tex.addImage(path("absent.png"));
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->placeholder);
    // The size must not be zero, so that whatever is laid out from the texture still takes up
    // room.
    EXPECT_GT(t->size.width, 0);
    tex.addImage(path("absent.png"));
    // The second request must not log again, although isLoaded still answers false for the file.
    EXPECT_EQ(platform::Log::count("absent.png"), 1);
    EXPECT_FALSE(tex.isLoaded(path("absent.png")));

    // An atlas whose texture is missing still has its frames, drawn as placeholders.
    writeText(dir / "notex.plist", plist(kFormat2Frames, meta(2, "gone.png")));
    ASSERT_TRUE(frames.addSpriteFramesWithFile(path("notex.plist")));
    // The load itself succeeds, and the frame takes over the placeholder state of its texture.
    EXPECT_TRUE(frames.getSpriteFrame("btn_ok.png")->placeholder);
}

TEST_F(ResCaches, UnreadableFrameListsAreRefusedAndLogged) {
    // One list is cut off in mid-document, the other is well formed but has no frames key;
    // missing.plist is never written. All three must fail in the same way.
    writeText(dir / "broken.plist", "<plist><dict><key>frames</key>");
    writeText(dir / "noframes.plist", "<plist version=\"1.0\"><dict><key>metadata</key><dict/></dict></plist>");
    for (const char* name : {"missing.plist", "broken.plist", "noframes.plist"}) {
        SCOPED_TRACE(name);
        // The log is emptied for each case, so a match on the name can only come from this load.
        platform::Log::clear();
        EXPECT_FALSE(SpriteFrameCache::instance().addSpriteFramesWithFile(path(name)));
        EXPECT_FALSE(SpriteFrameCache::instance().isAtlasLoaded(path(name)));
        EXPECT_TRUE(platform::Log::contains(name));
    }
}

TEST_F(ResCaches, RemovingAnAtlasDropsOnlyTheFramesItStillOwns) {
    writeText(dir / "a.plist", plist(kFormat2Frames, meta(2, "sheet.png")));
    // b reuses the name "ship_a.png": one namespace, the later atlas takes it over.
    writeText(dir / "b.plist",
              plist("<key>ship_a.png</key><dict><key>frame</key><string>{{0,0},{5,5}}</string></dict>",
                    meta(2, "sheet.png")));
    auto& frames = SpriteFrameCache::instance();
    ASSERT_TRUE(frames.addSpriteFramesWithFile(path("a.plist")));
    ASSERT_TRUE(frames.addSpriteFramesWithFile(path("b.plist")));
    // From here on ship_a.png belongs to b, and its rect is the one b gives. That entry has only a
    // frame key, so the other keys are optional.
    EXPECT_EQ(frames.getSpriteFrame("ship_a.png")->rect, Rect(0, 0, 5, 5));

    // Removal goes by the present owner, not by the names in the list: a.plist also names
    // ship_a.png, but only btn_ok.png goes with it.
    frames.removeSpriteFramesFromFile(path("a.plist"));
    EXPECT_FALSE(frames.isAtlasLoaded(path("a.plist")));
    EXPECT_EQ(frames.getSpriteFrame("btn_ok.png"), nullptr);
    ASSERT_TRUE(frames.getSpriteFrame("ship_a.png"));
    EXPECT_EQ(frames.getSpriteFrame("ship_a.png")->rect, Rect(0, 0, 5, 5));

    frames.removeSpriteFramesFromFile(path("b.plist"));
    frames.removeSpriteFramesFromFile(path("b.plist"));  // twice is harmless
    // The frame that a once had under this name does not come back when b goes.
    EXPECT_EQ(frames.getSpriteFrame("ship_a.png"), nullptr);
}

TEST_F(ResCaches, ReleasedTextureStaysValidForWhoeverHoldsIt) {
    auto& tex = TextureCache::instance();
    writePng(dir / "other.png", 3, 3);
    // Keeping the returned pointer makes this texture count as used; the result for other.png is
    // dropped at once, so only the cache refers to it.
    auto held = tex.addImage(path("sheet.png"));
    tex.addImage(path("other.png"));  // held by nobody but the cache
    EXPECT_EQ(tex.addImage(path("sheet.png")), held);

    // Drops only textures with no holder outside the cache: sheet.png stays because of held,
    // other.png goes.
    tex.removeUnused();
    EXPECT_TRUE(tex.isLoaded(path("sheet.png")));
    EXPECT_FALSE(tex.isLoaded(path("other.png")));

    // Unlike removeUnused, this drops the cache's entry even though someone still holds the
    // texture.
    tex.removeTexture(path("sheet.png"));
    EXPECT_FALSE(tex.isLoaded(path("sheet.png")));
    EXPECT_EQ(tex.get(path("sheet.png")), nullptr);
    EXPECT_EQ(held->size, Size(40, 20));  // the holder's texture is still whole
    // As held is still alive, a new texture cannot get its address, so unequal pointers do prove a
    // fresh load.
    EXPECT_NE(tex.addImage(path("sheet.png")), held);  // a new load is a new texture
}

TEST_F(ResCaches, RelativePathsGoThroughTheResolver) {
    writeText(dir / "ui.plist", plist(kFormat2Frames, meta(2, "sheet.png")));
    // Maps each name into the test folder. The lambda captures the fixture, and TearDown resets
    // the resolver while the fixture still exists.
    TextureCache::instance().setPathResolver([this](const std::string& p) { return path(p); });
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("ui.plist"));
    EXPECT_TRUE(SpriteFrameCache::instance().isAtlasLoaded("ui.plist"));
    // The lookups take the relative name, while the texture's key is the resolved full path, as
    // the next check shows.
    EXPECT_TRUE(TextureCache::instance().isLoaded("sheet.png"));
    EXPECT_EQ(TextureCache::instance().get("sheet.png")->key, path("sheet.png"));
    // A path that failed to resolve would still give a frame, but one marked as a placeholder.
    EXPECT_FALSE(SpriteFrameCache::instance().getSpriteFrame("btn_ok.png")->placeholder);
}
