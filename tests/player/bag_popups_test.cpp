// The bag's popups driven as a player would: the use replies of a key, a chest and a gift, the
// use-or-buy popup, choose one of eight, the item description and the items-received modes.
#include "support/ScreenEnv.h"

#include "ships/ShipDataLib.h"
#include "shipgrowth/PaperDataLib.h"
#include "shipgrowth/PaperTables.h"
#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/Config_LocaleText.h"
#include "frame/Constants.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "net/ProtocolMgr.h"
#include "net/Transport.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "player.pb.h"
#include "channels/VipBagOpenPanel.h"
#include "engine/Label.h"
#include "player/BagPanel.h"
#include "player/BagSystem.h"
#include "player/BagTenOpenPanel.h"
#include "player/ClientDropDataLib.h"
#include "player/EightSelectOnePanel.h"
#include "player/ItemDataLib.h"
#include "player/ItemDescriptionPanel.h"
#include "player/ItemsShowPanel.h"
#include "player/PlayerHandlers.h"
#include "player/UseOrBuyPanel.h"
#include "player/VirtualDataLib.h"
#include "player/WarehouseOptData.h"
#include "shop/ShopTables.h"
#include "shop.pb.h"
#include "toolkit/BasePanel.h"

#include <sstream>

#include "timedevents/ChristmasOptData.h"
#include "timedevents/ChristmasTreePanel.h"
#include "timedevents.pb.h"
#include "welfare/ActivityShowPanel.h"
#include "welfare/ActivitySystem.h"
#include "welfare.pb.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

namespace {

using Config_LocaleText::lang;

class BagPopupsTest : public testsupport::ScreenEnv {
protected:
    void SetUp() override {
        ScreenEnv::SetUp();
        loadModules();
        ItemDataLib::processData("normal/config/", "item.txt");
        VirtualDataLib::processData("normal/config/", "virtualData.txt");
        ProtocolMgr::load();
        Transport::load();
        m_transport = std::make_unique<Transport>(ProtocolMgr::create(), "127.0.0.1", 9);
        // The handlers as the connection registers them.
        BasicWatcher::resetRows();
        BasicWatcher::load();
        PlayerHandlers::registerPlayerHandlers();
        BasicWatcher::getInstance();
    }
    void TearDown() override {
        m_transport.reset();
        BasicWatcher::load();
        Transport::load();
        ProtocolMgr::load();
        loadModules();
        VipBagOpenPanel::load();
        ScreenEnv::TearDown();
    }
    static void loadModules() {
        ItemDataLib::load();
        ShopDataLib::load();
        VirtualDataLib::load();
        ClientDropDataLib::load();
        PaperDataLib::load();
        PaperPieceDataLib::load();
        ShipDataLib::load();
        ShipModelDataLib::load();
        WarehouseOptData::load();
        WarehouseSystem::load();
        BagPanel::load();
        BagChestOpenPanel::load();
        BagTenOpenPanel::load();
        AlertLueduolingBuy::load();
        EightSelectOnePanel::load();
        ItemDescriptionPanel::load();
    }
    static void bag(const std::vector<std::pair<int, int>>& items) {
        DsePropList m;
        for (auto [id, count] : items) {
            PropData* p = m.add_proplist();
            p->set_id(id);
            p->set_count(count);
        }
        WarehouseOptData::processData(m.proplist());
    }
    // A server message through the handler the client registered for it.
    static void deliver(std::uint16_t id, const google::protobuf::Message& m) {
        const PkgHandler* h = ProtocolMgr::GetPkgMap()->GetPkgHandler(id);
        ASSERT_NE(h, nullptr);
        google::protobuf::Message* proto = Transport::GetPkg(id);
        proto->CopyFrom(m);
        (*h)(*proto);
    }
    static DseUseProp useReply(int id, int useten, std::vector<RewardRecord> drops) {
        DseUseProp r;
        r.set_id(id);
        r.set_useten(useten);
        for (const RewardRecord& d : drops) {
            DropData* o = r.mutable_droplist()->add_droplist();
            o->set_type(d.type);
            o->set_id(d.id);
            o->set_count(d.count);
        }
        return r;
    }
    static int sentCount(const std::string& name) { return platform::Log::count("message sent..." + name); }
    static engine::Button* button(std::string_view group, std::string_view name) {
        engine::Node* g = widget(group);
        return g ? toolkit::findWidget<engine::Button>(g, name) : nullptr;
    }

