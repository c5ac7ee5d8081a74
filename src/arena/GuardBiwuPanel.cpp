/*
 * Runs the duel panel with its challenge, foes and rank pages, plus a hall of honour reached from
 * the rank page. A tab tap marks the tab and sends a request, while the init functions draw a page
 * from what BiwuSystem holds. The current page is kept in a file-level variable, which a regular
 * tick reads to decide what the bottom line says. List pages copy their rows into members first,
 * and the row callbacks look them up there by 1-based index. On the challenge page the record's
 * state and sign-up flag decide which buttons and cards are shown.
 */
#include "arena/GuardBiwuPanel.h"

#include "arena/ArenaPanel.h"
#include "arena/BiwuRequests.h"
#include "arena/BiwuSystem.h"
#include "arena/GuardBiwuDHPanel.h"
#include "arena/GuardBiwuMobaiPanel.h"
#include "arena/GuardBiwuYulanPanel.h"
#include "battle/BattleSystem.h"
#include "battle/NpcDataLib.h"
#include "campbattle/CampBattleSystem.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/FileManager.h"
#include "frame/IODefines.h"
#include "frame/MainSystem.h"
#include "frame/SpriteHelpers.h"
#include "frame/TimeText.h"
#include "frame/Toasts.h"
#include "net/SocketSender.h"
#include "player/PlayerOptData.h"
#include "shop/ShopRequests.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipViews.h"
#include "toolkit/Amount.h"
#include "toolkit/List.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/RulesPopup.h"
#include "toolkit/TextBox.h"
#include "toolkit/TextLink.h"

#include <fmt/format.h>

#include <algorithm>
#include <any>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

// Kept outside the panel, so it outlives a closed one. setTabs() writes it and the tick reads it;
// load() puts it back to the challenge page.
int s_page = BW_PANEL;

constexpr engine::Color3B kPlaceColours[3] = {{255, 140, 9}, {154, 93, 200}, {4, 202, 246}};
// What the medal over the first three places reads without its art: a star.
constexpr const char* kMedal = "\xE2\x98\x85";

const BiwuSystem::MainData* record() { return BiwuSystem::getBiwuMainData(); }
// No record reads as state 0, the same as a record whose state is 0.
int stateOf() { return record() ? record()->state : 0; }
// Rank 0 or below means unranked and gives a text instead of a number.
std::string rankText(int rank) { return rank > 0 ? std::to_string(rank) : lang("panel_guard_biwu_comment_38"); }
std::string two(long long n) { return fmt::format("{:02d}", n); }

// A card's portrait: camp × 100 + portrait number.
std::shared_ptr<engine::Sprite> cardPortrait(int head) {
    // Head 203 loads "#person-2-3" plus the extension. The row portrait below keeps the whole id
    // instead: "#Picture-2-203".
    return FileManager::loadImg(fmt::format("#person-{}-{}{}", head / 100, head % 10, Config::RES_FORMAT)).sprite;
}
// A row's small portrait; none for head ids below 100.
std::shared_ptr<engine::Sprite> rowPortrait(int head) {
    if (head / 100 == 0) return nullptr;
    return FileManager::loadImg(fmt::format("#Picture-{}-{}{}", head / 100, head, Config::RES_FORMAT)).sprite;
}
// A disabled sign-up or worship button shows the layout's grey picture, tinted so that it also
// reads as disabled while the pictures are placeholders.
void enable(engine::Node* node, bool on) {
    // The cast gives null for a null node as well as for one that isn't a button, so callers may
    // pass a failed lookup straight in.
    auto* b = dynamic_cast<engine::Button*>(node);
    if (!b) return;
    b->setEnabled(on);
    // White leaves the picture's own colours as they are; it also undoes an earlier grey tint.
    b->setColor(on ? engine::Color3B{255, 255, 255} : engine::Color3B{140, 140, 140});
}

// Replaces whatever the holder shows. A null sprite just empties it, which the card pages use to
// clear a portrait from an earlier draw.
void putIn(engine::Node* holder, const std::shared_ptr<engine::Sprite>& sprite, engine::Size size) {
    if (!holder) return;
    holder->removeAllChildren();
    if (!sprite) return;
    sizePlaceholder(sprite.get(), size);
    holder->addChild(sprite);
}

// The name is a text key, still to be passed through lang().
struct Tier {
    const char* name;
    engine::Color3B colour;
};
// The limits are exclusive: 1801 gets the first tier, 1800 and 1201 the second, 1200 and below the
// third.
Tier tierOf(int score) {
    if (score > 1800) return {"panel_guard_biwu_comment_21", {255, 140, 9}};
    if (score > 1200) return {"panel_guard_biwu_comment_22", {154, 93, 200}};
    return {"panel_guard_biwu_comment_23", {4, 202, 246}};
}

// Grade 0 is the 65 to 69 bracket and grade 1 is 70 to 79. Any other value, not just 2, reads as
// the bracket that starts at 80.
std::string gradeName(int grade) {
    if (grade == 0) return lang("panel_guard_biwu_comment_15", 65, 69);
    if (grade == 1) return lang("panel_guard_biwu_comment_15", 70, 79);
    return lang("panel_guard_biwu_comment_16", 80);
}

