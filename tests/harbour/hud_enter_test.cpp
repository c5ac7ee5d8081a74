/*
 * Runs the real HUD over the harbour, entered through a player record from the server, and checks
 * its labels and its gold and oil buttons. Each test goes online and sends a record first, since
 * the HUD exists only after that. The button tests then follow one round: tap the HUD, tap in the
 * panel it opens, check the request, send the reply and read the toast.
 */
#include "harbour_env.h"

#include "harbour/BaseUI.h"
#include "harbour/BuyOilDataLib.h"
#include "harbour/CenterAddDataLib.h"
#include "harbour/OilPanel.h"
#include "harbour/SupplyPanel.h"
#include "channels/ViplDataLib.h"
#include "harbour/SupplySystem.h"
#include "player/UserExpDataLib.h"

#include <fstream>
#include <algorithm>

namespace {

using harbourtest::HarbourEnv;

// The real HUD over the harbour, entered from the server's player record.
class HudEnterTest : public HarbourEnv {
protected:
    void SetUp() override {
        HarbourEnv::SetUp();
        // The modules are emptied before their tables are read below; the other way round would
        // lose the rows.
        loadMine();
        BaseScene::uiFactory() = {};
        UserExpDataLib::processData("normal/config/", "exp.txt");
        CenterAddDataLib::processData("normal/config/", "centerAddData.txt");
        BuyOilDataLib::processData("normal/config/", "buyOilData.txt");
        // The deployment's VIP table: levels 3 and 4 each allow 5 paid supplies, add 10% and
        // buy oil 6 times a day.
        std::ofstream(writableDir() + "vip.txt", std::ios::binary)
            << "level\tcostCash\tdayBuyOilCnt\tdayCenterAddCnt\tdayCenterAddPer\n"
               "whole\twhole\twhole\twhole\twhole\n3\t1000\t6\t5\t10\n4\t2000\t6\t5\t10\n";
        ViplDataLib::processData(writableDir(), "vip.txt");
    }
    void TearDown() override {
        // The base takes down the scene and panels before the modules behind them are emptied.
        HarbourEnv::TearDown();
        loadMine();
    }
    static void loadMine() {
        BaseUI::load();
        SupplySystem::load();
        SupplyPanel::load();
        OilPanel::load();
        UserExpDataLib::load();
        CenterAddDataLib::load();
        BuyOilDataLib::load();
        ViplDataLib::load();
    }
    static DseUserData record(int oil) {
        DseUserData r;
        r.set_name("Captain Ardent");
        r.set_level(20);
        // Gold travels as text in the record, unlike cash and oil.
        r.set_gold("1250000");
        r.set_cash(680);
        r.set_oil(oil);
        r.set_viplevel(3);
        r.set_buildlevels(2);
        r.set_centergoldcount(2);
        return r;
    }
    static std::string label(std::string_view group, std::string_view path) {
        BaseUI* ui = BaseUI::current();
        auto* l = ui ? dynamic_cast<engine::Label*>(ui->widget(group, path)) : nullptr;
        return l ? l->string() : "<none>";
    }
    static engine::Node* hud(std::string_view group, std::string_view path) {
        return BaseUI::current() ? BaseUI::current()->widget(group, path) : nullptr;
    }
    // The number is a bitmap label placed as first child of txt_name, so the plain label helper
    // cannot read it.
    static std::string vipNumber() {
        engine::Node* holder = hud("topLeft", "btn_vip/txt_name");
        if (!holder || holder->children().empty()) return "<none>";
        auto* l = dynamic_cast<engine::BitmapLabel*>(holder->children()[0].get());
        return l ? l->string() : "<none>";
    }
    static bool contains(const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    }
};

TEST_F(HudEnterTest, PlayerRecordBuildsTheHudAndTheSecondTickFollowsTheNextRecord) {
    online();
    serverSends(record(85));
    ASSERT_NE(SceneSystem::currentUIAs<BaseUI>(), nullptr);
    EXPECT_EQ(SceneSystem::currentUIAs<BaseUI>(), BaseUI::current());
    EXPECT_EQ(label("topLeft", "txt_userName"), "Captain Ardent");
    EXPECT_EQ(label("topLeft", "txt_user_lvl"), "20");
    EXPECT_EQ(label("topLeft", "txt_oil"), "85/" + std::to_string(PlayerOptData::getOilMax()));
    // Gold is shortened to thousands: 1250000 reads 1250K, while the 680 gems stay in full.
    EXPECT_EQ(label("topLeft", "txt_gold"), "1250K");
    EXPECT_EQ(label("topLeft", "txt_gem"), "680");
    EXPECT_EQ(vipNumber(), "3");

    DseUserData next = record(90);
    next.set_viplevel(4);
    serverSends(next);
    // The HUD takes over new values on its second tick, so a second of frames has to pass before
    // the labels are read.
    seconds(1);
    EXPECT_EQ(label("topLeft", "txt_oil"), "90/" + std::to_string(PlayerOptData::getOilMax()));
    EXPECT_EQ(vipNumber(), "4");
}

TEST_F(HudEnterTest, GoldSupplyFromTheHudSendsAndShowsTheReply) {
    online();
    serverSends(record(85));
    // Entering the harbour sends requests of its own; they are dropped here.
    sent();
    tap(hud("topLeft", "gold_btn"));
    ASSERT_NE(SupplyPanel::instance(), nullptr);
    auto* free = toolkit::findWidget<engine::Button>(SupplyPanel::instance()->getChild("btn_normal_supply"), "btn_blue");
    ASSERT_NE(free, nullptr);
    tap(free);
    // The free supply is type 1, and the reply below carries the same type.
    EXPECT_EQ(lastSent<DceGetCenterGold>("DceGetCenterGold").type(), 1);

    DseGetCenterGold reply;
    reply.set_type(1);
    reply.set_result(0);
    serverSends(reply);
    EXPECT_EQ(lastToast(), lang("panel_supply_txt_windword_1"));
    // The button must be usable again once the reply has come.
    EXPECT_TRUE(free->isEnabled());
}

TEST_F(HudEnterTest, OilFromTheHudSendsAndShowsTheReply) {
    online();
    serverSends(record(85));
    sent();
    tap(hud("topLeft", "oil_btn"));
    ASSERT_NE(OilPanel::instance(), nullptr);
    tap(toolkit::findWidget<engine::Button>(OilPanel::instance()->getChild("btn_buy"), "btn_red"));
    // Looks for the request among the sent messages, so others sent beside it do not matter.
    EXPECT_TRUE(contains(sent(), "DceBuyOil"));
    DseBuyOil reply;
    // Result 0 is the case that shows this toast.
    reply.set_res(0);
    serverSends(reply);
    EXPECT_EQ(lastToast(), lang("panel_oil_txt_windword_1"));
}

}  // namespace