    std::unique_ptr<Transport> m_transport;
};

TEST_F(BagPopupsTest, KeyChestAndGiftUsesShowTheirDropsInTheRightPopup) {
    // The key and the chest: the items-received popup in its bag-chest mode.
    for (int id : {1001, 1002}) {
        deliver(ID_DseUseProp, useReply(id, 0, {{3, 0, 5000}, {1, 1301, 3}}));
        seconds(1);
        ASSERT_TRUE(BagChestOpenPanel::instance() != nullptr) << id;
        EXPECT_EQ(testsupport::sheetsOf(*BagChestOpenPanel::instance()),
                  testsupport::rewardPopupSheets(testsupport::RewardArt::Medals));
        EXPECT_EQ(BagChestOpenPanel::instance()->rowCount(), 2);
        EXPECT_EQ(text("btn_one", "txt_name"), lang("panel_bagchestopen_btn_one"));
        tap("btn_buy", "btn_red");
        EXPECT_EQ(BagChestOpenPanel::instance(), nullptr);
    }

    // A gift bag, even sent ten at once: its contents, never the multi-result popup.
    deliver(ID_DseUseProp, useReply(1010, 1, {{3, 0, 20000}, {4, 0, 100}}));
    EXPECT_EQ(BagTenOpenPanel::instance(), nullptr);
    EXPECT_EQ(BagChestOpenPanel::instance(), nullptr);
    ASSERT_NE(VipBagOpenPanel::instance(), nullptr);
    ASSERT_EQ(VipBagOpenPanel::instance()->rowCount(), 2);
    EXPECT_EQ(topLayout(), "alert_bag_vip_open");
    EXPECT_EQ(text("txt_name"), lang("panel_bagchestopen_txt_title"));
    // The second row: the diamonds and their amount.
    engine::Node* list = widget("huadong");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->children().size(), 2u);
    engine::Node* diamonds = list->children()[1].get();
    EXPECT_EQ(dynamic_cast<engine::Label*>(toolkit::findWidget(diamonds, "txt_name"))->string(),
              lang("panel_bagchestopen_txt_diamond"));
    EXPECT_EQ(dynamic_cast<engine::Label*>(toolkit::findWidget(diamonds, "txt_count"))->string(), "100");
    // Opened without the offer to open another: the confirm button alone, centred, closes it.
    EXPECT_FALSE(shown(widget("btn_rebuy")));
    EXPECT_FLOAT_EQ(widget("btn_buy")->position().x, 0);
    tap("btn_buy", "btn_red");
    EXPECT_EQ(VipBagOpenPanel::instance(), nullptr);
}

