// The login screen's server line through the whole client against the stand-in's web service: the
// default server the service names, then one the player chooses from the list, each on one line on
// its plate, left of "Change", on the window's default size and on the 3:2 screen.

#include "game/client_env.h"

#include "login/ServerChoosePanel.h"
#include "support/NodeCheck.h"
#include "support/ScreenSizes.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

using clienttest::ClientTest;

class ServerLineTest : public testsupport::AtScreenSize<ClientTest> {
protected:
    static engine::Node* line() { return toolkit::findWidget(LoginUI::tree(), "btn_choose_server"); }
    static std::string lineOf(const std::string& id, const std::string& name) {
        return id + Config_LocaleText::lang("panel_login_regeion") + "\u2014" + name;
    }
    // The line holds `text`, drawn within its box on the plate, left of "Change": on one line where
    // it fits there at a readable size (`oneLine`), else in the lines its box holds.
    void expectOnThePlate(const std::string& text, bool oneLine) {
        ASSERT_TRUE(playUntil([&] { return labelText(toolkit::findWidget(line(), "txt_serve")) == text; }, 30 * 10))
            << labelText(toolkit::findWidget(line(), "txt_serve"));
        play(2);
        auto* serve = toolkit::findWidget<engine::Label>(line(), "txt_serve");
        if (oneLine) {
            EXPECT_EQ(serve->lines().size(), 1u) << text;
        }
        engine::Director::instance().measureDrawn();
        const auto& d = engine::Director::instance();
        const std::optional<engine::Rect> name = d.drawnRect(*serve),
                                          change = d.drawnRect(*toolkit::findWidget(line(), "txt_enter")),
                                          plate = d.drawnRect(*toolkit::findWidget(line(), "btn"));
        ASSERT_TRUE(name && change && plate);
        EXPECT_LE(name->size.height, serve->dimensions().height) << text;
        EXPECT_LT(name->maxX(), change->minX()) << text;
        EXPECT_TRUE(name->minX() >= plate->minX() && name->maxX() <= plate->maxX() && name->minY() >= plate->minY() &&
                    name->maxY() <= plate->maxY())
            << text;
        EXPECT_EQ(testsupport::screenFaults(), "") << text;
    }
};

TEST_P(ServerLineTest, TheServerStandsOnOneLineOnItsPlateLeftOfChange) {
    const std::string far = "Harbour of the Northern Lights beyond the Storm Coast";
    web().login().setRegions({{1, "Harbour of Dawn", 1}, {2, far, 1}}, 1);
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_NO_FATAL_FAILURE(passNotice());
    ASSERT_TRUE(playUntil([] { return PasswordLoginPanel::instance() != nullptr; })) << "the account screen";
    tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(PasswordLoginPanel::instance()->layout(), "btn_exper"), "btn"));
    ASSERT_TRUE(playUntil([] { return PasswordLoginPanel::instance() == nullptr; })) << "the visitor account";
    ASSERT_NO_FATAL_FAILURE(expectOnThePlate(lineOf("1", "Harbour of Dawn"), true));

    tap(toolkit::findWidget<engine::Button>(line(), "btn"));
    ASSERT_TRUE(playUntil([] { return ServerChoosePanel::instance() != nullptr && !busy(); })) << "the server list";
    play(5);
    const auto& cells = ServerChoosePanel::instance()->serverCells();
    const auto chosen = std::find_if(cells.begin(), cells.end(), [](const auto& c) { return c.id == "2"; });
    ASSERT_NE(chosen, cells.end());
    tap(chosen->button);
    ASSERT_TRUE(playUntil([] { return ServerChoosePanel::instance() == nullptr; }));
    ASSERT_NO_FATAL_FAILURE(expectOnThePlate(lineOf("2", far), false));
}

INSTANTIATE_TEST_SUITE_P(Screens, ServerLineTest, testsupport::kScreenSizes, testsupport::screenSizeName);

}  // namespace
