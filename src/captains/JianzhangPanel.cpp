/*
 * Runs the captain hall, one panel whose tabs cover recruiting, the roster, dismissal and
 * composing captains from pieces. selectTab shows a tab's group and, for the tabs with a list,
 * leads to fillList, which rebuilds m_entries and points one shared list at it; cells and taps
 * then work from those entries. The free-recruit flags and the claim awaiting its answer sit in a
 * module-wide State that outlives the panel, and Second() renews the flags while a panel is open.
 * Results come in through static functions that show a toast or play a flight animation before the
 * result panel opens. A flight stops the star twinkle at its start and has to restart it at its
 * end.
 */
#include "captains/JianzhangPanel.h"

#include "captains/CaptainViews.h"
#include "captains/JianXhangDuiHuanPanel.h"
#include "captains/JianXhangSpyPanel.h"
#include "captains/JianZhangDetailPanel.h"
#include "captains/JianZhangJinShengPanel.h"
#include "captains/JianZhangOpenOnePanel.h"
#include "captains/JianZhangOpenTenPanel.h"
#include "captains/JianZhangRetiredPanel.h"
#include "captains/JianZhangShopPanel.h"
#include "captains/JianZhangShuomingPanel.h"
#include "captains/JianZhangSystem.h"
#include "captains/JianZhangUpgradePanel.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/FileManager.h"
#include "frame/MainSystem.h"
#include "frame/SpriteHelpers.h"
#include "frame/TimeText.h"
#include "frame/Toasts.h"
#include "player/PlayerOptData.h"
#include "player/PlayerRequests.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipOptData.h"
#include "ships/ShipViews.h"
#include "toolkit/Amount.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/TouchRules.h"

#include <algorithm>
#include <any>

using Config_LocaleText::lang;
using namespace ShipViews;
using namespace CaptainViews;

namespace {

// Kept outside the panel so that closing and reopening it loses nothing. The free flags stay false
// until Second() first runs with a panel open.
struct State {
    bool openedOnce = false;
    bool intermediateFree = false;
    bool seniorFree = false;
    // Holds 1 for the intermediate free claim and 2 for the senior one, and is empty when none is
    // waiting. These are not the recruit kinds, which are 2 and 3 for the same two.
    std::optional<int> pendingClaim;
    // Keeps the constructor from adding another refresh listener each time the panel is opened.
    bool listening = false;
};

State& st() {
    static State s;
    return s;
}

// Ties one recruit kind to its widget names and text keys. The group and its button sit directly
// in panel_zhaomu, while the counter, title and icon are looked up under its "down" node.
struct Kind {
    const char* group;
    const char* button;
    const char* name;
    const char* range;
    const char* counter;
    const char* title;
    const char* icon;
};
// Looked up as kKinds[kind - 1], so the order is part of the contract: kind 3 reads index 2, the
// btn_gaoji row. The widget names follow no common pattern, which is why they are listed and not
// built from the number.
constexpr Kind kKinds[] = {
    {"btn_putong", "btn_blue", "panel_jianzhang_btn_pt", "1-4", "comment_2", "comment_1", "gem"},
    {"btn_zhongji", "btn_blue", "panel_jianzhang_btn_zj", "2-5", "2_txt", "2_title", "2_img"},
    {"btn_gaoji", "btn_red", "panel_jianzhang_btn_gj", "3-5", "3_txt", "3_title", "3_img"},
    {"btn_wangpai", "btn_blue", "panel_jianzhang_btn_wp", "5", "comment_6", "comment_5", "4_img"},
};

// Links a tab value to its button, its label and the group it shows. Tabs are matched by value, so
// unlike kKinds the order of the rows carries no meaning.
struct TabInfo {
    int tab;
    const char* button;
    const char* label;
    const char* group;
};
constexpr TabInfo kTabs[] = {
    {JianzhangPanel::RECRUIT, "btn_zhaomu", "panel_jianzhang_btn_1", "panel_zhaomu"},
    {JianzhangPanel::ROSTER, "btn_jianzhang", "panel_jianzhang_btn_2", "panel_wode"},
    {JianzhangPanel::DISMISS, "btn_jiegu", "panel_jianzhang_btn_3", "panel_jiegu"},
    {JianzhangPanel::COMPOSE, "btn_hecheng", "panel_jianzhang_btn_4", "panel_hecheng"},
};

// The map points of the countries (country 6 has none) and their lights.
struct CountryPoint {
    engine::Vec2 at;
    const char* light;
};
// Country 6 and unknown numbers give no point. oneAnimation allows for that, but tenAnimation
// dereferences the result directly, so each number in its kCountries must have a case here.
std::optional<CountryPoint> countryPoint(int country) {
    switch (country) {
        case 1: return CountryPoint{{-250, 55}, "mei"};
        case 2: return CountryPoint{{-5, 85}, "de"};
        case 3: return CountryPoint{{-38, 97}, "ying"};
        case 4: return CountryPoint{{275, 50}, "ri"};
        case 5: return CountryPoint{{-25, 70}, "fa"};
        case 7: return CountryPoint{{100, 110}, "su"};
        default: return std::nullopt;
    }
}

// Makes the closing entry that ends every list and leads back to recruiting when tapped. It is
// given no captain or row, so code must test isbottom before reading either.
JianzhangPanel::Entry endEntry() {
    JianzhangPanel::Entry e;
    e.isbottom = true;
    return e;
}

// The narrow cells stand two to a line: 2 x 445 is 890, close to the 895 of a single wide cell.
constexpr float kOwnWidth = 895, kResolveWidth = 445, kCellHeight = 126;

std::shared_ptr<engine::Sprite> tokenSprite(int kind, float scale) {
    auto s = FileManager::loadImg(std::string(Config::UI_PATH) + "panel_jianzhang/" + JianZhangSystem::tokenIcon(kind)).sprite;
    sizePlaceholder(s.get(), {48, 48});
    if (s) s->setScale(scale);
    return s;
}

// Builds one node holding three pictures, each named after its file so that rotateSpiral can find
// it. Moving or scaling the node carries all three along while they turn separately.
std::shared_ptr<engine::Node> spiral(const char* a, const char* b, const char* c) {
    auto node = engine::Node::create();
    for (const char* name : {a, b, c}) {
        auto img = FileManager::loadImg(std::string(Config::RES_TUTORIAL_PATH) + name + std::string(Config::RES_FORMAT)).sprite;
        sizePlaceholder(img.get(), {240, 240});
        img->setName(name);
        node->addChild(img);
    }
    return node;
}

void rotateSpiral(engine::Node* s, const char* names[3], const float angles[3]) {
    for (int i = 0; i < 3; ++i)
        if (engine::Node* img = s->findChild(names[i])) {
            // m_spiral is used again for later recruits. RotateBy turns from the current angle, so
            // without the stop and the rewind each flight would start where the last one ended.
            img->stopAllActions();
            img->setRotation(0);
            img->runAction(engine::RotateBy::create(0.6, angles[i]));
        }
}

}  // namespace

