/*
 * Shows the hub of challenge cards as one sorted, sliding row and sends a tap on a card to that
 * challenge's screen. initPanel first has checkSortForItem store each card's open mark and count
 * in a static State, sorts by them, then lets fill draw the cards and record them in m_tap, where
 * onTap and cardNode find them. fill also leaves the lock texts that taps on the two camp cards
 * read. Player records and the quiz countdown repaint single cards through instance() and the raw
 * node pointers m_plunder, m_defence and m_question, which closing clears.
 */
#include "arena/ActiveGamePanel.h"

#include "arena/ArenaPanel.h"
#include "arena/ArenaSystem.h"
#include "arena/ArenaTables.h"
#include "arena/PlunderSystem.h"
#include "battle/BattleSystem.h"
#include "campbattle/CampBattleSystem.h"
#include "campbattle/CampBattleTables.h"
#include "frame/CanUseFlags.h"
#include "globalcampbattle/GlobalCampBattleSystem.h"
#include "globalcampbattle/GlobalCampBattleTables.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/ContentSlider.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/TimeText.h"
#include "frame/Toasts.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialRegistry.h"
#include "guard/GuardPiratePanel.h"
#include "guard/GuardQuestionPanel.h"
#include "guard/QuestionRequests.h"
#include "guard/GuardSystem.h"
#include "net/BasicWatcher.h"
#include "player/PlayerOptData.h"
#include "ships/ShipViews.h"
#include "welfare/ActivitySystem.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/SceneSystem.h"

#include "arena.pb.h"

#include <algorithm>
#include <map>
#include <memory>

using Config_LocaleText::lang;
using GlobalSystem::toast;
using GlobalSystem::toastKey;
using namespace ShipViews;
using Card = ActiveGamePanel::Card;