TEST_F(BagPopupsTest, UseOrBuyOffersTheTokenHeldOrThePurchase) {
    // The prices of the goods table's rows 39 and 22; a purchase goes out as DceBuy.
    ShopDataLib::processData("normal/config/", "shopData.txt");
    auto bought = [] { return platform::Log::count("message sent...DceBuy"); };

    // No token: nothing to use, one piece of row 39 to buy at its price.
    AlertLueduolingBuy::open(1);
    AlertLueduolingBuy::open(2);  // the first stays
    ASSERT_NE(AlertLueduolingBuy::instance(), nullptr);
    EXPECT_EQ(AlertLueduolingBuy::instance()->mode(), 1);
    EXPECT_EQ(text("txt_name"), lang("panel_AlertLueduolingBuy_txt_comment_1"));
    EXPECT_EQ(text("txt_gem"), "30");
    EXPECT_TRUE(shown(widget("txt_gem")));
    EXPECT_FALSE(button("btn_red", "btn_red")->isEnabled());
    EXPECT_EQ(text("item_panel", "txt_count"), "0");
    tap("btn_blue", "btn_blue");
    ASSERT_EQ(bought(), 1);
    EXPECT_EQ(Transport::GetPkgAs<DceBuy>(ID_DceBuy)->id(), 39);
    EXPECT_EQ(Transport::GetPkgAs<DceBuy>(ID_DceBuy)->count(), 1);
    EXPECT_NE(AlertLueduolingBuy::instance(), nullptr);

    // The big token arrives: the refresh that follows a use offers it.
    bag({{1132, 2}});
    deliver(ID_DseUseProp, useReply(1131, 0, {{8, 3, 5}}));
    seconds(1);  // the busy overlay of the purchase goes
    EXPECT_EQ(text("txt_name"), lang("panel_AlertLueduolingBuy_txt_comment_4"));
    AlertLueduolingBuy::close();

    // Opened with it held: it is used, the blue button cancels and closes.
    AlertLueduolingBuy::open(1);
    EXPECT_EQ(text("txt_name"), lang("panel_AlertLueduolingBuy_txt_comment_4"));
    EXPECT_FALSE(shown(widget("txt_gem")));
    EXPECT_EQ(text("btn_blue", "txt_name"), lang("BuyStageCountPanel_btn_cancel"));
    EXPECT_EQ(text("item_panel", "txt_count"), "2");
    tap("btn_red", "btn_red");
    EXPECT_EQ(Transport::GetPkgAs<DceUseProp>(ID_DceUseProp)->id(), 1132);
    EXPECT_TRUE(Transport::GetPkgAs<DceUseProp>(ID_DceUseProp)->has_useten());
    EXPECT_EQ(Transport::GetPkgAs<DceUseProp>(ID_DceUseProp)->useten(), 0);
    deliver(ID_DseUseProp, useReply(1132, 0, {{8, 3, 10}}));
    seconds(1);
    tap("btn_blue", "btn_blue");
    EXPECT_EQ(AlertLueduolingBuy::instance(), nullptr);
    EXPECT_EQ(bought(), 1);

    // Arena tickets: the count follows the bag after the use reply.
    bag({{1121, 3}});
    AlertLueduolingBuy::open(2);
    EXPECT_EQ(text("txt_gem"), "50");
    EXPECT_TRUE(button("btn_red", "btn_red")->isEnabled());
    tap("btn_red", "btn_red");
    EXPECT_EQ(Transport::GetPkgAs<DceUseProp>(ID_DceUseProp)->id(), 1121);
    bag({{1121, 2}});
    deliver(ID_DseUseProp, useReply(1121, 0, {{8, 2, 2}}));
    seconds(1);
    EXPECT_EQ(text("item_panel", "txt_count"), "2");
}

// The gift 1201 draws from pool 3001: here a pool of eight blueprint pieces and an item, read from
// the test's own reward-pool table. The piece table belongs to ship growth, which is not built
// yet: its rows come from the test; the blueprints and ships are the sample tables.
class EightSelectTest : public BagPopupsTest {
protected:
    void SetUp() override {
        BagPopupsTest::SetUp();
        std::string pool = "index\tid\ttype\titem\tcount\tremarks\nh\n";
        for (int i = 0; i < 8; ++i)
            pool += std::to_string(i + 1) + "\t3001\t7\t" + std::to_string(7001 + i) + "\t10\tpiece\n";
        pool += "9\t3001\t1\t1301\t1\tnot a blueprint kind: left out\n";
        const std::string res = writableDir() + "res/";
        std::filesystem::create_directories(res + "normal/config");
        std::ofstream(res + "normal/config/ClientDropData.txt") << pool;
        platform::FileSystem::setSearchPaths({res, std::string(VELMORA_RES_DIR) + "/"});
        ClientDropDataLib::processData("normal/config/", "ClientDropData.txt");
        PaperDataLib::processData("normal/config/", "paperData.txt");
        ShipDataLib::processData("normal/config/", "shipData.txt");
        ShipModelDataLib::processData("normal/config/", "shipModelData.txt");
        // Pieces 7001 to 7008 of blueprint 1 (grade 3, type 2), named through their texts.
        std::string pieces = "id\tname\tshipType\ticon\tquality\tdesc_l\tfullname\tpaperId\nh\n";
        std::ifstream installed(std::string(VELMORA_RES_DIR) + "/normal/localize/configLocalText.txt");
        std::stringstream texts;
        texts << installed.rdbuf();
        for (int id = 7001; id <= 7008; ++id) {
            pieces += std::to_string(id) + "\t\t2\tpiece\t3\t\t\t1\n";
            texts << "Config_paperPieceData_1_" << id << "\tPiece " << id << "\n"
                  << "Config_paperPieceData_5_" << id << "\ta piece\n"
                  << "Config_paperPieceData_6_" << id << "\tPiece " << id << "\n";
        }
        std::ofstream(res + "normal/config/paperPieceData.txt") << pieces;
        std::filesystem::create_directories(res + "normal/localize");
        std::ofstream(res + "normal/localize/configLocalText.txt") << texts.str();
        Config_LocaleText::init();
        PaperPieceDataLib::processData("normal/config/", "paperPieceData.txt");
    }
};

