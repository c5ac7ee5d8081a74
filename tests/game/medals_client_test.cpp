// The whole client against the stand-in as a level-45 player with six decorations and two lit
// medals: the search screen from the harbour's decoration button, a single and a quick search, the
// list and an upgrade by quality, and the medal chain from the harbour's menu with a lighting, each
// answered by the stand-in from the player's record.

#include "client_env.h"

#include "support/StandinEnv.h"

#include "medals/DecorationDataSystem.h"
#include "toolkit/QualityDialogPanel.h"
#include "medals/DecorationGeneratePanel.h"
#include "medals/DecorationListPanel.h"
#include "medals/DecorationResultPanels.h"
#include "medals/DecorationSearchPanels.h"
#include "medals/DecorationSmallPanels.h"
#include "medals/DecorationUpgradePanel.h"
#include "medals/MedalDataLib.h"
#include "medals/MedalPanel.h"
#include "player/PlayerOptData.h"

namespace {

using clienttest::ClientTest;

class MedalsClientTest : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        player()["level"] = 45;
        player()["gold"] = "500000";
        player()["viplevel"] = 10;
        scenario()["medals"] = nlohmann::json::parse(R"({
            "decorations": [{"id": "d1", "soulid": 30601, "point": 1200, "ship": "501"},
                            {"id": "d2", "soulid": 50601, "point": 0},
                            {"id": "d3", "soulid": 20201, "point": 300},
                            {"id": "d4", "soulid": 40501, "point": 800},
                            {"id": "d5", "soulid": 10908, "point": 100},
                            {"id": "d6", "soulid": 30701, "point": 400}],
            "scene": 1, "chain": {"junior": 12, "senior": 4, "lit": 2}})");
    }
    void openSearch() {
        tap(hud("bottomRight", "btn_dec/btn"));
        ASSERT_TRUE(playUntil([] { return DecorationGeneratePanel::instance() != nullptr; })) << "the search screen";
        play(8);
    }
    static engine::Node* in(engine::Node* root, std::string_view group, std::string_view name) {
        engine::Node* g = root ? toolkit::findWidget(root, group) : nullptr;
        return g ? toolkit::findWidget(g, name) : nullptr;
    }
    static size_t owned() { return DecorationDataSystem::getDecList().size(); }
    // The chain screen from the harbour's menu.
    void openChain() {
        tap(hud("bottomRight", "sys_btn/open_btn/btn"));
        play(10);
        tap(hud("bottomRight", "sys_btn/medal_btn/btn_medal"));
        ASSERT_TRUE(playUntil([] { return MedalPanel::instance() != nullptr; })) << "the chain screen";
        play(10);
    }
    // Whether the next medal (the sprite at P4) takes a touch.
    static bool nextTouchable() {
        const MedalPanel* chain = MedalPanel::instance();
        return chain && chain->touchable(MedalPanel::ringAdd(chain->current(), 1));
    }
};

TEST_F(MedalsClientTest, SearchesFromTheHarbourAreAnsweredAndTheListFollows) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    EXPECT_EQ(received("DceSoulList"), 1);  // the HUD of a level-45 player asks at once
    ASSERT_NO_FATAL_FAILURE(openSearch());
    EXPECT_EQ(topLayout(), "panel_decoration_generate");
    DecorationGeneratePanel* search = DecorationGeneratePanel::instance();
    EXPECT_EQ(search->scene(), 1);
    EXPECT_EQ(search->unequipped().size(), 5u);  // the one on Resolute is worn

    // A single search: the overlay, without a time-out, until the answer, the find named, the
    // new list and scene from the server.
    tap(in(search->layout(), "btn_explore", "btn_red"));
    EXPECT_NE(LoadingFrame::overlay(), nullptr);
    EXPECT_EQ(LoadingFrame::mode(), LoadingFrame::Mode::None);
    ASSERT_TRUE(playUntil([] { return owned() == 7; }));
    play(15);  // the overlay fades
    EXPECT_NE(lastToast().find(lang("DecGeneratePanel_txt_tips")), std::string::npos);
    EXPECT_EQ(PlayerOptData::getGold(), 490000);
    EXPECT_NE(search->scene(), 1);
    EXPECT_EQ(search->unequipped().size(), 6u);

    // The quick ten-search: ten found, shown in the ten-result screen over the quick screen.
    tap(in(search->layout(), "btn_explore_ten", "btn_red"));
    ASSERT_NE(DecorationQuickPanel::instance(), nullptr);
    tap(in(DecorationQuickPanel::instance()->layout(), "content", "btn_ten"));
    ASSERT_TRUE(playUntil([] { return DecorationResultPanel::instance() != nullptr; })) << "the ten-result";
    play(5);
    EXPECT_EQ(owned(), 17u);
    EXPECT_EQ(DecorationResultPanel::instance()->note(), nullptr);
    EXPECT_TRUE(visible(named("item_10", DecorationResultPanel::instance()->layout())));
}

