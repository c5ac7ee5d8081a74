// The whole client against the stand-in, as the player plunders: the plunder screen from the
// challenge hub's card, the piece popup and the targets for a missing piece, a raid won with the
// piece taken and the return to the part raided for, ten raids, composing a full set and the
// server's refusals, the popups, and the stamina gate.

#include "game/client_env.h"

#include "arena/ActiveGamePanel.h"
#include "arena/ArenaTables.h"
#include "arena/PlunderFightPanel.h"
#include "arena/PlunderOpenTen.h"
#include "arena/PlunderPanel.h"
#include "arena/PlunderPopups.h"
#include "arena/PlunderSystem.h"
#include "campaign/BattleOverQiangduoWinPanel.h"
#include "parts/PartTables.h"
#include "parts/PartsOptData.h"
#include "parts/PartsPanel.h"
#include "player/PlayerOptData.h"
#include "platform/Log.h"
#include "player/UseOrBuyPanel.h"
#include "shop/ShopPanel.h"
#include "support/NodeCheck.h"
#include "toolkit/List.h"
#include "welfare/ActivityPanel.h"

#include <string>
#include <vector>

namespace {

using clienttest::ClientTest;

constexpr int kMissing = 100604;  // the stand-in's player lacks piece 4 of part 6

class PlunderClientTest : public ClientTest {
protected:
    // The hub's plunder card; the piece list opens the plunder screen.
    void openPlunder() {
        if (!ActiveGamePanel::instance()) {
            tap(hud("bottomRight", "btn_ship/btn"));
            ASSERT_TRUE(playUntil([] { return ActiveGamePanel::instance() != nullptr; })) << "the hub";
            play(5);
        }
        engine::Node* card = ActiveGamePanel::instance()->cardNode(ActiveGamePanel::Card::Plunder);
        ASSERT_NE(card, nullptr);
        tap(toolkit::findWidget(card, "liteBack"));
        ASSERT_TRUE(playUntil([] { return PlunderPanel::instance() != nullptr && !busy(); })) << "the plunder screen";
        play(20);
    }
    static engine::Node* screen(std::string_view name) {
        return PlunderPanel::instance() ? PlunderPanel::instance()->getChild(name) : nullptr;
    }
    static engine::Node* slot(int n) { return toolkit::findWidget(screen("piece_kongjian"), "piece_" + std::to_string(n)); }
    // The slot showing the piece, or null.
    static engine::Node* slotOf(int pieceId) {
        const auto& pieces = PlunderPanel::instance()->slotPieces();
        for (size_t i = 0; i < pieces.size(); ++i)
            if (pieces[i] == pieceId) return slot(static_cast<int>(i) + 1);
        return nullptr;
    }
    // The missing piece's slot, its popup's raid button, until the target list shows.
    void askTargets() {
        tap(toolkit::findWidget(slotOf(kMissing), "bg"));
        ASSERT_NE(PlunderMessagePanel::instance(), nullptr) << "the piece popup";
        tap(toolkit::findWidget<engine::Button>(PlunderMessagePanel::instance()->getChild("btn_red"), "btn_red"));
        ASSERT_TRUE(playUntil([] { return PlunderFightPanel::isOpen() != nullptr && !busy(); })) << "the targets";
        play(20);
    }
    // A cell of the open target list, from 1.
    static engine::Node* target(int index) {
        ListItem* item = PlunderFightPanel::isOpen()->list()->getItemAt(index);
        return item ? item->view().get() : nullptr;
    }
    static engine::Button* targetButton(int index, const char* name) {
        return toolkit::findWidget<engine::Button>(toolkit::findWidget(target(index), name), name);
    }
    void tapCell(int position) {
        List* list = PlunderPanel::instance()->list();
        ASSERT_NE(list, nullptr);
        ListItem* item = list->getItemAt(position);
        ASSERT_NE(item, nullptr);
        tap(item->view().get());
    }
    void tapCompose() { tap(toolkit::findWidget<engine::Button>(screen("btn_hecheng"), "btn_blue")); }
    static std::string text(engine::Node* root, std::string_view name) { return labelText(toolkit::findWidget(root, name)); }
    // No screen of plunder looked for a widget its layout lacks.
    static bool noMissingWidget() { return !platform::Log::contains(": no widget "); }
    static int held(int part, int piece) {
        const auto p = PartspiecesOptData::getDataByPartIdAndPieceId(part, piece);
        return p ? p->count() : -1;
    }
};

TEST_F(PlunderClientTest, AWonRaidOnAComputerFleetTakesThePieceAndReturnsToThePart) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openPlunder());
    EXPECT_EQ(received("DcePartPieceList"), 1);
    PlunderPanel* p = PlunderPanel::instance();
    // Tab 1 holds parts 6 (quality 5) and 103 (quality 4), best first; part 6 is shown.
    EXPECT_EQ(p->type(), 1);
    ASSERT_EQ(p->entries().size(), 2u);
    EXPECT_EQ(p->entries()[0].part_id, 6);
    EXPECT_EQ(p->framedPart(), 6);
    EXPECT_EQ(p->slotPieces(), (std::vector<int>{100604, 0, 100603, 100601, 0, 100602, 0}));
    EXPECT_EQ(text(slotOf(kMissing), "txt_num"), "0");
    EXPECT_TRUE(visible(toolkit::findWidget(slotOf(kMissing), "black_mask")));
    EXPECT_FALSE(visible(toolkit::findWidget(slotOf(100601), "black_mask")));
    const std::string stamina = std::to_string(PlayerOptData::getElectric()) + "/20";
    EXPECT_EQ(labelText(screen("txt_lueduo")), stamina);
    EXPECT_EQ(testsupport::screenFaults(), "");

    ASSERT_NO_FATAL_FAILURE(askTargets());
    EXPECT_EQ(PlunderMessagePanel::instance(), nullptr) << "the popup closes when the targets arrive";
    EXPECT_EQ(PlunderSystem::getPiecesId(), kMissing);
    // Players first, then computer fleets; a computer fleet's name from its table row; the chance
    // by the part's quality (5) for a computer fleet, always the lowest for a player.
    ASSERT_EQ(PlunderSystem::getRobberyItemList().size(), 5u);
    EXPECT_EQ(text(target(1), "txt_name"), "Garrick Vell");
    EXPECT_EQ(text(target(1), "txt_rate"), lang("panel_plunderfight_rate_1"));
    EXPECT_EQ(text(target(3), "txt_name"), robNPCDataLib::getDataByid(101)->name);
    EXPECT_EQ(text(target(3), "txt_rate"), lang("panel_plunderfight_rate_4"));
    EXPECT_EQ(text(target(3), "txt_lvl"), lang("banshuduiying_dengji") + ":20");
    // At level 30 and VIP level 3 no ten raids are offered.
    EXPECT_FALSE(visible(toolkit::findWidget(target(3), "btn_blue")));
    EXPECT_EQ(testsupport::screenFaults(), "");

    tap(targetButton(3, "btn_red"));
    ASSERT_TRUE(playUntil([] { return BattleOverQiangduoWinPanel::instance() != nullptr; })) << "the won screen";
    EXPECT_EQ(PlunderFightPanel::isOpen(), nullptr);
    EXPECT_EQ(PlunderPanel::instance(), nullptr);
    EXPECT_EQ(BattleOverQiangduoWinPanel::pieceResult(), BattleOverQiangduoWinPanel::Piece::Taken);
    engine::Node* won = BattleOverQiangduoWinPanel::instance()->layout();
    EXPECT_EQ(labelText(toolkit::findWidget(toolkit::findWidget(won, "right_item"), "txt_name")),
              robNPCDataLib::getDataByid(101)->name);
    EXPECT_EQ(labelText(toolkit::findWidget(won, "txt_getpiece_2")), PartspiecesDataLib::getDataByid(kMissing)->name);

    // The raid's experience lifts the level-30 player to 31: its popup comes over the result.
    ASSERT_TRUE(playUntil([] { return PlayerLevelUpPanel::instance() != nullptr; })) << "the level-up";
    ASSERT_NO_FATAL_FAILURE(closeLevelUp());
    EXPECT_EQ(PlayerOptData::getLevel(), 31);

    // A box opened, the won screen's close leaves the battle: the harbour, the hub's plunder
    // entry, and the plunder screen back on the part raided for with the piece now held.
    tap(named("bg_box", won));
    playSeconds(BattleOverQiangduoWinPanel::REVEAL + 0.5);
    engine::Node* leave = toolkit::findWidget(won, "btn_close");
    tap(toolkit::findWidget<engine::Button>(leave, "btn_red"));
    ASSERT_TRUE(playUntil([] { return PlunderPanel::instance() != nullptr && !busy(); })) << "the plunder screen again";
    play(20);
    EXPECT_EQ(received("DcePartPieceList"), 2);
    EXPECT_FALSE(PlunderSystem::refresh());
    EXPECT_EQ(PlunderPanel::instance()->type(), 1);
    EXPECT_EQ(PlunderPanel::instance()->framedPart(), 6);
    EXPECT_EQ(held(6, kMissing), 1);
    EXPECT_EQ(text(slotOf(kMissing), "txt_num"), "1");
}

