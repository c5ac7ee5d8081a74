// Assigning a captain to a fleet ship from the captain choice, the captain exchange with its result
// screen, and the help pages, against the in-process peer.

#include "captains_env.h"

#include "captains/JianXhangDuiHuanPanel.h"
#include "captains/JianZhangChangePanel.h"
#include "captains/JianZhangDescPanel.h"
#include "captains/JianZhangDetailPanel.h"
#include "captains/JianZhangDuiHuanGetPanel.h"
#include "captains/JianZhangShuomingPanel.h"
#include "engine/Widgets.h"
#include "harbour/BaseUI.h"
#include "toolkit/AlertFrame.h"
#include "toolkit/SceneSystem.h"

#include <functional>

namespace {

using namespace captainstest;

class AssignTest : public CaptainsEnv {
protected:
    static const SoldierEntry& slot(int n) { return ShipOptData::getSoliderList()[static_cast<size_t>(n - 1)]; }
    static engine::Node* row(int index) {
        ListItem* item = JianZhangChangePanel::instance()->list()->getItemAt(index);
        return item ? item->view().get() : nullptr;
    }
};

TEST_F(AssignTest, TheChoiceOrdersCaptainsForTheShipAndSendsTheSlotLessOne) {
    // Slot 2 holds the destroyer (country 1, DD), commanded by Walt Brody (country 1).
    openHall({{4013, 29, 1}, {4024, 30, 1}, {MOREAU, 60, 4}, {GRANT, 5, 1}});
    sendFleetWith({{"501", GRANT}, {"503", 4024}});
    JianZhangChangePanel::open(slot(2), 2);
    ASSERT_NE(JianZhangChangePanel::instance(), nullptr);
    std::vector<int> ids;
    for (const auto& c : JianZhangChangePanel::sorted(slot(2))) ids.push_back(c->serverData.id());
    // Quality first; among quality 4 a working skill beats Moreau's rank 4; Sokol knows
    // destroyers but one level short of his second skill, so none works for him.
    EXPECT_EQ(ids, (std::vector<int>{GRANT, 4024, MOREAU, 4013}));
    EXPECT_EQ(JianZhangChangePanel::instance()->entryCount(), 5);
    // The captain commanding this ship is listed like the others, with its stamp and ship.
    EXPECT_TRUE(shown(find(row(2), "shangzhen")));
    EXPECT_EQ(shownText(find(row(2), "equip")), lang("panel_jianzhang_equip") + ShipDataLib::getShipDataById(shipstest::KESTREL)->name);
    EXPECT_EQ(find(row(2), "shuxing_1")->color(), CaptainViews::kGreen);
    EXPECT_EQ(find(row(4), "shuxing_2")->color(), CaptainViews::kGrey);
    EXPECT_FALSE(shown(find(row(3), "shangzhen")));
    tap(row(2), "btn_blue", "btn_red");
    const auto req = lastSent<DceEquipCaptain>("DceEquipCaptain");
    EXPECT_EQ(req.captainid(), 4024);
    EXPECT_EQ(req.pos(), 1);
    // Every result closes the choice after its toast.
    reply<DseEquipCaptain>(3);
    EXPECT_EQ(lastToast(), lang("panel_jianzhang_change_wind_4"));
    EXPECT_EQ(JianZhangChangePanel::instance(), nullptr);
    JianZhangChangePanel::open(slot(1), 1);
    tap(row(4), "btn_blue", "btn_red");
    const auto first = lastSent<DceEquipCaptain>("DceEquipCaptain");
    EXPECT_TRUE(first.has_pos()) << "slot 0 is sent, not left out";
    EXPECT_EQ(first.pos(), 0);
    reply<DseEquipCaptain>(0);
    EXPECT_EQ(lastToast(), lang("panel_jianzhang_change_wind_1"));
    EXPECT_EQ(JianZhangChangePanel::instance(), nullptr);
}

TEST_F(AssignTest, TheEndEntryLeadsToTheCaptainHall) {
    givenPlayer(55);
    sendShips({ship("501", shipstest::VALIANT + 5, 30, "Resolute")});
    sendFleetWith({{"501", 0}});
    sentNames();
    JianZhangChangePanel::open(slot(1), 1);
    ASSERT_EQ(JianZhangChangePanel::instance()->entryCount(), 1);
    tap(row(1), "bg");
    EXPECT_EQ(JianZhangChangePanel::instance(), nullptr);
    EXPECT_TRUE(JianZhangSystem::Open());
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"DceShipList", "DceSoldierList", "DceCaptainList",
                                                     "DceCaptainPieceList", "DceCaptainData"}));
    sendData();
    EXPECT_NE(JianzhangPanel::instance(), nullptr);
}