// --- the lists ---------------------------------------------------------------------------------

bool JianzhangPanel::serves(int captainId) {
    // Walks the ship entries until the first match. rosterList makes two such searches for each
    // captain held.
    for (const SoldierEntry& e : ShipOptData::getSoliderList())
        if (e.soliderdata.captainid() == captainId) return true;
    return false;
}

std::vector<JianzhangPanel::Entry> JianzhangPanel::rosterList() {
    std::vector<Entry> out;
    // The first pass takes captains serving on a ship, the second the others, and each group keeps
    // its stored order. With A free, B serving and C free the result is B, A, C and then the
    // closing entry.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& c : JianZhangOptData::getDataList())
            if (serves(c->serverData.id()) == (pass == 0)) out.push_back({c, c->baseData, 0, 0, false});
    out.push_back(endEntry());
    return out;
}

std::vector<JianzhangPanel::Entry> JianzhangPanel::dismissList() {
    std::vector<Entry> out;
    // Serving captains are left out, so neither a tick, a quality box nor a cell's dismiss button
    // on this tab can reach them.
    for (const auto& c : JianZhangOptData::getDataList())
        if (!serves(c->serverData.id())) out.push_back({c, c->baseData, 0, 0, false});
    out.push_back(endEntry());
    return out;
}

std::vector<JianzhangPanel::Entry> JianzhangPanel::composeList() {
    std::vector<Entry> out;
    for (const auto& [id, row] : CaptainDataLib::getDataList()) {
        // Rows without a piece id cannot be composed, and those for which ownsPiece answers true
        // are not offered either.
        if (row.pieceId <= 0 || JianZhangOptData::ownsPiece(row.pieceId)) continue;
        const auto held = JianZhangOptData::getPieceListById(row.pieceId);
        // Tests whether a piece count exists, not whether it is above zero: a stored count of 0
        // still gets a cell.
        if (!held) continue;
        // Here rank is not the captain's rank but a flag, 1 when there are enough pieces. With
        // pieceNum 20, holding 20 gives 1 and holding 19 gives 0. drawResolve reads it back in
        // that sense.
        out.push_back({nullptr, &row, *held, row.pieceNum <= *held ? 1 : 0, false});
    }
    // Composable captains come first, then higher quality, then more pieces held. A quality 2
    // captain at 20 of 20 therefore stands before a quality 5 one at 5 of 20. Full ties keep the
    // table's order.
    std::stable_sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
        if (a.rank != b.rank) return a.rank > b.rank;
        if (a.row->quality != b.row->quality) return a.row->quality > b.row->quality;
        return a.count > b.count;
    });
    // Added after the sort for two reasons: it has to stay last, and the comparison reads
    // row->quality, which this entry does not supply.
    out.push_back(endEntry());
    return out;
}

// --- module ------------------------------------------------------------------------------------

void JianzhangPanel::load() {
    SinglePanel::load();
    // Assigning a fresh State drops the flags and any waiting claim together, so a field added to
    // State is reset here with no further code.
    st() = State{};
    // The tick is registered once for the module, not for each panel. Second() itself returns
    // early when no panel is open.
    MainSystem::setTickRow("JianzhangPanel.Second", [] { Second(); });
}

// Gives the value from the last Second() that ran with a panel open, so it can lag behind the
// clock while the panel is closed.
bool JianzhangPanel::intermediateFree() { return st().intermediateFree; }
bool JianzhangPanel::seniorFree() { return st().seniorFree; }
std::optional<int> JianzhangPanel::pendingFreeClaim() { return st().pendingClaim; }

JianzhangPanel::JianzhangPanel()
    : SinglePanel(LAYOUT, 0,
                  {"jianzhang_own/jianzhang_own", "jianzhang_resolve/jianzhang_resolve", "panel_jianzhang/jianzhang_bg",
                   "panel_jianzhang/jianzhang_guojia", "panel_jianzhang/panel_jianzhang_person",
                   "panel_jianzhang/panel_jianzhang_person_2", "panel_jianzhang/panel_jianzhang_person_s"}) {
    State& s = st();
    s.openedOnce = true;
    m_selection.clear();
    initBtn();
    initLabel();
    if (!s.listening) {
        s.listening = true;
        // The listener captures no panel and refresh() asks for the current instance, so it can
        // stay registered after this panel has closed.
        EventManager::addEventListener(EventDefines::EVENT_REFRESH_ITEM, [] { refresh(); });
    }
    // Has to be set before selectTab below, which shows or hides this region; setList also gives
    // up without it.
    m_huadong = need("huadong");
    sizeListRegion(m_huadong);
    m_tab = RECRUIT;
    selectTab(RECRUIT);
    startTwinkle();
    // The country lights start fully transparent. A flight fades the ones it needs in and out
    // again, which brings them back to this state.
    if (engine::Node* light = at(need("panel_zhaomu"), "light"))
        for (const char* c : {"de", "fa", "mei", "su", "ri", "ying"})
            if (engine::Node* n = at(light, c)) n->setOpacity(0);
    // Made once and kept hidden. oneAnimation resets and reuses it, whereas tenAnimation builds
    // its own set for each run.
    m_spiral = spiral("jianzhang_texiao_3", "jianzhang_texiao_1", "jianzhang_texiao_2");
    m_spiral->setName("recruit_spiral");
    m_spiral->setVisible(false);
    if (layout()) layout()->addChild(m_spiral);
    m_card = need("item");
    show(m_card, false);
    // The token counters read the bag, which the game entry does not fetch: ask for it, so that
    // the counters and the recruit buttons' token tests see what the player holds.
    SocketSender::getBagItemData();
}

