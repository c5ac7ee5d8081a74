/*
 * Shows the arena screen, one scrolling list that serves three pages: opponents to fight, goods to
 * exchange and the top ten. A tab tap leads to showPage, which makes or keeps the list, gives it
 * the page's count, data and cell callbacks, and resets it; the cells then fill themselves from
 * ArenaSystem's rows or from m_exchange. A small static state holds the player's rank, position
 * and score plus the flag for the first page, and it exists apart from the panel. The constructor
 * must set the rank and the countdown before it shows a page, because row filling reads both.
 */
#include "arena/ArenaPanel.h"

#include "arena/ArenaRequests.h"
#include "arena/ArenaSystem.h"
#include "arena/ArenaTables.h"
#include "battle/BattleRequests.h"
#include "battle/BattleSystem.h"
#include "battle/BattleTypes.h"
#include "battle/NpcDataLib.h"
#include "engine/Action.h"
#include "engine/Widgets.h"
#include "frame/AudioManager.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/FileManager.h"
#include "frame/IODefines.h"
#include "frame/MainSystem.h"
#include "frame/SpriteHelpers.h"
#include "frame/TimeText.h"
#include "frame/Toasts.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialRegistry.h"
#include "lineup/MarineSystem.h"
#include "player/ItemDataLib.h"
#include "player/PlayerOptData.h"
#include "player/UseOrBuyPanel.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipViews.h"
#include "toolkit/Amount.h"
#include "toolkit/List.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/SceneSystem.h"
#include "toolkit/TextBox.h"

#include "arena.pb.h"

#include <algorithm>
#include <any>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

// Values kept outside the panel object, so the static setters work while no panel is open. Closing
// resets the flag and the rank but leaves the position and score as they were.
struct State {
    bool exchangeFlag = false;
    int ownRank = 0;
    int ownPosition = 1;
    int ownScore = 0;
};
State& st() {
    static State s;
    return s;
}

// The record handed to a list cell. It carries a page and a row number rather than the row, so a
// cell looks the data up again whenever it is filled.
struct Rec {
    ArenaPanel::Page page;
    int index;  // from 1 into the page's rows
};

const std::vector<ArenaSystem::Row>& rowsOf(ArenaPanel::Page page) {
    return page == ArenaPanel::Page::TopTen ? ArenaSystem::getTop10List() : ArenaSystem::getItemList();
}
// Rows are counted from 1 as the list counts them: index 1 reads element 0, and 0 or anything past
// the end gives null. The pointer leads into ArenaSystem's vector, so use it at once and don't
// store it.
const ArenaSystem::Row* rowAt(ArenaPanel::Page page, int index) {
    const auto& rows = rowsOf(page);
    return index >= 1 && index <= static_cast<int>(rows.size()) ? &rows[static_cast<size_t>(index - 1)] : nullptr;
}

// A uid found in the arena NPC table shows that table's name instead of the one the server sent.
std::string shownName(const RankPlayer& p) {
    const ArenaNpcRow* npc = ArenaNPCDataLib::ofUid(p.uid());
    return npc ? npc->name : p.name();
}

// One ship slot of a row: hidden for "0" or an id in neither ship table.
void fillShip(engine::Node* panel, const std::string& id) {
    if (!panel) return;
    // The ship table is asked first and the NPC table only when that finds nothing, so an id
    // present in both shows the ship. Past the check below exactly one of the two pointers is set,
    // which the choices of model, quality, type and name rely on.
    const int n = Convert::intOr(id);
    const ShipRow* ship = n ? ShipDataLib::getShipDataById(n) : nullptr;
    const NpcRow* npc = n && !ship ? NpcDataLib::getDataById(n) : nullptr;
    if (!ship && !npc) {
        show(panel, false);
        return;
    }
    show(panel, true);
    const int modelId = ship ? ship->modelId : npc->modelId;
    const int quality = ship ? ship->quality : npc->quality;
    const int type = ship ? ship->shipType : npc->shipType;
    putShipPicture(at(panel, "ship_img"), ShipModelDataLib::getModelById(modelId), 135);
    if (auto back = QualitySystem::getShipSmallBack(quality)) {
        sizePlaceholder(back.get(), kSmallBack);
        back->setScale(0.9f);
        if (engine::Node* holder = at(panel, "ship_bg")) {
            replaceIn(holder, back);
            back->setPosition(holder->contentSize().width / 2, holder->contentSize().height / 2);
        }
    }
    if (auto icon = GlobalSystem::getShipTypeIcon(type)) {
        sizePlaceholder(icon.get(), {48, 48});
        icon->setScale(0.5f);
        replaceIn(at(panel, "ship_type"), icon);
    }
    setText(panel, "ship_name", ship ? ship->name : npc->name);
    if (auto c = QualitySystem::getColorByQuality(static_cast<double>(quality))) setColor(at(panel, "ship_name"), *c);
}

