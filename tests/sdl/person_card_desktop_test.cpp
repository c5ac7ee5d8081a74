// The player card as a player reaches it on the desktop: the whole client in a real window
// (software renderer on a private X server) against the in-process stand-in of the sample
// scenario, its player at the second military rank. A click on the harbour's portrait opens the
// card once the fleet reply is in; the saved frame shows it.

#include "HarbourDesktopEnv.h"

#include "harbour/BaseUI.h"
#include "profile/PersonInfPanel.h"
#include "support/NodeCheck.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/SceneSystem.h"

namespace {

class PersonCardDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    PersonCardDesktopTest() : HarbourDesktopEnv("velmora-person-card") {}
    void adjustScenario(standin::Scenario& scenario) override { scenario.player["militaryranktype"] = 11; }
    static engine::Node* portrait() {
        BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
        engine::Node* holder = ui ? ui->widget("topLeft", "headImg") : nullptr;
        return holder ? holder->getChildByName("portrait") : nullptr;
    }
};

TEST_F(PersonCardDesktopTest, ThePortraitOpensTheCardOverTheHarbour) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    playUntil([] { return LoadingFrame::overlay() == nullptr; });
    play(10);
    const sdltest::Picture harbour = shot("1-harbour.png");

    ASSERT_NE(portrait(), nullptr);
    click(portrait());
    ASSERT_TRUE(playUntil([] { return PersonInfPanel::instance() != nullptr; })) << "the player card";
    play(30);
    const sdltest::Picture card = shot("2-card.png");
    EXPECT_EQ(sdltest::clearedSamples(card, 1136, 640), 0);
    EXPECT_GT(changed(card, harbour, PersonInfPanel::instance()->layout()->cascadeBoundingBox(), 24), 60);
    EXPECT_EQ(testsupport::screenFaults(PersonInfPanel::instance()->layout(), {}), "");
    EXPECT_EQ(testsupport::screenFaults(), "");
}

}  // namespace