void JianzhangPanel::initBtn() {
    onClicked(need<engine::Button>("top"), [this] { closePanel(); });
    engine::Node* zhaomu = need("panel_zhaomu");
    for (int k = 1; k <= 4; ++k) {
        const Kind& kind = kKinds[k - 1];
        engine::Node* group = at(zhaomu, kind.group);
        setText(group, "txt_name", lang(kind.name));
        // k is captured by value because the click comes long after the loop variable has gone. It
        // is the recruit kind itself, counted from 1.
        onClicked(toolkit::findWidget<engine::Button>(group, kind.button), [this, k] { recruit(k); });
    }
    for (const TabInfo& t : kTabs) {
        engine::Node* group = need(t.button);
        setText(group, "txt_name", lang(t.label));
        auto* button = toolkit::findWidget<engine::Button>(group, "btn");
        if (!button) continue;
        // The second and third pictures are the same, so the open tab's button, which selectTab
        // disables, keeps its pressed look.
        button->setImages("#Note-the-normal_03.png", "#Note-to-press_03.png", "#Note-to-press_03.png");
        const int tab = t.tab;
        onClicked(button, [this, tab] { selectTab(tab); });
    }
    engine::Node* wode = need("panel_wode");
    setText(at(wode, "btn_red"), "txt_name", lang("panel_jianzhang_btn_5"));
    onClicked(toolkit::findWidget<engine::Button>(at(wode, "btn_red"), "btn_red"), [] { JianXhangDuiHuanPanel::open(); });
    engine::Node* hecheng = need("panel_hecheng");
    setText(at(hecheng, "btn_red"), "txt_name", lang("panel_jianzhang_btn_6"));
    onClicked(toolkit::findWidget<engine::Button>(at(hecheng, "btn_red"), "btn_red"), [] {
        // Checked again at the click, since the button's state was set when the tab was opened and
        // the pieces may have changed since. One composable captain is enough.
        bool any = false;
        for (const auto& [id, row] : CaptainDataLib::getDataList())
            if (JianZhangOptData::getPieceListById(row.pieceId) && CaptainRules::composable(row)) any = true;
        if (!any) return GlobalSystem::toastKey("panel_jianzhang_hecheng_wind_6");
        // The request for everything passes true with a plain 1 in first place; the single compose
        // in drawResolve passes a piece id and false.
        JianZhangSystem::DceComposeCaptain(1, true);
    });
    engine::Node* jiegu = need("panel_jiegu");
    for (const char* b : {"btn_1", "btn_2"}) setText(at(jiegu, b), "txt_name", lang("panel_jianzhang_btn_7"));
    setText(at(jiegu, "btn_3"), "txt_name", lang("panel_jianzhang_btn_8"));
    // btn_1 enters the ticking mode, btn_3 leaves it and drops the ticks, and btn_2 takes what is
    // ticked to the confirmation.
    onClicked(toolkit::findWidget<engine::Button>(at(jiegu, "btn_1"), "btn_red"), [this] { setSelecting(true); });
    onClicked(toolkit::findWidget<engine::Button>(at(jiegu, "btn_3"), "btn_red"), [this] { setSelecting(false); });
    onClicked(toolkit::findWidget<engine::Button>(at(jiegu, "btn_2"), "btn_red"), [this] {
        if (m_selection.empty()) return GlobalSystem::toastKey("panel_jianzhang_jiegu_wind_7");
        std::vector<JianZhangOptData::Ptr> chosen;
        // The ids are looked up again at the click, so a captain that has gone since being ticked
        // is left out of the list handed on.
        for (int id : m_selection)
            if (auto c = JianZhangOptData::getDataById(id)) chosen.push_back(c);
        JianZhangRetiredPanel::open(chosen, 1);
    });
    // ckb_1 stands for quality 4 down to ckb_4 for quality 1.
    for (int i = 1; i <= 4; ++i) {
        engine::Node* box = at(jiegu, "ckb_" + std::to_string(i));
        setText(box, "txt_name", std::to_string(5 - i));
        if (auto* c = toolkit::findWidget<engine::CheckBox>(box, "btn")) {
            // The boxes cover qualities 4 to 1 only. Captains of quality 5 have to be ticked cell
            // by cell.
            const int quality = 5 - i;
            c->onChanged([this, quality](engine::CheckBox&, bool on) {
                if (instance() == this) tickQuality(quality, on);
            });
        }
    }
}

void JianzhangPanel::initLabel() {
    engine::Node* zhaomu = need("panel_zhaomu");
    engine::Node* up = at(zhaomu, "up");
    setText(up, "title", lang("panel_jianzhang_title"));
    // Only a first value: Second() writes the cash again on each tick, and the token counters get
    // their numbers there as well.
    Amount::set(at(up, "shuliang"), std::to_string(PlayerOptData::getCash()));
    if (engine::Node* gem = at(up, "gem")) gem->setScale(0.8f);
    for (int k = 1; k <= 4; ++k) {
        engine::Node* group = at(zhaomu, kKinds[k - 1].group);
        if (engine::Node* img = at(group, "img")) replaceIn(img, tokenSprite(k, 0.6f));
        setText(group, "txt_name_2", "X1");
    }
    engine::Node* down = at(zhaomu, "down");
    for (int k = 1; k <= 4; ++k) {
        engine::Node* item = at(down, "item_" + std::to_string(k));
        setText(item, "comment_1", lang("panel_jianzhang_comment_1start"));
        setText(item, "comment_2", kKinds[k - 1].range);
        setText(down, kKinds[k - 1].title, lang("panel_jianzhang_up_yongyou"));
        if (engine::Node* icon = at(down, kKinds[k - 1].icon)) replaceIn(icon, tokenSprite(k, 0.6f));
    }
    // Both countdown labels start with the same text. Second() replaces it with the time left, or
    // hides the label once the free turn is due.
    setText(down, "comment_3", lang("panel_jianzhang_up_comment_1"));
    setText(down, "comment_4", lang("panel_jianzhang_up_comment_1"));
    engine::Node* help = need("shuoming");
    setText(help, "txt_shuoming", lang("panel_zhaocaimao_comment_5"));
    setText(help, "downline", lang("panel_zhaocaimao_comment_6"));
    if (help) {
        help->setTouchEnabled(true);
        help->setTouchHandler([this](engine::Node&, const engine::Touch& t) {
            // Opens as the touch begins; the later phases of the same touch do nothing.
            if (t.phase == engine::TouchPhase::Began && instance() == this) JianZhangShuomingPanel::open();
            return true;
        });
    }
    engine::Node* wode = need("panel_wode");
    setText(wode, "comment_1", lang("panel_jianzhang_wode_comment_1"));
    setText(wode, "comment_2", lang("panel_jianzhang_wode_comment_2"));
    setText(need("panel_jiegu"), "comment", lang("panel_jianzhang_jiegu_comment_99"));
}

// The repeating light must be unscheduled here, because its timer belongs to the layout. With the
// list released, refresh() and tickQuality() rely on their null checks of m_list.
void JianzhangPanel::closing() {
    stopTwinkle();
    m_list.reset();
}

