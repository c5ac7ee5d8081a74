#include "tutorial/TutorialOverlay.h"

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Font.h"
#include "engine/Label.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Widgets.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/FileManager.h"
#include "frame/LayoutLoader.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialRegistry.h"
#include "tutorial/TutorialTargets.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <utility>

namespace TutorialManager {

namespace {

// --- the per-step tables -------------------------------------------------------------------------

const std::map<std::string_view, int>& arrowTable() {
    static const std::map<std::string_view, int> t = [] {
        std::map<std::string_view, int> m;
        auto put = [&m](int side, std::initializer_list<std::string_view> names) {
            for (std::string_view n : names) m[n] = side;
        };
        put(ARROW_ABOVE, {"onStep05",      "onStep09",      "onStep16",      "onStep18",      "onStep24",
                          "onStep28",      "onStep35",      "onStep36",      "onStep42",      "onStep49",
                          "onStep58",      "onStep64",      "onStep65",      "onStep69",      "onStep76",
                          "onStep80_2",    "onStep85",      "onStep91",      "lvl8_onStep04", "lvl9_onStep05",
                          "lvl10_onStep04", "lvl10_onStep05", "lvl10_onStep12", "lvl10_onStep16", "lvl12_onStep05",
                          "lvl13_onStep05", "lvl18_onStep05", "lvl19_onStep05", "lvl19_onStep07", "lvl19_onStep08",
                          "lvl19_onStep10"});
        put(ARROW_BELOW, {"onStep01",      "onStep02",      "onStep07",       "onStep14",       "onStep21",
                          "onStep26",      "onStep29",      "onStep33",       "onStep39",       "onStep43",
                          "onStep47",      "onStep51",      "onStep52",       "onStep56",       "onStep59",
                          "onStep62",      "onStep67",      "onStep70",       "onStep74",       "onStep80_1",
                          "onStep83",      "lvl8_onStep03", "lvl9_onStep03",  "lvl10_onStep03", "lvl10_onStep09",
                          "lvl10_onStep14", "lvl12_onStep03", "lvl13_onStep03", "lvl19_onStep09"});
        put(ARROW_LEFT, {"onStep86", "onStep87", "onStep90", "onStep92", "lvl9_onStep06", "lvl14_onStep05",
                         "lvl19_onStep06", "lvl20_onStep03"});
        put(ARROW_RIGHT, {"onStep06",       "onStep10",       "onStep11",       "onStep17",       "onStep20",
                          "onStep25",       "onStep30",       "onStep37",       "onStep38",       "onStep44",
                          "onStep50",       "onStep53",       "onStep55",       "onStep60",       "onStep66",
                          "onStep66_1",     "onStep66_2",     "onStep71",       "onStep77",       "onStep78",
                          "onStep79",       "onStep96",       "onStep97",       "onStep98",       "lvl9_onStep08",
                          "lvl10_onStep08", "lvl10_onStep13", "lvl10_onStep17", "lvl10_onStep18", "lvl14_onStep06",
                          "lvl18_onStep03", "lvl19_onStep03", "lvl19_onStep12", "lvl20_onStep02", "lvl20_onStep04"});
        return m;
    }();
    return t;
}

struct Page {
    std::string_view key;
    int speaker;
};

// The dialogue of each step that has one: its pages' locale keys and speakers.
const std::map<std::string_view, std::vector<Page>>& pageTable() {
    static const std::map<std::string_view, std::vector<Page>> t = [] {
        std::map<std::string_view, std::vector<Page>> m;
        // One page spoken by the guide, under the step's own name.
        for (std::string_view n :
             {"onStep05",       "onStep06",       "onStep09",       "onStep16",       "onStep20",
              "onStep24",       "onStep28",       "onStep30",       "onStep35",       "onStep38",
              "onStep42",       "onStep49",       "onStep50",       "onStep52",       "onStep55",
              "onStep58",       "onStep64",       "onStep69",       "onStep71",       "onStep76",
              "onStep80_3",     "onStep85",       "onStep86",       "onStep91",       "onStep97",
              "lvl8_onStep04",  "lvl9_onStep05",  "lvl9_onStep06",  "lvl10_onStep04", "lvl10_onStep08",
              "lvl10_onStep12", "lvl10_onStep16", "lvl10_onStep18", "lvl12_onStep05", "lvl12_onStep06",
              "lvl13_onStep05", "lvl14_onStep05", "lvl18_onStep05", "lvl19_onStep05", "lvl19_onStep06",
              "lvl19_onStep07", "lvl19_onStep09", "lvl19_onStep10", "lvl19_onStep12", "lvl20_onStep04",
              "lvl20_onStep05"})
            m[n] = {{n, SPEAKER_GUIDE}};
        m["onStep01"] = {{"onStep01_1", SPEAKER_GUIDE}, {"onStep01_2", SPEAKER_PLAYER}, {"onStep01_3", SPEAKER_GUIDE}};
        m["onStep66"] = {{"onStep66_1", SPEAKER_GUIDE}, {"onStep66_2", SPEAKER_GUIDE}};
        return m;
    }();
    return t;
}

// The dialogue texts, looked up in the locale once per run.
std::map<std::string_view, std::vector<std::string>>& texts() {
    static std::map<std::string_view, std::vector<std::string>> t;
    return t;
}

const std::vector<int> kNoSpeakers;
const std::vector<std::string> kNoTexts{std::string()};

// --- the overlay's parts -------------------------------------------------------------------------

engine::Size screenSize() { return engine::Director::instance().visibleSize(); }

// A layer that spans the screen by intent: it takes every touch that reaches it, wherever its
// host stands.
class ScreenLayer : public engine::LayerColor {
public:
    static std::shared_ptr<ScreenLayer> create(engine::Color4B c) {
        auto l = std::make_shared<ScreenLayer>();
        const engine::Size s = screenSize();
        l->setColor({c.r, c.g, c.b});
        l->setOpacity(c.a);
        l->setContentSize(s);
        return l;
    }
    bool hitTest(engine::Vec2) override { return true; }
};

// Drawn at `size` while the picture has no art (a placeholder would otherwise be a 64-px box).
std::shared_ptr<engine::Sprite> picture(const std::string& path, engine::Size size) {
    FileManager::Image img = FileManager::loadImg(path);
    if (!img.found || img->isPlaceholder()) img->setContentSize(size);
    return img.sprite;
}

std::string tutorialImage(std::string_view name) {
    return std::string(Config::RES_TUTORIAL_PATH) + std::string(name) + std::string(Config::RES_FORMAT);
}

constexpr engine::Size kArrowWithoutArt{72, 44};

// Without art the arrow is drawn across its whole box, its tip at the box's left middle (the way
// the picture points unturned), so that placed beside the target it reads as pointing at it and
// not as a mark of whatever lies under the box's middle. A shaft and a head built of thin strips,
// over a darker outline of the same shape.
engine::Node::Ptr drawnArrow() {
    const float w = kArrowWithoutArt.width, h = kArrowWithoutArt.height;
    auto arrow = engine::Node::create();
    arrow->setContentSize(kArrowWithoutArt);
    arrow->setAnchorPoint({0.5f, 0.5f});
    arrow->setCascadeOpacityEnabled(true);
    constexpr float head = 30, shaft = 18, strip = 2;
    auto shape = [&](engine::Color4B colour, float grow) {
        auto add = [&](float x, float y, float sw, float sh) {
            auto part = engine::LayerColor::create(colour, sw, sh);
            part->setPosition(x, y);
            arrow->addChild(part);
        };
        add(head - 1, (h - shaft) / 2 - grow, w - head + 1, shaft + 2 * grow);
        for (float x = 0; x < head; x += strip) {
            const float tall = std::min(h, h * (x + strip) / head + 2 * grow);
            add(x, (h - tall) / 2, strip, tall);
        }
    };
    shape({110, 72, 0, 255}, 2);
    shape({255, 196, 32, 255}, 0);
    // The fill over the outline leaves a dark rim only where the outline is taller.
    return arrow;
}

engine::Node::Ptr arrowSprite() {
    FileManager::Image img = FileManager::loadImg(tutorialImage("The-yellow-arrow_03"));
    engine::Node::Ptr arrow = img.found && !img->isPlaceholder() ? engine::Node::Ptr(img.sprite) : drawnArrow();
    arrow->setName("guide_arrow");
    return arrow;
}

// The hole shape, stretched to the target. The engine clips to rectangles only, so the hole is
// kept as the clipping node's stencil record and never drawn.
std::shared_ptr<engine::Sprite> holeSprite(engine::Vec2 centre, float w, float h) {
    auto hole = FileManager::loadImg("#Translucent-reproduction.png").sprite;
    const engine::Size own = hole->contentSize();
    if (own.width > 0 && own.height > 0) hole->setScale(w / own.width, h / own.height);
    hole->setPosition(centre);
    hole->setName("guide_hole");
    hole->setVisible(false);
    return hole;
}

// One of the two flashing frame images around the target. Without art the frame is drawn as a
// thin outline, so that the target stays visible under it.
engine::Node::Ptr frameImage(std::string_view frame, engine::Vec2 centre, float w, float h) {
    FileManager::Image img = FileManager::loadImg("#" + std::string(frame) + ".png");
    engine::Node::Ptr node;
    if (img.found && !img->isPlaceholder()) {
        const engine::Size own = img->contentSize();
        if (own.width > 0 && own.height > 0) img->setScale(w / own.width, h / own.height);
        node = img.sprite;
    } else {
        node = engine::Node::create();
        node->setContentSize({w, h});
        node->setAnchorPoint({0.5f, 0.5f});
        node->setCascadeOpacityEnabled(true);
        constexpr float t = 3;
        const engine::Color4B gold{255, 214, 64, 255};
        const engine::Rect bars[] = {{0, 0, w, t}, {0, h - t, w, t}, {0, 0, t, h}, {w - t, 0, t, h}};
        for (const engine::Rect& b : bars) {
            auto bar = engine::LayerColor::create(gold, b.size.width, b.size.height);
            bar->setPosition(b.origin);
            node->addChild(bar);
        }
    }
    node->setPosition(centre);
    node->setName(std::string(frame));
    return node;
}

// Both frame images, alternating once a second.
engine::Node::Ptr frameNode(engine::Vec2 centre, float w, float h) {
    auto node = engine::Node::create();
    node->setName("guide_frame");
    auto first = frameImage("Newbie-guide-aperture_03", centre, w + 8, h + 8);
    auto second = frameImage("Newbie-guide-aperture2_03", centre, w + 8, h + 8);
    first->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeOut::create(0.5), engine::FadeIn::create(0.5))));
    second->setOpacity(0);
    second->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeIn::create(0.5), engine::FadeOut::create(0.5))));
    node->addChild(first);
    node->addChild(second);
    return node;
}