namespace {

constexpr engine::Color3B kGreen{92, 237, 47};
constexpr engine::Color3B kRed{255, 0, 0};
constexpr engine::Color3B kOrange{255, 128, 51};
constexpr engine::Color3B kGrey{144, 144, 144};
constexpr engine::Color3B kTitle{0, 204, 255};

// Each level here is used for the card's mark, its locked text and the check on tap, so the three
// agree. The pirate and transport line cards take theirs from slotGate, and the camp cards from
// their settings row.
constexpr int ARENA_LEVEL = 15;
constexpr int PLUNDER_LEVEL = 19;
constexpr int DEFENCE_LEVEL = 25;

struct CardInfo {
    // Decides between cards of equal mark only; the lower number stands further left.
    int order;
    const char* title;
    // Serves as the sprite frame's name and as part of the card's node name: "arena" gives
    // "#arena.png" and "card_arena".
    const char* picture;
    std::vector<const char*> desc;
};
// The table is built once, so the returned reference stays valid. at() throws for a card without
// an entry, so a new Card value needs a row here before it is put into m_order.
const CardInfo& info(Card c) {
    static const std::map<Card, CardInfo> kCards = {
        {Card::Pirate, {10, "panel_pirate_text_title_1", "pirate",
                        {"panel_active_game_transportLine_comment_2_1", "panel_active_game_transportLine_comment_2_2"}}},
        {Card::TransportLine, {18, "panel_pirate_text_title_2", "stage_tran_line",
                               {"panel_active_game_pirate_comment_2_1", "panel_active_game_pirate_comment_2_2"}}},
        {Card::Plunder, {19, "panel_active_game_newadd_title_1", "guard_new_add_2",
                         {"panel_active_game_newadd_desc_1", "panel_active_game_newadd_desc_1_2"}}},
        {Card::Arena, {20, "panel_active_game_arena_title", "arena",
                       {"panel_active_game_arena_desc_1", "panel_active_game_arena_desc_1_2"}}},
        {Card::Defence, {25, "panel_active_game_defence_title", "defence",
                         {"panel_active_game_defence_desc_1", "panel_active_game_defence_desc_1_2"}}},
        {Card::CampBattle, {26, "panel_active_game_campBattle_title", "pacific_ocean",
                            {"panel_active_game_campBattle_desc_1", "panel_active_game_campBattle_desc_1_2",
                             "panel_active_game_campBattle_desc_1_3", "panel_active_game_campBattle_desc_1_4"}}},
        {Card::GlobalCampBattle, {27, "panel_active_game_globalCampBattle_title", "globalCampbattle_icon",
                                  {"panel_active_game_globalCampBattle_desc_1", "panel_active_game_globalCampBattle_desc_1_2",
                                   "panel_active_game_globalCampBattle_desc_1_3",
                                   "panel_active_game_globalCampBattle_desc_1_4"}}},
        {Card::Question, {30, "panel_question_txt_title", "question",
                          {"panel_active_game_questiontxt_comment_2", "panel_active_game_questiontxt_comment_2_2"}}},
        {Card::Placeholder, {99, "panel_active_game_newadd_title_2", "guard_new_add_1", {"panel_active_game_newadd_desc_2"}}},
    };
    return kCards.at(c);
}

// Kept outside the panel, so it survives closing and reopening the hub; load replaces it with an
// empty one.
struct State {
    // 1 for open, 0 for locked and -1 for the placeholder; the row is sorted by it in descending
    // order.
    std::map<Card, int> mark;
    // What is left to do per card, 0 while locked. closePanelOnClick adds up some of these to
    // decide the use flag.
    std::map<Card, int> count;
    // The toast for a tap on a locked camp card. No value means the card is open and the tap
    // enters the battle.
    std::optional<std::string> campLock, globalCampLock;
    // Weak, so that a closed hub's cards are not kept alive and a guide asked for afterwards is
    // null instead of dangling.
    std::weak_ptr<engine::Node> guide2, guide3, guide4;
};
State& st() {
    static State s;
    return s;
}

// Seconds of the day on the server's clock, as the device's calendar reads the display time.
long long secondsOfDay() {
    const long long t = PlayerOptData::getServerTime();
    const long long local = t + GlobalSystem::deviceOffset(t);
    // The remainder of a negative number is negative in C++, so a day is added and the remainder
    // taken again: -1 becomes 86399, the last second of the day.
    return ((local % 86400) + 86400) % 86400;
}
// True for ten whole minutes from the start minute, the span in which questionRemaining falls from
// 600 to 1. Hour and minute are compared apart, so the span has to end within the same hour:
// QUESTION_MINUTE may be 50 at most.
bool questionRunning() {
    const long long sod = secondsOfDay();
    const long long h = sod / 3600, m = sod % 3600 / 60;
    return h == ActiveGamePanel::QUESTION_HOUR && m >= ActiveGamePanel::QUESTION_MINUTE &&
           m <= ActiveGamePanel::QUESTION_MINUTE + 9;
}
// Accepts 1 to 896. As remaining is 600 at the quiz's start, the window opens 296 seconds before
// the start and ends with the 599th second after it.
bool inQuestionWindow(long long remaining) { return remaining > 0 && remaining < 897; }

// A slot without a gate counts as level 0, so its card is open to every player.
int slotGate(int slot) { return PlayGameStageDataLib::levelGate(slot).value_or(0); }

void unlock() { SceneSystem::setAllTouchEnable(true); }
// Gives the touches back as well, because onTap switches them off before it runs a card's handler.
void gateToast(int level) {
    toastKey("ui_main_function_scientific", level);
    unlock();
}
// The card handlers can also be reached through runEntry, when the hub may not be on screen; they
// call this so that the next screen opens over it.
void ensureOpen() {
    if (!ActiveGamePanel::instance()) ActiveGamePanel::open();
}

// The camp battle's settings row against the server's age; none while the opening is unknown.
std::optional<ActiveGamePanel::CampSettings> campOf(Card c) {
    const auto days = ActivitySystem::daysSinceOpening();
    // Without an opening day the battle counts as not open: checkSortForItem marks the card 0 and
    // fill locks it.
    if (!days) return std::nullopt;
    const CampBattleBaseRow& row =
        c == Card::CampBattle ? CampBattleBaseDataLib::getData() : GlobalCampBattleBaseDataLib::getData();
    ActiveGamePanel::CampSettings out;
    // Above zero means days still to wait. With beginDay 10, day 7 gives 3, day 10 gives 0 and
    // later days go negative, so callers test for <= 0 to mean begun.
    out.remainingDays = static_cast<int>(row.beginDay - *days);
    out.reqLevel = row.reqLevel;
    // Joins hour and minute, {"20", "30"} giving "20:30". A missing part becomes an empty string,
    // so a short list is never read past its end.
    out.startTime = (row.startTime.size() > 0 ? row.startTime[0] : std::string()) + ":" +
                    (row.startTime.size() > 1 ? row.startTime[1] : std::string());
    return out;
}

// The card's picture: the frame of its name, tinted grey while locked.
std::shared_ptr<engine::Sprite> picture(const char* name, bool open) {
    auto s = engine::Sprite::create("#" + std::string(name) + ".png");
    sizePlaceholder(s.get(), {230, 200});
    // drawCountDown looks the quiz card's two pictures up by these names, so they have to match
    // there.
    s->setName(open ? "picture" : "picture_grey");
    if (!open) s->setColor({110, 110, 110});
    return s;
}

// A text block's layer is an empty box of the block's width half a width right of its text (its
// anchor is (-0.5, 0.5)): on the row's last card that box ran 74 points past the card, and the
// row's slider, which takes the row's extent from the boxes under it, stopped the row that far short
// of the window's edge. The block is placed at `at` and its layer keeps no box of its own, so the
// row measures what its cards draw; the text stands where it stood.
void placeBlock(engine::Node* holder, ColorLabel& block, engine::Vec2 at) {
    engine::Node& layer = *block.layer();
    // Read before the size is cleared, because the anchor in points is a share of that size. For a
    // box 210 wide the x anchor is -105, and subtracting it puts the layer 105 to the right of
    // `at`.
    const engine::Vec2 anchor = layer.anchorPointInPoints();
    layer.setContentSize({0, 0});
    layer.setPosition(at - anchor);
    holder->addChild(block.layer());
}

}  // namespace

