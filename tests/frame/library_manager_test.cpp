/*
 * Checks how tab-separated data files become tables of rows found by key. Most tests write a small
 * file, load it, and look at the rows, their fields and the log; fields are read either directly,
 * counted from 0, or through the column functions, counted from 1. The last tests turn to the
 * fixed list of data files. Loading functions are registered under names from that list first, and
 * init then calls them in the list's order and logs which files have none.
 */
#include "frame/DataTable.h"
#include "frame/LibraryManager.h"
#include "support/FrameEnv.h"

#include <string>
#include <vector>

namespace {

using LibraryManager::Fields;

// The smallest row class that load accepts: it is built from the fields of one line and the
// table's name. Keeping both lets the tests see exactly what was passed in. Column 1 is the key,
// and a first cell that is no number gives key 0.
struct TestRow {
    int key = 0;
    std::string table;
    Fields fields;
    TestRow(const Fields& f, const std::string& name) : key(LibraryManager::intAt(f, 1)), table(name), fields(f) {}
};

class LibraryManagerTest : public testsupport::FrameEnv {
protected:
    // Writes a data file under the data folder and loads it as a table of TestRow.
    LibraryManager::Table<TestRow> loadText(const std::string& text, const std::string& file = "sample.txt") {
        // Writing the same name again within a test replaces the file, and the next load reads the
        // new text.
        writeRes("normal/config/" + file, text);
        return LibraryManager::load<TestRow>("normal/config/", file);
    }
};

// Two header lines always come first. An empty line ends the table, so the row "1 x" after it is
// lost, and a last line without a line feed is not read at all.
TEST_F(LibraryManagerTest, HeaderOnlyOrAnEmptyThirdLineGivesAnEmptyTable) {
    for (const char* text : {"h1\nh2\n", "h1\nh2\n\n1\tx\n", "h1\nh2\n1\tlast line without a line feed"}) {
        SCOPED_TRACE(text);
        auto t = loadText(text);
        EXPECT_TRUE(t.rows.empty());
        EXPECT_EQ(t.name, "sample");
    }
}

TEST_F(LibraryManagerTest, FieldsStayTextAndBarFieldsAreLists) {
    // A cell is a list only when it begins with a bar: "|1|2" gives 1 and 2, while "a|b" stays
    // text. The two tabs after "abc" leave an empty third cell.
    auto t = loadText("h1\nh2\n7\tabc\t\t|1|2\ta|b\t|1||3\n");
    ASSERT_EQ(t.rows.size(), 1u);
    const Fields& f = t.rows.at(7).fields;
    ASSERT_EQ(f.size(), 6u);
    EXPECT_EQ(f[0].text, "7");
    EXPECT_EQ(f[1].text, "abc");
    EXPECT_EQ(f[2].text, "");
    EXPECT_FALSE(f[2].isList);
    EXPECT_TRUE(f[3].isList);
    EXPECT_EQ(f[3].items, (std::vector<std::string>{"1", "2"}));
    EXPECT_FALSE(f[4].isList);
    EXPECT_EQ(f[4].text, "a|b");
    EXPECT_EQ(f[5].items, (std::vector<std::string>{"1", "", "3"}));  // empty pieces keep list columns aligned

    // Column access for row classes: a list reads as 0, a missing column as nothing.
    EXPECT_EQ(LibraryManager::wholeAt(f, 1), 7);
    EXPECT_EQ(LibraryManager::wholeAt(f, 4), 0);
    EXPECT_EQ(LibraryManager::wholeAt(f, 2), 0);
    EXPECT_EQ(LibraryManager::textAt(f, 9), "");
    EXPECT_TRUE(LibraryManager::listAt(f, 9).empty());
    // Columns start at 1, so column 0 has no field and gives null.
    EXPECT_EQ(LibraryManager::fieldAt(f, 0), nullptr);
}

// Cells whose number the reader's type does not hold read as 0, as a cell that is no number does.
TEST_F(LibraryManagerTest, NumbersBeyondTheRangeOfTheReaderReadAsZero) {
    auto t = loadText("h1\nh2\n1\t8888888881\t1e300\t-2.5\t2.5\tabc\t|1|2\n");
    ASSERT_EQ(t.rows.size(), 1u);
    const Fields& f = t.rows.at(1).fields;
    struct Case {
        int column;
        int asInt, rounded;
        long long whole;
    } cases[] = {
        {2, 0, 0, 8888888881LL}, {3, 0, 0, 0}, {4, -2, -2, -2}, {5, 2, 3, 2}, {6, 0, 0, 0}, {7, 0, 0, 0}, {8, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LibraryManager::intAt(f, c.column), c.asInt) << c.column;
        EXPECT_EQ(LibraryManager::roundedIntAt(f, c.column), c.rounded) << c.column;
        EXPECT_EQ(LibraryManager::wholeAt(f, c.column), c.whole) << c.column;
    }
}

TEST_F(LibraryManagerTest, CommentsAreSkippedCarriageReturnsDroppedAndTheUnterminatedLastLineLost) {
    // Only a '#' in the very first place marks a comment; with a space before it the line is an
    // ordinary row.
    auto t = loadText("h1\r\nh2\r\n#1\tcomment\r\n2\tb\r\n # not a comment\r\n3\tc\r\n4\tno line feed");
    std::vector<int> keys;
    for (const auto& [k, row] : t.rows) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<int>{0, 2, 3}));  // " # not..." is a row; its key is no number
    EXPECT_EQ(t.rows.at(0).fields[0].text, " # not a comment");
    EXPECT_EQ(t.rows.at(3).fields[1].text, "c");
}