// The arrow beside the target, moving 20 towards it and back, forever.
void placeArrow(engine::Node& arrow, int side, engine::Vec2 c, float w, float h) {
    const engine::Size a = arrow.contentSize();
    engine::Vec2 at;
    engine::Vec2 towards;
    float rotation = 180;
    switch (side) {
    case ARROW_ABOVE:
        rotation = 270;
        at = {c.x, c.y + h / 2 + a.height / 2 + 40};
        towards = {0, -20};
        break;
    case ARROW_BELOW:
        rotation = 90;
        at = {c.x, c.y - h / 2 - a.height / 2 - 40};
        towards = {0, 20};
        break;
    case ARROW_RIGHT:
        rotation = 0;
        at = {c.x + w / 2 + a.width / 2 + 20, c.y};
        towards = {-20, 0};
        break;
    default:  // ARROW_LEFT and any other value
        at = {c.x - w / 2 - a.width / 2 - 20, c.y};
        towards = {20, 0};
        break;
    }
    arrow.setRotation(rotation);
    arrow.setPosition(at);
    arrow.runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(0.5, towards), engine::MoveBy::create(0.5, engine::Vec2(-towards.x, -towards.y)))));
}

}  // namespace

// Without art a portrait is a small plate beside the talk box, 360 from the centre: it leaves the
// lines and the harbour's buildings above the box in view (the buildings a talk points at).
constexpr engine::Size kPortraitWithoutArt{90, 90};

