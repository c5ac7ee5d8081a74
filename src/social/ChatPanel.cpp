/*
 * Runs the chat screen: it builds the tabs, lists and input boxes, switches between channels,
 * sends typed text and keeps the lists in step with the chat model. The lists, the private target
 * and the player menu's target sit in a static State, which forget empties when the screen goes.
 * Lines reach the screen through the listener set up in load: check measures the list before the
 * model appends, then addItemTo or update redraws it. The lists hold no lines of their own but
 * read the model's buffers by channel. Sending goes out through SocketSender, except for private
 * lines to made-up broadcast names, which go straight into the model.
 */
#include "social/ChatPanel.h"

#include "engine/Widgets.h"
#include "frame/CanUseFlags.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/IODefines.h"
#include "frame/Toasts.h"
#include "guild/GuildOptData.h"
#include "player/NameCheckDataLib.h"
#include "player/PlayerOptData.h"
#include "social/BroadcastTables.h"
#include "social/ChatLines.h"
#include "social/ChatMenuPanel.h"
#include "social/ShieldPanel.h"
#include "social/ShieldSystem.h"
#include "social/SocialRequests.h"
#include "toolkit/AlertFrame.h"
#include "toolkit/List.h"

using Config_LocaleText::lang;

namespace {

// Indexed by tab code, so the order matters: the black list sits at 4, between camp at 3 and the
// cross-server camp at 5.
constexpr const char* kContentNodes[] = {"worldChat", "guildChat", "personalChat", "campChat", "shieldContent",
                                         "globalCampChat"};
constexpr const char* kTabNodes[] = {"btn_1", "btn_2", "btn_3", "btn_4", "btn_5"};
constexpr const char* kTabKeys[] = {"panel_chat_btn1", "panel_chat_btn2", "panel_chat_btn3", "panel_chat_btn4",
                                    "panel_chat_btn5"};
constexpr const char* kSelectedTab = "#Note-to-press_03.png";
constexpr engine::Color3B kCaption{222, 222, 222};
constexpr engine::Color3B kSelectedCaption{255, 214, 102};
constexpr ChatOptData::Channel kChannels[] = {ChatOptData::WORLD, ChatOptData::GUILD, ChatOptData::PERSONAL,
                                              ChatOptData::CAMP, ChatOptData::GLOBAL_CAMP};
// The short private area is shown whole after 60 points of drag, the others after 30.
constexpr float kFifthLineDrag = 30;
constexpr float kFifthLineDragPersonal = 60;

// What the screen remembers of one channel while it is open. bottom is the last reading taken by
// check, negative when the list was not resting at its end; first stays true until the channel's
// tab is shown for the first time.
struct ChannelView {
    std::shared_ptr<List> list;
    float bottom = -1;
    bool first = true;
};

struct State {
    int openType = 0;
    std::string targetUid, targetName;  // the remembered private target
    std::string menuUid, menuName;      // the player menu's target
    // Slot 4 stays unused, since that code is the black-list tab; the array needs six places
    // because the cross-server camp has code 5.
    std::array<ChannelView, 6> channels;  // by channel code
};

State& st() {
    static State s;
    return s;
}

ChannelView& view(ChatOptData::Channel c) { return st().channels[static_cast<size_t>(c)]; }

// What a finger does: it moves the lines up one point at a time, rests and lifts; the list then
// settles as after any drag. Resting before lifting leaves no glide to carry the list past the
// points asked for.
void drag(List& list, float points) {
    // Whole points only: 80 gives 80 steps, and a fraction is left out, so 80.5 gives 80 steps as
    // well.
    for (int k = 1; static_cast<float>(k) <= points; ++k) {
        list.diff = 1;
        list.offset += 1;
        list.moveItem(1);
    }
    list.onMoveEnd(true);
}

// The newest five lines in the cells, the last resting at the bottom edge.
void jumpNewest(ChatOptData::Channel c) {
    List* l = view(c).list.get();
    const int n = static_cast<int>(ChatOptData::buffer(c).size());
    // Positions count from 1. With 12 lines the range starts at 8 and shows 8 to 12; with 3 lines
    // n - 4 is -1 and the start is held at 1.
    if (l && n > 0) l->updateItemsByRange(std::max(1, n - 4), true);
}

// Builds a list that owns no lines: its callbacks capture just the channel code and look the
// buffer up at each call, so pushes and trims in the model need no copying here. Returns null when
// the channel has no content node or no chat area, and callers have to check for that.
std::shared_ptr<List> makeList(ChatOptData::Channel c, engine::Node* content) {
    engine::Node* area = content ? toolkit::findWidget(content, "chatList") : nullptr;
    if (!area) return nullptr;
    List::Options o;
    o.container = area;
    o.direction = List::DIRECTION_V;
    o.inertial = true;
    o.gap = ChatPanel::CELL_GAP;
    o.item_width = ChatPanel::CELL_WIDTH;
    o.item_height = ChatPanel::CELL_HEIGHT;
    o.max_display = c == ChatOptData::GLOBAL_CAMP ? 6 : 5;
    o.donot_play = true;
    const ChatLineItem::Kind kind = ChatLineItem::kindOf(c);
    o.create_item_func = [kind] { return std::make_shared<ChatLineItem>(kind); };
    // The list asks for a range counted from 1 with both ends included, while the buffer counts
    // from 0: a request for 8 to 12 reads indices 7 to 11. Positions outside the buffer are
    // skipped, so the answer may be shorter than the range or empty.
    o.get_data = [c](int from, int to) {
        const ChatOptData::Buffer& b = ChatOptData::buffer(c);
        std::vector<std::any> out;
        for (int i = std::max(1, from); i <= to && static_cast<size_t>(i) <= b.size(); ++i)
            out.emplace_back(b[static_cast<size_t>(i - 1)]);
        return out;
    };
    o.get_data_count = [c] { return static_cast<int>(ChatOptData::buffer(c).size()); };
    o.onTap = [](ListItem&, int, float, float) {};  // only a line's portrait reacts
    return List::create(o);
}

engine::Button* tabButton(engine::Node* tab) { return tab ? toolkit::findWidget<engine::Button>(tab, "btn") : nullptr; }

}  // namespace

