/*
 * Checks the free helper functions in utils against fixed inputs and expected results: slicing,
 * file access, logging, table printing, angle and number conversion, and delayed calls. The
 * fixture supplies a resource folder to write into, a log to search and a clock to advance. File
 * and log tests share the captured log and the platform target, so they clear or reload these
 * between steps.
 */
#include "frame/Utils.h"
#include "engine/Sprite.h"
#include "platform/Platform.h"
#include "support/FrameEnv.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <vector>

namespace {

using V = std::vector<int>;

class UtilsTest : public testsupport::FrameEnv {};

TEST_F(UtilsTest, TableSlice) {
    // Positions count from 1 and the end is exclusive, so 2 to 4 gives {2, 3}. A negative position
    // counts back from the end: here -1 is position 5, and 1 to -1 stops before it. An absent end
    // runs through the last element, and bounds outside the list are clamped.
    const V list{1, 2, 3, 4, 5};
    struct Case {
        std::optional<long long> from, to;
        V expected;
    } cases[] = {
        {2, 4, {2, 3}},
        {-2, std::nullopt, {4, 5}},
        {1, -1, {1, 2, 3, 4}},
        {4, 10, {4, 5}},
        {std::nullopt, std::nullopt, {1, 2, 3, 4, 5}},
        {0, 3, {1, 2}},  // position 0 holds nothing
        {4, 2, {}},
        {-10, 2, {1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(utils::table_slice(list, c.from, c.to), c.expected)
            << c.from.value_or(999) << ".." << c.to.value_or(999);
    EXPECT_TRUE(utils::table_slice(V{}, 1, 3).empty());
}

TEST_F(UtilsTest, CheckFileAndReadFile) {
    writeRes("normal/folder/file.txt", "content");
    EXPECT_TRUE(utils::checkFile("normal/folder/file.txt"));
    EXPECT_FALSE(utils::checkFile("normal/folder/"));  // a folder, although it exists
    EXPECT_FALSE(utils::checkFile("normal/folder/none.txt"));
    EXPECT_EQ(utils::readFile("normal/folder/file.txt"), "content");
    EXPECT_TRUE(logged("readFile: " + resDir() + "normal/folder/file.txt"));

    // Without the clear, the entry from the successful read above could satisfy the "readFile: "
    // check below.
    platform::Log::clear();
    EXPECT_EQ(utils::readFile("normal/missing.txt"), std::nullopt);
    EXPECT_TRUE(logged("FileCheck false"));
    EXPECT_TRUE(logged("readFile: "));
    EXPECT_EQ(utils::readFileByCryto("normal/folder/"), std::nullopt);
}

TEST_F(UtilsTest, OnMacCheckFileTakesThePathAsGiven) {
    writeRes("normal/file.txt", "x");
    platform::Platform::setTarget("mac");
    EXPECT_FALSE(utils::checkFile("normal/file.txt"));
    EXPECT_TRUE(utils::checkFile(resDir() + "normal/file.txt"));
    // Reloading replaces the mac target, so relative paths resolve under the resource folder
    // again.
    platform::Platform::load();
    EXPECT_TRUE(utils::checkFile("normal/file.txt"));
}

TEST_F(UtilsTest, ErrorAndDebugLog) {
    utils::errorLog("ItemData is Null, dropType:1,id:7");
    EXPECT_TRUE(logged("##########Error:ItemData is Null, dropType:1,id:7"));
    utils::debugLog("count %d of %s", 3, "ships");
    EXPECT_TRUE(logged("[DEBUG] count 3 of ships"));
    utils::debugLog("bad %d", "not a number");  // does not fit: the message as it stands
    EXPECT_TRUE(logged("[DEBUG] bad %d"));

    // The whole captured log is compared next, so earlier messages must go first.
    platform::Log::clear();
    utils::debugLog(nlohmann::json{{"a", 1}, {"b", {{"c", "x"}}}});
    EXPECT_EQ(platform::Log::captured(),
              (std::vector<std::string>{"[DEBUG] Table", "[DEBUG] {", "[DEBUG]     [a] => 1", "[DEBUG]     [b] => Table",
                                        "[DEBUG]     {", "[DEBUG]         [c] => x", "[DEBUG]     }", "[DEBUG] }",
                                        "[DEBUG] "}));
}

TEST_F(UtilsTest, TablePrintAndToString) {
    // The nested array prints without its key "n", and its numbers come out quoted.
    EXPECT_EQ(utils::table_print(nlohmann::json{{"k", "v"}, {"n", {1, 2}}}), "k = \"v\"\n{\n  \"1\"\n  \"2\"\n}\n");
    EXPECT_EQ(utils::table_print(nlohmann::json(5), 2), "5\n");
    EXPECT_EQ(utils::to_string(nullptr), "nil");
    EXPECT_EQ(utils::to_string("text"), "text");
    EXPECT_EQ(utils::to_string(2.5), "2.5");
}

TEST_F(UtilsTest, AnglesAndNumbers) {
    struct Case {
        double x2, y2, angle;
    } cases[] = {{1, 0, 0}, {0, -1, 90}, {-1, 0, 180}, {0, 1, 270}, {0, 0, 0}};
    // Negative y lies at 90 degrees, and two equal points give 0.
    for (const auto& c : cases) EXPECT_NEAR(utils::angleCompute(0, 0, c.x2, c.y2), c.angle, 1e-9) << c.x2 << "," << c.y2;
    EXPECT_DOUBLE_EQ(utils::reAngle(-90), 270);
    EXPECT_DOUBLE_EQ(utils::reAngle(720), 0);
    EXPECT_DOUBLE_EQ(utils::intersectionAngle(10, 350), 20);
    // The result is the angle between lines, at most 90: 200 and 10 differ by 190, which folds to
    // 170 and then to 10.
    EXPECT_DOUBLE_EQ(utils::intersectionAngle(200, 10), 10);
    EXPECT_DOUBLE_EQ(utils::intersectionAngle(100, 0), 80);
    EXPECT_DOUBLE_EQ(utils::round(2.345, 2), 2.35);
    // Halves round upward, so -2.5 becomes -2 and not -3.
    EXPECT_DOUBLE_EQ(utils::round(-2.5), -2);
    EXPECT_EQ(utils::converttimetostr(3661), "1:01:01");
    EXPECT_EQ(utils::arrayToString(std::vector<std::string>{"a", "b"}), "ab");
    EXPECT_EQ(utils::arrayToString(std::vector<double>{1, 2.5}), "12.5");
    EXPECT_EQ(utils::createLight("#light.png")->blendFunc(), engine::BlendFunc::additive());
    const int b = utils::branch();
    EXPECT_TRUE(b == 1 || b == -1);

    nlohmann::json t = {"1", 2, "x", {"3"}};
    EXPECT_EQ(utils::tonumber_array(t), (nlohmann::json{1.0, 2, nullptr, {3.0}}));
    // Text inside an array converts, but a bare value gives null even when it reads as a number.
    nlohmann::json scalar = "5";
    EXPECT_TRUE(utils::tonumber_array(scalar).is_null());
}

TEST_F(UtilsTest, DelayCallRunsAfterItsDelayAndDropsAnException) {
    int calls = 0;
    utils::delayCall(1.0, [&] { ++calls; });
    // Counting before the throw proves the callback ran.
    utils::delayCall(0.5, [&] { ++calls; throw std::runtime_error("dropped"); });
    seconds(0.8);
    EXPECT_EQ(calls, 1);
    seconds(0.5);
    EXPECT_EQ(calls, 2);
    // At 1.3 seconds both calls have run; the extra two show that neither repeats.
    seconds(2);
    EXPECT_EQ(calls, 2);
}

}  // namespace
