#pragma once
// Fixture for screens: the base fixture, the installed resources (layouts, locale texts), the
// screen toolkit loaded afresh, and a running scene holding the root scene node at the centre
// with its five layers. Helpers make the player's moves and read what the player sees.

#include "support/TestEnv.h"
#include "support/TutorialProbe.h"

#include "engine/Node.h"

#include <string>
#include <string_view>
#include <vector>

class BasePanel;

namespace testsupport {

// The running scene with the root scene node at the centre of the design area and the scene
// manager's layers in it, as the client's main scene has them.
void runMainScene();

// For fixtures that are not screen fixtures: the centre of a node's box in design points, the
// text of a toast (its runs joined), and the text of the newest live toast ("" when none).
engine::Vec2 boxCentre(engine::Node* node);
std::string toastText(engine::Node* toast);
std::string newestToast();

// The sheets a panel asked for as it opened, as screens name them ("shop_goods/shop_goods"),
// without its layout's own. Headless runs have no sheet files, so none is in the cache already.
std::vector<std::string> sheetsOf(const BasePanel& panel);
// What the items-received popup (or the multi-result one) loads for its opener's rewards: its own
// art alone, with the shop goods' pictures, or with the medal icons as well.
enum class RewardArt { Own, Goods, Medals };
std::vector<std::string> rewardPopupSheets(RewardArt art, bool multi = false);

class ScreenEnv : public TestEnv {
protected:
    void SetUp() override;
    void TearDown() override;

    // --- moves ---------------------------------------------------------------------------------
    // A touch that begins and ends at a design point (origin bottom left).
    void tapAt(engine::Vec2 designPoint);
    // A touch that begins at a point, moves by steps to another and ends there.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 5);
    // A tap where the player sees the widget: the centre of what is drawn for it (TapCheck.h).
    void tap(engine::Node* node);
    // A tap on the named widget of the top panel (a failed test when there is none).
    void tap(std::string_view widget);
    // A tap on a widget inside a named group of the top panel ("btn_ok", "btn_red").
    void tap(std::string_view group, std::string_view widget);
    // Design point of the centre of a node's box; and a point outside every panel.
    static engine::Vec2 centreOf(engine::Node* node);
    static engine::Vec2 corner() { return {5, 5}; }

    // --- what the player sees ------------------------------------------------------------------
    static BasePanel* topPanel();
    static std::string topLayout();  // "" with no panel open
    // The named widget of the top panel, or null.
    static engine::Node* widget(std::string_view name);
    static engine::Node* widget(std::string_view group, std::string_view name);
    // Text of a label of the top panel ("" when there is none).
    static std::string text(std::string_view name);
    static std::string text(std::string_view group, std::string_view name);
    static bool shown(engine::Node* node) { return node && node->isVisibleInTree(); }
    // The first node of that name under root, depth first (root itself included), or null.
    static engine::Node* findNamed(engine::Node* root, std::string_view name);
    // The text of the newest live toast, "" when none.
    static std::string lastToast();
    static std::string lang(std::string_view key);

    // --- the tutorial (TutorialProbe.h) ------------------------------------------------------
    static void runTutorial() { testsupport::runTutorial(); }
    static int tutorialSteps() { return testsupport::tutorialSteps(); }
    static void runTutorialBranch(int index) { testsupport::runTutorialBranch(index); }
    using Overlay = TutorialOverlayProbe::State;
    void showTutorialOverlay() { m_overlay.show(); }
    Overlay tutorialOverlay() const { return m_overlay.state(); }

private:
    TutorialOverlayProbe m_overlay;
};

}  // namespace testsupport