TEST_F(EightSelectTest, APickedPieceIsAskedForAndShownOnceGranted) {
    EightSelectOnePanel::open(1201);
    ASSERT_NE(EightSelectOnePanel::instance(), nullptr);
    EXPECT_EQ(EightSelectOnePanel::instance()->candidates().size(), 8u);
    EXPECT_EQ(text("title"), lang("panel_eight_select_one_1"));
    EXPECT_EQ(text("getBt", "txt_name"), lang("panel_eight_select_one_2"));
    EXPECT_EQ(text("item8", "name"), "Piece 7008 X10");
    const EightSelectOnePanel::Candidate& first = EightSelectOnePanel::instance()->candidates().front();
    EXPECT_EQ(first.shipId, 1001);  // the ship of the piece's blueprint
    EXPECT_EQ(first.model, ShipModelDataLib::getModelById(ShipDataLib::getShipDataById(1001)->modelId)->url);
    engine::Button* confirm = button("getBt", "btn_red");
    ASSERT_NE(confirm, nullptr);
    EXPECT_FALSE(confirm->isEnabled());

    // Select, deselect, move the selection.
    tap("item2", "bg");
    EXPECT_TRUE(confirm->isEnabled());
    EXPECT_TRUE(shown(widget("item2", "mark")));
    tap("item2", "bg");
    EXPECT_FALSE(confirm->isEnabled());
    EXPECT_FALSE(shown(widget("item2", "select")));
    tap("item2", "bg");
    tap("item5", "bg");
    EXPECT_FALSE(shown(widget("item2", "mark")));
    EXPECT_TRUE(shown(widget("item5", "mark")));
    EXPECT_EQ(EightSelectOnePanel::instance()->selected(), 5);

    tap("getBt", "btn_red");
    EXPECT_EQ(sentCount("DceUsePaperPieceGift"), 1);
    const auto* sent = Transport::GetPkgAs<DceUsePaperPieceGift>(ID_DceUsePaperPieceGift);
    EXPECT_EQ(sent->giftid(), 1201);
    EXPECT_EQ(sent->selectid(), 7005);

    // Refused: a toast, the panel and its choice stay.
    DseUsePaperPieceGift reply;
    reply.set_sucess(false);
    deliver(ID_DseUsePaperPieceGift, reply);
    EXPECT_EQ(lastToast(), lang("panel_reward_txt_growup_window_7"));
    ASSERT_NE(EightSelectOnePanel::instance(), nullptr);
    EXPECT_EQ(EightSelectOnePanel::instance()->selected(), 5);

    // Granted: the reward-taken popup with that one piece and its count.
    reply.set_sucess(true);
    deliver(ID_DseUsePaperPieceGift, reply);
    EXPECT_FALSE(EightSelectOnePanel::instance() != nullptr);
    ASSERT_TRUE(BagChestOpenPanel::instance() != nullptr);
    EXPECT_EQ(testsupport::sheetsOf(*BagChestOpenPanel::instance()),
              testsupport::rewardPopupSheets(testsupport::RewardArt::Own));
    EXPECT_EQ(BagChestOpenPanel::instance()->rowCount(), 1);
    EXPECT_EQ(text("txt_name"), lang("panel_monthSignIn_tit2"));
}

