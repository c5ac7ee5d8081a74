/*
 * Draws the chain as six sprites that circulate over seven fixed points, so a chain of any length
 * needs no more nodes. m_current is the ring slot of the last lit medal, which rests at point 3;
 * the next one, the only one that takes touches, rests at point 4. A touch runs touchNext(), which
 * checks the cost, sends the request and locks the medal. A refusal unlocks it through
 * openTouch(), while a grown lit count runs medalAction() and, when its overlay animation ends,
 * medalAction2(), which shifts the row one point left. Both steps rely on m_current and the stored
 * lit count having moved on together.
 */
#include "medals/MedalPanel.h"

#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/Random.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Touch.h"
#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Toasts.h"
#include "medals/MedalDataLib.h"
#include "medals/MedalRequests.h"
#include "player/PlayerOptData.h"
#include "ships/ShipViews.h"
#include "toolkit/LoadingFrame.h"

#include <fmt/format.h>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

// Points 1 to 7 from left to right. Point 1 is only the place where a leaving medal fades out, and
// point 7 is where the transparent spare waits.
constexpr engine::Vec2 kPoints[7] = {{-310, 0}, {-210, -25}, {-110, 0}, {0, -25}, {110, 0}, {210, -25}, {310, 0}};
constexpr float kSmall = 0.82f;
constexpr double kMove = 0.5;
constexpr engine::Size kMedalSize{90, 90};
constexpr engine::Color3B kRed{255, 0, 0};
constexpr engine::Color3B kDimmed{128, 128, 128};  // as a disabled button is drawn

engine::Vec2 point(int p) { return kPoints[p - 1]; }
engine::Vec2 below(engine::Vec2 v) { return {v.x, v.y - 28}; }

// A null row gives style 1, so the grey and light frame names stay valid past the end of the
// chain.
int style(const MedalRow* row) { return row && MedalDataLib::percentKind(row->decorationType) ? 2 : 1; }
std::string grayFrame(const MedalRow* row) { return fmt::format("medal_gray{}.png", style(row)); }
std::string lightFrame(const MedalRow* row) { return fmt::format("medal_light{}.png", style(row)); }
// Ids without a row, such as 0 or -1 before two medals are lit, get a grey frame; placeAtRest
// makes those sprites transparent.
std::string litFrame(int id) {
    const MedalRow* r = MedalDataLib::getDataByMedal(id);
    return r ? r->icon + ".png" : "medal_gray1.png";
}

std::shared_ptr<engine::SpriteFrame> frame(const std::string& name) {
    return engine::SpriteFrameCache::instance().getOrPlaceholder(name, kMedalSize);
}

// Frame numbers start at from, since the ball pictures count from 1 and the lightning ones from 0.
// Twenty frames of 0.08 seconds make a round of 1.6 seconds.
std::shared_ptr<engine::Animation> loop(const std::string& prefix, int from, int count) {
    auto a = std::make_shared<engine::Animation>();
    a->delayPerFrame = 0.08;
    for (int i = 0; i < count; ++i)
        a->frames.push_back(engine::SpriteFrameCache::instance().getOrPlaceholder(fmt::format("{}{}.png", prefix, from + i),
                                                                                   {60, 30}));
    return a;
}

}  // namespace

// Slots count from 1, hence the shift down and up again. The second + RING handles negative steps,
// as % keeps the sign in C++: ringAdd(1, -2) goes from -2 to 4 and gives slot 5, and ringAdd(6, 1)
// gives slot 1.
int MedalPanel::ringAdd(int ring, int k) { return ((ring - 1 + k) % RING + RING) % RING + 1; }

