/*
 * Opens the camp screen with a recommended camp, taps cards and buttons, and reads the selection
 * and the badge back from the widgets. The two are checked apart because a tap moves the selection
 * while the badge stays on the recommendation. Camps are numbers in the code and card names in the
 * layout: 1 is justice, 2 is iron and 3 is glory. Confirming leads on to the portrait screen,
 * which receives the chosen number.
 */
#include "screen_support.h"

#include "login/ChooseCampPanel.h"
#include "login/ChoosePersonPanel.h"
#include "login/ChooseSystem.h"

namespace {

using logintest::LoginScreenTest;

class CampScreenTest : public LoginScreenTest {
protected:
    static ChooseCampPanel* camp() { return ChooseCampPanel::instance(); }
    static engine::Node* card(const char* name) { return camp()->getChild(name); }
    static bool visibleIn(const char* cardName, const char* child) {
        // The search starts at the card because all three cards use the same child names. A
        // misspelt name would be dereferenced as null.
        return toolkit::findWidget(card(cardName), child)->isVisible();
    }
    static void expectSelected(const char* chosen) {
        for (const char* c : {"justice", "iron", "glory"}) {
            const bool sel = std::string_view(c) == chosen;
            EXPECT_EQ(visibleIn(c, "introduce"), sel) << c;
            EXPECT_EQ(visibleIn(c, "tx_node"), sel) << c;
            // The scale is compared with its final value, so after a change of selection enough
            // frames have to pass before this is called.
            EXPECT_FLOAT_EQ(card(c)->scaleX(), sel ? 1.0f : 0.9f) << c;
        }
    }
    static void expectBadge(const char* recommended) {
        for (const char* c : {"justice", "iron", "glory"}) {
            // A null recommendation means that no card carries the badge. The pointer is tested
            // first because a string_view must not be built from null.
            const bool on = recommended && std::string_view(c) == recommended;
            // The glory card names its corner widget differently from the other two.
            const char* corner = std::string_view(c) == "glory" ? "ng_item" : "bg_item";
            EXPECT_EQ(visibleIn(c, "text"), on) << c;
            EXPECT_EQ(visibleIn(c, corner), on) << c;
            EXPECT_EQ(visibleIn(c, "tx_text_node"), on) << c;
        }
    }
};

TEST_F(CampScreenTest, RecommendedCampIsMarkedAndSelected) {
    // The overlay is raised by hand, as it would be while the request is running, so that the
    // busy() check below shows the reply lowering it.
    LoadingFrame_Show();
    ChooseSystem::onWeakCamp(2);  // the reply of the recommended-camp request
    ASSERT_NE(camp(), nullptr);
    seconds(0.5);
    EXPECT_FALSE(busy());
    EXPECT_FALSE(camp()->isShadowClose());
    expectBadge("iron");
    expectSelected("iron");
    EXPECT_EQ(ChooseCampPanel::selectedCamp(), 2);
    EXPECT_EQ(labelText(card("iron"), "txt_name"), lang("panel_choosecamp_btn_iron"));
    EXPECT_EQ(labelText(toolkit::findWidget(card("iron"), "introduce"), "txt_name"), lang("panel_choosecamp_txt_iron"));
    for (int i = 1; i <= 5; ++i) {
        const std::string name = "context_" + std::to_string(i);
        EXPECT_EQ(widget(name)->isVisible(), i > 3) << name;
        EXPECT_EQ(text(name), lang("panel_choosecamp_txt_random_" + std::to_string(i)));
    }
    EXPECT_EQ(text("btn_red", "txt_name"), lang("panel_choosecamp_btn_red"));
    // The glow and the badge play looping animations.
    EXPECT_FALSE(toolkit::findWidget(card("iron"), "tx_node")->children().empty());
    EXPECT_FALSE(toolkit::findWidget(card("iron"), "tx_text_node")->children().empty());
}

TEST_F(CampScreenTest, TappingACardMovesTheSelectionButNotTheBadge) {
    ChooseCampPanel::open(2);
    tap("glory", "btn_glory");
    frames(40);
    expectSelected("glory");
    expectBadge("iron");
    EXPECT_EQ(ChooseCampPanel::selectedCamp(), 3);
}

TEST_F(CampScreenTest, NoValidRecommendationSelectsNothingAndConfirmWaitsForACard) {
    ChooseCampPanel::open(0);
    expectBadge(nullptr);
    for (const char* c : {"justice", "iron", "glory"}) EXPECT_FALSE(visibleIn(c, "introduce"));
    // With 0 as the recommendation nothing is selected, so confirming has no camp to hand over and
    // the screen stays.
    tap("btn_red", "btn_red");
    EXPECT_EQ(topLayout(), "panel_choose_camp");

    tap("justice", "btn_justice");
    tap("btn_red", "btn_red");
    ASSERT_EQ(topLayout(), "panel_choose_person");
    EXPECT_EQ(ChoosePersonPanel::instance()->camp(), 1);
    EXPECT_FALSE(ChoosePersonPanel::random());
}

TEST_F(CampScreenTest, BackFromThePortraitScreenKeepsTheSelectedCard) {
    ChooseCampPanel::open(1);
    tap("iron", "btn_iron");
    tap("btn_red", "btn_red");
    ASSERT_EQ(topLayout(), "panel_choose_person");
    tap("btn_close", "btn");
    BasePanel::flushClosed();
    ASSERT_EQ(topLayout(), "panel_choose_camp");
    EXPECT_TRUE(shown(camp()->layout()));
    frames(40);
    expectSelected("iron");
    // The recommendation was 1, so the 2 here can only come from the tap made before the portrait
    // screen opened.
    EXPECT_EQ(ChooseCampPanel::selectedCamp(), 2);
}

}  // namespace
