/*
 * Paints the wheel from one shared slot number, m_lit: a fast timer shows the light of the slot it
 * names, while the idle timer or the steps of a single draw move it on. A single draw needs its
 * result slot set before the run reaches its last lap; a ten-draw stops the painting timer and
 * blinks the slots through an action sequence instead. Both finish in endRun, which lifts the
 * overlay, re-enables the buttons and shows the rewards the controller has kept. Pool total and
 * winners arrive from the controller, asked for on opening and then by a counting timer.
 */
#include "luckydraws/LuckGirlPanel.h"

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Constants.h"
#include "frame/FileManager.h"
#include "frame/PlayFrames.h"
#include "frame/SpriteHelpers.h"
#include "frame/TimeText.h"
#include "frame/Toasts.h"
#include "net/SocketSender.h"
#include "timedevents/YYActivitySystem.h"
#include "luckydraws/LuckgirlRewardPanel.h"
#include "parts/PartTables.h"
#include "platform/Clock.h"
#include "player/BagTenOpenPanel.h"
#include "player/ClientDropDataLib.h"
#include "player/ItemsShowPanel.h"
#include "player/PlayerOptData.h"
#include "ships/ShipViews.h"
#include "toolkit/Amount.h"
#include "toolkit/List.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/TextBox.h"
#include "toolkit/TouchRules.h"
#include "welfare/ActivitySystem.h"
#include "welfare/RewardCell.h"

#include <ctime>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

// Seconds per step for each lap of a single draw, read as kLapStep[lap - 1]: the light starts
// slowly, races through the middle laps and slows down for the last one. The table needs one entry
// for each lap up to kLastLap.
constexpr double kLapStep[] = {0.2, 0.06, 0.04, 0.02, 0.02, 0.03, 0.25};
constexpr int kLastLap = 7;
constexpr float kFeedWidth = 255;
constexpr float kFeedHeight = 45;
constexpr engine::Color3B kBlue{0, 153, 255};
constexpr engine::Color3B kGold{246, 174, 0};

// Shared by the panel and LuckGirlSystem: a paid draw clears it before its request goes out, and
// endRun sets it again, so a new pool total doesn't show while the wheel is still turning.
bool canFresh = true;

engine::Scheduler& scheduler() { return engine::Director::instance().scheduler(); }

// Zero means no timer, so cancelling twice or before the first start does nothing.
void cancel(engine::Scheduler::Handle& h) {
    if (h) scheduler().unschedule(h);
    h = 0;
}

// Slots are numbered from 1, as in the layout's node names: slot 3 is "item_3".
engine::Node* slot(BasePanel& p, int i) { return at(p.getChild("item_list"), "item_" + std::to_string(i)); }

std::vector<RewardRecord> records(const std::vector<LuckGirlSystem::Drop>& drops) {
    std::vector<RewardRecord> out;
    for (const auto& d : drops) out.push_back({d.type, d.id, d.count});
    return out;
}

// The offset is added first and the sum is then split as if it were UTC, so the fields come out in
// the platform clock's zone. With an offset of 7200, time 0 gives hour 2.
std::tm localOf(long long t) {
    const std::time_t tt = static_cast<std::time_t>(t + platform::clock().utcOffsetSeconds(t));
    std::tm out{};
    gmtime_r(&tt, &out);
    return out;
}

}  // namespace

// The permission outlives the panel, so it is put back here as well as in each new panel.
void LuckGirlPanel::load() {
    SinglePanel::load();
    canFresh = true;
    LuckgirlDescPanel::load();
}

bool LuckGirlPanel::isCanFresh() { return canFresh; }
void LuckGirlPanel::setCanFresh(bool on) { canFresh = on; }