MedalPanel::MedalPanel() : SinglePanel(LAYOUT, 0, {"panel_dock/panel_dock", "panel_medal/medal_animation"}) {
    setShadowClose(false);
    onClicked(need<engine::Button>("closeBt"), [] { onCloseBtnClicked(); });
    engine::Node* medalTab = need("btn_medal");
    setText(medalTab, "txt_name", lang("panel_medal_btn1"));
    engine::Node* talentTab = need("btn_telent");
    setText(talentTab, "txt_name", lang("panel_medal_btn2"));
    for (engine::Node* tab : {medalTab, talentTab})
        if (auto* b = toolkit::findWidget<engine::Button>(tab, "btn"))
            b->setImages("#Note-the-normal_03.png", "#Note-to-press_03.png", "#Note-to-press_03.png");
    onClicked(toolkit::findWidget<engine::Button>(talentTab, "btn"), [] { onTabTelent(); });
    engine::Node* show_ = need("medalShow");
    setText(show_, "name", lang("panel_medal_starStr") + " :");
    for (const char* n : {"silver", "golden"})
        if (engine::Node* s = at(show_, n)) s->setScale(0.55f);
    setText(win("leftTitle"), lang("panel_medal_medalPro"));
    setText(win("rightTitle"), lang("panel_medal_btn1"));
    setText(win("cost"), lang("panel_medal_cost"));
    setText(win("des"), lang("panel_medal_des"));
    static constexpr const char* kTotals[8] = {"huogong", "baogong", "huofang", "baofang",
                                               "shengming", "mingzhong", "shanbi", "baoji"};
    for (int k = 1; k <= 8; ++k) setText(win(kTotals[k - 1]), lang(MedalDataLib::totalKey(k)) + " :");
    if (engine::Node* star = win("star")) star->setScale(0.55f);
    show(win("floatMsg"), false);

    buildChain();
    // The lock reports whether it is open, and lockNext wants the opposite.
    m_lighting.bind([this](bool unlocked) { lockNext(!unlocked); });
    updateUi();
    onTabMedal();
    // From here on chain-state messages redraw or animate this panel. The overlay taken down next
    // is the one MedalDataLib::open put up before its request.
    MedalDataLib::setIsOpen(true);
    LoadingFrame_Hide();
}

engine::Node* MedalPanel::win(std::string_view name) const { return at(need("medalWin"), name); }

engine::Sprite* MedalPanel::sprite(int ring) const { return m_sprites[static_cast<size_t>(ring - 1)].get(); }

// Point 3 is the current slot, so the offset is p - 3. With m_current 2, points 2 to 7 hold slots
// 1 to 6. Point 1 would give the same slot as point 7, six steps on, and is therefore refused.
engine::Sprite* MedalPanel::spriteAt(int p) const {
    if (p < 2 || p > 7) return nullptr;
    return sprite(ringAdd(m_current, p - 3));
}

engine::Node* MedalPanel::ball(int p) const { return p >= 2 && p <= 6 ? m_balls[static_cast<size_t>(p - 2)].get() : nullptr; }
engine::Node* MedalPanel::lightning(int n) const {
    return n >= 1 && n <= 4 ? m_lightnings[static_cast<size_t>(n - 1)].get() : nullptr;
}

// Creates every node of the row, then lets placeAtRest set positions and pictures; that call has
// to stay last because it uses the sprites, balls and lightnings without null checks.
void MedalPanel::buildChain() {
    engine::Node* view = win("animationView");
    if (!view) return;
    m_current = 2;
    for (int i = 0; i < RING; ++i) {
        auto s = engine::Sprite::createWithFrame(frame("medal_gray1.png"));
        s->setName("medal_" + std::to_string(i + 1));
        const int ring = i + 1;
        // Every sprite gets the handler, because each comes to point 4 in turn. The captured slot
        // stays with its sprite while m_touchable decides which one answers. Only the Began phase
        // starts a lighting; later phases are just consumed.
        s->setTouchHandler([this, ring](engine::Node& self, const engine::Touch& t) {
            if (!isOpen() || !touchable(ring)) return false;
            if (t.phase == engine::TouchPhase::Began) {
                if (!self.hitTest(t.location)) return false;
                touchNext();
            }
            return true;
        });
        view->addChild(s);
        m_sprites[static_cast<size_t>(i)] = s;
    }
    m_highlight = engine::Sprite::createWithFrame(frame(lightFrame(MedalDataLib::getNextMedalData())));
    m_highlight->setName("medal_light");
    m_highlight->setPosition(point(4));
    // The endless fade keeps writing the opacity, so the highlight is hidden and shown through its
    // visibility instead.
    m_highlight->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeIn::create(0.8), engine::FadeOut::create(0.8))));
    view->addChild(m_highlight);
    for (int p = 2; p <= 6; ++p) {
        auto b = engine::Sprite::createWithFrame(frame("flashBall_1.png"));
        b->setName("ball_" + std::to_string(p));
        b->setPosition(below(point(p)));
        auto anim = loop("flashBall_", 1, 20);
        b->runAction(engine::RepeatForever::create(engine::Animate::create(anim)));
        view->addChild(b);
        m_balls[static_cast<size_t>(p - 2)] = b;
    }
    // Lightning n hangs halfway between points n + 1 and n + 2, lowered like the balls. For n = 1
    // the middle of (-210, -25) and (-110, 0) is (-160, -12.5), which becomes (-160, -40.5). The
    // outer two use the other picture set, and the left two are mirrored.
    for (int n = 1; n <= 4; ++n) {
        const bool outer = n == 1 || n == 4;
        auto l = engine::Sprite::createWithFrame(frame(outer ? "xiaoshandian_0.png" : "dashandian_0.png"));
        l->setName("lightning_" + std::to_string(n));
        const engine::Vec2 a = point(n + 1), b = point(n + 2);
        l->setPosition(below({(a.x + b.x) / 2, (a.y + b.y) / 2}));
        static constexpr float kTurn[4] = {-20, 17, -17, 20};
        l->setRotation(kTurn[n - 1]);
        if (n <= 2) l->setFlippedX(true);
        l->runAction(engine::RepeatForever::create(engine::Animate::create(loop(outer ? "xiaoshandian_" : "dashandian_", 0, 20))));
        view->addChild(l);
        m_lightnings[static_cast<size_t>(n - 1)] = l;
    }
    m_overlay = engine::Sprite::createWithFrame(frame("medalPaly_1.png"));
    m_overlay->setName("medal_overlay");
    m_overlay->setPosition(point(4));
    m_overlay->setVisible(false);
    view->addChild(m_overlay);
    placeAtRest();
}

