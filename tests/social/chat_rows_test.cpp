// The chat's rows as a live server fills them, at the window's default size and at 960x640: names
// of sixteen wide letters and of sixty lines, lines of sixty lines, the longest military ranks and
// a guild leader's bracketed position, on every channel the player writes in. Each row's name,
// rank, guild block and text stand in their boxes, clear of each other and of the next row.

#include "social_env.h"

#include "support/NodeCheck.h"
#include "support/ScreenSizes.h"

#include "profile/MilitaryRankDataLib.h"

#include <functional>

namespace {

constexpr const char* kWide = "WWWWWWWWWWWWWWWW";
// Military ranks of the sample table: one long word, and the longest title of two words.
constexpr int kCommander = 13, kFleetAdmiral = 17;

std::string sixtyLines(const std::string& first) {
    std::string out = first;
    for (int i = 2; i <= 60; ++i) out += "\nline " + std::to_string(i);
    return out;
}

class ChatRowsTest : public testsupport::AtScreenSize<socialtest::SocialEnv> {
protected:
    static DseChatMsg row(int type, const std::string& uid, const std::string& name, int rank, const std::string& content) {
        DseChatMsg m = line(type, uid, name, content);
        m.set_militaryranktype(rank);
        m.set_viplevel(3);
        return m;
    }
    // The visible rank titles of the channel's cells on show, each with its drawn lines.
    static std::vector<std::pair<std::string, size_t>> rankTitles(ChatOptData::Channel c) {
        std::vector<std::pair<std::string, size_t>> out;
        for (const auto& d : ChatPanel::list(c)->getDisplayItems())
            for (const char* name : {"txt_junxian", "totxt_junxian"})
                if (auto* l = d.item ? toolkit::findWidget<engine::Label>(d.item->view().get(), name) : nullptr;
                    l && l->isVisible())
                    out.emplace_back(l->string(), l->lines().size());
        return out;
    }
};

TEST_P(ChatRowsTest, NamesRanksAndTextsOfALiveServerStandInTheirBoxesOnEveryChannel) {
    for (int type : {0, 1, 3}) {
        serverSends(row(type, "20001", kWide, kFleetAdmiral, "Anyone up for the third campaign tonight?"));
        serverSends(row(type, "20002", sixtyLines("Tobin Crane"), kCommander, sixtyLines("Muster at the ports")));
        DseChatMsg leader = row(type, "20003", kWide, kCommander, "The research centre is worth it.");
        leader.set_pos(0);
        serverSends(leader);
    }
    DseChatMsg mine = row(2, ownUid(), "Captain Ardent", kFleetAdmiral, sixtyLines("Fair winds"));
    mine.set_destname(kWide);
    serverSends(mine);
    serverSends(row(2, "20002", sixtyLines("Tobin Crane"), kCommander, "To you, captain"));
    DseChatMsg toTall = row(2, ownUid(), "Captain Ardent", kCommander, "And back");
    toTall.set_destname(sixtyLines("Tobin Crane"));
    serverSends(toTall);
    openChat();

    const std::string commander = MilitaryRankDataLib::getDataByid(kCommander)->name;
    const std::string admiral = MilitaryRankDataLib::getDataByid(kFleetAdmiral)->name;
    const struct {
        int tab;
        ChatOptData::Channel channel;
    } tabs[] = {{ChatPanel::TAB_WORLD, ChatOptData::WORLD},
                {ChatPanel::TAB_GUILD, ChatOptData::GUILD},
                {ChatPanel::TAB_PERSONAL, ChatOptData::PERSONAL},
                {ChatPanel::TAB_CAMP, ChatOptData::CAMP}};
    for (const auto& t : tabs) {
        SCOPED_TRACE(t.tab);
        press(tabButton(t.tab));
        play(30);
        ASSERT_EQ(ChatPanel::getOpenType(), t.tab);
        EXPECT_EQ(testsupport::screenFaults(ChatPanel::instance()->layout()), "");
        // Each title whole, on one line, as the table names it.
        const auto titles = rankTitles(t.channel);
        ASSERT_FALSE(titles.empty());
        for (const auto& [title, lines] : titles) {
            EXPECT_TRUE(title == commander || title == admiral) << title;
            EXPECT_EQ(lines, 1u) << title;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ChatRowsTest, testsupport::kScreenSizes, testsupport::screenSizeName);

}  // namespace
