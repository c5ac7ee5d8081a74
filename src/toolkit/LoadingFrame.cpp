/*
 * Puts one touch-blocking overlay into the scene system's loading layer and takes it away on a
 * hide call or when the armed mode runs out of ticks. The functions work on the single State
 * behind st(): the shows fill the overlay, the setters choose the mode, and LoadingFrame_Schedule
 * counts up to limit() and then calls the matching hide itself. load() resets that state, fills
 * the main loop's tick row and gives the network services their show, hide and mode calls.
 */
#include "toolkit/LoadingFrame.h"

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "toolkit/Alerts.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/FileManager.h"
#include "frame/GuiManager.h"
#include "frame/MainSystem.h"
#include "frame/Toasts.h"
#include "net/NetServices.h"
#include "platform/Log.h"
#include "toolkit/SceneSystem.h"

namespace LoadingFrame {

namespace {

struct State {
    // Set while the overlay is up; show() takes a filled pointer as its reason to do nothing.
    std::shared_ptr<engine::Node> overlay;
    Mode mode = Mode::None;
    int count = 0;
    bool atlasLoaded = false;
};

State& st() {
    static State s;
    return s;
}

void show(bool withImage) {
    State& s = st();
    if (s.overlay) return;
    platform::Log::write("LoadingFrame.init");
    if (!s.atlasLoaded) {
        GuiManager::addResource({std::string(Config::RES_PATH) + "loading/loading"});
        s.atlasLoaded = true;
    }
    const engine::Size v = engine::Director::instance().visibleSize();
    auto overlay = engine::Node::create();
    overlay->setName(withImage ? "loading_frame" : "loading_frame_noimg");
    // Without the image the shade has alpha 0 but is still there, since its handler is what takes
    // the touches.
    auto shade = engine::LayerColor::create({0, 0, 0, static_cast<uint8_t>(withImage ? 100 : 0)}, v.width, v.height);
    shade->setName("shade");
    shade->setPosition(-v.width / 2, -v.height / 2);
    shade->setTouchHandler([](engine::Node&, const engine::Touch&) { return true; });
    shade->setTouchEnabled(true);
    overlay->addChild(shade);
    if (withImage) {
        const std::string dir(Config::RES_LOADING_PATH);
        std::shared_ptr<engine::Sprite> circle = FileManager::loadImg(dir + "load_circle_new");
        circle->setName("load_circle_new");
        // A quarter turn every 0.5 s, so a full turn takes two seconds.
        circle->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.5, 90)));
        overlay->addChild(circle);
        std::shared_ptr<engine::Sprite> up = FileManager::loadImg(dir + "load_circle_new_up");
        up->setName("load_circle_new_up");
        overlay->addChild(up);
    }
    if (engine::Node* layer = SceneSystem::loadingLayer()) layer->addChild(overlay);
    s.overlay = overlay;
}

void removeNow() {
    State& s = st();
    s.overlay.reset();
    if (engine::Node* layer = SceneSystem::loadingLayer()) layer->removeAllChildren();
    // While the scene system reports a lock, the touch setting is left alone; otherwise hiding
    // turns all touch back on.
    if (!SceneSystem::checkSceneIsLock()) SceneSystem::setAllTouchEnable(true);
}

void toast() { GlobalSystem::toastKey("loading_frame_error_1"); }

void arm(Mode m) { st().mode = m; }

}  // namespace

void load() {
    State& s = st();
    // A fresh State also forgets atlasLoaded, so the next show adds the atlas resource again.
    s = State{};
    MainSystem::setTickRow("LoadingFrame_Schedule", [] { LoadingFrame_Schedule(); });
    NetServices::Services& net = NetServices::services();
    net.loadingSetMode = [](int mode) { LoadingFrame_SetCallback_falg(mode); };
    net.loadingShow = [] { LoadingFrame_Show(); };
    net.loadingHide = [] { LoadingFrame_Hide(); };
    net.loadingNoImgHide = [] { LoadingFrame_NoImg_Hide(); };
}

engine::Node* overlay() { return st().overlay.get(); }
Mode mode() { return st().mode; }
int count() { return st().count; }

int limit(Mode m) {
    switch (m) {
        case Mode::One:
        case Mode::Three:
        case Mode::True: return 10;
        case Mode::Two: return 3;
        case Mode::None: break;
    }
    return 0;
}

}  // namespace LoadingFrame

using LoadingFrame::Mode;

void LoadingFrame_Show() { LoadingFrame::show(true); }

void LoadingFrame_NoImg_Show() { LoadingFrame::show(false); }

void LoadingFrame_Hide() {
    // st(), arm() and removeNow() sit in the unnamed namespace inside LoadingFrame; the qualified
    // name still reaches them from this file.
    auto& s = LoadingFrame::st();
    // The mode is disarmed at once, though the overlay stays for HIDE_DELAY, so a tick in between
    // cannot time out a wait that has ended.
    LoadingFrame::arm(Mode::None);
    s.count = 0;
    // The delay runs as an action on the layer; with no layer there is nothing to run it on, so
    // the removal happens right away.
    engine::Node* layer = SceneSystem::loadingLayer();
    if (!layer) {
        LoadingFrame::removeNow();
        return;
    }
    layer->runAction(engine::Sequence::create(engine::DelayTime::create(LoadingFrame::HIDE_DELAY),
                                              engine::CallFunc::create([] { LoadingFrame::removeNow(); })));
}

void LoadingFrame_NoImg_Hide() {
    LoadingFrame::arm(Mode::None);
    LoadingFrame::st().count = 0;
    LoadingFrame::removeNow();
}

void LoadingFrame_SetCallback_falg(int mode) {
    switch (mode) {
        case 1: LoadingFrame::arm(Mode::One); break;
        case 2: LoadingFrame::arm(Mode::Two); break;
        case 3: LoadingFrame::arm(Mode::Three); break;
        default: LoadingFrame::arm(Mode::None); break;
    }
}

// The argument's type picks the overload: 1 reaches the int version and arms mode One, true
// reaches this one and arms mode True.
void LoadingFrame_SetCallback_falg(bool mode) { LoadingFrame::arm(mode ? Mode::True : Mode::None); }

void LoadingFrame_Schedule() {
    auto& s = LoadingFrame::st();
    // Kept in a local because arm() clears s.mode before the switch below needs it.
    const Mode m = s.mode;
    if (m == Mode::None) return;
    ++s.count;
    // With mode Two the limit is 3: the first two ticks leave counts 1 and 2 and return, the third
    // reaches 3 and ends the wait.
    if (s.count < LoadingFrame::limit(m)) return;
    s.count = 0;
    LoadingFrame::arm(Mode::None);
    switch (m) {
        case Mode::One:
            LoadingFrame_Hide();
            LoadingFrame::toast();
            break;
        case Mode::Two: LoadingFrame_Hide(); break;
        case Mode::Three:
            LoadingFrame_NoImg_Hide();
            LoadingFrame::toast();
            break;
        case Mode::True:
            LoadingFrame_Hide();
            GlobalSystem::alertCancel(Config_LocaleText::lang("panel_chooseperson_txt_error"));
            break;
        case Mode::None: break;
    }
}