// A raid is paid as the server reports it and costs a point of stamina: the battle's experience
// and gold and the spoils' 500 gold are the player's, and a player at full stamina (whose last
// refill lies long past) is left one short until the next refill is due, 1200 s on.
TEST_F(PlunderClientTest, AWonRaidPaysItsGoldAndExperienceAndCostsAStaminaPoint) {
    player()["electric"] = 20;
    player()["lastelecrecoverytime"] = 0;
    player()["exp"] = 1000;
    ASSERT_NO_FATAL_FAILURE(logIn());
    const long long gold = PlayerOptData::getGold();
    const int exp = PlayerOptData::getExp();
    ASSERT_NO_FATAL_FAILURE(openPlunder());
    EXPECT_EQ(labelText(screen("txt_lueduo")), "20/20");
    ASSERT_NO_FATAL_FAILURE(askTargets());
    tap(targetButton(3, "btn_red"));
    ASSERT_TRUE(playUntil([] { return BattleOverQiangduoWinPanel::instance() != nullptr; })) << "the won screen";
    engine::Node* won = BattleOverQiangduoWinPanel::instance()->layout();
    tap(named("bg_box", won));
    playSeconds(BattleOverQiangduoWinPanel::REVEAL + 0.5);
    tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(won, "btn_close"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return PlunderPanel::instance() != nullptr && !busy(); })) << "the plunder screen again";
    // A few ticks: the client asks for a refill while it is short, and none is due yet.
    playSeconds(3);
    EXPECT_EQ(labelText(screen("txt_lueduo")), "19/20");
    EXPECT_EQ(PlayerOptData::getElectric(), 19);
    EXPECT_EQ(PlayerOptData::getGold(), gold + 300 + 500) << "the battle's gold and the spoils'";
    EXPECT_EQ(PlayerOptData::getExp(), exp + 120);
}