engine::Node::Ptr speakerPortrait(int speaker) {
    if (speaker == SPEAKER_GUIDE) {
        auto girl = picture(tutorialImage("exciting_-activities_girl"), kPortraitWithoutArt);
        girl->setName("guide_girl");
        // Her eyes belong to her picture; without it they would blink as a tile above the plate.
        if (girl->isPlaceholder()) return girl;
        auto eyes = picture(tutorialImage("eyes_03"), {60, 18});
        eyes->setName("guide_eyes");
        eyes->setPosition(90, 221.5f);
        eyes->setVisible(false);
        const int delay = engine::Random::range(1, 5);
        eyes->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(delay), engine::Blink::create(1, 2), engine::Hide::create())));
        girl->addChild(eyes);
        return girl;
    }
    const int camp = TutorialRegistry::number(TutorialRegistry::names::PlayerCamp);
    const int face = TutorialRegistry::number(TutorialRegistry::names::PlayerHead) % 100;
    auto head = picture(std::string(Config::RES_HEAD_PATH) + "person-" + std::to_string(camp) + "-" + std::to_string(face) +
                            std::string(Config::RES_FORMAT),
                        kPortraitWithoutArt);
    head->setName("guide_player");
    return head;
}

namespace {

// The portrait of a page stands left of the box for the guide, right of it for the player; the
// first page's always stands left.
engine::Vec2 portraitPlace(bool right) {
    const engine::Size s = screenSize();
    return {s.width / 2 + (right ? 360.f : -360.f), s.height / 2 - 50};
}

// What a built overlay keeps of itself. Its touch handlers hold it; the nodes are held by the
// tree, so removing the root ends everything.
struct Parts {
    std::weak_ptr<engine::Node> root;
    std::string step;
    std::weak_ptr<engine::Node> frame, dim, dialogue, portrait, pointer, arrow;
    std::weak_ptr<LayoutLoader::Group> box;
    engine::Rect pass;
    std::optional<engine::Rect> hole;  // the widget pointed at, in screen points
    std::weak_ptr<engine::Node> labelLayer;  // the page's text as the box shows it
    int page = 1;
    bool dialogueShown = false;
    std::optional<float> boxHeight, boxTop, markerY;  // the box's picture and marker as the layout has them
};

// The overlay built last (the public page and phase functions act on it). Parts hold no node, so
// this keeps nothing of a removed overlay alive.
std::shared_ptr<Parts>& latest() {
    static std::shared_ptr<Parts> p;
    return p;
}

bool isLatest(const Parts& p) { return latest().get() == &p; }

// A new overlay becomes the one the page and phase functions act on; no page is shown yet.
std::shared_ptr<Parts> beginOverlay() {
    latest() = std::make_shared<Parts>();
    state().currentTextLabel.reset();
    state().dialoguePage = 1;
    return latest();
}

void setPage(Parts& p, int page, std::shared_ptr<ColorLabel> label) {
    p.page = page;
    if (!isLatest(p)) return;
    state().dialoguePage = page;
    state().currentTextLabel = std::move(label);
}

engine::Node* textHolder(const Parts& p) {
    auto box = p.box.lock();
    return box ? box->getChild("text") : nullptr;
}

// The box of a node's own content in the space of one of its ancestors.
engine::Rect rectIn(engine::Node& node, const engine::Node& ancestor) {
    engine::AffineTransform t = node.nodeToParentTransform();
    for (engine::Node* n = node.parent(); n && n != &ancestor; n = n->parent()) t = t.concat(n->nodeToParentTransform());
    const engine::Size c = node.contentSize();
    return t.applyToRect({0, 0, c.width, c.height});
}

// The box's picture grows down to the page's last line: as the layout has it, it holds two lines
// and a third would run out of it onto the screen below. Its top and the text's place stay.
void fitBoxToText(Parts& p, const ColorLabel& label) {
    auto box = p.box.lock();
    engine::Node* bg = box ? box->getChild("bg") : nullptr;
    if (!bg) return;
    if (!p.boxHeight) {
        p.boxHeight = bg->contentSize().height;
        p.boxTop = bg->position().y + *p.boxHeight / 2;
    }
    const float top = *p.boxTop;
    float bottom = top - *p.boxHeight;
    for (const auto& line : label.labelList())
        if (line && line->isVisible() && !line->string().empty()) bottom = std::min(bottom, rectIn(*line, *box).minY() - 10);
    const float high = top - bottom;
    bg->setContentSize({bg->contentSize().width, high});
    bg->setPosition(bg->position().x, top - high / 2);
    if (engine::Node* btn = box->getChild("btn")) {
        if (!p.markerY) p.markerY = btn->position().y - (top - *p.boxHeight);
        btn->setPosition(btn->position().x, bottom + *p.markerY);
    }
}

void showPage(Parts& p, int page, const std::string& text) {
    auto label = ColorLabel::create(450, 150, 20);
    appendColourText(*label, text);
    label->layer()->setPosition(0, 0);
    if (engine::Node* holder = textHolder(p)) holder->addChild(label->layer());
    p.labelLayer = label->layer();
    fitBoxToText(p, *label);
    setPage(p, page, std::move(label));
}

// --- where the talk stands --------------------------------------------------------------------------
// The box and its speaker stand where the layout puts them, 100 below the screen's centre, unless
// they would cover what the screen shows there: the rows a step talks of lie around the widget it
// points at (a card's cost and attempts, a supply's price, the training's costs, a card's
// buttons). Then the talk moves up or down to the height that hides the least, the nearest such
// height first. What it would hide is weighed: the widget pointed at most, a button's caption more
// than a plain text, a text the nearer the widget the more, and what lies behind the open panel
// (the harbour under its backdrop) least.

struct ShownText {
    engine::Rect box;
    float weight = 1;
};

float overlapArea(const engine::Rect& a, const engine::Rect& b) {
    const float w = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
    const float h = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
    return w > 1.5f && h > 1.5f ? w * h : 0.f;
}

float coverAt(const std::vector<engine::Rect>& talk, float dy, const std::vector<ShownText>& texts,
              const std::optional<engine::Rect>& hole) {
    float cover = 0;
    for (engine::Rect part : talk) {
        part.origin.y += dy;
        for (const ShownText& t : texts)
            if (overlapArea(part, t.box) > 0) cover += t.weight;
        if (hole && hole->size.width > 0 && hole->size.height > 0)
            cover += 100 * overlapArea(part, *hole) / (hole->size.width * hole->size.height);
    }
    return cover;
}

bool isUnder(const engine::Node* n, const engine::Node* ancestor) {
    for (; n; n = n->parent())
        if (n == ancestor) return true;
    return false;
}

bool onAButton(const engine::Node* n) {
    for (int up = 0; n && up < 3; ++up, n = n->parent())
        if (dynamic_cast<const engine::Button*>(n)) return true;
    return false;
}

// The screen's texts as a walk over it draws them now, the overlay's own left out.
std::vector<ShownText> shownTexts(const engine::Node* overlay, const std::optional<engine::Rect>& hole) {
    engine::Director& d = engine::Director::instance();
    std::vector<ShownText> texts;
    engine::Node* scene = d.runningScene();
    if (!scene) return texts;
    d.measureDrawn();
    const engine::Vec2 origin = d.visibleOrigin();
    const engine::Node* panel = topPanelLayout();
    std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
        if (!n->isVisible() || n == overlay) return;
        if (const auto* l = dynamic_cast<const engine::Label*>(n); l && !l->string().empty())
            if (const auto drawn = d.drawnRect(*n)) {
                ShownText t;
                t.box = *drawn;
                t.box.origin.x -= origin.x;
                t.box.origin.y -= origin.y;
                if (onAButton(n)) t.weight *= 2;
                if (hole) {
                    const float dx = t.box.midX() - hole->midX(), dy = t.box.midY() - hole->midY();
                    t.weight *= 1 + 2 * std::max(0.f, 1 - std::sqrt(dx * dx + dy * dy) / 300);
                }
                if (panel && !isUnder(n, panel)) t.weight *= 0.2f;
                texts.push_back(t);
            }
        for (const auto& c : n->children()) walk(c.get());
    };
    walk(scene);
    return texts;
}

