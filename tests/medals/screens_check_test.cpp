// Every decoration screen and the medal chain read well: the node-tree check finds no label off its
// plate, covered, overlapping another, and no caption beyond its button.

#include "medals_env.h"

#include "medals/DecorationChangePanel.h"
#include "medals/DecorationGeneratePanel.h"
#include "medals/DecorationInfoPanel.h"
#include "medals/DecorationListPanel.h"
#include "medals/DecorationResultPanels.h"
#include "medals/DecorationSearchPanels.h"
#include "medals/DecorationSmallPanels.h"
#include "medals/DecorationUpgradePanel.h"
#include "medals/MedalDataLib.h"
#include "medals/MedalPanel.h"
#include "support/NodeCheck.h"

namespace {

using namespace medalstest;

// Walks the decoration screens and the medal chain through the states a player can reach and runs
// one layout check on each. SetUp supplies a player, a ship and a stock of decorations. Each test
// then opens a screen directly or through a server reply and calls check, which compares the fault
// text with an empty string. closeAll separates groups of screens, so that panels left from one do
// not cover the next.
class ScreensCheckTest : public MedalsEnv {
protected:
    // Level 45 clears both gates, 35 for the medal chain and 40 for decorations, and VIP 12 clears
    // the 10 that the fifty-search needs.
    void SetUp() override {
        MedalsEnv::SetUp();
        givenPlayer(45, 2000000, 12);
        PlayerOptData::setCash(5000);
        sendShips({ship("501", shipstest::ARDEN, 20, "Resolute")});
        // One worn decoration and five free ones, two of them feed-only kinds. They are only
        // stored here; each test sends them itself.
        m_souls = {{"a", ADMIRAL, 0, "501"}, {"b", SHARP, 400, ""}, {"c", SWIFT, 800, ""}, {"d", SCRAP, 100, ""},
                   {"e", GUNNER, 300, ""}, {"f", CLASP, 0, ""}};
    }
    // The steps run first so that opening animations do not count as faults. Nodes in over are
    // allowed to lie on top of others.
    void check(const char* what, const std::vector<engine::Node*>& over = {}) {
        steps(5);
        EXPECT_EQ(testsupport::screenFaults(nullptr, over), "") << "on " << what;
    }
    // The atlas link's underline is a second label drawn over the first on purpose.
    static std::vector<engine::Node*> underline() {
        // Gives an empty list when the list screen is closed or the link has no child, so nothing
        // is exempted then.
        DecorationListPanel* list = DecorationListPanel::instance();
        engine::Node* link = list ? find(list->layout(), "atlas_link") : nullptr;
        return link && !link->children().empty() ? std::vector<engine::Node*>{link->children().front().get()}
                                                  : std::vector<engine::Node*>{};
    }
    void closeAll() {
        BasePanel::CloseAllPanel();
        BasePanel::flushClosed();
        steps(2);
    }
    std::vector<Soul> m_souls;
};

TEST_F(ScreensCheckTest, SearchScreensAndResults) {
    openSearch(m_souls, 1);
    check("the search screen");
    DecorationQuickSystem::openPanel();
    check("the quick search");
    // Seven finds leave the last row short, which brings in the note under cell 7; ten would show
    // none.
    sendSoul(2, 0, {WARD, SHARP, ADMIRAL, GUNNER, BULWARK, SWIFT, COPPER});
    check("the ten-result");
    closeAll();
    openSearch(m_souls, 1);
    DecorationSeniorSystem::openPanel();
    check("the senior search");
    // Ten finds and four bonus kinds fill all 14 cells.
    sendSoul(4, 0, std::vector<int>(10, LIFELINE), {SHARP, SWIFT, ADMIRAL, GUNNER});
    check("the senior ten-result");
    DecorationResultPanel::instance()->closePanel();
    // For a fifty-search the second list holds counts by quality, here 12 of quality 1 and 20 of
    // quality 2, not kinds.
    sendSoul(6, -2, {WARD, SHARP, ADMIRAL, GUNNER, BULWARK}, {12, 20, 9, 5, 1}, 300, 40);
    check("the fifty-result");
    closeAll();
    DecorationDescSystem::openPanel();
    check("the rules popup");
}

TEST_F(ScreensCheckTest, ListInfoUpgradeChangeAndTotals) {
    sendList(m_souls, 0);
    DecorationListSystem::openPanel();
    check("the list", underline());
    // The list stays open beneath the card, so its underline still needs the exemption.
    DecorationInfoSystem::openPanel(*DecorationDataSystem::getDecDataBySid("b"), nullptr);
    check("the info card", underline());
    closeAll();
    DecorationUpgradeSystem::openPanel(*DecorationDataSystem::getDecDataBySid("c"));
    DecorationUpgradePanel::instance()->onCandidate(1);
    check("the upgrade screen");
    DecorationUpgradePanel::instance()->onAuto();
    check("the quality dialog");
    closeAll();
    DecorationChangeSystem::openPanel(0, 0, {}, "502", nullptr);
    check("the change screen");
    closeAll();
    DecorationShipInfoSystem::openPanel({"a", "b", "0", "c"});
    check("the ship totals");
}

TEST_F(ScreensCheckTest, TheMedalChain) {
    MedalDataLib::open();
    DseMedalData m;
    m.set_juniorstar(12);
    m.set_seniorstar(4);
    m.set_medal(2);
    serverSends(m);
    ASSERT_NE(MedalPanel::instance(), nullptr);
    check("the medal chain");
}

}  // namespace
