// The whole client against the stand-in: plunder from the challenge hub's card, the targets for
// a missing piece, a raid won with the piece taken, a ten-raid sweep, composing a full set, and
// the stamina gate.

#include "game/client_env.h"

#include "arena/ActiveGamePanel.h"
#include "arena/ArenaTables.h"
#include "arena/PlunderSystem.h"
#include "campaign/BattleOverQiangduoWinPanel.h"
#include "parts/PartsOptData.h"
#include "player/PlayerOptData.h"
#include "player/UseOrBuyPanel.h"

#include "battle.pb.h"

#include <vector>

namespace {

using clienttest::ClientTest;

constexpr int kMissing = 100604;  // the stand-in's player lacks piece 4 of part 6

class PlunderClientTest : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        // The plunder screens are not built yet: the controller's calls to them are counted.
        auto& s = PlunderSystem::screens();
        s.openPlunderPanel = [this] { ++m_plunderOpened; };
        s.openFightPanel = [this] { ++m_targetsOpened; };
        s.openTenResults = [this](const std::vector<DseBattleStart>& list) { m_sweep = list; };
        s.composeFinish = [this](int res) { m_composed.push_back(res); };
    }
    // The hub's plunder card; the piece list opens the plunder screen.
    void openPlunder() {
        tap(hud("bottomRight", "btn_ship/btn"));
        ASSERT_TRUE(playUntil([] { return ActiveGamePanel::instance() != nullptr; })) << "the hub";
        play(5);
        engine::Node* card = ActiveGamePanel::instance()->cardNode(ActiveGamePanel::Card::Plunder);
        ASSERT_NE(card, nullptr);
        tap(toolkit::findWidget(card, "liteBack"));
        ASSERT_TRUE(playUntil([this] { return m_plunderOpened > 0; })) << "the plunder screen";
    }
    // The piece popup's raid button for the missing piece.
    void askTargets() {
        PlunderSystem::GetRobberyList(kMissing);
        ASSERT_TRUE(playUntil([this] { return m_targetsOpened > 0 && !busy(); })) << "the targets";
    }
    static int held(int part, int piece) {
        const auto p = PartspiecesOptData::getDataByPartIdAndPieceId(part, piece);
        return p ? p->count() : -1;
    }

    int m_plunderOpened = 0;
    int m_targetsOpened = 0;
    std::vector<DseBattleStart> m_sweep;
    std::vector<int> m_composed;
};

TEST_F(PlunderClientTest, ARaidOnAComputerFleetTakesTheMissingPiece) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openPlunder());
    EXPECT_EQ(received("DcePartPieceList"), 1);
    EXPECT_FALSE(PlunderSystem::openFlag());
    EXPECT_EQ(held(6, 100601), 1);
    EXPECT_EQ(held(6, kMissing), 0);

    ASSERT_NO_FATAL_FAILURE(askTargets());
    EXPECT_EQ(PlunderSystem::getPiecesId(), kMissing);
    // Players first, then the computer fleets, each in the server's order.
    const auto& targets = PlunderSystem::getRobberyItemList();
    ASSERT_EQ(targets.size(), 5u);
    EXPECT_EQ(targets[0].type, PlunderSystem::TARGET_PLAYER);
    EXPECT_EQ(targets[0].serverData.name(), "Garrick Vell");
    EXPECT_EQ(targets[1].serverData.uid(), "20000202");
    EXPECT_EQ(targets[2].type, PlunderSystem::TARGET_NPC);
    EXPECT_EQ(targets[2].serverData.uid(), "101");
    EXPECT_EQ(targets[4].serverData.uid(), "103");

    const int stamina = PlayerOptData::getElectric();
    ASSERT_GT(stamina, 0);
    PlunderSystem::set_value(robNPCDataLib::getDataByid(101)->name, 3000, 1);
    PlunderSystem::RobbertyBattleStar("101");
    EXPECT_TRUE(busy());
    ASSERT_TRUE(playUntil([] { return BattleOverQiangduoWinPanel::instance() != nullptr; })) << "the won screen";
    EXPECT_EQ(BattleOverQiangduoWinPanel::pieceResult(), BattleOverQiangduoWinPanel::Piece::Taken);
    engine::Node* won = BattleOverQiangduoWinPanel::instance()->layout();
    EXPECT_EQ(labelText(toolkit::findWidget(toolkit::findWidget(won, "right_item"), "txt_name")), "Corsair Dunmore");
    // The stamina spent comes back in the player record.
    ASSERT_TRUE(playUntil([stamina] { return PlayerOptData::getElectric() == stamina - 1; }));
    EXPECT_EQ(PlunderSystem::getPlunderUid(), "101");

    // Closing the won screen marks the plunder screen for its return to the part raided for.
    BattleOverQiangduoWinPanel::instance()->closePanel();
    EXPECT_TRUE(PlunderSystem::refresh());
}

