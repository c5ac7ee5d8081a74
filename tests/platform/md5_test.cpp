/*
 * Checks the in-memory digest against known hex values, the file digest against the in-memory one
 * for the same bytes, and a path that does not exist against an empty result plus a log line.
 */
#include "support/TestEnv.h"

#include "platform/Md5.h"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using platform::Md5::ofFile;
using platform::Md5::ofString;

class Md5Test : public testsupport::TestEnv {};

TEST_F(Md5Test, StringsGiveTheKnownLowerCaseDigests) {
    // The explicit length 3 keeps the NUL inside the last text; built from the pointer alone, the
    // string would end after "a".
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
    };
    for (const auto& [text, digest] : cases) EXPECT_EQ(ofString(text), digest) << text;
}

TEST_F(Md5Test, AFileLargerThanOneReadBufferDigestsLikeItsContent) {
    const fs::path file = fs::temp_directory_path() / ("md5-" + std::to_string(getpid()) + ".bin");
    std::string content;
    for (int i = 0; i < 300000; ++i) content.push_back(static_cast<char>(i * 7));
    // The temporary stream is closed at the end of this statement, so all bytes are written before
    // ofFile opens the path.
    std::ofstream(file, std::ios::binary) << content;
    EXPECT_EQ(ofFile(file.string()), ofString(content));
    fs::remove(file);
}

TEST_F(Md5Test, AMissingFileGivesNothingAndALogLine) {
    EXPECT_EQ(ofFile("/nonexistent/velmora/archive.zip"), std::nullopt);
    EXPECT_TRUE(logged("Md5: cannot read file /nonexistent/velmora/archive.zip"));
}

}  // namespace
