#include "support/ScreenEnv.h"

#include "common.pb.h"
#include "engine/Label.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "net/PacketIds.h"
#include "net/ProtocolMgr.h"
#include "net/Transport.h"
#include "platform/Log.h"
#include "player.pb.h"
#include "player/BagPanel.h"
#include "player/BagSellPanel.h"
#include "player/BagSystem.h"
#include "player/BagTenOpenPanel.h"
#include "player/ItemDataLib.h"
#include "player/ItemsShowPanel.h"
#include "player/PlayerRequests.h"
#include "player/VirtualDataLib.h"
#include "platform/FileSystem.h"
#include "player/WarehouseOptData.h"
#include "toolkit/List.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

// The bag of the sample tables: key 1001, keyed chest 1002, lucky pair 1003 (type 1) / 1004
// (type 2), materials 1301 (gold), 1302 (diamonds), 1303 (not for sale).
class BagScreensTest : public testsupport::ScreenEnv {
protected:
    void SetUp() override {
        ScreenEnv::SetUp();
        loadModules();
        ItemDataLib::processData("normal/config/", "item.txt");
        VirtualDataLib::processData("normal/config/", "virtualData.txt");
        ProtocolMgr::load();
        Transport::load();
        m_transport = std::make_unique<Transport>(ProtocolMgr::create(), "127.0.0.1", 9);
    }
    void TearDown() override {
        m_transport.reset();
        Transport::load();
        ProtocolMgr::load();
        loadModules();
        ScreenEnv::TearDown();
    }
    static void loadModules() {
        ItemDataLib::load();
        VirtualDataLib::load();
        WarehouseOptData::load();
        WarehouseSystem::load();
        BagPanel::load();
        BagSellPanel::load();
        BagChestOpenPanel::load();
        BagTenOpenPanel::load();
    }

    // What the DsePropList handler does, in its order.
    static void bagList(const std::vector<std::pair<int, int>>& items) {
        DsePropList m;
        for (auto [id, count] : items) {
            PropData* p = m.add_proplist();
            p->set_id(id);
            p->set_count(count);
        }
        WarehouseOptData::processData(m.proplist());
        WarehouseSystem::openPanel();
        EventManager::dispatchGameEvent(EventDefines::EVENT_REFRESH_ITEM);
    }
    static std::vector<std::pair<int, int>> entries() {
        std::vector<std::pair<int, int>> out;
        for (const auto& e : BagPanel::instance()->entries()) out.emplace_back(e.id, e.count);
        return out;
    }
    static const DceUseProp& lastUse() { return *Transport::GetPkgAs<DceUseProp>(ID_DceUseProp); }
    static int sentCount(const std::string& name) { return platform::Log::count("message sent..." + name); }

    static DseUseProp useReply(int id, int useten, int drops, int type = 1, int dropId = 1301) {
        DseUseProp r;
        r.set_id(id);
        r.set_useten(useten);
        for (int i = 0; i < drops; ++i) {
            DropData* d = r.mutable_droplist()->add_droplist();
            d->set_type(type);
            d->set_id(dropId);
            d->set_count(2);
        }
        return r;
    }

    std::unique_ptr<Transport> m_transport;
};

TEST_F(BagScreensTest, OpensInTwoStepsAndCountsTheTabs) {
    bagList({{1301, 1}});  // a list no one asked the bag for
    EXPECT_EQ(BagPanel::instance(), nullptr);

    WarehouseSystem::SetWarehouseSystem_Open(true);
    SocketSender::getBagItemData();
    SocketSender::getBagItemData();  // a second tap before the reply
    EXPECT_EQ(sentCount("DcePropList"), 2);
    bagList({{1301, 3}, {1004, 2}, {1003, 3}, {1002, 1}, {1303, 4}});
    ASSERT_NE(BagPanel::instance(), nullptr);
    EXPECT_FALSE(WarehouseSystem::isOpenFlagSet());
    bagList({{1301, 3}, {1004, 2}, {1003, 3}, {1002, 1}, {1303, 4}});
    EXPECT_EQ(BasePanel::Panel_Stack().size(), 1u);

    // The lucky pair is one entry under 1004 with both counts; sorted by rank.
    const std::vector<std::pair<int, int>> all = {{1002, 1}, {1004, 5}, {1301, 3}, {1303, 4}};
    EXPECT_EQ(entries(), all);
    tap("btn_box", "btn");
    EXPECT_EQ(entries(), (std::vector<std::pair<int, int>>{{1002, 1}, {1004, 5}}));
    tap("btn_cell", "btn");
    EXPECT_EQ(entries(), (std::vector<std::pair<int, int>>{{1301, 3}, {1303, 4}}));
    EXPECT_EQ(text("btn_cell", "txt_name"), lang("panel_bag_btn_material"));

    // Held alone, the type-1 box is listed under its own row with its count.
    bagList({{1003, 3}});
    tap("btn_all", "btn");
    EXPECT_EQ(entries(), (std::vector<std::pair<int, int>>{{1003, 3}}));
    // A record the item table lacks is left out.
    bagList({{999999, 2}, {1301, 3}});
    EXPECT_EQ(entries(), (std::vector<std::pair<int, int>>{{1301, 3}}));

    BagPanel::close();
    BagPanel::refresh();  // closed: nothing happens
    EXPECT_EQ(BagPanel::instance(), nullptr);
}