// Resets the static state and subscribes to the model's line events. The subscription does not
// depend on a screen being open, because the functions it calls return at once without an
// instance.
void ChatPanel::load() {
    SinglePanel::load();
    st() = State{};
    EventManager::addEventListener(EventDefines::EVENT_CHAT_LINE_FLAG, [](const ChatOptData::LineNews& news) {
        const ChatOptData::Channel channel = news.channel;
        if (news.step == ChatOptData::LineNews::Coming) return check(channel);
        if (news.step == ChatOptData::LineNews::First) addItemTo(channel);
        else update(channel);
        // The cross-server camp has no tab and so no badge. For the others the badge lights when
        // the line belongs to a tab other than the current one.
        if (channel != ChatOptData::GLOBAL_CAMP && getOpenType() != channel) showFlag(channel, true);
    });
}

// An unknown tab code falls back to the world channel. While a screen is already open the call is
// ignored whole, including a new private target.
void ChatPanel::open(int tab, const std::string& uid, const std::string& name) {
    if (instance()) return;
    if (tab < TAB_WORLD || tab > TAB_GLOBAL_CAMP) tab = TAB_WORLD;
    openOne(tab, uid, name);
}

ChatPanel::ChatPanel(int tab, const std::string& uid, const std::string& name)
    : SinglePanel(LAYOUT, 0,
                  tab == TAB_GUILD ? std::vector<std::string>{}
                                   : std::vector<std::string>{"panel_dock/panel_dock", "panel_friend_mail/panel_friend_mail"}) {
    setShadowClose(false);
    State& s = st();
    s.openType = tab;
    // The views have to be fresh before build runs: addItemTo creates a list when it finds none,
    // but merely resets one that is still there, which would be tied to the nodes of an earlier
    // screen.
    for (ChannelView& v : s.channels) v = ChannelView{};
    build();
    switch (tab) {
        case TAB_WORLD: onTabBtnWorld(); break;
        case TAB_GUILD: onTabBtnGuild(); break;
        // The argument order turns round here: the constructor takes uid then name, the tab
        // handler name then uid. Both are strings, so a swap would compile unnoticed.
        case TAB_PERSONAL: onTabBtnPersonal(name, uid); break;
        case TAB_CAMP: onTabBtnCamp(); break;
        case TAB_SHIELD: onTabBtnShield(); break;
        default: onTabGlobalCampBattle(); break;
    }
}

