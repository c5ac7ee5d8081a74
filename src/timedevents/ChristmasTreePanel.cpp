/*
 * Runs the wish tree screen: three wish buttons, the wish points and the exchange rows those
 * points unlock. The buttons only send requests; a reply updates ChristmasOptData and arrives here
 * as an event whose TreeNews value opens or redraws the screen or starts the wish presentation.
 * showDropList takes the drops from the store, shakes the tree, plays the frame animation and
 * locks the controls; after a fixed wait it refreshes the numbers, opens the result popup and
 * unlocks. The kinds 1, 2 and 3 mean the same in the request, the timing and the popup, so they
 * have to change together.
 */
#include "timedevents/ChristmasTreePanel.h"

#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/SpriteFrameCache.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/Toasts.h"
#include "frame/MainSystem.h"
#include "frame/ModelManager.h"
#include "frame/Utils.h"
#include "luckydraws/LuckgirlRewardPanel.h"
#include "player/BagTenOpenPanel.h"
#include "player/ItemsShowPanel.h"
#include "player/PlayerOptData.h"
#include "ships/ShipViews.h"
#include "timedevents/ChristmasOptData.h"
#include "timedevents/ChristmasViews.h"
#include "timedevents/ConsumeExchangeDataLib.h"
#include "timedevents/YYActivitySystem.h"
#include "toolkit/Amount.h"
#include "toolkit/List.h"
#include "toolkit/RulesPopup.h"
#include "toolkit/TouchRules.h"
#include "welfare/ActivitySystem.h"
#include "welfare/RewardCell.h"

#include <any>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

// One swing: the seconds it takes and the angle it ends at.
struct Shake {
    double time;
    float angle;
};
// RotateTo turns to an absolute angle, so the closing step to 0 leaves the tree upright whatever
// came before. These times add up to 0.625 s and those of the fifty-wish set to 0.715 s, both
// shorter than the wait before the popup.
constexpr Shake kShake[] = {{0.075, -3}, {0.15, 3}, {0.13, -2}, {0.11, 2}, {0.08, -1}, {0.06, 1}, {0.02, 0}};
constexpr Shake kShakeFifty[] = {{0.075, -4}, {0.15, 4}, {0.13, -3}, {0.11, 3}, {0.08, -2},
                                 {0.06, 2},   {0.04, -1}, {0.03, 1}, {0.02, -0.5f}, {0.02, 0}};

template <std::size_t N>
engine::FiniteActionPtr shake(const Shake (&steps)[N]) {
    std::vector<engine::FiniteActionPtr> out;
    for (const Shake& s : steps) out.push_back(engine::RotateTo::create(s.time, s.angle));
    return std::make_shared<engine::Sequence>(std::move(out));
}

std::shared_ptr<engine::Animation> wishAnimation() {
    auto anim = std::make_shared<engine::Animation>();
    anim->delayPerFrame = 0.08;
    // A frame the cache lacks is skipped. With all ten, one run lasts 10 * 0.08 = 0.8 s; with
    // none, showDropList puts a plain delay in its place.
    for (int i = 1; i <= 10; ++i)
        if (auto f = engine::SpriteFrameCache::instance().getSpriteFrame("christma_show" + std::to_string(i) + ".png"))
            anim->frames.push_back(f);
    return anim;
}