LuckGirlPanel::LuckGirlPanel()
    : SinglePanel(LAYOUT, 0, {"shop_goods/shop_goods", "panel_paper/panel_paper", "panel_dock/panel_dock"}) {
    LuckGirlSystem::setIsOpen(true);
    const auto fields = YYActivitySystem::paraFields(YYActivitySystem::LUCKGIRL);
    // A field missing from the event's parameters reads as an empty text, so a short list leaves a
    // price label blank instead of reading past the end.
    const auto field = [&](std::size_t i) { return i < fields.size() ? fields[i] : std::string(); };
    m_lit = 1;
    canFresh = true;
    m_refreshCount = 1;

    onClicked(need<engine::Button>("btn_close"), [this] { closePanel(); });
    engine::Node* left = need("left");
    // The choice is made at the click, not when the screen opens, so the button turns from free to
    // paid draw as soon as the free one is used.
    onClicked(dynamic_cast<engine::Button*>(at(left, "btn_blue")), [] {
        if (LuckGirlSystem::freeReady()) LuckGirlSystem::Free();
        else LuckGirlSystem::CostTen(1);
    });
    onClicked(dynamic_cast<engine::Button*>(at(left, "btn_red")), [] { LuckGirlSystem::CostTen(10); });
    setText(at(left, "txt_btn_blue"), lang("panel_luckgirl_txt_comment_11"));
    setText(at(left, "txt_btn_red"), lang("panel_luckgirl_txt_comment_12"));
    setText(at(left, "txt_pirce_blue"), field(0));
    // Text for display: CostTen works out its diamond check from the first field times the number
    // of draws and doesn't read this second one.
    setText(at(left, "txt_pirce_red"), field(1));
    for (const char* g : {"gem_1", "gem_2"})
        if (engine::Node* n = at(left, g)) n->setScale(0.8f);

    engine::Node* up = need("up");
    setText(at(up, "comment_1"), lang("panel_luckgirl_txt_comment_1"));
    setText(at(up, "txt_shuoming_1"), lang("panel_luckgirl_txt_comment_2"));
    setText(at(up, "txt_shuoming_2"), lang("panel_luckgirl_txt_comment_3"));
    setText(at(up, "txt_huodong_time"),
            lang("panel_luckgirl_txt_comment_15") + YYActivitySystem::getActivityDateString(ModelManager::getModelDataByID(YYActivitySystem::LUCKGIRL)));
    setText(at(up, "txt_last_comment"), lang("panel_luckgirl_txt_comment_10"));
    engine::Node* bottom = need("bottom");
    setText(at(bottom, "txt_comment"), lang("panel_luckgirl_txt_comment_40"));
    setText(at(bottom, "txt_yulan_1"), lang("panel_luckgirl_txt_comment_8"));
    setText(at(bottom, "txt_yulan_2"), lang("panel_luckgirl_txt_comment_9"));
    setText(at(bottom, "txt_duihuan_1"), lang("panel_luckgirl_txt_comment_41"));
    setText(at(bottom, "txt_duihuan_2"), lang("panel_luckgirl_txt_comment_42"));
    engine::Node* right = need("right");
    setText(at(right, "title_jiangchi"), lang("panel_luckgirl_txt_comment_6"));
    setText(at(right, "title_list"), lang("panel_luckgirl_txt_comment_7"));
    // The three text links answer the start of a touch.
    const auto link = [this](engine::Node* n, std::function<void()> fn) { toolkit::onTouchBegan(n, guard(std::move(fn))); };
    link(at(up, "txt_shuoming_2"), [] { LuckgirlDescPanel::open(); });
    link(at(bottom, "txt_yulan_1"), [] { LuckgirlXiangqingPanel::open(YYActivitySystem::LUCKGIRL); });
    // Only sends the request; the popup opens when the reply has stored the points and the claimed
    // rewards.
    link(at(bottom, "txt_duihuan_1"), [] { LuckGirlSystem::DceGoddessRewardData(); });

    initWheel();
    if (engine::Node* effect = at(bottom, "effect")) {
        const std::string base = std::string(Config::UI_PATH) + "panel_luckgirl/luck_btn";
        if (auto glow = GlobalSystem::loopAnimationByPics(base, "luck_btn_", 16, BattleSystem::PLAYFRAMES()))
            effect->addChild(glow);
    }
    // Fills the diamonds, the time left and the free-draw text at once, without waiting for the
    // next second's tick.
    SecondFresh();
    startTick();
    startIdle();
    m_count = scheduler().schedule(
        [this](double) {
            // The count starts at 1, so the first request is due on the ninth second and later
            // ones ten seconds after a reset. A gliding feed uses up its turn without a request,
            // because the winners would not be replaced while it moves.
            if (++m_refreshCount < 10) return;
            // A timer's request: one due while the connection is down stays due for the first
            // second after the reconnect.
            if (huadongisMove() || SocketSender::sendOnTimer(LuckGirlSystem::CashFresh)) m_refreshCount = 0;
        },
        1.0);
    // The first fill of the pool number and the feed: the reply finds the screen open and goes to
    // RefreshCash and addToList.
    LuckGirlSystem::CashFresh();
}