// A teardown that drops the panels without closing them (quit, restart) still lets go of the
// lists the screen keeps at module level, so no node outlives the scene.
ChatPanel::~ChatPanel() {
    // The check matters because the state is shared: a panel that is no longer the current
    // instance must not wipe the lists and targets of the one that is.
    if (instance() == this) forget();
}

// Lets go of everything tied to this opening and tells the model that the screen is closed, so
// that new lines set flags again. openType is left as it is, which is why getOpenType still
// answers with the last tab afterwards.
void ChatPanel::forget() {
    if (m_shield) m_shield->close();
    State& s = st();
    for (ChannelView& v : s.channels) v = ChannelView{};
    s.menuUid.clear();
    s.menuName.clear();
    s.targetUid.clear();
    s.targetName.clear();
    ChatOptData::setIsOpen(false);
}

engine::Node* ChatPanel::content(int tab) const {
    return tab >= 0 && tab < static_cast<int>(m_content.size()) ? m_content[static_cast<size_t>(tab)] : nullptr;
}

// Wires the layout in a fixed order: nodes and tabs first, since the lists, badges and boxes are
// looked up beneath them, and the model's open flag last. It needs instance() to return this panel
// already, because addItemTo and showFlag do nothing otherwise.
void ChatPanel::build() {
    onClicked(need<engine::Button>("btn_close"), [] { onCloseBtnClicked(); });
    for (int t = 0; t < 6; ++t) m_content[static_cast<size_t>(t)] = need(kContentNodes[t]);
    for (int t = 0; t < 5; ++t) {
        engine::Node* node = need(kTabNodes[t]);
        m_tabs[static_cast<size_t>(t)] = node;
        engine::Button* btn = tabButton(node);
        m_tabBtns[static_cast<size_t>(t)] = btn;
        if (btn) {
            btn->setImages("#Note-the-normal_03.png", "#Note-to-press_03.png", kSelectedTab);
            // Disabled until selectTab runs at the end of the constructor; that call enables the
            // buttons of all tabs but the chosen one.
            btn->setEnabled(false);
        }
        toolkit::setCaption(node, lang(kTabKeys[t]));
    }
    onClicked(m_tabBtns[0], [] { onTabBtnWorld(); });
    onClicked(m_tabBtns[1], [] { onTabBtnGuild(); });
    onClicked(m_tabBtns[2], [] { onTabBtnPersonal(); });
    onClicked(m_tabBtns[3], [] { onTabBtnCamp(); });
    onClicked(m_tabBtns[4], [] { onTabBtnShield(); });

    using SendFn = void (*)();
    // In the order of tab codes 0 to 3, private before camp, because the loop pairs each function
    // with the content node of the same index.
    const SendFn sends[] = {sendWord, sendGuild, sendPersonal, sendCamp};
    for (int t = 0; t < 4; ++t) {
        engine::Node* node = content(t);
        engine::Node* send = node ? toolkit::findWidget(node, "sendBt") : nullptr;
        toolkit::setCaption(send, lang("panel_chat_send"));
        const SendFn fn = sends[t];
        onClicked(send ? toolkit::findWidget<engine::Button>(send, "btn_red") : nullptr, [fn] { fn(); });
    }
    for (ChatOptData::Channel c : kChannels) addItemTo(c);

    showFlag(TAB_SHIELD, false);
    m_shield = std::make_unique<ShieldPanel>(content(TAB_SHIELD));
    if (engine::Node* global = content(TAB_GLOBAL_CAMP)) global->setVisible(false);

    if (engine::Node* personal = content(TAB_PERSONAL)) {
        if (auto* to = toolkit::findWidget<engine::Label>(personal, "toLabel")) to->setString(lang("panel_chat_to"));
        if (auto* say = toolkit::findWidget<engine::Label>(personal, "sayLabel"))
            say->setString(lang("panel_chat_say") + " :");
    }
    buildBoxes();

    // Shows what arrived while the screen was closed. The constructor selects its tab after this,
    // which puts out that tab's badge and clears its flag in the model.
    showFlag(TAB_WORLD, ChatOptData::getWorldNew());
    showFlag(TAB_GUILD, ChatOptData::getGuildNew());
    showFlag(TAB_PERSONAL, ChatOptData::getPersonalNew());
    showFlag(TAB_CAMP, ChatOptData::getCampNew());
    ChatOptData::setIsOpen(true);
}