TEST_F(PlunderClientTest, TenRaidsRunUntilThePieceIsTakenAndSpendOneStaminaEach) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openPlunder());
    ASSERT_NO_FATAL_FAILURE(askTargets());
    const int stamina = PlayerOptData::getElectric();
    PlunderSystem::RobbertyTenBattleStar("102");
    ASSERT_TRUE(playUntil([this] { return !m_sweep.empty(); })) << "the ten-raid results";
    EXPECT_TRUE(playUntil([] { return !busy(); }));
    // The stand-in's fourth raid takes the piece: the piece first, its reward second.
    ASSERT_EQ(m_sweep.size(), 4u);
    EXPECT_EQ(m_sweep[0].droplist().droplist_size(), 1);
    ASSERT_EQ(m_sweep[3].droplist().droplist_size(), 2);
    EXPECT_EQ(m_sweep[3].droplist().droplist(0).id(), kMissing);
    EXPECT_EQ(PlunderSystem::getPlunderUid(), "102");
    ASSERT_TRUE(playUntil([stamina] { return PlayerOptData::getElectric() == stamina - 4; }));
    // No battle scene: the harbour stays.
    EXPECT_EQ(BattleOverQiangduoWinPanel::instance(), nullptr);
}

TEST_F(PlunderClientTest, AFullSetComposesAndTheModelLosesOneOfEachPiece) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openPlunder());
    PlunderSystem::ComposeParts(103);
    ASSERT_TRUE(playUntil([this] { return !m_composed.empty(); }));
    EXPECT_EQ(m_composed.front(), 0);
    ASSERT_TRUE(playUntil([] { return held(103, 110302) == 0; }));
    EXPECT_EQ(held(103, 110301), 1);
    // The piece list that follows only rebuilds the model: no second plunder screen.
    EXPECT_EQ(m_plunderOpened, 1);

    // Part 6 lacks a piece: refused with 2.
    PlunderSystem::ComposeParts(6);
    ASSERT_TRUE(playUntil([this] { return m_composed.size() == 2; }));
    EXPECT_EQ(m_composed.back(), 2);
}

TEST_F(PlunderClientTest, WithoutStaminaNoRaidGoesOutAndTheStaminaAlertOpens) {
    player()["electric"] = 0;
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openPlunder());
    ASSERT_NO_FATAL_FAILURE(askTargets());
    ASSERT_EQ(PlayerOptData::getElectric(), 0);
    for (auto raid : {+[] { PlunderSystem::RobbertyBattleStar("101"); }, +[] { PlunderSystem::RobbertyTenBattleStar("101"); },
                      +[] { PlunderSystem::QuickFight(); }}) {
        raid();
        ASSERT_NE(AlertLueduolingBuy::instance(), nullptr);
        EXPECT_EQ(AlertLueduolingBuy::instance()->mode(), 1);
        EXPECT_FALSE(busy());
        AlertLueduolingBuy::close();
    }
    play(30);
    EXPECT_EQ(received("DceBattleStart"), 0);
    EXPECT_EQ(PlunderSystem::getPlunderUid(), "");
}

}  // namespace