TEST_F(PlunderClientTest, TenRaidsThatTakeThePieceCloseTheTargetsWithThem) {
    player()["level"] = 40;
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openPlunder());
    ASSERT_NO_FATAL_FAILURE(askTargets());
    // Offered on computer fleets only; the fight button steps down under it.
    EXPECT_FALSE(visible(toolkit::findWidget(target(2), "btn_blue")));
    EXPECT_TRUE(visible(toolkit::findWidget(target(3), "btn_blue")));
    EXPECT_FLOAT_EQ(toolkit::findWidget(target(3), "btn_red")->position().y, -PlunderFightPanel::FIGHT_DROP);
    EXPECT_FLOAT_EQ(toolkit::findWidget(target(2), "btn_red")->position().y, 0);
    EXPECT_EQ(testsupport::screenFaults(), "");

    const int stamina = PlayerOptData::getElectric();
    tap(targetButton(3, "btn_blue"));
    ASSERT_TRUE(playUntil([] { return PlunderOpenTen::instance() != nullptr && !busy(); })) << "the ten-raid results";
    play(10);
    PlunderOpenTen* ten = PlunderOpenTen::instance();
    // The stand-in's fourth raid takes the piece: that raid shows its reward, not the piece.
    EXPECT_EQ(ten->raids(), 4);
    ASSERT_EQ(ten->rewards().size(), 4u);
    EXPECT_NE(ten->rewards()[3].id, kMissing);
    EXPECT_TRUE(ten->pieceTaken());
    EXPECT_EQ(labelText(ten->getChild("txt_consume")), "-4");
    EXPECT_EQ(labelText(ten->getChild("txt_part_pieces")), PartspiecesDataLib::getDataByid(kMissing)->name);
    EXPECT_FALSE(toolkit::findWidget<engine::Button>(ten->getChild("btn_blue"), "btn_blue")->isEnabled());
    // One row of five, four shown; no count on the gold reward's cell (its count is the amount).
    engine::Node* row = toolkit::findWidget(ten->grid(), "row_1");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(toolkit::findWidget(ten->grid(), "row_2"), nullptr);
    EXPECT_TRUE(visible(toolkit::findWidget(row, "item_4")));
    EXPECT_FALSE(visible(toolkit::findWidget(row, "item_5")));
    EXPECT_EQ(text(toolkit::findWidget(row, "item_1"), "item_name"), ActivityPanel::getItemByData(3, 0, 500)->name);
    EXPECT_FALSE(visible(toolkit::findWidget(toolkit::findWidget(row, "item_1"), "item_count")));
    EXPECT_EQ(testsupport::screenFaults(), "");
    EXPECT_TRUE(noMissingWidget());
    ASSERT_TRUE(playUntil([stamina] { return PlayerOptData::getElectric() == stamina - 4; }));

    tap(toolkit::findWidget<engine::Button>(ten->getChild("btn_red"), "btn_red"));
    play(5);
    EXPECT_EQ(PlunderOpenTen::instance(), nullptr);
    EXPECT_EQ(PlunderFightPanel::isOpen(), nullptr);
    EXPECT_NE(PlunderPanel::instance(), nullptr);
}

