// The unlock shows as a player meets them: the first win on the last stage of a campaign, and on
// a special stage whose next one is open, leads back to the campaign map, which reveals the
// campaign just opened (toast, sound, the icon shown again), and no stage screen reopens over it.

#include "client_env.h"

#include "campaign/MainWorldStageSelectSpecialPanel.h"
#include "campaign/MainWorldSystem.h"
#include "campaign/UnlockSystem.h"
#include "engine/Audio.h"
#include "frame/AudioManager.h"
#include "frame/IODefines.h"

namespace {

class UnlockShowTest : public clienttest::ClientTest {
protected:
    // The stage's fight, its story talk (on a first fight) tapped through, until the battle is up.
    void fightThroughTalk(int stageId) {
        tap(stageButton(stageId, "btn_25_fight", "btn_fight"));
        for (int line = 0; line < 20 && !SceneSystem::currentSceneAs<BattleScene>(); ++line) {
            playUntil([this] { return SceneSystem::currentSceneAs<BattleScene>() != nullptr || named("talkDim"); },
                      30 * 10);
            if (engine::Node* dim = named("talkDim")) tap(dim);
        }
        ASSERT_TRUE(playUntil([] { return SceneSystem::currentSceneAs<BattleScene>() != nullptr; })) << "the battle";
    }
    // The won screen's close button: leaving the battle.
    void leaveTheWonFight() {
        ASSERT_TRUE(playUntil([] { return BattleOverWinPanel::instance() != nullptr; })) << "the won screen";
        ASSERT_NO_FATAL_FAILURE(closeLevelUp());
        play(30);
        engine::Node* group = BattleOverWinPanel::instance()->getChild("btn_close");
        ASSERT_NE(group, nullptr);
        tap(toolkit::findWidget<engine::Button>(group, "btn_red"));
        ASSERT_TRUE(playUntil([] {
            return BattleOverWinPanel::instance() == nullptr && MainWorldCampaignScene::shown() != nullptr;
        })) << "the campaign map";
    }
    static int unlockSounds() {
        const std::string file = std::string(Config::RES_AUDIO_PATH) +
                                 std::string(AudioManager::soundFile(AudioManager::SOUND_GUAKAJIESUO));
        int n = 0;
        for (const auto& c : static_cast<engine::HeadlessAudio&>(engine::audio()).calls())
            if (c.op.rfind("playEffect", 0) == 0 && c.file == file) ++n;
        return n;
    }
};

TEST_F(UnlockShowTest, WinningACampaignsLastStageRevealsTheNextCampaignInsteadOfTheStageList) {
    // The first campaign's first two stages are won; its third and last is open.
    scenario()["campaign"]["won"] = nlohmann::json::array();
    scenario()["campaign"]["last"] = 100102;
    scenario()["campaign"]["stages"] = nlohmann::json::array(
        {{{"stageID", 100101}, {"star", 3}, {"todayCount", 0}}, {{"stageID", 100102}, {"star", 3}, {"todayCount", 0}}});
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openStageList());
    ASSERT_NO_FATAL_FAILURE(fightThroughTalk(100103));
    ASSERT_NO_FATAL_FAILURE(leaveTheWonFight());
    const std::string mark = IODefines::uid() + "1013CampaignLock";
    EXPECT_FALSE(platform::KeyValueStore::getString(mark).empty()) << "the show is remembered before it plays";
    // The next stage list opens at the end of its row, not at the stage after the one fought.
    EXPECT_EQ(MainWorldStageSelectNormalPanel::focusStage(), 0);

    playSeconds(3);  // the reveal comes 2.2 s after the map is built
    EXPECT_EQ(MainWorldStageSelectNormalPanel::shown(), nullptr) << "the stage list stays closed";
    const std::string name = UnlockSystem::shared().campaign_name;
    EXPECT_EQ(lastToast(), lang("panel_unlock_txt_1") + name);
    EXPECT_EQ(unlockSounds(), 1);
    auto icon = UnlockSystem::shared().campaignIcon.lock();
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->isVisible());
    // The server's progress now counts the first campaign as won.
    const auto& won = MainWorldSystem::getAllLastList();
    EXPECT_NE(std::find(won.begin(), won.end(), 100103), won.end());
}

