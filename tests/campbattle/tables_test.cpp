// The camp battle's shipped tables as the controller and the screens read them: the settings row,
// the open weekdays, port lookups by number and text, neighbours, the extra-merit and prestige
// rows, and the port model built from the map.

#include "support/ScreenEnv.h"

#include "campbattle/CampBattlePortOptData.h"
#include "campbattle/CampBattleSystem.h"
#include "campbattle/CampBattleTables.h"
#include "platform/Log.h"

#include "common.pb.h"

#include <gtest/gtest.h>

namespace {

// Each test loads the five tables from their files, then checks lookups and the port model against
// the rows that are really there, so an edit to the tables can fail these tests as much as a code
// change. The table libraries and the port model are static state shared by every test. Setup
// therefore fills the tables and empties the model, and teardown empties the model again and runs
// each library's load function before the base environment goes down.
class CampTablesTest : public testsupport::ScreenEnv {
protected:
    void SetUp() override {
        ScreenEnv::SetUp();
        const std::string folder = "normal/config/";
        CampBattleBaseDataLib::processData(folder, "campBattleBaseData.txt");
        CampBattleMapDataLib::processData(folder, "campBattleMapData.txt");
        CampBattleNPCDataLib::processData(folder, "campBattleNPCData.txt");
        CampBattleScoreDataLib::processData(folder, "campBattleScoreData.txt");
        CampBattleLimitScoreDataLib::processData(folder, "campBattleLimitScoreData.txt");
        // The last test expects port 7 to have no earlier holder, which needs a model that carries
        // nothing over.
        CampBattlePortOptData::clearData();
    }
    void TearDown() override {
        CampBattlePortOptData::clearData();
        // The five load functions have the same type, so one list of pointers can hold them all.
        for (auto* load : {CampBattleBaseDataLib::load, CampBattleMapDataLib::load, CampBattleNPCDataLib::load,
                           CampBattleScoreDataLib::load, CampBattleLimitScoreDataLib::load})
            load();
        ScreenEnv::TearDown();
    }
    // Only the port number is set; the holding camp comes from the second argument of processData.
    static std::vector<PortData> ports(std::initializer_list<int> ids) {
        std::vector<PortData> out;
        for (int id : ids) {
            PortData p;
            p.set_portid(id);
            out.push_back(p);
        }
        return out;
    }
};

TEST_F(CampTablesTest, TheSettingsRowOpensOnItsWeekdaysOnly) {
    // Stops the test here, since without row 1 the checks below would read zeros and fail for the
    // same cause.
    ASSERT_TRUE(CampBattleBaseDataLib::hasData()) << "the shipped settings must have row 1";
    const CampBattleBaseRow& base = CampBattleBaseDataLib::getData();
    EXPECT_EQ(base.startTime.size(), 2u);
    EXPECT_EQ(base.endTime.size(), 2u);
    // Weekdays run from 0 to 6, so 7 is the first number outside the range.
    for (int day = 0; day < 7; ++day) EXPECT_TRUE(base.checkIsOpen(day)) << day;
    EXPECT_FALSE(base.checkIsOpen(7));
    CampBattleBaseRow none;
    EXPECT_FALSE(none.checkIsOpen(0)) << "an empty list opens no day";
}

TEST_F(CampTablesTest, AMissingSettingsRowIsLoggedAndReadsAsZeros) {
    // A file without row 1 in place of the settings.
    CampBattleBaseDataLib::processData("normal/config/", "campBattleNPCData.txt");
    // The row loaded in SetUp must not survive: a second processData replaces the settings instead
    // of adding to them.
    EXPECT_FALSE(CampBattleBaseDataLib::hasData());
    EXPECT_EQ(platform::Log::count("CampBattleBaseDataLib: the settings row 1 is missing"), 1);
    // getData still returns a readable row when hasData is false, here with a moveCD of 0 and no
    // open day.
    EXPECT_EQ(CampBattleBaseDataLib::getData().moveCD, 0);
    EXPECT_TRUE(CampBattleBaseDataLib::getData().openDay.empty());
}

TEST_F(CampTablesTest, PortsAreFoundByNumberOrTextAndKnowTheirNeighbours) {
    const CampBattleMapRow* four = CampBattleMapDataLib::getDataById(4);
    ASSERT_NE(four, nullptr);
    // Compares pointers: both overloads must return the same stored row, not an equal copy.
    EXPECT_EQ(CampBattleMapDataLib::getDataById(std::string_view("4")), four);
    EXPECT_EQ(CampBattleMapDataLib::getDataById(std::string_view("x")), nullptr);
    EXPECT_EQ(CampBattleMapDataLib::getDataById(99), nullptr);
    EXPECT_TRUE(four->checkInPortList(5));
    EXPECT_FALSE(four->checkInPortList(4)) << "a port is not its own neighbour";
    EXPECT_FALSE(four->name.empty());
    // Every neighbourhood is listed both ways, as the model's markers expect.
    for (const auto& [id, row] : CampBattleMapDataLib::getDataList())
        for (const std::string& n : row.nearList) {
            // nearList holds port numbers as text, while checkInPortList takes an int. Port 4
            // lists 5, for example, so row 5 must answer true for 4.
            const CampBattleMapRow* other = CampBattleMapDataLib::getDataById(std::string_view(n));
            ASSERT_NE(other, nullptr) << id << " lists " << n;
            EXPECT_TRUE(other->checkInPortList(id)) << n << " does not list " << id;
        }
    // Home ports 1 to 3 carry their camps' numbers, which the model test below relies on.
    for (int home = 1; home <= 3; ++home)
        EXPECT_EQ(CampBattleMapDataLib::getDataById(home)->portType, CampBattleSystem::PORT_CENTER);
    EXPECT_NE(CampBattleMapDataLib::getDataById(31), nullptr) << "the tie-break port";
}

TEST_F(CampTablesTest, ExtraMeritAndPrestigeRowsEndWhereTheTablesEnd) {
    EXPECT_EQ(CampBattleLimitScoreDataLib::getMaxCount(), 5);
    // The last row is found and the next number gives null, which pins the table's end from both
    // sides.
    EXPECT_NE(CampBattleLimitScoreDataLib::getDataById(5), nullptr);
    EXPECT_EQ(CampBattleLimitScoreDataLib::getDataById(6), nullptr);
    EXPECT_NE(CampBattleScoreDataLib::getDataById(10), nullptr);
    EXPECT_EQ(CampBattleScoreDataLib::getDataById(11), nullptr);
    EXPECT_NE(CampBattleNPCDataLib::getDataById(std::string_view("1001")), nullptr);
}

TEST_F(CampTablesTest, TheModelKeepsHomePortsAndRemembersTheHolderBeforeAReset) {
    CampBattlePortOptData::processData(ports({7}), 2);
    // The model has an entry for every map row, although only port 7 was passed in.
    ASSERT_EQ(CampBattlePortOptData::getPortList().size(), CampBattleMapDataLib::getDataList().size());
    EXPECT_EQ(CampBattlePortOptData::getPort(7)->camp, 2);
    // Port 1 was not in the list given to camp 2, so it stays with camp 1.
    EXPECT_EQ(CampBattlePortOptData::getPort(1)->camp, 1);
    EXPECT_FALSE(CampBattlePortOptData::getPort(7)->preCamp.has_value());
    // Port 7 goes from camp 2 through the reset to camp 3, so preCamp ends as 2 and camp as 3.
    CampBattlePortOptData::resetPortList();
    CampBattlePortOptData::processData(ports({7}), 3);
    EXPECT_EQ(CampBattlePortOptData::getPort(7)->preCamp, 2);
    EXPECT_EQ(CampBattlePortOptData::getPort(7)->camp, 3);
    // A reset with no camps listing a port leaves it to nobody, but the home ports to their camps.
    CampBattlePortOptData::resetPortList();
    // Camp 0 means that nobody holds the port, and its server data is dropped with the holder.
    EXPECT_EQ(CampBattlePortOptData::getPort(7)->camp, 0);
    EXPECT_FALSE(CampBattlePortOptData::getPort(7)->serverData.has_value());
    for (int home = 1; home <= 3; ++home) EXPECT_EQ(CampBattlePortOptData::getPort(home)->camp, home);
}

}  // namespace
