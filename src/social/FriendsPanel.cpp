/*
 * Draws the four-tab friends screen, sends the player's choices on to the server and turns reply
 * codes into toasts. The screen keeps no list of its own: rowsOf reads the lists FriendsSystem
 * holds and flattens them into FriendRow records, which a scrolling List hands to FriendItem rows.
 * A tab is drawn when it is shown, and the one in view again on EVENT_FRIENDS_REFRESH, so new data
 * must be stored in FriendsSystem before that event goes out. Buttons act through SocketSender,
 * except that a made-up search result is answered locally.
 */
#include "social/FriendsPanel.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/FileManager.h"
#include "frame/LayoutLoader.h"
#include "frame/Toasts.h"
#include "player/PlayerOptData.h"
#include "social/BroadcastTables.h"
#include "social/FriendsShowBoxPanel.h"
#include "social/FriendsSystem.h"
#include "social/MailRequests.h"
#include "social/SocialRequests.h"
#include "social/ShieldSystem.h"
#include "toolkit/AlertFrame.h"
#include "toolkit/List.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/TextBox.h"

#include "social.pb.h"
#include "profile/MilitaryRankDataLib.h"

#include <fmt/format.h>

#include <algorithm>

using Config_LocaleText::lang;

namespace {

// Both the row's root and the list's item size take these numbers; a row drawn at another size
// would no longer match the step at which the list places its rows.
constexpr float kCellW = 840, kCellH = 86, kGap = 5;

// The constructor runs at each opening but the listener is wanted once, so this flag outlives the
// panel. The listener holds no panel pointer: it calls the static refresh, which looks for an open
// screen and does nothing without one.
bool listenerAdded = false;

// A friend's name as the reply toasts quote it: one line, whatever he named himself.
std::string quoted(const std::string& name) { return GlobalSystem::quotedName(name); }

// What a row shows of its player, whatever list it comes from.
struct FriendRow {
    // Selects the action in onMain and onSecond, so a tap is decided by the record the row holds.
    int tab = 1;
    RelationData info;
    bool given = false;     // tab 1: stamina already given today
    long long time = 0;     // tabs 3 and 4: when it came
    bool fake = false;      // tab 2: a made-up search result
    bool canDraw = true;    // tab 4: collections left today
};

// Builds the rows of one tab from the held list. A list that has not arrived yet and an unknown
// tab both give an empty vector, so callers need no null check. The records are copies: a later
// server message does not change rows already built, and the tab has to be redrawn to show it.
std::vector<FriendRow> rowsOf(int tab) {
    std::vector<FriendRow> out;
    switch (tab) {
        case 1:
            if (DseFriendList* l = FriendsSystem::getFriendsData()) {
                auto* list = l->mutable_friendlist();
                // Highest level first. This reorders the held list itself, and because the sort is
                // stable, friends of equal level keep their places from one redraw to the next.
                std::stable_sort(list->begin(), list->end(),
                                 [](const FriendData& a, const FriendData& b) { return a.info().level() > b.info().level(); });
                for (const FriendData& f : *list) out.push_back({1, f.info(), f.issend() == 1, 0, false, true});
            }
            break;
        case 2:
            // The recommended players stay in the order received. The made-up mark belongs to the
            // list as a whole, so each row gets the same value.
            if (DseRecommandInviteList* l = FriendsSystem::getSysFriendsData())
                for (const RelationData& r : l->recommandlist()) out.push_back({2, r, false, 0, FriendsSystem::sysFriendsFake(), true});
            break;
        case 3:
            if (DseInvitedList* l = FriendsSystem::getAddFriendsData()) {
                auto* list = l->mutable_invitedlist();
                // Newest invitation first, again sorted within the held list.
                std::stable_sort(list->begin(), list->end(), [](const InvitedData& a, const InvitedData& b) {
                    return a.invitedtime() > b.invitedtime();
                });
                for (const InvitedData& i : *list) out.push_back({3, i.invitedinfo(), false, i.invitedtime(), false, true});
            }
            break;
        case 4:
            if (DseRecElectricList* l = FriendsSystem::getGetFriendsData()) {
                auto* list = l->mutable_electriclist();
                std::stable_sort(list->begin(), list->end(), [](const ReceiveElecData& a, const ReceiveElecData& b) {
                    return a.receivetime() > b.receivetime();
                });
                // Worked out once, since the limit covers the gifts together: with 20 of 20
                // collected the rows still appear, but each one's collect button is disabled.
                const bool left = FriendsSystem::remainingDraws() > 0;
                for (const ReceiveElecData& e : *list) out.push_back({4, e.info(), false, e.receivetime(), false, left});
            }
            break;
        default: break;
    }
    return out;
}

// A widget the layout does not have is skipped without a word, which lets one piece of code fill
// several row layouts. The cost is that a mistyped name shows up only as text that never changes.
void setText(engine::Node* root, std::string_view name, const std::string& text) {
    if (auto* l = toolkit::findWidget<engine::Label>(root, name)) l->setString(text);
}
void show(engine::Node* root, std::string_view name, bool on) {
    if (engine::Node* n = toolkit::findWidget(root, name)) n->setVisible(on);
}

// Asks before inviting the player. The row may show someone else by the time the question is
// answered, so the callback carries its own copies of the uid, the name and the made-up mark
// instead of a reference to the row.
void confirmInvite(const FriendRow& r) {
    AlertFrame::Options o;
    o.text = lang("panel_friends_panel_2_comment_5", r.info.name());
    o.okText = lang("alert_ok");
    o.cancelText = lang("alert_cancel");
    o.title = lang("panel_friends_panel_3_comment_1");
    o.panelType = Config::PANELTYPE_LVL_3;
    o.onOk = [uid = r.info.uid(), name = r.info.name(), fake = r.fake] {
        // A made-up broadcast player never reaches the server.
        if (fake) GlobalSystem::toastKey("panel_friends_panel_iveadd_wind_word_1");
        else SocketSender::InviteFriend(uid, name);
    };
    AlertFrame::open(std::move(o));
}

// One reusable row of the list. The tab is fixed at construction because it picks the layout; the
// player shown changes with each setData.
class FriendItem : public ListItem {
public:
    explicit FriendItem(int tab) : m_tab(tab) {
        const char* layout = tab == 2   ? FriendsPanel::ADD_ITEM_LAYOUT
                             : tab == 3 ? FriendsPanel::INVITED_ITEM_LAYOUT
                                        : FriendsPanel::FRIEND_ITEM_LAYOUT;
        m_root = LayoutLoader::load(std::string(Config::LAYOUT_PATH) + layout);
        m_root->setContentSize({kCellW, kCellH});
        // The handlers are attached once and share the record m_row points to. setData overwrites
        // that record in place, so a tap acts on the player now shown; pointing m_row at a new
        // record instead would leave the buttons acting on the old one.
        wire("agreeBt", "btn_red", [row = m_row] { onMain(*row); });
        wire("refuseBt", "btn", [this, row = m_row] { onSecond(*row); });
    }
    engine::Node::Ptr view() override { return m_root; }
    int getIndex() const override { return m_index; }