void placeDialogue(Parts& p) {
    auto dialogue = p.dialogue.lock();
    auto root = p.root.lock();
    if (!dialogue || !root || !p.dialogueShown) return;
    // The talk's parts where the layout puts them, in screen points (the overlay's root lines up
    // with the screen).
    std::vector<engine::Rect> talk;
    for (const auto& child : dialogue->children()) {
        if (!child->isVisible()) continue;
        engine::Node* part = child.get();
        if (child->name() == "panel_tutorial") part = static_cast<LayoutLoader::Group*>(child.get())->getChild("bg");
        if (part) talk.push_back(rectIn(*part, *dialogue));
    }
    if (talk.empty()) return;
    const std::vector<ShownText> texts = shownTexts(root.get(), p.hole);
    // Every height at which the whole talk stands on the screen; the layout's own is tried first.
    const float screenHigh = screenSize().height;
    float low = -screenHigh, high = screenHigh;
    for (const engine::Rect& r : talk) {
        low = std::max(low, -r.minY());
        high = std::min(high, screenHigh - r.maxY());
    }
    float best = 0;
    float bestCover = coverAt(talk, 0, texts, p.hole);
    for (float step = 10; bestCover > 0 && step <= screenHigh; step += 10)
        for (float dy : {-step, step}) {
            if (dy < low || dy > high) continue;
            const float c = coverAt(talk, dy, texts, p.hole);
            if (c < bestCover - 0.01f) {
                bestCover = c;
                best = dy;
            }
        }
    dialogue->setPosition(0, best);
}