// Creates the four message boxes and the recipient's name box, each sized to its background node
// and centred in it. A missing background leaves a null pointer in its place, so users of the
// boxes test for null.
void ChatPanel::buildBoxes() {
    const std::string font(Config::RES_FONT_UI_PATH);
    auto makeBox = [&](engine::Node* bg, int maxLength, const std::string& placeholder, engine::Color3B color) {
        if (!bg) return std::shared_ptr<engine::EditBox>();
        const engine::Size size = bg->contentSize();
        auto box = engine::EditBox::create(size);
        box->setPosition(size.width / 2, size.height / 2);
        box->setMaxLength(maxLength);
        box->setPlaceholder(placeholder);
        box->setFont(font, 22);
        box->setFontColor(color);
        box->setReturnKey(engine::ReturnKey::Done);
        box->setSensitive(true);
        bg->addChild(box);
        return box;
    };
    for (int t = 0; t < 4; ++t) {
        engine::Node* node = content(t);
        auto box = makeBox(node ? toolkit::findWidget(node, "inputBg") : nullptr, MESSAGE_MAX, lang("panel_chat_number"),
                           {255, 255, 255});
        m_boxes[static_cast<size_t>(t)] = box;
        if (!box) continue;
        // Valid because tab and channel codes agree from 0 to 3; the black list and the
        // cross-server camp get no box.
        const auto c = static_cast<ChatOptData::Channel>(t);
        std::function<void()> focus = guard([this, c] { onFocus(c); });
        box->onEvent([focus](engine::EditBox&, engine::EditBox::Event e) {
            if (e == engine::EditBox::Event::Began) focus();
        });
    }
    engine::Node* personal = content(TAB_PERSONAL);
    m_nameBox = makeBox(personal ? toolkit::findWidget(personal, "nameBg") : nullptr, TARGET_NAME_MAX, lang("panel_chat_name"),
                        {200, 200, 200});
    if (m_nameBox) {
        // Once the player has finished editing the name, the remembered uid may belong to somebody
        // else, so it is dropped, even if the text is unchanged. sendPersonal then addresses the
        // line by the name in the box.
        std::function<void()> ended = guard([] { st().targetUid.clear(); });
        m_nameBox->onEvent([ended](engine::EditBox&, engine::EditBox::Event e) {
            if (e == engine::EditBox::Event::Ended) ended();
        });
        if (!st().targetName.empty()) m_nameBox->setText(st().targetName);
    }
}

// Null for the cross-server camp, code 5, as well as for a box that could not be built.
engine::EditBox* ChatPanel::messageBox(ChatOptData::Channel channel) const {
    const int t = static_cast<int>(channel);
    return t >= 0 && t < 4 ? m_boxes[static_cast<size_t>(t)].get() : nullptr;
}

// Brings the newest lines into view when the player starts typing. It leaves the list alone with
// fewer than five lines, or when it already rests at the bottom, where isOnBottom gives zero or
// more.
void ChatPanel::onFocus(ChatOptData::Channel c) {
    List* l = view(c).list.get();
    if (!l || ChatOptData::buffer(c).size() < 5 || l->isOnBottom() >= 0) return;
    l->reset();
    jumpNewest(c);
}