// One ship of a foe's fleet; the group is hidden without an id or with one in neither table.
void fillShip(engine::Node* panel, int id) {
    if (!panel) return;
    // The ship table is asked first and the NPC table only when it has no such id, so at most one
    // of the two pointers is set. The conditional picks below rely on that.
    const ShipRow* ship = id ? ShipDataLib::getShipDataById(id) : nullptr;
    const NpcRow* npc = id && !ship ? NpcDataLib::getDataById(id) : nullptr;
    show(panel, ship || npc);
    if (!ship && !npc) return;
    const int quality = ship ? ship->quality : npc->quality;
    putShipPicture(at(panel, "ship_img"), ShipModelDataLib::getModelById(ship ? ship->modelId : npc->modelId), 110);
    if (auto back = QualitySystem::getShipSmallBack(quality)) {
        sizePlaceholder(back.get(), {120, 84});
        if (engine::Node* holder = at(panel, "ship_bg")) {
            replaceIn(holder, back);
            // Centred by the holder's own size, since a child's position counts from its parent's
            // corner.
            back->setPosition(holder->contentSize().width / 2, holder->contentSize().height / 2);
        }
    }
    if (auto icon = GlobalSystem::getShipTypeIcon(ship ? ship->shipType : npc->shipType)) {
        sizePlaceholder(icon.get(), {24, 24});
        replaceIn(at(panel, "ship_type"), icon);
    }
    setText(panel, "ship_name", ship ? ship->name : npc->name);
    if (auto c = QualitySystem::getColorByQuality(static_cast<double>(quality))) setColor(at(panel, "ship_name"), *c);
}

// The longest run of own rows at consecutive positions (1-based, ascending).
int longestRun(const std::vector<int>& own) {
    // run counts the steps between neighbours, not the rows, hence the + 1 at the end. For {2, 3,
    // 4, 7} it goes 1, 2, 0, best is 2 and the result is 3. A single row gives 1, but so would an
    // empty list, so the caller must check for that first.
    int best = 0, run = 0;
    for (size_t i = 1; i < own.size(); ++i) {
        run = own[i] == own[i - 1] + 1 ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best + 1;
}

}  // namespace

void GuardBiwuPanel::load() {
    SinglePanel::load();
    BattleSystem::registerStartScreen(BattleSystem::StartScreen::GuardBiwuPanel, CloseCurPanel);
    s_page = BW_PANEL;
    // The tick is registered once for the program, not per panel, so refresBomontText() also runs
    // while no panel is open and has to check for that itself.
    MainSystem::setTickRow("GuardBiwuPanel.refresBomontText", refresBomontText);
}

int GuardBiwuPanel::pageId() { return s_page; }

// The argument is not a tab number: 1 means the rank page, whose tab is the third, and anything
// else means the challenge page.
void GuardBiwuPanel::open(int page) {
    GuardBiwuPanel* p = openOne();
    if (!p) return;
    if (page == 1) {
        p->setTabs(PH_PANEL);
        initPHPanel();
    } else {
        // initTZPanel() sets the tabs too, but it returns before that when there is no record.
        // Setting them here keeps the tab and s_page right in that case.
        p->setTabs(BW_PANEL);
        initTZPanel();
    }
}

GuardBiwuPanel::GuardBiwuPanel()
    : SinglePanel(LAYOUT, 0, {"panel_arena/panel_arena", "main_world_rank/main_world_rank"}) {
    // The scene switch event is held back for half a second after the panel is built.
    if (engine::Node* root = layout())
        root->runAction(engine::Sequence::create(engine::DelayTime::create(0.5), engine::CallFunc::create(guard([] {
                                                     EventManager::dispatchGameEvent(EventDefines::SCENE_SWITCH);
                                                 }))));
    for (const char* list : {"panel_kill", "panel_rank", "panel_top"}) sizeListRegion(at(getChild(list), "list"));
    initBtn();
    initLabel();
}

void GuardBiwuPanel::initLabel() { setText(at(need("top"), "title"), lang("panel_guard_biwu_title")); }

