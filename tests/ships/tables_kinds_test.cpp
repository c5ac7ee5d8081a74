// The five ship tables as the sample files load them, the ship types, the attribute kinds with
// their names and shown amounts, and the ship name and type helpers of the app frame.

#include "ships_env.h"

#include "engine/Random.h"
#include "frame/SpriteHelpers.h"
#include "ships/ShipTables.h"

#include <fstream>
#include <set>

namespace {

using namespace shipstest;

class ShipTablesTest : public testsupport::ScreenEnv {
protected:
    void SetUp() override {
        ScreenEnv::SetUp();
        LibraryManager::init();
        BuffSystem::init();
    }
    // A table file of the writable folder, read by a table class.
    void writeTable(const std::string& file, const std::string& rows) {
        std::ofstream(writableDir() + "/" + file) << "id\tname\n" << "int\tval\n" << rows;
    }
};

TEST_F(ShipTablesTest, LookupsTakeNumbersAndTheBlueprintIndexKeepsTheFirstShip) {
    ASSERT_NE(ShipDataLib::getShipDataById(ARDEN + 3), nullptr);
    EXPECT_EQ(ShipDataLib::getShipDataById(ARDEN + 3)->name, "Arden+3");
    EXPECT_EQ(ShipDataLib::getShipDataById(99999), nullptr);
    // Blueprint 4 builds the Valiant: the first of its eight rows in file order.
    ASSERT_NE(ShipDataLib::getShipDataByPaperId(4), nullptr);
    EXPECT_EQ(ShipDataLib::getShipDataByPaperId(4)->id, VALIANT);
    // An empty remould bonus cell reads 0; the end of a chain adds nothing.
    EXPECT_EQ(ShipDataLib::getShipDataById(ARDEN + 5)->remouldAddId, 0);
    ASSERT_NE(ShipModelDataLib::getModelById(14), nullptr);
    EXPECT_EQ(ShipModelDataLib::getModelById(14)->url, "battleship_1");

    // Two rows of one blueprint: the earlier one, whichever id is higher.
    std::ofstream(writableDir() + "/ships.txt")
        << "h\nh\n2002\t\t1\t1\t1\t0\t0\t105\n2001\t\t1\t1\t1\t0\t0\t105\n";
    ShipDataLib::processData(writableDir() + "/", "ships.txt");
    EXPECT_EQ(ShipDataLib::getShipDataByPaperId(105)->id, 2002);
}

TEST_F(ShipTablesTest, StatisticsGrowByTenthsAndBaseRowsEndInTwoZeros) {
    EXPECT_EQ(ShipDataLib::statAtLevel(1200, 85, 10), 1276);
    EXPECT_EQ(ShipDataLib::statAtLevel(1000, 125, 3), 1025);
    EXPECT_EQ(ShipDataLib::statAtLevel(1000, 125, 1), 1000);
    EXPECT_EQ(ShipDataLib::baseRowId(20506), 20500);
    EXPECT_EQ(ShipDataLib::baseRowId(ARDEN + 3), ARDEN);
}

TEST_F(ShipTablesTest, UpgradeLevelsRunFromOneAndNamesFollowNationAndType) {
    const auto& levels = ShipUpgradeLib::getUpgradeList();
    ASSERT_EQ(levels.size(), 60u);
    EXPECT_EQ(ShipUpgradeLib::getUpgradeDataByLevel(61), nullptr);
    EXPECT_EQ(ShipUpgradeLib::getUpgradeDataByLevel(10)->costOf(3), 4500);
    EXPECT_EQ(ShipUpgradeLib::getUpgradeDataByLevel(10)->costOf(7), 0);

    // Nation 2, destroyers: only the names whose ids begin 2, 0, 0, 7.
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) seen.insert(ShipNamelDataLib::getRandomNameByCountryAndShipType(2, 7));
    EXPECT_EQ(seen, (std::set<std::string>{"Harrier", "Lance"}));
    // A name refused (one an owned ship bears) is not offered while another is; when every
    // one is refused, any of them is.
    const auto notLance = [](const std::string& n) { return n == "Lance"; };
    for (int i = 0; i < 20; ++i) EXPECT_EQ(ShipNamelDataLib::getRandomNameByCountryAndShipType(2, 7, notLance), "Harrier");
    const auto none = [](const std::string&) { return true; };
    EXPECT_TRUE(seen.count(ShipNamelDataLib::getRandomNameByCountryAndShipType(2, 7, none)));
    // No candidate at all: an empty name rather than nothing, for the text field it goes into.
    EXPECT_EQ(ShipNamelDataLib::getRandomNameByCountryAndShipType(7, 8), "");
    // The rows are keyed by their place, so a repeated id is kept twice.
    writeTable("names.txt", "100601\t\t0\t1\n100601\t\t0\t1\n");
    ShipNamelDataLib::processData(writableDir() + "/", "names.txt");
    EXPECT_EQ(ShipNamelDataLib::rows().size(), 2u);