// Placed at once and again at every frame while it is read: the screen below may still be
// arriving (a panel grows in for 0.2 s, a list settles), and a page turn changes the box's height
// and the speaker.
void keepPlaced(const std::shared_ptr<Parts>& parts, engine::Node& dim) {
    placeDialogue(*parts);
    std::weak_ptr<Parts> weak = parts;
    dim.scheduleUpdate([weak](double) {
        if (auto p = weak.lock()) placeDialogue(*p);
    });
}

// The dialogue box: "panel_tutorial" 100 below the screen centre, with page 1 in its "text".
std::shared_ptr<LayoutLoader::Group> dialogueBox() {
    const engine::Size s = screenSize();
    auto box = LayoutLoader::load(std::string(Config::LAYOUT_PATH) + "panel_tutorial");
    box->setName("panel_tutorial");
    box->setPosition(s.width / 2, s.height / 2 - 100);
    return box;
}

// The dialogue first: the pointer waits hidden, taking no touch.
void dialoguePhase(Parts& p) {
    p.dialogueShown = true;
    if (auto arrow = p.arrow.lock()) arrow->setVisible(false);
    if (auto frame = p.frame.lock()) frame->setVisible(false);
    if (auto dim = p.dim.lock()) dim->setVisible(true);
}

void pointerPhase(Parts& p) {
    p.dialogueShown = false;
    if (auto arrow = p.arrow.lock()) arrow->setVisible(true);
    if (auto frame = p.frame.lock()) frame->setVisible(true);
    if (auto dim = p.dim.lock()) {
        dim->setVisible(false);
        dim->setTouchHandler(nullptr);
        dim->setTouchEnabled(false);
    }
    auto pointer = p.pointer.lock();
    if (!pointer) return;
    const engine::Rect pass = p.pass;
    // Touches that begin on the target go on to the screen below; every other one stops here.
    pointer->setTouchHandler([pass](engine::Node&, const engine::Touch& t) {
        if (t.phase != engine::TouchPhase::Began) return true;
        return !pass.containsPoint(t.location);
    });
    pointer->setTouchEnabled(true);
}