void GuardBiwuPanel::initBtn() {
    engine::Node* top = need("top");
    const char* tabs[] = {"panel_guard_biwu_btn_name_1", "panel_guard_biwu_btn_name_2", "panel_guard_biwu_btn_name_3"};
    // Same order as the captions above and the buttons btn_1 to btn_3, so index i ties the three
    // together.
    void (*actions[])() = {onBWbtnClicked, onCDbtnClicked, onPHbtnClicked};
    for (int i = 0; i < 3; ++i) {
        engine::Node* group = at(top, "btn_" + std::to_string(i + 1));
        setText(at(group, "btn_name"), lang(tabs[i]));
        m_tabs[i] = toolkit::findWidget<engine::Button>(group, "btn");
        if (m_tabs[i])
            m_tabs[i]->setImages("panel_arena/Challenge-the-TAB-button_03.png", "panel_arena/Challenge-the-TAB-button_03.png",
                                 "panel_arena/Challenge-the-TAB-button2_03.png");
        onClicked(m_tabs[i], actions[i]);
    }
    onClicked(need<engine::Button>("clise"), [this] { closePanel(); });

    engine::Node* main = need("panel_main");
    // Listed in button order, which is not key order: btn_1 takes name_5 and btn_2 takes name_4.
    const char* captions[] = {"panel_guard_biwu_btn_name_5", "panel_guard_biwu_btn_name_4", "panel_guard_biwu_btn_name_6",
                              "panel_guard_biwu_btn_name_7"};
    for (int i = 0; i < 4; ++i) setText(at(at(main, "btn_" + std::to_string(i + 1)), "name"), lang(captions[i]));
    auto button = [main](const char* group) { return toolkit::findWidget<engine::Button>(at(main, group), "btn"); };
    // The exchange asks for the shop's data and opens at once; the reply fills its goods.
    onClicked(button("btn_1"), [] {
        SocketSender::getShopItemData();
        GuardBiwuDHPanel::open();
    });
    onClicked(button("btn_2"), [] { GuardBiwuYulanPanel::open(); });
    onClicked(button("btn_3"), [] { SocketSender::getChallengeSignUp(); });
    onClicked(button("btn_4"), [] {
        // Without a champion the tap does nothing. GuardBiwuMobaiPanel::open() tests the same
        // condition itself, since its constructor reads the first champion.
        if (record() && record()->champion.list_size() > 0) GuardBiwuMobaiPanel::open();
    });
    onClicked(toolkit::findWidget<engine::Button>(main, "btn_add"), [] { BiwuSystem::buyGate(); });
    engine::Node* refresh = at(main, "refresh_btn");
    toolkit::setCaption(refresh, lang("panel_guard_biwu_btn_name_13"));
    onClicked(toolkit::findWidget<engine::Button>(refresh, "btn_blue"), [] {
        // Free or paid is decided at the moment of the tap, so a button drawn during the countdown
        // sends the free request once the interval has passed.
        if (freeRefreshDue()) SocketSender::getChallengeRefresh();
        else SocketSender::getChallengeRefreshCharge();
    });
    for (int i = 1; i <= 3; ++i) {
        engine::Node* group = at(main, "btn_fight_" + std::to_string(i));
        setText(at(group, "name"), lang("panel_guard_biwu_btn_name_17"));
        // Only the card number is captured. fight() looks the opponent up on the tap, so the
        // button needs no new wiring after the opponents change.
        onClicked(toolkit::findWidget<engine::Button>(group, "btn"), [this, i] { fight(i); });
    }
    placeLink(main, "rules", lang("panel_guard_biwu_comment_67"), lang("panel_guard_biwu_comment_68"), {200, 228},
              [] { ActivityYaoQingDescPanel::open(7); });

    // The hall's arrows step to the neighbouring bracket.
    engine::Node* hall = need("panel_top");
    onClicked(toolkit::findWidget<engine::Button>(hall, "btn_1"), [this] { stepHall(-1); });
    onClicked(toolkit::findWidget<engine::Button>(hall, "btn_2"), [this] { stepHall(+1); });
    // Turned half round so that the two arrows point opposite ways.
    if (auto* right = toolkit::findWidget(hall, "btn_2")) right->setRotation(180);
}

// The link gets `name` and its underline gets `name` plus "_line". Removing a link therefore means
// removing both nodes, as initPHPanel() does with "hall" and "hall_line".
void GuardBiwuPanel::placeLink(engine::Node* page, const std::string& name, const std::string& text,
                               const std::string& underline, engine::Vec2 at, std::function<void()> onTap) {
    toolkit::TextLink link;
    link.text = text;
    link.underline = {underline, 2, 0, name + "_line"};
    link.at = at;
    link.anchor = {0, 0.5f};
    link.fontSize = 20;
    link.name = name;
    toolkit::addTextLink(page, link, guard(std::move(onTap)));
}

// Tabs count from 1: page n belongs to m_tabs[n - 1]. The current page's button is disabled and
// the other two enabled, so a tap can't ask again for the page already chosen.
void GuardBiwuPanel::setTabs(int page) {
    s_page = page;
    for (int i = 0; i < 3; ++i)
        if (m_tabs[i]) m_tabs[i]->setEnabled(i + 1 != page);
}

void GuardBiwuPanel::showContainer(const char* name) {
    // Hides the other three containers as well as showing the named one. The string_view makes ==
    // compare the text; two char pointers would compare addresses.
    for (const char* c : {"panel_main", "panel_kill", "panel_rank", "panel_top"}) show(getChild(c), std::string_view(c) == name);
}

void GuardBiwuPanel::writeBottom(const std::string& text) { setText(at(getChild("bottom"), "comment_2"), text); }

// The tab handlers don't draw. They move the tab mark at once and ask for data, and the page's
// init function draws from the stored result. Since s_page changes here, the tick already follows
// the new page before its container is shown.
void GuardBiwuPanel::onBWbtnClicked() {
    if (!instance()) return;
    instance()->setTabs(BW_PANEL);
    SocketSender::getChallengeData();
}
void GuardBiwuPanel::onCDbtnClicked() {
    if (!instance()) return;
    instance()->setTabs(CD_PANEL);
    SocketSender::getChallengeEnemyData();
}
void GuardBiwuPanel::onPHbtnClicked() {
    if (!instance()) return;
    instance()->setTabs(PH_PANEL);
    SocketSender::getChallengeRank();
}

bool GuardBiwuPanel::freeRefreshDue() {
    const int last = record() ? record()->refreshtime : 0;
    // A time of 0, which also stands for no record, counts as due. Otherwise more than the
    // interval must have passed: at exactly REFRESH_INTERVAL seconds it is not due yet and the
    // countdown reads zero.
    return last == 0 || PlayerOptData::getOldServerTime() - last > REFRESH_INTERVAL;
}

// --- challenge page ------------------------------------------------------------------------------

