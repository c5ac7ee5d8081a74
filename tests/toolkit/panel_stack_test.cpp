#include "support/ScreenEnv.h"

#include "frame/Config.h"
#include "frame/MainSystem.h"
#include "toolkit/BasePanel.h"
#include "toolkit/SceneSystem.h"
#include "toolkit/SinglePanel.h"
#include "tutorial/TutorialManager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// A stacked panel on the alert's layout that counts its own closes.
class Probe : public BasePanel {
public:
    explicit Probe(int type = 0, int* closes = nullptr) : BasePanel("alert_frame", type), m_closes(closes) {}
    void closePanel() override {
        if (m_closes) ++*m_closes;
        BasePanel::closePanel();
    }

private:
    int* m_closes;
};

// Screens of the game: the first player record has come, so the tutorial's state is set up.
class PanelStackTest : public testsupport::ScreenEnv {
protected:
    void SetUp() override {
        ScreenEnv::SetUp();
        MainSystem::setInited(true);
    }
    void TearDown() override { ScreenEnv::TearDown(); }
};
constexpr int LVL3 = Config::PANELTYPE_LVL_3;

bool panelShown(BasePanel* p) { return p->layout()->isVisible() && p->swallow()->isVisible(); }

TEST_F(PanelStackTest, LevelsDecideWhatStaysVisibleBeneath) {
    auto* a = new Probe();
    auto* b = new Probe(LVL3);
    EXPECT_TRUE(panelShown(a));
    auto* c = new Probe(LVL3);
    auto* d = new Probe(Config::PANELTYPE_LVL_2);
    EXPECT_TRUE(panelShown(a));
    EXPECT_TRUE(panelShown(b));
    EXPECT_FALSE(panelShown(c));
    EXPECT_TRUE(panelShown(d));
    d->closePanel();
    EXPECT_TRUE(panelShown(c));
    EXPECT_EQ(BasePanel::topPanel(), c);
}

TEST_F(PanelStackTest, OutsideTapClosesOnlyTheTopPanelWhileAllowed) {
    auto* a = new Probe();
    auto* b = new Probe();
    EXPECT_FALSE(panelShown(a));
    tapAt(centreOf(b->getChild("background")));
    EXPECT_EQ(BasePanel::topPanel(), b);
    b->setShadowClose(false);
    tapAt(corner());
    EXPECT_EQ(BasePanel::topPanel(), b);
    b->setShadowClose(true);
    tapAt(corner());
    EXPECT_EQ(BasePanel::topPanel(), a);
    EXPECT_TRUE(panelShown(a));
    frames(1);
}

TEST_F(PanelStackTest, ClosingAPanelUnderAPopupRemovesItsOwnEntry) {
    auto* a = new Probe();
    auto* b = new Probe();
    auto* popup = new Probe(LVL3);
    b->closePanel();
    ASSERT_EQ(BasePanel::Panel_Stack().size(), 2u);
    EXPECT_EQ(BasePanel::Panel_Stack()[0].instance, a);
    EXPECT_EQ(BasePanel::topPanel(), popup);
    EXPECT_TRUE(panelShown(popup));
    EXPECT_EQ(b->layout()->parent(), nullptr);
    // The level-3 popup now stands directly over a, which it leaves visible.
    EXPECT_TRUE(panelShown(a));
    frames(1);
}

TEST_F(PanelStackTest, CloseAllRunsEveryOverrideTopFirstAndBringsTheSceneBack) {
    int closes = 0;
    new Probe(0, &closes);
    new Probe(LVL3, &closes);
    new Probe(0, &closes);
    EXPECT_FALSE(SceneSystem::sceneLayer()->isVisible());
    ASSERT_NE(BasePanel::snapshot(), nullptr);
    BasePanel::CloseAllPanel();
    EXPECT_EQ(closes, 3);
    EXPECT_TRUE(BasePanel::Panel_Stack().empty());
    EXPECT_EQ(BasePanel::snapshot(), nullptr);
    EXPECT_TRUE(SceneSystem::sceneLayer()->isVisible());
    EXPECT_TRUE(SceneSystem::uiLayer()->isVisible());
    EXPECT_EQ(SceneSystem::winLayer()->childrenCount(), 0u);
    frames(1);
}

TEST_F(PanelStackTest, NoSnapshotWhileTheTutorialRuns) {
    auto opensLive = [] {
        auto* a = new Probe();
        const bool live = BasePanel::snapshot() == nullptr && SceneSystem::sceneLayer()->isVisible();
        a->closePanel();
        return live;
    };
    EXPECT_FALSE(opensLive());
    // Before the game is entered the tutorial counts as running: start-up and login panels leave
    // the live screen behind them.
    MainSystem::setInited(false);
    EXPECT_TRUE(opensLive());
    MainSystem::setInited(true);
    // In the game the tutorial itself answers: its main line, or a level branch.
    runTutorial();
    EXPECT_TRUE(opensLive());
    TutorialManager::state().model = false;
    EXPECT_FALSE(opensLive());
    TutorialManager::setBranch("lvl_8");
    EXPECT_TRUE(opensLive());
    frames(1);
}