TEST_F(MedalsClientTest, AnUpgradeByQualityFeedsTheChosenAndTheServerRaisesIt) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openSearch());
    tap(in(DecorationGeneratePanel::instance()->layout(), "btn_tab2", "btn"));
    ASSERT_TRUE(playUntil([] { return DecorationListPanel::instance() != nullptr; }));
    play(8);
    DecorationListPanel* list = DecorationListPanel::instance();
    // The worn hull cross first, then the admiral's star; upgrade the star (quality 5).
    ASSERT_EQ(list->records()[1].sid, "d2");
    tap(in(list->list()->getItemAt(2)->view().get(), "btn_upgrade", "btn_red"));
    ASSERT_NE(DecorationUpgradePanel::instance(), nullptr);
    play(8);
    DecorationUpgradePanel* up = DecorationUpgradePanel::instance();
    tap(in(up->layout(), "btn_auto", "btn_blue"));
    ASSERT_NE(QualityDialogPanel::instance(), nullptr);
    play(8);
    QualityDialogPanel::instance()->toggleRow(2);
    QualityDialogPanel::instance()->toggleRow(1);
    tap(in(QualityDialogPanel::instance()->layout(), "btn_confirm", "btn_red"));
    // Quality 2 (300) and the scrap of quality 1 (100); the quality-3 and 4 ones are left.
    EXPECT_EQ(up->total(), 400);
    tap(in(up->layout(), "btn_sure", "btn_red"));
    ASSERT_TRUE(playUntil([] { return owned() == 4; })) << "the absorb";
    play(5);
    EXPECT_EQ(DecorationDataSystem::getDecDataBySid("d2")->exp, 400);
    EXPECT_EQ(up->target().exp, 400);
    EXPECT_EQ(up->total(), 0);
    EXPECT_NE(named("dec_up_gain"), nullptr);
}

TEST_F(MedalsClientTest, TheChainOpensFromTheMenuAndLightsTheNextMedal) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openChain());
    EXPECT_EQ(MedalDataLib::getMedal(), 2);
    EXPECT_FALSE(busy());
    // Medal 3: explosive attack, 3 senior stars of 4 and 10000 gold.
    MedalPanel* chain = MedalPanel::instance();
    EXPECT_EQ(chain->current(), 2);
    tap(chain->spriteAt(4));
    ASSERT_TRUE(playUntil([] { return MedalDataLib::getMedal() == 3; })) << "the lighting";
    play(80);
    EXPECT_EQ(chain->current(), 3) << "the ring moved on by one";
    EXPECT_EQ(MedalDataLib::getSeniorstar(), 1);
    EXPECT_EQ(PlayerOptData::getGold(), 490000);
    EXPECT_EQ(labelText(named("baogongV", chain->layout())), "+150");
    // Medal 4 costs 8 junior stars of 12: still lit on; medal 5 then lacks senior stars.
    tap(chain->spriteAt(4));
    ASSERT_TRUE(playUntil([] { return MedalDataLib::getMedal() == 4; }));
    play(80);
    tap(chain->spriteAt(4));
    EXPECT_EQ(lastToast(), lang("panel_medal_noStar"));
}

// The lighting's reply is lost with the connection (the server drops it instead of answering): the
// next medal looks locked while the reply is awaited, and acts again once the client has made a new
// connection, on which that reply can no longer come.
TEST_F(MedalsClientTest, ALightingWhoseReplyIsLostIsUnlockedByTheNextConnection) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openChain());
    MedalPanel* chain = MedalPanel::instance();
    engine::Sprite* next = chain->spriteAt(4);
    ASSERT_TRUE(nextTouchable());
    testsupport::dropOnNext(game(), ID_DceGetMedal);
    tap(next);
    ASSERT_TRUE(playUntil([] { return received("DceGetMedal") == 1; }));
    EXPECT_FALSE(nextTouchable());
    EXPECT_EQ(next->color(), (engine::Color3B{128, 128, 128})) << "drawn as it is: locked";
    ASSERT_TRUE(playUntil(nextTouchable, 30 * 15)) << "still locked after the client connected again";
    EXPECT_EQ(next->color(), (engine::Color3B{255, 255, 255}));
    EXPECT_EQ(MedalDataLib::getMedal(), 2);
    ASSERT_TRUE(playUntil([] { return LoadingFrame::overlay() == nullptr; }));
    tap(next);
    ASSERT_TRUE(playUntil([] { return MedalDataLib::getMedal() == 3; })) << "the second touch lights medal 3";
    EXPECT_EQ(received("DceGetMedal"), 2);
}

}  // namespace