void GuardBiwuPanel::initTZPanel() {
    GuardBiwuPanel* p = instance();
    // With no record the page stays as it was; everything below reads the record by reference.
    if (!p || !record()) return;
    const BiwuSystem::MainData& d = *record();
    p->setTabs(BW_PANEL);
    p->showContainer("panel_main");
    show(p->getChild("bottom"), true);
    // This also changes the button's caption to the number of days left, so a signed-up player
    // sees that instead of the sign-up text.
    if (d.sign) setSignBtnEnable(false);

    engine::Node* main = p->getChild("panel_main");
    const int phase = d.state;
    // Sign-up and worship belong to phase 0, the counters to phases 1 and 2, the refresh button to
    // phase 2.
    const bool counters = phase == 1 || phase == 2;
    for (const char* c : {"comment_1", "comment_2", "comment_3", "comment_4", "btn_add"}) show(at(main, c), counters);
    show(at(main, "btn_3"), phase == 0);
    show(at(main, "btn_4"), phase == 0);
    show(at(main, "btn_1"), true);
    show(at(main, "btn_2"), true);
    show(at(main, "refresh_btn"), phase == 2);
    show(at(main, "refresh_text"), phase == 2 && !freeRefreshDue());
    // Opponents are offered only to a player who signed up. In phase 2 a player who didn't sees
    // the champions, or the placeholder cards if there are none.
    const bool opponents = phase == 2 && d.sign;
    // A first setting for all three buttons. initBWPeoplePanel() narrows it to the cards that have
    // an opponent, so it must run after this loop.
    for (int i = 1; i <= 3; ++i) show(at(main, "btn_fight_" + std::to_string(i)), opponents);
    // initBWPeoplePanel() doesn't write the counters, unlike the two other card functions, so with
    // opponents in phase 2 this call is what fills them.
    if (phase == 2 || phase == 3) refresMainPanelText();

    if (opponents) p->initBWPeoplePanel();
    else if (d.champion.list_size() > 0) p->initPeoplePanel();
    else p->initNoPeoplePanel();

    // The bottom line as the tick writes it, but building the page never asks for data.
    if (phase == 1) {
        const std::tm wall = GlobalSystem::serverWallTime(PlayerOptData::getOldServerTime(), PlayerOptData::getTimeZone());
        // Counts down to nine o'clock server wall time. 07:20:15 gives 01, 39 and 44, and 08:59:59
        // gives zeros. The single "0" in front is enough because 8 minus the hour lies between 0
        // and 8.
        if (wall.tm_hour < 9)
            p->writeBottom(lang("panel_guard_biwu_comment_19", "0" + std::to_string(8 - wall.tm_hour), two(59 - wall.tm_min),
                                two(59 - wall.tm_sec)));
        else p->writeBottom(lang("panel_guard_biwu_comment_10"));
    } else if (phase == 2) {
        p->writeRefreshCountdown();
    } else {
        p->writeBottom(lang("panel_guard_biwu_comment_10"));
    }
}

void GuardBiwuPanel::writeRefreshCountdown() {
    engine::Node* main = getChild("panel_main");
    // This return also covers a null record, since freeRefreshDue() is true without one. The code
    // after it can therefore read record() directly.
    if (freeRefreshDue()) {
        show(at(main, "refresh_text"), false);
        writeBottom(lang("panel_guard_biwu_comment_10"));
        return;
    }
    show(at(main, "refresh_text"), true);
    setText(at(main, "refresh_text"), lang("panel_guard_biwu_comment_27"));
    // Not due means that at most REFRESH_INTERVAL seconds have passed, so left doesn't go below 0.
    // With 130 seconds left the line gets 00, 02 and 10; the hours are a fixed "00" and whole
    // minutes go into the second field.
    const long long left = REFRESH_INTERVAL - (PlayerOptData::getOldServerTime() - record()->refreshtime);
    writeBottom(lang("panel_guard_biwu_comment_30", "00", two(left / 60), two(left % 60)));
}

// Needs a record; initTZPanel() calls it only with one that has at least one champion.
void GuardBiwuPanel::initPeoplePanel() {
    engine::Node* main = getChild("panel_main");
    const auto& list = record()->champion.list();
    for (int i = 0; i < 3; ++i) {
        engine::Node* card = at(main, "item_" + std::to_string(i + 1));
        // The cards are shared by the three card functions, so the old portrait and the tier line
        // that only opponents use are cleared before anything is filled in.
        putIn(at(card, "item_img"), nullptr, {});
        show(at(card, "tier"), false);
        const bool has = i < list.size();
        show(at(card, "text"), has);
        show(at(card, "rank_img"), has);
        if (!has) continue;  // fewer than three champions: the card stays empty
        const ChallengeChampionData& c = list[i];
        putIn(at(card, "item_img"), cardPortrait(c.head()), {150, 150});
        engine::Node* text = at(card, "text");
        TextBox::set(text, "name", lang("panel_guard_biwu_comment_24", c.region(), c.name()));
        setText(text, "level", lang("panel_guard_biwu_comment_25", c.level()));
        // Coloured by place, first to third, whereas opponents are coloured by the tier of their
        // score.
        setColor(at(text, "name"), kPlaceColours[i]);
        setColor(at(text, "level"), kPlaceColours[i]);
    }
    // Lifts the disabled state that initNoPeoplePanel() leaves on the worship button.
    enable(toolkit::findWidget(at(main, "btn_4"), "btn"), true);
    refresMainPanelText();
}

void GuardBiwuPanel::initBWPeoplePanel() {
    engine::Node* main = getChild("panel_main");
    const auto& list = BiwuSystem::getBWPlayerData();
    for (int i = 0; i < 3; ++i) {
        engine::Node* card = at(main, "item_" + std::to_string(i + 1));
        putIn(at(card, "item_img"), nullptr, {});
        // The place picture is for champions only; opponents get the tier line in its stead.
        show(at(card, "rank_img"), false);
        const bool has = i < static_cast<int>(list.size());
        show(at(card, "text"), has);
        show(at(card, "tier"), has);
        // Fewer than three opponents: the card without one offers no fight.
        show(at(main, "btn_fight_" + std::to_string(i + 1)), has);
        if (!has) continue;
        const ChallengeChampionData& c = list[static_cast<size_t>(i)];
        putIn(at(card, "item_img"), cardPortrait(c.head()), {150, 150});
        engine::Node* text = at(card, "text");
        const Tier tier = tierOf(c.score());
        TextBox::set(text, "name", lang("panel_guard_biwu_comment_24", c.region(), c.name()));
        setText(text, "level", lang("panel_guard_biwu_comment_25", c.level()));
        // The tier line is a fixed lead-in followed by the tier's own name, each translated
        // separately.
        setText(card, "tier", lang("panel_guard_biwu_comment_20") + lang(tier.name));
        for (engine::Node* n : {at(text, "name"), at(text, "level"), at(card, "tier")}) setColor(n, tier.colour);
    }
}

