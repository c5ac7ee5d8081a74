// The military rank through the whole client against the stand-in: the HUD button asks for the
// rank info and opens the screen; the salary claim and its refusal; a promotion with its rank-up
// popup, whichever of the reply and the new player record comes first, and its refusal; and the
// privileges list.

#include "profile/profile_env.h"

#include "engine/Label.h"
#include "player/PlayerOptData.h"
#include "profile/MilitaryPanel.h"
#include "profile/MilitaryPopups.h"
#include "profile/MilitaryRankDataLib.h"
#include "profile/MilitarySystem.h"
#include "toolkit/List.h"
#include "support/StandinEnv.h"

namespace {

using profiletest::ProfileTest;

// Every label text under a node, depth first (a coloured block's runs included).
void texts(engine::Node* n, std::string& out) {
    if (!n) return;
    if (auto* l = dynamic_cast<engine::Label*>(n)) out += l->string();
    for (const auto& c : n->children()) texts(c.get(), out);
}
std::string allText(engine::Node* n) {
    std::string s;
    texts(n, s);
    return s;
}
bool holds(engine::Node* n, const std::string& text) { return allText(n).find(text) != std::string::npos; }

class MilitaryTest : public ProfileTest {
protected:
    int m_rank = 11;  // index 2
    int m_honour = 500;
    std::string m_gold = "100000";
    nlohmann::json m_military = nlohmann::json::object();
    void adjust() override {
        player()["militaryranktype"] = m_rank;
        player()["militaryrankhon"] = m_honour;
        player()["gold"] = m_gold;
        player()["cash"] = 100;
        scenario()["military"] = m_military;
    }
    void openScreen() {
        ASSERT_NO_FATAL_FAILURE(enterHarbour());
        tap(hud("topLeft", "btn_junxian/btn_vip"));
        ASSERT_TRUE(playUntil([] { return MilitaryPanel::instance() != nullptr; })) << "the rank screen";
        play(5);
    }
    static engine::Node* card(int index) {
        ListItem* item = MilitaryPanel::instance()->list()->getItemAt(index);
        return item ? item->view().get() : nullptr;
    }
    static engine::Button* button(engine::Node* root, std::string_view group) {
        return toolkit::findWidget<engine::Button>(toolkit::findWidget(root, group), group);
    }
    static engine::Node* salary() { return button(MilitaryPanel::instance()->layout(), "btn_red"); }
    static std::string head(std::string_view name) { return labelText(panelWidget(name)); }
};

TEST_F(MilitaryTest, TheHudButtonOpensTheScreenWithTheRankAndTheStripFromRankOne) {
    ASSERT_NO_FATAL_FAILURE(openScreen());
    EXPECT_EQ(received("DceMilitaryRankInfo"), 1);
    EXPECT_FALSE(MilitarySystem::isOpen()) << "the flag is lowered";
    EXPECT_EQ(head("txt_junxian"), MilitaryRankDataLib::getDataByid(11)->name);
    EXPECT_EQ(head("txt_rongyu"), "500");
    EXPECT_EQ(head("txt_comment_2"), "10");
    EXPECT_EQ(head("txt_comment_3"), lang("panel_Military_txt_comment_19") + MilitaryRankDataLib::getDataByindex(3)->name +
                                         lang("panel_Military_txt_comment_20") + "20" + lang("panel_Military_txt_comment_21"));
    ASSERT_EQ(MilitaryPanel::instance()->rows().size(), 4u) << "up to two ranks above the own";
    EXPECT_EQ(MilitaryPanel::instance()->list()->getHeadIndex(), 1) << "index 2 does not scroll";
    // Only the next rank's card carries the promotion, enabled while honour and gold suffice.
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        engine::Node* g = toolkit::findWidget(card(i), "btn_red");
        EXPECT_EQ(visible(g), i == 3);
    }
    EXPECT_TRUE(button(card(3), "btn_red")->isEnabled());
    // Rank 4 asks 800 honour and 50000 gold: only the honour is short.
    auto colourOf = [](engine::Node* c, std::string_view n) { return toolkit::findWidget(c, n)->color(); };
    EXPECT_EQ(colourOf(card(4), "txt_rongyu"), (engine::Color3B{255, 0, 0}));
    EXPECT_EQ(colourOf(card(4), "txt_jinbi"), (engine::Color3B{0, 153, 255}));
    // Rank 1 costs nothing: its cost rows are hidden; it has no right.
    EXPECT_FALSE(visible(toolkit::findWidget(card(1), "txt_rongyu")));
    EXPECT_TRUE(holds(toolkit::findWidget(card(1), "tequan"), lang("panel_Military_txt_comment_13")));
    EXPECT_NE(allText(toolkit::findWidget(card(2), "tequan")).find("+5%"), std::string::npos);
}

