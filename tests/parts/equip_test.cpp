// The equip picker and the part card of a line-up slot: which parts are offered, fitting and
// taking off with the server's answers, and the stat changes floated when the fleet comes back.

#include "parts_env.h"

#include "engine/Label.h"
#include "frame/MainScene.h"
#include "frame/Toasts.h"
#include "lineup/MarinePanel.h"
#include "parts/PartsChangePanel.h"
#include "parts/PartsDetailPanel.h"
#include "parts/PartsUpgradePanel.h"
#include "player/UserExpDataLib.h"
#include "player/WhereToGet.h"
#include "support/TextCheck.h"

#include <algorithm>

namespace {

using namespace partstest;

class PartsEquipTest : public PartsEnv {
protected:
    void SetUp() override {
        PartsEnv::SetUp();
        givenPlayer(30, 500000);
        // Arden a light cruiser, Kestrel a destroyer, Tempest a carrier whose attack is explosive.
        m_ships = {ship("s1", shipstest::ARDEN), ship("s2", shipstest::KESTREL), ship("s3", shipstest::TEMPEST)};
        sendShips(m_ships);
        sendParts({part("g", DECK_GUN), part("t1", TORPEDO), part("t2", TORPEDO), part("h", TURRET), part("x", TIDEBREAKER),
                   part("r", AIR_RADAR)});
        sendFleet({{"s1", {"g", "0", "0", "0"}}, {"s2", {"t1", "0", "0", "0"}}, {"s3", {"0", "r", "0", "0"}}});
        sentNames();
    }
    void sendFleet(const std::vector<std::pair<std::string, std::vector<std::string>>>& slots) { sendFleetParts(slots); }
    static std::vector<std::string> offered() {
        std::vector<std::string> out;
        for (const auto& p : PartsChangePanel::instance()->entries()) out.push_back(p ? p->serverData.id() : "");
        return out;
    }
    static engine::Node* pickerCell(int index) {
        ListItem* item = PartsChangePanel::instance()->list()->getItemAt(index);
        return item ? item->view().get() : nullptr;
    }
    // The number labels floated since the start, their texts.
    static std::vector<std::pair<std::string, engine::Color3B>> floated() {
        std::vector<std::pair<std::string, engine::Color3B>> out;
        if (engine::Node* layer = MainScene::alertLayer())
            for (const auto& c : layer->children())
                if (auto* l = dynamic_cast<engine::Label*>(c.get()); l && l->name() == "num_popup")
                    out.emplace_back(l->string(), l->color());
        return out;
    }
    std::vector<ShipData> m_ships;
};

TEST_F(PartsEquipTest, ThePickerOffersFittingPartsOtherShipsFirstAndTheGetMoreCellLast) {
    PartsChangePanel::open(owned("s1"), 1, 1);
    ASSERT_NE(PartsChangePanel::instance(), nullptr);
    // Not the part already on Arden, not the battleship turret; the torpedo on Kestrel first,
    // then the others in the model's order (quality first).
    EXPECT_EQ(offered(), (std::vector<std::string>{"t1", "x", "t2", ""}));
    EXPECT_TRUE(shown(find(pickerCell(1), "shangzhen")));
    EXPECT_NE(shownText(find(pickerCell(1), "equip")).find("Kestrel"), std::string::npos);
    const auto fitted = testsupport::textBlockIn(find(pickerCell(1), "equip"));
    ASSERT_TRUE(fitted);
    EXPECT_EQ(fitted->size.width, 460);
    EXPECT_EQ(fitted->size.height, 30);
    EXPECT_EQ(fitted->fontSize, 24);
    EXPECT_FALSE(shown(find(pickerCell(2), "shangzhen")));
    EXPECT_FALSE(shown(find(pickerCell(4), "btn_red")));
    EXPECT_EQ(text(find(pickerCell(4), "til_title")), lang("panel_get_goods_txt_title_3"));
    PartsChangePanel::open(owned("s2"), 1, 2);  // one at a time
    EXPECT_EQ(offered().front(), "t1");
    tap(find(pickerCell(2), "parts_type"));  // a tap beside the button does nothing
    EXPECT_TRUE(sentNames().empty());
    tap(pickerCell(4));
    EXPECT_NE(GetGoodFromPanel::instance(), nullptr);
    GetGoodFromPanel::instance()->closePanel();
    PartsChangePanel::instance()->closePanel();

    // A carrier: the CV radar is on it already; with no other radar only the cell is left.
    PartsChangePanel::open(owned("s3"), 2, 3);
    EXPECT_EQ(offered(), (std::vector<std::string>{""}));
}

TEST_F(PartsEquipTest, AFitSendsTheSlotAndTheFleetReplyFloatsTheChanges) {
    PartsChangePanel::open(owned("s1"), 1, 1);
    tap(pickerCell(2), "btn_red", "btn_red");
    const auto req = lastSent<DceEquipParts>("DceEquipParts");
    EXPECT_EQ(req.partsid(), "x");
    EXPECT_TRUE(req.has_pos()) << "slot 0 is sent, not left out";
    EXPECT_EQ(req.pos(), 0);
    DseEquipParts reply;
    reply.set_res(3);
    serverSends(reply);
    EXPECT_EQ(lastToast(), lang("panel_parts_change_txt_windword_3"));
    EXPECT_NE(PartsChangePanel::instance(), nullptr);

    reply.set_res(0);
    serverSends(reply);
    EXPECT_EQ(PartsChangePanel::instance(), nullptr);
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"DceSoldierList"}));
    // The server's fleet: Arden's attack 35 higher, its hull unchanged.
    ShipData stronger = m_ships[0];
    stronger.set_attack(stronger.attack() + 35);
    sendShips({stronger, m_ships[1], m_ships[2]});
    sendFleet({{"s1", {"x", "0", "0", "0"}}, {"s2", {"t1", "0", "0", "0"}}, {"s3", {"0", "r", "0", "0"}}});
    const auto f = floated();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].first, lang("panel_parts_change_txt_wind_2") + "+35");
    EXPECT_EQ(f[0].second, (engine::Color3B{0, 255, 0}));
    // Armed once: the next fleet reply floats nothing.
    sendFleet({{"s1", {"x", "0", "0", "0"}}});
    EXPECT_EQ(floated().size(), 1u);
}