// Registers the hub with the tutorial, the battle systems, the event manager and the player record
// watcher. These registrations are not tied to an open panel, so the functions behind them check
// instance() or a weak pointer and do nothing, or give null, while the hub is closed.
void ActiveGamePanel::load() {
    SinglePanel::load();
    st() = State{};
    TutorialRegistry::registerTarget(TutorialRegistry::names::HubArenaCard, [](int) { return getGuidestep(); });
    TutorialRegistry::registerTarget(TutorialRegistry::names::HubPlunderCard, [](int) { return getGuidestep_3(); });
    TutorialRegistry::registerAction(TutorialRegistry::names::CloseHub, [](int) { closePanelOnClick(); });
    BattleSystem::registerStartScreen(BattleSystem::StartScreen::ActiveGamePanel, closePanelOnClick, {}, runEntry);
    CampBattleSystem::registerEntryScreen("ActiveGamePanel", closePanelOnClick);
    // The quiz's countdown, each second, with the seconds it counts (the card's own sending, as it
    // is built, carries the seconds it drew).
    EventManager::addEventListener(EventDefines::EVENT_QUESTION_FALG, [](const long long& remaining) {
        // Calls drawCountDown and not ShowCountDown, so a tick only repaints the card and does not
        // set the use flag again.
        drawCountDown(remaining);
    });
    // Every player record: the plunder stamina and the defences left may have changed.
    BasicWatcher::setUserDataStep("ActiveGamePanel.fun_NewAdd_update", [](google::protobuf::Message&) { fun_NewAdd_update(); });
    BasicWatcher::setUserDataStep("ActiveGamePanel.createLite_Defence_update",
                                  [](google::protobuf::Message&) { createLite_Defence_update(); });
}

void ActiveGamePanel::open() { openOne(); }

ActiveGamePanel::ActiveGamePanel()
    : SinglePanel(LAYOUT, 0, {"stage/stage", "panel_guard_pirate/panel_guard_pirate"}) {
    initPanel();
    // The delayed advance is the hub's own: a screen opened over it meanwhile (the plunder screen
    // reopened at once after a raid) has already taken its step, and a second advance would skip
    // the tutorial's next step.
    if (engine::Node* root = layout()) {
        root->scheduleOnce([g = guard([this] {
                               if (BasePanel::topPanel() == this) TutorialManager::RunStep();
                           })](double) { g(); },
                           0.2);
    }
}

// Seconds until ten minutes after the quiz's start: 900 five minutes before it, 600 at the start,
// 0 when the ten minutes are over and negative for the rest of the day. Taking 600 off gives the
// seconds until the start.
long long ActiveGamePanel::questionRemaining() {
    return static_cast<long long>(QUESTION_HOUR) * 3600 + QUESTION_MINUTE * 60 - secondsOfDay() + 600;
}