TEST_F(AssignTest, ExchangeShowsPricesSendsTheKindAndReplaysTheResult) {
    openHall({{4008, 1, 1}}, {}, 700, 45);
    tap(hall()->layout(), "btn_jianzhang", "btn");
    tap(hallNode("panel_wode", "btn_red"), "btn_red");
    ASSERT_NE(JianXhangDuiHuanPanel::instance(), nullptr);
    engine::Node* screen = top();
    const CaptainExchangePriceRow& first = *CaptainExchangePriceDataLib::getDataBtId(1);
    EXPECT_EQ(text(find(find(screen, "middle_left"), "commen_2")), std::to_string(first.price1));
    EXPECT_EQ(text(find(find(screen, "middle_left"), "jianghun")), "45");
    EXPECT_EQ(text(find(find(screen, "middle_right"), "commen_2")), std::to_string(first.price2));
    tap(find(find(screen, "middle_left"), "btn_red"), "btn_red");
    EXPECT_EQ(lastSent<DceExchangeCaptain>("DceExchangeCaptain").type(), 1);
    EXPECT_EQ(JianZhangSystem::ExchangeCaptain(), 1);
    {
        DseExchangeCaptain m;
        m.set_res(1);
        serverSends(m);
    }
    EXPECT_EQ(lastToast(), lang("panel_jianzhang_duihuan_wind_2"));
    EXPECT_NE(JianXhangDuiHuanPanel::instance(), nullptr);
    tap(find(find(screen, "middle_left"), "btn_red"), "btn_red");
    sentNames();
    DseExchangeCaptain won;
    won.set_res(0);
    won.set_id(4008);
    won.set_ishave(true);
    serverSends(won);
    EXPECT_EQ(JianXhangDuiHuanPanel::instance(), nullptr);
    ASSERT_TRUE(JianZhangDuiHuanGetPanel::IsPanel());
    engine::Node* result = JianZhangDuiHuanGetPanel::instance()->layout();
    // The candidates of kind 1 fly first; touches are held until the captain shows.
    EXPECT_NE(LoadingFrame::overlay(), nullptr);
    EXPECT_EQ(text(find(find(result, "item_1"), "txt_name")), CaptainDataLib::getDataBtId(5013)->name);
    seconds(1.05);
    EXPECT_EQ(text(find(find(result, "item_1"), "txt_name")), CaptainDataLib::getDataBtId(5025)->name);
    EXPECT_FALSE(shown(find(result, "txt_own")));
    seconds(2.0);
    EXPECT_EQ(LoadingFrame::overlay(), nullptr);
    EXPECT_TRUE(shown(find(result, "item")));
    EXPECT_TRUE(shown(find(result, "txt_own")));
    EXPECT_EQ(text(find(find(result, "item"), "txt_name")), CaptainDataLib::getDataBtId(4008)->name);
    // The senior count stands beside the senior soul picture.
    EXPECT_EQ(text(find(result, "txt_gem")), "45");
    // Again: the same screen replays with the new captain; a refusal leaves it as it was.
    tap(result, "btn_red", "btn_red");
    EXPECT_EQ(lastSent<DceExchangeCaptain>("DceExchangeCaptain").type(), 1);
    won.set_id(5026);
    won.set_ishave(false);
    serverSends(won);
    seconds(3.05);
    EXPECT_EQ(JianZhangDuiHuanGetPanel::instance()->captainId(), 5026);
    EXPECT_FALSE(shown(find(result, "txt_own")));
    tap(result, "btn_lood", "btn_red");
    EXPECT_FALSE(JianZhangDuiHuanGetPanel::IsPanel());
    EXPECT_NE(JianZhangDetailPanel::instance(), nullptr);
}

TEST_F(AssignTest, TheExchangeChecksNeitherSoulsNorPriceTheServerDecides) {
    openHall();
    // No souls at all: the request goes.
    sendData(0, 0, 0);
    JianXhangDuiHuanPanel::open();
    tap(find(find(top(), "middle_right"), "btn_red"), "btn_red");
    EXPECT_EQ(lastSent<DceExchangeCaptain>("DceExchangeCaptain").type(), 2);
    DseExchangeCaptain refused;
    refused.set_res(2);
    serverSends(refused);
    EXPECT_EQ(lastToast(), lang("panel_jianzhang_duihuan_wind_3"));
    JianXhangDuiHuanPanel::instance()->closePanel();
    BasePanel::flushClosed();
    // Ten made, past the table's ten rows: no price is shown, and the request goes all the same.
    sendData(9999, 9999, 10);
    JianXhangDuiHuanPanel::open();
    engine::Node* left = find(top(), "middle_left");
    EXPECT_EQ(text(find(left, "commen_2")), "");
    tap(find(left, "btn_red"), "btn_red");
    EXPECT_EQ(lastSent<DceExchangeCaptain>("DceExchangeCaptain").type(), 1);
    // So does the exchange-again of the result screen.
    DseExchangeCaptain won;
    won.set_res(0);
    won.set_id(4008);
    serverSends(won);
    seconds(3.05);
    ASSERT_TRUE(JianZhangDuiHuanGetPanel::IsPanel());
    engine::Node* result = JianZhangDuiHuanGetPanel::instance()->layout();
    EXPECT_EQ(text(find(result, "btn_red", "txt_name_2")), "");
    tap(result, "btn_red", "btn_red");
    EXPECT_EQ(lastSent<DceExchangeCaptain>("DceExchangeCaptain").type(), 1);
}