// Steps 1 to 5 of a fight or top-ten row.
void fillCommon(engine::Node* root, const RankPlayer& p) {
    setText(at(root, "name_panel", "level"), lang("banshuduiying_dengji") + ":" + std::to_string(p.level()));
    TextBox::set(at(root, "name_panel", "name"), shownName(p));
    Amount::set(at(root, "tet_rank"), std::to_string(p.rank()));
    Amount::set(at(root, "txt_score"), lang("panel_arena_score", p.score()));
    Amount::set(at(root, "txt_rongyu"), lang("panel_arena_rongyu", ArenaScoreDataLib::honourFor(p.rank())));
    // All three slots are filled whatever the server sent: with two model ids, slot 3 gets "0" and
    // is hidden, so a cell filled again shows no ship from its earlier row.
    for (int slot = 1; slot <= 3; ++slot) {
        const std::string id = slot <= p.modelid_size() ? p.modelid(slot - 1) : std::string("0");
        fillShip(at(root, "ship_panel_" + std::to_string(slot)), id);
    }
    // Puts back the plain background; fillRow swaps in the player's own one afterwards, so this
    // has to come first.
    setFrame(at(root, "bg"), "The-arena_bg_2_03.png");
}

}  // namespace

// Sets up what must work without an open panel: the tutorial's way to the guide row, a fresh
// static state, the start screen's close and is-open hooks, and the tick that drives the
// countdown.
void ArenaPanel::load() {
    SinglePanel::load();
    TutorialRegistry::registerTarget(TutorialRegistry::names::ArenaFirstRow, [](int) -> engine::Node* {
        ListItem* row = getGuidestep();
        return row ? row->view().get() : nullptr;
    });
    st() = State{};
    BattleSystem::registerStartScreen(BattleSystem::StartScreen::ArenaPanel, closePanelOnClick,
                                      [] { return instance() != nullptr; });
    MainSystem::setTickRow("ArenaPanel.refresItem", refresItem);
}

void ArenaPanel::setDHPanelFlag(bool flag) { st().exchangeFlag = flag; }
void ArenaPanel::setIndex(int position) { st().ownPosition = position; }
int ArenaPanel::index() { return st().ownPosition; }

// Seconds until the next 22:00 in local time, from 1 to 86400. At 21:30:00 it is (22 - 21) * 3600
// - 30 * 60 = 1800; at 22:00:00 it is (46 - 22) * 3600 = 86400, a full day.
long long ArenaPanel::rewardCountdown() {
    const long long t = PlayerOptData::getServerTime();
    const long long local = t + GlobalSystem::deviceOffset(t);
    // The remainder of a negative number is negative in C++, so a day is added and the remainder
    // taken again to keep the result within 0 to 86399.
    const long long sod = ((local % 86400) + 86400) % 86400;
    const long long h = sod / 3600, m = sod % 3600 / 60, s = sod % 60;
    long long left = (h < 22 ? 22 - h : 46 - h) * 3600 - m * 60 - s;
    if (left < 0) left += 86400;
    return left;
}

// With the panel already open this goes back to the fight page instead of building a second one.
void ArenaPanel::open() {
    if (ArenaPanel* p = instance()) return p->showPage(Page::Fight);
    openOne();
}