    // Fills the row for another record. Whatever depends on the record has to be set or cleared
    // here on each call, because the widgets still carry the previous player's state.
    void setData(const std::any& record, int index) override {
        m_index = index;
        const auto* r = std::any_cast<FriendRow>(&record);
        // A record of another type leaves the picture and the buttons' record untouched; the index
        // has already been taken over.
        if (!r) return;
        *m_row = *r;
        const RelationData& p = r->info;
        portrait(p.head());
        TextBox::set(toolkit::findWidget<engine::Label>(m_root.get(), "name"), p.name());
        setText(m_root.get(), "level", lang("panel_guild_levelW"));
        setText(m_root.get(), "levelV", std::to_string(p.level()));
        power(p.power(), m_tab != 2);
        rank(p.militaryrank());
        // The black-list mark is looked up for friends and gift senders; on the other two tabs it
        // is hidden.
        show(m_root.get(), "sign", (m_tab == 1 || m_tab == 4) && ShieldSystem::checkShield(p.uid()));
        // The time label goes by a different widget name in the invitation layout than in the
        // friend layout, which serves the gifts. The friends tab shares that layout but has no
        // time, so there the label is hidden.
        const char* day = m_tab == 3 ? "online" : "last_day";
        show(m_root.get(), day, m_tab == 3 || m_tab == 4);
        if (m_tab == 3 || m_tab == 4) setText(m_root.get(), day, FriendsPanel::getDays(r->time));
        engine::Node* main = m_root->getChild("agreeBt");
        engine::Node* second = m_root->getChild("refuseBt");
        // Indexed by tab minus one, so the captions must stay in tab order and m_tab within 1 to
        // 4.
        static const char* const mainText[] = {"panel_friends_panel_1_comment_3", "panel_friends_panel_2_comment_4",
                                               "panel_friends_panel_3_comment_2", "panel_friends_panel_4_btn_gave_1"};
        toolkit::setCaption(main, lang(mainText[m_tab - 1]));
        // A friend already given stamina today and a gift beyond the daily limit disable the main
        // button; on tabs 2 and 3 it stays enabled.
        const bool enabled = m_tab == 1 ? !r->given : m_tab == 4 ? r->canDraw : true;
        // The grey frame is the disabled picture only: a row redrawn for another friend keeps
        // its own picture while enabled.
        if (auto* b = main ? toolkit::findWidget<engine::Button>(main, "btn_red") : nullptr) {
            b->setDisabledImage("#receive_btn_gray.png");
            b->setEnabled(enabled);
        }
        if (second) second->setVisible(m_tab == 1 || m_tab == 3);
        if (m_tab == 1) toolkit::setCaption(second, lang("panel_friends_panel_1_comment_2"));
        if (m_tab == 3) setText(second, "name", lang("panel_friends_panel_3_comment_3"));
    }

private:
    // Static on purpose: it works from the record alone. Giving, accepting and collecting go
    // straight to the server, while an invitation is confirmed first.
    static void onMain(const FriendRow& r) {
        switch (r.tab) {
            case 1: SocketSender::sendElectric(r.info.uid(), r.info.name()); break;
            case 2: confirmInvite(r); break;
            case 3: SocketSender::AddFriend(r.info.uid()); break;
            case 4: SocketSender::drawElectric(r.info.uid()); break;
            default: break;
        }
    }
    // On the friends tab the row's mark is handed to ShieldSystem before the card opens, because
    // the black-list toggle is started from that card. The panel's closing takes the mark back.
    void onSecond(const FriendRow& r) {
        if (r.tab == 3) {
            SocketSender::refuseAddFriend(r.info.uid(), r.info.name());
        } else if (r.tab == 1) {
            // The black-list reply shows or hides this row's mark.
            if (engine::Node* sign = m_root->getChild("sign")) ShieldSystem::setCurSign(sign->shared_from_this());
            FriendsShowBoxPanel::open(r.info.uid(), r.info.name());
        }
    }
    // Attaches a handler to a button inside a named group. If the layout lacks either of them
    // nothing is attached, so a layout may do without the second button.
    void wire(std::string_view group, std::string_view button, std::function<void()> fn) {
        engine::Node* g = m_root->getChild(group);
        if (auto* b = g ? toolkit::findWidget<engine::Button>(g, button) : nullptr)
            b->onClicked([fn = std::move(fn)](engine::Button&) { fn(); });
    }
    // Swaps the portrait; the old one is removed first, or pictures would pile up as the row is
    // reused. The file name holds the head id and its hundreds: head 1203 gives Picture-12-1203.
    void portrait(int head) {
        engine::Node* holder = m_root->getChild("head");
        if (!holder) return;
        holder->removeAllChildren();
        auto pic = FileManager::loadImg(fmt::format("{}Picture-{}-{}{}", Config::RES_HEAD_PATH, head / 100, head, Config::RES_FORMAT));
        if (pic.sprite) holder->addChild(pic.sprite);
    }
    // Shows the fight icon and the number, or hides both. Hidden rows return before any picture is
    // loaded, which is the case for tab 2.
    void power(int value, bool on) {
        engine::Node* icon = m_root->getChild("power");
        engine::Node* digits = m_root->getChild("powerV");
        if (icon) icon->setVisible(on);
        if (digits) digits->setVisible(on);
        if (!on || !icon || !digits) return;
        icon->removeAllChildren();
        auto pic = FileManager::loadImg(std::string(Config::UI_PATH) + "main_world_rank/icon_fight");
        if (pic.sprite) {
            // Without its art the icon is drawn at its holder's size.
            if (!pic.found) pic->setContentSize(icon->contentSize());
            pic->setScale(0.8f);
            icon->addChild(pic.sprite);
        }
        digits->removeAllChildren();
        auto number = engine::BitmapLabel::create(std::to_string(value), std::string(Config::RES_PATH) + "fnt/number.fnt");
        number->setName("power");
        number->setAnchorPoint({0, 0.5f});
        number->setScale(0.8f);
        digits->addChild(number);
    }
    // The old badge is removed before the lookup, so a player whose rank id has no row shows no
    // badge instead of the previous player's.
    void rank(int id) {
        engine::Node* holder = m_root->getChild("junxian_img");
        if (!holder) return;
        holder->removeAllChildren();
        const MilitaryRankRow* row = MilitaryRankDataLib::getDataByid(id);
        if (!row) return;
        auto pic = FileManager::loadImg(row->picture);
        if (pic.sprite) {
            pic->setScale(0.4f);
            holder->addChild(pic.sprite);
        }
    }

