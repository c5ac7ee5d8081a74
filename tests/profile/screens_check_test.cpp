// The settings screen and the screens of its rows read well on the App Store build, where the
// share row shows: no label off its plate, covered, overlapping another, or beyond its button.

#include "profile/profile_env.h"

#include "profile/ContactGMPanel.h"
#include "profile/ExchangeGiftsPanel.h"
#include "profile/InvitationCodeSystem.h"
#include "profile/ShareSystem.h"
#include "profile/StrategyPanel.h"
#include "support/NodeCheck.h"

namespace {

using profiletest::ProfileTest;

class ProfileScreensCheckTest : public ProfileTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        m_channel = GetParam();
        ProfileTest::SetUp();
    }
    void check(const char* what) {
        play(5);
        EXPECT_EQ(testsupport::screenFaults(nullptr, {}), "") << "on " << what;
    }
};

TEST_P(ProfileScreensCheckTest, SettingsAndTheScreensOfItsRows) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openSettings());
    check("the settings screen");
    ExchangeGiftsPanel::create();
    check("the gift code");
    ExchangeGiftsPanel::close();
    ContactGMPanel::create();
    ContactGMPanel::instance()->titleBox()->enterText("A title of twenty chr");
    ContactGMPanel::instance()->messageBox()->enterText(std::string(100, 'w'));
    check("the game-master message");
    ContactGMPanel::close();
    InvitationCodeSystem::openPanel();
    check("the invitation code");
    InvitationCodePanel::instance()->closePanel();
    ShareSystem::showShareAlert();
    check("the share popup");
    AlertShare::instance()->closePanel();
    SystemSetingPanel::close();
    StrategyPanel::create();
    check("the help page");
    StrategyPanel::close();
}

INSTANTIATE_TEST_SUITE_P(OwnAndAppStore, ProfileScreensCheckTest, ::testing::Values(1, 44));

}  // namespace
