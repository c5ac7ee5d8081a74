// The level-30 player's bag: its chests and the pick-one gift, the rewards they show, the VIP
// row's multiple uses and the atlases its panels hold.

#include "client_env.h"

#include "player/BagPanel.h"
#include "player/EightSelectOnePanel.h"
#include "player/ItemDataLib.h"
#include "player/ItemsShowPanel.h"
#include "player/PlayerOptData.h"
#include "player/WarehouseOptData.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace {

using clienttest::ClientTest;

class BagTest : public ClientTest {
protected:
    void openBag() {
        tap(hud("bottomRight", "btn_paper/btn_warehouse"));
        ASSERT_TRUE(playUntil([] { return BagPanel::instance() != nullptr; })) << "the bag";
        play(5);
    }
    // A button of an item's cell in the open bag ("btn_red" the use, "btn_blue" the second), or
    // null.
    static engine::Button* cellButton(int itemId, std::string_view name) {
        BagPanel* bag = BagPanel::instance();
        if (!bag || !bag->list()) return nullptr;
        const auto& entries = bag->entries();
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].id != itemId) continue;
            ListItem* cell = bag->list()->getItemAt(static_cast<int>(i) + 1);
            return cell ? toolkit::findWidget<engine::Button>(toolkit::findWidget(cell->view().get(), name), name) : nullptr;
        }
        return nullptr;
    }
    static engine::Button* useButton(int itemId) { return cellButton(itemId, "btn_red"); }
    // The caption of a cell's second button, or "" when it is hidden.
    static std::string blueCaption(int itemId) {
        engine::Button* b = cellButton(itemId, "btn_blue");
        return b && visible(b) ? labelText(toolkit::findWidget(b->parent(), "txt_name")) : std::string();
    }
    // The names of the rows of the open items-received popup, in order.
    static std::vector<std::string> rewardRows() {
        std::vector<std::string> out;
        engine::Node* rows = BagChestOpenPanel::instance() ? BagChestOpenPanel::instance()->getChild("huadong") : nullptr;
        if (!rows) return out;
        for (const auto& cell : rows->children()) out.push_back(labelText(toolkit::findWidget(cell.get(), "txt_name")));
        return out;
    }
};

// A panel loads the atlases it names that no one has loaded yet, and releases only those.
TEST_F(BagTest, APanelReleasesOnlyTheAtlasesItLoadedItself) {
    ASSERT_NO_FATAL_FAILURE(writeAtlas("normal/ui/shop_goods/shop_goods", "shop_goods_frame.png"));
    ASSERT_NO_FATAL_FAILURE(writeAtlas("normal/ui/panel_game_over/panel_game_over", "game_over_frame.png"));
    ASSERT_NO_FATAL_FAILURE(logIn());
    EXPECT_FALSE(hasFrame("shop_goods_frame.png"));
    ASSERT_NO_FATAL_FAILURE(openBag());
    EXPECT_TRUE(hasFrame("shop_goods_frame.png"));
    EXPECT_FALSE(hasFrame("game_over_frame.png"));

    // The chest's popup names both; the bag's stays the bag's.
    tap(useButton(1004));
    ASSERT_TRUE(playUntil([] { return BagChestOpenPanel::instance() != nullptr && !busy(); })) << "the items received";
    EXPECT_TRUE(hasFrame("game_over_frame.png"));
    tap(toolkit::findWidget<engine::Button>(BagChestOpenPanel::instance()->getChild("btn_buy"), "btn_red"));
    ASSERT_EQ(BagChestOpenPanel::instance(), nullptr);
    EXPECT_FALSE(hasFrame("game_over_frame.png"));
    EXPECT_TRUE(hasFrame("shop_goods_frame.png"));

    tap(panelWidget("btn_close"));
    ASSERT_EQ(BagPanel::instance(), nullptr);
    EXPECT_FALSE(hasFrame("shop_goods_frame.png"));
}

TEST_F(BagTest, AChestShowsTheBlueprintItGaveBesideItsGold) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openBag());
    tap(useButton(1004));
    ASSERT_TRUE(playUntil([] { return BagChestOpenPanel::instance() != nullptr; })) << "the items received";
    EXPECT_EQ(rewardRows(), (std::vector<std::string>{"Meridian Blueprint", lang("panel_bagchestopen_txt_coin")}));
}

// The sample bronze chest needs the bronze key: the bag uses the chest itself and the server
// takes the key with it.
TEST_F(BagTest, TheBronzeChestOpensWithItsKeyAndNamesTheKeyOnceItIsGone) {
    scenario()["bag"]["items"].push_back({{"id", 1001}, {"count", 1}});
    scenario()["bag"]["items"].push_back({{"id", 1002}, {"count", 2}});
    scenario()["bag"]["uses"]["1002"] = {
        {"key", 1001}, {"drops", {{{"type", 3}, {"id", 0}, {"count", 5000}}, {{"type", 1}, {"id", 1301}, {"count", 3}}}}};
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openBag());
    tap(useButton(1002));
    ASSERT_TRUE(playUntil([] { return BagChestOpenPanel::instance() != nullptr && !busy(); })) << "the items received";
    EXPECT_EQ(received("DceUseProp"), 1);
    EXPECT_TRUE(platform::Log::contains("standin: use of item 1002 (0)"));
    EXPECT_EQ(rewardRows(), (std::vector<std::string>{lang("panel_bagchestopen_txt_coin"),
                                                      ItemDataLib::getItemById(1301)->name}));
    tap(toolkit::findWidget<engine::Button>(BagChestOpenPanel::instance()->getChild("btn_buy"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return BagChestOpenPanel::instance() == nullptr && !busy(); }));
    ASSERT_TRUE(playUntil([] { return WarehouseOptData::getBagitemById(1001) == nullptr; })) << "the key taken";
    play(5);

    // The second chest: the key is gone, and the server's refusal names it.
    tap(useButton(1002));
    ASSERT_TRUE(playUntil([] { return received("DceUseProp") == 2 && !busy(); }));
    play(5);
    EXPECT_EQ(BagChestOpenPanel::instance(), nullptr);
    EXPECT_EQ(lastToast(), lang("panel_bag_txt_windword_1") + ItemDataLib::getItemById(1001)->name +
                               lang("panel_bag_txt_windword_2"));
}

