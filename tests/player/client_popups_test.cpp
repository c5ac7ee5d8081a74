// The bag's popups and the where-to-get popup in the running client: the module list, the game
// connection to the in-process stand-in and the harbour entered from its player record.
#include "support/ClientStandinEnv.h"
#include "support/ScreenEnv.h"

#include "battle/BattleSystem.h"
#include "campaign/MainWorldCampaignScene.h"
#include "shipgrowth/PaperDataLib.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "frame/Config_LocaleText.h"
#include "frame/Toasts.h"
#include "player/BagPanel.h"
#include "player/BagSystem.h"
#include "player/EightSelectOnePanel.h"
#include "player/ItemsShowPanel.h"
#include "player/PlayerOptData.h"
#include "player/PlayerRequests.h"
#include "player/WarehouseOptData.h"
#include "player/WhereToGet.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/SceneSystem.h"

#include <functional>
#include <string>

namespace {

// Depth-first search that tests a node before its children and returns the first match, or null
// for a null root. It serves popups whose layout is at hand, where topWidget would depend on the
// panel stack.
engine::Node* find(engine::Node* root, std::string_view name) {
    if (!root) return nullptr;
    if (root->name() == name) return root;
    for (const auto& c : root->children())
        if (engine::Node* n = find(c.get(), name)) return n;
    return nullptr;
}

class ClientPopupsTest : public testsupport::ClientStandinEnv {
protected:
    // Looks in whichever panel is on top at the moment of the call, so the panel under test must
    // be uppermost. A missing panel or group gives null.
    static engine::Node* topWidget(std::string_view group, std::string_view name) {
        BasePanel* top = BasePanel::topPanel();
        engine::Node* g = top ? top->getChild(group) : nullptr;
        return g ? toolkit::findWidget(g, name) : nullptr;
    }
    static std::string labelOf(engine::Node* n) {
        auto* l = dynamic_cast<engine::Label*>(n);
        return l ? l->string() : std::string("<none>");
    }
};

// The sample gift 1201 lets the player pick one of the blueprints of its pool.
TEST_F(ClientPopupsTest, APickOneGiftOffersItsPoolsBlueprintsAndTheServerGrantsTheChoice) {
    // The bag is marked open before its items are requested. The panel appears only after the
    // answer arrives, so frames are run until it exists.
    WarehouseSystem::SetWarehouseSystem_Open(true);
    SocketSender::getBagItemData();
    ASSERT_TRUE(playUntil([] { return BagPanel::instance() != nullptr; }));
    ASSERT_NE(WarehouseOptData::getBagitemById(1201), nullptr);

    EightSelectOnePanel::open(1201);
    ASSERT_NE(EightSelectOnePanel::instance(), nullptr);
    // The pool holds blueprints 1 and 2. The first is compared with its table row, and the second
    // is the one chosen below.
    const auto& offered = EightSelectOnePanel::instance()->candidates();
    ASSERT_EQ(offered.size(), 2u);
    const PaperRow* first = PaperDataLib::getDataByPaperId(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(offered[0].name, first->name);
    EXPECT_EQ(offered[0].shipId, first->shipId);
    EXPECT_FALSE(offered[0].model.empty());
    EXPECT_EQ(labelOf(topWidget("item1", "name")), first->name + " X1");
    EXPECT_EQ(labelOf(topWidget("getBt", "txt_name")), Config_LocaleText::lang("panel_eight_select_one_3"));

    // The first tap picks the second candidate and the second tap confirms it. One request goes
    // out for both, and the reward text must then name blueprint 2.
    AppEnv::tap(topWidget("item2", "bg"));
    AppEnv::tap(topWidget("getBt", "btn_red"));
    EXPECT_EQ(sent("DceUsePaperPieceGift"), 1);
    // The reward popup waits for the server's answer, and the choice panel must be gone by the
    // time it shows.
    ASSERT_TRUE(playUntil([] { return BagChestOpenPanel::instance() != nullptr; }));
    EXPECT_FALSE(EightSelectOnePanel::instance() != nullptr);
    EXPECT_EQ(testsupport::sheetsOf(*BagChestOpenPanel::instance()),
              testsupport::rewardPopupSheets(testsupport::RewardArt::Own));
    EXPECT_EQ(labelOf(find(BagChestOpenPanel::instance()->layout(), "txt_desc")),
              PaperDataLib::getDataByPaperId(2)->name + Config_LocaleText::lang("panel_Shiptransform_txt_paper_2"));
    // The bag may be updated later than the popup opens, so the gift's disappearance is awaited
    // rather than checked at once.
    ASSERT_TRUE(playUntil([] { return WarehouseOptData::getBagitemById(1201) == nullptr; }));
}

// The glow over a precious reward loops at the battle speed's frame time.
TEST_F(ClientPopupsTest, TheRewardGlowFollowsTheBattleSpeed) {
    BattleSystem::setBattleSpeed(3, false);  // a 0.3 s loop
    // Opened directly with its rewards, so no request or answer affects the timing.
    BagChestOpenPanel::openDetails({{4, 0, 50}});
    ASSERT_NE(BagChestOpenPanel::instance(), nullptr);
    auto* glow = dynamic_cast<engine::Sprite*>(find(BagChestOpenPanel::instance()->layout(), "glow"));
    ASSERT_NE(glow, nullptr);
    frames(6);  // 0.2 s: two thirds into the loop, not yet a quarter into a 1 s one
    ASSERT_NE(glow->spriteFrame(), nullptr);
    const std::string shown = glow->spriteFrame()->name;
    // The names are compared as text, which follows the frame order because the numbers are padded
    // to three digits. The range leaves room for rounding around two thirds of the loop.
    EXPECT_GE(shown, "light_effect_009.png") << shown;
    EXPECT_LE(shown, "light_effect_012.png") << shown;
}

TEST_F(ClientPopupsTest, WhereToGetAsksForTheHubAndLeadsToTheCampaignMap) {
    // Stage lists may have been requested before this point, so the test counts from here and
    // expects exactly one more.
    const int stageLists = sent("DceStageList");
    ASSERT_NE(GetGoodFromPanel::open(GET_GOOD_PANEL_TYPE_PART), nullptr);
    EXPECT_EQ(sent("DceStageList"), stageLists + 1);

    // No frames run between the tap and the next checks, so the panel must close, the stack empty
    // and the request go out within the tap itself.
    AppEnv::tap(topWidget("btn_1", "btn_red"));
    EXPECT_EQ(GetGoodFromPanel::instance(), nullptr);
    EXPECT_TRUE(BasePanel::Panel_Stack().empty());
    EXPECT_EQ(sent("DceAllLastID"), 1);
    ASSERT_TRUE(playUntil([] { return SceneSystem::currentSceneAs<MainWorldCampaignScene>() != nullptr; }));
    // The scene can be current while the loading overlay still covers it. Toasts are looked at
    // only after it goes, so that a loading error has had time to show.
    ASSERT_TRUE(playUntil([] { return LoadingFrame::overlay() == nullptr; }));
    for (const auto& toast : GlobalSystem::liveToasts())
        EXPECT_NE(testsupport::toastText(toast.get()), Config_LocaleText::lang("loading_frame_error_1"));
}

TEST_F(ClientPopupsTest, WhereToGetGatesOnThePlayersOwnLevel) {
    // The gate names level 25 in its toast, so the refusal below holds only while the sample
    // player is under that level.
    ASSERT_EQ(PlayerOptData::getLevel(), 12);  // the sample player
    GetGoodFromPanel::open(GET_GOOD_PANEL_TYPE_JN);
    AppEnv::tap(topWidget("btn_1", "btn_red"));
    // A refused jump leaves the panel open, whereas the allowed one in the test above closes it.
    EXPECT_NE(GetGoodFromPanel::instance(), nullptr);
    EXPECT_EQ(testsupport::newestToast(), Config_LocaleText::lang("ui_main_function_scientific", 25));
}

}  // namespace