// Stores mark and count for every card in m_order before the row is sorted. Locked cards get count
// 0 without their system being asked. fill later writes most counts again from the values it
// draws.
void ActiveGamePanel::checkSortForItem() {
    State& s = st();
    const int level = PlayerOptData::getLevel();
    auto set = [&](Card c, int mark, int count) {
        s.mark[c] = mark;
        s.count[c] = count;
    };
    set(Card::Arena, level >= ARENA_LEVEL, level >= ARENA_LEVEL ? ArenaSystem::remainCount() : 0);
    set(Card::Defence, level >= DEFENCE_LEVEL, level >= DEFENCE_LEVEL ? PlayerOptData::getGuardcount() : 0);
    for (Card c : {Card::CampBattle, Card::GlobalCampBattle}) {
        const auto camp = campOf(c);
        // All three conditions must hold: the opening day is known, the first day has come and the
        // player has the level. The result serves as mark and as count, so an open battle counts
        // as one thing to do.
        const bool open = camp && camp->remainingDays <= 0 && level >= camp->reqLevel;
        set(c, open, open);
    }
    set(Card::Question, questionRunning(), questionRunning());
    set(Card::Pirate, level >= slotGate(1), level >= slotGate(1) ? ArenaSystem::GetPirateAllCount() : 0);
    set(Card::TransportLine, level >= slotGate(4), level >= slotGate(4) ? ArenaSystem::GetLineAllCount() : 0);
    set(Card::Plunder, level >= PLUNDER_LEVEL, 0);
    set(Card::Placeholder, -1, 0);
}

void ActiveGamePanel::initPanel() {
    if (engine::Node* top = getChild("top")) setText(at(top, "main", "txt_title"), lang("panel_active_game_title"));
    if (engine::Node* main = at(getChild("top"), "main")) {
        setText(at(main, "txt_oil"), std::to_string(PlayerOptData::getOil()) + "/" + std::to_string(PlayerOptData::getOilMax()));
        for (const char* n : {"txt_oil", "oil_back", "oil_back_2"}) show(at(main, n), false);
    }
    show(getChild("topLeft"), false);
    if (engine::Node* topRight = getChild("topRight")) {
        // The corner group is placed from the centre: for a visible width of 960 its x is 480 - 50
        // = 430.
        const float right = engine::Director::instance().visibleSize().width / 2;
        topRight->setPosition(right - 50, topRight->position().y);
        if (auto* b = toolkit::findWidget<engine::Button>(topRight, "btn_close")) onClicked(b, [] { closePanelOnClick(); });
    }
    // Has to come before the sort, which reads the marks stored here.
    checkSortForItem();
    m_order = {Card::Pirate, Card::TransportLine, Card::Plunder, Card::Arena, Card::Defence,
               Card::CampBattle, Card::GlobalCampBattle, Card::Question, Card::Placeholder};
    // Open cards come first, then locked ones, then the placeholder with its -1. At level 15 the
    // arena (mark 1, order 20) therefore stands before the plunder card (mark 0, order 19); from
    // level 19 on both are open and the order puts plunder first.
    std::stable_sort(m_order.begin(), m_order.end(), [](Card a, Card b) {
        const int ma = st().mark[a], mb = st().mark[b];
        if (ma != mb) return ma > mb;
        return info(a).order < info(b).order;
    });
    engine::Node* row = need("liteContainer");
    if (!row) return;
    // Clears whatever the layout holds in the row, so it contains only the cards added below.
    row->removeAllChildren();
    // The x of the parent's left edge, as its children are placed from its middle.
    const float left = row->parent() ? -row->parent()->contentSize().width / 2 : 0;
    st().guide2.reset();
    st().guide3.reset();
    st().guide4.reset();
    for (size_t i = 0; i < m_order.size(); ++i) {
        engine::Node::Ptr card = toolkit::loadLayout(CARD);
        // A layout that fails to load skips its card but not its place: positions follow from i,
        // so the other cards stay where they would be.
        if (!card) continue;
        card->setName(std::string("card_") + info(m_order[i]).picture);
        // Half a card is added because the position is the card's centre: card 0 sits half a width
        // from the left edge, card 2 two and a half.
        card->setPosition(left + CARD_WIDTH / 2 + CARD_WIDTH * static_cast<float>(i), 0);
        row->addChild(card);
        fill(m_order[i], card.get());
        if (i == 1) st().guide2 = card;
        // The plunder card wherever the open challenges put it: the level-19 tutorial points at it,
        // and the card at a fixed place may be another challenge's, whose screen the tutorial
        // would then wait on for good.
        if (m_order[i] == Card::Plunder) st().guide3 = card;
        if (i == 3) st().guide4 = card;
    }
    row->setPosition(0, row->position().y);
    utils::SliderOwner owner;
    owner.onTap = [](float x, float y) {
        // The slider holds this callback by itself, so a tap arriving without a hub is dropped
        // here.
        if (instance()) onTap(x, y);
    };
    utils::registerContentSlider(row->shared_from_this(), 30, 1, owner);
}

