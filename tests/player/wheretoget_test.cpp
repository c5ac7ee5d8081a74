/*
 * Opens the popup that tells the player where to get a kind of goods, taps its go buttons and
 * checks what follows: requests, level gates, opened screens, toasts and the loading overlay. Sent
 * messages are observed through the log and through the packets that Transport keeps, so no server
 * takes part. The player, guard and stage data are static and are therefore loaded before and
 * after a test. The last test walks through the kinds and measures where their texts are drawn.
 */
#include "support/ScreenEnv.h"

#include "arena/ArenaTables.h"
#include "campaign/StageSpecialDataLib.h"
#include "engine/Director.h"
#include "frame/Config_LocaleText.h"
#include "frame/MainSystem.h"
#include "guard/GuardOptData.h"
#include "guard/GuardPiratePanel.h"
#include "guard/GuardSystem.h"
#include "net/PacketIds.h"
#include "net/ProtocolMgr.h"
#include "net/Transport.h"
#include "parts/PartsSystem.h"
#include "platform/Log.h"
#include "player/PlayerOptData.h"
#include "player/WhereToGet.h"
#include "support/NodeCheck.h"
#include "support/TapCheck.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/SceneSystem.h"

#include "campaign.pb.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The player's level, the stage table, the requests and the oil field's ways in are the client's
// own.
class WhereToGetTest : public testsupport::ScreenEnv {
protected:
    void SetUp() override {
        ScreenEnv::SetUp();
        ProtocolMgr::load();
        Transport::load();
        // Made after ProtocolMgr and Transport are loaded, and held by the fixture so that it
        // outlives the requests a test sends.
        m_transport = std::make_unique<Transport>(ProtocolMgr::create(), "127.0.0.1", 9);
        PlayerOptData::load();
        StageSpecialDataLib::load();
        StageSpecialDataLib::processData("normal/config/", "stageSpecialData.txt");
        PlayGameStageDataLib::load();
        PlayGameStageDataLib::processData("normal/config/", "playGameStageData.txt");
        // Set after PlayerOptData::load(), so that the load cannot replace it. Level 24 is one
        // short of the oil defence's 25 and past the pirate line's 20.
        PlayerOptData::setLevel(24);
        GuardOptData::load();
        GuardSystem::load();
        GuardPiratePanel::load();
    }
    void TearDown() override {
        GuardOptData::load();
        GuardSystem::load();
        GuardPiratePanel::load();
        // The transport object goes before the static parts it was built on are loaded anew.
        m_transport.reset();
        Transport::load();
        ProtocolMgr::load();
        PlayerOptData::load();
        StageSpecialDataLib::load();
        PlayGameStageDataLib::load();
        ScreenEnv::TearDown();
    }
    // A bare panel that plays the screen from which the popup was opened, to show whether that one
    // closes too.
    struct Opener : BasePanel {
        Opener() : BasePanel("alert_frame") {}
    };
    // Counts the log lines so far, not those since the last check, so the expected numbers add up
    // within a test.
    static int wire(const std::string& type) { return platform::Log::count("message sent..." + type); }

    std::unique_ptr<Transport> m_transport;
};

TEST_F(WhereToGetTest, OpeningAsksForStagesAndArenaAndShowsTheKindsRows) {
    ASSERT_NE(GetGoodFromPanel::open(GET_GOOD_PANEL_TYPE_TRAIN), nullptr);
    // While one popup stands, a second open gives null. The stack of one and the single requests
    // below show that it also leaves nothing behind and sends nothing.
    EXPECT_EQ(GetGoodFromPanel::open(GET_GOOD_PANEL_TYPE_PART), nullptr);
    EXPECT_EQ(BasePanel::Panel_Stack().size(), 1u);
    EXPECT_EQ(wire("DceStageList"), 1);
    EXPECT_EQ(Transport::GetPkgAs<DceStageList>(ID_DceStageList)->type(), 3);
    // A campaign id that was never set would read as 0 as well, so its presence is checked apart
    // from its value.
    EXPECT_TRUE(Transport::GetPkgAs<DceStageList>(ID_DceStageList)->has_campaignid());
    EXPECT_EQ(Transport::GetPkgAs<DceStageList>(ID_DceStageList)->campaignid(), 0);
    EXPECT_EQ(wire("DceEnterArena"), 1);
    EXPECT_EQ(wire("DceEnterGuard"), 0);
    // The row's number is its place in the popup, not the number of its text: here the first row
    // shows text 3 and the second row's button text 7.
    EXPECT_EQ(text("comment_1"), lang("panel_get_goods_panel_txt_comment_3"));
    EXPECT_EQ(text("comment_2"), lang("panel_get_goods_panel_txt_comment_2"));
    EXPECT_EQ(text("btn_2", "txt_name"), lang("panel_get_goods_panel_txt_comment_7"));
}