void GuardBiwuPanel::initNoPeoplePanel() {
    engine::Node* main = getChild("panel_main");
    const char* pictures[] = {"guard_biwu_wenhao_g.png", "guard_biwu_wenhao_y.png", "guard_biwu_wenhao_z.png"};
    for (int i = 0; i < 3; ++i) {
        engine::Node* card = at(main, "item_" + std::to_string(i + 1));
        // Three different pictures stand in for the three places while there is no champion, with
        // no text under them.
        putIn(at(card, "item_img"), FileManager::loadImg(std::string("#") + pictures[i]).sprite, {150, 150});
        show(at(card, "text"), false);
        show(at(card, "tier"), false);
    }
    show(at(main, "refresh_btn"), false);
    show(at(main, "refresh_text"), false);
    // Without a champion there is nobody to worship, so the button is greyed until
    // initPeoplePanel() enables it.
    enable(toolkit::findWidget(at(main, "btn_4"), "btn"), false);
    refresMainPanelText();
}

void GuardBiwuPanel::refresMainPanelText() {
    if (!instance()) return;
    engine::Node* main = instance()->getChild("panel_main");
    const BiwuSystem::MainData* d = record();
    // Energy comes from the player data, the rest from the record. Without a record the counts
    // read 0 and the rank reads as unranked.
    setText(main, "comment_1", lang("panel_guard_biwu_comment_1", PlayerOptData::getElectric(), PlayerOptData::getElectricMax()));
    setText(main, "comment_2", lang("panel_guard_biwu_comment_2", d ? d->challengetime : 0, BiwuSystem::CHALLENGE_MAX));
    setText(main, "comment_3", lang("panel_guard_biwu_comment_3", d ? d->score : 0));
    setText(main, "comment_4", lang("panel_guard_biwu_comment_4", rankText(d ? d->rank : 0)));
}

// Takes the number of challenges from the caller and doesn't look at the record. Energy is written
// along with it; score and rank are left as they are.
void GuardBiwuPanel::refreshChallengeTiems(int n) {
    if (!instance()) return;
    engine::Node* main = instance()->getChild("panel_main");
    setText(main, "comment_2", lang("panel_guard_biwu_comment_2", n, BiwuSystem::CHALLENGE_MAX));
    setText(main, "comment_1", lang("panel_guard_biwu_comment_1", PlayerOptData::getElectric(), PlayerOptData::getElectricMax()));
}

void GuardBiwuPanel::setSignBtnEnable(bool on) {
    if (!instance()) return;
    engine::Node* group = at(instance()->getChild("panel_main"), "btn_3");
    enable(toolkit::findWidget(group, "btn"), on);
    const std::tm wall = GlobalSystem::serverWallTime(PlayerOptData::getOldServerTime(), PlayerOptData::getTimeZone());
    // The caption is written whether the button goes on or off. tm_wday runs from 0 on Sunday to 6
    // on Saturday, so the text counts days to Saturday: 6 on Sunday, 1 on Friday, 0 on Saturday.
    setText(at(group, "name"), lang("panel_guard_biwu_btn_name_8", 6 - wall.tm_wday));
}

void GuardBiwuPanel::fight(int index) {
    const auto& list = BiwuSystem::getBWPlayerData();
    // Card numbers start at 1. The check matters because the list may hold fewer than three
    // opponents, or have changed since the buttons were drawn.
    if (index < 1 || index > static_cast<int>(list.size())) return;
    const ChallengeChampionData& c = list[static_cast<size_t>(index - 1)];
    // The opponent's name and region are stored before the request goes out, so they are in place
    // by the time an answer comes.
    BiwuSystem::setCurPlayerDate(c.name(), c.region());
    SocketSender::getChallengeAction(c.uid());
}

void GuardBiwuPanel::refresBomontText() {
    // Comes before the check for this panel, so the exchange panel's number is refreshed even when
    // this one isn't open.
    GuardBiwuDHPanel::refreshNumber();
    GuardBiwuPanel* p = instance();
    if (!p || !record()) return;
    const int phase = stateOf();
    if (s_page == BW_PANEL && phase == 1) {
        const std::tm wall = GlobalSystem::serverWallTime(PlayerOptData::getOldServerTime(), PlayerOptData::getTimeZone());
        // The same countdown as in initTZPanel(). From nine o'clock on, the tick asks for the
        // record as long as the stored one still says phase 1; a new state ends both the asking
        // and this branch.
        if (wall.tm_hour < 9) {
            p->writeBottom(lang("panel_guard_biwu_comment_19", "0" + std::to_string(8 - wall.tm_hour), two(59 - wall.tm_min),
                                two(59 - wall.tm_sec)));
        } else {
            p->writeBottom(lang("panel_guard_biwu_comment_10"));
            // A timer's request: while the connection is down its overlay would come back over
            // the connection alert every second.
            SocketSender::sendOnTimer(SocketSender::getChallengeData);
        }
    } else if (s_page == BW_PANEL && phase == 2) {
        refresMainPanelText();
        p->writeRefreshCountdown();
    } else if (s_page == CD_PANEL) {
        // Rewritten on each tick because energy, challenges and score may change while the page is
        // open. The rank page has no branch here, so its bottom line stays as initPHPanel() wrote
        // it.
        p->writeFoesBottom();
    }
}

