/*
 * Shows the supply window and turns its two buttons into supply requests. The constructor wires
 * the buttons and draws; afterwards EVENT_SECOND_REFRESH calls refresh(), and draw() rebuilds the
 * texts, counts and button states from PlayerOptData and SupplySystem. onFree and onPaid send the
 * requests, and Wind_Words takes the result, lifts the paid lock and shows a toast. The free
 * button's lock lives in file state and not in the window, so it outlasts closing; SupplySystem
 * counts its ticks and clears it.
 */
#include "harbour/SupplyPanel.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/TimeText.h"
#include "frame/Toasts.h"
#include "tutorial/TutorialManager.h"
#include "harbour/BaseScene.h"
#include "harbour/CanUseSystem.h"
#include "harbour/CenterAddDataLib.h"
#include "harbour/SupplySystem.h"
#include "player/PlayerOptData.h"
#include "profile/MilitaryRankDataLib.h"
#include "toolkit/Amount.h"
#include "toolkit/QualitySystem.h"

#include <string>

using Config_LocaleText::lang;

namespace {

constexpr engine::Color3B kGreen{101, 229, 110};
constexpr engine::Color3B kGrey{155, 163, 163};

struct State {
    bool listenerAdded = false;
    bool btnLimit = false;
};
State& st() {
    static State s;
    return s;
}

// A null group gives null, so callers can chain lookups without checking the group first.
engine::Node* child(engine::Node* group, std::string_view name) {
    return group ? toolkit::findWidget(group, name) : nullptr;
}

void setText(engine::Node* group, std::string_view name, const std::string& text) {
    if (auto* l = dynamic_cast<engine::Label*>(child(group, name))) l->setString(text);
}

// A count in its own colour followed by "/limit" in green, in place of the widget's children.
std::shared_ptr<ColorLabel> countLabel(engine::Node* holder, long long count, const std::string& limit) {
    if (!holder) return nullptr;
    // draw() comes here on each refresh, so the previous label has to go first or the counts would
    // pile up on each other.
    holder->removeAllChildren();
    auto block = ColorLabel::create(120, 30, 22);
    const std::string font(Config::RES_FONT_UI_PATH);
    block->addString(std::to_string(count), font, count > 0 ? kGreen : kGrey);
    block->addString("/" + limit, font, kGreen);
    holder->addChild(block->layer());
    return block;
}

void toast(int result) {
    static constexpr const char* kKeys[] = {"panel_supply_txt_windword_1", "panel_supply_txt_windword_2",
                                            "panel_supply_txt_windword_3", "panel_supply_txt_windword_4"};
    // Results 0 to 3 pick keys 1 to 4 in turn; any other result shows nothing instead of reading
    // outside the array.
    if (result < 0 || result > 3) return;
    GlobalSystem::toastKey(kKeys[result]);
}

}  // namespace

void SupplyPanel::load() {
    SinglePanel::load();
    // Clearing listenerAdded makes the next window register the refresh listener again.
    st() = State{};
}

void SupplyPanel::open() { openOne(); }

SupplyPanel::SupplyPanel() : SinglePanel(LAYOUT) {
    onClicked(need<engine::Button>("top"), [this] { closePanel(); });
    if (engine::Node* g = need("btn_normal_supply")) {
        m_free = toolkit::findWidget<engine::Button>(g, "btn_blue");
        setText(g, "txt_name", lang("panel_supply_btn_normal_supply"));
    }
    if (engine::Node* g = need("btn_strong_supply")) {
        m_paid = toolkit::findWidget<engine::Button>(g, "btn_red");
        setText(g, "txt_name", lang("panel_supply_btn_strong_supply"));
    }
    onClicked(m_free, [this] { onFree(); });
    onClicked(m_paid, [this] { onPaid(); });
    m_paying.bind([this](bool unlocked) {
        // Even when unlocked, the button stays disabled if no paid supply is left.
        if (m_paid) m_paid->setEnabled(unlocked && SupplySystem::paidLeft() != 0);
    });
    draw();
    // Registered once for all windows: the listener captures no panel and refresh() checks for an
    // open one, so it may outlive this window. Registering per window would repeat the draw for
    // each event.
    if (!st().listenerAdded) {
        st().listenerAdded = true;
        EventManager::addEventListener(EventDefines::EVENT_SECOND_REFRESH, [] { SupplyPanel::refresh(); });
    }
    TutorialManager::RunStep();
}

void SupplyPanel::refresh() {
    if (instance()) instance()->draw();
}