TEST_F(PlunderClientTest, TenRaidsWithoutThePieceKeepTheTargetsAndRaidAgain) {
    player()["viplevel"] = 4;
    scenario()["plunder"]["sweepTakes"] = 0;
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openPlunder());
    ASSERT_NO_FATAL_FAILURE(askTargets());
    ASSERT_GE(PlayerOptData::getElectric(), 11) << "the scenario's stamina covers a full sweep and one more raid";
    tap(targetButton(3, "btn_blue"));
    ASSERT_TRUE(playUntil([] { return PlunderOpenTen::instance() != nullptr && !busy(); })) << "the ten-raid results";
    play(10);
    PlunderOpenTen* ten = PlunderOpenTen::instance();
    EXPECT_EQ(ten->raids(), 10);
    EXPECT_FALSE(ten->pieceTaken());
    EXPECT_EQ(labelText(ten->getChild("txt_consume")), "-10");
    EXPECT_EQ(labelText(ten->getChild("txt_part_pieces")), lang("panel_PlunderOpenTen_txt_comment_2"));
    EXPECT_NE(toolkit::findWidget(ten->grid(), "row_2"), nullptr);
    EXPECT_TRUE(visible(toolkit::findWidget(toolkit::findWidget(ten->grid(), "row_2"), "item_5")));
    EXPECT_EQ(testsupport::screenFaults(), "");

    // Again: the same target for the same piece, the results shown afresh over the targets.
    tap(toolkit::findWidget<engine::Button>(ten->getChild("btn_blue"), "btn_blue"));
    EXPECT_EQ(PlunderOpenTen::instance(), nullptr);
    ASSERT_TRUE(playUntil([] { return PlunderOpenTen::instance() != nullptr && !busy(); })) << "the second results";
    EXPECT_EQ(received("DceBattleStart"), 2);
    EXPECT_EQ(PlunderSystem::getPlunderUid(), "101");
    EXPECT_NE(PlunderFightPanel::isOpen(), nullptr);
}

