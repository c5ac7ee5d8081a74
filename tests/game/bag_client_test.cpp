// The level-30 player's bag: a chest and the pick-one gift, and the rewards they show.

#include "client_env.h"

#include "player/BagPanel.h"
#include "player/EightSelectOnePanel.h"
#include "player/ItemsShowPanel.h"

#include <vector>

namespace {

using clienttest::ClientTest;

class BagTest : public ClientTest {
protected:
    void openBag() {
        tap(hud("bottomRight", "btn_paper/btn_warehouse"));
        ASSERT_TRUE(playUntil([] { return BagPanel::isOpen(); })) << "the bag";
        play(5);
    }
    // The use button of an item's cell in the open bag, or null.
    static engine::Button* useButton(int itemId) {
        BagPanel* bag = BagPanel::instance();
        if (!bag || !bag->list()) return nullptr;
        const auto& entries = bag->entries();
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].id != itemId) continue;
            ListItem* cell = bag->list()->getItemAt(static_cast<int>(i) + 1);
            return cell ? toolkit::findWidget<engine::Button>(toolkit::findWidget(cell->view().get(), "btn_red"), "btn_red")
                        : nullptr;
        }
        return nullptr;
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

TEST_F(BagTest, AChestShowsTheBlueprintItGaveBesideItsGold) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openBag());
    tap(useButton(1004));
    ASSERT_TRUE(playUntil([] { return BagChestOpenPanel::isOpen(); })) << "the items received";
    EXPECT_EQ(rewardRows(), (std::vector<std::string>{"Meridian Blueprint", lang("panel_bagchestopen_txt_coin")}));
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
    ASSERT_TRUE(EightSelectOnePanel::isOpen());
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
    ASSERT_TRUE(playUntil([] { return BagChestOpenPanel::isOpen(); })) << "the items received";
    EXPECT_EQ(received("DceUsePaperPieceGift"), 1);
    EXPECT_FALSE(EightSelectOnePanel::isOpen());
    EXPECT_EQ(rewardRows(), (std::vector<std::string>{"Meridian Blueprint"}));
}

}  // namespace