void drawCell(LayoutLoader::Group& view, const ConsumeExchangeRow& row) {
    // With both flags off, gold keeps its count in the name and its icon opens no detail, unlike
    // in the treasure rows.
    ChristmasViews::drawReward(&view, {row.type, row.propid, row.propcount, 0.6f, false, false});
    setText(&view, "score", lang("panel_christmasTree_exchange", row.money));
    // A row the store has no flag for yields an empty optional, which is not equal to true, so it
    // counts as unclaimed and keeps its button.
    const bool claimed = ChristmasOptData::getIsHaveById(row.id) == true;
    engine::Node* get = at(&view, "recieveBt");
    show(get, !claimed);
    show(at(&view, "already"), claimed);
    engine::Node* stamp = at(&view, "alreadyV");
    show(stamp, claimed);
    setText(stamp, lang("panel_reward_txt_comment_vip_6"));
    if (stamp) stamp->setRotation(-15);
    setText(get, "txt", lang("panel_christmasTree_toGet"));
    auto* btn = toolkit::findWidget<engine::Button>(get, "btn");
    if (!btn) return;
    btn->setDisabledImage("#receive_btn_gray.png");
    // row.money is a threshold of wish points: a row at 200 can be claimed with a score of 200 but
    // not with 199.
    btn->setEnabled(row.money <= ChristmasOptData::getScore());
    const int id = row.id;
    btn->onClicked([id](engine::Button&) {
        if (ChristmasTreePanel::instance()) SocketSender::DceChristmasScroeExchange(id);
    });
}

}  // namespace

void ChristmasTreePanel::openFromHarbour() { SocketSender::ChritmasLottery(); }

ChristmasTreePanel::ChristmasTreePanel()
    : ChristmasScreen(LAYOUT,
                      {"panel_luckgirl/panel_luckgirl", "panel_decoration/dec_item_icon", "paper_ship_item/paper_ship_item",
                       "panel_wishTree/wishtree_animation"},
                      ChristmasOptData::setTreeIsOpen) {
    setShadowClose(false);
    const auto record = ModelManager::getModelDataByID(YYActivitySystem::CHRISTMAS_TREE);
    if (record) m_para = YYActivitySystem::splitPara(record->para);
    // Counts from 1: price(2) is m_para[1], the cost of ten wishes. The bound covers an absent
    // record, which leaves m_para empty, and a para with fewer parts.
    const auto price = [this](std::size_t n) { return n <= m_para.size() ? m_para[n - 1] : std::string(); };

    auto* close = need<engine::Button>("closeBt");
    onClicked(close, [] { onCloseBtnClicked(); });
    // What goes into m_lockable stops taking touches during the wish presentation, so a new
    // control that must rest then belongs in it too. Null entries are allowed, as lock() checks
    // each.
    m_lockable.push_back(close);
    setText(need("data"),
            lang("panel_luckgirl_txt_comment_15") + (record ? YYActivitySystem::getActivityDateString(*record) : std::string()));
    setText(need("scoreDes2"), lang("panel_christmasTree_des"));
    setText(need("own"), lang("panel_misteryShop_own"));
    setText(need("cheapV"), lang("panel_christmasTree_cheap"));
    // The order of the rows matters: row i shows price(i + 1), so wish1 must stay first to get the
    // first part of the para.
    const struct {
        const char* group;
        const char* key;
        void (ChristmasTreePanel::*wish)();
    } wishes[] = {{"wish1", "panel_christmasTree_wish1", &ChristmasTreePanel::onWish1},
                  {"wish10", "panel_christmasTree_wish10", &ChristmasTreePanel::onWish10},
                  {"wish50", "panel_christmasTree_wish50", &ChristmasTreePanel::onWish50}};
    for (std::size_t i = 0; i < std::size(wishes); ++i) {
        engine::Node* group = need(wishes[i].group);
        auto* btn = toolkit::findWidget<engine::Button>(group, "btn");
        // Copied because the table is a local of this constructor and is gone by the time a button
        // is tapped.
        const auto wish = wishes[i].wish;
        onClicked(btn, [this, wish] { (this->*wish)(); });
        m_lockable.push_back(btn);
        setText(group, "txt", lang(wishes[i].key));
        setText(group, "cost", price(i + 1));
    }
    engine::Node* rules = need("instruction");
    setText(rules, lang("panel_guildDesc_enter"));
    toolkit::onTapped(rules, guard([] { ChristmasTreeDesPanel::open(1); }));
    m_lockable.push_back(rules);
    engine::Node* reward = need("reward");
    setText(reward, lang("panel_luckgirl_txt_comment_8"));
    toolkit::onTapped(reward, guard([] { LuckgirlXiangqingPanel::open(YYActivitySystem::CHRISTMAS_TREE); }));
    m_lockable.push_back(reward);

    m_remaining = record ? record->endTime - PlayerOptData::getServerTime() : 0;

    m_show = need("show");
    // Stays hidden until a wish: the sequence in showDropList shows it and hides it again.
    show(m_show, false);
    // The tree turns about its foot: anchored at the middle of its base, it keeps its place.
    if (engine::Node* holder = need("tree")) m_tree = holder->getChildByName("tree");
    if (m_tree) {
        m_tree->setAnchorPoint({0.5f, 0});
        // This holds for an unscaled tree that was anchored at its middle: 400 high at y 300 it
        // spans 100 to 500, and anchored at its base at y 100 it spans the same.
        m_tree->setPosition(m_tree->position() - engine::Vec2{0, m_tree->contentSize().height / 2});
        utils::debugLog("ChristmasTreePanel tree anchor %g %g", m_tree->anchorPoint().x, m_tree->anchorPoint().y);
    }
    updateUI();
    // Until this note is set, a State event would call open() rather than redraw.
    ChristmasOptData::setTreeIsOpen(true);
}