// Shows one tab's group and hides the others. The open tab's button is disabled, so a tap cannot
// select the same tab again and rebuild its list.
void JianzhangPanel::selectTab(int tab) {
    m_tab = tab;
    for (const TabInfo& t : kTabs) {
        const bool on = t.tab == tab;
        if (auto* b = toolkit::findWidget<engine::Button>(getChild(t.button), "btn")) b->setEnabled(!on);
        show(getChild(t.group), on);
    }
    if (tab == RECRUIT) {
        // Recruiting has no list, so the shared list region is hidden and m_entries is left as it
        // was.
        show(m_huadong, false);
        return;
    }
    show(m_huadong, true);
    if (tab == DISMISS) {
        // Dismissal always opens with ticking off. setSelecting fills the list itself, hence the
        // return: going on to fillList below would build it twice.
        m_selecting = false;
        m_selection.clear();
        setSelecting(false);
        return;
    }
    if (tab == COMPOSE) {
        // Decides whether the compose-all button is enabled. The pictures are set before the
        // state, so the grey one is already in place when the button is disabled.
        bool any = false;
        for (const auto& [id, row] : CaptainDataLib::getDataList())
            if (JianZhangOptData::getPieceListById(row.pieceId) && CaptainRules::composable(row)) any = true;
        engine::Node* all = at(getChild("panel_hecheng"), "btn_red");
        if (auto* b = toolkit::findWidget<engine::Button>(all, "btn_red"))
            b->setImages("#Normal-discharge-red-button_03.png", "#Discharge-press-the-red-button_03.png",
                         "#The-gray-button_03.png");
        setButtonEnabled(toolkit::findWidget(all, "btn_red"), any);
    }
    fillList();
}

// Switches the dismissal tab between wide cells with a dismiss button each and narrow cells with
// tick boxes. The selection is cleared in both directions, so entering and cancelling both start
// from nothing.
void JianzhangPanel::setSelecting(bool on) {
    m_selecting = on;
    m_selection.clear();
    engine::Node* jiegu = getChild("panel_jiegu");
    show(at(jiegu, "btn_1"), !on);
    for (const char* n : {"btn_2", "btn_3", "comment"}) show(at(jiegu, n), on);
    for (int i = 1; i <= 4; ++i) {
        engine::Node* box = at(jiegu, "ckb_" + std::to_string(i));
        show(box, on);
        // The quality boxes are unticked along with the selection, or they would show a choice
        // that no longer exists.
        if (auto* c = toolkit::findWidget<engine::CheckBox>(box, "btn")) c->setSelected(false);
    }
    // Must come after m_selecting is set, since fillList picks the cell layout from it.
    fillList();
}

// Adding an id twice or removing an absent one changes nothing, so the quality boxes and the cell
// boxes can overlap freely. The ids stay in the order they were ticked.
void JianzhangPanel::toggle(int captainId, bool on) {
    auto it = std::find(m_selection.begin(), m_selection.end(), captainId);
    if (on && it == m_selection.end()) m_selection.push_back(captainId);
    if (!on && it != m_selection.end()) m_selection.erase(it);
}

// Works on all entries, including those scrolled out of view. If captains 11 and 14 have this
// quality and 14 is already ticked, switching on adds just 11; switching off removes both, even
// the one ticked by hand.
void JianzhangPanel::tickQuality(int quality, bool on) {
    for (const Entry& e : m_entries)
        if (e.captain && e.row && e.row->quality == quality) toggle(e.captain->serverData.id(), on);
    // The cells on display drawn again, so that their ticks show the selection.
    if (m_list) m_list->updateCurrentItems();
}

// m_entries is replaced before setList runs, because the list draws its count and records from
// that vector.
void JianzhangPanel::fillList() {
    switch (m_tab) {
        case ROSTER:
            m_entries = rosterList();
            setList(OWN_CELL, 1, kOwnWidth, 3);
            break;
        case COMPOSE:
            m_entries = composeList();
            setList(RESOLVE_CELL, 2, kResolveWidth, 6);
            break;
        case DISMISS:
            m_entries = dismissList();
            // The only tab with two layouts. drawCell relies on this: on the dismissal tab a
            // narrow cell always means ticking.
            if (m_selecting) setList(RESOLVE_CELL, 2, kResolveWidth, 6);
            else setList(OWN_CELL, 1, kOwnWidth, 3);
            break;
        default: return;
    }
}

void JianzhangPanel::setList(const char* cell, int columns, float width, int display) {
    if (!m_huadong) return;
    // Copied into a string because the cell-making function keeps it and runs after this call has
    // returned.
    const std::string layoutName = cell;
    List::CreateItemFunc make = [this, layoutName, width] {
        return std::make_shared<LayoutCell>(layoutName, engine::Size{width, kCellHeight},
                                            [this](LayoutLoader::Group& row, const std::any& record, int) {
                                                if (const auto* e = std::any_cast<Entry>(&record)) drawCell(&row, *e);
                                            });
    };
    List::GetDataFunc data = [this](int from, int to) {
        std::vector<std::any> out;
        // The list counts from 1 with both ends included, while the vector counts from 0. Asked
        // for 0 to 3 with two entries, this gives entries 1 and 2; a range past the end gives
        // nothing.
        for (int i = std::max(from, 1); i <= to && i <= static_cast<int>(m_entries.size()); ++i)
            out.emplace_back(m_entries[static_cast<size_t>(i - 1)]);
        return out;
    };
    // Data and count read m_entries at the time of the call, so refresh() can swap the vector
    // without handing the list new functions.
    List::GetDataCountFunc count = [this] { return static_cast<int>(m_entries.size()); };
    List::OnTapFunc tap = [this](ListItem& item, int index, float x, float y) {
        if (instance() == this) onCellTap(item, index, x, y);
    };
    // One list for the three tabs: a tab change gives it new cells and data.
    if (m_list && !m_list->destroyed()) {
        // Everything that differs between tabs is set before reset(), so the list never starts
        // over with one tab's cells and another tab's data.
        m_list->setItemCreateFunc(make);
        m_list->setGetDataFunc(data);
        m_list->setGetDataCountFunc(count);
        m_list->setOnTapFunc(tap);
        m_list->setcowCount(columns);
        m_list->setMaxDisplay(display);
        m_list->setItemWidth(width);
        m_list->setItemHeight(kCellHeight);
        m_list->reset();
        return;
    }
    List::Options o = listOptions(m_huadong, {width, kCellHeight}, display, columns);
    o.create_item_func = make;
    o.get_data = data;
    o.get_data_count = count;
    o.onTap = tap;
    m_list = List::create(o);
}

void JianzhangPanel::drawCell(engine::Node* cell, const Entry& e) {
    // The layout is recognised by its bg_2 widget, so the wide cell must not gain a widget of that
    // name.
    const bool resolve = at(cell, "bg_2") != nullptr;
    if (resolve) drawResolve(cell, e, m_tab == DISMISS);
    else drawOwn(cell, e, m_tab == DISMISS);
}