ArenaPanel::ArenaPanel()
    : SinglePanel(LAYOUT, 0, {"panel_guard_pirate/panel_guard_pirate", "bag_item/bag_item",
                              "alert_retired_confirm/alert_retired_confirm"}) {
    setShadowClose(false);
    if (engine::Node* root = layout())
        root->runAction(engine::Sequence::create(engine::DelayTime::create(0.5), engine::CallFunc::create(guard([] {
                                                     EventManager::dispatchGameEvent(EventDefines::SCENE_SWITCH);
                                                 }))));
    m_huadong = need("huadong");
    sizeListRegion(m_huadong);
    onClicked(need<engine::Button>("clise"), [] {
        AudioManager::playMusic(AudioManager::MUSIC_MAIN_UI);
        closePanelOnClick();
    });
    engine::Node* top = need("top");
    setText(at(top, "title"), lang("panel_arena_txt_title"));
    setText(getChild("comment_til"), lang("panel_arena_txt_comment_til"));
    const char* names[] = {"panel_arena_fight", "panel_arena_charge", "panel_arena_btn_topten"};
    for (int tab = 1; tab <= 3; ++tab) {
        engine::Node* group = at(top, "btn_" + std::to_string(tab));
        setText(at(group, "btn_name"), lang(names[tab - 1]));
        if (auto* b = toolkit::findWidget<engine::Button>(group, "btn"))
            onClicked(b, [this, tab] {
                selectTab(tab);
                if (tab == 1) onClickForFight();
                else if (tab == 2) onClickForDH(false);
                else onClickForTopTen();
            });
    }
    // Taken once per opening; from here refresItem counts it down rather than asking the clock
    // again. It must be set before the first page is shown, since the own row prints it.
    m_countdown = rewardCountdown();
    const DseArenaData* data = ArenaSystem::getRankData();
    // Without arena data the rank is 0. fillRow compares rows against this value, so it too comes
    // before the first page.
    st().ownRank = data ? data->rank() : 0;
    writeBottom();
    // The flag, set through setDHPanelFlag before the panel is built, makes it start on the
    // exchange page. Closing clears it, so the next opening starts on the fight page unless it is
    // set again.
    if (st().exchangeFlag) {
        selectTab(2);
        onClickForDH(false);
    } else {
        selectTab(1);
        onClickForFight();
    }
    // While the tutorial runs, its step is tried twice a second until the list has come to rest;
    // tutorialTick then removes the timer.
    if (TutorialManager::isRun())
        if (engine::Node* root = layout())
            m_tutorialTimer = root->schedule([this](double) { tutorialTick(); }, 0.5);
    SceneSystem::setAllTouchEnable(true);
}

void ArenaPanel::selectTab(int tab) {
    engine::Node* top = getChild("top");
    for (int t = 1; t <= 3; ++t) {
        auto* b = toolkit::findWidget<engine::Button>(at(top, "btn_" + std::to_string(t)), "btn");
        if (!b) continue;
        b->setImages("panel_arena/Challenge-the-TAB-button_03.png", "panel_arena/Challenge-the-TAB-button_03.png",
                     "panel_arena/Challenge-the-TAB-button2_03.png");
        // The chosen tab's button is disabled and the other two enabled, so a second tap on the
        // current tab does not reload its page.
        b->setEnabled(t != tab);
    }
}

// Rewrites the rank, score and remaining attempts. The rank comes from the static state, the other
// two straight from ArenaSystem's data, with 0 for both when there is none.
void ArenaPanel::writeBottom() {
    const DseArenaData* data = ArenaSystem::getRankData();
    engine::Node* bottom = getChild("bottom");
    Amount::set(at(bottom, "comment_1"), lang("panel_arena_txt_comment_1") + std::to_string(st().ownRank));
    Amount::set(at(bottom, "comment_2"), lang("panel_arena_txt_comment_2") + std::to_string(data ? data->score() : 0));
    setText(at(bottom, "comment_3"), lang("panel_arena_txt_comment_3") + std::to_string(data ? data->remaincount() : 0));
}

// Takes over the rank from new data and rewrites the bottom line. Rows already on screen are not
// filled again here, so their buttons still reflect the earlier rank.
void ArenaPanel::refres(const DseArenaData& data) {
    if (!instance()) return;
    st().ownRank = data.rank();
    instance()->writeBottom();
}

// Makes an empty list: its callbacks report no rows and create no cells until showPage installs
// the real ones. A null holder gives null, and showPage then stops.
std::shared_ptr<List> ArenaPanel::makeRowList(engine::Node* holder, float rowHeight) {
    if (!holder) return nullptr;
    List::Options o = listOptions(holder, {ROW_WIDTH, rowHeight}, 4, 1, GAP);
    o.noSwallow.reset();
    o.create_item_func = [] { return std::shared_ptr<ListItem>(); };
    o.get_data_count = [] { return 0; };
    o.get_data = [](int, int) { return std::vector<std::any>{}; };
    return List::create(o);
}