    int m_tab;
    std::shared_ptr<LayoutLoader::Group> m_root;
    std::shared_ptr<FriendRow> m_row = std::make_shared<FriendRow>();
    int m_index = 0;
};

}  // namespace

// Clearing the flag makes the next constructor add the refresh listener again.
void FriendsPanel::load() {
    SinglePanel::load();
    listenerAdded = false;
}

FriendsPanel::FriendsPanel()
    : SinglePanel(LAYOUT, 0,
                  {"panel_friends/panel_friends", "panel_guildJoin/panel_guildJoin", "panel_paper/panel_paper",
                   "panel_friend_mail/panel_friend_mail"}) {
    if (!listenerAdded) {
        listenerAdded = true;
        EventManager::addEventListener(EventDefines::EVENT_FRIENDS_REFRESH, [] { FriendsPanel::refresh(); });
    }
    for (int t = 1; t <= 4; ++t) {
        engine::Node* g = need("btn_" + std::to_string(t));
        toolkit::setCaption(g, lang("panel_friends_btn_text_" + std::to_string(t)));
        show(g, "flag", false);
        if (auto* b = g ? toolkit::findWidget<engine::Button>(g, "btn") : nullptr) {
            b->setImages("#Note-the-normal_03.png", "#Note-to-press_03.png", "#Note-to-press_03.png");
            onClicked(b, [this, t] { showTab(t); });
        }
    }
    onClicked(need<engine::Button>("btn_close"), [this] { closePanel(); });
    for (int t : {1, 2}) setText(counter(t), "comment_1", lang("panel_friends_panel_1_comment_1"));
    if (engine::Node* p2 = panel(2)) {
        toolkit::setCaption(toolkit::findWidget(p2, "find_btn"), lang("panel_friends_panel_2_comment_2"));
        toolkit::setCaption(toolkit::findWidget(p2, "blue_btn"), lang("panel_friends_panel_2_comment_3"));
        if (engine::Node* g = toolkit::findWidget(p2, "find_btn"))
            onClicked(toolkit::findWidget<engine::Button>(g, "btn"), [this] { searchFriend(); });
        // Asks the server for recommended players again. Storing its answer through
        // setSysFriendsData also drops the made-up mark a search may have left.
        if (engine::Node* g = toolkit::findWidget(p2, "blue_btn"))
            onClicked(toolkit::findWidget<engine::Button>(g, "btn_blue"), [] { SocketSender::GetRecommandInviteList(); });
        // The layout supplies just a frame; the edit box is created at the frame's size and
        // position and added beside it. Without the frame m_search stays null, which searchFriend
        // treats as empty text.
        if (engine::Node* frame = toolkit::findWidget(p2, "edit_box")) {
            m_search = engine::EditBox::create(frame->contentSize());
            m_search->setName("search");
            m_search->setMaxLength(SEARCH_LIMIT);
            m_search->setPlaceholder(lang("panel_friends_panel_2_comment_1"));
            m_search->setReturnKey(engine::ReturnKey::Done);
            m_search->setSensitive(true);
            m_search->setPosition(frame->position());
            p2->addChild(m_search);
        }
    }
    setText(panel(3), "comment_1", lang("panel_friends_panel_3_comment_1"));
    if (engine::Node* p4 = panel(4)) {
        setText(p4, "comemnt_1", lang("panel_friends_panel_4_comment_1"));
        if (engine::Node* g = toolkit::findWidget(p4, "hav_btn")) {
            setText(g, "name", lang("panel_friends_panel_4_comment_2"));
            onClicked(toolkit::findWidget<engine::Button>(g, "btn"), [] { SocketSender::drawAllElectric(); });
        }
    }
    // Comes last because it switches the tab buttons and draws the first list, and so relies on
    // the setup above.
    showTab(1);
}