TEST_F(PlunderClientTest, AFullSetComposesAndAnIncompleteOneIsRefusedOnTheSpot) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openPlunder());
    // Part 6 lacks a piece: nothing goes out.
    tapCompose();
    EXPECT_EQ(lastToast(), lang("panel_plunder_txt_wind_1"));
    play(10);
    EXPECT_EQ(received("DceComposeParts"), 0);

    // Part 103 has three pieces, in slots 7, 5 and 2.
    ASSERT_NO_FATAL_FAILURE(tapCell(2));
    EXPECT_EQ(PlunderPanel::instance()->framedPart(), 103);
    EXPECT_EQ(PlunderPanel::instance()->slotPieces(), (std::vector<int>{0, 110303, 0, 0, 110302, 0, 110301}));
    EXPECT_EQ(text(slotOf(110301), "txt_num"), "2");
    tapCompose();
    ASSERT_TRUE(playUntil([] { return PlunderPanel::instance()->composing(); })) << "the compose animation";
    ASSERT_TRUE(playUntil([this] { return lastToast() == lang("panel_plunder_txt_wind_2"); }));
    EXPECT_FALSE(PlunderPanel::instance()->composing());
    // The screen stays on the part composed and shows the pieces the server left.
    ASSERT_TRUE(playUntil([] { return held(103, 110302) == 0; }));
    EXPECT_EQ(PlunderPanel::instance()->framedPart(), 103);
    EXPECT_EQ(text(slotOf(110301), "txt_num"), "1");
    EXPECT_EQ(text(slotOf(110302), "txt_num"), "0");

    // The part composed is the player's: the parts screen from the harbour lists it, at its
    // first upgrade level.
    BasePanel::CloseAllPanel();
    play(10);
    tap(hud("bottomRight", "btn_science/btn_science"));
    ASSERT_TRUE(playUntil([] { return PartsPanel::instance() != nullptr; })) << "the parts screen";
    play(10);
    std::vector<int> shown;
    for (const auto& e : PartsPanel::instance()->entries())
        if (e.part) {
            shown.push_back(e.part->serverData.partsid());
            EXPECT_EQ(e.part->serverData.upgradelevel(), 1);
        }
    EXPECT_EQ(shown, (std::vector<int>{103}));
}

class PlunderRefusalTest : public PlunderClientTest, public ::testing::WithParamInterface<std::pair<int, const char*>> {};

TEST_P(PlunderRefusalTest, TheServersRefusalShowsItsToastAndKeepsThePart) {
    scenario()["plunder"]["composeRes"] = GetParam().first;
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openPlunder());
    ASSERT_NO_FATAL_FAILURE(tapCell(2));
    tapCompose();
    ASSERT_TRUE(playUntil([] { return received("DceComposeParts") == 1 && !busy(); }));
    play(5);
    EXPECT_EQ(lastToast(), lang(GetParam().second));
    EXPECT_FALSE(PlunderPanel::instance()->composing());
    EXPECT_EQ(PlunderPanel::instance()->framedPart(), 103);
}

INSTANTIATE_TEST_SUITE_P(Codes, PlunderRefusalTest,
                         ::testing::Values(std::pair{2, "panel_plunder_txt_wind_1"}, std::pair{5, "panel_plunder_txt_wind_3"}));