// The fight and top-ten pages share a row height, so changing between them keeps the list; going
// to or from the exchange page replaces it when the heights differ.
void ArenaPanel::makeList(float rowHeight) {
    if (m_list && m_list->itemHeight() == rowHeight) return;
    // A list lays out its rests and edges by the row height it was made with: rows of another
    // height need a list of their own, else they rest off the window's ends.
    dropList(m_list, m_huadong);
    m_list = makeRowList(m_huadong, rowHeight);
}

void ArenaPanel::showPage(Page page) {
    m_page = page;
    // Cleared before the rows change, so the tutorial cannot be handed a row of the page being
    // left. Only the fight page sets it again.
    m_guideRow = nullptr;
    const bool exchange = page == Page::Exchange;
    makeList(exchange ? EXCHANGE_HEIGHT : ROW_HEIGHT);
    if (!m_list) return;
    // m_exchange has to be ready before reset, because the count and fill callbacks read it for
    // this page.
    if (exchange) buildExchangeRows();
    m_list->setGetDataCountFunc([page] {
        if (!instance()) return 0;
        return page == Page::Exchange ? static_cast<int>(instance()->m_exchange.size()) : static_cast<int>(rowsOf(page).size());
    });
    // Both bounds are row numbers from 1 and inclusive, and the end is cut to the row count: asked
    // for 8 to 12 with 10 rows, it returns 8, 9 and 10.
    m_list->setGetDataFunc([page](int from, int to) {
        std::vector<std::any> out;
        if (!instance()) return out;
        const int n = page == Page::Exchange ? static_cast<int>(instance()->m_exchange.size()) : static_cast<int>(rowsOf(page).size());
        for (int i = from; i <= to && i <= n; ++i) out.emplace_back(Rec{page, i});
        return out;
    });
    m_list->setItemCreateFunc([page] {
        const bool ex = page == Page::Exchange;
        auto cell = std::make_shared<LayoutCell>(
            ex ? EXCHANGE_ROW : ROW, engine::Size{ROW_WIDTH, ex ? EXCHANGE_HEIGHT : ROW_HEIGHT},
            [](LayoutLoader::Group& root, const std::any& rec, int) {
                const auto* r = std::any_cast<Rec>(&rec);
                if (!r || !instance()) return;
                if (r->page == Page::Exchange) fillExchangeCell(&root, r->index);
                else instance()->fillRow(&root, r->page, r->index);
            });
        // The button lives inside the cell, so holding the cell strongly in its own click callback
        // would form a cycle and keep it alive. The row index is read at the click, not at
        // creation, so the button acts on the row the cell shows then.
        std::weak_ptr<LayoutCell> weak = cell;
        auto wire = [&](std::string_view group, std::string_view button, std::function<void(int)> fn) {
            if (auto* b = toolkit::findWidget<engine::Button>(at(cell->root(), group), button))
                b->onClicked([weak, fn](engine::Button&) {
                    auto c = weak.lock();
                    if (c && instance()) fn(c->getIndex());
                });
        };
        if (ex) {
            wire("btn", "btn_red", [](int i) {
                if (i >= 1 && i <= static_cast<int>(instance()->m_exchange.size()))
                    SocketSender::ArenaExchange(Convert::intOr(instance()->m_exchange[static_cast<size_t>(i - 1)]->id));
            });
        } else {
            wire("btn_fight", "btn_red", [](int i) { instance()->challenge(i); });
            wire("btn_look", "btn_blue", [page](int i) { instance()->viewLineup(i, page == Page::TopTen); });
        }
        return std::static_pointer_cast<ListItem>(cell);
    });
    // The new callbacks are all in place by now, so the reset builds its rows from this page
    // alone.
    m_list->reset();
    if (page == Page::Fight) {
        scrollToOwn();
        const int n = static_cast<int>(ArenaSystem::getItemList().size());
        // The tutorial points near the end of the list but never at the player's own row when that
        // is last. With 10 rows it takes row 9 if the player is at 10, otherwise row 8. Fewer rows
        // can give 0 or less, which leaves no guide row.
        const int guide = st().ownPosition == n ? n - 1 : n - 2;
        m_guideRow = guide >= 1 ? m_list->getItemAt(guide) : nullptr;
    }
}