// Slot i shows row i of the wheel's drop pool. LuckGirlSystem::slotOf finds the winning slot by
// the same row order, so the two must keep reading the same list, or the light stops on a reward
// that wasn't won.
void LuckGirlPanel::initWheel() {
    const auto rows = ClientDropDataLib::getDataListByid(ClientDropDataLib::POOL_GODDESS_WHEEL);
    for (int i = 1; i <= SLOTS; ++i) {
        engine::Node* cell = slot(*this, i);
        if (!cell) continue;
        cell->setScale(0.9f);
        // With fewer rows than slots the surplus slots are hidden: ten rows leave slots 11 and 12
        // out of sight.
        const bool has = i <= static_cast<int>(rows.size());
        show(cell, has);
        if (!has) continue;
        const ClientDropRow& row = rows[static_cast<std::size_t>(i - 1)];
        auto v = RewardView::viewOf(RewardRecord{row.type, row.item, row.count}, true);
        if (!v) continue;
        // For diamonds the row's count is a percentage of the prize pool, not an amount: a count
        // of 5 is shown as "5%".
        const bool diamonds = row.type == Constants::DROP_TYPE_CASH;
        // While the screen is open a diamond slot is named by its share of the pool.
        if (diamonds) v->name = std::to_string(row.count) + "%" + lang("panel_reward_txt_comment_6");
        setText(at(cell, "item_name"), v->name);
        if (v->quality)
            if (auto c = QualitySystem::getColorByQuality(*v->quality)) setColor(at(cell, "item_name"), *c);
        engine::Node* img = at(cell, "item_img");
        RewardView::fillIcon(img, *v);
        engine::Node* count = at(cell, "item_count");
        // A single item shows no number.
        show(count, v->count != 1);
        if (v->count != 1) setText(at(count, "txt_num"), std::to_string(v->count));
        show(at(cell, "red"), diamonds);
        show(at(cell, "txt_red"), diamonds);
        if (diamonds) {
            setText(at(cell, "txt_red"), std::to_string(row.count) + "%");
            auto light = FileManager::loadImg("#luckgirl_light.png");
            if (light.sprite && img) {
                light->setName("light");
                light->setEffect(true);  // a light: without its art it draws nothing over the diamonds
                light->setScale(0.5f);
                // One second of growing to 1.3 and fading out, then a jump back to the starting
                // size and full opacity. Without that reset the second round would start out
                // invisible and already at full size.
                light->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    engine::Spawn::create(engine::FadeOut::create(1), engine::ScaleTo::create(1, 1.3f)),
                    engine::CallFunc::create([l = light.sprite.get()] {
                        l->setScale(0.5f);
                        l->setOpacity(255);
                    }))));
                img->addChild(light.sprite);
            }
        }
        engine::Node* effect = at(cell, "effect");
        if (effect) {
            effect->removeAllChildren();
            RewardView::addGlow(effect);
            // Without the glow's pictures the glow draws nothing: a frame at the slot's rim is the
            // light that walks the wheel.
            const auto* glow = dynamic_cast<const engine::Sprite*>(effect->getChildByName("glow"));
            // A missing glow and one drawn from a placeholder are treated alike, so the running
            // light can be seen in both cases.
            if (!glow || glow->isPlaceholder()) {
                constexpr float kRim = 4;
                const engine::Size box = effect->contentSize();
                // The frame keeps kRim free on each side: a box of 100 by 100 gets a frame of 92
                // by 92.
                effect->addChild(RewardCell::highlightFrame({box.width - 2 * kRim, box.height - 2 * kRim}, {0, 0}));
            }
            // Starts dark; tick turns on the one slot that m_lit names.
            effect->setVisible(false);
        }
    }
}