int ChatPanel::getOpenType() { return st().openType; }

void ChatPanel::showFlag(int tab, bool on) {
    if (!instance() || tab < 0 || tab > TAB_SHIELD) return;
    if (engine::Node* tabNode = instance()->m_tabs[static_cast<size_t>(tab)])
        if (engine::Node* flag = toolkit::findWidget(tabNode, "flag")) flag->setVisible(on);
}

// Shared by the five tabs of the row. It changes the display and the current tab code only;
// clearing the model's new-message flag is left to each tab handler, since the black list has
// none.
void ChatPanel::selectTab(int tab) {
    st().openType = tab;
    showFlag(tab, false);
    for (int t = 0; t < 5; ++t) {
        if (engine::Button* b = m_tabBtns[static_cast<size_t>(t)]) b->setEnabled(t != tab);
        // The selected tab's button is the disabled one; its caption stands out as well.
        if (auto* caption = toolkit::findWidget<engine::Label>(m_tabs[static_cast<size_t>(t)], "txt_name"))
            caption->setColor(t == tab ? kSelectedCaption : kCaption);
        if (engine::Node* n = content(t)) n->setVisible(t == tab);
    }
    if (engine::Node* global = content(TAB_GLOBAL_CAMP)) global->setVisible(false);
}

// Jumps to the newest lines once per opening, so returning to a tab later keeps the place the
// player had scrolled to. The one chance is used up even when the buffer is too short: with 4
// lines and a least of 5 nothing moves, then or at later visits.
void ChatPanel::firstDisplay(ChatOptData::Channel c, size_t least) {
    ChannelView& v = view(c);
    if (!v.first) return;
    v.first = false;
    if (ChatOptData::buffer(c).size() >= least) jumpNewest(c);
}

void ChatPanel::onTabBtnWorld() {
    if (!instance()) return;
    instance()->selectTab(TAB_WORLD);
    ChatOptData::setWorldNew(false);
    instance()->firstDisplay(ChatOptData::WORLD, 6);
}

void ChatPanel::onTabBtnGuild() {
    if (!instance()) return;
    instance()->selectTab(TAB_GUILD);
    ChatOptData::setGuildNew(false);
    // Takes back the guild screen's chat mark, which the model raises with the same event and the
    // value true under the same condition.
    if (GuildOptData::getManageIsOpen()) EventManager::dispatchGameEvent(EventDefines::EVENT_GUILD_CHAT_FALG, false);
    instance()->firstDisplay(ChatOptData::GUILD, 5);
}

void ChatPanel::onTabBtnPersonal(const std::string& name, const std::string& uid) {
    if (!instance()) return;
    instance()->selectTab(TAB_PERSONAL);
    ChatOptData::setPersonalNew(false);
    CanUseSystem::setChatUseFlag(false);
    instance()->firstDisplay(ChatOptData::PERSONAL, 5);
    // A press on the tab itself passes no name, so the earlier target and the text in the name box
    // stay as they were.
    if (!name.empty()) {
        if (instance()->m_nameBox) instance()->m_nameBox->setText(name);
        st().targetName = name;
        st().targetUid = uid;
    }
}

void ChatPanel::onTabBtnCamp() {
    if (!instance()) return;
    instance()->selectTab(TAB_CAMP);
    ChatOptData::setCampNew(false);
    instance()->firstDisplay(ChatOptData::CAMP, 5);
}

void ChatPanel::onTabBtnShield() {
    if (!instance()) return;
    instance()->selectTab(TAB_SHIELD);
    // Requested anew at each visit to the tab; the answer does not come back through this
    // function.
    SocketSender::sendShieldList();
}

