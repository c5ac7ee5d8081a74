// The camp battle HUD's way to the player's profile: the rank button with the rank's pictures and
// its mark, leading to the military rank screen; the portrait, leading to the player card; and the
// map's own marker taking its halo from the camp battle folder.

#include "campbattle_env.h"

#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "frame/Config.h"
#include "harbour/CanUseSystem.h"
#include "profile/MilitaryPanel.h"
#include "profile/MilitaryRankDataLib.h"
#include "profile/PersonInfPanel.h"

#include <SDL.h>
#include <SDL_image.h>

namespace {

using namespace camptest;

class HudProfileTest : public CampEnv {
protected:
    int m_rank = 11;
    int m_honour = 500;  // what the next rank asks
    void adjust(nlohmann::json& j) const override {
        j["player"]["militaryranktype"] = m_rank;
        j["player"]["militaryrankhon"] = m_honour;
    }
    static std::string frameIn(engine::Node* holder, std::string_view child) {
        auto* s = holder ? holder->getChildByName<engine::Sprite>(child) : nullptr;
        return s && s->spriteFrame() ? s->spriteFrame()->name : std::string();
    }
    static std::string fileOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }
};

TEST_F(HudProfileTest, TheRankButtonShowsTheRankAndItsMarkAndOpensTheRankScreen) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    const MilitaryRankRow* rank = MilitaryRankDataLib::getDataByid(11);
    ASSERT_NE(rank, nullptr);
    EXPECT_TRUE(shown(hud("topLeft", "military")));
    EXPECT_EQ(frameIn(hud("topLeft", "military"), "insignia"), fileOf(rank->picture));
    EXPECT_EQ(frameIn(hud("btn_junxian", "txt_name"), "rank_name"), fileOf(rank->pic_ch_s));
    // Honour and gold reach the next rank: the button carries the mark.
    EXPECT_TRUE(CanUseSystem::getMilitaryUseFlag());
    EXPECT_TRUE(shown(hud("btn_junxian", "vip_img")));

    const int asked = sent("DceMilitaryRankInfo");
    tapNode(hud("btn_junxian", "btn_vip"));
    ASSERT_TRUE(playUntil([] { return MilitaryPanel::instance() != nullptr; })) << "the rank screen";
    EXPECT_EQ(sent("DceMilitaryRankInfo"), asked + 1);
    EXPECT_NE(CampBattleUI::getInstance(), nullptr) << "over the port map";
}

class VipCardTest : public HudProfileTest {
protected:
    void adjust(nlohmann::json& j) const override {
        HudProfileTest::adjust(j);
        j["player"]["viplevel"] = 15;
    }
};

// A VIP level of two digits beside the rank button's mark: each reads clear of the other.
TEST_F(VipCardTest, TheVipLevelStandsClearOfTheRankMark) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    ASSERT_TRUE(shown(hud("btn_junxian", "vip_img")));
    EXPECT_EQ(cardFaults(CampBattleUI::getInstance()), "");
}

class LowestRankTest : public HudProfileTest {
protected:
    LowestRankTest() {
        m_rank = 10;
        m_honour = 0;
    }
};

TEST_F(LowestRankTest, TheLowestRankShowsItsNameButNoInsigniaAndNoMark) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    EXPECT_FALSE(shown(hud("topLeft", "military")));
    EXPECT_EQ(frameIn(hud("btn_junxian", "txt_name"), "rank_name"), fileOf(MilitaryRankDataLib::getDataByid(10)->pic_ch_s));
    EXPECT_FALSE(CanUseSystem::getMilitaryUseFlag());
    EXPECT_FALSE(shown(hud("btn_junxian", "vip_img")));
}

TEST_F(HudProfileTest, ThePortraitOpensThePlayerCardOverTheMap) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    engine::Node* holder = hud("topLeft", "headImg");
    ASSERT_NE(holder, nullptr);
    engine::Node* head = holder->getChildByName("head");
    ASSERT_NE(head, nullptr);
    // A finger that slides off the portrait asks for nothing.
    const int fleet = sent("DceSoldierList");
    auto& touch = engine::Director::instance().touchDispatcher();
    const engine::Vec2 on = testsupport::boxCentre(head);
    touch.began(on);
    touch.moved({on.x + 400, on.y - 300});
    touch.ended({on.x + 400, on.y - 300});
    EXPECT_EQ(sent("DceSoldierList"), fleet);

    tapNode(head);
    ASSERT_TRUE(playUntil([] { return PersonInfPanel::instance() != nullptr; })) << "the player card";
    EXPECT_EQ(sent("DceSoldierList"), fleet + 1);
    EXPECT_EQ(text(toolkit::findWidget(PersonInfPanel::instance()->getChild("right_up"), "txt_name")),
              PlayerOptData::getName());
}

// The deployment brings the atlases of the own marker's halo and of the blood glow in the camp
// battle folder.
class MarkerAtlasTest : public HudProfileTest {
protected:
    void beforeLaunch() override {
        HudProfileTest::beforeLaunch();
        writeAtlas("zhenyingguangquan", "zhenyingguangquan_ring.png");
        writeAtlas("campBattle_bloodEffect", "campBattle_bloodEffect_001.png");
    }
    void writeAtlas(const std::string& name, const std::string& frame) {
        const std::string base = writableDir() + "res/" + std::string(Config::RES_CAMPBATTLE_PATH) + name;
        writeFile(base + ".plist",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>"
                  "<key>" + frame + "</key><dict><key>frame</key><string>{{0,0},{20,10}}</string>"
                  "<key>offset</key><string>{0,0}</string><key>rotated</key><false/><key>sourceSize</key>"
                  "<string>{20,10}</string></dict></dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                  "</dict></dict></plist>\n");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(IMG_SavePNG(s, (base + std::string(Config::RES_FORMAT)).c_str()), 0);
        SDL_FreeSurface(s);
    }
    static bool hasFrame(const std::string& name) { return engine::SpriteFrameCache::instance().getSpriteFrame(name) != nullptr; }
};

TEST_F(MarkerAtlasTest, TheHaloAndTheBloodGlowLoadTheirFramesFromTheCampBattleFolder) {
    EXPECT_FALSE(hasFrame("zhenyingguangquan_ring.png"));
    ASSERT_NO_FATAL_FAILURE(enterMap());
    EXPECT_NE(CampBattleScene::instance()->portNode(4)->myPoint, nullptr);
    EXPECT_TRUE(hasFrame("zhenyingguangquan_ring.png"));

    EXPECT_FALSE(hasFrame("campBattle_bloodEffect_001.png"));
    seconds(1);  // the purchases show from the first refresh on
    tapNode(hud("optPanel", "btn_blood/btn"));
    ASSERT_TRUE(playUntil([] { return CampBattleScene::instance()->portNode(4)->headEffect != nullptr; }, 30 * 5));
    EXPECT_TRUE(hasFrame("campBattle_bloodEffect_001.png"));
}

}  // namespace
