// The reward popups in the running client: which rewards glow, and the lucky goddess's forms of
// both popups with their badge and reveal, over the goddess's wheel screen as a draw leaves them.
#include "support/ClientStandinEnv.h"
#include "support/ScreenEnv.h"

#include "engine/Label.h"
#include "frame/Config_LocaleText.h"
#include "frame/Constants.h"
#include "luckydraws/LuckGirlPanel.h"
#include "luckydraws/LuckGirlSystem.h"
#include "parts/PartTables.h"
#include "player/BagTenOpenPanel.h"
#include "player/ItemsShowPanel.h"
#include "toolkit/BasePanel.h"
#include "toolkit/LoadingFrame.h"

#include <string>
#include <vector>

namespace {

using Config_LocaleText::lang;
using namespace Constants;

engine::Node* find(engine::Node* root, std::string_view name) {
    if (!root) return nullptr;
    if (root->name() == name) return root;
    for (const auto& c : root->children())
        if (engine::Node* n = find(c.get(), name)) return n;
    return nullptr;
}

std::string labelOf(engine::Node* n) {
    auto* l = dynamic_cast<engine::Label*>(n);
    return l ? l->string() : std::string("<none>");
}

class RewardClientTest : public testsupport::ClientStandinEnv {
protected:
    void SetUp() override {
        ClientStandinEnv::SetUp();
    }
    void TearDown() override {
        ClientStandinEnv::TearDown();
    }
    // The last draw of the lucky goddess as its controller keeps it: its rewards and the wheel
    // slots won, whose count is the pool percentage.
    void lastDraw(std::vector<RewardRecord> real, std::vector<RewardRecord> wheel) {
        m_real = std::move(real);
        m_wheel = std::move(wheel);
        LuckGirlSystem::DrawAnswer a;
        for (const auto& r : m_wheel) a.droplist.push_back({r.type, r.id, r.count});
        for (const auto& r : m_real) a.reallist.push_back({r.type, r.id, r.count});
        LuckGirlSystem::setLuckyGoddess(a);
    }
    // The goddess's wheel screen, opened from the harbour on the stand-in's pool.
    void openWheel() {
        LuckGirlSystem::openFromHarbour();
        ASSERT_TRUE(playUntil([] { return LuckGirlPanel::isOpen(); })) << "the wheel screen";
        play(3);
    }
    // What the popups' follow-ups did: the wheel's light walks again (the idle loop), its lit
    // slot is drawn (the ticker), and the paid draws went to the server.
    void noteGoddess(int charges) {
        LuckGirlPanel* wheel = LuckGirlPanel::instance();
        if (!wheel) return;
        const int lit = wheel->litSlot();
        frames(1);
        engine::Node* effect = toolkit::findWidget(toolkit::findWidget(wheel->getChild("item_list"),
                                                                       "item_" + std::to_string(wheel->litSlot())),
                                                   "effect");
        const bool drawn = effect && effect->isVisible();
        play(31);
        if (wheel->litSlot() != lit) m_goddess.push_back("idle loop");
        if (drawn) m_goddess.push_back("ticker");
        if (sent("DceLuckyGoddnessForCharge") > charges) m_goddess.push_back(m_ten ? "ten more" : "one more");
    }
    bool m_ten = false;
    // The rows of the items-received popup, or the shown slots of the multi-result popup, in order.
    static std::vector<engine::Node*> rewardCells() {
        std::vector<engine::Node*> out;
        if (BagChestOpenPanel* p = BagChestOpenPanel::instance()) {
            for (const auto& cell : p->getChild("huadong")->children()) out.push_back(cell.get());
        } else if (BagTenOpenPanel* p = BagTenOpenPanel::instance()) {
            for (const auto& row : p->getChild("huadong")->children())
                for (int j = 1; j <= 5; ++j)
                    if (engine::Node* slot = toolkit::findWidget(row.get(), "item_" + std::to_string(j)); slot && slot->isVisible())
                        out.push_back(slot);
        }
        return out;
    }
    static std::vector<bool> glows() {
        std::vector<bool> out;
        for (engine::Node* cell : rewardCells()) out.push_back(find(cell, "glow") != nullptr);
        return out;
    }
    static engine::Node* layout() {
        BasePanel* top = BasePanel::topPanel();
        return top ? top->layout() : nullptr;
    }
    static bool covered() { return LoadingFrame::overlay() != nullptr; }