TEST_F(WhereToGetTest, OilDefenceIsGatedAtLevel25) {
    MainSystem::init();  // in the game, whose one-second tick counts the overlay's time-out
    auto* opener = new Opener();
    GetGoodFromPanel::open(GET_GOOD_PANEL_TYPE_JN, opener);
    // At level 24 the tap only brings a toast naming level 25. The popup stays open and nothing is
    // sent, so the same button can be tapped again once the level is raised.
    tap("btn_1", "btn_red");
    EXPECT_EQ(lastToast(), Config_LocaleText::lang("ui_main_function_scientific", 25));
    EXPECT_NE(GetGoodFromPanel::instance(), nullptr);
    EXPECT_EQ(wire("DceEnterGuard"), 0);

    PlayerOptData::setLevel(25);
    tap("btn_1", "btn_red");
    EXPECT_EQ(GetGoodFromPanel::instance(), nullptr);
    EXPECT_TRUE(BasePanel::Panel_Stack().empty());  // the opener went too
    EXPECT_EQ(wire("DceEnterGuard"), 1);
    EXPECT_TRUE(GuardSystem::getGuardOilPanelFlag());
    EXPECT_TRUE(GuardOptData::getIsNeedOpen());
    EXPECT_EQ(LoadingFrame::mode(), LoadingFrame::Mode::Two);
    EXPECT_NE(LoadingFrame::overlay(), nullptr);
    // The test sends no answer to the guard request, so the overlay has to time out by itself
    // within these 3.5 seconds.
    seconds(3.5);
    EXPECT_EQ(LoadingFrame::overlay(), nullptr);
}

TEST_F(WhereToGetTest, ThePirateLineGateReadsItsStageAndTheShopLocksTouches) {
    GetGoodFromPanel::open(GET_GOOD_PANEL_TYPE_KJD);
    // Lowered after the popup was opened at level 24, which shows that the gate reads the level at
    // the tap and not at the opening.
    PlayerOptData::setLevel(19);
    tap("btn_1", "btn_red");
    EXPECT_NE(GetGoodFromPanel::instance(), nullptr);
    EXPECT_EQ(lastToast(), Config_LocaleText::lang("ui_main_function_scientific", 20));
    tap("btn_2", "btn_red");  // the resolve view has no gate
    EXPECT_EQ(GetGoodFromPanel::instance(), nullptr);
    EXPECT_TRUE(SceneSystem::isLock());
    EXPECT_EQ(wire("DcePartsList"), 1);  // the parts screen is asked for, on its resolve view
    EXPECT_TRUE(PartsSystem::isOpenFlag());
    // Going to the parts screen leaves touches locked, so the test unlocks them by hand before it
    // taps again.
    SceneSystem::setAllTouchEnable(true);

    // Exactly the gate's level, which must already pass; 19 above was the last that did not.
    PlayerOptData::setLevel(20);
    GetGoodFromPanel::open(GET_GOOD_PANEL_TYPE_KJD);
    tap("btn_1", "btn_red");
    EXPECT_EQ(GetGoodFromPanel::instance(), nullptr);
    ASSERT_NE(GuardPiratePanel::instance(), nullptr);  // the transport line
    EXPECT_EQ(GuardPiratePanel::panelType(), GuardPiratePanel::TRAN_LINE_TYPE);
    GuardPiratePanel::onCloseBtnClicked();
    SceneSystem::setAllTouchEnable(true);

    GetGoodFromPanel::open(GET_GOOD_PANEL_TYPE_PART);
    tap("btn_1", "btn_red");
    EXPECT_EQ(wire("DceAllLastID"), 1);
    EXPECT_EQ(LoadingFrame::mode(), LoadingFrame::Mode::One);
    frames(1);
}

// Each kind's two texts, the longest of them on two or three lines, stand on their banners and end
// before their rows' go buttons, which are drawn after them.
TEST_F(WhereToGetTest, EachKindsTextsStandOnTheirBannersLeftOfTheirGoButtons) {
    // Relies on the kinds being consecutive numbers from the first constant to the last.
    for (int kind = GET_GOOD_PANEL_TYPE_PART; kind <= GET_GOOD_PANEL_TYPE_KJTZ; ++kind) {
        SCOPED_TRACE(kind);
        GetGoodFromPanel* popup = GetGoodFromPanel::open(kind);
        ASSERT_NE(popup, nullptr);
        frames(1);
        // The boxes compared below are those of the drawn frame, so a frame has to run before they
        // are measured.
        engine::Director::instance().measureDrawn();
        for (const char* row : {"1", "2"}) {
            const auto text = testsupport::drawnBox(popup->getChild(std::string("comment_") + row));
            const auto banner = testsupport::drawnBox(popup->getChild(std::string("bg_img_") + row));
            const auto go = testsupport::drawnBox(toolkit::findWidget(popup->getChild(std::string("btn_") + row), "btn_red"));
            // A widget that was not drawn has no box, so this must hold before the boxes are read.
            ASSERT_TRUE(text && banner && go) << row;
            EXPECT_LT(text->maxX(), go->minX()) << "row " << row;
            EXPECT_TRUE(text->minX() >= banner->minX() && text->minY() >= banner->minY() && text->maxY() <= banner->maxY())
                << "row " << row;
        }
        EXPECT_EQ(testsupport::screenFaults(), "");
        popup->closePanel();
        // The closed popup has to be really gone before the next round, because open() gives null
        // while one still stands.
        BasePanel::flushClosed();
    }
}

}  // namespace