void GuardBiwuPanel::closing() {
    // The tab buttons go with the layout, so their pointers are cleared. Resetting the lists makes
    // the init functions create new ones in the next layout, since they reuse a list that is
    // already set.
    for (auto& t : m_tabs) t = nullptr;
    m_foes.clear();
    m_ranks.clear();
    m_hall.clear();
    m_foeList.reset();
    m_rankList.reset();
    m_hallList.reset();
}

// --- lists ---------------------------------------------------------------------------------------

namespace {
// Binds a list to rows counted by `count`, each cell a row layout drawn by `draw` with its index.
void bindRows(List& list, const char* layout, float height, std::function<int()> count,
          std::function<void(engine::Node*, int)> draw, std::function<void(const std::shared_ptr<LayoutCell>&)> wire = {}) {
    list.setGetDataCountFunc(count);
    // The list's data is just the row numbers, from `from` to `to` inclusive and cut at the
    // current count: with 5 rows, a request for 4 to 8 returns 4 and 5. `draw` fetches the real
    // row by that number, so the list holds no second copy.
    list.setGetDataFunc([count](int from, int to) {
        std::vector<std::any> out;
        for (int i = from; i <= to && i <= count(); ++i) out.emplace_back(i);
        return out;
    });
    list.setItemCreateFunc([layout, height, draw, wire] {
        auto cell = std::make_shared<LayoutCell>(layout, engine::Size{GuardBiwuPanel::ROW_WIDTH, height},
                                                 [draw](LayoutLoader::Group& root, const std::any& rec, int) {
                                                     if (const int* i = std::any_cast<int>(&rec)) draw(&root, *i);
                                                 });
        // Runs once for each cell created, not for each row drawn. A handler set here must ask the
        // cell for its index when it fires.
        if (wire) wire(cell);
        return std::static_pointer_cast<ListItem>(cell);
    });
    // Comes last, when the three callbacks are in place.
    list.reset();
}
}  // namespace

// --- foes page -----------------------------------------------------------------------------------

void GuardBiwuPanel::initCDPanel() {
    GuardBiwuPanel* p = instance();
    if (!p) return;
    p->setTabs(CD_PANEL);
    p->showContainer("panel_kill");
    engine::Node* page = p->getChild("panel_kill");
    // A copy, so the sort leaves BiwuSystem's own order alone.
    p->m_foes = BiwuSystem::getEnemyData();
    // Newest first; the stable sort keeps foes with the same time in the order received.
    std::stable_sort(p->m_foes.begin(), p->m_foes.end(), [](const auto& a, const auto& b) { return a.time() > b.time(); });
    const bool none = p->m_foes.empty();
    show(at(page, "comment"), none);
    setText(page, "comment", lang("panel_guard_biwu_comment_11"));
    show(at(page, "list"), !none);
    if (!none) {
        // The list is made once per opened panel, but it is bound again on each visit so that it
        // shows the new rows.
        if (!p->m_foeList) p->m_foeList = ArenaPanel::makeRowList(at(page, "list"), FOE_HEIGHT);
        if (p->m_foeList)
            bindRows(
                *p->m_foeList, FOE_ROW, FOE_HEIGHT, [] { return instance() ? static_cast<int>(instance()->m_foes.size()) : 0; },
                [](engine::Node* row, int i) {
                    if (instance()) instance()->fillFoe(row, i);
                },
                [](const std::shared_ptr<LayoutCell>& cell) {
                    // The button's handler is owned by the cell, so a shared pointer in it would
                    // make the cell keep itself alive. The weak one is locked on the tap, and the
                    // index is read then too.
                    std::weak_ptr<LayoutCell> weak = cell;
                    if (auto* b = toolkit::findWidget<engine::Button>(at(cell->root(), "btn_fight"), "btn_red"))
                        b->onClicked([weak](engine::Button&) {
                            auto c = weak.lock();
                            if (c && instance()) instance()->revenge(c->getIndex());
                        });
                });
    }
    p->writeFoesBottom();
}

void GuardBiwuPanel::writeFoesBottom() {
    const BiwuSystem::MainData* d = record();
    // The bottom bar is hidden in state 0, so the pages that need it, challenge and rank, show it
    // again themselves.
    show(getChild("bottom"), stateOf() != 0);
    writeBottom(lang("panel_guard_biwu_comment_13", PlayerOptData::getElectric(), PlayerOptData::getElectricMax(),
                     d ? d->challengetime : 0, BiwuSystem::CHALLENGE_MAX, d ? d->score : 0, rankText(d ? d->rank : 0)));
}

void GuardBiwuPanel::fillFoe(engine::Node* row, int index) {
    if (index < 1 || index > static_cast<int>(m_foes.size())) return;
    const ChallengeEnemyData& e = m_foes[static_cast<size_t>(index - 1)];
    TextBox::set(at(row, "name_panel", "name"), e.name());
    setText(at(row, "name_panel", "level"), "LV." + std::to_string(e.level()));
    setText(row, "txt_rongyu", lang("panel_guard_biwu_comment_12", e.region()));
    putIn(at(at(row, "head_img"), "head_img"), rowPortrait(e.head()), {80, 80});
    for (int slot = 1; slot <= 3; ++slot)
        fillShip(at(row, "ship_panel_" + std::to_string(slot)), slot <= e.shiplist_size() ? e.shiplist(slot - 1) : 0);
    setText(at(row, "btn_fight"), "txt_name", lang("panel_guard_biwu_btn_name_9"));
}