// Takes back the row mark given to ShieldSystem, so that a late black-list reply has no mark of a
// closed screen to switch, and then drops the four lists.
void FriendsPanel::closing() {
    ShieldSystem::setCurSign(nullptr);
    for (auto& l : m_lists) dropList(l);
}

engine::Node* FriendsPanel::panel(int tab) const { return getChild("panel_" + std::to_string(tab)); }

engine::Node* FriendsPanel::counter(int tab) const {
    engine::Node* p = panel(tab);
    return p ? toolkit::findWidget(p, "count") : nullptr;
}

// Null for a tab outside 1 to 4, and also for a tab that has not been drawn yet, since the lists
// are created on first use.
List* FriendsPanel::list(int tab) const { return tab >= 1 && tab <= 4 ? m_lists[tab - 1].get() : nullptr; }

// Shows one panel and disables its own tab button, so the current tab cannot be tapped again. The
// list is redrawn from the top, which also picks up data that came while another tab was in view.
void FriendsPanel::showTab(int tab) {
    m_tab = tab;
    for (int t = 1; t <= 4; ++t) {
        if (engine::Node* p = panel(t)) p->setVisible(t == tab);
        engine::Node* g = getChild("btn_" + std::to_string(t));
        if (auto* b = g ? toolkit::findWidget<engine::Button>(g, "btn") : nullptr) b->setEnabled(t != tab);
    }
    redraw(tab, false);
}