// Rewrites the one line at the foot of a card. A piece with count INT32_MIN is plain text; any
// other piece shows its number and ignores its string. So text, 3, text draws a green 3 between
// white words, and a 0 is drawn red. With locked set, the pieces are ignored and lockedText is
// drawn in white.
void ActiveGamePanel::statusLine(engine::Node* node, const std::vector<std::pair<std::string, int>>& pieces,
                                 bool locked, const std::string& lockedText) {
    engine::Node* holder = at(node, "comment");
    if (!holder) return;
    // The line is redrawn on every player record, so the old block has to go first or the texts
    // would pile up.
    holder->removeAllChildren();
    auto block = ColorLabel::create(210, 20, 18);
    const std::string font(Config::RES_FONT_UI_PATH);
    if (locked) {
        block->addString(lockedText, font, kWhite, false, 5, true);
    } else {
        for (const auto& [text, count] : pieces) {
            if (count == INT32_MIN) block->addString(text, font, kWhite, false, 5, true);
            else block->addString(std::to_string(count), font, count > 0 ? kGreen : kRed, false, 5, true);
        }
    }
    // Half the drawn width to the left, which centres the line on the holder.
    placeBlock(holder, *block, {-block->width() / 2, 10});
}

// Draws one card and records what later calls need: its count, the lock text of a camp card, the
// node pointer of a card that is repainted, and its entry in m_tap.
void ActiveGamePanel::fill(Card card, engine::Node* node) {
    State& s = st();
    const CardInfo& c = info(card);
    const int level = PlayerOptData::getLevel();
    const std::string font(Config::RES_FONT_UI_PATH);
    setText(node, "txt_gameName", lang(c.title));
    setColor(at(node, "txt_gameName"), card == Card::Placeholder ? kGrey : kTitle);
    setText(node, "question_countDown", "");
    const bool greyText = card == Card::Placeholder;
    if (engine::Node* desc = at(node, "txt_desc")) {
        desc->removeAllChildren();
        auto block = ColorLabel::create(210, 20, 18);
        // Lines alternate between white and orange, starting with white, so a camp card's four
        // lines run white, orange, white, orange. The placeholder's text is all grey.
        for (size_t i = 0; i < c.desc.size(); ++i)
            block->addString(lang(c.desc[i]), font, greyText ? kGrey : (i % 2 == 1 ? kOrange : kWhite), false, 5, true);
        placeBlock(desc, *block, {0, 0});
    }
    constexpr int TEXT = INT32_MIN;
    engine::Node* holder = at(node, "imageContainer");
    auto put = [&](std::shared_ptr<engine::Node> n) {
        if (holder) holder->addChild(n);
    };
    switch (card) {
        case Card::Pirate:
        case Card::TransportLine: {
            const int gate = slotGate(card == Card::Pirate ? 1 : 4);
            const bool open = level >= gate;
            const int n = card == Card::Pirate ? ArenaSystem::GetPirateAllCount() : ArenaSystem::GetLineAllCount();
            // The number is kept only for an open card, so a locked one cannot raise the use flag
            // on closing.
            s.count[card] = open ? n : 0;
            put(picture(c.picture, open));
            statusLine(node, {{lang("panel_active_game_defence_desc_2", n), TEXT}, {"", n}, {lang("panel_active_game_defence_desc_2_3"), TEXT}},
                       !open, lang("ui_main_function_scientific", gate));
            break;
        }
        case Card::Plunder:
        case Card::Placeholder: {
            engine::Node::Ptr overlay = toolkit::loadLayout(OVERLAY);
            if (overlay) {
                put(overlay);
                // The picture goes into the overlay's own node here, not straight into
                // imageContainer as on the other cards.
                if (engine::Node* img = at(overlay.get(), "img")) img->addChild(picture(c.picture, card == Card::Plunder));
                engine::Node* comment = at(overlay.get(), "comment");
                if (card == Card::Plunder) {
                    show(comment, false);
                } else if (comment) {
                    setText(at(comment, "comment"), lang("panel_active_game_newadd_1"));
                    comment->setRotation(-15);
                    comment->setPosition(comment->position().x, comment->position().y - 15);
                }
            }
            if (card == Card::Placeholder) {
                show(at(node, "comment"), false);
            } else {
                // Kept so that fun_NewAdd_update can redraw the stamina when a player record
                // arrives.
                m_plunder = node;
                statusLine(node, {{lang("panel_active_game_lueduo_1"), TEXT}, {"", PlayerOptData::getElectric()}, {lang("panel_active_game_lueduo_1_2"), TEXT}},
                           level < PLUNDER_LEVEL, lang("ui_main_function_scientific", PLUNDER_LEVEL));
            }
            break;
        }
        case Card::Arena: {
            const bool open = level >= ARENA_LEVEL;
            // No arena data yet reads as no fights left.
            const int n = ArenaSystem::remainCount();
            s.count[card] = open ? n : 0;
            put(picture(c.picture, open));
            statusLine(node, {{lang("panel_active_game_defence_desc_2"), TEXT}, {"", n}, {lang("panel_active_game_defence_desc_2_3"), TEXT}},
                       !open, lang("ui_main_function_scientific", ARENA_LEVEL));
            break;
        }
        case Card::Defence: {
            // Must be set before createLite_Defence_update is called below, which returns early
            // while the pointer is null.
            m_defence = node;
            const bool open = level >= DEFENCE_LEVEL;
            s.count[card] = open ? PlayerOptData::getGuardcount() : 0;
            put(picture(c.picture, open));
            createLite_Defence_update();
            break;
        }
        case Card::CampBattle:
        case Card::GlobalCampBattle: {
            const auto camp = campOf(card);
            // A reference into State: what is assigned below is what the tap handler reads later.
            // It is decided here, when the card is drawn, and not again at the tap.
            std::optional<std::string>& lock = card == Card::CampBattle ? s.campLock : s.globalCampLock;
            std::string line;
            bool open = false;
            // The checks run from the outermost condition inwards: opening day unknown, days still
            // to wait, level too low, open. With 3 days left and a low level, the card shows the
            // days and not the level. The line on the card and the toast in lock may differ, as
            // the toast does not name the days.
            if (!camp) {
                line = lang("panel_active_game_campBattle_desc_2_1", 0);
                lock = lang("panel_active_game_txt_comment_1");
            } else if (camp->remainingDays > 0) {
                line = lang("panel_active_game_campBattle_desc_2_1", camp->remainingDays);
                lock = lang("panel_active_game_txt_comment_1");
            } else if (level < camp->reqLevel) {
                line = lang("panel_active_game_campBattle_desc_2_2", camp->reqLevel);
                lock = lang("ui_main_function_scientific", camp->reqLevel);
            } else {
                open = true;
                line = lang(card == Card::CampBattle ? "panel_active_game_campBattle_desc_2_3" : "panel_active_game_globalCampBattle_desc",
                            camp->startTime);
                lock.reset();
            }
            s.count[card] = open;
            put(picture(c.picture, open));
            // The locked form is used for its plain white line, whether the card is open or not;
            // `open` affects only the picture and the count.
            statusLine(node, {}, true, line);
            break;
        }
        case Card::Question: {
            m_question = node;
            const long long remaining = questionRemaining();
            const bool window = inQuestionWindow(remaining);
            // The window is wider than questionRunning, which checkSortForItem used: up to 296
            // seconds before the start the card counts here although it was sorted as not running.
            s.count[card] = window;
            // Both versions are added at once, and drawCountDown shows one and hides the other, so
            // the card can change while the hub stays open.
            put(picture(c.picture, true));
            put(picture(c.picture, false));
            statusLine(node, {}, true, lang("panel_active_game_questiontxt_comment_1"));
            ShowCountDown(remaining);
            break;
        }
    }
    // Every card drawn is listed, locked ones and the placeholder too, so a tap on them is also
    // answered.
    m_tap.emplace_back(card, node);
}