void SupplyPanel::draw() {
    const auto y = SupplySystem::yield();
    const int free = PlayerOptData::getCentergoldcount();
    const int left = SupplySystem::paidLeft();
    const bool locked = st().btnLimit;

    if (engine::Node* g = need("Left_up")) {
        setText(g, "txt_comment1", lang("panel_supply_txt_building_lvl"));
        setText(g, "txt_name1", std::to_string(PlayerOptData::getLevel()));
        setText(g, "txt_comment2", lang("panel_supply_txt_base_supply"));
        setText(g, "txt_name2", std::to_string(y.base));
    }
    if (engine::Node* g = need("Left_middle")) {
        setText(g, "txt_comment1", lang("panel_supply_txt_building_lvl_vip"));
        setText(g, "txt_name1", std::to_string(PlayerOptData::getViplevel()));
        setText(g, "txt_comment2", lang("panel_supply_txt_base_supply_vip"));
        setText(g, "txt_name2", std::to_string(y.vip));
    }
    if (engine::Node* g = need("Left_down")) {
        g->setVisible(y.military != 0);
        setText(g, "txt_comment1", lang("panel_supply_txt_base_supply_junxian"));
        setText(g, "txt_comment2", lang("panel_supply_txt_base_supply_vip"));
        setText(g, "txt_name2", std::to_string(y.military));
        const MilitaryRankRow* rank = MilitaryRankDataLib::getDataByid(PlayerOptData::getMilitaryranktype());
        if (engine::Node* img = child(g, "img")) {
            // The picture is added anew on each draw, so the last one is removed even when the
            // rank has none.
            img->removeAllChildren();
            if (rank && !rank->picture.empty()) {
                auto pic = engine::Sprite::create(rank->picture);
                pic->setScale(0.4f);
                img->addChild(pic);
            }
        }
        if (auto* name = dynamic_cast<engine::Label*>(child(g, "txt_name1"))) {
            name->setString(rank ? rank->name : "");
            if (rank)
                if (auto c = QualitySystem::getColorByQuality(rank->quality)) name->setColor(*c);
        }
    }
    if (engine::Node* g = need("up")) {
        Amount::set(child(g, "txt_gem"), std::to_string(PlayerOptData::getCash()));
        Amount::set(child(g, "txt_coin"), std::to_string(PlayerOptData::getGold()));
    }
    if (engine::Node* g = need("middle_up")) {
        setText(g, "txt_surplus_times_comment", lang("panel_supply_txt_surplus"));
        m_freeCount = countLabel(child(g, "txt_surplus_times"), free, std::to_string(SupplySystem::MAX_FREE_CHARGES));
        setText(g, "txt_supply_earnings_comment", lang("panel_supply_txt_earnings"));
        setText(g, "txt_supply_earnings", std::to_string(y.total));
        setText(g, "txt_next_time_comment", lang("panel_supply_txt_next_supply_time"));
        const long long since = PlayerOptData::getOldServerTime() - PlayerOptData::getLastcenterrecoverytime();
        // The time left until the next top-up: 7000 seconds after the last one, 200 remain. With
        // six charges a text replaces the countdown.
        setText(g, "txt_next_time",
                free == SupplySystem::MAX_FREE_CHARGES ? lang("panel_supply_txt_supply_enough")
                                                       : GlobalSystem::formatDate(SupplySystem::RECOVERY_PERIOD - since));
        if (engine::Node* lim = child(g, "txt_btn_limite")) {
            // Shown only during the free button's lock, counting down: after 60 of the 180 ticks
            // it stands at 120.
            lim->setVisible(locked);
            if (auto* l = dynamic_cast<engine::Label*>(lim))
                l->setString(locked ? GlobalSystem::formatDate(SupplySystem::LOCK_TICKS - SupplySystem::getSconds()) : "");
        }
        if (engine::Node* red = child(g, "red_img")) red->setVisible(CanUseSystem::getSupplyUseFlag());
    }
    if (engine::Node* g = need("middle_down")) {
        // paidLeft() is the VIP allowance minus the supplies bought, so adding those back gives
        // the allowance: 5 allowed and 2 bought shows 3/5.
        int allowed = left + PlayerOptData::getCostcashcount();
        setText(g, "txt_surplus_times_comment", lang("panel_supply_txt_surplus"));
        m_paidCount = countLabel(child(g, "txt_surplus_times"), left, std::to_string(allowed));
        setText(g, "txt_supply_earnings_comment", lang("panel_supply_txt_earnings"));
        setText(g, "txt_supply_earnings", std::to_string(y.total));
        setText(g, "txt_supply_consume_comment", lang("panel_supply_txt_supply_consume"));
        // The price is that of the next purchase, so after 2 bought supplies row 3 is read; 0
        // stands when none is left or the table has no such row.
        std::string price = "0";
        if (left != 0)
            if (const CenterAddRow* row = CenterAddDataLib::getDataByCount(PlayerOptData::getCostcashcount() + 1))
                price = std::to_string(row->cash);
        setText(g, "txt_supply_consume", price);
    }
    setText(layout(), "comment_vip", lang("panel_supply_txt_vip_comment"));

    // Both buttons are set again on each draw, so a state given to them elsewhere lasts only until
    // the next refresh.
    if (m_free) m_free->setEnabled(!locked && free != 0);
    if (m_paid) m_paid->setEnabled(left != 0 && !m_paying.held());
}

void SupplyPanel::onFree() {
    if (m_free) m_free->setEnabled(false);
    SupplySystem::supplyByType(1);
    TutorialManager::RunStep();
    // Cleared before showBuildFlag, which would otherwise run with the supply flag still on.
    CanUseSystem::setSupplyUseFlag(false);
    BaseScene::showBuildFlag();
}

void SupplyPanel::onPaid() {
    // Covers a negative count too, which paidLeft() gives when more was bought than the VIP row
    // allows.
    if (SupplySystem::paidLeft() <= 0) {
        toast(2);  // the free button stays as the last rebuild left it
        return;
    }
    // One paid supply at a time: the counts change only with the server's answer, and a second
    // tap before it paid a second time.
    if (m_paying.held()) return;
    SupplySystem::supplyByType(2);
    // From now on held() turns further taps away and draw() keeps the button disabled.
    m_paying.take();
}

void SupplyPanel::Wind_Words(int result) {
    // The result can arrive after the window has closed, so the window is checked at each use,
    // while the toast is shown regardless.
    if (instance()) instance()->m_paying.lift();
    if (!st().btnLimit && instance() && instance()->m_free) instance()->m_free->setEnabled(true);
    toast(result);
}

void SupplyPanel::setBtnLimit(bool on) { st().btnLimit = on; }
bool SupplyPanel::getBtnLimit() { return st().btnLimit; }

void SupplyPanel::closing() {
    // These are plain pointers to widgets of the layout, cleared so that nothing reaches them once
    // the window goes.
    m_free = m_paid = nullptr;
    m_freeCount.reset();
    m_paidCount.reset();
}