// Brings one tab up to date with FriendsSystem. The two flags are set whichever tab is drawn,
// because they sit on the tab buttons and are visible from all four tabs. The tab must be 1 to 4,
// as it indexes m_lists further down.
void FriendsPanel::redraw(int tab, bool keepPosition) {
    show(getChild("btn_3"), "flag", FriendsSystem::getAddFriendsFlag());
    show(getChild("btn_4"), "flag", FriendsSystem::getGetFriendsFlag());
    engine::Node* p = panel(tab);
    if (!p) return;
    if (tab == 1 || tab == 2) {
        const DseFriendList* friends = FriendsSystem::getFriendsData();
        // Reads 0/50 until the friend list has arrived, and 12/50 with twelve friends.
        setText(counter(tab), "comment_2", fmt::format("{}/{}", friends ? friends->friendlist_size() : 0, FRIEND_LIMIT));
    }
    if (tab == 4) {
        const int left = FriendsSystem::remainingDraws();
        setText(p, "comment_2", std::to_string(left));
        const DseRecElectricList* gifts = FriendsSystem::getGetFriendsData();
        engine::Node* g = toolkit::findWidget(p, "hav_btn");
        if (auto* b = g ? toolkit::findWidget<engine::Button>(g, "btn") : nullptr) {
            // Collecting all needs both a collection left today and a gift waiting; gifts is null
            // before the first gift message.
            const bool on = left > 0 && gifts && gifts->electriclist_size() > 0;
            b->setDisabledImage("#friends_Normal-discharge-red-button_gray.png");
            b->setEnabled(on);
        }
    }
    // The two functions below share this snapshot and keep it alive as long as the list holds
    // them. The count and the records therefore always agree, even if FriendsSystem receives a new
    // list in between.
    auto rows = std::make_shared<std::vector<FriendRow>>(rowsOf(tab));
    // The list asks for rows by 1-based numbers with both ends included. A range past either end
    // is cut: with 12 rows, 10 to 14 returns rows 10, 11 and 12, and a start of 0 begins at row 1.
    auto data = [rows](int from, int to) {
        std::vector<std::any> out;
        for (int i = std::max(1, from); i <= to && static_cast<size_t>(i) <= rows->size(); ++i)
            out.emplace_back((*rows)[static_cast<size_t>(i - 1)]);
        return out;
    };
    auto count = [rows] { return static_cast<int>(rows->size()); };
    std::shared_ptr<List>& list = m_lists[tab - 1];
    // An existing list gets the new snapshot through both functions before it is told to redraw;
    // changing just one would pair a new count with old records.
    if (list) {
        list->setGetDataFunc(data);
        list->setGetDataCountFunc(count);
        // The recommended players always start again from the top.
        if (keepPosition && tab != 2) list->updateCurrentItems();
        else list->reset();
        return;
    }
    // First drawing of this tab. Without the scroll area the slot stays null and the next redraw
    // tries again.
    engine::Node* area = toolkit::findWidget(p, "huadong");
    if (!area) return;
    List::Options o;
    o.container = area;
    o.direction = List::DIRECTION_V;
    o.cowCount = 1;
    o.gap = kGap;
    o.item_width = kCellW;
    o.item_height = kCellH;
    o.max_display = 5;
    o.inertial = true;
    o.donot_play = true;
    // The tab is built into the items because their layout depends on it, hence one list per tab
    // instead of a shared one.
    o.create_item_func = [tab] { return std::make_shared<FriendItem>(tab); };
    o.get_data = data;
    o.get_data_count = count;
    // A tap on the row itself does nothing; its buttons do the work.
    o.onTap = [](ListItem&, int, float, float) {};
    list = List::create(o);
}