// Finds the card by its kind, whatever its place in the sorted row; null when it was not built.
engine::Node* ActiveGamePanel::cardNode(Card card) const {
    for (const auto& [c, n] : m_tap)
        if (c == card) return n;
    return nullptr;
}

void ActiveGamePanel::fun_NewAdd_update() {
    ActiveGamePanel* p = instance();
    // The watcher calls this for every player record, so a closed hub or a card not yet built is
    // an ordinary case.
    if (!p || !p->m_plunder) return;
    const int level = PlayerOptData::getLevel();
    p->statusLine(p->m_plunder,
                  {{lang("panel_active_game_lueduo_1"), INT32_MIN}, {"", PlayerOptData::getElectric()}, {lang("panel_active_game_lueduo_1_2"), INT32_MIN}},
                  level < PLUNDER_LEVEL, lang("ui_main_function_scientific", PLUNDER_LEVEL));
}

void ActiveGamePanel::createLite_Defence_update() {
    ActiveGamePanel* p = instance();
    if (!p || !p->m_defence) return;
    // The number is read afresh on each call, so fill and the player record step share this one
    // way of drawing the line.
    const int n = PlayerOptData::getGuardcount();
    p->statusLine(p->m_defence,
                  {{lang("panel_active_game_defence_desc_3"), INT32_MIN}, {"", n}, {lang("panel_active_game_defence_desc_2_3"), INT32_MIN}},
                  PlayerOptData::getLevel() < DEFENCE_LEVEL, lang("ui_main_function_scientific", DEFENCE_LEVEL));
}