// Puts the row in its resting state for the stored lit count m: point p shows medal m + p - 3.
// With m = 5, points 2 and 3 show medals 4 and 5 lit, points 4 to 6 show 6 to 8 in grey, and medal
// 9 waits transparent at point 7.
void MedalPanel::placeAtRest() {
    const int m = MedalDataLib::getMedal();
    for (int p = 2; p <= 7; ++p) {
        engine::Sprite* s = spriteAt(p);
        s->stopAllActions();
        s->setPosition(point(p));
        s->setScale(p == 4 ? 1.0f : kSmall);
        s->setOpacity(255);
        m_touchable[static_cast<size_t>(ringAdd(m_current, p - 3) - 1)] = p == 4;
        if (p == 2) {
            s->setSpriteFrame(frame(litFrame(m - 1)));
            if (m - 1 < 1) s->setOpacity(0);
        } else if (p == 3) {
            s->setSpriteFrame(frame(litFrame(m)));
            if (m == 0) s->setOpacity(0);
        } else {
            s->setSpriteFrame(frame(grayFrame(MedalDataLib::getDataByMedal(m + p - 3))));
            if (p == 7) s->setOpacity(0);
        }
    }
    // The ball at point 2 and the lightning to its right need two lit medals, the ball at point 3
    // and its lightning one. medalAction2 fades in the same pairs when the count reaches 2 and 1.
    m_balls[0]->setOpacity(m <= 1 ? 0 : 255);
    m_balls[1]->setOpacity(m == 0 ? 0 : 255);
    m_lightnings[0]->setOpacity(m <= 1 ? 0 : 255);
    m_lightnings[1]->setOpacity(m == 0 ? 0 : 255);
}

// Refreshes texts and colours only; the medals themselves are moved by medalAction and
// medalAction2. Without an open panel it does nothing.
void MedalPanel::updateUi() {
    MedalPanel* p = instance();
    if (!p) return;
    const MedalDataLib::Totals t = MedalDataLib::getTotalDataByMedal();
    setText(p->win("huogongV"), fmt::format("+{}", t.huogong));
    setText(p->win("baogongV"), fmt::format("+{}", t.baogong));
    setText(p->win("huofangV"), fmt::format("+{}", t.huofang));
    setText(p->win("baofangV"), fmt::format("+{}", t.baofang));
    setText(p->win("shengmingV"), fmt::format("+{}", t.shengming));
    setText(p->win("mingzhongV"), "+" + t.mingzhong);
    setText(p->win("shanbiV"), "+" + t.shanbi);
    setText(p->win("baojiV"), "+" + t.baoji);
    engine::Node* show_ = p->getChild("medalShow");
    setText(show_, "silverV", std::to_string(MedalDataLib::getJuniorstar()));
    setText(show_, "goldenV", std::to_string(MedalDataLib::getSeniorstar()));

    const MedalRow* next = MedalDataLib::getNextMedalData();
    // The end of the chain: nothing left to light, nothing to pay.
    for (const char* n : {"dangqian", "dangqianV", "star", "number", "money", "cost"}) show(p->win(n), next != nullptr);
    if (!next) return;
    setText(p->win("dangqian"), lang(MedalDataLib::nameKey(next->decorationType)));
    setText(p->win("dangqianV"), MedalDataLib::valueText(next->decorationType, next->buffValue));
    const bool junior = next->costType == 1;
    setFrame(p->win("star"), junior ? "#Silver-star_03.png" : "#game_success_star.png");
    const int have = junior ? MedalDataLib::getJuniorstar() : MedalDataLib::getSeniorstar();
    setText(p->win("number"), std::to_string(next->costStars));
    // Red marks a price the player cannot pay; the comparisons match those in touchNext.
    setColor(p->win("number"), have < next->costStars ? kRed : kWhite);
    setText(p->win("money"), std::to_string(next->costGold));
    setColor(p->win("money"), PlayerOptData::getGold() < next->costGold ? kRed : kWhite);
}