TEST_F(PanelStackTest, HandlersAreCutWhenThePanelCloses) {
    auto* a = new Probe();
    int runs = 0;
    auto later = a->guard([&] { ++runs; });
    later();
    a->closePanel();
    later();
    a->closePanel();  // a second close does nothing
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(BasePanel::Panel_Stack().empty());
    frames(1);
}


// A screen of one open instance, on the alert's layout; its close reports whether the screen
// still counted as open when the close went out.
class OneProbe : public SinglePanel<OneProbe> {
public:
    static OneProbe* open(int type, bool* openAtClose = nullptr) { return openOne(type, openAtClose); }

private:
    friend SinglePanel;
    OneProbe(int type, bool* openAtClose) : SinglePanel("alert_frame", type), m_openAtClose(openAtClose) {}
    void closed() override {
        if (m_openAtClose) *m_openAtClose = instance() != nullptr;
    }
    bool* m_openAtClose;
};

TEST_F(PanelStackTest, AOneInstanceScreenOpensOnceAndIsForgottenAtItsClose) {
    OneProbe* first = OneProbe::open(LVL3);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(OneProbe::instance(), first);
    EXPECT_EQ(OneProbe::open(LVL3), nullptr) << "a second while one is open";
    EXPECT_EQ(BasePanel::Panel_Stack().size(), 1u);
    OneProbe::close();
    EXPECT_EQ(OneProbe::instance(), nullptr);
    EXPECT_TRUE(BasePanel::Panel_Stack().empty());
    frames(1);  // the closed one is deleted

    bool openAtClose = true;
    OneProbe* second = OneProbe::open(0, &openAtClose);
    ASSERT_NE(second, nullptr);
    tapAt(corner());  // the backdrop closes it
    EXPECT_FALSE(openAtClose);
    EXPECT_EQ(OneProbe::instance(), nullptr);

    OneProbe::open(0);
    OneProbe::load();  // a new run forgets it (the run also empties the stack)
    EXPECT_EQ(OneProbe::instance(), nullptr);
    EXPECT_NE(OneProbe::open(0), nullptr);
}

// A screen of one open instance that notes what each step of its closes sees: "listed" while it
// is still the instance, "open" while the base has not taken it down, "stacked" while its entry
// is on the stack. One of its steps may close it once more.
class StepProbe : public SinglePanel<StepProbe> {
public:
    enum class Again { Never, FromClosing, FromClosed };
    static StepProbe* open(std::vector<std::string>* log, Again again) { return openOne(log, again); }

private:
    friend SinglePanel;
    StepProbe(std::vector<std::string>* log, Again again) : SinglePanel("alert_frame", LVL3), m_log(log), m_again(again) {}
    void closing() override {
        note("closing");
        closeAgainFrom(Again::FromClosing);
    }
    void closed() override {
        note("closed");
        closeAgainFrom(Again::FromClosed);
    }
    void closeAgainFrom(Again step) {
        if (m_again != step) return;
        m_again = Again::Never;
        closePanel();
    }
    void note(std::string step) {
        if (instance()) step += " listed";
        if (isOpen()) step += " open";
        if (onStack()) step += " stacked";
        m_log->push_back(step);
    }
    bool onStack() const {
        for (const auto& e : BasePanel::Panel_Stack())
            if (e.instance == this) return true;
        return false;
    }
    std::vector<std::string>* m_log;
    Again m_again;
};

TEST_F(PanelStackTest, AOneInstanceScreenRunsItsCloseStepsOnceInOneOrder) {
    using Log = std::vector<std::string>;
    const Log once{"closing open stacked", "closed"};
    using Again = StepProbe::Again;
    const std::pair<const char*, Again> cases[] = {
        {"a plain close", Again::Never},
        {"closed again from closing()", Again::FromClosing},
        {"closed again from closed()", Again::FromClosed},
    };
    for (const auto& [name, again] : cases) {
        SCOPED_TRACE(name);
        Log log;
        StepProbe* p = StepProbe::open(&log, again);
        ASSERT_NE(p, nullptr);
        StepProbe::close();
        EXPECT_EQ(log, once);
        EXPECT_EQ(StepProbe::instance(), nullptr);
        EXPECT_TRUE(BasePanel::Panel_Stack().empty());

        // A second close, before the closed panel is deleted: nothing runs again.
        log.clear();
        p->closePanel();
        EXPECT_TRUE(log.empty());
        frames(1);
    }
}

}  // namespace