// The flag is set only after the card was really drawn and only within the window, and it is
// passed the seconds just drawn.
void ActiveGamePanel::ShowCountDown(long long remaining) {
    if (!drawCountDown(remaining)) return;
    if (inQuestionWindow(remaining)) {
        CanUseSystem::setGuardQuestionUseFlag(true, remaining);
    }
}

// Shows the bright picture within the window and the grey one outside it. Returns false without
// drawing when there is no hub or no quiz card.
bool ActiveGamePanel::drawCountDown(long long remaining) {
    ActiveGamePanel* p = instance();
    if (!p || !p->m_question) return false;
    engine::Node* holder = at(p->m_question, "imageContainer");
    const bool window = inQuestionWindow(remaining);
    // The pictures are the hub's own nodes, not widgets of the card's layout.
    if (holder) {
        show(holder->findChild<engine::Node>("picture"), window);
        show(holder->findChild<engine::Node>("picture_grey"), !window);
    }
    std::string text;
    // Text appears only before the start: remaining 720 shows 120 seconds, 600 shows 0, and 599
    // shows nothing as the quiz is then running. The empty text also wipes the last one drawn.
    if (window && remaining - 600 >= 0 && remaining - 600 <= 300) {
        const long long left = remaining - 600;
        text = lang("panel_question_txt_show_time") + GlobalSystem::formatDate(left, 1);
    }
    setText(p->m_question, "question_countDown", text);
    return true;
}

void ActiveGamePanel::Wind_Words(int code) {
    if (code == QUESTION_FLAG) toastKey("panel_active_game_txt_comment_1");
}

// Finds the first card under the point, in row order, and runs its handler from the scheduler
// instead of inside the touch.
void ActiveGamePanel::onTap(float x, float y) {
    if (!instance()) return;
    for (const auto& [card, node] : instance()->m_tap) {
        if (!node) continue;
        // The card as drawn: its background. The box of all it holds reaches past it (a text
        // block's frame stands half its width to the right) over the next card.
        engine::Node* back = at(node, "liteBack");
        const engine::Rect box = back ? back->nodeToWorldTransform().applyToRect({{0, 0}, back->contentSize()})
                                      : node->cascadeBoundingBox();
        if (!box.containsPoint({x, y})) continue;
        // Off before the handler is queued, so a second tap cannot queue another one. Handlers
        // that stay on the hub must give the touches back, through unlock or gateToast.
        SceneSystem::setAllTouchEnable(false);
        // The card's kind is copied for the callback, because closing clears m_tap and a reference
        // into it would then dangle.
        const Card c = card;
        engine::Director::instance().scheduler().scheduleOnce(
            [c](double) {
                switch (c) {
                    case Card::Pirate: fun_Pirate(); break;
                    case Card::TransportLine: fun_TransportLine(); break;
                    case Card::Plunder: fun_NewAdd_1(); break;
                    case Card::Arena: fun_Arena(); break;
                    case Card::Defence: fun_Defence(); break;
                    case Card::CampBattle: fun_CampBattleLine(); break;
                    case Card::GlobalCampBattle: fun_GlobalCampBattleLine(); break;
                    case Card::Question: fun_Question(); break;
                    case Card::Placeholder: fun_NewAdd_2(); break;
                }
            },
            0);
        return;
    }
}

void ActiveGamePanel::fun_Pirate() {
    const int gate = slotGate(1);
    // The level is checked again here, since runEntry reaches the handler without a tap on the
    // card.
    if (PlayerOptData::getLevel() < gate) return gateToast(gate);
    ensureOpen();
    // Pirate and transport line share one panel, so the type has to be set before it is opened.
    GuardSystem::setGuardPiratePanelType(GuardPiratePanel::PIRATE_TYPE);
    GuardSystem::openGuardPiratePanel();
}