// Brings the own row into view by playing a finger drag on the list. Positions 1 and 2 need no
// scroll; position 5 drags by three row heights with their gaps.
void ArenaPanel::scrollToOwn() {
    const int p = st().ownPosition;
    if (p <= 2 || !m_list || !m_huadong) return;
    const float distance = static_cast<float>(p - 2) * (m_list->itemHeight() + GAP);
    const engine::Vec2 c = m_huadong->convertToWorldSpace({0, 0});
    float y = c.y;
    m_list->onTouch(engine::TouchPhase::Began, c.x, y);
    // The drag moves one unit at a time, so the list sees a slow, steady finger instead of one
    // large jump. Any fraction of the distance is dropped.
    for (int i = 0; i < static_cast<int>(distance); ++i) m_list->onTouch(engine::TouchPhase::Moved, c.x, ++y);
    m_list->onTouch(engine::TouchPhase::Ended, c.x, y);
}

// Fills a fight or top-ten row and picks its buttons. The later checks overrule the earlier ones,
// so their order matters. Each branch sets both shown and hidden parts, because the cell may still
// hold the state of another row.
void ArenaPanel::fillRow(engine::Node* root, Page page, int index) {
    const ArenaSystem::Row* row = rowAt(page, index);
    if (!row) return;
    const RankPlayer& p = row->serverData;
    fillCommon(root, p);
    engine::Node* fight = at(root, "btn_fight");
    engine::Node* look = at(root, "btn_look");
    engine::Node* comment = at(root, "comment_panel");
    if (page == Page::TopTen) {
        show(fight, false);
        show(comment, false);
        show(look, true);
        setText(at(look, "txt_name"), lang("panel_arena_txt_comment_4"));
        return;
    }
    const int own = st().ownRank;
    // A top-ten player ranked above the own rank can be looked at but not fought: at own rank 25,
    // rank 3 gets the look button. At own rank 5, rank 8 falls to the other branch and gets the
    // fight button.
    if (row->type == ArenaSystem::ROW_TOP_TEN && p.rank() < own) {
        show(fight, false);
        show(look, true);
        setText(at(look, "txt_name"), lang("panel_arena_txt_comment_4"));
    } else {
        show(look, false);
        show(fight, true);
        setText(at(fight, "txt_name"), lang(row->type == ArenaSystem::ROW_ENEMY ? "panel_arena_fight_1" : "panel_arena_fight"));
    }
    // The own row has no fight button and shows the reward countdown instead. Its score is kept
    // here because challenge passes it on to the battle.
    if (p.uid() == IODefines::uid()) {
        show(fight, false);
        st().ownScore = p.score();
        show(comment, true);
        setText(at(comment, "comment_1"), lang("panel_arena_txt_comment_6"));
        setText(at(comment, "comment_2"), GlobalSystem::formatDate(m_countdown));
        setFrame(at(root, "bg"), "The-arena_bg_my_2_03.png");
    } else {
        show(comment, false);
    }
    // Players below the own rank and outside the top ten cannot be fought: at own rank 25, rank 27
    // loses its button, while rank 24 keeps it.
    if (p.rank() > own && p.rank() > 10) {
        show(fight, false);
        show(comment, false);
    }
}

void ArenaPanel::onClickForFight() {
    if (instance()) instance()->showPage(Page::Fight);
}
void ArenaPanel::onClickForTopTen() {
    if (instance()) instance()->showPage(Page::TopTen);
}

// Starts a fight with the player of a fight-page row. With no attempts left it opens the purchase
// alert and sends nothing.
void ArenaPanel::challenge(int index) {
    const ArenaSystem::Row* row = rowAt(Page::Fight, index);
    if (!row) return;
    if (ArenaSystem::remainCount() <= 0) {
        AlertLueduolingBuy::open(2);
        return;
    }
    const RankPlayer& p = row->serverData;
    // Touch is switched off before the request goes out, so a second tap cannot send another. The
    // names, ranks and scores are stored for the battle first, then the request is sent.
    SceneSystem::setAllTouchEnable(false);
    ArenaSystem::setArena_value(shownName(p), p.power(), p.camp(), p.rank(), st().ownRank, p.score(), st().ownScore, p.uid());
    SocketSender::enterBattle(BattleSystem::BATTLE_TYPE_ARENA, p.uid(), p.rank(), st().ownRank);
}