TEST_F(BagScreensTest, ChestWhoseKeyIsMissingShowsTheLackingToast) {
    // 1002 opens only with its key 1001, which the bag does not hold: the use goes to the server,
    // which refuses it with code 2, and the toast names the key.
    WarehouseSystem::SetWarehouseSystem_Open(true);
    bagList({{1002, 1}});
    ASSERT_NE(BagPanel::instance(), nullptr);
    int tapped = 0;
    BagPanel::instance()->list()->runFuncDisplayItems([&](ListItem* item, int) {
        if (!item) return;
        auto* red = toolkit::findWidget(item->view().get(), "btn_red");
        ASSERT_NE(red, nullptr);
        tapAt(centreOf(toolkit::findWidget<engine::Button>(red, "btn_red")));
        ++tapped;
    });
    EXPECT_EQ(tapped, 1);
    EXPECT_EQ(sentCount("DceUseProp"), 1);
    EXPECT_EQ(lastUse().id(), 1002);
    WarehouseSystem::onUsePropReply([] { DseUseProp r; r.set_id(1002); r.set_res(2); return r; }());
    EXPECT_EQ(lastToast(), Config_LocaleText::lang("panel_bag_txt_windword_1") + ItemDataLib::getItemById(1001)->name +
                               Config_LocaleText::lang("panel_bag_txt_windword_2"));
}

// A key (iskey 1) is used through the row its keyId names: the deployment's key 1005 names the
// lucky chest 1003, whose partner 1004 the use asks for.
TEST_F(BagScreensTest, AKeyAsksForThePartnerOfItsChestOrShowsTheLackingToast) {
    std::ifstream installed(std::string(VELMORA_RES_DIR) + "/normal/config/item.txt");
    std::stringstream table;
    table << installed.rdbuf();
    std::string rows = table.str();
    if (!rows.empty() && rows.back() != '\n') rows += '\n';
    rows += "1005\t\t4\t2\t0\t1\t0\t\t0\t0\t1003\t0\t0\t0\t0\tkey_lucky\t\t1\t0\t0\t0\t14\n";
    const std::string res = writableDir() + "/res/";
    std::filesystem::create_directories(res + "normal/config");
    std::ofstream(res + "normal/config/item.txt") << rows;
    platform::FileSystem::setSearchPaths({res, std::string(VELMORA_RES_DIR) + "/"});
    ItemDataLib::load();
    ItemDataLib::processData("normal/config/", "item.txt");
    ASSERT_NE(ItemDataLib::getItemById(1005), nullptr);

    auto tapUse = [&](int itemId) {
        int tapped = 0;
        BagPanel::instance()->list()->runFuncDisplayItems([&](ListItem* item, int index) {
            if (!item || BagPanel::instance()->entries()[static_cast<size_t>(index - 1)].id != itemId) return;
            auto* red = toolkit::findWidget(item->view().get(), "btn_red");
            ASSERT_NE(red, nullptr);
            tapAt(centreOf(toolkit::findWidget<engine::Button>(red, "btn_red")));
            ++tapped;
        });
        return tapped;
    };
    // The chest's partner is held: the use goes for that partner.
    WarehouseSystem::SetWarehouseSystem_Open(true);
    bagList({{1005, 1}, {1004, 2}});
    ASSERT_NE(BagPanel::instance(), nullptr);
    EXPECT_EQ(tapUse(1005), 1);
    ASSERT_EQ(sentCount("DceUseProp"), 1);
    EXPECT_EQ(lastUse().id(), 1004);
    EXPECT_EQ(lastUse().useten(), 0);
    // The server refuses it: the busy overlay goes, and so does its toast a few seconds later.
    WarehouseSystem::onUsePropReply([] { DseUseProp r; r.set_id(1004); r.set_res(1); return r; }());
    seconds(4);

    // The chest the key names is not held, nor its partner: the lacking toast names the chest and
    // nothing is sent.
    bagList({{1005, 1}});
    EXPECT_EQ(tapUse(1005), 1);
    EXPECT_EQ(sentCount("DceUseProp"), 1);
    EXPECT_EQ(lastToast(), Config_LocaleText::lang("panel_bag_txt_windword_1") + ItemDataLib::getItemById(1003)->name +
                               Config_LocaleText::lang("panel_bag_txt_windword_2"));
}