TEST_F(PartsEquipTest, AFitOnAnotherLineUpSlotSendsThatSlot) {
    // Kestrel stands in the line-up's second slot: the server's slot 1.
    PartsChangePanel::open(owned("s2"), 1, 2);
    ASSERT_NE(PartsChangePanel::instance(), nullptr);
    const auto list = offered();
    const auto at = std::find(list.begin(), list.end(), "t2");
    ASSERT_NE(at, list.end()) << "the free torpedo is offered";
    tap(pickerCell(static_cast<int>(at - list.begin()) + 1), "btn_red", "btn_red");
    const auto req = lastSent<DceEquipParts>("DceEquipParts");
    EXPECT_EQ(req.partsid(), "t2");
    EXPECT_EQ(req.pos(), 1);
}

TEST_F(PartsEquipTest, TheCardOfASlotTakesThePartOffAndFollowsTheSlot) {
    PartsDetailPanel::open(PartsOptData::GetPartsById("r"), owned("s3"), 2, 3, PartsDetailPanel::MODE_OWN);
    ASSERT_NE(PartsDetailPanel::instance(), nullptr);
    engine::Node* card = PartsDetailPanel::instance()->layout();
    for (const char* b : {"btn_blue1", "btn_blue2", "btn_red1", "btn_red2"}) EXPECT_TRUE(shown(find(card, b))) << b;
    EXPECT_EQ(text(find(card, "equip")), "Fits: Light carrier、Carrier");
    EXPECT_EQ(shownText(find(card, "parts_lvl")), "1/" + std::to_string(UserExpDataLib::getDataBylevel(30)->partLevelLimit));
    PartsDetailPanel::open(PartsOptData::GetPartsById("g"), owned("s1"), 1, 1, PartsDetailPanel::MODE_OWN);
    EXPECT_EQ(PartsDetailPanel::instance()->part()->serverData.id(), "r");  // one card at a time

    tap(card, "btn_blue2", "btn_blue2");
    const auto req = lastSent<DceUnEquipParts>("DceUnEquipParts");
    EXPECT_EQ(req.partsid(), "r");
    EXPECT_EQ(req.pos(), 2);
    DseUnEquipParts reply;
    reply.set_res(1);
    serverSends(reply);
    EXPECT_EQ(lastToast(), lang("panel_parts_change_txt_windword_1"));
    EXPECT_NE(PartsDetailPanel::instance(), nullptr);

    // An upgrade arriving for the shown part redraws the card.
    sendPartUpdate(part("r", AIR_RADAR, 7));
    EXPECT_EQ(shownText(find(card, "parts_lvl")).substr(0, 2), "7/");

    reply.set_res(0);
    serverSends(reply);
    EXPECT_EQ(PartsDetailPanel::instance(), nullptr);
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"DceSoldierList"}));
    // Tempest's explosive attack 12 lower and its hull 120 lower: the torpedo caption, the minus
    // in red.
    ShipData weaker = m_ships[2];
    weaker.set_attack(weaker.attack() - 12);
    weaker.set_maxhp(weaker.maxhp() - 120);
    sendShips({m_ships[0], m_ships[1], weaker});
    sendFleet({{"s1", {"g", "0", "0", "0"}}, {"s2", {"t1", "0", "0", "0"}}, {"s3", {"0", "0", "0", "0"}}});
    const auto f = floated();
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].first, lang("panel_parts_change_txt_wind_1") + "-120");
    EXPECT_EQ(f[0].second, (engine::Color3B{255, 0, 0}));
    EXPECT_EQ(f[1].first, lang("panel_parts_change_txt_wind_3") + "-12");
}