// The second button of a cell follows the VIP row of the player's level: ten or fifty at once for
// a chest that needs a key, up to ten of an item marked for it.
TEST_F(BagTest, TheVipRowOfThePlayersLevelOffersTenOrFiftyAtOnce) {
    // The deployment's table with an iron chest that needs the bronze key and has no use-ten mark.
    std::ifstream installed(std::string(VELMORA_RES_DIR) + "/normal/config/item.txt");
    std::stringstream table;
    table << installed.rdbuf();
    std::string rows = table.str();
    if (!rows.empty() && rows.back() != '\n') rows += '\n';
    writeFile(writableDir() + "res/normal/config/item.txt",
              rows + "1005\t\t1\t3\t2001\t1\t0\t\t0\t0\t1001\t1\t0\t0\t0\tchest_iron\t\t0\t0\t0\t0\t14\n");
    scenario()["bag"]["items"] = {{{"id", 1002}, {"count", 3}}, {{"id", 1003}, {"count", 1}},
                                  {{"id", 1004}, {"count", 37}}, {{"id", 1005}, {"count", 60}}};
    // The record's VIP level, 3: the one-tap open of keyed chests and items ten at a time.
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openBag());
    auto use = [this](int itemId, std::string_view button) {
        tap(cellButton(itemId, button));
        ASSERT_TRUE(playUntil([] { return !busy() && BagChestOpenPanel::instance() == nullptr; }));
        play(5);
    };
    auto rebuild = [this] {
        tap(toolkit::findWidget<engine::Button>(panelWidget("btn_all"), "btn"));
        play(5);
    };

    EXPECT_EQ(blueCaption(1005), lang("panel_bag_btn_use_ten"));
    EXPECT_EQ(blueCaption(1002), Config_LocaleText::lang("panel_bag_btn_use_ten_other", 3));
    EXPECT_EQ(blueCaption(1004), Config_LocaleText::lang("panel_bag_btn_use_ten_other", 10));
    EXPECT_EQ(blueCaption(1003), "");  // held once
    use(1005, "btn_blue");
    EXPECT_TRUE(platform::Log::contains("standin: use of item 1005 (1)"));
    use(1002, "btn_blue");
    EXPECT_TRUE(platform::Log::contains("standin: use of item 1002 (1)"));

    // VIP 9 opens chests fifty at a time.
    PlayerOptData::setViplevel(9);
    rebuild();
    EXPECT_EQ(blueCaption(1005), lang("panel_bag_btn_use_fifty"));
    use(1005, "btn_blue");
    EXPECT_TRUE(platform::Log::contains("standin: use of item 1005 (2)"));

    // No VIP: neither.
    PlayerOptData::setViplevel(0);
    rebuild();
    EXPECT_EQ(blueCaption(1005), "");
    EXPECT_EQ(blueCaption(1002), "");
}

TEST_F(BagTest, ThePickOneGiftOffersItsBlueprintsAndGivesTheOneChosen) {
    // The deployment's reward pools, with the gift's pool of two blueprints (item 1201, pool 3001).
    writeFile(writableDir() + "res/normal/config/ClientDropData.txt",
              "index\tid\ttype\titem\tcount\tremarks\ndesc\tdesc\tdesc\tdesc\tdesc\tdesc\n"
              "1\t10101\t1\t1001\t1\tkey\n2\t10101\t1\t1002\t2\tchest\n3\t10101\t3\t0\t5000\tgold\n"
              "4\t10101\t4\t0\t20\tdiamonds\n5\t10101\t8\t8\t1\thonour\n6\t10102\t1\t1003\t1\tother pool\n"
              "7\t3001\t6\t1\t1\tpick one\n8\t3001\t6\t2\t1\tpick one\n");
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openBag());
    tap(useButton(1201));
    ASSERT_NE(EightSelectOnePanel::instance(), nullptr);
    EightSelectOnePanel* gift = EightSelectOnePanel::instance();
    EXPECT_EQ(labelText(gift->getChild("title")), lang("panel_eight_select_one_0"));
    EXPECT_EQ(labelText(toolkit::findWidget(gift->getChild("item1"), "name")), "Halcyon Blueprint X1");
    EXPECT_EQ(labelText(toolkit::findWidget(gift->getChild("item2"), "name")), "Meridian Blueprint X1");

    auto* confirm = toolkit::findWidget<engine::Button>(gift->getChild("getBt"), "btn_red");
    ASSERT_NE(confirm, nullptr);
    EXPECT_FALSE(confirm->isEnabled());
    tap(toolkit::findWidget(gift->getChild("item2"), "bg"));
    EXPECT_TRUE(confirm->isEnabled());
    tap(confirm);
    ASSERT_TRUE(playUntil([] { return BagChestOpenPanel::instance() != nullptr; })) << "the items received";
    EXPECT_EQ(received("DceUsePaperPieceGift"), 1);
    EXPECT_EQ(EightSelectOnePanel::instance(), nullptr);
    EXPECT_EQ(rewardRows(), (std::vector<std::string>{"Meridian Blueprint"}));
}

}  // namespace