// --- lights ------------------------------------------------------------------------------------

void LuckGirlPanel::tick() {
    // Sets all twelve slots on each call, so the light left behind goes out by itself. With m_lit
    // at 0 no slot matches and the whole wheel is dark.
    for (int i = 1; i <= SLOTS; ++i) show(at(slot(*this, i), "effect"), i == m_lit);
}

// Holds only while the painting timer is stopped, since the next tick would put the wheel back to
// one lit slot.
void LuckGirlPanel::showAllLights(bool on) {
    for (int i = 1; i <= SLOTS; ++i) show(at(slot(*this, i), "effect"), on);
}

// An old timer is cancelled first, so a repeated start never leaves one running whose handle is
// lost. The interval of 0.01 s is below the shortest run step of 0.02 s, so the painting can keep
// up with the light.
void LuckGirlPanel::startTick() {
    cancel(m_tick);
    m_tick = scheduler().schedule([this](double) { tick(); }, 0.01);
}
void LuckGirlPanel::stopTick() { cancel(m_tick); }

void LuckGirlPanel::startIdle() {
    cancel(m_idle);
    // Walks 1 to 12 and round again: 12 % 12 + 1 is 1. A light left at 0 moves on to 1 too.
    m_idle = scheduler().schedule([this](double) { m_lit = m_lit % SLOTS + 1; }, 1.0);
}
void LuckGirlPanel::stopIdle() { cancel(m_idle); }

// Stores the target that runStep compares with in the last lap.
void LuckGirlPanel::setLuckGirlResoultIndex(int slotNumber) {
    if (!instance()) return;
    // A slot beyond the wheel would never be reached: such an answer stops on the first slot.
    instance()->m_result = slotNumber >= 1 && slotNumber <= SLOTS ? slotNumber : 1;
}

// Starts a single draw from wherever the idle light stands. The painting timer keeps running and
// shows each step, but the idle timer must stop, because it moves m_lit too and would push the
// light on between steps.
void LuckGirlPanel::MoveToStart() {
    LuckGirlPanel* p = instance();
    if (!p) return;
    LoadingFrame_NoImg_Show();
    p->m_running = true;
    p->stopIdle();
    p->runStep(1, 0);
}

// One step of the wheel run: laps 1 to 6 end with a dark step (slot 13 becomes 0); the last lap
// stops on the result slot.
void LuckGirlPanel::runStep(int lap, int) {
    // Each step schedules the next one, so at most one is pending and m_step is all that closing
    // has to cancel.
    m_step = scheduler().scheduleOnce(
        [this, lap](double) {
            // The one-shot timer has fired, so its handle is cleared before the code below can
            // store the next one.
            m_step = 0;
            ++m_lit;
            if (lap < kLastLap) {
                // The dark step counts in the timing: a full lap from 0 takes 13 steps, so lap 2
                // lasts about 13 * 0.06 = 0.78 s.
                if (m_lit >= SLOTS + 1) {
                    m_lit = 0;
                    return runStep(lap + 1, 0);
                }
                return runStep(lap, 0);
            }
            // The last lap starts from 0. With result 3 it lights 1, 2 and 3 at 0.25 s each and
            // ends after about 0.75 s. The second test ends the run at slot 12 at the latest,
            // whatever the result.
            if (m_lit == m_result || m_lit >= SLOTS) return endRun(false);
            runStep(lap, 0);
        },
        kLapStep[lap - 1]);
}