void JianzhangPanel::drawOwn(engine::Node* cell, const Entry& e, bool dismissal) {
    static constexpr const char* kCaptainWidgets[] = {"img_bg", "img", "frame", "name", "country", "equip",
                                                      "lvl_comment", "lvl", "junxian_comment", "junxian",
                                                      "suipian_comment", "suipian", "flag", "shangzhen",
                                                      "btn_blue", "btn_red"};
    // A cell is bound again to other entries as the list scrolls or refreshes, so visibility is
    // set both ways on each draw; merely hiding would leave gaps in the next captain's cell.
    for (const char* n : kCaptainWidgets) show(at(cell, n), !e.isbottom);
    show(at(cell, "No_jianzhang"), e.isbottom);
    // Must return before the lines below, which dereference e.row and e.captain.
    if (e.isbottom) {
        setFrame(at(cell, "bg"), "jianzhang_own_bg.png");
        setText(cell, "No_jianzhang", lang("panel_jianzhang_jiegu_comment_10"));
        return;
    }
    setFrame(at(cell, "bg"), "Slider_03.png");
    const CaptainRow& row = *e.row;
    const JianZhangOptData& c = *e.captain;
    putNameLine(at(cell, "name"), row, c.rank());
    fillSmallPictures(cell, row);
    putLevelAndRank(cell, c.level(), c.rank());
    setColor(at(cell, "junxian"), rankColour(c.rank()));
    // The handlers keep the id, not the record, so a click that comes after a refresh works with
    // the captain as held then.
    const int id = c.serverData.id();
    if (dismissal) {
        // The same wide cell serves the roster, so what has no place in a dismissal is hidden.
        // btn_blue stays and changes its meaning: it dismisses here and promotes in the roster.
        for (const char* n : {"flag", "suipian_comment", "suipian", "shangzhen", "btn_red", "equip"}) show(at(cell, n), false);
        engine::Node* fire = at(cell, "btn_blue");
        setText(fire, "txt_name", lang("panel_jianzhang_wode_comment_8"));
        if (auto* b = toolkit::findWidget<engine::Button>(fire, "btn_blue"))
            b->onClicked([this, id](engine::Button&) {
                if (instance() != this) return;
                // Opens the same confirmation as the ticked selection, with a list of one, and
                // does nothing if the captain is no longer held.
                if (auto captain = JianZhangOptData::getDataById(id)) JianZhangRetiredPanel::open({captain}, 1);
            });
        return;
    }
    // The ship it serves on, the last in fleet order.
    const SoldierEntry* ship = nullptr;
    for (const SoldierEntry& s : ShipOptData::getSoliderList())
        if (s.soliderdata.captainid() == id) ship = &s;
    show(at(cell, "equip"), ship != nullptr);
    show(at(cell, "shangzhen"), ship != nullptr);
    if (ship && ship->shipdata && ship->shipdata->baseData) {
        const ShipRow& sr = *ship->shipdata->baseData;
        // The name comes back in two parts, the second optional, so that the tail can have a
        // colour of its own next to the quality colour of the first.
        const auto [head, tail] = GlobalSystem::getShipName(sr.name);
        std::vector<std::pair<std::string, engine::Color3B>> runs{{lang("panel_jianzhang_equip"), kWhite},
                                                                  {head, qualityColour(sr.quality)}};
        if (tail) runs.emplace_back(*tail, kStageGreen);
        putRuns(at(cell, "equip"), runs, 460, 30, 22);
        engine::Node* mark = at(cell, "shangzhen");
        setText(mark, "comment", lang("panel_jianzhang_wode_comment_7"));
        turnAboutCentre(at(mark, "comment"), 30);
    }
    const int held = JianZhangOptData::pieces(row.pieceId);
    const auto cost = CaptainRules::promoteSoulCost(row, c.rank());
    show(at(cell, "flag"), CaptainRules::promotable(c));
    setText(cell, "suipian_comment", lang("panel_jianzhang_jiegu_comment_11"));
    // Progress is hidden from rank 4 on, and at rank 1 as long as no piece is held. Rank 1 with 3
    // pieces and a cost of 10 shows "3/10", and rank 2 with none shows "0/10". Without a known
    // cost the part after the slash stays empty.
    const bool progress = c.rank() < 4 && !(c.rank() == 1 && held == 0);
    show(at(cell, "suipian_comment"), progress);
    show(at(cell, "suipian"), progress);
    if (progress) setText(cell, "suipian", std::to_string(held) + "/" + (cost ? std::to_string(*cost) : std::string()));
    engine::Node* promote = at(cell, "btn_blue");
    setText(promote, "txt_name", lang("panel_jianzhang_wode_comment_5"));
    if (auto* b = toolkit::findWidget<engine::Button>(promote, "btn_blue"))
        b->onClicked([this, id](engine::Button&) {
            if (instance() == this) JianZhangJinShengPanel::open(id);
        });
    engine::Node* upgrade = at(cell, "btn_red");
    setText(upgrade, "txt_name", lang("panel_jianzhang_wode_comment_6"));
    if (auto* b = toolkit::findWidget<engine::Button>(upgrade, "btn_red"))
        b->onClicked([this, id](engine::Button&) {
            if (instance() == this) JianZhangUpgradePanel::open(id);
        });
}