TEST_F(MilitaryTest, TheSalaryIsPaidOnceAndTheButtonStaysDisabled) {
    ASSERT_NO_FATAL_FAILURE(openScreen());
    tap(salary());
    ASSERT_TRUE(playUntil([] { return received("DceMilitaryRankGetDailyReward") == 1 && !busy(); }));
    ASSERT_TRUE(playUntil([] { return PlayerOptData::getCash() == 110; })) << "the diamonds of the record";
    EXPECT_EQ(lastToast(), lang("panel_Military_txt_wind_1") + "10" + lang("panel_Military_txt_wind_2"));
    EXPECT_FALSE(static_cast<engine::Button*>(salary())->isEnabled());
    EXPECT_EQ(labelText(toolkit::findWidget(panelWidget("btn_red"), "txt_name")), lang("panel_Military_btn_red_2"));
    EXPECT_TRUE(MilitarySystem::getpkgdata()->hasreward());
}

class MilitaryRefusalTest : public MilitaryTest {
protected:
    void SetUp() override {
        m_military = nlohmann::json::parse(R"({"refuse": ["salary", "promotion"]})");
        MilitaryTest::SetUp();
    }
};

TEST_F(MilitaryRefusalTest, ARefusedClaimOrPromotionOnlyShowsItsToast) {
    ASSERT_NO_FATAL_FAILURE(openScreen());
    tap(salary());
    ASSERT_TRUE(playUntil([] { return lastToast() == lang("panel_Military_txt_wind_3"); }));
    ASSERT_TRUE(playUntil([] { return !busy(); }));
    EXPECT_TRUE(static_cast<engine::Button*>(salary())->isEnabled());
    EXPECT_FALSE(MilitarySystem::getpkgdata()->hasreward());

    tap(button(card(3), "btn_red"));
    ASSERT_TRUE(playUntil([] { return lastToast() == lang("panel_Military_txt_wind_5"); }));
    ASSERT_TRUE(playUntil([] { return !busy(); }));
    EXPECT_EQ(MilitaryUpgrade::instance(), nullptr);
    EXPECT_EQ(PlayerOptData::getMilitaryranktype(), 11);
    EXPECT_EQ(MilitaryPanel::instance()->rows().size(), 4u);
}

// A claim or promotion the server leaves unanswered holds the overlay, which has no time-out of
// its own; a connection that breaks meanwhile is made again, and its auth answer takes the
// overlay down.
class MilitarySilentTest : public MilitaryTest {
protected:
    void SetUp() override {
        m_military = nlohmann::json::parse(R"({"silent": true})");
        MilitaryTest::SetUp();
    }
    void breakAndReconnect() {
        playSeconds(12);
        EXPECT_TRUE(busy()) << "no time-out";
        testsupport::breakConnections(game());
        ASSERT_TRUE(playUntil([] { return !busy(); })) << "the reconnect's auth answer";
        EXPECT_NE(lastToast(), lang("loading_frame_error_1"));
    }
};

TEST_F(MilitarySilentTest, AnUnansweredClaimOrPromotionWaitsForTheConnectionToBeMadeAgain) {
    ASSERT_NO_FATAL_FAILURE(openScreen());
    tap(salary());
    ASSERT_TRUE(busy());
    ASSERT_NO_FATAL_FAILURE(breakAndReconnect()) << "the salary claim's overlay";
    tap(button(card(3), "btn_red"));
    ASSERT_EQ(received("DceMilitaryRankUpgrad"), 1);
    ASSERT_TRUE(busy());
    ASSERT_NO_FATAL_FAILURE(breakAndReconnect()) << "the promotion's overlay";
    EXPECT_NE(MilitaryPanel::instance(), nullptr);
}

// The promotion shows the new rank whether the record comes before the reply or after it.
class MilitaryPromotionTest : public MilitaryTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        m_military["replyFirst"] = GetParam();
        MilitaryTest::SetUp();
    }
};