void nextPage(Parts& p) {
    if (!p.dialogueShown) return;
    if (auto layer = p.labelLayer.lock()) layer->removeFromParent();
    p.labelLayer.reset();
    const std::vector<int>& speakers = dialogueSpeakers(p.step);
    const std::vector<std::string>& texts = dialogueTexts(p.step);
    auto hideMarker = [&p] {
        if (auto box = p.box.lock())
            if (engine::Node* btn = box->getChild("btn")) btn->setVisible(false);
    };
    if (speakers.size() > 1) {
        const int page = p.page + 1;
        const size_t i = static_cast<size_t>(page - 1);
        if (i >= texts.size() || i >= speakers.size()) {
            // Past the last page: the page turn's new label stays empty and unshown.
            setPage(p, page, ColorLabel::create(450, 150, 20));
            hideMarker();
            pointerPhase(p);
            return;
        }
        showPage(p, page, texts[i]);
        auto dialogue = p.dialogue.lock();
        if (auto old = p.portrait.lock()) old->removeFromParent();
        auto face = speakerPortrait(speakers[i]);
        face->setPosition(portraitPlace(speakers[i] != SPEAKER_GUIDE));
        if (dialogue) dialogue->addChild(face);
        p.portrait = face;
        return;
    }
    hideMarker();
    pointerPhase(p);
}

// The dim layer with the box and the page-1 portrait; page 1's text becomes the current label.
std::shared_ptr<ScreenLayer> dialogueLayer(Parts& p, int speaker, const std::string& firstText) {
    auto dim = ScreenLayer::create({0, 0, 0, 100});
    dim->setName("guide_dim");
    auto dialogue = engine::Node::create();
    dialogue->setName("guide_dialogue");
    auto box = dialogueBox();
    p.box = box;
    showPage(p, 1, firstText);
    auto face = speakerPortrait(speaker);
    face->setPosition(portraitPlace(false));
    dialogue->addChild(box);
    dialogue->addChild(face);
    dim->addChild(dialogue);
    p.dim = dim;
    p.dialogue = dialogue;
    p.portrait = face;
    return dim;
}

void store(const engine::Node::Ptr& root) {
    const engine::Size s = screenSize();
    root->setPosition(-s.width / 2, -s.height / 2);
    state().currentOverlay = root;
}

}  // namespace

int arrowSide(std::string_view step) {
    auto it = arrowTable().find(step);
    return it == arrowTable().end() ? 0 : it->second;
}

const std::vector<int>& dialogueSpeakers(std::string_view step) {
    static const std::map<std::string_view, std::vector<int>> speakers = [] {
        std::map<std::string_view, std::vector<int>> m;
        for (const auto& [name, pages] : pageTable())
            for (const Page& p : pages) m[name].push_back(p.speaker);
        return m;
    }();
    auto it = speakers.find(step);
    return it == speakers.end() ? kNoSpeakers : it->second;
}