void ActiveGamePanel::fun_TransportLine() {
    const int gate = slotGate(4);
    if (PlayerOptData::getLevel() < gate) return gateToast(gate);
    ensureOpen();
    GuardSystem::setGuardPiratePanelType(GuardPiratePanel::TRAN_LINE_TYPE);
    GuardSystem::openGuardPiratePanel();
}

void ActiveGamePanel::fun_NewAdd_1() {
    if (PlayerOptData::getLevel() < PLUNDER_LEVEL) return gateToast(PLUNDER_LEVEL);
    ensureOpen();
    PlunderSystem::GetPlunderList();
    // Given back right after the request is made, without waiting for the list.
    unlock();
}

void ActiveGamePanel::fun_Arena() {
    if (PlayerOptData::getLevel() < ARENA_LEVEL) return gateToast(ARENA_LEVEL);
    // While a tutorial runs the hub is closed first, which also updates the use flag; otherwise it
    // stays open beneath the arena.
    if (TutorialManager::isRun()) closePanelOnClick();
    else ensureOpen();
    ArenaPanel::open();
}

void ActiveGamePanel::fun_Defence() {
    if (PlayerOptData::getLevel() < DEFENCE_LEVEL) return gateToast(DEFENCE_LEVEL);
    ensureOpen();
    GuardSystem::enterOilField();
}

void ActiveGamePanel::fun_CampBattleLine() {
    // Touches return before either outcome, so both the toast and the entry start with them on.
    unlock();
    if (st().campLock) return toast(*st().campLock);
    CampBattleSystem::enter();
}

void ActiveGamePanel::fun_GlobalCampBattleLine() {
    unlock();
    if (st().globalCampLock) return toast(*st().globalCampLock);
    GlobalCampBattleSystem::enter();
}

// Has three outcomes. Outside the window it shows a toast. From 296 seconds to 1 second before the
// start it opens the question panel directly. From the start on, with remaining between 600 and 1,
// it asks for the questions and the ranking.
void ActiveGamePanel::fun_Question() {
    const long long remaining = questionRemaining();
    if (!inQuestionWindow(remaining)) {
        Wind_Words(QUESTION_FLAG);
        unlock();
        return;
    }
    if (remaining - 600 > 0 && remaining - 600 <= 300) {
        GuardQuestionPanel::open();
        return;
    }
    // The replies give the touches back: an empty list with its toast, a full one with the
    // question screen it opens.
    SocketSender::GetQuestionList();
    SocketSender::GetQuestionRank();
}

void ActiveGamePanel::fun_NewAdd_2() { unlock(); }

// Runs a card's handler by name, for the battle system that load registers it with. A name not
// listed here is ignored.
void ActiveGamePanel::runEntry(std::string_view entry) {
    if (entry == "fun_Arena") fun_Arena();
    else if (entry == "fun_NewAdd_1") fun_NewAdd_1();
    else if (entry == "fun_Pirate") fun_Pirate();
    else if (entry == "fun_TransportLine") fun_TransportLine();
    else if (entry == "fun_Defence") fun_Defence();
}

// The arena's card wherever the open challenges put it: the tutorial's hub step points at it, and
// the card at a fixed place may be another challenge's, whose screen the tutorial would then wait
// on for good.
engine::Node* ActiveGamePanel::getGuidestep() {
    const ActiveGamePanel* p = instance();
    return p ? p->cardNode(Card::Arena) : nullptr;
}
// The raw pointer is good only while the row still owns the card, so callers should use it at once
// and not keep it.
engine::Node* ActiveGamePanel::getGuidestep_3() { return st().guide3.lock().get(); }
engine::Node* ActiveGamePanel::getGuidestep_2() { return st().guide4.lock().get(); }

void ActiveGamePanel::closePanelOnClick() {
    if (!instance()) return;
    const State& s = st();
    // Arena and plunder are left out of the sum. With 2 defences left and nothing else to do the
    // sum is 2 and the flag is set; with all six at 0 it is cleared.
    int sum = 0;
    for (Card c : {Card::Defence, Card::Pirate, Card::TransportLine, Card::Question, Card::CampBattle, Card::GlobalCampBattle}) {
        auto it = s.count.find(c);
        if (it != s.count.end()) sum += it->second;
    }
    CanUseSystem::setGuardUseFlag(sum != 0);
    close();
}

void ActiveGamePanel::closing() {
    // These are plain pointers to nodes of the layout. Cleared, they make a later player record or
    // countdown tick return early instead of touching nodes that are gone.
    m_question = m_plunder = m_defence = nullptr;
    m_tap.clear();
}