TEST_F(LibraryManagerTest, ARepeatedKeyIsLoggedOnceAndTheLaterRowWins) {
    auto t = loadText("h1\nh2\n7\tfirst\n7\tsecond\n8\tother\n", "building.txt");
    EXPECT_EQ(platform::Log::count("##########Error:Key is not only, fileName:building, id:7"), 1);
    // The second, wider count shows that key 8 caused no such line.
    EXPECT_EQ(platform::Log::count("Key is not only"), 1);
    EXPECT_EQ(t.rows.at(7).fields[1].text, "second");
    EXPECT_EQ(t.rows.at(7).table, "building");
}

// A file that cannot be read and one with fewer than two header lines log different errors, yet
// both return a table that can be used as an empty one.
TEST_F(LibraryManagerTest, AMissingOrHeaderlessFileLogsAnErrorAndGivesAnEmptyTable) {
    auto missing = LibraryManager::load<TestRow>("normal/config/", "absent.txt");
    EXPECT_TRUE(missing.rows.empty());
    EXPECT_TRUE(logged("##########Error:Data file missing or unreadable: normal/config/absent.txt"));

    auto headless = loadText("only one line\n");
    EXPECT_TRUE(headless.rows.empty());
    EXPECT_TRUE(logged("##########Error:Data file has no complete header: normal/config/sample.txt"));

    auto empty = loadText("");
    EXPECT_TRUE(empty.rows.empty());
}

// Unlike load, this needs no row class and uses the first field as a text key. Further fields are
// ignored, a line with only a key maps to an empty text, and a repeated key logs nothing.
TEST_F(LibraryManagerTest, LoadTableMapsFieldOneToFieldTwoAndTheLaterRowWinsSilently) {
    writeRes("normal/localize/pairs.txt", "h1\nh2\na\tx\nb\t|p|q\tignored\na\ty\nc\n");
    auto m = LibraryManager::loadTable("normal/localize/", "pairs.txt");
    EXPECT_EQ(m.at("a").text, "y");
    EXPECT_EQ(m.at("b").items, (std::vector<std::string>{"p", "q"}));
    EXPECT_EQ(m.at("c").text, "");
    EXPECT_FALSE(logged("Key is not only"));
}

TEST_F(LibraryManagerTest, InitLoadsRegisteredTablesInListOrderAndNamesTheRest) {
    std::vector<std::string> order;
    DataTable<TestRow> building;
    // Notes each call and reads only building.txt, so the other two files need not exist. It
    // refers to locals of this test and is valid only while the test runs.
    auto record = [&](const std::string& folder, const std::string& file) {
        order.push_back(folder + file);
        if (file == "building.txt") building.processData(folder, file);
    };
    writeRes("normal/config/building.txt", "h1\nh2\n101\tdock\n");
    // Registered out of order; init keeps the list's.
    ASSERT_TRUE(LibraryManager::registerTable("CaptainRecruitData.txt", record));
    ASSERT_TRUE(LibraryManager::registerTable("exp.txt", record));
    ASSERT_TRUE(LibraryManager::registerTable("building.txt", record));
    // A name outside the fixed list is refused.
    EXPECT_FALSE(LibraryManager::registerTable("not-listed.txt", record));

    LibraryManager::init();
    EXPECT_EQ(order, (std::vector<std::string>{"normal/config/building.txt", "normal/config/exp.txt",
                                               "normal/config/CaptainRecruitData.txt"}));
    ASSERT_NE(building.find(101), nullptr);
    EXPECT_EQ(building.name(), "building");

    EXPECT_EQ(platform::Log::count("have no table class yet"), 1);
    // 109 listed files less the 3 registered ones leaves 106, all named in a single line.
    EXPECT_TRUE(logged("106 data files have no table class yet: namePlayerData.txt, buffData.txt"));
    const auto lines = platform::Log::captured();
    for (const auto& line : lines)
        if (line.find("no table class yet") != std::string::npos) {
            EXPECT_EQ(line.find("exp.txt"), std::string::npos);
            EXPECT_NE(line.find("ChristmasExchange.txt"), std::string::npos);
        }
}

// The order matters because init loads tables in it, so moving an entry changes the loading order
// as well as these positions.
TEST(LibraryList, HoldsTheFixedFilesInOrder) {
    const auto& files = LibraryManager::dataFiles();
    ASSERT_EQ(files.size(), 109u);
    EXPECT_EQ(files.front().file, "building.txt");
    EXPECT_EQ(files.back().file, "CaptainRecruitData.txt");
    EXPECT_EQ(files[48].file, "ChristmasExchange.txt");
    EXPECT_EQ(files[48].owner, "ConsumeExchangeDataLib");
    // The captain level table's class is named without the "Lib" of its module.
    EXPECT_EQ(files[files.size() - 4].file, "captainUpgradeData.txt");
    EXPECT_EQ(files[files.size() - 4].owner, "CaptainUpgradeData");
}

}  // namespace