TEST_F(UnlockShowTest, WinningASpecialStageRevealsTheNextSpecialStage) {
    // The second campaign is won, so the special stage after the first one is open to reveal.
    scenario()["campaign"]["won"] = {100103, 100203};
    ASSERT_NO_FATAL_FAILURE(logIn());
    tap(hud("bottomRight", "btn_campaign/btn_campaign"));
    ASSERT_TRUE(playUntil([this] { return named("btn_special") != nullptr; })) << "the campaign map";
    play(10);
    tap(toolkit::findWidget<engine::Button>(named("btn_special"), "btn_redLab"));
    ASSERT_TRUE(playUntil([] {
        return MainWorldSystem::getCurrentBattleType() == MainWorldSystem::BATTLE_TYPE_SPECIAL &&
               MainWorldCampaignScene::getGuidestep() != nullptr;
    })) << "the special map";
    play(10);
    tap(MainWorldCampaignScene::getGuidestep());
    ASSERT_TRUE(playUntil([] { return MainWorldStageSelectSpecialPanel::shown() != nullptr; })) << "the special stage";
    play(10);
    tap(toolkit::findWidget<engine::Button>(MainWorldStageSelectSpecialPanel::shown()->getChild("btn_fight"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return SceneSystem::currentSceneAs<BattleScene>() != nullptr; })) << "the battle";
    ASSERT_NO_FATAL_FAILURE(leaveTheWonFight());
    EXPECT_FALSE(platform::KeyValueStore::getString(IODefines::uid() + "100002SpecialCampaignLock").empty());

    playSeconds(3);
    EXPECT_EQ(MainWorldStageSelectSpecialPanel::shown(), nullptr) << "the special stage screen stays closed";
    EXPECT_EQ(MainWorldSystem::getCurrentBattleType(), MainWorldSystem::BATTLE_TYPE_SPECIAL);
    EXPECT_EQ(lastToast(), lang("panel_unlock_txt_1") + UnlockSystem::shared().campaign_name);
    EXPECT_EQ(unlockSounds(), 1);
}

// With no reveal due the special stage screen comes back after the fight, its attacks of the
// day read from the server's list again: one of the three used.
TEST_F(UnlockShowTest, AWonSpecialFightComesBackToItsScreenWithTheAttackCounted) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    tap(hud("bottomRight", "btn_campaign/btn_campaign"));
    ASSERT_TRUE(playUntil([this] { return named("btn_special") != nullptr; })) << "the campaign map";
    play(10);
    tap(toolkit::findWidget<engine::Button>(named("btn_special"), "btn_redLab"));
    ASSERT_TRUE(playUntil([] { return MainWorldCampaignScene::getGuidestep() != nullptr; })) << "the special map";
    play(10);
    tap(MainWorldCampaignScene::getGuidestep());
    ASSERT_TRUE(playUntil([] { return MainWorldStageSelectSpecialPanel::shown() != nullptr; })) << "the special stage";
    const std::string attacks = lang("panel_stageselect_special_dayAtkCount");
    EXPECT_EQ(labelText(MainWorldStageSelectSpecialPanel::shown()->getChild("txt_CountLimit")), attacks + "3/3");
    play(10);
    tap(toolkit::findWidget<engine::Button>(MainWorldStageSelectSpecialPanel::shown()->getChild("btn_fight"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return SceneSystem::currentSceneAs<BattleScene>() != nullptr; })) << "the battle";
    ASSERT_NO_FATAL_FAILURE(leaveTheWonFight());
    ASSERT_TRUE(playUntil([] { return MainWorldStageSelectSpecialPanel::shown() != nullptr; })) << "the screen again";
    play(5);
    EXPECT_EQ(labelText(MainWorldStageSelectSpecialPanel::shown()->getChild("txt_CountLimit")), attacks + "2/3");
}

}  // namespace