const std::vector<std::string>& dialogueTexts(std::string_view step) {
    buildDialogueTexts();
    auto it = texts().find(step);
    return it == texts().end() ? kNoTexts : it->second;
}

void buildDialogueTexts() {
    if (state().dialogueTextsBuilt) return;
    auto& t = texts();
    t.clear();
    for (const auto& [name, pages] : pageTable())
        for (const Page& p : pages) t[name].push_back(Config_LocaleText::lang(p.key));
    state().dialogueTextsBuilt = true;
}

void createGuideOverlay(engine::Vec2 c, float w, float h, engine::Rect pass, std::string_view step) {
    auto parts = beginOverlay();
    parts->step = std::string(step);
    parts->pass = pass;

    auto root = engine::Node::create();
    root->setName("tutorial_overlay");
    parts->root = root;
    auto pointer = ScreenLayer::create({0, 0, 0, 0});
    pointer->setName("guide_pointer");
    parts->pointer = pointer;
    auto hole = holeSprite(c, w, h);
    auto arrow = arrowSprite();
    placeArrow(*arrow, arrowSide(step), c, w, h);
    pointer->addChild(arrow);
    parts->arrow = arrow;
    auto frame = frameNode(c, w, h);
    root->addChild(frame);
    parts->frame = frame;

    const std::vector<int>& speakers = dialogueSpeakers(step);
    if (!speakers.empty()) {
        const engine::Vec2 o = engine::Director::instance().visibleOrigin();
        parts->hole = engine::Rect{c.x - w / 2 - o.x, c.y - h / 2 - o.y, w, h};
        auto dim = dialogueLayer(*parts, speakers.front(), dialogueTexts(step).front());
        // The handler keeps the parts while the dialogue is shown.
        dim->setTouchHandler([parts](engine::Node&, const engine::Touch& t) {
            if (t.phase == engine::TouchPhase::Began) nextPage(*parts);
            return true;
        });
        dim->setTouchEnabled(true);
        root->addChild(dim);
        dialoguePhase(*parts);
        keepPlaced(parts, *dim);
    } else {
        pointerPhase(*parts);
    }

    auto clip = engine::Node::create();
    clip->setName("guide_clip");
    clip->addChild(hole);
    clip->addChild(pointer);
    root->addChild(clip);
    store(root);
}

void createDialogueOnlyOverlay(std::string_view key, std::function<void()> finish, engine::Node* host) {
    auto parts = beginOverlay();
    parts->step = std::string(key);
    auto root = engine::Node::create();
    root->setName("tutorial_overlay");
    parts->root = root;
    const std::vector<int>& speakers = dialogueSpeakers(key);
    auto layer = dialogueLayer(*parts, speakers.empty() ? SPEAKER_GUIDE : speakers.front(), dialogueTexts(key).front());
    parts->dialogueShown = true;
    keepPlaced(parts, *layer);
    layer->setTouchHandler([finish = std::move(finish)](engine::Node&, const engine::Touch& t) {
        if (t.phase != engine::TouchPhase::Began) return true;
        // The finishing function may remove this overlay: nothing of it is touched afterwards.
        if (finish) finish();
        return true;
    });
    layer->setTouchEnabled(true);
    root->addChild(layer);
    store(root);
    attachOverlay(host);
}

// The hole, the frame and the arrow stand on the card's box: its position alone does not say where
// the card is drawn (a group node has no size and its children spread around it).
void createScoutingOverlay(engine::Size size, engine::Rect r, engine::Node* host) {
    auto parts = beginOverlay();
    parts->step = "onStep17";
    auto root = engine::Node::create();
    root->setName("tutorial_overlay");
    parts->root = root;
    const engine::Vec2 c{r.midX(), r.midY()};
    const float w = size.width > 0 ? size.width : r.size.width;
    const float h = size.height > 0 ? size.height : r.size.height;

    auto dim = ScreenLayer::create({0, 0, 0, 0});
    dim->setName("guide_dim");
    // Dimmed everywhere but the hole: the engine clips to rectangles only, so the dimming is the
    // four bands around it.
    const engine::Size s = screenSize();
    const float x0 = c.x - w / 2, x1 = c.x + w / 2, y0 = c.y - h / 2, y1 = c.y + h / 2;
    const engine::Rect bands[] = {{0, y1, s.width, s.height - y1}, {0, 0, s.width, y0}, {0, y0, x0, h},
                                  {x1, y0, s.width - x1, h}};
    for (const engine::Rect& b : bands) {
        if (b.size.width <= 0 || b.size.height <= 0) continue;
        auto band = engine::LayerColor::create({0, 0, 0, 150}, b.size.width, b.size.height);
        band->setName("guide_dim_band");
        band->setPosition(b.origin);
        dim->addChild(band);
    }
    dim->setTouchHandler([r](engine::Node&, const engine::Touch& t) {
        if (t.phase != engine::TouchPhase::Began) return true;
        return !r.containsPoint(t.location);
    });
    dim->setTouchEnabled(true);
    parts->dim = dim;
    parts->pass = r;

    auto clip = engine::Node::create();
    clip->setName("guide_clip");
    clip->addChild(holeSprite(c, w, h));
    clip->addChild(dim);
    root->addChild(clip);

    auto arrow = arrowSprite();
    placeArrow(*arrow, ARROW_RIGHT, c, w, h);
    root->addChild(arrow);
    parts->arrow = arrow;
    auto frame = frameNode(c, w, h);
    root->addChild(frame);
    parts->frame = frame;
    store(root);
    attachOverlay(host);
}