// Stars are checked before gold, so a player short of both gets the star toast. Neither amount is
// deducted here.
void MedalPanel::touchNext() {
    const MedalRow* next = MedalDataLib::getNextMedalData();
    if (!next) return;
    const int have = next->costType == 1 ? MedalDataLib::getJuniorstar() : MedalDataLib::getSeniorstar();
    if (have < next->costStars) return GlobalSystem::toastKey("panel_medal_noStar");
    if (PlayerOptData::getGold() < next->costGold) return GlobalSystem::toastKey("panel_medal_noCoin");
    SocketSender::costMedal();
    // Taken only after both checks passed, so a touch that ends in a toast leaves the medal
    // usable.
    m_lighting.take();
}

void MedalPanel::lockNext(bool locked) {
    // Always the slot after m_current, so an unlock must happen before m_current moves on, or it
    // would reach the wrong medal.
    const int ring = ringAdd(m_current, 1);
    engine::Sprite* next = sprite(ring);
    if (!next) return;  // closed
    m_touchable[static_cast<size_t>(ring - 1)] = !locked;
    // The highlight lies on the same point and is tinted along with the medal.
    for (engine::Node* n : {static_cast<engine::Node*>(next), static_cast<engine::Node*>(m_highlight.get())})
        if (n) n->setColor(locked ? kDimmed : kWhite);
}

void MedalPanel::openTouch() {
    if (MedalPanel* p = instance()) p->m_lighting.lift();
}

// First half of a lighting, run once the new lit count is stored. The order matters: the lock is
// lifted while current + 1 is still the medal just lit, then the slot advances, and then all
// touches are cleared, which also undoes the touch right the unlocking gave back.
void MedalPanel::medalAction() {
    MedalPanel* p = instance();
    if (!p) return;
    p->m_lighting.lift();  // the answer came: undimmed, and untouchable below until the move ends
    p->m_current = ringAdd(p->m_current, 1);
    p->m_touchable.fill(false);
    engine::Sprite* lit = p->sprite(p->m_current);
    lit->setSpriteFrame(frame(litFrame(MedalDataLib::getMedal())));
    p->m_highlight->setVisible(false);
    if (const MedalRow* row = MedalDataLib::getDataByMedal(MedalDataLib::getMedal())) {
        engine::Node* msg = p->win("floatMsg");
        // substr(1) drops the sign that valueText puts first, so "+120" reads " + 120" after the
        // name.
        setText(msg, lang(MedalDataLib::nameKey(row->decorationType)) + " + " +
                         MedalDataLib::valueText(row->decorationType, row->buffValue).substr(1));
        if (msg) {
            msg->setVisible(true);
            msg->setOpacity(255);
            // Rises 100 units while fading for a second, is hidden, and then travels back unseen
            // so that the next message starts from the same place.
            msg->runAction(engine::Sequence::create(
                engine::Spawn::create(engine::MoveBy::create(1, {0, 100}), engine::FadeOut::create(1)),
                engine::CallFunc::create([msg] { msg->setVisible(false); }), engine::MoveBy::create(1, {0, -100})));
        }
    }
    auto anim = std::make_shared<engine::Animation>();
    anim->delayPerFrame = 0.08;
    // Eighteen frames of 0.08 seconds: the row starts to move about 1.44 seconds after the overlay
    // appears.
    for (int i = 1; i <= 18; ++i) anim->frames.push_back(frame(fmt::format("medalPaly_{}.png", i)));
    p->m_overlay->setVisible(true);
    p->m_overlay->runAction(engine::Sequence::create(engine::Animate::create(anim), engine::Hide::create(),
                                                     engine::CallFunc::create(p->guard([] { medalAction2(); }))));
}