// One narrow layout does two jobs: with selecting it shows a held captain and a tick box,
// otherwise a captain to be composed and its pieces. The first reads e.captain, which composeList
// leaves null, so the two must not be mixed.
void JianzhangPanel::drawResolve(engine::Node* cell, const Entry& e, bool selecting) {
    static constexpr const char* kCaptainWidgets[] = {"kehecheng", "bukehecheng", "txt_hecheng", "img_bg", "img",
                                                      "piece", "frame", "name", "country", "jindu", "lvl_comment",
                                                      "lvl", "junxian_comment", "junxian", "ckb"};
    for (const char* n : kCaptainWidgets) show(at(cell, n), !e.isbottom);
    show(at(cell, "No_jianzhang"), e.isbottom);
    // Done for every entry before any return, so a reused cell does not keep the piece picture of
    // the captain it showed before.
    if (engine::Node* piece = at(cell, "piece")) piece->removeAllChildren();
    if (e.isbottom) {
        setText(cell, "No_jianzhang", lang("panel_jianzhang_jiegu_comment_10"));
        // The closing entry has to choose its background itself, since it returns before the lines
        // that pick between bg_1 and bg_2 for captains.
        if (selecting) {
            show(at(cell, "bg_1"), false);
            show(at(cell, "bg_2"), true);
            setFrame(at(cell, "bg_2"), "jianzhang_resolve_bg.png");
        } else {
            show(at(cell, "bg_1"), true);
            show(at(cell, "bg_2"), false);
            setFrame(at(cell, "bg_1"), "jianzhang_resolve_bg.png");
        }
        return;
    }
    const CaptainRow& row = *e.row;
    fillSmallPictures(cell, row);
    show(at(cell, "bg_1"), !selecting);
    show(at(cell, "bg_2"), selecting);
    if (selecting) {
        const JianZhangOptData& c = *e.captain;
        putNameLine(at(cell, "name"), row, c.rank());
        for (const char* n : {"kehecheng", "bukehecheng", "txt_hecheng", "piece", "jindu"}) show(at(cell, n), false);
        putLevelAndRank(cell, c.level(), c.rank());
        setColor(at(cell, "junxian"), rankColour(c.rank()));
        const int id = c.serverData.id();
        if (auto* box = toolkit::findWidget<engine::CheckBox>(at(cell, "ckb"), "ckb")) {
            // The tick is read from m_selection and not remembered by the cell, so it survives
            // scrolling and follows the quality boxes.
            box->setSelected(std::find(m_selection.begin(), m_selection.end(), id) != m_selection.end());
            box->onChanged([this, id](engine::CheckBox&, bool on) {
                if (instance() == this) toggle(id, on);
            });
        }
        return;
    }
    show(at(cell, "ckb"), false);
    // No rank is passed, because the captain does not exist yet.
    putNameLine(at(cell, "name"), row, std::nullopt);
    putPicture(at(cell, "piece"), JianZhangSystem::GetQualityPiece(row.quality), {30, 30});
    // The level and rank labels are borrowed for other texts in this mode. The first has no value
    // beside it, so lvl is hidden; the second gets its value from row.goodat.
    setText(cell, "lvl_comment", lang("panel_jianzhang_hecheng_comment_1"));
    show(at(cell, "lvl"), false);
    const bool can = e.rank == 1;
    // With 12 of 20 pieces the 12 is red and "/20" white; from 20 on the first number is green.
    putRuns(at(cell, "jindu"), {{std::to_string(e.count), can ? kGreen : kRed}, {"/" + std::to_string(row.pieceNum), kWhite}},
            200, 20, 18);
    setText(cell, "junxian_comment", lang("panel_jianzhang_hecheng_comment_2"));
    setText(cell, "junxian", JianZhangSystem::getEquipList(row.goodat).second.value_or(""));
    setColor(at(cell, "junxian"), kWhite);
    engine::Node* stamp = at(cell, "txt_hecheng");
    turnAboutCentre(stamp, -15);
    setText(stamp, can ? lang("panel_jianzhang_hecheng_comment_3") : lang("panel_jianzhang_hecheng_comment_4"));
    setColor(stamp, can ? kGreen : kRed);
    show(at(cell, "kehecheng"), can);
    show(at(cell, "bukehecheng"), !can);
    if (engine::Node* k = at(cell, "kehecheng")) {
        const int pieceId = row.pieceId;
        toolkit::onTapped(k, [this, pieceId] {
            if (instance() == this) JianZhangSystem::DceComposeCaptain(pieceId, false);
        });
        // Touch follows the same flag as visibility, so the compose request can be tapped only
        // when there are enough pieces. It has to be set on each draw because the cell may have
        // shown another captain before.
        k->setTouchEnabled(can);
    }
}

void JianzhangPanel::onCellTap(ListItem& item, int index, float x, float y) {
    // The index counts from 1, as in the data function of setList, and is checked because entries
    // can change between drawing and tapping.
    if (index < 1 || index > static_cast<int>(m_entries.size())) return;
    const Entry& e = m_entries[static_cast<size_t>(index - 1)];
    // Handled before the portrait test below, so a tap anywhere on the closing cell leads to
    // recruiting.
    if (e.isbottom) return selectTab(RECRUIT);
    engine::Node* back = at(item.view().get(), "img_bg");
    // Only a tap on the portrait opens the details. The rest of the cell is left to its buttons
    // and its tick box.
    if (!back || !e.row || !back->cascadeBoundingBox().containsPoint({x, y})) return;
    JianZhangDetailPanel::open(1, m_tab == COMPOSE ? 2 : 1, 1, e.row->id);
}

// --- refreshes -----------------------------------------------------------------------------------

void JianzhangPanel::refresh() {
    JianzhangPanel* p = instance();
    // The recruit tab shows no list, and the others rebuild theirs when they are selected, so
    // nothing is lost by skipping it.
    if (!p || p->m_tab == RECRUIT) return;
    // m_selection is left alone, so ticks survive a refresh. An id whose captain has gone may stay
    // in it; the dismiss button drops such ids when it looks them up.
    p->m_entries = p->m_tab == ROSTER ? rosterList() : p->m_tab == COMPOSE ? composeList() : dismissList();
    // In place: the scroll position kept, the cells on display bound again to the new entries
    // (and those past a shortened list's end dropped).
    if (p->m_list) p->m_list->updateCurrentItems();
}

void JianzhangPanel::Second() {
    State& s = st();
    JianzhangPanel* p = instance();
    if (!p) return;
    engine::Node* zhaomu = p->getChild("panel_zhaomu");
    Amount::set(at(at(zhaomu, "up"), "shuliang"), std::to_string(PlayerOptData::getCash()));
    engine::Node* down = at(zhaomu, "down");
    const auto& data = JianZhangSystem::pkgData();
    const long long now = PlayerOptData::getOldServerTime();
    // Describes one free recruit. flag points into State, so the loop below writes straight into
    // what recruit() and the public getters read.
    struct Free {
        int kind;
        long long last;
        bool* flag;
        const char* countdown;
        const char* group;
        const char* name;
    };
    // Without a captain-data record the last claim counts as 0, so elapsed becomes the whole
    // server time.
    const Free frees[] = {
        {2, data ? data->juniorlasttime() : 0, &s.intermediateFree, "comment_3", "btn_zhongji", "panel_jianzhang_btn_zj"},
        {3, data ? data->seniorlasttime() : 0, &s.seniorFree, "comment_4", "btn_gaoji", "panel_jianzhang_btn_gj"},
    };
    for (const Free& f : frees) {
        const CaptainRecruitRow* row = CaptainRecruitDataLib::getDataBtId(f.kind);
        // A missing recruit row means no waiting time, which makes the turn free as soon as
        // elapsed is not negative.
        const long long cd = row ? row->cd : 0;
        // With a last claim at 1000 and a wait of 600, the time 1500 gives 500 elapsed and 100
        // left on the label. At 1600 the flag turns true, the label hides and the button takes its
        // free text.
        const long long elapsed = now - f.last;
        *f.flag = elapsed >= cd;
        show(at(down, f.countdown), !*f.flag);
        setText(at(zhaomu, f.group), "txt_name", lang(*f.flag ? "panel_jianzhang_btn_9" : f.name));
        if (!*f.flag) setText(down, f.countdown, GlobalSystem::formatDate(cd - elapsed) + lang("panel_jianzhang_up_comment_2"));
    }
    engine::Node* wode = p->getChild("panel_wode");
    setText(wode, "gaoji_hun", std::to_string(data ? data->seniorcaptain() : 0));
    setText(wode, "putong_hun", std::to_string(data ? data->juniorcaptain() : 0));
    for (int k = 1; k <= 4; ++k) setText(down, kKinds[k - 1].counter, std::to_string(JianZhangSystem::tokens(k)));
}