TEST_F(PlunderClientTest, PopupsTabsAndACountAbove99) {
    scenario()["plunder"]["pieces"] = {{"100601", 150}, {"100602", 1}, {"100603", 1}, {"100604", 0}, {"110301", 3},
                                       {"110302", 1}, {"110303", 1}};
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openPlunder());
    EXPECT_EQ(text(slotOf(100601), "txt_num"), "99");
    tap(toolkit::findWidget(slotOf(100601), "bg"));
    ASSERT_NE(PlunderMessagePanel::instance(), nullptr);
    EXPECT_EQ(PlunderMessagePanel::instance()->count(), 99);

    // A held piece: one centred button that only closes.
    PlunderMessagePanel* popup = PlunderMessagePanel::instance();
    EXPECT_EQ(labelText(popup->getChild("txt_introduce")), Config_LocaleText::lang("panel_plundermessage_txt_title_2", "99"));
    EXPECT_FALSE(visible(popup->getChild("btn_blue")));
    engine::Node* only = popup->getChild("btn_red");
    EXPECT_FLOAT_EQ(only->position().x, 0);
    EXPECT_EQ(text(only, "txt_name"), lang("panel_plundermessage_btn_3"));
    EXPECT_EQ(labelText(popup->getChild("txt_partname")), PartspiecesDataLib::getDataByid(100601)->name);
    EXPECT_EQ(testsupport::screenFaults(), "");
    tap(toolkit::findWidget<engine::Button>(only, "btn_red"));
    EXPECT_EQ(PlunderMessagePanel::instance(), nullptr);
    play(10);
    EXPECT_EQ(received("DceRobberyList"), 0);

    // The missing piece: both buttons; the left one closes without asking.
    tap(toolkit::findWidget(slotOf(kMissing), "bg"));
    ASSERT_NE(PlunderMessagePanel::instance(), nullptr);
    EXPECT_EQ(labelText(PlunderMessagePanel::instance()->getChild("txt_introduce")), lang("panel_plundermessage_txt_title"));
    EXPECT_TRUE(visible(PlunderMessagePanel::instance()->getChild("btn_blue")));
    EXPECT_EQ(testsupport::screenFaults(), "");
    tap(toolkit::findWidget<engine::Button>(PlunderMessagePanel::instance()->getChild("btn_blue"), "btn_blue"));
    EXPECT_EQ(PlunderMessagePanel::instance(), nullptr);

    // The rules link.
    tap(toolkit::findWidget(screen("desc"), "txt_name"));
    ASSERT_NE(PlunderDescPanel::instance(), nullptr);
    play(5);
    EXPECT_EQ(labelText(PlunderDescPanel::instance()->getChild("comment_title")), lang("panel_plunder_desc_title"));
    EXPECT_EQ(testsupport::screenFaults(), "");
    tap(PlunderDescPanel::instance()->getChild("close"));
    EXPECT_EQ(PlunderDescPanel::instance(), nullptr);

    // A tab without parts: the ways to get them instead of the part area.
    tap(toolkit::findWidget(toolkit::findWidget(screen("ckbox"), "leida"), "ckb"));
    EXPECT_EQ(PlunderPanel::instance()->type(), 3);
    EXPECT_TRUE(visible(screen("middle_goto")));
    EXPECT_FALSE(visible(screen("btn_hecheng")));
    for (int n = 1; n <= PlunderPanel::SLOTS; ++n) EXPECT_FALSE(visible(slot(n))) << n;
    EXPECT_EQ(testsupport::screenFaults(), "");
    tap(toolkit::findWidget(toolkit::findWidget(screen("ckbox"), "wuqi"), "ckb"));
    EXPECT_EQ(PlunderPanel::instance()->framedPart(), 6);
    EXPECT_TRUE(visible(screen("btn_hecheng")));
    EXPECT_TRUE(noMissingWidget());
}

// A tab without parts offers the campaign map and the shop; each leaves the plunder screen and
// the hub.
TEST_F(PlunderClientTest, TheWaysToGetPartsLeadToTheShopAndTheCampaignMap) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openPlunder());
    tap(toolkit::findWidget(toolkit::findWidget(screen("ckbox"), "fadongji"), "ckb"));
    ASSERT_TRUE(visible(screen("middle_goto")));
    tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(screen("middle_goto"), "btn_2"), "btn_red"));
    EXPECT_EQ(PlunderPanel::instance(), nullptr);
    EXPECT_EQ(ActiveGamePanel::instance(), nullptr);
    ASSERT_TRUE(playUntil([] { return ShopPanel::isOpen(); })) << "the shop";
    BasePanel::CloseAllPanel();
    play(10);

    ASSERT_NO_FATAL_FAILURE(openPlunder());
    tap(toolkit::findWidget(toolkit::findWidget(screen("ckbox"), "fadongji"), "ckb"));
    tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(screen("middle_goto"), "btn_1"), "btn_red"));
    EXPECT_EQ(PlunderPanel::instance(), nullptr);
    EXPECT_EQ(ActiveGamePanel::instance(), nullptr);
    ASSERT_TRUE(playUntil([] { return received("DceAllLastID") == 1 && !busy(); })) << "the campaign map's request";
}