void FriendsPanel::refresh() {
    if (FriendsPanel* p = instance()) p->redraw(p->m_tab, true);
}

// Empty text gets a toast and no request. Other text is first looked up among the made-up
// broadcast players, and just a name not found there goes to the server.
void FriendsPanel::searchFriend() {
    const std::string text = m_search ? m_search->text() : std::string();
    if (text.empty()) {
        GlobalSystem::toastKey("panel_friends_panel_2_comment_6");
        return;
    }
    if (const auto fake = FakeBroadcastNameDataLib::GetFakeDataByName(text)) {
        DseRecommandInviteList list;
        for (const FakePlayer& f : fake->recommandlist) {
            // Only these four fields are filled. Power stays at its default of zero, which does
            // not show because tab 2 hides it.
            RelationData* r = list.add_recommandlist();
            r->set_uid(f.uid);
            r->set_name(f.name);
            r->set_head(f.head);
            r->set_level(f.level);
        }
        FriendsSystem::setFakeSysFriendsData(list);
        // Sent after the result is stored: the listener redraws the tab in view from FriendsSystem
        // at that point.
        EventManager::dispatchGameEvent(EventDefines::EVENT_FRIENDS_REFRESH);
        return;
    }
    SocketSender::SearchPlayer(text);
}

// Counts calendar days in the configured time zone, not spans of 24 hours, by shifting both times
// before dividing. With zone 8 the shift is 28800: t = 57000 falls on day 0 (85800 / 86400) and a
// clock of 58000 on day 1 (86800 / 86400), so the text says 1 day after 1000 seconds.
std::string FriendsPanel::getDays(long long t) {
    const long long z = 3600LL * PlayerOptData::getTimeZone();
    const long long days = (PlayerOptData::getOldServerTime() + z) / 86400 - (t + z) / 86400;
    if (days == 0) return lang("panel_mail_txt_today");
    return std::to_string(days) + lang("panel_mail_txt_days");
}