void JianzhangPanel::startTwinkle() {
    // A handle other than 0 means the timer is running, so a second call cannot schedule another.
    // Both the constructor and the end of a flight call this.
    if (m_twinkle || !layout()) return;
    m_twinkle = layout()->schedule([](double) { ZhaoMuLight(); }, 4);
}

void JianzhangPanel::stopTwinkle() {
    if (m_twinkle && layout()) layout()->unschedule(m_twinkle);
    // Cleared even when there is no layout to unschedule from, so that a later startTwinkle is not
    // blocked by an old handle.
    m_twinkle = 0;
}

void JianzhangPanel::ZhaoMuLight() {
    JianzhangPanel* p = instance();
    // The handle is tested as well as the panel, so no star is added while a flight has the
    // twinkle stopped.
    if (!p || !p->m_twinkle) return;
    const int slot = engine::Random::range(1, 9);
    engine::Node* star = at(at(p->getChild("panel_zhaomu"), "star"), "star_" + std::to_string(slot));
    if (!star) return;
    const std::string base = std::string(Config::UI_PATH) + "panel_jianzhang/jianzhang_star";
    auto anim = GlobalSystem::addAnimationByPics(base + ".plist", base + ".png", "", "jianzhang_star_", 1, 22, 0.7);
    if (!anim.sprite || !anim.animation) return;
    star->addChild(anim.sprite);
    // The sprite removes itself after its animation; otherwise each run would leave one more child
    // under the star slot.
    anim.sprite->runAction(engine::Sequence::create(engine::Animate::create(anim.animation), engine::RemoveSelf::create()));
}

// --- recruiting --------------------------------------------------------------------------------

void JianzhangPanel::recruit(int kind) {
    State& s = st();
    switch (kind) {
        // Sent without a local token test. A refusal comes back through RecruitCaptain_wind_word,
        // which has a separate text for each of these two kinds.
        case 1:
        case 4: JianZhangSystem::DceRecruitCaptain(kind, 1); break;
        case 2:
            // The free turn is used before any token. Without one, an empty token count leads to a
            // panel instead of a request.
            if (s.intermediateFree) {
                // Noted before the request goes out, so that the answer finds it and can be named
                // as a free claim.
                s.pendingClaim = 1;
                JianZhangSystem::DceBuyRecruitItem(1, 1);
            } else if (JianZhangSystem::tokens(2) == 0) {
                JianXhangSpyPanel::open();
            } else {
                JianZhangSystem::DceRecruitCaptain(2, 1);
            }
            break;
        case 3:
            // Outside the free turn this kind always opens the shop panel, whatever the token
            // count.
            if (s.seniorFree) {
                s.pendingClaim = 2;
                JianZhangSystem::DceBuyRecruitItem(2, 1);
            } else {
                JianZhangShopPanel::open();
            }
            break;
        default: break;
    }
}

// Result 0 and unknown codes fall through to the default and show no text.
void JianzhangPanel::RecruitCaptain_wind_word(int res) {
    switch (res) {
        case 1: GlobalSystem::toastKey("panel_jianzhang_BuyRecruitItem_wind_2"); break;
        case 2: {
            // The result does not say which recruit it answers, so the kind is asked from
            // JianZhangSystem. If none is known the 0 falls to the last text, which kinds 2 and 3
            // share.
            const int kind = JianZhangSystem::ZhaoMuType().value_or(0);
            GlobalSystem::toastKey(kind == 1   ? "panel_jianzhang_BuyRecruitItem_wind_5"
                                   : kind == 4 ? "panel_jianzhang_BuyRecruitItem_wind_6"
                                               : "panel_jianzhang_BuyRecruitItem_wind_3");
            break;
        }
        case 3: GlobalSystem::toastKey("panel_jianzhang_BuyRecruitItem_wind_4"); break;
        default: break;
    }
}

// Result 0 takes wind_6 or wind_7 for a free claim and wind_1 for an ordinary purchase. Results 1
// to 4 take wind_2 to wind_5.
void JianzhangPanel::BuyRecruitItem_wind_word(int res) {
    State& s = st();
    switch (res) {
        case 0:
            // Only a granted claim ends it: a refused or unanswered one is still the claim, so
            // its answer, however late, is named as one.
            GlobalSystem::toastKey(s.pendingClaim == 1   ? "panel_jianzhang_RecruitCaptain_wind_6"
                                   : s.pendingClaim == 2 ? "panel_jianzhang_RecruitCaptain_wind_7"
                                                         : "panel_jianzhang_RecruitCaptain_wind_1");
            s.pendingClaim.reset();
            break;
        case 1: GlobalSystem::toastKey("panel_jianzhang_RecruitCaptain_wind_2"); break;
        case 2: GlobalSystem::toastKey("panel_jianzhang_RecruitCaptain_wind_3"); break;
        case 3: GlobalSystem::toastKey("panel_jianzhang_RecruitCaptain_wind_4"); break;
        case 4: GlobalSystem::toastKey("panel_jianzhang_RecruitCaptain_wind_5"); break;
        default: break;
    }
}

void JianzhangPanel::Hecheng_wind_word(int res) {
    // Results 0 to 4 take the texts numbered 1 to 5; anything else is ignored.
    if (res >= 0 && res <= 4) GlobalSystem::toastKey("panel_jianzhang_hecheng_wind_" + std::to_string(res + 1));
}

void JianzhangPanel::Jiegu_wind_word(int res) {
    // Only success clears the ticks, as those captains are gone. After a refusal they stay, so the
    // player can try again without choosing anew.
    if (res == 0 && instance()) instance()->m_selection.clear();
    if (res >= 0 && res <= 5) GlobalSystem::toastKey("panel_jianzhang_jiegu_wind_" + std::to_string(res + 1));
}

// Fills the flight's card at rank 1 and level 1, the state of a new captain.
void JianzhangPanel::creatItem(const CaptainRow& row) {
    if (!m_card) return;
    fillBigCard(m_card, row, 1, 1);
}

void JianzhangPanel::OneOpen(const DseRecruitCaptain& reply) {
    // A reply without a captain id stops here, because oneAnimation reads index 0 unchecked.
    if (!instance() || reply.captainid_size() < 1) return;
    instance()->oneAnimation(reply);
}

