// Window events become the client's input: the mouse as the one touch, typed text for the
// focused edit box, Escape as the back key, and closing the window ends the run.

#include "SdlEnv.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"

namespace {

using engine::Vec2;

class WindowInputTest : public sdltest::SdlEnv {
protected:
    void SetUp() override {
        SdlEnv::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        button = engine::Button::create("#btn_ok.png");  // a placeholder image: 64x64
        button->setPosition(300, 200);
        button->onClicked([this](engine::Button&) { ++clicks; });
        scene->addChild(button);
    }

    std::shared_ptr<engine::Scene> scene;
    std::shared_ptr<engine::Button> button;
    int clicks = 0;
};

TEST_F(WindowInputTest, MouseClickOnAButtonReachesItsHandler) {
    click({300, 200});
    frames(1);
    EXPECT_EQ(clicks, 1);

    click({500, 200});  // beside it
    frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowInputTest, PressMovedOffOrLeavingTheWindowDoesNotClick) {
    postMouseButton(SDL_MOUSEBUTTONDOWN, {300, 200});
    postMotion({600, 400});
    postMouseButton(SDL_MOUSEBUTTONUP, {600, 400});
    frames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(engine::Director::instance().touchDispatcher().isTouchDown());

    postMouseButton(SDL_MOUSEBUTTONDOWN, {300, 200});
    frames(1);
    EXPECT_TRUE(button->isPressed());
    postWindowEvent(SDL_WINDOWEVENT_LEAVE);  // the touch is cancelled
    postMouseButton(SDL_MOUSEBUTTONUP, {300, 200});
    frames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->isPressed());
    EXPECT_FALSE(engine::Director::instance().touchDispatcher().isTouchDown());
}

TEST_F(WindowInputTest, ClicksLandRightAfterTheWindowIsResized) {
    SDL_SetWindowSize(m_window->sdlWindow(), 800, 600);
    frames(2);
    auto& d = engine::Director::instance();
    EXPECT_EQ(d.frameSize(), (engine::Size{800, 600}));
    EXPECT_EQ(d.designSize(), (engine::Size{1136, 640}));  // the design area stays; it is scaled to fill
    click({300, 200});
    frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowInputTest, TypingGoesToTheFocusedEditBox) {
    auto box = engine::EditBox::create({200, 40});
    box->setPosition(600, 300);
    std::vector<engine::EditBox::Event> events;
    box->onEvent([&](engine::EditBox&, engine::EditBox::Event e) { events.push_back(e); });
    scene->addChild(box);

    postText("ignored");  // nothing is focused yet
    click({600, 300});
    frames(1);
    ASSERT_TRUE(box->isEditing());
    EXPECT_EQ(backend().focusedEditBox(), box.get());
    postText("ab");
    postText("\xC3\xA7");  // one character of two bytes
    postKey(SDLK_BACKSPACE);
    postText("d");
    postKey(SDLK_RETURN);
    frames(1);
    EXPECT_EQ(box->text(), "abd");
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(backend().focusedEditBox(), nullptr);
    EXPECT_EQ(events.back(), engine::EditBox::Event::Return);

    click({600, 300});
    frames(1);
    ASSERT_TRUE(box->isEditing());
    click({100, 100});  // a tap elsewhere ends the editing
    frames(1);
    EXPECT_FALSE(box->isEditing());
}

TEST_F(WindowInputTest, EscapeIsTheBackKeyUnlessTheKeyboardIsUp) {
    int backs = 0;
    engine::Director::instance().setBackKeyHandler([&] {
        ++backs;
        return true;
    });
    auto box = engine::EditBox::create({200, 40});
    box->setPosition(600, 300);
    scene->addChild(box);

    postKey(SDLK_ESCAPE);
    frames(1);
    EXPECT_EQ(backs, 1);

    box->beginEditing();
    postKey(SDLK_ESCAPE);  // puts the keyboard away first
    frames(1);
    EXPECT_EQ(backs, 1);
    EXPECT_FALSE(box->isEditing());
}

TEST_F(WindowInputTest, ClosingTheWindowEndsTheRun) {
    auto& d = engine::Director::instance();
    EXPECT_EQ(d.runFrames(3), 3);
    postWindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_EQ(d.runFrames(3), 0);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(SDL_PushEvent(&quit), 1) << SDL_GetError();
    d.runForever();  // returns on the quit
    EXPECT_LE(d.frameCount(), 5u);
}

TEST_F(WindowInputTest, AClientRestartGetsTheSameWindowBack) {
    auto& d = engine::Director::instance();
    SDL_Window* before = m_window->sdlWindow();
    d.reset();
    ASSERT_TRUE(d.backend().isHeadless());
    ASSERT_TRUE(engine::reinstallWindowBackend());
    EXPECT_EQ(&backend().window(), m_window.get());
    EXPECT_EQ(backend().window().sdlWindow(), before);
    EXPECT_EQ(d.frameSize(), (engine::Size{1136, 640}));

    d.reset();
    m_window.reset();  // the window closes with its last owner
    EXPECT_FALSE(engine::reinstallWindowBackend());
}

}  // namespace