void GuardBiwuPanel::revenge(int index) {
    if (index < 1 || index > static_cast<int>(m_foes.size())) return;
    // The index is a position in the sorted copy, so the foe must be read from m_foes and not from
    // BiwuSystem's list.
    const ChallengeEnemyData& e = m_foes[static_cast<size_t>(index - 1)];
    BiwuSystem::setCurPlayerDate(e.name(), e.region());
    SocketSender::getChallengeRevenge(e.uid(), IODefines::uid());
}

// --- rank page -----------------------------------------------------------------------------------

void GuardBiwuPanel::initPHPanel() {
    // Unlike the challenge page, this one is drawn without a record too: grade and score then read
    // 0 and the rank reads as unranked.
    GuardBiwuPanel* p = instance();
    if (!p) return;
    p->setTabs(PH_PANEL);
    show(p->getChild("bottom"), true);
    p->showContainer("panel_rank");
    engine::Node* page = p->getChild("panel_rank");
    const BiwuSystem::MainData* d = record();
    setText(page, "title", lang("panel_guard_biwu_comment_14", gradeName(d ? d->grade : 0)));
    setText(page, "comment_1", lang("panel_guard_biwu_comment_17"));
    setText(page, "comment_1_1", rankText(d ? d->rank : 0));
    setText(page, "comment_2", lang("panel_guard_biwu_comment_18"));
    setText(page, "comment_2_2", std::to_string(d ? d->score : 0));
    p->m_ranks = BiwuSystem::getRankData();
    const bool none = p->m_ranks.empty();
    for (const char* n : {"comment_1", "comment_1_1", "comment_2", "comment_2_2", "list"}) show(at(page, n), !none);
    show(at(page, "comment_3"), none);
    if (none) {
        setText(page, "comment_3", lang("panel_guard_biwu_comment_26"));
        // An earlier draw with rows may have left the link on the page. Both the text and its
        // underline have to go.
        for (const char* n : {"hall", "hall_line"})
            if (engine::Node* old = page->getChildByName(n)) old->removeFromParent();
    } else {
        p->placeLink(page, "hall", lang("panel_guard_biwu_btn_name_10"), lang("panel_guard_biwu_btn_name_11"), {250, -235}, [] {
            // The grade is read on the tap, so the link opens the player's current bracket. It is
            // stored first because ShowRongYaoDT() takes its title and arrows from the stored
            // type.
            const int grade = record() ? record()->grade : 0;
            BiwuSystem::setRYDTPanleType(grade);
            SocketSender::getChallengeChampion(grade);
        });
        if (!p->m_rankList) p->m_rankList = ArenaPanel::makeRowList(at(page, "list"), RANK_HEIGHT);
        if (p->m_rankList)
            bindRows(*p->m_rankList, RANK_ROW, RANK_HEIGHT, [] { return instance() ? static_cast<int>(instance()->m_ranks.size()) : 0; },
                 [](engine::Node* row, int i) {
                     if (instance()) instance()->fillRank(row, i);
                 });
    }
    p->writeBottom(lang("panel_guard_biwu_comment_10"));
}

// A row node may have been drawn before for another place, so whatever depends on the place is
// either set both ways or removed first.
void GuardBiwuPanel::fillRank(engine::Node* row, int place) {
    if (place < 1 || place > static_cast<int>(m_ranks.size())) return;
    const ChallengeChampionData& r = m_ranks[static_cast<size_t>(place - 1)];
    static const char* const kBack[] = {"A-copy-of-the-list_03", "A-copy-of-the-list2_03", "A-copy-of-the-list3_03"};
    static const char* const kBadge[] = {"#guard_biwu_first", "#guard_biwu_secend", "#guard_biwu_third"};
    engine::Node* placeImg = at(row, "level_img");
    // The first ten places have a picture, for example "#7_03" for place 7; from 11 on the number
    // is written as text.
    show(placeImg, place <= 10);
    show(at(row, "level_comment"), place > 10);
    if (place <= 10) setFrame(placeImg, "#" + std::to_string(place) + "_03");
    else setText(row, "level_comment", std::to_string(place));
    // The place picture is the place's number: without art it reads as that number.
    if (auto* picture = dynamic_cast<engine::Sprite*>(placeImg)) picture->setReading(place <= 10 ? std::to_string(place) : "");
    setFrame(at(row, "background"), place <= 3 ? kBack[place - 1] : "A-copy-of-the-list4_03");
    // Without this, a row that once showed one of the first three places would keep its medal when
    // drawn for a lower one, or get a second.
    if (engine::Node* old = row->getChildByName("badge")) old->removeFromParent();
    if (place <= 3 && placeImg)
        if (auto badge = FileManager::loadImg(kBadge[place - 1]).sprite) {
            badge->setName("badge");
            // The badge over the first three places is a medal, not a picture name.
            badge->setReading(kMedal);
            sizePlaceholder(badge.get(), {60, 20});
            badge->setPosition(placeImg->position().x, placeImg->position().y + 32);
            row->addChild(badge);
        }
    engine::Node* camp = at(row, "camp");
    if (camp) camp->removeAllChildren();
    if (auto icon = GlobalSystem::getCampIcon(r.camp())) {
        sizePlaceholder(icon.get(), {28, 28});
        replaceIn(camp, icon);
    }
    TextBox::set(row, "player_name", lang("panel_guard_biwu_comment_28", r.region()) + "_" + r.name());
    Amount::set(at(row, "txt_zhangong"), lang("panel_guard_biwu_comment_18") + std::to_string(r.score()));
    setText(row, "player_level", lang("panel_rank_txt_comment_4", r.level()));
    putIn(at(row, "head_img"), rowPortrait(r.head()), {70, 70});
    engine::Node* guild = at(row, "guild");
    show(guild, r.camp() > 0);
    if (r.camp() > 0) {
        setText(guild, lang("panel_personinf_txt_camp_" + std::to_string(r.camp())));
        // Colours are indexed by camp number. A camp beyond the table still gets its name, and the
        // colour is left alone.
        if (r.camp() < static_cast<int>(CampBattleSystem::COLOR_LIST.size())) {
            const auto& c = CampBattleSystem::COLOR_LIST[static_cast<size_t>(r.camp())];
            setColor(guild, {static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b)});
        }
    }
}