TEST_F(PlunderClientTest, TheChangeButtonWaitsOutItsCooldown) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openPlunder());
    ASSERT_NO_FATAL_FAILURE(askTargets());
    engine::Node* main = toolkit::findWidget(PlunderFightPanel::isOpen()->getChild("top"), "main");
    auto* change = toolkit::findWidget<engine::Button>(toolkit::findWidget(main, "btn_change"), "btn_red");
    ASSERT_TRUE(change->isEnabled());
    EXPECT_FALSE(visible(toolkit::findWidget(main, "txt_time")));
    tap(change);
    EXPECT_FALSE(change->isEnabled());
    EXPECT_TRUE(visible(toolkit::findWidget(main, "txt_time")));
    tap(change);  // disabled: no second request
    ASSERT_TRUE(playUntil([] { return received("DceRobberyList") == 2 && !busy(); }));
    ASSERT_TRUE(playUntil([change] { return change->isEnabled(); }, 30 * 5)) << "enabled again by the tick";
    EXPECT_EQ(received("DceRobberyList"), 2);
    EXPECT_FALSE(visible(toolkit::findWidget(main, "txt_time")));
    EXPECT_EQ(PlunderSystem::getPiecesId(), kMissing);
}

TEST_F(PlunderClientTest, WithoutStaminaNoRaidGoesOutAndTheStaminaAlertOpens) {
    player()["electric"] = 0;
    player()["level"] = 40;
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openPlunder());
    ASSERT_NO_FATAL_FAILURE(askTargets());
    ASSERT_EQ(PlayerOptData::getElectric(), 0);
    for (const char* button : {"btn_red", "btn_blue"}) {
        SCOPED_TRACE(button);
        tap(targetButton(3, button));
        ASSERT_NE(AlertLueduolingBuy::instance(), nullptr);
        EXPECT_EQ(AlertLueduolingBuy::instance()->mode(), 1);
        EXPECT_FALSE(busy());
        AlertLueduolingBuy::close();
        play(5);
    }
    PlunderSystem::QuickFight();
    EXPECT_NE(AlertLueduolingBuy::instance(), nullptr);
    play(30);
    EXPECT_EQ(received("DceBattleStart"), 0);
}

// Replies that come back after the plunder screen has closed (its busy overlay timed out and the
// player left): the compose refreshes no screen, and the ten raids still show what they won.
TEST_F(PlunderClientTest, ComposeAndTenRaidRepliesAfterThePlunderScreenClosed) {
    player()["level"] = 40;
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openPlunder());
    ASSERT_NO_FATAL_FAILURE(tapCell(2));
    tapCompose();
    PlunderPanel::closePanelOnClick();
    ASSERT_TRUE(playUntil([] { return received("DceComposeParts") == 1 && !busy(); }));
    play(60);
    EXPECT_NE(lastToast(), lang("panel_plunder_txt_wind_2"));
    EXPECT_EQ(PlunderPanel::instance(), nullptr);

    ASSERT_NO_FATAL_FAILURE(openPlunder());
    ASSERT_NO_FATAL_FAILURE(askTargets());
    tap(targetButton(3, "btn_blue"));
    PlunderFightPanel::closePanelOnClick();
    PlunderPanel::closePanelOnClick();
    ASSERT_TRUE(playUntil([] { return received("DceBattleStart") == 1 && !busy(); }));
    ASSERT_TRUE(playUntil([] { return PlunderOpenTen::instance() != nullptr; })) << "the ten raids' results";
    EXPECT_EQ(PlunderPanel::instance(), nullptr);
    EXPECT_EQ(BasePanel::topPanel(), PlunderOpenTen::instance());
}

}  // namespace