    ASSERT_NE(AdvancedBuffLib::getDataById(1), nullptr);
    EXPECT_EQ(AdvancedBuffLib::getDataById(1)->des, "Main guns reinforced: gunfire attack +10%");
}

TEST_F(ShipTablesTest, ShipTypesAndTheFramesNameHelpers) {
    EXPECT_EQ(ShipSystem::getShipTypeStrByType(4), "CVL");
    EXPECT_EQ(ShipSystem::getShipTypeStrByType(0), std::nullopt);
    EXPECT_EQ(ShipSystem::getShipTypeStrByType(9), std::nullopt);
    EXPECT_EQ(ShipSystem::typeMaskBit(ShipSystem::SHIP_TYPE_SS), 128);
    EXPECT_EQ(GlobalSystem::getShipType(7), lang("GlobalSystem_ShipType_7"));
    EXPECT_EQ(GlobalSystem::getShipType(9), std::nullopt);
    EXPECT_EQ(GlobalSystem::getShipName("X+10"), (std::pair<std::string, std::optional<std::string>>{"X", "+10"}));
    EXPECT_EQ(GlobalSystem::getShipName("X"), (std::pair<std::string, std::optional<std::string>>{"X", std::nullopt}));
    EXPECT_TRUE(GlobalSystem::checkIsNPC("123456789"));
    EXPECT_FALSE(GlobalSystem::checkIsNPC("1234567890"));
}

TEST_F(ShipTablesTest, AttributeKindsHaveTwoWordingsAndTheirOwnUnits) {
    ASSERT_TRUE(BuffSystem::getBuffNameById(5).has_value());
    EXPECT_EQ(BuffSystem::getBuffNameById(5)->name, lang("BUFFSYSTEM_FIER_DEF_CON"));
    EXPECT_EQ(BuffSystem::getBuffNameByIdForRemould(5)->name, lang("BUFFSYSTEM_FIER_DEF_CON_2"));
    EXPECT_EQ(BuffSystem::getBuffNameById(25), std::nullopt);
    EXPECT_EQ(BuffSystem::getBuffNameById(0), std::nullopt);
    const struct {
        int kind, value;
        const char* shown;
    } amounts[] = {{2, 500, "5%"}, {2, 250, "2.5%"}, {21, 505, "5.05%"}, {13, 35, "3.5%"}, {13, 25, "2.5%"},
                   {14, 35, "35"},  {9, 300, "300"},  {12, 40, "40"},     {22, 500, "5%"},  {23, 15, "1.5%"}};
    for (const auto& a : amounts) EXPECT_EQ(BuffSystem::formatAmount(a.kind, a.value), a.shown) << a.kind;

    // Before the game is entered the names are not there yet.
    BuffSystem::load();
    EXPECT_EQ(BuffSystem::getBuffNameById(1), std::nullopt);
}

}  // namespace
