// The whole client against the stand-in with the older shops switched on in its build file: the
// first shop (both switches off) and the second (SHOP_V_2). Opened from the harbour's button, their
// scouting cards draw free, for diamonds and with tickets through their choosers, and the replies
// open their own one-draw and ten-draw results.

#include "game/client_env.h"

#include "toolkit/Alerts.h"
#include "player/PlayerOptData.h"
#include "shipgrowth/PaperDataLib.h"
#include "shop/ShopOlderChoosers.h"
#include "shop/ShopOlderPanel.h"
#include "shop/ShopOlderResults.h"
#include "shop/ShopPanel.h"
#include "shop/ShopTables.h"
#include "shop/ShopType3Panel.h"

namespace {

using clienttest::ClientTest;

class OlderShopTest : public ClientTest {
protected:
    bool m_v2 = false;
    nlohmann::json buildSettings() override {
        nlohmann::json b = ClientTest::buildSettings();
        b["SHOP_V_2"] = m_v2;
        b["SHOP_V_3"] = false;
        return b;
    }
    void openShop() {
        tap(hud("bottomLeft", "btn_shop/btn_shop"));
        ASSERT_TRUE(playUntil([] { return ShopOlderPanel::instance() != nullptr; })) << "the shop";
        play(10);
        EXPECT_EQ(ShopType3Panel::instance(), nullptr);
    }
    static engine::Node* in(engine::Node* root, std::initializer_list<std::string_view> path) {
        engine::Node* n = root;
        for (std::string_view name : path) n = n ? toolkit::findWidget(n, name) : nullptr;
        return n;
    }
    static engine::Node* spy(std::initializer_list<std::string_view> path) {
        return in(ShopOlderPanel::instance()->getChild("panel_spy"), path);
    }
    static std::string text(engine::Node* n) {
        auto* l = dynamic_cast<engine::Label*>(n);
        return l ? l->string() : std::string();
    }
    static int gold(int tier) { return SpyDataLib::getDataBySpyId(tier)->gold; }
};

class FirstShopTest : public OlderShopTest {};
class SecondShopTest : public OlderShopTest {
protected:
    void SetUp() override {
        m_v2 = true;
        OlderShopTest::SetUp();
    }
};

TEST_F(FirstShopTest, FreeThenDiamondDrawsOfTheMidTierAndATenDrawOfTheHighTier) {
    player()["cash"] = 3000;
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_EQ(ShopPanel::version(), 1);
    ASSERT_NO_FATAL_FAILURE(openShop());
    ShopOlderPanel* shop = ShopOlderPanel::instance();
    EXPECT_EQ(shop->version(), 1);
    EXPECT_EQ(shop->layoutName(), ShopOlderPanel::V1_LAYOUT);
    // The mid tier's free draw is due: the card draws at once, free, into the first one-draw result.
    EXPECT_EQ(text(spy({"txt_spy_zj", "comment_1"})), Config_LocaleText::lang("panel_shop_txt_spy_zj_comment_3"));
    EXPECT_EQ(text(spy({"panel_spy_zj", "comment_4"})), Config_LocaleText::lang("panel_shop_txt_price_now_new_2", gold(2), "2"));
    EXPECT_EQ(ShopPanel::getSpyType(2), SpyDataLib::MODE_FREE);
    tap(spy({"panel_spy_zj", "bg"}));
    ASSERT_TRUE(playUntil([] { return ShopSpyHavOnePanel::instance() != nullptr; })) << "the one-draw result";
    play(10);
    EXPECT_EQ(PlayerOptData::getCash(), 3000);
    EXPECT_EQ(lastToast(), Config_LocaleText::lang("panel_shop_txt_windword_12", 10));  // the score comes after the bonus gold
    ShopSpyHavOnePanel* result = ShopSpyHavOnePanel::instance();
    EXPECT_NE(result->shipId(), 0);
    EXPECT_EQ(result->cardEffects(), 5);
    // The free draw started the cool-down: "again" now pays diamonds, and redraws in place.
    EXPECT_EQ(ShopPanel::getSpyType(2), SpyDataLib::MODE_DIAMOND);
    tap(in(result->layout(), {"panel_btn", "panel_price", "btn", "btn_red"}));
    ASSERT_TRUE(playUntil([] { return PlayerOptData::getCash() == 2940; })) << "the diamond draw";
    play(10);
    EXPECT_EQ(ShopSpyHavOnePanel::instance(), result);
    EXPECT_EQ(result->cardEffects(), 10);
    tap(in(result->layout(), {"panel_btn", "btn_1", "btn_blue"}));
    play(5);
    // The mid block counts down, with the diamond price beside it.
    EXPECT_NE(text(spy({"txt_spy_zj", "comment_1"})).find(Config_LocaleText::lang("panel_shop_txt_spy_zj_comment_1")), std::string::npos);
    EXPECT_EQ(text(spy({"txt_spy_zj", "comment_2"})), "60");

    // The high card opens its chooser; ten draws are paid with diamonds.
    tap(spy({"panel_spy_gj", "bg"}));
    ASSERT_TRUE(playUntil([] { return ShopSpyPanel::instance() != nullptr; })) << "the chooser";
    play(5);
    EXPECT_EQ(text(in(ShopSpyPanel::instance()->layout(), {"panel_one", "comment"})), Config_LocaleText::lang("panel_shop_spy_hav_txt_2_1"));
    EXPECT_EQ(text(in(ShopSpyPanel::instance()->layout(), {"panel_ten", "txt_number"})), "2500");
    tap(in(ShopSpyPanel::instance()->layout(), {"spy_ten", "background"}));
    ASSERT_TRUE(playUntil([] { return ShopSpyHavTenPanel::instance() != nullptr; })) << "the ten-draw result";
    EXPECT_EQ(PlayerOptData::getCash(), 440);
    ShopSpyHavTenPanel* ten = ShopSpyHavTenPanel::instance();
    EXPECT_FALSE(ten->ready());
    EXPECT_EQ(ShopSpyHavTenPanel::idList().size(), 10u);
    ASSERT_TRUE(playUntil([ten] { return ten->ready(); })) << "the reveal";
    // Ten more with too few diamonds: the recharge offer, nothing sent.
    tap(in(ten->layout(), {"panel_btn", "btn_2", "btn", "btn_red"}));
    play(5);
    EXPECT_NE(GlobalSystem::openAlertNode(), nullptr);
    EXPECT_EQ(PlayerOptData::getCash(), 440);
}

TEST_F(SecondShopTest, ALowTierTenDrawListsItsNamesBehindTheBoxUntilItIsOpened) {
    scenario()["shop"] = {{"tickets", {{"1006", 12}}}};
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_EQ(ShopPanel::version(), 2);
    ASSERT_NO_FATAL_FAILURE(openShop());
    ShopOlderPanel* shop = ShopOlderPanel::instance();
    EXPECT_EQ(shop->layoutName(), ShopOlderPanel::V2_LAYOUT);
    EXPECT_EQ(text(spy({"txt_spy_dj", "comment_5"})), Config_LocaleText::lang("panel_shop_txt_spy_comment_2_008", 12));
    EXPECT_EQ(text(spy({"txt_spy_zj", "comment_1"})), Config_LocaleText::lang("panel_shop_txt_price_now_new_2_3", gold(2)));
    EXPECT_NE(shop->layout()->getChildByName("rules_link"), nullptr);

    tap(spy({"panel_spy_dj", "bg"}));
    ASSERT_TRUE(playUntil([] { return ShopSpyPanelForDj::instance() != nullptr; })) << "the chooser";
    play(5);
    EXPECT_EQ(text(in(ShopSpyPanelForDj::instance()->layout(), {"panel_ten", "comment_2"})), Config_LocaleText::lang("X 10"));
    tap(in(ShopSpyPanelForDj::instance()->layout(), {"spy_ten", "background"}));
    ASSERT_TRUE(playUntil([] { return ShopSpyHavTenForDjForType2Panel::instance() != nullptr; })) << "the result";
    play(15);
    auto* ten = ShopSpyHavTenForDjForType2Panel::instance();
    // The box lists the names, best blueprints first; the cards wait for its button.
    const auto& ids = ShopSpyHavTenForDjForType2Panel::idList();
    ASSERT_EQ(ids.size(), 10u);
    for (size_t i = 1; i < ids.size(); ++i)
        EXPECT_GE(PaperDataLib::getDataByPaperId(ids[i - 1])->quality, PaperDataLib::getDataByPaperId(ids[i])->quality);
    EXPECT_TRUE(visible(ten->getChild("middle")));
    EXPECT_FALSE(visible(ten->getChild("panel_paper_1")));
    EXPECT_TRUE(ten->ready());
    EXPECT_EQ(text(in(ten->getChild("panel_money"), {"number"})), "2");
    // Ten more with two tickets: the toast, nothing sent.
    tap(in(ten->layout(), {"panel_btn", "btn_2", "btn", "btn_red"}));
    play(3);
    EXPECT_EQ(lastToast(), Config_LocaleText::lang("panel_shop_spy_txt_windword_8"));
    tap(in(ten->getChild("middle"), {"btn", "btn_red"}));
    play(2);
    EXPECT_FALSE(visible(ten->getChild("middle")));
    EXPECT_TRUE(visible(ten->getChild("panel_paper_1")));
    EXPECT_FALSE(ten->ready());
    ASSERT_TRUE(playUntil([ten] { return ten->ready(); })) << "the reveal";

    // One more: the screen closes and the one-draw result of this version tells the blueprint.
    tap(in(ten->layout(), {"panel_btn", "panel_price", "btn", "btn_red"}));
    ASSERT_TRUE(playUntil([] { return ShopSpyHavOneForType2Panel::instance() != nullptr; })) << "the one-draw result";
    play(5);
    EXPECT_EQ(ShopSpyHavTenForDjForType2Panel::instance(), nullptr);
    auto* one = ShopSpyHavOneForType2Panel::instance();
    EXPECT_EQ(text(one->getChild("text_3")), "X" + std::to_string(gold(1)));
    EXPECT_EQ(text(in(one->getChild("panel_money"), {"number"})), "1");
    EXPECT_FALSE(one->getChild("get_ship_des")->children().empty());
}

}  // namespace
