/*
 * Draws the treasure hunt's main screen from the activity's parameter fields, the counters and a
 * copy of the ranking, and plays out a hunt's reply. The counters and the ranking copy are
 * function-local statics, so they outlive the panel, and setValue works while it is closed. A hunt
 * button sends a request through TanbaoSystem; its reply comes back to wind_word, which redraws,
 * shows the chest behind the busy overlay and then hands the rewards to the matching result
 * screen.
 */
#include "luckydraws/TanbaoPanel.h"

#include "engine/Action.h"
#include "engine/Animation.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "frame/FileManager.h"
#include "frame/GuiManager.h"
#include "frame/Toasts.h"
#include "luckydraws/ShipActivityDataLib.h"
#include "luckydraws/TanbaoItemCell.h"
#include "luckydraws/TanbaoXiangqingPanel.h"
#include "player/PlayerOptData.h"
#include "ships/ShipViews.h"
#include "timedevents/YYActivitySystem.h"
#include "toolkit/Amount.h"
#include "toolkit/LoadingFrame.h"
#include "welfare/ActivitySystem.h"
#include "welfare/RewardCell.h"

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

constexpr engine::Color3B kHighlight{255, 204, 0};

// freeUsed counts the free hunts already used, not those left; drawHunts subtracts it from the
// activity's allowance.
struct Counters {
    int freeUsed = 0;
    int total = 0;
};
Counters& counters() {
    static Counters c;
    return c;
}

std::vector<TanbaoItemCell::Entry>& shownRanks() {
    static std::vector<TanbaoItemCell::Entry> r;
    return r;
}

// The list reads this copy, so a new ranking stored in TanbaoSystem appears only after another
// copy and a list reset, as Refresh does.
void copyRanks() {
    shownRanks().clear();
    for (const auto& e : TanbaoSystem::getRankData()) shownRanks().push_back({e.name, e.rank, e.score});
}

// A one-line block of runs in the holder, centred on it.
void line(engine::Node* holder, const std::vector<std::pair<std::string, engine::Color3B>>& runs, float width = 300) {
    if (!holder) return;
    RewardCell::centred(holder, width, 30, 18, runs);
}

}  // namespace

void TanbaoPanel::load() {
    SinglePanel::load();
    counters() = {};
    shownRanks().clear();
}

void TanbaoPanel::setValue(int costfreeTimes, int totalcount) { counters() = {costfreeTimes, totalcount}; }
int TanbaoPanel::freeTimesUsed() { return counters().freeUsed; }
int TanbaoPanel::totalCount() { return counters().total; }

// n counts from 1, and a missing field gives an empty string. The fields read here are 1 the free
// hunts, 2 the price of one hunt, 3 the price of ten and 6 the featured ship's id. n >= 1 is
// tested because n - 1 would wrap around for 0.
std::string TanbaoPanel::field(std::size_t n) const { return n >= 1 && n <= m_para.size() ? m_para[n - 1] : ""; }

TanbaoPanel::TanbaoPanel() : SinglePanel(LAYOUT, 0, {"marine_item/marine_item", "w_tanbao/w_tanbao"}) {
    // Without an activity record the parameter fields and the period text stay empty, but the rest
    // of the screen is still built.
    const auto record = ModelManager::getModelDataByID(YYActivitySystem::TANBAO);
    if (record) m_para = YYActivitySystem::splitPara(record->para);

    onClicked(need<engine::Button>("close"), [this] { closePanel(); });
    const ShipActivityRow* ship = ShipActivityDataLib::getDataBtShipID(Convert::intOr(field(6)));
    if (engine::Node* title = need("title")) {
        title->removeAllChildren();
        if (ship && !ship->titleicon.empty()) {
            auto img = FileManager::loadImg(ship->titleicon);
            sizePlaceholder(img.get(), {300, 60});
            title->addChild(img.sprite);
        }
    }
    setText(need("comment_1"), lang("panel_tanbao_title_comment_1"));
    setText(need("comment_2"), ship ? ship->name : "");
    setText(need("comment_3"), lang("panel_tanbao_title_comment_3"));
    line(need("activity_time"), {{lang("panel_tanbao_comment_1"), {255, 255, 255}},
                                 {record ? YYActivitySystem::getActivityDateString(*record) : "", {102, 255, 102}}},
         420);
    setText(need("right_title"), lang("panel_tanbao_right_title"));
    setText(need("bottom_comment"), lang("panel_tanbao_right_bottom"));
    line(need("bottom_comment_2"), {{lang("panel_tanbao_right_bottom_2"), {255, 255, 255}},
                                    {lang("panel_tanbao_right_bottom_3"), kHighlight},
                                    {lang("panel_tanbao_right_bottom_4"), {255, 255, 255}}},
         360);
    drawHunts();
    // Copied before the list is made, so that its getter already returns the current ranking.
    copyRanks();
    m_list = TanbaoItemCell::makeList(need("huadong"), []() -> const std::vector<TanbaoItemCell::Entry>& { return shownRanks(); },
                                      3, "panel_tanbao_right_count");
    if (engine::Node* holder = need("ship_effect")) {
        holder->removeAllChildren();
        auto ghost = engine::SkeletonNode::create(std::string(Config::UI_PATH) + "w_tanbao/haidaochuan.xml", "haidaochuan_m1");
        ghost->play("normal", 1);
        holder->addChild(ghost);
    }
}