namespace {

// Lays runs out word by word, so that a line breaks between words: a word that does not fit on
// the line begins the next one, and the spaces before it go with the break.
class WordWriter {
public:
    explicit WordWriter(ColorLabel& label) : m_label(label) {}

    void run(std::string_view text, engine::Color3B colour) {
        size_t pos = 0;
        while (pos < text.size()) {
            const size_t wordEnd = std::min(text.find(' ', pos), text.size());
            const size_t spaceEnd = std::min(text.find_first_not_of(' ', wordEnd), text.size());
            if (wordEnd > pos) word(text.substr(pos, wordEnd - pos), colour);
            if (spaceEnd > wordEnd) {
                m_spaces += std::string(text.substr(wordEnd, spaceEnd - wordEnd));
                m_spaceColour = colour;
            }
            pos = spaceEnd;
        }
    }
    void end() { m_label.addString("", m_font, engine::Colors::White, true); }

private:
    void word(std::string_view w, engine::Color3B colour) {
        const float x = m_label.mPoint().x;
        const float wide = engine::Font::measure(m_measureFont, m_label.fontSize(), m_spaces + std::string(w)).width;
        if (x > 0 && x + wide > m_label.mSize().width) {
            m_label.addString("", m_font, colour, true);
        } else if (!m_spaces.empty() && x > 0) {
            m_label.addString(m_spaces, m_font, m_spaceColour);
        }
        m_spaces.clear();
        m_label.addString(std::string(w), m_font, colour);
    }

    ColorLabel& m_label;
    const std::string m_font{Config::RES_FONT_UI_PATH};
    const std::string m_measureFont{m_font.empty() ? engine::Font::defaultFontFile() : m_font};
    std::string m_spaces;  // waiting for the next word: dropped when it begins a new line
    engine::Color3B m_spaceColour;
};

}  // namespace

void appendColourText(ColorLabel& label, std::string_view text) {
    if (text.empty()) return;
    const engine::Color3B white{255, 255, 255};
    // Digits that are no colour leave the run white, so it stays readable.
    auto colour = [&](std::string_view digits) { return GlobalSystem::hexColour(digits).value_or(white); };
    WordWriter out(label);
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t open = text.find('#', pos);
        if (open == std::string_view::npos) {
            out.run(text.substr(pos), white);
            break;
        }
        out.run(text.substr(pos, open - pos), white);
        const size_t start = std::min(open + 7, text.size());
        const engine::Color3B c = colour(text.substr(open + 1, start - open - 1));
        const size_t close = text.find('#', start);
        // A run left open takes the rest of the text.
        out.run(text.substr(start, close == std::string_view::npos ? std::string_view::npos : close - start), c);
        if (close == std::string_view::npos) break;
        pos = close + 1;
    }
    out.end();  // the text ends the label's line
}

void nextDialoguePage() {
    if (auto& p = latest(); p && !p->root.expired()) nextPage(*p);
}

void showPointerPhase() {
    if (auto& p = latest(); p && !p->root.expired()) pointerPhase(*p);
}

bool dialogueShown() {
    const auto& p = latest();
    const State& s = state();
    return p && s.currentOverlay && p->root.lock() == s.currentOverlay && p->dialogueShown;
}

void holdOverlay(bool held) {
    State& s = state();
    if (held) {
        if (!s.currentOverlay || !s.currentOverlay->isVisible()) return;
        s.currentOverlay->setVisible(false);
        s.heldOverlay = s.currentOverlay;
        return;
    }
    if (auto overlay = s.heldOverlay.lock()) overlay->setVisible(true);
    s.heldOverlay.reset();
}

}  // namespace TutorialManager
