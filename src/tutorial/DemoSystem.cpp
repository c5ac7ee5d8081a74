/*
 * Runs the opening demo as a chain of stages carried by the DEMO_STEP event, with onStep as its
 * one listener. play registers the listener and sends DEMO_VIDEO; the video's end, or a platform
 * without a player, leads to the scripted fight, whose second dialogue leads to the captions and
 * then to the role choice. DEMO_FIRST then starts the first stage with the running flag set, and
 * the third dialogue ends the demo through clearSystem. load has to come before all of this,
 * because it installs the video callback and the hook that calls play.
 */
#include "tutorial/DemoSystem.h"

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/FileManager.h"
#include "frame/LayoutLoader.h"
#include "frame/MainSystem.h"
#include "frame/PlayFrames.h"
#include "frame/SpriteHelpers.h"
#include "tutorial/TutorialManager.h"
#include "net/BasicWatcher.h"
#include "platform/HostBridge.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/SceneSystem.h"
#include "tutorial/TutorialOverlay.h"
#include "tutorial/TutorialRegistry.h"

#include <array>
#include <string>

namespace DemoSystem {

namespace {
// running is true only from DEMO_FIRST until clearSystem or load; during the video, the scripted
// fight and the captions it is still false.
struct State {
    bool running = false;
    bool listening = false;
};
State& st() {
    static State s;
    return s;
}
// Only the address counts, not the value: adding and removing must both pass &kOwner to mean the
// same listener.
const int kOwner = 0;  // identity of the one DEMO_STEP listener

void dispatch(int stage) { EventManager::dispatchGameEvent(EventDefines::DEMO_STEP, stage); }

// On iOS and Android the chain pauses here until the host calls movieCallBack. Elsewhere there is
// no video to wait for, so the next stage is sent directly.
void playVideo() {
    const std::string skip = Config_LocaleText::lang("btn_skip");
    if (platform::Platform::isIos()) {
        platform::HostBridge::callClassMethod("IOSPlayVideo", "playVideo4iOS",
                                              {{"url", platform::BridgeValue(std::string(VIDEO_FILE))},
                                               {"skip", platform::BridgeValue(skip)}});
    } else if (platform::Platform::isAndroid()) {
        // The arguments go by position, and the signature has to match them: two strings in, void
        // out. Another argument needs a change in both.
        platform::HostBridge::callStaticMethod("com/tolvane/games/velmora/Velmora", "playVideo4Android",
                                               {platform::BridgeValue(std::string(VIDEO_FILE)), platform::BridgeValue(skip)},
                                               "(Ljava/lang/String;Ljava/lang/String;)V");
    } else {
        dispatch(DEMO_VIRTUAL);
    }
}

// The fight starts from a scheduled call after the scene has been cleared, and MainSystem::init
// runs ahead of it in that same call.
void startVirtual() {
    SceneSystem::clearScene();
    engine::Director::instance().scheduler().scheduleOnce(
        [](double) {
            MainSystem::init();
            TutorialRegistry::act(TutorialRegistry::names::StartScriptedFight);
        },
        BattleSystem::PLAYFRAMES() * 0.1);
}

void startFirst() {
    // Set before the campaign opens, so code run by the two actions already gets true from
    // RUNNING().
    st().running = true;
    TutorialRegistry::act(TutorialRegistry::names::OpenCampaign, 1);
    // std::stoi throws when FIRST_TARGET does not begin with a number, so the constant has to stay
    // numeric.
    TutorialRegistry::act(TutorialRegistry::names::EnterStageFight, std::stoi(FIRST_TARGET));
}

void onStep(const int& stage) {
    switch (stage) {
        case DEMO_VIDEO:
            TutorialManager::WebMark("DemoSystem01");
            LoadingFrame_Hide();
            playVideo();
            break;
        case DEMO_VIRTUAL:
            TutorialManager::WebMark("DemoSystem02");
            startVirtual();
            break;
        case DEMO_WORDS:
            TutorialManager::WebMark("DemoSystem03");
            showWords();
            break;
        // The listener must outlive the role choice: DEMO_FIRST is the one stage not sent from
        // here, and it still has to reach onStep.
        case DEMO_SELECT:
            TutorialManager::WebMark("DemoSystem04");
            TutorialRegistry::act(TutorialRegistry::names::OpenRoleChoice);
            break;
        case DEMO_FIRST:
            TutorialManager::WebMark("DemoSystem06");
            startFirst();
            break;
        default: break;
    }
}

// The guide's words over everything: a clear layer takes every touch; the first one closes it and
// the key decides what follows.
void showGirlDialogue(const std::string& key) {
    engine::Node* ui = SceneSystem::uiLayer();
    if (!ui) return;
    const engine::Size v = engine::Director::instance().visibleSize();
    auto layer = engine::LayerColor::create({0, 0, 0, 0}, v.width, v.height);
    layer->setName("demo_girl_dialogue");
    // The UI layer has its origin at the screen centre, so the layer is moved back by half the
    // screen and its children count from the lower left corner. At 960 by 640 it sits at (-480,
    // -320), centre is (480, 320) and the box lands at (480, 220).
    layer->setPosition(-v.width / 2, -v.height / 2);
    const engine::Vec2 centre{v.width / 2, v.height / 2};

    auto box = LayoutLoader::load(std::string(Config::LAYOUT_PATH) + "panel_tutorial");
    if (box) {
        box->setName("panel_tutorial");
        box->setPosition(centre.x, centre.y - 100);
        layer->addChild(box);
    }
    auto girl = TutorialManager::speakerPortrait(TutorialManager::SPEAKER_GUIDE);
    girl->setPosition(centre.x - 330, centre.y - 50);
    layer->addChild(girl);

    // If the layout did not load, the words are left out, but the portrait and the touch layer
    // still appear and the demo can go on.
    if (engine::Node* text = box ? box->findChild("text") : nullptr) {
        auto label = engine::Label::create(Config_LocaleText::lang(key), std::string(Config::RES_FONT_UI_PATH), 20,
                                           {450, 150}, engine::TextAlign::Left);
        label->setName("demo_girl_text");
        label->setColor({255, 255, 255});
        label->setAnchorPoint({0, 0.5f});
        label->setPosition(0, -40);
        text->addChild(label);
    }

    layer->setTouchHandler([key](engine::Node& self, const engine::Touch& touch) {
        if (touch.phase != engine::TouchPhase::Began) return true;
        self.setTouchHandler(nullptr);
        self.removeFromParent();  // the layer goes with everything on it; this closure too
        if (key == "demo_girl_words_1") {
            EventManager::dispatchGameEvent(EventDefines::BATTLE_ACTION_END);
        } else if (key == "demo_girl_words_2") {
            dispatch(DEMO_WORDS);
        } else if (key == "demo_girl_words_3") {
            // The demo is closed before the event goes out, so its listeners find RUNNING() false.
            clearSystem();
            EventManager::dispatchGameEvent(EventDefines::BATTLE_ACTION_END);
        }
        return true;
    });
    layer->setTouchEnabled(true);
    ui->addChild(layer);
}

// Times are in seconds from the start of the captions: wait, then the fade-in, then hold, then the
// fade-out. height is the offset from the screen centre.
struct Caption {
    float height;
    double wait;
    double hold;
};
// For each of the first five rows, wait + 0.5 + hold is 12.5 (1 + 0.5 + 11, 3.5 + 0.5 + 8.5), so
// they appear one by one but fade out together and are gone at 13.5. The sixth stands at height 0,
// where the third was, and may start only after that, at 14; it ends at 17.5. Changing a wait
// means changing its hold by the opposite amount.
constexpr std::array<Caption, 6> kCaptions{{
    {58, 1, 11}, {29, 3.5, 8.5}, {0, 5.5, 6.5}, {-29, 7.5, 4.5}, {-58, 9.5, 2.5}, {0, 14, 2},
}};
constexpr double kCaptionFadeIn = 0.5;
constexpr double kCaptionFadeOut = 1.0;

// Both ways out of the captions, the skip button and the last fade, come here. The clearing has to
// precede the event, or it would take away the role choice that DEMO_SELECT opens.
void toSelect() {
    SceneSystem::clearScene();
    dispatch(DEMO_SELECT);
}

void showCaptions() {
    SceneSystem::clearScene();
    engine::Node* ui = SceneSystem::uiLayer();
    if (!ui) return;
    const engine::Size v = engine::Director::instance().visibleSize();
    auto node = engine::Node::create();
    node->setName("demo_words");

    auto skip = engine::Button::create(GlobalSystem::translatePicResType("skip_demo_btn", true),
                                       GlobalSystem::translatePicResType("skip_btn_demo_a", true));
    skip->setName("skip_demo_btn");
    // Measured from the centre origin: 100 in from the right edge and 60 down from the top, so
    // (380, 260) at 960 by 640.
    skip->setPosition(v.width / 2 - 100, v.height / 2 - 60);
    // Clearing the screen takes the captions and their pending end with it: one DEMO_SELECT.
    skip->onClicked([](engine::Button&) { toSelect(); });
    node->addChild(skip);

    const std::string font(Config::RES_FONT_UI_PATH);
    for (std::size_t i = 0; i < kCaptions.size(); ++i) {
        const Caption& c = kCaptions[i];
        // The last caption is centred and alone carries the closing call, so the longest sequence
        // has to stay last in the table.
        const bool last = i + 1 == kCaptions.size();
        auto label = engine::Label::create(Config_LocaleText::lang("demo_words_" + std::to_string(i + 1)), font, 24,
                                           {800, 500}, last ? engine::TextAlign::Center : engine::TextAlign::Left);
        label->setName("demo_words_" + std::to_string(i + 1));
        label->setColor({255, 255, 255});
        label->setPosition(0, c.height);  // centred: half its width left of the centre line
        // Starts invisible; otherwise the caption would show through its whole wait, before the
        // fade-in begins.
        label->setOpacity(0);
        if (last) {
            label->runAction(engine::Sequence::create(
                engine::DelayTime::create(c.wait), engine::FadeIn::create(kCaptionFadeIn), engine::DelayTime::create(c.hold),
                engine::FadeOut::create(kCaptionFadeOut), engine::CallFunc::create([] { toSelect(); })));
        } else {
            label->runAction(engine::Sequence::create(engine::DelayTime::create(c.wait),
                                                      engine::FadeIn::create(kCaptionFadeIn),
                                                      engine::DelayTime::create(c.hold),
                                                      engine::FadeOut::create(kCaptionFadeOut)));
        }
        node->addChild(label);
    }
    ui->addChild(node);
}
}  // namespace

bool RUNNING() { return st().running; }

void load() {
    st() = State{};
    BasicWatcher::setUserDataStep("DemoSystem.play", [](google::protobuf::Message&) { play(); });
    platform::HostBridge::registerCallback("movieCallBack", [](const platform::BridgeArgs& args) {
        // An absent or "0" code becomes 0 and anything else 1, but movieCallBack ignores the
        // value, so the demo goes on however the video ended.
        const std::string& code = args.text(0);
        movieCallBack(code.empty() || code == "0" ? 0 : 1);
    });
}

void play() {
    // Removing first keeps a second play from leaving two listeners, which would run each stage
    // twice. The listener must be in place before DEMO_VIDEO is sent, or the chain would never
    // start.
    EventManager::removeEventListener(EventDefines::DEMO_STEP, &kOwner);
    EventManager::addEventListener(EventDefines::DEMO_STEP, &kOwner, onStep);
    st().listening = true;
    TutorialManager::setFirst(true);
    dispatch(DEMO_VIDEO);
}

// The three entries differ only in the key, which picks both the text and what the closing touch
// does: 1 and 3 send BATTLE_ACTION_END, 2 moves on to the captions.
void showGirlWords1() { showGirlDialogue("demo_girl_words_1"); }
void showGirlWords2() { showGirlDialogue("demo_girl_words_2"); }
void showGirlWords3() { showGirlDialogue("demo_girl_words_3"); }

void showWords() {
    engine::Node* ui = SceneSystem::uiLayer();
    if (!ui) return;
    const engine::Size v = engine::Director::instance().visibleSize();
    auto node = engine::Node::create();
    node->setName("demo_black");
    std::shared_ptr<engine::Sprite> black = FileManager::loadImg(std::string(Config::UI_COMMON_PATH) + "black");
    black->setName("black");
    black->setContentSize(v);
    black->setOpacity(0);
    // The captions wait for the full second of fading, because showCaptions clears the screen at
    // once and the finished black cover hides that cut.
    black->runAction(engine::Sequence::create(engine::FadeIn::create(1.0), engine::CallFunc::create([] { showCaptions(); })));
    node->addChild(black);
    ui->addChild(node);
}

// After this a late DEMO_STEP, such as one from movieCallBack, no longer reaches onStep. A new run
// has to go through play, which registers the listener again.
void clearSystem() {
    st().running = false;
    st().listening = false;
    EventManager::removeEventListener(EventDefines::DEMO_STEP, &kOwner);
}

void movieCallBack(int) { dispatch(DEMO_VIRTUAL); }

}  // namespace DemoSystem