// Decoration only: when the pictures are missing it returns early, and the draw still ends,
// because endRun waits on its own timer and not on this animation. The sprite removes itself after
// the last picture.
void LuckGirlPanel::playGoddess() {
    engine::Node* root = layout();
    if (!root) return;
    const std::string base = std::string(Config::UI_PATH) + "panel_luckgirl/luck_girl";
    auto anim = GlobalSystem::addAnimationByPics(base + ".plist", base + std::string(Config::RES_FORMAT), "", "luckgirl_",
                                                 1, 11, 1);
    if (!anim.sprite || !anim.animation) return;
    anim.sprite->setName("goddess");
    anim.sprite->runAction(engine::Sequence::create(engine::Animate::create(anim.animation), engine::RemoveSelf::create()));
    if (engine::Node* wheel = getChild("item_list")) wheel->addChild(anim.sprite);
    else root->addChild(anim.sprite);
}

// The common end of both kinds of draw. The overlay and the busy state last one second longer,
// which leaves the winning light and the goddess in view before the popup opens.
void LuckGirlPanel::endRun(bool ten) {
    playGoddess();
    m_step = scheduler().scheduleOnce(
        [this, ten](double) {
            m_step = 0;
            m_running = false;
            LoadingFrame_NoImg_Hide();
            SetOnceBtnTouch(true);
            SetTenBtnTouch(true);
            // Must come before RefreshCash, which returns at once while the permission is off. The
            // call then shows the latest pool total and winners that were kept during the run.
            canFresh = true;
            LuckGirlSystem::RefreshCash();
            const auto& a = LuckGirlSystem::LuckyGoddessData();
            // Without a kept answer the popup gets an empty list.
            const auto real = a ? records(a->reallist) : std::vector<RewardRecord>{};
            showDraw(real, ten);
        },
        1.0);
}

// Blinks the wheel six times, faster each time. Each delay counts once lit and once dark, so the
// blinking takes 2 * 1.05 = 2.1 s. The painting timer is stopped first, or it would overwrite each
// blink within 0.01 s.
void LuckGirlPanel::OpenTenStart() {
    LuckGirlPanel* p = instance();
    if (!p) return;
    LoadingFrame_NoImg_Show();
    p->m_running = true;
    p->stopTick();
    std::vector<engine::FiniteActionPtr> steps;
    for (double d : {0.5, 0.3, 0.1, 0.08, 0.05, 0.02}) {
        steps.push_back(engine::CallFunc::create([p] { p->showAllLights(true); }));
        steps.push_back(engine::DelayTime::create(d));
        steps.push_back(engine::CallFunc::create([p] { p->showAllLights(false); }));
        steps.push_back(engine::DelayTime::create(d));
    }
    steps.push_back(engine::CallFunc::create([p] {
        // The wheel stays fully lit behind the result popup, until the popup's closing restarts
        // the painting timer.
        p->showAllLights(true);
        p->endRun(true);
    }));
    if (engine::Node* root = p->layout()) root->runAction(std::make_shared<engine::Sequence>(std::move(steps)));
}

void LuckGirlPanel::showDraw(const std::vector<RewardRecord>& real, bool ten) {
    RewardPopupActions actions;
    // Gives the popup a way to turn a won diamond amount back into its share of the pool.
    actions.luckPercent = LuckGirlSystem::wheelPercent;
    if (ten) {
        actions.againCaption = lang("panel_luckgirl_txt_comment_37");
        actions.again = LuckGirlSystem::TenMoreLuck;
        actions.closing = TenOpenBack;
        actions.sheets = {"panel_decoration/dec_item_icon", "shop_goods/shop_goods"};
        BagTenOpenPanel::open(real, 0, 0, std::move(actions));
    } else {
        actions.againCaption = lang("panel_luckgirl_txt_comment_36");
        actions.again = LuckGirlSystem::OneMoreLuck;
        actions.closing = NormalStart;
        actions.sheets = {"panel_decoration/dec_item_icon", "shop_goods/shop_goods"};
        BagChestOpenPanel::open(real, false, 0, std::move(actions));
    }
}

// After a single draw only the idle timer has to come back, since the painting timer ran on
// throughout. The popup can outlive the screen, hence the test.
void LuckGirlPanel::NormalStart() {
    if (instance()) instance()->startIdle();
}