void ChristmasTreePanel::addItemToList(engine::Node* container) {
    sizeListRegion(container);
    List::Options o = RewardCell::rowList(container, CELL, {CELL_WIDTH, CELL_HEIGHT}, 3,
                                          [](LayoutLoader::Group& view, const std::any& rec, int) {
                                              if (const auto* r = std::any_cast<const ConsumeExchangeRow*>(&rec))
                                                  drawCell(view, **r);
                                          });
    o.donot_play = false;
    ChristmasViews::listTable(o, ConsumeExchangeDataLib::getChristmasList, ConsumeExchangeDataLib::getChristmasById);
    m_list = List::create(o);
}

void ChristmasTreePanel::load() {
    ChristmasScreen::load();
    EventManager::addEventListener(EventDefines::EVENT_CHRISTMAS_TREE_FLAG, [](const ChristmasOptData::TreeNews& news) {
        // Only State can open the screen; for the other two, updateUI and showDropList return at
        // once when there is none.
        switch (news) {
            case ChristmasOptData::TreeNews::State:
                if (!ChristmasOptData::treeIsOpen()) open();
                else updateUI();
                break;
            case ChristmasOptData::TreeNews::Exchange: updateUI(); break;
            case ChristmasOptData::TreeNews::Wish: showDropList(); break;
        }
    });
}

void ChristmasTreePanel::updateUI() {
    ChristmasTreePanel* p = instance();
    if (!p) return;
    if (!p->m_list) {
        if (engine::Node* container = p->need("list")) p->addItemToList(container);
    } else {
        p->m_list->updateCurrentItems();
    }
    Amount::set(p->need("scoreDes1"), lang("panel_christmasTree_score") + std::to_string(ChristmasOptData::getScore()));
    // The gems come from the player's data, not from the Christmas store.
    Amount::set(p->need("ownV"), std::to_string(PlayerOptData::getCash()));
    engine::Node* wish1 = p->getChild("wish1");
    const int free = ChristmasOptData::getLastfree();
    // The single wish shows either its free wishes or its price: with 3 left, time and timeV
    // appear; with 0, gem and cost.
    show(at(wish1, "time"), free > 0);
    show(at(wish1, "timeV"), free > 0);
    setText(at(wish1, "timeV"), std::to_string(free));
    show(at(wish1, "gem"), free <= 0);
    show(at(wish1, "cost"), free <= 0);
}

void ChristmasTreePanel::onWish1() { SocketSender::DceChritmasLotteryStart(1); }
void ChristmasTreePanel::onWish10() { SocketSender::DceChritmasLotteryStart(2); }
void ChristmasTreePanel::onWish50() { SocketSender::DceChritmasLotteryStart(3); }