TEST_P(MilitaryPromotionTest, APromotionOpensTheRankUpPopupAndRefreshesTheScreen) {
    ASSERT_NO_FATAL_FAILURE(openScreen());
    const float firstSlot = card(1)->position().x;
    tap(button(card(3), "btn_red"));
    ASSERT_TRUE(playUntil([] { return MilitaryUpgrade::instance() != nullptr; })) << "the rank-up popup";
    // The arrow plays under an overlay that swallows taps; 0.3 s in the overlay goes and the stars
    // start, and the button closes the popup while they play.
    engine::Node* stars = MilitaryUpgrade::instance()->getChild("right_effect");
    ASSERT_NE(stars, nullptr);
    EXPECT_TRUE(busy());
    EXPECT_TRUE(stars->children().empty());
    play(11);
    EXPECT_FALSE(busy()) << "0.37 s after the popup opened";
    EXPECT_FALSE(stars->children().empty()) << "the stars, 0.37 s after the popup opened";
    ASSERT_TRUE(playUntil([] { return PlayerOptData::getMilitaryranktype() == 12; }));
    play(3);
    // With the reply first, the popup and the screen take the new rank from the record after it.
    const std::string newName = MilitaryRankDataLib::getDataByid(12)->name;
    ASSERT_TRUE(playUntil([newName] { return labelText(panelWidget("txt_right")) == newName; }));
    EXPECT_EQ(head("txt_left"), MilitaryRankDataLib::getDataByid(11)->name);
    tap(toolkit::findWidget<engine::Button>(panelWidget("btn_red"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return MilitaryUpgrade::instance() == nullptr; }));
    ASSERT_TRUE(playUntil([newName] { return labelText(panelWidget("txt_junxian")) == newName; }));
    EXPECT_EQ(head("txt_rongyu"), "200");
    EXPECT_EQ(MilitaryPanel::instance()->rows().size(), 5u) << "one more rank in reach";
    List* strip = MilitaryPanel::instance()->list();
    ASSERT_TRUE(playUntil([strip] { return !strip->isGliding(); }));
    ASSERT_NE(card(2), nullptr);
    EXPECT_NEAR(card(2)->position().x, firstSlot, 1.5) << "index 3 starts the strip at rank 2 (the drag lands within a point)";
}

INSTANTIATE_TEST_SUITE_P(RecordFirstOrReplyFirst, MilitaryPromotionTest, ::testing::Bool());

TEST_F(MilitaryTest, ThePrivilegesListSplitsHeldRanksFromThoseAhead) {
    ASSERT_NO_FATAL_FAILURE(openScreen());
    tap(button(MilitaryPanel::instance()->layout(), "btn_blue"));
    ASSERT_TRUE(playUntil([] { return MilitaryDescPanel::instance() != nullptr; }));
    play(3);
    const auto& rows = MilitaryDescPanel::instance()->rows();
    ASSERT_EQ(rows.size(), 10u) << "two headers and eight ranks";
    using H = MilitaryDescPanel::Header;
    EXPECT_EQ(std::get<H>(rows[0]), H::Held);
    EXPECT_EQ(std::get<const MilitaryRankRow*>(rows[1])->id, 11);
    EXPECT_EQ(std::get<const MilitaryRankRow*>(rows[2])->id, 10);
    EXPECT_EQ(std::get<H>(rows[3]), H::Ahead);
    EXPECT_EQ(std::get<const MilitaryRankRow*>(rows[4])->id, 17) << "the ranks ahead from the top down";
    List* list = MilitaryDescPanel::instance()->list();
    auto row = [list](int i) { return list->getItemAt(i)->view().get(); };
    EXPECT_EQ(labelText(toolkit::findWidget(row(1), "txt_no")), lang("panel_Military_txt_comment_14"));
    EXPECT_TRUE(holds(toolkit::findWidget(row(3), "jieshao"), lang("panel_Military_txt_comment_16")));
    EXPECT_TRUE(visible(toolkit::findWidget(row(2), "bg_yellow")));
    // The top rank's last right has no row: it shows the no-privilege text.
    EXPECT_TRUE(holds(toolkit::findWidget(row(5), "jieshao"), lang("panel_Military_txt_comment_16")));
    EXPECT_TRUE(visible(toolkit::findWidget(row(5), "bg_gray")));
    // A two-line right: the run in its colour closes the first line, the plain text is the second.
    const auto p = MilitaryRights::pieces(MilitaryRightsDataLib::getDataByid(4)->rightname);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[1].text, "+10");
    EXPECT_EQ(p[1].color, (engine::Color3B{0x66, 0xE5, 0x6E}));
    EXPECT_TRUE(p[1].eol);
    EXPECT_EQ(p[2].text, "per claim");
    EXPECT_EQ(p[2].color, (engine::Color3B{255, 255, 255}));
}

}  // namespace

namespace {

// The bonus rule on the loaded tables: the rank's rights of the kind add up (per mille of the
// base, or flat), rounded up once; a rank without rights, or a kind it does not grant, adds 0.
TEST_F(MilitaryTest, TheRanksRightsAddTheirBonusRoundedUpOnce) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    struct Case {
        int rank;
        const char* kind;
        double base;
        long long bonus;
    } cases[] = {
        {10, "1", 100, 0},    // no rights
        {11, "1", 100, 5},    // 50 per mille
        {11, "1", 45, 3},     // 2.25 rounds up
        {11, "10", 100, 0},   // a kind the rank does not grant
        {15, "2", 45, 5},     // 4.5 rounds up
        {14, "3", 1000, 100}, // flat
        {17, "4", 10, 1},     // the missing right 99 adds nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " at " + std::to_string(c.rank));
        PlayerOptData::setMilitaryranktype(c.rank);
        EXPECT_EQ(MilitaryRights::bonus(c.kind, c.base), c.bonus);
    }
}

}  // namespace