TEST_F(BagPopupsTest, ItemDescriptionShowsNameAndTextWithoutAnIcon) {
    ItemDescriptionPanel::open(1301);
    ASSERT_EQ(topLayout(), "alert_item_description");
    const ItemRow* row = ItemDataLib::getItemById(1301);
    EXPECT_EQ(text("txt_name"), row->name);
    EXPECT_EQ(text("txt_desc"), row->desc);
    // The description's box: 315.95 by 85.65 at 18 pt.
    auto* desc = dynamic_cast<engine::Label*>(widget("txt_desc"));
    ASSERT_NE(desc, nullptr);
    EXPECT_FLOAT_EQ(desc->contentSize().width, 315.95f);
    EXPECT_FLOAT_EQ(desc->contentSize().height, 85.65f);
    EXPECT_FLOAT_EQ(desc->fontSize(), 18);
    EXPECT_EQ(text("btn_confirm", "txt_name"), lang("panel_ItemDescriptionPanel_btn_confirm"));
    ASSERT_NE(widget("img"), nullptr);
    EXPECT_EQ(widget("img")->childrenCount(), 0u);
    tap("btn_confirm", "btn_blue");
    EXPECT_EQ(topLayout(), "");
}

// The title and the buttons each opener gives the popup, and what the request buttons send.
// (The monthly sign-in's day dialog is the welfare tests', through the calendar.)
TEST_F(BagPopupsTest, ItemsReceivedOpenersSetTitleAndButtons) {
    auto withDrop = [](auto msg) {
        DropData* d = msg.mutable_droplist()->add_droplist();
        d->set_type(1);
        d->set_id(1301);
        d->set_count(2);
        return msg;
    };
    DseChristmasScroeExchange exchanged;
    exchanged.set_result(true);
    DseMonthSignTake taken;
    taken.set_result(0);
    struct Case {
        const char* opener;
        std::function<void()> open;
        const char* title;
        const char* left;  // nullptr: hidden
        const char* right;
    };
    const Case cases[] = {
        {"one wish", [] { ChristmasTreePanel::showWishRewards({{1, 1301, 2}}, 1); }, "panel_christmasTree_get",
         "panel_christmasTree_retry1", "panel_bagchestopen_btn_confirm"},
        {"score exchange", [&] { ChristmasOptData::readExchangeData(withDrop(exchanged)); }, "panel_christmasTree_get",
         nullptr, "panel_bagchestopen_btn_confirm"},
        {"sign-in taken", [&] { ActivitySystem::onMonthSignTake(withDrop(taken)); }, "panel_monthSignIn_tit2", nullptr,
         "panel_bagchestopen_btn_confirm"},
        {"event reward", [] { ActivityShowPanel::showEventRewards({{1, 1301, 2}}); }, "panel_bagchestopen_txt_title",
         nullptr, "panel_bagchestopen_btn_confirm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opener);
        c.open();
        ASSERT_NE(BagChestOpenPanel::instance(), nullptr);
        EXPECT_EQ(BagChestOpenPanel::instance()->rowCount(), 1);
        EXPECT_EQ(text("txt_name"), lang(c.title));
        EXPECT_EQ(shown(widget("btn_one")), c.left != nullptr);
        if (c.left) EXPECT_EQ(text("btn_one", "txt_name"), lang(c.left));
        else EXPECT_FLOAT_EQ(widget("btn_buy")->position().x, 0);
        EXPECT_EQ(text("btn_buy", "txt_name"), lang(c.right));
        BagChestOpenPanel::close();
    }

    // The request buttons close first, then send.
    // The event-reward list closes the invitation preview over which it was opened.
    ActivityShowPanel::open(ActivityShowPanel::PREVIEW, 0);
    ASSERT_NE(ActivityShowPanel::instance(), nullptr);
    ActivityShowPanel::showEventRewards({{4, 0, 50}});
    tap("btn_buy", "btn_red");
    EXPECT_EQ(BagChestOpenPanel::instance(), nullptr);
    EXPECT_EQ(ActivityShowPanel::instance(), nullptr);
    // Last, since the wish waits for its reply behind the busy overlay.
    ChristmasTreePanel::showWishRewards({{1, 1301, 2}}, 1);
    tap("btn_one", "btn_blue");
    EXPECT_EQ(BagChestOpenPanel::instance(), nullptr);
    EXPECT_EQ(platform::Log::count("message sent...DceChritmasLotteryStart"), 1);
}

}  // namespace