TEST_F(BagScreensTest, UseReplyOpensThePopupOfItsKind) {
    // A single chest: the items-received popup in its bag mode, one row per drop.
    WarehouseSystem::bagitemUseById(1002);
    EXPECT_EQ(lastUse().id(), 1002);
    EXPECT_EQ(lastUse().useten(), 0);
    WarehouseSystem::onUsePropReply(useReply(1002, 0, 1));
    seconds(1);  // the busy overlay goes
    ASSERT_TRUE(BagChestOpenPanel::instance() != nullptr);
    EXPECT_EQ(testsupport::sheetsOf(*BagChestOpenPanel::instance()),
              testsupport::rewardPopupSheets(testsupport::RewardArt::Medals));
    EXPECT_EQ(BagChestOpenPanel::instance()->rowCount(), 1);
    EXPECT_EQ(text("txt_name"), Config_LocaleText::lang("panel_bagchestopen_txt_title_new", 100));
    // Open one more with the chest gone: the lacking toast and no request.
    tap("btn_one", "btn_blue");
    EXPECT_EQ(BagChestOpenPanel::instance(), nullptr);
    EXPECT_EQ(sentCount("DceUseProp"), 1);

    // A wallet item: a toast only; the arena item's has no prefix.
    WarehouseSystem::onUsePropReply(useReply(1076, 1, 10));
    EXPECT_EQ(lastToast(), lang("panel_shop_txt_windword_9") + Config_LocaleText::lang("panel_shop_txt_windword_10", 250));
    WarehouseSystem::onUsePropReply(useReply(1121, 0, 1));
    EXPECT_EQ(lastToast(), Config_LocaleText::lang("panel_shop_txt_windword_11", 2));
    EXPECT_EQ(BagChestOpenPanel::instance(), nullptr);
    EXPECT_EQ(BagTenOpenPanel::instance(), nullptr);

    // Nothing granted, then points.
    DseUseProp empty = useReply(1002, 0, 0);
    empty.set_integral(3);
    WarehouseSystem::onUsePropReply(empty);
    EXPECT_EQ(lastToast(), Config_LocaleText::lang("panel_shop_txt_windword_12", 3));
    EXPECT_EQ(platform::Log::count(lang("panel_bag_txt_windword_3")), 0);  // toasts are not logged

    // Refused uses and sales by code; an unknown sale code shows nothing.
    WarehouseSystem::onUsePropReply([] { DseUseProp r; r.set_id(1002); r.set_res(3); return r; }());
    EXPECT_EQ(lastToast(), lang("panel_bag_txt_windword_5"));
    DseSellProp sold;
    sold.set_res(5);
    WarehouseSystem::onSellPropReply(sold);
    EXPECT_EQ(lastToast(), lang("panel_bag_txt_windword_5"));
    sold.set_res(0);
    WarehouseSystem::onSellPropReply(sold);
    EXPECT_EQ(lastToast(), lang("panel_bag_txt_windword_7"));
}

