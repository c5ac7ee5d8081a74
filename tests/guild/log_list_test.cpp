// The guild log of a guild with more entries than its window shows: it opens with rows down to the
// window's foot, and a drag begun there, through the touch dispatcher, brings the oldest entry into
// view.

#include "guild_env.h"
#include "../social/list_strip.h"
#include "support/NodeCheck.h"

#include "guild/GuildManagePanel.h"

namespace {

using socialtest::dragUpFromTheFoot;
using socialtest::rowInView;

class GuildLogListTest : public guildtest::GuildEnv {
protected:
    static constexpr int kEntries = 12;
    nlohmann::json guildScenario() const override {
        nlohmann::json s = GuildEnv::guildScenario();
        nlohmann::json logs = nlohmann::json::array();
        for (int i = 1; i <= kEntries; ++i) logs.push_back({{"name", "Isolde Marr"}, {"type", 9}, {"ago", 600 * i}});
        s["guilds"][0]["logs"] = logs;
        s["mine"] = "70001";
        s["pos"] = 0;
        return s;
    }
};

TEST_F(GuildLogListTest, OpensWithRowsDownToTheWindowsFootAndADragThereBringsTheOldestEntryIntoView) {
    tapGuildBuilding();
    ASSERT_TRUE(playUntil([] { return GuildManagePanel::instance() != nullptr; })) << "the guild screen";
    settle();
    List* log = GuildManagePanel::instance()->logList();
    ASSERT_NE(log, nullptr);
    ASSERT_FALSE(rowInView(log, kEntries));
    EXPECT_EQ(testsupport::screenFaults(), "") << "no empty strip while entries wait below";
    dragUpFromTheFoot(log, 200, [this](int n) { play(n); });
    EXPECT_TRUE(rowInView(log, kEntries));
}

}  // namespace
