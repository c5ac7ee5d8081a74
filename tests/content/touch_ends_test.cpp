// Every tap of the screens goes through the toolkit's one guarded way (toolkit::onTapped, which
// text links use too): a handler written by hand that acts when a touch ends is how a cancelled
// touch, or one lifted off its widget, came to act. Outside the engine and the toolkit's touch
// rules and lists, only the files listed here read the end of a touch themselves, each for a
// gesture that is no tap; the list names why, and each entry still does so.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::map<std::string, std::string> kOwnEnds = {
    {"arena/ArenaPanel.cpp", "made-up touch events that scroll its list to a row"},
    {"frame/ContentSlider.cpp", "dragged content, which hands a still release to its owner's tap"},
    {"lineup/CardPager.cpp", "the line-up's card pager's drag, which hands a still release to its tap"},
    {"lineup/FormationPanel.cpp", "a ship dragged from slot to slot"},
    {"lineup/StaffPanel.cpp", "a card dragged from slot to slot"},
    {"toolkit/BasePanel.cpp", "the backdrop, which closes the panel for a touch that ends outside it"},
};

bool ownTouchRules(const std::string& rel) {
    return rel.rfind("engine/", 0) == 0 || rel == "toolkit/TouchRules.h" || rel.rfind("toolkit/List", 0) == 0;
}

TEST(TouchEndsTest, OnlyTheListedGesturesReadTheEndOfATouchThemselves) {
    const fs::path src = fs::path(VELMORA_SOURCE_DIR) / "src";
    std::set<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string rel = fs::relative(entry.path(), src).generic_string();
        if (ownTouchRules(rel)) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        if (text.str().find("TouchPhase::Ended") != std::string::npos) found.insert(rel);
    }
    for (const std::string& rel : found)
        EXPECT_TRUE(kOwnEnds.count(rel)) << rel << " acts on the end of a touch by hand: a tap is toolkit::onTapped";
    for (const auto& [rel, why] : kOwnEnds) EXPECT_TRUE(found.count(rel)) << rel << " is listed (" << why << ") but no longer reads the end";
}

}  // namespace