// Runs at opening and again on each Refresh, so the parts an earlier run may have hidden are shown
// again before the free or paid state is chosen.
void TanbaoPanel::drawHunts() {
    engine::Node* desc = need("btn_desc");
    setText(desc, "txt_name", lang("panel_tanbao_left_btn_desc"));
    onClicked(toolkit::findWidget<engine::Button>(desc, "btn_yello"), [] { TanbaoXiangqingPanel::open(); });

    engine::Node* left = need("left");
    engine::Node* blue = at(left, "blue");
    setText(blue, "txt_name", lang("panel_tanbao_left_btn_blue"));
    engine::Node* todayLast = at(blue, "today_last");
    if (todayLast) todayLast->removeAllChildren();
    show(at(blue, "gem"), true);
    show(at(blue, "price"), true);
    show(todayLast, true);
    // With an allowance of 3 and 1 used, a 2 is shown in place of the price; with 3 or more used
    // the result is 0 or below and the price returns.
    const long long freeLeft = Convert::wholeOr(field(1)) - counters().freeUsed;
    if (freeLeft > 0) {
        line(todayLast, {{lang("panel_tanbao_left_freeTimes"), {255, 255, 255}},
                         {std::to_string(freeLeft), kHighlight},
                         {lang("panel_tanbao_left_freeTimes_2"), {255, 255, 255}}},
             200);
        show(at(blue, "gem"), false);
        show(at(blue, "price"), false);
    } else {
        show(todayLast, false);
        setText(at(blue, "price"), field(2));
    }
    onClicked(toolkit::findWidget<engine::Button>(blue, "btn"), [] { TanbaoSystem::OnceTanbao(); });

    engine::Node* red = at(left, "red");
    setText(red, "txt_name", lang("panel_tanbao_left_btn_red"));
    show(at(red, "gem"), true);
    show(at(red, "price"), true);
    show(at(red, "today_last"), false);
    setText(at(red, "price"), field(3));
    onClicked(toolkit::findWidget<engine::Button>(red, "btn"), [] { TanbaoSystem::TenTanbao(); });

    setText(at(left, "tanbaocount_comment"), lang("panel_tanbao_left_bottom_1"));
    setText(at(left, "tanbaocount"), std::to_string(counters().total));
    setText(at(left, "txt_gem_1"), lang("panel_tanbao_left_bottom_2"));
    Amount::set(at(left, "txt_gem_2"), std::to_string(PlayerOptData::getCash()));
}

// The ranking is copied before the list is reset, so the list rereads the new entries. No request
// is sent: it shows the counters and ranking stored last.
void TanbaoPanel::Refresh() {
    TanbaoPanel* p = instance();
    if (!p) return;
    p->drawHunts();
    copyRanks();
    if (p->m_list) p->m_list->reset();
}

// Schedules done for two seconds after the start, through an action on the layout that does not
// depend on the animation: the delay is the same when there is no box_effect node.
void TanbaoPanel::showBoxEffect(std::function<void()> done) {
    engine::Node* holder = need("box_effect");
    engine::Node* root = layout();
    if (!root) return;
    if (holder) {
        GuiManager::addResource({std::string(Config::UI_PATH) + "w_tanbao/Ghostbox"});
        auto box = engine::FrameAnimation::create("Ghostbox_", 1, 28, 1.0, engine::FrameAnimation::Mode::OnceThenRemove);
        sizePlaceholder(box.get(), {200, 200});
        holder->addChild(box);
    }
    root->runAction(engine::Sequence::create(engine::DelayTime::create(1.0), engine::DelayTime::create(1.0),
                                             engine::CallFunc::create(guard(std::move(done)))));
}

void TanbaoPanel::wind_word(int res, int reqid, const std::vector<TanbaoSystem::Reward>& rewards) {
    if (res == 0) {
        if (!instance()) return;
        Refresh();
        // The overlay keeps touches off the screens while the chest opens.
        LoadingFrame_NoImg_Show();
        // The rewards are captured by value because the caller's vector is gone by the time the
        // chest has finished.
        instance()->showBoxEffect([reqid, rewards] {
            LoadingFrame_NoImg_Hide();
            // 1 is the number OnceTanbao sends as its id; any other value opens the ten-hunt
            // screen.
            if (reqid == 1) TanbaoSystem::OpenOneBox(rewards);
            else TanbaoSystem::OpenTenBox(rewards);
        });
        return;
    }
    // Codes 1 and 3 have their own texts; any other non-zero code gets the general one.
    if (res == 1) GlobalSystem::toastKey("panel_tanbao_wind_word_1");
    else if (res == 3) GlobalSystem::toastKey("panel_tanbao_wind_word_2");
    else GlobalSystem::toastKey("panel_tanbao_wind_word_8");
}

void TanbaoPanel::closing() {
    // Disarms the flag, so a ranking reply that arrives after closing does not open the screen
    // again.
    TanbaoSystem::setOpen(false);
    dropList(m_list);
}
