#pragma once
// Fixture of the shop screens: the ship screens' fixture (every module afresh through the module
// list, the installed tables, layouts and locale texts, a running scene, the client connected to
// the in-process peer) with the shop's side of the server: the scouting state, the bag, the
// purchase limits and the replies to draws, ticket purchases and goods purchases.

#include "ships/ships_env.h"

#include "toolkit/Alerts.h"
#include "frame/MainSystem.h"
#include "frame/Toasts.h"
#include "harbour/CanUseSystem.h"
#include "shop/ShopBuySpyPanel.h"
#include "shop/ShopModels.h"
#include "shop/ShopPanel.h"
#include "shop/ShopResultPanels.h"
#include "shop/ShopSpyChooserPanel.h"
#include "shop/ShopSystem.h"
#include "shop/ShopTables.h"
#include "shop/ShopTradePanel.h"
#include "shop/ShopType3Panel.h"
#include "toolkit/LoadingFrame.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>

#include "shop.pb.h"

#include <map>
#include <vector>

namespace shoptest {

// Tickets of the sample tables.
inline constexpr int LOW_TICKET = 1006, MID_TICKET = 1007, MID_GIFT = 1259, HIGH_TICKET = 1008, HIGH_GIFT = 1260,
                     SPECIAL_TICKET = 1009;
// The peer's server clock at the log-in.
inline constexpr std::int64_t NOW = 1767225600;

class ShopEnv : public shipstest::ShipsEnv {
protected:
    using ShipsEnv::tap;
    static void tap(engine::Node* root, std::string_view name) { ShipsEnv::tap(find(root, name)); }

    // --- the server's side ---------------------------------------------------------------------
    void sendSpyData(std::vector<int> lasttime = {0, 0, 0, 0, 0}, bool hasbuy2 = false, bool hasbuy3 = false,
                     int mid = 60, int senior = 280, int ten = 2500, bool midDiscount = false, bool seniorDiscount = false) {
        DseSpyData m;
        for (int t : lasttime) m.add_lasttimelist(t);
        m.set_hasbuy2(hasbuy2);
        m.set_hasbuy3(hasbuy3);
        m.set_midprice(mid);
        m.set_seniorprice(senior);
        m.set_tenprice(ten);
        m.set_middiscount(midDiscount);
        m.set_seniordiscount(seniorDiscount);
        serverSends(m);
    }
    void sendBag(const std::map<int, int>& items) {
        DsePropList m;
        for (const auto& [id, n] : items) {
            PropData* p = m.add_proplist();
            p->set_id(id);
            p->set_count(n);
        }
        serverSends(m);
    }
    void sendShopData(const std::vector<int>& once = {}, const std::map<int, int>& today = {}) {
        DseShopData m;
        ShopData* d = m.mutable_shopdata();
        for (int id : once) d->add_oncebuyid(id);
        for (const auto& [id, n] : today) {
            ShopBuyData* b = d->add_todaybuylist();
            b->set_id(id);
            b->set_count(n);
        }
        serverSends(m);
    }
    void sendSpy(int id, int res, bool ten, const std::vector<int>& papers = {}, int score = 0, int mode = 3) {
        DseSpy m;
        m.set_id(id);
        m.set_mode(mode);
        m.set_res(res);
        m.set_tencount(ten);
        for (int p : papers) m.add_paperlist(p);
        m.set_score(score);
        serverSends(m);
    }
    void sendBuySpy(int id, int mode, int res) {
        DseBuySpyItem m;
        m.set_id(id);
        m.set_mode(mode);
        m.set_res(res);
        serverSends(m);
    }
    void sendBuy(int id, int count, int res) {
        DseBuy m;
        m.set_id(id);
        m.set_count(count);
        m.set_res(res);
        serverSends(m);
    }

    // The player with diamonds and VIP level; the shop opened as the harbour's button opens it,
    // with the scouting state, the bag and the limits the server answers.
    void openShop(const std::map<int, int>& bag = {}, std::vector<int> lasttime = {0, 0, 0, 0, 0}, int cash = 1000,
                  int vip = 0, int kind = ShopSystem::OPEN_NORMAL) {
        givenPlayer(30, 500000, vip);
        PlayerOptData::setCash(cash);
        ShopSystem::openShop(kind);
        EXPECT_EQ(sentNames(), (std::vector<std::string>{"DceSpyData", "DcePropList", "DceShopData"}));
        sendSpyData(std::move(lasttime));
        sendBag(bag);
        sendShopData();
        ASSERT_NE(shop(), nullptr);
    }
    static ShopType3Panel* shop() { return ShopType3Panel::instance(); }
    static engine::Node* spy(std::string_view group, std::string_view name) {
        return find(find(shop()->layout(), "panel_spy"), group, name);
    }
    static engine::Node* card(std::string_view name) { return find(find(shop()->layout(), "panel_spy"), name); }
    static engine::Node* top() { return BasePanel::topPanel() ? BasePanel::topPanel()->layout() : nullptr; }
    static void press(std::string_view group, std::string_view button) { tap(top(), group, button); }
    // A tap on a widget of the top panel by its path of names.
    static void pressPath(std::initializer_list<std::string_view> path) {
        engine::Node* n = top();
        for (std::string_view name : path) n = find(n, name);
        ShipsEnv::tap(n);
    }
    // A second of the main loop: the server clock moves and the per-second rows run.
    static void tick() { MainSystem::tick(); }
    static std::string alertText() {
        engine::Node* alert = GlobalSystem::openAlertNode();
        return alert ? shownText(find(alert, "txt_desc")) : std::string();
    }
};

// The client started from a build file with the given shop switches, searched before the installed
// resources, so that the shop reads them as it loads, before it fills its reply rows.
class ShopSwitchesEnv : public ShopEnv {
protected:
    // The switches of the build file; an empty one leaves the file silent.
    virtual std::pair<std::optional<bool>, std::optional<bool>> switches() { return {}; }
    void SetUp() override {
        const auto [v2, v3] = switches();
        startWith(v2, v3);
    }
    void startWith(std::optional<bool> v2, std::optional<bool> v3) {
        NetEnv::SetUp();
        const std::string root = writableDir() + "switches/";
        std::filesystem::create_directories(root + "normal");
        nlohmann::json build{{"web", "127.0.0.1:1/"}, {"channel", 1}};
        if (v2) build["SHOP_V_2"] = *v2;
        if (v3) build["SHOP_V_3"] = *v3;
        std::ofstream(root + "normal/platform.json") << build.dump();
        platform::FileSystem::setSearchPaths({root, std::string(VELMORA_RES_DIR) + "/"});
        shipstest::loadAll();
        Config_LocaleText::init();
        LibraryManager::init();
        testsupport::runMainScene();
        online();
    }
};

}  // namespace shoptest