    std::vector<RewardRecord> m_real, m_wheel;
    std::vector<std::string> m_goddess;
};

// Parts of quality 4 and 5 glow (6 does not), medals only at 5, diamonds always, in both popups.
// The parts table's turret, Tidebreaker and Admiralty Battery are of quality 4, 5 and 6.
TEST_F(RewardClientTest, PreciousRewardsGlowInBothPopups) {
    ASSERT_EQ(PartDataLib::getPartById(103)->quality, 4);
    ASSERT_EQ(PartDataLib::getPartById(6)->quality, 5);
    ASSERT_EQ(PartDataLib::getPartById(601)->quality, 6);
    const std::vector<RewardRecord> records = {{DROP_TYPE_PARTS, 103, 1},   {DROP_TYPE_PARTS, 6, 1},
                                               {DROP_TYPE_PARTS, 601, 1},   {DROP_TYPE_XUNZHANG, 40501, 1},
                                               {DROP_TYPE_XUNZHANG, 50601, 1}, {DROP_TYPE_CASH, 0, 50},
                                               {DROP_TYPE_GOLD, 0, 100}};
    const std::vector<bool> expected = {true, true, false, false, true, true, false};
    BagChestOpenPanel::openDetails(records);
    ASSERT_NE(BagChestOpenPanel::instance(), nullptr);
    EXPECT_EQ(glows(), expected);
    BagChestOpenPanel::close();

    BagTenOpenPanel::open(records);
    ASSERT_NE(BagTenOpenPanel::instance(), nullptr);
    EXPECT_EQ(glows(), expected);
}

TEST_F(RewardClientTest, TheGoddessSingleDrawBadgesItsDiamondsAndRevealsThemUnderTheOverlay) {
    ASSERT_NO_FATAL_FAILURE(openWheel());
    lastDraw({{DROP_TYPE_CASH, 0, 50}, {DROP_TYPE_ITEM, 1301, 2}, {DROP_TYPE_CASH, 0, 80}},
             {{0, 0, 30}, {0, 0, 5}, {0, 0, 60}});
    // The draw's rewards, and diamonds that no slot of the draw won.
    LuckGirlPanel::showDraw({m_real[0], m_real[1], m_real[2], {DROP_TYPE_CASH, 0, 70}}, false);
    ASSERT_NE(BagChestOpenPanel::instance(), nullptr);
    EXPECT_EQ(labelOf(find(layout(), "txt_name")), lang("panel_bagchestopen_txt_title"));
    EXPECT_EQ(labelOf(find(find(layout(), "btn_one"), "txt_name")), lang("panel_luckgirl_txt_comment_36"));
    const std::vector<engine::Node*> rows = rewardCells();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(labelOf(find(rows[0], "luck_percent")), "30%");
    EXPECT_EQ(find(rows[1], "luck_corner"), nullptr);
    EXPECT_EQ(labelOf(find(rows[2], "luck_percent")), "60%");
    EXPECT_NE(find(rows[3], "luck_corner"), nullptr);
    EXPECT_EQ(find(rows[3], "luck_percent"), nullptr);

    // The reveal: the invisible overlay and the picture after 0.3 s, the goddess 0.5 s later,
    // both gone 2 s after that.
    play(6);  // 0.2 s
    EXPECT_FALSE(covered());
    play(6);
    EXPECT_TRUE(covered());
    EXPECT_NE(layout()->getChildByTag(9981), nullptr);
    play(15);
    EXPECT_NE(find(layout(), "luck_girl"), nullptr);
    play(60);
    EXPECT_FALSE(covered());
    EXPECT_EQ(layout()->getChildByTag(9981), nullptr);

    const int charges = sent("DceLuckyGoddnessForCharge");
    AppEnv::tap(toolkit::findWidget(find(layout(), "btn_one"), "btn_blue"));
    EXPECT_EQ(BagChestOpenPanel::instance(), nullptr);
    noteGoddess(charges);
    EXPECT_EQ(m_goddess, (std::vector<std::string>{"idle loop", "ticker", "one more"}));
}

TEST_F(RewardClientTest, TheGoddessTenDrawsNameTheirDiamondsAndDrawTenMore) {
    ASSERT_NO_FATAL_FAILURE(openWheel());
    m_ten = true;
    lastDraw({{DROP_TYPE_CASH, 0, 50}, {DROP_TYPE_ITEM, 1301, 2}}, {{0, 0, 30}, {0, 0, 5}});
    LuckGirlPanel::showDraw(m_real, true);
    ASSERT_NE(BagTenOpenPanel::instance(), nullptr);
    EXPECT_EQ(labelOf(find(layout(), "txt_name")), lang("panel_bagchestopen_txt_title"));
    EXPECT_EQ(labelOf(find(find(layout(), "btn_rebuy"), "txt_name")), lang("panel_luckgirl_txt_comment_37"));
    const std::vector<engine::Node*> slots = rewardCells();
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(labelOf(find(slots[0], "item_name")), "50" + lang("panel_reward_txt_comment_2"));
    EXPECT_EQ(labelOf(find(slots[0], "luck_percent")), "30%");
    EXPECT_FALSE(find(slots[0], "item_count")->isVisible());
    EXPECT_EQ(find(slots[1], "luck_corner"), nullptr);
    play(12);
    EXPECT_TRUE(covered());
    play(90);
    EXPECT_FALSE(covered());

    const int charges = sent("DceLuckyGoddnessForCharge");
    AppEnv::tap(toolkit::findWidget(find(layout(), "btn_rebuy"), "btn_blue"));
    EXPECT_EQ(BagTenOpenPanel::instance(), nullptr);
    noteGoddess(charges);
    EXPECT_EQ(m_goddess, (std::vector<std::string>{"idle loop", "ticker", "ten more"}));
}

// Closing a popup during its reveal (all panels closed to go elsewhere) takes the reveal's
// overlay with it: nothing is left to swallow the player's touches.
TEST_F(RewardClientTest, APopupClosedDuringItsRevealLeavesNoOverlay) {
    lastDraw({{DROP_TYPE_CASH, 0, 50}}, {{0, 0, 30}});
    for (bool ten : {false, true}) {
        SCOPED_TRACE(ten ? "multi-result" : "items received");
        LuckGirlPanel::showDraw(m_real, ten);
        play(15);  // 0.5 s: the reveal covers the screen
        ASSERT_TRUE(covered());
        BasePanel::CloseAllPanel();
        EXPECT_FALSE(BagChestOpenPanel::instance() != nullptr || BagTenOpenPanel::instance() != nullptr);
        EXPECT_FALSE(covered());
        play(90);
        EXPECT_FALSE(covered());
    }
}

}  // namespace