void JianzhangPanel::TenOpen(const DseRecruitCaptain& reply) {
    if (!instance()) return;
    instance()->tenAnimation(reply);
}

void JianzhangPanel::oneAnimation(const DseRecruitCaptain& reply) {
    const int id = reply.captainid(0);
    // A reply without this flag counts as a captain already held.
    const bool have = reply.ishave_size() > 0 ? reply.ishave(0) : true;
    const CaptainRow* row = CaptainDataLib::getDataBtId(id);
    engine::Node* root = layout();
    // The flight goes to the captain's country, read from its row: a captain the tables do not
    // know would be a read of a missing row. The reply is logged and the hall stays.
    if (!row || !root || !m_spiral) return;
    // Without a point the spiral stays in the middle until it is hidden and no light is lit, but
    // the result panel still opens.
    const auto point = countryPoint(row->country);
    LoadingFrame_SetCallback_falg(0);
    // Stays up for the whole flight and comes down in the done step. Any early return belongs
    // above this line, or the frame would remain and the twinkle stay off.
    LoadingFrame_NoImg_Show();
    stopTwinkle();
    // The last flight left the spiral hidden at a country and shrunk to 0.05, so its position,
    // scale and visibility are all put back.
    m_spiral->stopAllActions();
    m_spiral->setPosition(0, 0);
    m_spiral->setScale(1);
    m_spiral->setVisible(true);
    static const char* kNames[3] = {"jianzhang_texiao_3", "jianzhang_texiao_1", "jianzhang_texiao_2"};
    static const float kAngles[3] = {-272, 230, -246};
    rotateSpiral(m_spiral.get(), kNames, kAngles);
    engine::Node* lights = at(getChild("panel_zhaomu"), "light");
    auto flyAndLight = engine::CallFunc::create([this, point] {
        if (!point || !m_spiral) return;
        m_spiral->runAction(engine::Spawn::create(engine::ScaleTo::create(0.3, 0.05f), engine::MoveTo::create(0.3, point->at)));
    });
    auto light = engine::CallFunc::create([lights, point] {
        engine::Node* l = point ? at(lights, point->light) : nullptr;
        if (l) l->runAction(engine::Sequence::create(engine::FadeIn::create(0.5), engine::FadeOut::create(0.5)));
    });
    auto cardShows = engine::CallFunc::create([this, row, point] {
        if (m_spiral) m_spiral->setVisible(false);
        if (!m_card) return;
        m_card->stopAllActions();
        // The card starts almost invisible at the country's point, then grows while it moves to
        // its resting place near the middle.
        m_card->setScale(0.01f);
        creatItem(*row);
        m_card->setVisible(true);
        if (point) {
            m_card->setPosition(point->at.x, point->at.y);
            m_card->runAction(engine::Spawn::create(engine::ScaleTo::create(0.3, 1), engine::MoveTo::create(0.15, {0, 10})));
        }
    });
    auto done = engine::CallFunc::create([this, id, have] {
        LoadingFrame_NoImg_Hide();
        show(m_card, false);
        startTwinkle();
        JianZhangOpenOnePanel::open(id, have);
    });
    // The steps start their actions without waiting for them, so the delays set the timing: flight
    // at 0.6, light at 0.8, card at 1.8, result panel at 1.95. The light fades in and out in 1.0
    // and so is gone when the card appears; the card's move of 0.15 ends with the last delay.
    root->runAction(engine::Sequence::create(engine::DelayTime::create(0.6), flyAndLight, engine::DelayTime::create(0.2),
                                             light, engine::DelayTime::create(1.0), cardShows,
                                             engine::DelayTime::create(0.15), done));
}

void JianzhangPanel::tenAnimation(const DseRecruitCaptain& reply) {
    engine::Node* root = layout();
    if (!root) return;
    // Copied out of the reply because the done step uses them about two seconds later, when the
    // reference may no longer be valid.
    std::vector<int> ids(reply.captainid().begin(), reply.captainid().end());
    std::vector<bool> have(reply.ishave().begin(), reply.ishave().end());
    LoadingFrame_SetCallback_falg(0);
    LoadingFrame_NoImg_Show();
    stopTwinkle();
    // Removes what a flight that did not reach its end may have left on the layout.
    for (auto& s : m_tenSpirals) s->removeFromParent();
    m_tenSpirals.clear();
    static const char* kNames[3] = {"jianzhang_texiao_2", "jianzhang_texiao_1", "jianzhang_texiao_3"};
    static const float kAngles[3] = {-270, 230, -247};
    // One spiral for each country with a point. They lie on top of each other while spinning, so
    // only the last is visible until the flight sends them apart.
    for (int i = 0; i < 6; ++i) {
        auto s = spiral("jianzhang_texiao_2", "jianzhang_texiao_1", "jianzhang_texiao_3");
        s->setName("ten_spiral_" + std::to_string(i + 1));
        s->setVisible(i == 5);
        root->addChild(s);
        rotateSpiral(s.get(), kNames, kAngles);
        m_tenSpirals.push_back(s);
    }
    // Paired by index with the spirals, so its size must match the loop above. The flight goes to
    // all six points whoever was recruited; the captains appear only in the result panel.
    static constexpr int kCountries[6] = {1, 2, 3, 4, 5, 7};
    engine::Node* lights = at(getChild("panel_zhaomu"), "light");
    auto fly = engine::CallFunc::create([this] {
        for (size_t i = 0; i < m_tenSpirals.size(); ++i) {
            m_tenSpirals[i]->setVisible(true);
            m_tenSpirals[i]->runAction(engine::Spawn::create(engine::ScaleTo::create(0.3, 0.05f),
                                                             engine::MoveTo::create(0.3, countryPoint(kCountries[i])->at)));
        }
    });
    auto light = engine::CallFunc::create([lights] {
        for (int c : kCountries)
            if (engine::Node* l = at(lights, countryPoint(c)->light))
                l->runAction(engine::Sequence::create(engine::FadeIn::create(0.5), engine::FadeOut::create(0.5)));
    });
    auto done = engine::CallFunc::create([this, ids, have] {
        for (auto& s : m_tenSpirals) s->removeFromParent();
        m_tenSpirals.clear();
        LoadingFrame_NoImg_Hide();
        startTwinkle();
        JianZhangOpenTenPanel::open(ids, have);
    });
    // The flight starts at 0.6, the lights at 0.9 and the result panel at 1.9, just as the lights
    // have finished fading in and out.
    root->runAction(engine::Sequence::create(engine::DelayTime::create(0.6), fly, engine::DelayTime::create(0.3), light,
                                             engine::DelayTime::create(1.0), done));
}