// Second half: every sprite moves one point to the left in half a second. m_current was already
// advanced, so slot c is the newly lit medal still standing at point 4, and c + 1 is the new next
// one coming from point 5.
void MedalPanel::medalAction2() {
    MedalPanel* p = instance();
    if (!p) return;
    using namespace engine;
    const int c = p->m_current;
    const int m = MedalDataLib::getMedal();
    p->sprite(c)->runAction(Spawn::create(MoveTo::create(kMove, point(3)), ScaleTo::create(kMove, kSmall)));
    p->sprite(ringAdd(c, -1))->runAction(MoveTo::create(kMove, point(2)));
    // The medal leaving point 2 is reused. Two slots back and four slots ahead are the same slot
    // in a ring of six, so after fading out it becomes the spare at point 7.
    Sprite* old = p->sprite(ringAdd(c, -2));
    old->runAction(Sequence::create(Spawn::create(MoveTo::create(kMove, point(1)), FadeOut::create(kMove)),
                                    CallFunc::create([old, m] {
                                        // Jumps across while transparent. Its picture is that of
                                        // medal m + 4, as placeAtRest gives point 7: with 6 medals
                                        // lit it becomes medal 10.
                                        old->setPosition(point(7));
                                        old->setSpriteFrame(frame(grayFrame(MedalDataLib::getDataByMedal(m + 4))));
                                    })));
    const int next = ringAdd(c, 1);
    p->sprite(next)->runAction(Sequence::create(Spawn::create(MoveTo::create(kMove, point(4)), ScaleTo::create(kMove, 1.0f)),
                                                CallFunc::create(p->guard([next] {
                                                    // Touches return only when the medal has arrived.
                                                    // The panel is looked up again because this runs
                                                    // half a second later.
                                                    if (instance()) instance()->m_touchable[static_cast<size_t>(next - 1)] = true;
                                                }))));
    p->sprite(ringAdd(c, 2))->runAction(MoveTo::create(kMove, point(5)));
    // The former spare becomes visible as it moves in from point 7.
    p->sprite(ringAdd(c, 3))->runAction(Spawn::create(MoveTo::create(kMove, point(6)), FadeIn::create(kMove)));
    p->m_highlight->setSpriteFrame(frame(lightFrame(MedalDataLib::getNextMedalData())));
    // Waits for the move, so that the glow appears when the new medal stands at point 4.
    p->m_highlight->runAction(Sequence::create(DelayTime::create(kMove), Show::create()));
    const auto fadeIn = [](Node* n) { n->runAction(Sequence::create(DelayTime::create(kMove), FadeIn::create(kMove))); };
    // Only the first two lightings reveal new links; from the third on they are visible already.
    // The fade starts after the move, so it ends one second from here.
    if (m == 1) {
        fadeIn(p->m_balls[1].get());
        fadeIn(p->m_lightnings[1].get());
    } else if (m == 2) {
        fadeIn(p->m_balls[0].get());
        fadeIn(p->m_lightnings[0].get());
    }
    // processServerData does not redraw the texts when the count grew, so the new totals and the
    // next cost appear at this point.
    updateUi();
}

void MedalPanel::onTabMedal() {
    MedalPanel* p = instance();
    if (!p) return;
    // The current tab is disabled, so it cannot be pressed again.
    if (auto* b = toolkit::findWidget<engine::Button>(p->getChild("btn_medal"), "btn")) b->setEnabled(false);
    if (auto* b = toolkit::findWidget<engine::Button>(p->getChild("btn_telent"), "btn")) b->setEnabled(true);
    show(p->getChild("medalWin"), true);
}

// Shows a toast and leaves the medal tab selected.
void MedalPanel::onTabTelent() { GlobalSystem::toastKey("ui_main_function_disabled"); }

void MedalPanel::onCloseBtnClicked() {
    if (MedalPanel* p = instance()) p->closePanel();
}

// Empties the node arrays, which is what lockNext tests for when the lock changes after closing.
// Clearing the open flag stops chain-state messages from being passed to the panel.
void MedalPanel::closing() {
    if (engine::Node* view = win("animationView")) view->removeAllChildren();
    m_sprites = {};
    m_balls = {};
    m_lightnings = {};
    m_highlight.reset();
    m_overlay.reset();
    m_current = 2;
    MedalDataLib::setIsOpen(false);
}
