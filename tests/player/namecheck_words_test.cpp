/*
 * Checks a name filter that loads its words from a table and then finds them, classifies them or
 * masks them with stars. Words are tried by rising id from 1 up to the first missing id, so ids
 * decide both which match counts and which word masks first. Characters are counted by UTF-8 lead
 * bytes, which sets the number of stars.
 */
#include "player/NameCheckDataLib.h"
#include "support/FrameEnv.h"

#include <map>
#include <string>

namespace {

class NameCheckTest : public testsupport::FrameEnv {
protected:
    void SetUp() override {
        FrameEnv::SetUp();
        NameCheckDataLib::load();
    }
    void TearDown() override {
        NameCheckDataLib::load();
        FrameEnv::TearDown();
    }
    void words(const std::string& rows) {
        writeRes("normal/config/CheckNameData.txt", "id\tname\ndesc\tdesc\n" + rows);
        NameCheckDataLib::processData("normal/config/", "CheckNameData.txt");
    }
    // Ids 1 to n, each an unlikely word, with the given words at their ids.
    void numbered(int n, const std::map<int, std::string>& at) {
        std::string rows;
        // No id may be skipped, since words behind a gap are not used. The tildes keep a filler
        // such as ~w1681~ from matching the plain text w1681.
        for (int id = 1; id <= n; ++id) {
            auto it = at.find(id);
            rows += std::to_string(id) + "\t" + (it != at.end() ? it->second : "~w" + std::to_string(id) + "~") + "\n";
        }
        words(rows);
    }
};

// FakeCheck judges the first matching word only. Id 5 lies outside the fake range, so the text is
// not fake although word 1700 occurs in it too.
TEST_F(NameCheckTest, TheFirstWordInIdOrderDecidesWhetherTheTextIsFake) {
    numbered(1800, {{5, "bad"}, {1700, "fakeword"}});
    EXPECT_TRUE(NameCheckDataLib::check("a fakeword and bad"));
    EXPECT_FALSE(NameCheckDataLib::FakeCheck("a fakeword and bad"));  // id 5 comes first
    EXPECT_TRUE(NameCheckDataLib::FakeCheck("only fakeword"));
    EXPECT_FALSE(NameCheckDataLib::check("clean"));
    EXPECT_FALSE(NameCheckDataLib::FakeCheck("clean"));
}

TEST_F(NameCheckTest, FakeWordsAreTheIdsFrom1682To2286) {
    numbered(2290, {{1681, "w1681"}, {1682, "w1682"}, {2286, "w2286"}, {2287, "w2287"}});
    EXPECT_FALSE(NameCheckDataLib::FakeCheck("w1681"));
    EXPECT_TRUE(NameCheckDataLib::FakeCheck("w1682"));
    EXPECT_TRUE(NameCheckDataLib::FakeCheck("w2286"));
    EXPECT_FALSE(NameCheckDataLib::FakeCheck("w2287"));
}

// Id 4 is missing, so the search ends after 3 and word 5 is neither found nor masked.
TEST_F(NameCheckTest, WordsBehindAGapInTheIdsAreNeverUsed) {
    words("1\tone\n2\ttwo\n3\tthree\n5\tfive\n");
    EXPECT_TRUE(NameCheckDataLib::check("three"));
    EXPECT_FALSE(NameCheckDataLib::check("five"));
    EXPECT_EQ(NameCheckDataLib::replace("five"), "five");
}

TEST_F(NameCheckTest, ReplaceMasksEveryOccurrenceWithOneStarPerCharacter) {
    // Each of these Chinese characters takes three bytes, so the nine bytes of word 1 become three
    // stars, not nine.
    words("1\t管理员\n2\tgm\n3\tgmx\n");
    EXPECT_EQ(NameCheckDataLib::replace("管理员说管理员"), "***说***");
    EXPECT_EQ(NameCheckDataLib::replace("hi gm, 管理员!"), "hi **, ***!");
    // Word 2 masks first, so word 3 no longer occurs.
    EXPECT_EQ(NameCheckDataLib::replace("gmx"), "**x");
    EXPECT_EQ(NameCheckDataLib::replace("gmgm"), "****");
    EXPECT_EQ(NameCheckDataLib::replace(""), "");
}

// An empty word would match at every position, and masking "**" gives "**" again, so a repeated
// replace would never end. Both words are therefore passed over.
TEST_F(NameCheckTest, WordsAreMatchedLiterallyAndStarsOrEmptyWordsNeverLoop) {
    words("1\t\n2\t**\n3\ta.b\n4\t(x)\n5\tzz\n");
    EXPECT_FALSE(NameCheckDataLib::check("plain text"));  // the empty word matches nothing
    EXPECT_FALSE(NameCheckDataLib::check("**"));
    EXPECT_FALSE(NameCheckDataLib::check("axb"));  // "." is no wildcard
    EXPECT_TRUE(NameCheckDataLib::check("a.b"));
    EXPECT_EQ(NameCheckDataLib::replace("(x) a.b zz"), "*** *** **");
}

TEST_F(NameCheckTest, CharacterCountFollowsTheLeadBytes) {
    struct Case {
        std::string text;
        std::size_t count;
    };
    // Stray continuation bytes, the invalid byte fa and a sequence cut short each count as one.
    // The text with a zero byte needs its explicit length, or it would end up empty.
    for (const Case& c : {Case{"", 0}, Case{"a", 1}, Case{"a\xe7\xae\xa1", 2}, Case{"\xc3\xa9", 1},
                          Case{"\xf0\x9f\x98\x80!", 2}, Case{"\x80\x80", 2}, Case{std::string("\0a", 2), 2},
                          Case{"\xfa", 1}, Case{"\xe7\xae", 1}}) {
        EXPECT_EQ(NameCheckDataLib::tab_cutText(c.text), c.count) << c.text;
    }
}

}  // namespace