TEST_F(AssignTest, HelpPagesOpenOnceAndClose) {
    openHall();
    auto& touch = engine::Director::instance().touchDispatcher();
    touch.began(testsupport::boxCentre(find(hall()->layout(), "shuoming")));
    ASSERT_NE(JianZhangShuomingPanel::instance(), nullptr);
    touch.ended({5, 5});
    EXPECT_EQ(text(find(top(), "comment_title")), lang("panel_jianzhang_desc_title"));
    JianZhangShuomingPanel::open();
    EXPECT_EQ(BasePanel::Panel_Stack().size(), 2u);
    tap(find(top(), "close"));
    EXPECT_EQ(JianZhangShuomingPanel::instance(), nullptr);
    JianZhangDescPanel::open();
    EXPECT_EQ(text(find(top(), "comment_title")), lang("panel_jianzhang_shuoming_title"));
}

// The pages have no tap action: a touch that does not drag leaves the text where it stands, on
// both pages, however it was opened.
TEST_F(AssignTest, ATapOnAHelpPagesTextLeavesItWhereItIs) {
    openHall();
    const auto stillAfterATap = [this](const char* page) {
        SCOPED_TRACE(page);
        std::function<engine::Node*(engine::Node*)> named = [&](engine::Node* n) -> engine::Node* {
            if (!n || n->name() == "help_content") return n;
            for (const auto& c : n->children())
                if (engine::Node* found = named(c.get())) return found;
            return nullptr;
        };
        engine::Node* text = named(find(top(), "huadong"));
        ASSERT_NE(text, nullptr);
        ASSERT_FALSE(text->children().empty());
        EXPECT_EQ(testsupport::tapMoves(text->children().front().get(), [this] { seconds(1); }), "");
        tap(find(top(), "close"));
    };
    tap(find(hall()->layout(), "shuoming"));
    ASSERT_NE(JianZhangShuomingPanel::instance(), nullptr);
    stillAfterATap("JianZhangShuomingPanel");
    EXPECT_EQ(JianZhangShuomingPanel::instance(), nullptr);
    JianZhangDetailPanel::open(1, 1, 1, VEHL);
    ASSERT_NE(JianZhangDetailPanel::instance(), nullptr);
    tap(toolkit::findWidget<engine::Button>(find(JianZhangDetailPanel::instance()->content(), "right_up"), "wenhao"));
    ASSERT_NE(JianZhangDescPanel::instance(), nullptr);
    stillAfterATap("JianZhangDescPanel");
    EXPECT_EQ(JianZhangDescPanel::instance(), nullptr);
}

}  // namespace

namespace {

using namespace captainstest;

class ServerEdgesTest : public CaptainsEnv {};

// An exchange of a captain the tables lack still opens its result screen, with no card drawn; a
// recruit of one leaves the hall as it was (its animation has no captain to fly in).
TEST_F(ServerEdgesTest, UnknownCaptainsFromTheServer) {
    openHall();
    JianXhangDuiHuanPanel::open();
    DseExchangeCaptain won;
    won.set_res(0);
    won.set_id(31337);
    serverSends(won);
    ASSERT_TRUE(JianZhangDuiHuanGetPanel::IsPanel());
    EXPECT_EQ(JianZhangDuiHuanGetPanel::instance()->captainId(), 31337);
    seconds(3.05);
    EXPECT_EQ(LoadingFrame::overlay(), nullptr);
    EXPECT_EQ(text(find(find(JianZhangDuiHuanGetPanel::instance()->layout(), "item"), "txt_name")), "");
    JianZhangDuiHuanGetPanel::instance()->closePanel();
    BasePanel::flushClosed();
    JianXhangDuiHuanPanel::close();
    BasePanel::flushClosed();
    sendRecruit(0, {31337}, {false});
    seconds(2.5);
    EXPECT_EQ(LoadingFrame::overlay(), nullptr);
    EXPECT_EQ(BasePanel::topPanel()->layoutName(), "panel_jianzhang");
}

}  // namespace

namespace {

using namespace captainstest;

class FirstFlagTest : public CaptainsEnv {};

// The server's first-flag push makes the next home screen offer the hall once; its OK opens it.
TEST_F(FirstFlagTest, TheFirstFlagLeadsFromTheHomeScreenToTheHall) {
    givenPlayer(55);
    serverSends(DseCaptainFirstFlag());
    auto ui = std::make_unique<BaseUI>();
    SceneSystem::uiLayer()->addChild(ui->container());
    ASSERT_NE(AlertFrame::instance(), nullptr);
    EXPECT_EQ(text(find(AlertFrame::instance()->layout(), "txt_desc")), lang("panel_formation_windWord8"));
    sentNames();
    tap(AlertFrame::instance()->layout(), "btn_ok", "btn_red");
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"DceShipList", "DceSoldierList", "DceCaptainList",
                                                     "DceCaptainPieceList", "DceCaptainData"}));
    sendData();
    EXPECT_NE(JianzhangPanel::instance(), nullptr);
    ui->clear();
}

}  // namespace