// The counterpart for ten draws: these stopped the painting and left the idle timer alone, so only
// the painting restarts.
void LuckGirlPanel::TenOpenBack() {
    if (instance()) instance()->startTick();
}

// Both buttons are switched off when a paid draw is accepted and come back on in endRun.
void LuckGirlPanel::SetOnceBtnTouch(bool on) {
    if (!instance()) return;
    if (auto* b = dynamic_cast<engine::Button*>(at(instance()->getChild("left"), "btn_blue"))) b->setEnabled(on);
}

void LuckGirlPanel::SetTenBtnTouch(bool on) {
    if (!instance()) return;
    if (auto* b = dynamic_cast<engine::Button*>(at(instance()->getChild("left"), "btn_red"))) b->setEnabled(on);
}

// --- per second, pool and feed -----------------------------------------------------------------

void LuckGirlPanel::SecondFresh() {
    LuckGirlPanel* p = instance();
    if (!p) return;
    engine::Node* up = p->getChild("up");
    Amount::set(at(up, "txt_gem"), std::to_string(PlayerOptData::getCash()));
    setText(at(up, "txt_last_time"), YYActivitySystem::drawTimeLeftText(YYActivitySystem::LUCKGIRL));
    const auto& pool = LuckGirlSystem::getPkgData();
    const long long last = pool ? pool->lastfreetime : 0;
    // Seconds until the next free draw. It reaches 0 in the same second in which freeReady turns
    // true, so the countdown never shows a negative time. A draw 100 s ago leaves FREE_INTERVAL -
    // 100; without a kept pool the last time counts as 0, as in freeReady.
    const long long wait = last + LuckGirlSystem::FREE_INTERVAL - PlayerOptData::getOldServerTime();
    setText(at(p->getChild("left"), "txt_free"),
            LuckGirlSystem::freeReady() ? lang("panel_luckgirl_txt_comment_23") : GlobalSystem::formatDate(wait));
}

void LuckGirlPanel::RefreshCash(int poolnum) {
    if (!instance()) return;
    engine::Node* holder = at(instance()->getChild("right"), "txt_gem");
    if (!holder) return;
    // The layout's label only places the number: the digits stand in it, left-aligned at its
    // middle, in place of the last number.
    if (auto* label = dynamic_cast<engine::Label*>(holder)) label->setString("");
    // The old number is found by name and removed, otherwise the new digits would be drawn over
    // it.
    holder->removeChildByName("pool");
    auto digits = engine::BitmapLabel::create(std::to_string(poolnum), std::string(Config::RES_PATH) + "fnt/gloden_number.fnt");
    digits->setName("pool");
    digits->setAnchorPoint({0, 0.5f});
    digits->setScale(0.7f);
    digits->setPosition(0, holder->contentSize().height / 2);
    holder->addChild(digits);
}

// False also while the screen is closed or the feed isn't built yet, so the first winners always
// get through to addToList.
bool LuckGirlPanel::huadongisMove() { return instance() && instance()->m_feed && instance()->m_feed->isGliding(); }