TEST_F(PartsEquipTest, TheCardShowsTheMaxLevelTextAndClosesWithTheWholeChain) {
    sendPartUpdate(part("g", DECK_GUN, PartsUpgradeDataLib::getPartsMaxLevel()));
    MarinePanel::open();  // the card is the line-up's
    ASSERT_NE(MarinePanel::instance(), nullptr);
    PartsDetailPanel::open(PartsOptData::GetPartsById("g"), owned("s1"), 1, 1, PartsDetailPanel::MODE_OWN);
    engine::Node* card = PartsDetailPanel::instance()->layout();
    EXPECT_EQ(shownText(find(card, "parts_lvl")), lang("panel_parts_upgrade_txt_lvlmax_2"));
    EXPECT_FALSE(shown(find(card, "comment_2")));  // never remoulded
    // The upgrade screen opened from the card: its back closes the card too, and the line-up.
    tap(card, "btn_red2", "btn_red2");
    ASSERT_NE(PartsUpgradePanel::instance(), nullptr);
    tap(PartsUpgradePanel::instance()->layout(), "btn_back", "back");
    EXPECT_EQ(PartsUpgradePanel::instance(), nullptr);
    EXPECT_EQ(PartsDetailPanel::instance(), nullptr);
    EXPECT_EQ(MarinePanel::instance(), nullptr);
}

TEST_F(PartsEquipTest, AShortServerSlotListReadsAsEmptySlots) {
    // Kestrel's slots arrive with one entry only: its radar slot is empty, and a card on it keeps
    // the part it shows.
    sendFleet({{"s1", {"g", "0", "0", "0"}}, {"s2", {"t1"}}, {"s3", {"0", "r"}}});
    PartsDetailPanel::open(PartsOptData::GetPartsById("r"), owned("s3"), 4, 3, PartsDetailPanel::MODE_OWN);
    ASSERT_NE(PartsDetailPanel::instance(), nullptr);
    PartsDetailPanel::refresh();
    EXPECT_EQ(PartsDetailPanel::instance()->part()->serverData.id(), "r");
    PartsDetailPanel::instance()->closePanel();
    PartsChangePanel::open(owned("s2"), 2, 2);
    EXPECT_EQ(offered(), (std::vector<std::string>{""}));  // the CV radar does not fit a destroyer
}

}  // namespace
