// The start-up screen in a real window (software renderer on a private X server): without its
// pictures the background covers the window, the tip line stands on its strip, and the loading bar
// fills the share of the download it shows with a plain colour, the rest of it unfilled.

#include "SdlEnv.h"

#include "engine/Widgets.h"
#include "frame/Config_LocaleText.h"
#include "frame/StartUp.h"
#include "game/Includes.h"
#include "support/TapCheck.h"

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
        StartUp::readSettings();  // the build's settings and the tips, as the start-up module's load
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

TEST_F(ProgressBarWindowTest, TheBackgroundCoversTheWindowAndTheTipStandsOnItsStrip) {
    engine::Node* root = engine::Director::instance().runningScene()->findChild("startup_root");
    ASSERT_NE(root, nullptr);
    sdltest::ShotDir shots;
    ASSERT_TRUE(shots.make("velmora-startup"));
    const Picture pic = sdltest::captureFrame(shots.path() + "/startup.png", [this] { frames(1); });
    ASSERT_EQ(pic.width(), 1136);
    // In the screen's order: the background, the bar's back, the bar, the status, the tip's strip
    // and the tip.
    ASSERT_GE(root->children().size(), 6u);
    engine::Node* background = root->children()[0].get();
    engine::Node* strip = root->children()[4].get();
    auto* tip = dynamic_cast<engine::Label*>(root->findChild("startup_tip"));
    ASSERT_NE(tip, nullptr);
    ASSERT_FALSE(tip->string().empty());

    const std::optional<engine::Rect> back = testsupport::drawnBox(background);
    ASSERT_TRUE(back.has_value());
    EXPECT_LE(back->minX(), 0);
    EXPECT_LE(back->minY(), 0);
    EXPECT_GE(back->maxX(), 1136);
    EXPECT_GE(back->maxY(), 640);
    EXPECT_EQ(sdltest::clearedSamples(pic, 1136, 640), 0);

    const std::optional<engine::Rect> under = testsupport::drawnBox(strip), line = testsupport::drawnBox(tip);
    ASSERT_TRUE(under.has_value());
    ASSERT_TRUE(line.has_value());
    EXPECT_LE(under->minX(), line->minX()) << "the tip \"" << tip->string() << "\" runs off its strip";
    EXPECT_GE(under->maxX(), line->maxX()) << "the tip \"" << tip->string() << "\" runs off its strip";
    EXPECT_LE(under->minY(), line->minY());
    EXPECT_GE(under->maxY(), line->maxY());
    // Every tip fits on the strip.
    for (const std::string& t : StartUp::tips()) {
        tip->setString(t);
        EXPECT_LE(tip->contentSize().width, under->size.width) << t;
    }
}

}  // namespace