void ArenaPanel::viewLineup(int index, bool topTen) {
    const ArenaSystem::Row* row = rowAt(topTen ? Page::TopTen : Page::Fight, index);
    if (!row) return;
    const RankPlayer& p = row->serverData;
    // A uid of seven characters or fewer gets a toast and no lineup is requested. For longer ones
    // the level is handed over only from the top-ten page.
    if (p.uid().size() <= 7) {
        GlobalSystem::toastKey("panel_arena_txt_comment_5");
        return;
    }
    MarineSystem::viewOtherPlayer(p.uid(), topTen ? std::optional<int>(p.level()) : std::nullopt);
}

// The uid is checked as well as the position, so if the stored position no longer matches the
// list, the countdown is not written into another player's row.
ListItem* ArenaPanel::ownRow() const {
    if (m_page != Page::Fight || !m_list) return nullptr;
    const int p = st().ownPosition;
    const ArenaSystem::Row* row = rowAt(Page::Fight, p);
    if (!row || row->serverData.uid() != IODefines::uid()) return nullptr;
    return m_list->getItemAt(p);
}

void ArenaPanel::refresItem() {
    ArenaPanel* s = instance();
    if (!s || s->m_page != Page::Fight || !s->m_list) return;
    // While the own row is scrolled out of the built range the countdown waits.
    ListItem* own = s->ownRow();
    const int p = st().ownPosition;
    if (!own || p < s->m_list->getHeadIndex() || p > s->m_list->getTailIndex()) return;
    // The count runs on into the next day: after 0 it is set to 86400 and lowered at once, so the
    // next text stands for 86399 seconds.
    if (s->m_countdown == 0) s->m_countdown = 86400;
    --s->m_countdown;
    setText(at(own->view().get(), "comment_panel", "comment_2"), GlobalSystem::formatDate(s->m_countdown));
}

ListItem* ArenaPanel::getGuidestep() { return instance() ? instance()->m_guideRow : nullptr; }

// Waits while the list still glides, since the guide row would be moving, then runs the tutorial
// step once and removes its own timer.
void ArenaPanel::tutorialTick() {
    if (m_list && m_list->isGliding()) return;
    TutorialManager::CleanPanel();
    TutorialManager::SetPause(false);
    TutorialManager::RunStep();
    if (engine::Node* root = layout()) root->unschedule(m_tutorialTimer);
    m_tutorialTimer = 0;
}

// --- exchange page -----------------------------------------------------------------------------

void ArenaPanel::buildExchangeRows() {
    m_exchange.clear();
    const DseArenaData* data = ArenaSystem::getRankData();
    // Goods listed in the server's exchangelist are left out. The rest are kept as pointers to the
    // table's own rows, so the table must stay in place while the page uses them.
    for (const auto& [id, row] : ArenaExchangeDataLib::getDataList()) {
        const int n = Convert::intOr(row.id);
        if (data && std::find(data->exchangelist().begin(), data->exchangelist().end(), n) != data->exchangelist().end())
            continue;
        m_exchange.push_back(&row);
    }
    // Ordered by rank as a number, so 10 comes after 9; the stable sort leaves goods of equal rank
    // in table order.
    std::stable_sort(m_exchange.begin(), m_exchange.end(), [](const ArenaExchangeRow* a, const ArenaExchangeRow* b) {
        return Convert::numberOr(a->rank) < Convert::numberOr(b->rank);
    });
}

// How often an item was exchanged. The ids and times are two parallel lists: if the id stands
// third in one, its count is third in the other. No data, an unknown id or a missing count gives
// 0.
int ArenaPanel::getCountById(int id) {
    const DseArenaData* data = ArenaSystem::getRankData();
    if (!data) return 0;
    for (int i = 0; i < data->exchangeids_size(); ++i)
        if (data->exchangeids(i) == id) return i < data->exchangetimes_size() ? data->exchangetimes(i) : 0;
    return 0;
}