void ChristmasTreePanel::lock(bool on) {
    m_locked = on;
    for (engine::Node* n : m_lockable)
        if (n) n->setTouchEnabled(!on);
}

void ChristmasTreePanel::showDropList() {
    ChristmasTreePanel* p = instance();
    if (!p) return;
    // A copy, because the popup opens up to 1.4 s later and a reply in between would replace the
    // store's list.
    const std::vector<RewardRecord> drops = ChristmasOptData::getDropList();
    const std::size_t n = drops.size();
    // A count other than 10 or 50 plays as a single wish and lists what came in one popup.
    const int kind = n == 50 ? 3 : n == 10 ? 2 : 1;
    if (p->m_tree) {
        // Ends a shake still running, so that two sequences do not turn the tree against each
        // other.
        p->m_tree->stopAllActions();
        p->m_tree->runAction(kind == 3 ? shake(kShakeFifty) : shake(kShake));
    }
    if (p->m_show) {
        p->m_show->stopAllActions();
        p->m_show->setScale(kind == 1 ? 1.1f : kind == 2 ? 1.2f : 1.4f);
        auto anim = wishAnimation();
        const int times = kind == 1 ? 1 : 2;
        // The delay matches the full animation, 0.8 s for one run and 1.6 s for two, so m_show
        // stays visible equally long without frames.
        engine::FiniteActionPtr play = anim->frames.empty()
                                           ? engine::FiniteActionPtr(engine::DelayTime::create(0.8 * times))
                                           : engine::FiniteActionPtr(engine::Repeat::create(engine::Animate::create(anim), times));
        p->m_show->runAction(engine::Sequence::create(engine::Show::create(), play, engine::Hide::create()));
    }
    p->lock(true);
    // Set apart from the animation's length: two runs take 1.6 s, while the popup comes after 1.2
    // s for ten wishes and 1.4 s for fifty.
    const double wait = kind == 1 ? 0.8 : kind == 2 ? 1.2 : 1.4;
    // The wait runs on the layout rather than on m_tree or m_show, so the popup and the unlocking
    // come even where those nodes are missing.
    p->layout()->runAction(engine::Sequence::create(
        engine::DelayTime::create(wait), engine::CallFunc::create(p->guard([drops, kind] {
            ChristmasTreePanel* open = instance();
            // The screen may have closed during the wait; the popup is then left out as well.
            if (!open) return;
            // The Wish event does not redraw by itself, so this is what brings points, gems and
            // free wishes up to date after a wish.
            updateUI();
            showWishRewards(drops, kind);
            open->lock(false);
        }))));
}

void ChristmasTreePanel::showWishRewards(const std::vector<RewardRecord>& drops, int kind) {
    RewardPopupActions actions;
    actions.title = lang("panel_christmasTree_get");
    if (kind == 1) {
        actions.againCaption = lang("panel_christmasTree_retry1");
        // Repeating only sends the request; its reply comes back as a Wish event and runs
        // showDropList from the start.
        actions.again = [] { SocketSender::DceChritmasLotteryStart(1); };
        actions.sheets = {"shop_goods/shop_goods"};
        BagChestOpenPanel::open(drops, false, 0, std::move(actions));
        return;
    }
    // Here kind is 2 or 3, since 1 has returned above; the caption, the repeated request and the
    // popup's third argument all follow from this flag.
    const bool fifty = kind == 3;
    actions.againCaption = lang(fifty ? "panel_christmasTree_retry3" : "panel_christmasTree_retry2");
    actions.again = [fifty] { SocketSender::DceChritmasLotteryStart(fifty ? 3 : 2); };
    actions.sheets = {"shop_goods/shop_goods"};
    BagTenOpenPanel::open(drops, 0, fifty ? 1 : 0, std::move(actions));
}