// Builds the feed on the first call; later calls swap the winners and reset the same list, which
// reads m_winners through a pointer. The new winners must therefore be in place before the reset.
void LuckGirlPanel::addToList(const std::vector<LuckGirlSystem::Winner>& winners) {
    LuckGirlPanel* p = instance();
    if (!p) return;
    // New winners restart the wait, so the next timed request comes ten seconds after this reply.
    p->m_refreshCount = 0;
    p->m_winners = winners;
    if (p->m_feed) {
        p->m_feed->reset();
        return;
    }
    engine::Node* huadong = p->getChild("huadong");
    if (!huadong) return;
    sizeListRegion(huadong);
    List::Options o = RewardCell::rowList(
        huadong, "panel_luckgirl_rank_item", {kFeedWidth, kFeedHeight}, 7,
        [](LayoutLoader::Group& row, const std::any& record, int) {
            const auto* w = std::any_cast<LuckGirlSystem::Winner>(&record);
            engine::Node* holder = at(&row, "txt_rank");
            if (!w || !holder) return;
            // A row that is filled again must lose its earlier text first.
            holder->removeAllChildren();
            auto block = ColorLabel::create(240, 45, 16);
            const std::string font(Config::RES_FONT_UI_PATH);
            block->addString(std::to_string(w->region), font, kWhite);
            block->addString(lang("panel_luckgirl_txt_comment_26"), font, kWhite);
            block->addString(w->name, font, kBlue);
            block->addString(lang("panel_luckgirl_txt_comment_27"), font, kWhite);
            // In a winner's record the diamond share is in id and the amount in count, unlike in a
            // wheel row, where count is the share. Id 5 with count 300 reads as "5%" and "300".
            if (w->drop.type == Constants::DROP_TYPE_CASH) {
                block->addString(lang("panel_luckgirl_txt_comment_28"), font, kWhite);
                block->addString(std::to_string(w->drop.id) + "%", font, kGold);
                block->addString(lang("panel_luckgirl_txt_comment_39"), font, kWhite);
                block->addString(std::to_string(w->drop.count), font, kGold);
                block->addString(lang("panel_luckgirl_txt_comment_29"), font, kWhite);
            } else {
                block->addString(lang("panel_luckgirl_txt_comment_35"), font, kWhite);
                const PartRow* part = PartDataLib::getPartById(w->drop.id);
                const auto colour = part ? QualitySystem::getColorByQuality(part->quality) : std::nullopt;
                // An item id without a part row gives an empty name in white, and the rest of the
                // line still stands.
                block->addString(part ? part->name : std::string(), font, colour.value_or(kWhite));
            }
            const std::tm t = localOf(w->tiem);
            // Only the minutes are padded: five past nine shows 9 and "05".
            const std::string minutes = (t.tm_min < 10 ? "0" : "") + std::to_string(t.tm_min);
            block->addString("   " + std::to_string(t.tm_hour) + lang("panel_luckgirl_txt_comment_33") + minutes, font,
                             kWhite);
            block->layer()->setName("rank_text");
            // The block stands in its row, hanging from the row's top (the holder stands at the
            // row's middle), and a long or many-line name goes no further than the row.
            TextBox::addClipped(holder, *block, {0, kFeedHeight / 2}, 240, kFeedHeight);
        });
    listEntries(o, [p] { return &p->m_winners; });
    o.onTap = [](ListItem&, int, float, float) {};
    p->m_feed = List::create(o);
}

// Code 1 has its own message; 2 from the server and the local shortage of diamonds share another.
// Other codes show nothing.
void LuckGirlPanel::Wind_Words(int code) {
    const char* key = code == 1 ? "panel_luckgirl_txt_comment_24"
                      : code == 2 || code == LuckGirlSystem::SHORT_OF_DIAMONDS ? "panel_luckgirl_txt_comment_25"
                                                                               : nullptr;
    if (key) GlobalSystem::toastKey(key);
}

void LuckGirlPanel::closing() {
    // The timers' callbacks use this panel, so none may fire after it has gone.
    cancel(m_tick);
    cancel(m_idle);
    cancel(m_count);
    cancel(m_step);
    // A run cut short by the close leaves no overlay behind.
    if (m_running) LoadingFrame_NoImg_Hide();
    m_running = false;
    // The feed goes before the winners it points to.
    dropList(m_feed);
    m_winners.clear();
    LuckGirlSystem::setIsOpen(false);
}

// --- the rules popup ---------------------------------------------------------------------------

LuckgirlDescPanel::LuckgirlDescPanel()
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, {"panel_guard_oilfield/panel_guard_oilfield"}) {
    onClicked(need<engine::Button>("close"), [this] { closePanel(); });
    setText(need("comment_title"), lang("panel_luckgirl_desc_title"));
    // Text i goes into node i: "txt_comment_1" takes "panel_luckgirl_desc_1".
    for (int i = 1; i <= 6; ++i)
        setText(need("txt_comment_" + std::to_string(i)), lang("panel_luckgirl_desc_" + std::to_string(i)));
}