// Does not go through selectTab: the whole tab row and the other five contents are hidden, and
// just the cross-server camp list is shown.
void ChatPanel::onTabGlobalCampBattle() {
    if (!instance()) return;
    st().openType = TAB_GLOBAL_CAMP;
    for (engine::Node* tab : instance()->m_tabs)
        if (tab) tab->setVisible(false);
    for (int t = 0; t < 5; ++t)
        if (engine::Node* n = instance()->content(t)) n->setVisible(false);
    if (engine::Node* global = instance()->content(TAB_GLOBAL_CAMP)) global->setVisible(true);
    instance()->firstDisplay(ChatOptData::GLOBAL_CAMP, 5);
}

// --- sending -----------------------------------------------------------------------------------

namespace {

// The channel's box text, masked, sent, and the box emptied; nothing for an empty box.
void sendOn(engine::EditBox* box, int type) {
    if (!box || box->text().empty()) return;
    // Both recipient fields stay empty for a public channel; the type alone says where the line
    // goes.
    SocketSender::chat(type, "", "", NameCheckDataLib::replace(box->text()));
    box->setText("");
}

}  // namespace

void ChatPanel::sendWord() {
    if (!instance()) return;
    // Checked before the box is looked at, so a player of level 9 gets the notice even with
    // nothing typed, and any typed text stays in the box. Level 10 passes.
    if (PlayerOptData::getLevel() < WORLD_LEVEL) {
        GlobalSystem::toastKey("panel_chat_nolevelW");
        return;
    }
    sendOn(instance()->messageBox(ChatOptData::WORLD), ChatOptData::WORLD);
}

void ChatPanel::sendGuild() {
    if (!instance()) return;
    sendOn(instance()->messageBox(ChatOptData::GUILD), ChatOptData::GUILD);
}

void ChatPanel::sendCamp() {
    if (!instance()) return;
    if (PlayerOptData::getLevel() < WORLD_LEVEL) {
        GlobalSystem::toastKey("panel_chat_nolevelC");
        return;
    }
    sendOn(instance()->messageBox(ChatOptData::CAMP), ChatOptData::CAMP);
}

// Picks the recipient in a fixed order: a remembered uid wins, and the name box counts only
// without one. A missing name or the player's own ends with a notice and leaves the message in the
// box; a made-up broadcast name gives a local line; any other name goes to the server.
void ChatPanel::sendPersonal() {
    if (!instance()) return;
    engine::EditBox* box = instance()->messageBox(ChatOptData::PERSONAL);
    if (!box || box->text().empty()) return;
    const std::string typed = box->text();
    const std::string masked = NameCheckDataLib::replace(typed);
    if (!st().targetUid.empty()) {
        SocketSender::chat(ChatOptData::PERSONAL, st().targetUid, "", masked);
        box->setText("");
        return;
    }
    const std::string name = instance()->m_nameBox ? instance()->m_nameBox->text() : std::string();
    if (name.empty()) {
        GlobalSystem::toastKey("panel_chat_noname");
        return;
    }
    if (name == PlayerOptData::getName()) {
        GlobalSystem::toastKey("panel_chat_nome");
        return;
    }
    if (FakeBroadcastNameDataLib::CheckName(name)) {
        // Made-up broadcast players do not exist on the server: the line stays on this device.
        ChatRecord r;
        r.type = ChatOptData::PERSONAL;
        // The player's own uid, with which the line passes the model's black-list filter in any
        // case.
        r.uid = IODefines::uid();
        r.name = PlayerOptData::getName();
        r.head = PlayerOptData::getHead();
        r.level = PlayerOptData::getLevel();
        r.viplevel = PlayerOptData::getViplevel();
        r.pos = 2;
        // The raw clock, as the server stamps the lines it relays: every line's time is read with
        // the device's calendar, and the display clock would put this one hours apart from the
        // lines around it on a device outside the server's zone.
        r.time = PlayerOptData::getOldServerTime();
        // The text as typed; the masked copy is used for the two sends to the server.
        r.content = typed;
        r.destname = name;
        r.militaryranktype = LOCAL_LINE_RANK;
        box->setText("");
        ChatOptData::addPersonalChat(r);
        return;
    }
    SocketSender::chat(ChatOptData::PERSONAL, "", name, masked);
    box->setText("");
}