// --- reply toasts --------------------------------------------------------------------------

void FriendsPanel::showToHavWorw(int result, const std::string& name) {
    // The text keys count from 1 and the reply codes from 0, hence the +1 here and in the toasts
    // below. The range check keeps an unknown code from asking for a key outside the range. Code 0
    // alone quotes the friend's name.
    if (result < 0 || result > 2) return;
    GlobalSystem::toast(result == 0 ? lang("panel_friends_panel_send_wind_word_" + std::to_string(result + 1), quoted(name))
                                    : lang("panel_friends_panel_send_wind_word_" + std::to_string(result + 1)));
}

void FriendsPanel::showToDeleteWorw(int result, const std::string& name) {
    if (result < 0 || result > 2) return;
    GlobalSystem::toast(result == 0 ? lang("panel_friends_panel_delete_wind_word_" + std::to_string(result + 1), quoted(name))
                                    : lang("panel_friends_panel_delete_wind_word_" + std::to_string(result + 1)));
}

void FriendsPanel::showToAddFriendWorw(int result) {
    if (result >= 0 && result <= 5)
        GlobalSystem::toastKey("panel_friends_panel_addfriend_wind_word_" + std::to_string(result + 1));
}

void FriendsPanel::showToAddRefuseFriendWorw(int result, const std::string& name) {
    if (result < 0 || result > 1) return;
    GlobalSystem::toast(result == 0 ? lang("panel_friends_panel_refuseadd_wind_word_" + std::to_string(result + 1), quoted(name))
                                    : lang("panel_friends_panel_refuseadd_wind_word_" + std::to_string(result + 1)));
}

// Spelled out case by case because the codes do not run along with the keys: code 4 borrows a text
// of the delete family, so code 5 uses text 5 and code 6 text 6. The name goes into the text of
// code 1 only.
void FriendsPanel::showToAddInvFriendWorw(int result, const std::string& name) {
    switch (result) {
        case 0: GlobalSystem::toastKey("panel_friends_panel_iveadd_wind_word_1"); break;
        case 1: GlobalSystem::toastKey("panel_friends_panel_iveadd_wind_word_2", quoted(name)); break;
        case 2: GlobalSystem::toastKey("panel_friends_panel_iveadd_wind_word_3"); break;
        case 3: GlobalSystem::toastKey("panel_friends_panel_iveadd_wind_word_4"); break;
        case 4: GlobalSystem::toastKey("panel_friends_panel_delete_wind_word_3"); break;
        case 5: GlobalSystem::toastKey("panel_friends_panel_iveadd_wind_word_5"); break;
        case 6: GlobalSystem::toastKey("panel_friends_panel_iveadd_wind_word_6"); break;
        default: break;
    }
}

void FriendsPanel::showToBlackNameWorw(int res) {
    if (res >= 0 && res <= 4)
        GlobalSystem::toastKey("panel_friends_panel_blackname_wind_word_" + std::to_string(res + 1));
}

// Codes 0 to 5 follow the +1 rule, giving texts 1 to 6. Beyond that it breaks: 6 and DRAW_ALL_NONE
// share text 8, and DRAW_ALL takes text 7 with the count, the one case that uses it.
void FriendsPanel::showToDrawWorw(int result, int count) {
    if (result >= 0 && result <= 5)
        GlobalSystem::toastKey("panel_friends_panel_draw_wind_word_" + std::to_string(result + 1));
    else if (result == 6 || result == DRAW_ALL_NONE) GlobalSystem::toastKey("panel_friends_panel_draw_wind_word_8");
    else if (result == DRAW_ALL) GlobalSystem::toastKey("panel_friends_panel_draw_wind_word_7", count);
}