// --- hall of honour ------------------------------------------------------------------------------

void GuardBiwuPanel::ShowRongYaoDT() {
    GuardBiwuPanel* p = instance();
    if (!p) return;
    std::vector<ChallengeChampionData> rows = BiwuSystem::getRYDTData();
    if (rows.empty()) {
        // Returns before touching anything, so an empty bracket leaves the page in view as it was.
        GlobalSystem::toastKey("panel_guard_biwu_buytimes_show_text_panel_3");
        return;
    }
    // Numbered in received order; shown largest number first.
    std::reverse(rows.begin(), rows.end());
    p->m_hall = std::move(rows);
    engine::Node* page = p->getChild("panel_top");
    // Positions of the player's own rows, collected in ascending order as longestRun() needs.
    // Reversing the rows doesn't change how long a run is.
    std::vector<int> own;
    for (size_t i = 0; i < p->m_hall.size(); ++i)
        if (p->m_hall[i].uid() == IODefines::uid()) own.push_back(static_cast<int>(i) + 1);
    for (const char* n : {"comment_1", "comment_1_1", "comment_2", "comment_2_2"}) show(at(page, n), !own.empty());
    if (!own.empty()) {
        setText(page, "comment_1", lang("panel_guard_biwu_comment_48"));
        setText(page, "comment_1_1", std::to_string(own.size()));
        setText(page, "comment_2", lang("panel_guard_biwu_comment_49"));
        setText(page, "comment_2_2", std::to_string(longestRun(own)));
    }
    if (!p->m_hallList) p->m_hallList = ArenaPanel::makeRowList(at(page, "list"), RANK_HEIGHT);
    if (p->m_hallList)
        bindRows(*p->m_hallList, HALL_ROW, RANK_HEIGHT, [] { return instance() ? static_cast<int>(instance()->m_hall.size()) : 0; },
             [](engine::Node* row, int i) {
                 if (instance()) instance()->fillHall(row, i);
             });
    // Switches only between the rank page and the hall, which is opened from it. s_page still says
    // rank page, so its tab stays marked.
    show(page, true);
    show(p->getChild("panel_rank"), false);

    const int grade = BiwuSystem::getRYDTPanleType();
    const char* titles[] = {"panel_guard_biwu_comment_42", "panel_guard_biwu_comment_43", "panel_guard_biwu_comment_44"};
    // The clamp keeps the index inside the three titles whatever type is stored.
    setText(page, "title", lang(titles[std::clamp(grade, 0, 2)]));
    // The arrow and its label disappear at either end: grade 0 has nothing before it, grade 2
    // nothing after.
    show(at(page, "btn_1"), grade > 0);
    show(at(page, "comment_3"), grade > 0);
    show(at(page, "btn_2"), grade < 2);
    show(at(page, "comment_4"), grade < 2);
    // The labels name the neighbouring brackets: grade 1 has comment_45 on one side and comment_47
    // on the other, while grades 0 and 2 both point to comment_46. The text chosen for a hidden
    // label doesn't matter.
    setText(page, "comment_3", lang(grade == 1 ? "panel_guard_biwu_comment_45" : "panel_guard_biwu_comment_46"));
    setText(page, "comment_4", lang(grade == 0 ? "panel_guard_biwu_comment_46" : "panel_guard_biwu_comment_47"));
    p->placeLink(page, "back", lang("panel_guard_biwu_btn_name_12"), lang("panel_guard_biwu_btn_name_11"), {250, -235}, [] {
        // Going back only swaps the two containers. The rank page keeps its rows, so no request is
        // needed.
        if (!instance()) return;
        show(instance()->getChild("panel_top"), false);
        show(instance()->getChild("panel_rank"), true);
    });
}

void GuardBiwuPanel::stepHall(int delta) {
    const int grade = BiwuSystem::getRYDTPanleType() + delta;
    // Steps outside 0 to 2 are dropped here as well, so this doesn't depend on the arrows being
    // hidden.
    if (grade < 0 || grade > 2) return;
    SocketSender::getChallengeChampion(grade);
}

void GuardBiwuPanel::fillHall(engine::Node* row, int index) {
    if (index < 1 || index > static_cast<int>(m_hall.size())) return;
    const ChallengeChampionData& r = m_hall[static_cast<size_t>(index - 1)];
    // Turns the position back into the received order: with 3 rows, index 1 is number 3 and index
    // 3 is number 1.
    const int number = static_cast<int>(m_hall.size()) - index + 1;
    setText(row, "comment_1", lang("panel_guard_biwu_comment_39", number));
    TextBox::set(row, "comment_2", lang("panel_guard_biwu_comment_28", r.region()) + "_" + r.name());
    putIn(at(at(row, "head_img"), "head_img"), rowPortrait(r.head()), {66, 66});
}