std::optional<std::string> ChatPanel::getStrByPos(int pos) {
    static const char* const keys[] = {"panel_guild_pos0", "panel_guild_pos1", "panel_guild_pos2"};
    // Guards the table below, which has entries for 0, 1 and 2; a caller must be ready for no
    // value.
    if (pos < 0 || pos > 2) return std::nullopt;
    return lang(keys[pos]);
}

const std::string& ChatPanel::targetUid() { return st().targetUid; }

// --- the line lists ------------------------------------------------------------------------------

List* ChatPanel::list(ChatOptData::Channel c) { return instance() ? view(c).list.get() : nullptr; }

void ChatPanel::addItemTo(ChatOptData::Channel c) {
    if (!instance()) return;
    ChannelView& v = view(c);
    if (!v.list) {
        v.list = makeList(c, instance()->content(c));
        return;
    }
    v.list->reset();
}

// Has to run before the model appends, because the new line lengthens the list and the old resting
// place could no longer be told. Without a list it stores -1, which update reads as not at the
// bottom.
void ChatPanel::check(ChatOptData::Channel c) {
    if (!instance()) return;
    ChannelView& v = view(c);
    v.bottom = v.list ? v.list->isOnBottom() : -1;
}

void ChatPanel::update(ChatOptData::Channel c) {
    if (!instance()) return;
    ChannelView& v = view(c);
    if (!v.list) return;
    const size_t n = ChatOptData::buffer(c).size();
    // Up to five lines the list is rebuilt from the first one, and just the fifth needs a drag to
    // come fully into view. The stored bottom reading plays no part here.
    if (n <= 5) {
        v.list->reset();
        if (n == 5) drag(*v.list, c == ChatOptData::PERSONAL ? kFifthLineDragPersonal : kFifthLineDrag);
        return;
    }
    v.list->updateCurrentItems();
    // Follows the new line only if the list was resting at its end before; a player reading older
    // lines is not pulled away. The way is one cell, its gap and the stored distance: with a
    // distance of 12 that is 75 + 5 + 12, or 92 points.
    if (v.bottom >= 0) drag(*v.list, CELL_HEIGHT + CELL_GAP + v.bottom);
}

// --- the player menu ---------------------------------------------------------------------------

void ChatPanel::openMenu(const std::string& uid, const std::string& name) {
    if (!instance()) return;
    // Remembered here because goPersonalChat, addFriend and addShield take no arguments and read
    // the player from the state.
    st().menuUid = uid;
    st().menuName = name;
    ChatMenuPanel::open(uid, name);
}

void ChatPanel::goPersonalChat() {
    if (!instance()) return;
    onTabBtnPersonal(st().menuName, st().menuUid);
}

void ChatPanel::addFriend() {
    if (!instance()) return;
    // Level 19 gets the notice and level 20 goes on to the question.
    if (PlayerOptData::getLevel() < FRIEND_LEVEL) {
        GlobalSystem::toastKey("ui_main_function_scientific", FRIEND_LEVEL);
        return;
    }
    const std::string uid = st().menuUid, name = st().menuName;
    AlertFrame::Options o;
    o.text = lang("panel_friends_panel_2_comment_5", name);
    o.title = lang("panel_friends_panel_3_comment_1");
    o.okText = lang("alert_ok");
    o.cancelText = lang("alert_cancel");
    o.panelType = Config::PANELTYPE_LVL_3;
    // Captures its own copies, because the menu's target may have changed, or been cleared by
    // forget, by the time the player confirms.
    o.onOk = [uid, name] { SocketSender::InviteFriend(uid, name); };
    AlertFrame::open(std::move(o));
}

void ChatPanel::addShield() {
    if (!instance()) return;
    // Hands over uid and name and leaves the question and the change itself to the shield system.
    ShieldSystem::confirmToggle(st().menuUid, st().menuName);
}

// --- closing -------------------------------------------------------------------------------------

void ChatPanel::closing() {
    forget();
}