void ArenaPanel::fillExchangeCell(engine::Node* root, int index) {
    if (!instance() || index < 1 || index > static_cast<int>(instance()->m_exchange.size())) return;
    const ArenaExchangeRow& row = *instance()->m_exchange[static_cast<size_t>(index - 1)];
    setText(root, "item_name", row.name);
    engine::Node* desc = at(root, "comment");
    engine::Node* price = at(root, "panel_1");
    engine::Node* rankLine = at(root, "comment_panel");
    engine::Node* count = at(root, "comment_panel_1");
    // Everything is shown first, because the cell may have been filled for a row that hid some of
    // these parts; the limit below then hides what this row does not use.
    for (engine::Node* n : {desc, price, rankLine, count, at(count, "comment_1"), at(count, "comment_2"), at(count, "comment_3")})
        show(n, true);
    const int limit = Convert::intOr(row.buyTimeLimited);
    const int level = Convert::intOr(row.buyLevelLimited);
    // The limit chooses the layout. At 0 the count is hidden and the level line stays only if a
    // level is set; at -1 the rank line replaces description and price; a positive limit shows
    // description, price and count.
    if (limit == 0) {
        show(at(count, "comment_1"), false);
        show(at(count, "comment_2"), false);
        show(at(count, "comment_3"), level != 0);
        show(rankLine, false);
    } else if (limit == -1) {
        show(desc, false);
        show(price, false);
    } else {
        show(rankLine, false);
    }
    setText(desc, row.desc_l);
    setText(at(rankLine, "comment_1"), lang("panel_arena_txt_comment_12"));
    setText(at(rankLine, "comment_2"), lang("panel_arena_txt_comment_8", row.buyRank));
    setText(at(rankLine, "comment_3"), lang("panel_arena_txt_comment_13"));
    // What is left to exchange: a limit of 3 with 1 used gives 2, and -1 stands for a single one.
    // At limit 0 the number is still written, but its label is hidden.
    const int left = limit == -1 ? 1 : limit - getCountById(Convert::intOr(row.id));
    if (limit > 0) {
        setText(at(count, "comment_1"), lang("panel_arena_charge_title_3"));
        setText(at(count, "comment_2"), std::to_string(left));
        setText(at(count, "comment_3"), lang("panel_arena_charge_title_4", row.buyLevelLimited));
    } else {
        setText(at(count, "comment_1"), lang("panel_arena_charge_title_1"));
        setText(at(count, "comment_2"), std::to_string(left));
        setText(at(count, "comment_3"),
                level != 0 ? lang("panel_arena_charge_title_5", level) : lang("panel_arena_charge_title_2"));
    }
    setText(at(price, "comment_1"), lang("panel_arena_txt_comment_14"));
    setText(at(price, "comment_2"), row.itemCost);
    if (const ItemRow* item = ItemDataLib::getItemById(Convert::intOr(row.itemId))) {
        auto icon = FileManager::loadImg(std::string(Config::RES_ICON_PATH) + item->icon).sprite;
        sizePlaceholder(icon.get(), {90, 90});
        replaceIn(at(root, "item_img"), icon);
    }
    setText(at(at(root, "btn"), "txt_name"), lang("panel_arena_charge"));
}

// Without refresh it switches to the exchange page. With refresh it rebuilds the goods and refills
// the cells in place, keeping the list, and does nothing if another page is showing.
void ArenaPanel::onClickForDH(bool refresh) {
    ArenaPanel* s = instance();
    if (!s) return;
    if (!refresh) {
        s->showPage(Page::Exchange);
        return;
    }
    if (s->m_page != Page::Exchange || !s->m_list) return;
    s->buildExchangeRows();
    s->m_list->updateCurrentItems();
}

// Shows the toast for an exchange result code. Codes without a case, 6 among them, show nothing.
void ArenaPanel::Wind_Words(int res) {
    const char* key = nullptr;
    switch (res) {
        case 0: key = "panel_arena_txt_comment_window_1"; break;
        case 1: key = "panel_arena_txt_comment_9"; break;
        case 2: key = "panel_arena_txt_comment_10"; break;
        case 3: key = "panel_arena_txt_comment_11"; break;
        case 4: key = "panel_PaperPanel_txt_windword_1"; break;
        case 5: key = "panel_arena_txt_comment_window_5"; break;
        case 7: key = "panel_arena_txt_show_wind_7"; break;
        default: return;
    }
    GlobalSystem::toastKey(key);
}

// --- closing -------------------------------------------------------------------------------------

void ArenaPanel::closing() {
    dropList(m_list, m_huadong);
    st().exchangeFlag = false;
    st().ownRank = 0;
    m_guideRow = nullptr;
    if (m_tutorialTimer)
        if (engine::Node* root = layout()) root->unschedule(m_tutorialTimer);
    m_tutorialTimer = 0;
}

// The tutorial moves on from here rather than from closing, after the panel's own clean-up has
// been done.
void ArenaPanel::closed() {
    TutorialManager::CleanPanel();
    TutorialManager::RunStep();
}
