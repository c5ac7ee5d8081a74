// The start-up screen's loading bar in a real window (software renderer on a private X server):
// without its picture the bar fills the share of the download it shows with a plain colour, and
// the rest of it stays unfilled.

#include "SdlEnv.h"

#include "engine/Widgets.h"
#include "frame/Config_LocaleText.h"
#include "frame/StartUp.h"
#include "game/Includes.h"

#include <string>

namespace {

using sdltest::Picture;

class ProgressBarWindowTest : public sdltest::SdlEnv {
protected:
    void SetUp() override {
        SdlEnv::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        includes();
        Config_LocaleText::init();
        StartUp::uiInit();
        m_set = true;
    }
    void TearDown() override {
        SdlEnv::TearDown();
        if (m_set) includes();  // every module back to its initial state
    }


    bool m_set = false;
};

TEST_F(ProgressBarWindowTest, TheStartUpBarFillsTheShareOfTheDownloadItShows) {
    auto* bar = dynamic_cast<engine::ProgressBar*>(engine::Director::instance().runningScene()->findChild("startup_bar"));
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isPlaceholder()) << "the client ships no art";
    EXPECT_GE(bar->contentSize().width, 300) << "drawn as a bar, not as a square";
    for (float percent : {0.0f, 37.0f, 100.0f}) {
        SCOPED_TRACE(percent);
        StartUp::setProgress(percent);
        const Picture pic = shot();
        EXPECT_NEAR(sdltest::plainFillShare(pic, *bar), percent / 100.0, 2.0 / bar->contentSize().width);
    }
}

}  // namespace
