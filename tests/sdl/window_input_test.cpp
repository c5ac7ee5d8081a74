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

// A box of several lines: Return makes a new line and the editing goes on until a tap elsewhere;
// the text stays inside the box, however many lines it holds, the lines being typed in view.
TEST_F(WindowInputTest, ReturnMakesANewLineInABoxOfSeveralLines) {
    button->setVisible(false);
    const engine::Rect area{360, 225, 480, 150};
    auto box = engine::EditBox::create({area.size.width, area.size.height});
    box->setMultiLine(true);
    box->setMaxLength(60);
    box->setPosition(area.midX(), area.midY());
    scene->addChild(box);
    click({area.midX(), area.midY()});
    frames(1);
    ASSERT_TRUE(box->isEditing());
    postText("Muster at dawn");
    postKey(SDLK_RETURN);
    postText("Bring oil");
    frames(1);
    EXPECT_TRUE(box->isEditing());
    EXPECT_EQ(box->text(), "Muster at dawn\nBring oil");
    EXPECT_EQ(box->displayLabel().lines().size(), 2u);

    // Forty-odd more lines, to the box's limit: far taller than the box.
    for (int i = 0; i < 30; ++i) {
        postKey(SDLK_RETURN);
        postText("x");
    }
    frames(1);
    EXPECT_EQ(box->text().size(), 60u) << "within the limit, line breaks counted";
    const auto litOutside = [&](const sdltest::Picture& p) {
        int lit = 0;
        for (float y = 5; y < 640; y += 5)
            for (float x = 5; x < 1136; x += 5)
                if (!area.containsPoint({x, y}) && !sdltest::near(p.at({x, y}), {0, 0, 0}, 40)) ++lit;
        return lit;
    };
    const auto litInside = [&](const sdltest::Picture& p, float fromY, float toY) {
        int lit = 0;
        for (float y = fromY; y < toY; y += 2)
            for (float x = area.minX() + 2; x < area.maxX(); x += 2)
                if (!sdltest::near(p.at({x, y}), {0, 0, 0}, 40)) ++lit;
        return lit;
    };
    const sdltest::Picture typing = shot();
    EXPECT_EQ(litOutside(typing), 0) << "text drawn outside its box";
    EXPECT_GT(litInside(typing, area.minY(), area.minY() + 30), 0) << "the line being typed, at the bottom";

    click({100, 100});  // a tap elsewhere ends the editing
    frames(1);
    EXPECT_FALSE(box->isEditing());
    const sdltest::Picture done = shot();
    EXPECT_EQ(litOutside(done), 0);
    // From its top: "Muster at dawn" is wider than the lone "x" of the lower lines.
    EXPECT_GT(litInside(done, area.maxY() - 30, area.maxY()), litInside(done, area.minY(), area.minY() + 30));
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