TEST_F(BagScreensTest, SellDialogKeepsTheQuantityWithinWhatIsHeld) {
    bagList({{1301, 12}});
    WarehouseSystem::openBagSellPanel(1301);
    ASSERT_NE(BagSellPanel::instance(), nullptr);
    const int price = ItemDataLib::getItemById(1301)->saleValue;
    EXPECT_EQ(text("txt_quantity"), "1");
    EXPECT_EQ(text("comment_4"), std::to_string(price));
    EXPECT_TRUE(shown(widget("btn_sub_1")));
    EXPECT_FALSE(shown(widget("btn_sub_10")));
    EXPECT_TRUE(shown(widget("coin")));
    EXPECT_FALSE(shown(widget("gem")));

    tap("btn_add_10", "btn_buy_red");  // all
    EXPECT_EQ(text("txt_quantity"), "12");
    EXPECT_EQ(text("comment_4"), std::to_string(12 * price));
    tap("btn_add_1", "btn_buy_red");  // at the number held: no change
    EXPECT_EQ(text("txt_quantity"), "12");
    tap("btn_sub_10", "btn_buy_blue");
    EXPECT_EQ(text("txt_quantity"), "2");
    EXPECT_FALSE(shown(widget("btn_sub_10")));
    tap("btn_sub_1", "btn_buy_blue");
    tap("btn_sub_1", "btn_buy_blue");
    EXPECT_EQ(text("txt_quantity"), "0");
    EXPECT_FALSE(shown(widget("btn_sub_1")));

    tap("btn_buy", "btn_red");
    EXPECT_EQ(BagSellPanel::instance(), nullptr);
    const auto* sell = Transport::GetPkgAs<DceSellProp>(ID_DceSellProp);
    EXPECT_EQ(sell->id(), 1301);
    EXPECT_EQ(sell->count(), 0);
    EXPECT_EQ(sentCount("DceSellProp"), 1);
}

TEST_F(BagScreensTest, TenResultsShowFiveToARowAndRepeatSendsTheSameUse) {
    bagList({{1002, 20}});
    WarehouseSystem::onUsePropReply(useReply(1002, 1, 10));
    seconds(1);
    ASSERT_NE(BagTenOpenPanel::instance(), nullptr);
    EXPECT_EQ(testsupport::sheetsOf(*BagTenOpenPanel::instance()),
              testsupport::rewardPopupSheets(testsupport::RewardArt::Medals, true));
    EXPECT_EQ(BagTenOpenPanel::instance()->cellCount(), 10);
    engine::Node* huadong = widget("huadong");
    ASSERT_NE(huadong, nullptr);
    EXPECT_EQ(huadong->childrenCount(), 2u);
    EXPECT_FALSE(shown(widget("flag_1")));
    EXPECT_EQ(text("btn_rebuy", "txt_name"), lang("panel_bagchestopen_btn_tne"));
    EXPECT_EQ(text("txt_name"), Config_LocaleText::lang("panel_bagchestopen_txt_title_new", 100 * 10));

    // A second popup while one is open changes nothing.
    BagTenOpenPanel::open({{1, 1301, 1}}, 0, 0);
    EXPECT_EQ(BagTenOpenPanel::instance()->cellCount(), 10);

    tap("btn_rebuy", "btn_blue");
    EXPECT_EQ(BagTenOpenPanel::instance(), nullptr);
    EXPECT_EQ(sentCount("DceUseProp"), 1);
    EXPECT_EQ(lastUse().id(), 1002);
    EXPECT_EQ(lastUse().useten(), 1);

    // Eleven in the fifty form: three rows, the last with one slot shown; both arrows.
    DseUseProp eleven = useReply(1002, 2, 11);
    for (DropData& d : *eleven.mutable_droplist()->mutable_droplist()) d.set_count(1);
    WarehouseSystem::onUsePropReply(eleven);
    seconds(1);
    ASSERT_NE(BagTenOpenPanel::instance(), nullptr);
    ASSERT_EQ(widget("huadong")->childrenCount(), 3u);
    engine::Node* last = widget("huadong")->children().back().get();
    EXPECT_TRUE(shown(toolkit::findWidget(last, "item_1")));
    EXPECT_FALSE(shown(toolkit::findWidget(last, "item_2")));
    EXPECT_FALSE(shown(toolkit::findWidget(toolkit::findWidget(last, "item_1"), "item_count")));  // count 1
    EXPECT_TRUE(shown(widget("flag_1")));
    EXPECT_TRUE(shown(widget("flag_2")));
    EXPECT_EQ(text("btn_rebuy", "txt_name"), lang("panel_bagchestopen_btn_fivty"));
}

TEST_F(BagScreensTest, ItemsReceivedLeavesOutUnknownKinds) {
    BagChestOpenPanel::openDetails({{3, 0, 100}, {12, 5, 1}, {1, 1301, 2}, {1, 999999, 1}});
    ASSERT_NE(BagChestOpenPanel::instance(), nullptr);
    EXPECT_EQ(BagChestOpenPanel::instance()->rowCount(), 2);
    EXPECT_EQ(text("txt_name"), lang("panel_bagchestopen_txt_title_3"));
    EXPECT_FALSE(shown(widget("btn_one")));
    EXPECT_FLOAT_EQ(widget("btn_buy")->position().x, 0);
    tap("btn_buy", "btn_red");
    EXPECT_EQ(BagChestOpenPanel::instance(), nullptr);
}

}  // namespace
