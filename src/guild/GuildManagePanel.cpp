/*
 * Runs the guild screen of a member: four tabs over one shared model, GuildOptData. The main tab
 * switches at once, while the other three send a request, and their window comes up when the
 * matching news reaches the listener set up in load. Member, applicant, guild and log rows share
 * one row class, which draws from copies of model entries cut out by 1-based position. The
 * constructor builds the controls and the log list, then raises the manage-open flag that lets
 * guild news through; closing drops the lists and lowers it again. Handlers that change the screen
 * first test instance().
 */
#include "guild/GuildManagePanel.h"

#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/FileManager.h"
#include "frame/IODefines.h"
#include "frame/LayoutLoader.h"
#include "frame/TimeText.h"
#include "frame/Toasts.h"
#include "guild/GuildOptData.h"
#include "tutorial/TutorialManager.h"
#include "guild/GuildAlertInput.h"
#include "guild/GuildContributePanel.h"
#include "guild/GuildCtrlPanel.h"
#include "guild/GuildInfoPanel.h"
#include "guild/GuildJoinPanel.h"
#include "guild/GuildMemberPanel.h"
#include "guild/GuildRequests.h"
#include "guild/GuildShopPanel.h"
#include "guild/GuildTables.h"
#include "player/PlayerOptData.h"
#include "player/PlayerRequests.h"
#include "shipgrowth/ShipGrowthRequests.h"
#include "shop/ShopRequests.h"
#include "social/ChatOptData.h"
#include "social/ChatPanel.h"
#include "social/ShieldSystem.h"
#include "toolkit/AlertFrame.h"
#include "toolkit/Amount.h"
#include "toolkit/List.h"

#include "guild.pb.h"
#include "profile/MilitaryRankDataLib.h"
#include "toolkit/TextBox.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>

using Config_LocaleText::lang;

namespace {

// The log height is used as the row's size, as the list's item height and, with the gap added, as
// the clip of the text, so a change here moves all three together.
constexpr float kRowW = 882, kMemberH = 90, kGuildH = 100, kGap = 5, kLogW = 570, kLogH = 20;

// A kind ties together the layout, the list's data source and the type that setData expects. If
// the source and the cast disagree, any_cast gives null and the row is silently left undrawn.
constexpr int KIND_MEMBER = 1, KIND_APPLY = 2, KIND_GUILD = 3, KIND_LOG = 4;
constexpr engine::Color3B kWhite{255, 255, 255}, kYellow{255, 255, 0}, kRed{255, 0, 0}, kOrange{255, 128, 51};
constexpr engine::Color3B kLogYellow{255, 255, 77}, kLogGreen{20, 255, 20};

// A null root or a missing label is passed over. Without a colour the label keeps the one it has,
// which matters when the same row is drawn again for another record.
void setText(engine::Node* root, std::string_view name, const std::string& text,
             std::optional<engine::Color3B> color = std::nullopt) {
    if (auto* l = root ? toolkit::findWidget<engine::Label>(root, name) : nullptr) {
        l->setString(text);
        if (color) l->setColor(*color);
    }
}
void show(engine::Node* root, std::string_view name, bool on) {
    if (engine::Node* n = root ? toolkit::findWidget(root, name) : nullptr) n->setVisible(on);
}
// Looks up the group first and the button inside it, because names such as "btn" and "btn_red"
// repeat from group to group and would be ambiguous from the panel's root.
engine::Button* buttonIn(engine::Node* root, std::string_view group, std::string_view button) {
    engine::Node* g = root ? toolkit::findWidget(root, group) : nullptr;
    return g ? toolkit::findWidget<engine::Button>(g, button) : nullptr;
}

// A level without a table entry gives an empty text, so the member count then reads "12/" instead
// of "12/30".
std::string limitText(int level) {
    const auto limit = GuildDataLib::getCountByLevel(level);
    return limit ? std::to_string(*limit) : std::string();
}

// Adds the picture without emptying the holder, so callers clear it first or badges would pile up.
// An unknown rank or a picture without a sprite adds nothing.
void rankBadge(engine::Node* holder, int id) {
    if (!holder) return;
    const MilitaryRankRow* rank = MilitaryRankDataLib::getDataByid(id);
    if (!rank) return;
    auto pic = FileManager::loadImg(rank->picture);
    if (!pic.sprite) return;
    pic->setScale(0.4f);
    holder->addChild(pic.sprite);
}

// Draws the icon and the number into two separate holders. Both are emptied first, because a row
// can be drawn many times.
void power(engine::Node* root, int value) {
    engine::Node* icon = toolkit::findWidget(root, "power");
    engine::Node* digits = toolkit::findWidget(root, "powerV");
    if (icon) {
        icon->removeAllChildren();
        auto pic = FileManager::loadImg(std::string(Config::UI_PATH) + "main_world_rank/icon_fight");
        if (pic.sprite) {
            if (!pic.found) pic->setContentSize(icon->contentSize());
            pic->setScale(0.8f);
            icon->addChild(pic.sprite);
        }
    }
    if (digits) {
        digits->removeAllChildren();
        auto number = engine::BitmapLabel::create(std::to_string(value), std::string(Config::RES_PATH) + "fnt/number.fnt");
        number->setName("power");
        number->setAnchorPoint({0, 0.5f});
        Amount::fit(number.get(), digits->contentSize().width, 0.8f);
        digits->addChild(number);
    }
}

void portrait(engine::Node* root, int face) {
    engine::Node* holder = toolkit::findWidget(root, "head");
    if (!holder || !holder->children().empty()) return;
    // The file name joins the player's own camp with the given face, so camp 1 and face 3 ask for
    // "Picture-1-3" plus the extension.
    auto pic = FileManager::loadImg(fmt::format("{}Picture-{}-{}{}", Config::RES_HEAD_PATH, PlayerOptData::getCamp(), face,
                                                Config::RES_FORMAT));
    if (!pic.sprite) return;
    if (!pic.found) pic->setContentSize(holder->contentSize());
    holder->addChild(pic.sprite);
}

// The donation state of a member: (text, colour) pieces.
std::vector<std::pair<std::string, engine::Color3B>> donationState(const GuildMemberData& m) {
    // The type decides the wording: 0 is no donation, and 2 and 3 double as row ids of the
    // contribution table. The result is a list of pieces because one line can mix colours.
    switch (m.donatetype()) {
        case 0: {
            const int days = m.nodonatedaycount();
            // Zero or a negative count shows the plain text without a day number.
            if (days <= 0) return {{lang("panel_guild_contriType1"), kWhite}};
            // The number shown is one above the stored count and stops at 7: a count of 3 shows 4,
            // and a count of 10 shows 7. The colour goes by the stored count, so 3 (shown as 4) is
            // white and 4 (shown as 5) is red.
            const std::string text = std::to_string(std::min(days + 1, 7)) + lang("panel_guild_contriType4");
            return {{text, days >= 4 ? kRed : kWhite}};
        }
        case 1: return {{lang("panel_guild_contriType5") + lang("Alert_Comment_txt5"), kOrange}};
        case 2:
        case 3: {
            // If the table has no such row the middle piece is empty, and the orange words around
            // it are still shown.
            const GuildContributeRow* tier = GuildContributeDataLib::getDataById(m.donatetype());
            return {{lang("panel_guild_contriType5"), kOrange},
                    {tier ? std::to_string(tier->costValue) : std::string(), kWhite},
                    {lang("panel_Military_txt_comment_18"), kOrange}};
        }
        // An unknown type gives no pieces, which leaves the state area blank.
        default: return {};
    }
}

// Sets both the shown and the hidden widgets explicitly, since the view may still carry the state
// of the record it showed before.
void drawMember(engine::Node* root, const GuildMemberData& m) {
    const bool own = m.uid() == IODefines::uid();
    // The player's own row has one pair of backgrounds and the others a second pair. Exactly one
    // pair is switched on.
    for (const char* n : {"bg1", "bgSmall1"}) show(root, n, own);
    for (const char* n : {"bg2", "bgSmall2"}) show(root, n, !own);
    if (engine::Node* rank = toolkit::findWidget(root, "junxian_img")) {
        rank->removeAllChildren();
        rankBadge(rank, m.militaryranktype());
    }
    TextBox::set(toolkit::findWidget<engine::Label>(root, "name"), m.name());
    show(root, "post", true);
    // Position 2 is written in white; other positions stand out in yellow.
    setText(root, "post", GuildManagePanel::getStrByPos(m.pos()), m.pos() == 2 ? kWhite : kYellow);
    show(root, "sign", ShieldSystem::checkShield(m.uid()));
    // Applicants use the same item layout, so the two approval buttons have to be hidden on a
    // member's row.
    show(root, "agreeBt", false);
    show(root, "refuseBt", false);
    power(root, m.power());
    setText(root, "level", lang("panel_guild_levelW"));
    setText(root, "levelV", std::to_string(m.level()));
    for (const char* n : {"contribute", "contributeV", "contriType"}) show(root, n, true);
    setText(root, "contribute", lang("panel_guild_allContribute"));
    Amount::set(toolkit::findWidget(root, "contributeV"), std::to_string(m.totalcontribute()));
    if (engine::Node* state = toolkit::findWidget(root, "contriType")) {
        state->removeAllChildren();
        // As wide as the holder: the longest state ("7 days without a donation") stays on one
        // line instead of wrapping under the next row.
        auto block = ColorLabel::create(state->contentSize().width, 20, 18);
        const std::string font(Config::RES_FONT_UI_PATH);
        for (const auto& [text, color] : donationState(m)) block->addString(text, font, color, false, 5, true);
        block->layer()->setName("state");
        block->layer()->setPosition(0, 10);
        state->addChild(block->layer());
    }
    portrait(root, m.face());
    // Despite its name, this label appears for members who are not online. The player's own row
    // does not show it, whatever the online field says.
    show(root, "online", !own && !m.online());
    if (!own && !m.online()) setText(root, "online", lang("panel_guild_online"));
}

// Reuses the member layout for somebody who has not joined yet: position, contribution and online
// state are hidden, and the agree and refuse buttons take their place.
void drawApplicant(engine::Node* root, const GuildApplyData& a) {
    for (const char* n : {"bg1", "bgSmall1", "online", "post", "contribute", "contributeV", "contriType", "sign"})
        show(root, n, false);
    for (const char* n : {"bg2", "bgSmall2", "agreeBt", "refuseBt"}) show(root, n, true);
    TextBox::set(toolkit::findWidget<engine::Label>(root, "name"), a.name());
    setText(root, "level", lang("panel_guild_level"));
    setText(root, "levelV", std::to_string(a.level()));
    power(root, a.power());
    portrait(root, a.face());
    if (engine::Node* rank = toolkit::findWidget(root, "junxian_img")) {
        // The rank is checked before the holder is emptied, so an unknown rank leaves the holder's
        // present content alone.
        if (MilitaryRankDataLib::getDataByid(a.militaryrank())) {
            rank->removeAllChildren();
            rankBadge(rank, a.militaryrank());
        }
    }
    toolkit::setCaption(toolkit::findWidget(root, "agreeBt"), lang("panel_guild_agree"));
    toolkit::setCaption(toolkit::findWidget(root, "refuseBt"), lang("panel_guild_refuse"));
    // The id is copied because the record reference ends with this call, while the button handlers
    // run at some later tap. Drawing the row again replaces them with handlers for the new
    // applicant.
    const std::string uid = a.uid();
    // The second argument is the decision: 0 agrees and 1 refuses. The refuse-all button in the
    // constructor sends 2.
    if (auto* b = buttonIn(root, "agreeBt", "btn_red"))
        b->onClicked([uid](engine::Button&) { SocketSender::setGuildApproval(uid, 0); });
    if (auto* b = buttonIn(root, "refuseBt", "btn_blue"))
        b->onClicked([uid](engine::Button&) { SocketSender::setGuildApproval(uid, 1); });
}

// A guild row or the search card: the join screen's drawing without its button.
void drawGuild(engine::Node* root, const GuildRecord& r, bool card) {
    // The more row is an entry of the guild list like the others, told apart by isBottom, so it
    // has to branch off before the guild's fields are drawn.
    if (r.isBottom) {
        GuildJoinPanel::drawMoreRow(root);
        return;
    }
    GuildJoinPanel::drawGuild(root, r, card);
    // Comes after the shared drawing, so that it overrules whatever state that left the button in.
    show(root, "cancelBt", false);
}

// Segments of a log line after its time.
struct Piece {
    std::string text;
    engine::Color3B color;
    // Marked pieces are names and get a space on both sides when the line is put together.
    bool marked = false;
};

// Turns an entry into coloured pieces by its type, each type giving its parameters their own
// meaning. Type 0, for instance, reads name, words, param 0 in green, words.
std::vector<Piece> logPieces(const GuildLogData& l) {
    // An entry may carry fewer parameters than its type uses; a missing one reads as empty text
    // instead of running past the end.
    auto param = [&](int i) { return i < l.param_size() ? l.param(i) : std::string(); };
    auto posText = [&](int i) {
        // Positions arrive as text. Text that is not a number, or a number without a position
        // name, gives an empty piece.
        const auto v = Convert::asInt(param(i));
        return v ? GuildManagePanel::getStrByPos(*v) : std::string();
    };
    const Piece name{l.name(), kLogYellow, true};
    auto key = [](const char* k, engine::Color3B c = kWhite) { return Piece{lang(k), c, false}; };
    switch (l.type()) {
        case 0: return {name, key("panel_guild_contributeA"), {param(0), kLogGreen}, key("panel_guild_contributeB")};
        case 1: return {{posText(0), kWhite}, name, key("panel_guildLog_agree"), {param(1), kLogYellow, true}, key("panel_guild_btn1")};
        case 2: return {{posText(0), kWhite}, name, key("panel_guildLog_refuse"), {param(1), kLogYellow, true}, key("panel_guild_btn1")};
        case 3: return {name, key("panel_guildLog_leave", kLogYellow)};
        case 4: return {{posText(0), kWhite}, name, key("panel_guildLog_make"), {param(1), kLogYellow, true}, key("panel_guildLog_delete")};
        case 5: return {key("panel_guild_pos0"), name, key("panel_guildLog_duty"), {param(0), kLogYellow, true}, key("panel_guildLog_leader")};
        case 6: return {key("panel_guild_pos0"), name, key("panel_guildLog_unduty"), {param(0), kLogYellow, true}, key("panel_guildLog_unleader")};
        case 7: return {name, key("panel_guildLog_givePos"), {param(0), kLogYellow, true}};
        case 8:
            // With two or more parameters the level is the second one; with a single parameter it
            // is the first.
            return {{posText(0), kWhite}, name, key("panel_guildLog_upgrade"),
                    {l.param_size() >= 2 ? param(1) : param(0), kLogGreen}, key("panel_guildLog_level")};
        case 9: return {name, key("panel_guild_btn1")};
        case 10: return {key("panel_guild_change_2"), {param(0), kLogYellow}};
        // An entry of an unknown type still gets a row, which then holds its time alone.
        default: return {};
    }
}

// The plain text and the coloured label both go through here, so they space names alike: a marked
// "Ann" becomes " Ann ".
std::string pieceText(const Piece& p) { return p.marked ? " " + p.text + " " : p.text; }

// A row keeps the kind it was made with. Member, applicant and guild rows load a layout once and
// repaint it, while a log row is an empty node whose line is rebuilt for every record.
class GuildRow : public ListItem {
public:
    explicit GuildRow(int kind) : m_kind(kind) {
        // Log rows have no layout file, so they get a bare node of the row's size and leave before
        // the loading below.
        if (kind == KIND_LOG) {
            m_root = std::make_shared<engine::Node>();
            m_root->setContentSize({kLogW, kLogH});
            return;
        }
        auto group = LayoutLoader::load(std::string(Config::LAYOUT_PATH) +
                                        (kind == KIND_GUILD ? GuildJoinPanel::ITEM_LAYOUT : GuildManagePanel::MEMBER_ITEM_LAYOUT));
        group->setContentSize({kRowW, kind == KIND_GUILD ? kGuildH : kMemberH});
        m_root = group;
    }
    engine::Node::Ptr view() override { return m_root; }
    int getIndex() const override { return m_index; }
    // Can be called repeatedly on one row with different records. A record of another type than
    // the kind expects changes the index but not the picture.
    void setData(const std::any& record, int index) override {
        m_index = index;
        engine::Node* root = m_root.get();
        switch (m_kind) {
            case KIND_MEMBER:
                if (const auto* m = std::any_cast<GuildMemberData>(&record)) drawMember(root, *m);
                break;
            case KIND_APPLY:
                if (const auto* a = std::any_cast<GuildApplyData>(&record)) drawApplicant(root, *a);
                break;
            case KIND_GUILD:
                // The list holds shared pointers, so two things are checked: that the record has
                // this type and that the pointer is not null.
                if (const auto* r = std::any_cast<GuildRecordPtr>(&record); r && *r) {
                    // The more row is animated when pressed, and the same view may next show a
                    // guild. Stopping the actions and restoring the scale keeps a half-finished
                    // press off the new content.
                    root->stopAllActions();
                    root->setScale(1);
                    drawGuild(root, **r, false);
                }
                break;
            default:
                if (const auto* l = std::any_cast<GuildLogData>(&record)) {
                    // Without this the new line would be drawn over the previous entry's line.
                    root->removeAllChildren();
                    auto line = GuildManagePanel::createLogLabel(*l);
                    line->setName("line");
                    root->addChild(line);
                }
                break;
        }
    }

private:
    int m_kind;
    engine::Node::Ptr m_root;
    int m_index = 0;
};

// Copies the entries from..to, counted from 1 with both ends included, and cuts the range to what
// exists. With 7 entries, 6..10 gives the sixth and seventh; a start of 0 is taken as 1, and a
// start past the end gives an empty result.
template <class T>
std::vector<std::any> slice(const std::vector<T>& v, int from, int to) {
    std::vector<std::any> out;
    for (int i = std::max(1, from); i <= to && static_cast<std::size_t>(i) <= v.size(); ++i)
        out.emplace_back(v[static_cast<std::size_t>(i - 1)]);
    return out;
}

}  // namespace

void GuildManagePanel::open() { openOne(); }

void GuildManagePanel::onCloseBtnClicked() { close(); }

// Names the positions 0 to 2 for member rows and the log; other numbers give an empty text.
// Position 2 is the one that is kept from the manage button and the check tab.
std::string GuildManagePanel::getStrByPos(int pos) {
    switch (pos) {
        case 0: return lang("panel_guild_pos0");
        case 1: return lang("panel_guild_pos1");
        case 2: return lang("panel_guild_pos2");
        default: return {};
    }
}

std::string GuildManagePanel::logTime(const GuildLogData& log) {
    const std::int64_t t = log.time();
    // The offset is added by hand and the sum is then broken down as UTC, so the zone is not
    // applied twice. It is asked for the entry's own time, not for the present. With an offset of
    // 3600, time 0 prints as "01-01 01:00".
    const std::time_t local = static_cast<std::time_t>(t + GlobalSystem::deviceOffset(t));
    std::tm tm{};
    gmtime_r(&local, &tm);
    char buf[32];
    // The format gives 11 characters and the closing zero, well within the buffer.
    std::strftime(buf, sizeof buf, "%m-%d %H:%M", &tm);
    return buf;
}

// The same words as the coloured label, as one plain string.
std::string GuildManagePanel::logText(const GuildLogData& log) {
    std::string out = logTime(log) + " ";
    for (const Piece& p : logPieces(log)) out += pieceText(p);
    return out;
}

std::shared_ptr<engine::Node> GuildManagePanel::logLine(float width, const std::vector<std::pair<std::string, engine::Color3B>>& runs) {
    auto block = ColorLabel::create(width, kLogH, 18);
    const std::string font(Config::RES_FONT_UI_PATH);
    // Missing parameters and unknown positions end up as empty runs, which are left out here.
    for (const auto& [text, colour] : runs)
        if (!text.empty()) block->addString(text, font, colour, false, 5, true);
    // The block is hung inside this holder rather than returned itself, because the list places
    // the holder by its centre. For a 570 by 20 row the block's corner lies at (-285, 10).
    auto holder = std::make_shared<engine::Node>();
    // A row's origin is its centre; the block hangs from its top-left corner. A long or many-line
    // name shows its first line only: the row keeps to its line and the gap below it, which the
    // 18-point runs reach into.
    TextBox::addClipped(holder.get(), *block, {-kLogW / 2, kLogH / 2}, width, kLogH + kGap);
    return holder;
}

// The time is the first run, in white and with a space after it. The text is 550 wide, a little
// less than the 570 of the row.
std::shared_ptr<engine::Node> GuildManagePanel::createLogLabel(const GuildLogData& log) {
    std::vector<std::pair<std::string, engine::Color3B>> runs{{logTime(log) + " ", kWhite}};
    for (const Piece& p : logPieces(log)) runs.emplace_back(pieceText(p), p.color);
    return logLine(550, runs);
}

GuildManagePanel::GuildManagePanel()
    : SinglePanel(LAYOUT, 0, {"panel_guildJoin/panel_guildJoin", "panel_dock/panel_dock", "panel_friend_mail/panel_friend_mail"}) {
    setShadowClose(false);
    onClicked(need<engine::Button>("btn_close"), [] { onCloseBtnClicked(); });
    static const char* const tabKeys[] = {"panel_guild_btn4", "panel_guild_btn5", "panel_guild_btn6", "panel_guild_btn8"};
    // Tab numbers start at 1, so the key of tab t is at t - 1; the layout's groups are named
    // "btn_1" and so on by the same number.
    for (int t = TAB_MAIN; t <= TAB_LIST; ++t) {
        engine::Node* g = need("btn_" + std::to_string(t));
        toolkit::setCaption(g, lang(tabKeys[t - 1]));
        auto* b = g ? toolkit::findWidget<engine::Button>(g, "btn") : nullptr;
        if (!b) continue;
        // The third picture is the disabled one and equals the pressed one. showTab disables the
        // open tab's button, which therefore goes on looking pressed.
        b->setImages("#Note-the-normal_03.png", "#Note-to-press_03.png", "#Note-to-press_03.png");
        b->setEnabled(false);
        onClicked(b, [t] {
            switch (t) {
                case TAB_MAIN: onTabBtnMain(); break;
                // Asks for the members and leaves the window as it is; the Members news later
                // brings the tab to the front through onTabMember.
                case TAB_MEMBER: SocketSender::getMemberList(); break;
                case TAB_CHECK:
                    // Position 2 may not see applicants: it gets a message, no request goes out
                    // and the tab stays where it is.
                    if (GuildOptData::getGuildPos() == 2) GlobalSystem::toastKey("panel_guild_cannotChenck");
                    else SocketSender::getGuildApplyList();
                    break;
                default:
                    // Starts the list over. The page has to be set back to 1 before the request,
                    // which reads it from the model.
                    GuildOptData::setIsAllData(false);
                    GuildOptData::setGuildListPage(1);
                    SocketSender::getGuildList(GuildOptData::getGuildListPage());
                    break;
            }
        });
    }
    engine::Node* listWin = need("listWindow");
    if (engine::Node* g = listWin ? toolkit::findWidget(listWin, "listSearchBt") : nullptr) {
        toolkit::setCaption(g, lang("panel_guild_search"));
        onClicked(toolkit::findWidget<engine::Button>(g, "btn"), [this] { searchGuild(); });
    }
    if (engine::Node* bg = listWin ? toolkit::findWidget(listWin, "listEditBg") : nullptr) {
        m_idBox = engine::EditBox::create(bg->contentSize());
        m_idBox->setName("guildId");
        m_idBox->setPlaceholder(lang("panel_guild_inputID"));
        m_idBox->setMaxLength(GuildJoinPanel::ID_LIMIT);
        m_idBox->setSensitive(true);
        m_idBox->setReturnKey(engine::ReturnKey::Done);
        // The input is added beside its background, not inside it, so it takes the background's
        // position within their common parent.
        m_idBox->setPosition(bg->position());
        bg->parent()->addChild(m_idBox);
    }
    engine::Node* main = need("guildWindow");
    // The tap is a plain function pointer, so the lambdas in the table cannot capture the panel;
    // they work through static calls.
    struct MainButton {
        const char* group;
        const char* button;
        const char* key;
        void (*tap)();
    };
    static const MainButton buttons[] = {
        {"chatBt", "btn_red", "panel_guild_chat", [] { ChatPanel::open(ChatPanel::TAB_GUILD); }},
        {"manageBt", "btn_red", "panel_guild_manage", [] { GuildCtrlPanel::open(); }},
        {"contributeBt", "btn_blue", "panel_guild_contribute", [] { GuildContributePanel::open(); }},
        {"infoBt", "btn_blue", "panel_guild_info", [] { GuildInfoPanel::open(); }},
        {"shopBt", "btn_blue", "panel_guild_btn7",
         [] {
             // The shop's paper pieces, bag and goods are requested before the shop opens, so the
             // answers are already on their way.
             SocketSender::GetPaperPiece();
             SocketSender::getBagItemData();
             SocketSender::getShopItemData();
             GuildShopPanel::open();
         }},
        {"fubenBt", "btn_red", "panel_guild_fuben", [] { GlobalSystem::toastKey("ui_main_function_disabled"); }},
    };
    for (const MainButton& mb : buttons) {
        engine::Node* g = main ? toolkit::findWidget(main, mb.group) : nullptr;
        toolkit::setCaption(g, lang(mb.key));
        auto* b = g ? toolkit::findWidget<engine::Button>(g, mb.button) : nullptr;
        // This button gets a grey disabled picture because redraw disables it for position 2.
        if (b && std::string_view(mb.group) == "manageBt")
            b->setImages("#Normal-discharge-red-button_03.png", "#Press-the-red-button_03.png", "#the_gray_button.png");
        onClicked(b, mb.tap);
    }
    // The log belongs to the main tab, which needs no request, so its list is built here. The
    // other three lists are made when their tab is first shown.
    addItemToLogList();
    if (engine::Node* check = getChild("checkWindow")) {
        engine::Node* g = toolkit::findWidget(check, "refuseBt");
        toolkit::setCaption(g, lang("panel_guild_allrefu"));
        // Refuses all applicants at once: the id "0" stands in for a player and the decision is 2.
        onClicked(g ? toolkit::findWidget<engine::Button>(g, "btn_blue") : nullptr,
                  [] { SocketSender::setGuildApproval("0", 2); });
    }
    redraw();
    // Until this is set, the guild news listener ignores whatever arrives.
    GuildOptData::setManageIsOpen(true);
    // The chat listener reports changes; the state that was there before the screen opened has to
    // be read once.
    flagShow(ChatOptData::getGuildNew());
    GuildJoinPanel::wireRulesLine(*this);
    onTabBtnMain();
    TutorialManager::RunStep();
}

void GuildManagePanel::closing() {
    // The lists are dropped before their containers are emptied below, so that no list is left
    // holding on to rows that have been taken away.
    for (auto* l : {&m_memberList, &m_applyList, &m_guildList, &m_logList}) dropList(*l);
    for (const char* c : {"checkScrollList", "logScroll"})
        if (engine::Node* n = getChild(c)) n->removeAllChildren();
    for (const char* w : {"memberWindow", "listWindow"})
        if (engine::Node* n = getChild(w) ? toolkit::findWidget(getChild(w), "listScroll") : nullptr) n->removeAllChildren();
    m_idBox.reset();
    // From here on the listener in load skips guild news, until the next opening raises the flag
    // again.
    GuildOptData::setManageIsOpen(false);
    GuildOptData::setIsAllData(false);
    // The base close then takes the panel off the stack from wherever it stands, also under a
    // popup opened above it.
}

// Makes the list on the first call and restarts it on later ones, when the sizes, count and kind
// are ignored. Without a container the list stays null, and the next call tries again.
void GuildManagePanel::resetList(std::shared_ptr<List>& list, engine::Node* container, float width, float height, int count,
                                 int kind) {
    if (list) {
        list->reset();
        return;
    }
    if (!container) return;
    List::Options o;
    o.container = container;
    o.direction = List::DIRECTION_V;
    o.gap = kGap;
    o.item_width = width;
    o.item_height = height;
    o.max_display = count;
    o.inertial = true;
    o.donot_play = true;
    o.create_item_func = [kind] { return std::make_shared<GuildRow>(kind); };
    switch (kind) {
        case KIND_MEMBER:
            // Each read goes to the model at that moment, not to a stored snapshot, so a reset is
            // enough to show changed data. The applicant, guild and log lists work the same way.
            o.get_data = [](int from, int to) { return slice(GuildOptData::getMemberList(), from, to); };
            o.get_data_count = [] { return static_cast<int>(GuildOptData::getMemberList().size()); };
            o.onTap = [this](ListItem& item, int index, float, float) {
                // The handler holds a raw panel pointer, so a tap that comes while this panel is
                // not the open one is dropped.
                if (instance() != this) return;
                // The tapped row's sign node is handed over before the member popup opens, as a
                // shared pointer, so it stays valid even if the row is removed meanwhile.
                if (engine::Node* sign = toolkit::findWidget(item.view().get(), "sign"))
                    ShieldSystem::setCurSign(sign->shared_from_this());
                GuildMemberPanel::open(index);
            };
            break;
        case KIND_APPLY:
            o.get_data = [](int from, int to) { return slice(GuildOptData::getApplylist(), from, to); };
            o.get_data_count = [] { return static_cast<int>(GuildOptData::getApplylist().size()); };
            // A tap on the row itself does nothing; the decision is made with the row's two
            // buttons.
            o.onTap = [](ListItem&, int, float, float) {};
            break;
        case KIND_GUILD:
            o.get_data = [](int from, int to) { return slice(GuildOptData::getGuildList(), from, to); };
            o.get_data_count = [] { return static_cast<int>(GuildOptData::getGuildList().size()); };
            o.onTap = [this](ListItem& item, int index, float, float) {
                if (instance() != this) return;
                // The record is fetched again by index, as the model may have changed since the
                // row was drawn. Guild rows ignore the tap; the more row goes on to ask for the
                // next page.
                const GuildRecordPtr r = GuildOptData::getGuildByIndex(index);
                if (!r || !r->isBottom) return;
                GuildJoinPanel::pressMoreRow(*item.view());
            };
            break;
        default:
            o.get_data = [](int from, int to) { return slice(GuildOptData::getLogList(), from, to); };
            o.get_data_count = [] { return static_cast<int>(GuildOptData::getLogList().size()); };
            o.onTap = [](ListItem&, int, float, float) {};
            break;
    }
    list = List::create(o);
}

void GuildManagePanel::addItemToMemberList() {
    engine::Node* w = getChild("memberWindow");
    resetList(m_memberList, w ? toolkit::findWidget(w, "listScroll") : nullptr, kRowW, kMemberH, 5, KIND_MEMBER);
}

void GuildManagePanel::addItemToApplyList() { resetList(m_applyList, getChild("checkScrollList"), kRowW, kMemberH, 5, KIND_APPLY); }

void GuildManagePanel::addItemToGuildList() {
    engine::Node* w = getChild("listWindow");
    resetList(m_guildList, w ? toolkit::findWidget(w, "listScroll") : nullptr, kRowW, kGuildH, 5, KIND_GUILD);
}

void GuildManagePanel::addItemToLogList() { resetList(m_logList, getChild("logScroll"), kLogW, kLogH, 8, KIND_LOG); }

// Switches buttons and windows and loads nothing. The windows stand in the order of the tab
// numbers. Since the open tab's button is disabled, tapping it again cannot send its request
// twice.
void GuildManagePanel::showTab(int tab) {
    m_tab = tab;
    static const char* const windows[] = {"guildWindow", "memberWindow", "checkWindow", "listWindow"};
    for (int t = TAB_MAIN; t <= TAB_LIST; ++t) {
        if (auto* b = buttonIn(layout(), "btn_" + std::to_string(t), "btn")) b->setEnabled(t != tab);
        if (engine::Node* w = getChild(windows[t - 1])) w->setVisible(t == tab);
    }
}

void GuildManagePanel::onTabBtnMain() {
    if (instance()) instance()->showTab(TAB_MAIN);
}

// Runs when member data arrives, so that news brings this tab to the front from whichever tab is
// open.
void GuildManagePanel::onTabMember() {
    if (!instance()) return;
    instance()->showTab(TAB_MEMBER);
    instance()->addItemToMemberList();
}

void GuildManagePanel::onTabCheck() {
    if (!instance()) return;
    instance()->showTab(TAB_CHECK);
    instance()->addItemToApplyList();
    // Refuse-all makes sense with at least one applicant, so it is hidden when the list is empty.
    show(instance()->getChild("checkWindow"), "refuseBt", !GuildOptData::getApplylist().empty());
}

void GuildManagePanel::onTabBtnList() {
    if (!instance()) return;
    instance()->showTab(TAB_LIST);
    engine::Node* w = instance()->getChild("listWindow");
    // Undoes a search, which hides the list and shows the result card in the same window.
    show(w, "result", false);
    show(w, "listScroll", true);
    instance()->addItemToGuildList();
}

// Used for a further page: the current rows are updated without a reset. The first page goes
// through onTabBtnList, which starts the list over.
void GuildManagePanel::addGuildData() {
    if (instance() && instance()->m_guildList) instance()->m_guildList->updateCurrentItems();
}

// Borrows the join screen's card but passes this screen's own drawing, which hides the "cancelBt"
// group.
void GuildManagePanel::showSearchResult() {
    if (instance()) GuildJoinPanel::showSearchCard(instance()->getChild("listWindow"), drawGuild);
}

// The listeners capture no panel, so they can be registered once and outlive many openings and
// closings of the screen.
void GuildManagePanel::load() {
    SinglePanel::load();
    EventManager::addEventListener(EventDefines::EVENT_GUILD_DATA_FLAG, [](const GuildOptData::GuildNews& news) {
        if (!GuildOptData::getManageIsOpen()) return;
        switch (news) {
            case GuildOptData::GuildNews::ListPage: addGuildData(); break;
            case GuildOptData::GuildNews::FirstPage: onTabBtnList(); break;
            case GuildOptData::GuildNews::Search:
                // The join list shows a search where both are open.
                if (!GuildOptData::getJoinIsOpen()) showSearchResult();
                break;
            case GuildOptData::GuildNews::Data: updateUI(); break;
            case GuildOptData::GuildNews::Members:
                onTabMember();
                // The tab comes first, so its list exists by the time the redraw updates it. The
                // redraw also refreshes the member count in the info bar.
                updateUI();
                break;
            case GuildOptData::GuildNews::Applicants:
                onTabCheck();
                updateUI();
                break;
            default: break;
        }
    });
    // This listener does not look at the manage-open flag; flagShow itself returns when there is
    // no panel.
    EventManager::addEventListener(EventDefines::EVENT_GUILD_CHAT_FALG, [](const bool& on) {
        flagShow(on);
    });
}

void GuildManagePanel::flagShow(bool on) {
    if (!instance()) return;
    show(instance()->getChild("guildWindow"), "chatFlag", on);
}

void GuildManagePanel::updateUI() {
    if (instance()) instance()->redraw();
}

// Refills the info bar, the notice and the existing lists from the model without changing the tab.
// It can run at any time while the panel is open.
void GuildManagePanel::redraw() {
    if (auto* b = buttonIn(getChild("guildWindow"), "manageBt", "btn_red")) b->setEnabled(GuildOptData::getGuildPos() != 2);
    engine::Node* info = getChild("infoBar");
    if (engine::Node* icon = info ? toolkit::findWidget(info, "icon") : nullptr) {
        icon->removeAllChildren();
        // If the badge's frame is missing, a placeholder of the icon's size is drawn instead.
        auto s = engine::Sprite::createWithFrame(engine::SpriteFrameCache::instance().getOrPlaceholder(
            "badge_B_" + std::to_string(GuildOptData::getGuildMedal()) + ".png", icon->contentSize()));
        s->setName("badge");
        icon->addChild(s);
    }
    const int level = GuildOptData::getGuildLevel();
    // Reads as members over the level's limit, such as "12/30", and is used again for the caption
    // of the member window.
    const std::string members = std::to_string(GuildOptData::getGuildMembercount()) + "/" + limitText(level);
    // A name the model does not have yet is shown as blank; the declaration and the notice are
    // handled in the same way.
    TextBox::set(toolkit::findWidget<engine::Label>(info, "name"), GuildOptData::getGuildName().value_or(""));
    setText(info, "declaration", lang("panel_guild_declarationMao"));
    TextBox::set(toolkit::findWidget<engine::Label>(info, "declarationV"), GuildOptData::getGuildDeclaration().value_or(""));
    setText(info, "active", lang("panel_guild_infoActive"));
    Amount::set(toolkit::findWidget(info, "activeV"), std::to_string(GuildOptData::getGuildExp()));
    setText(info, "level", lang("panel_guild_level", level));
    setText(info, "levelV", std::to_string(level));
    setText(info, "member", lang("panel_guild_member"));
    setText(info, "memberV", members);
    engine::Node* main = getChild("guildWindow");
    setText(main, "noticeTitle", lang("panel_guild_noticeTitle"));
    // The notice may hold lines (Return makes one in the leader's input): they read down from the
    // box's top, under its caption, as many as the box holds.
    if (auto* notice = toolkit::findWidget<engine::Label>(main, "noticeContent")) {
        notice->setVerticalAlignment(engine::VerticalAlign::Top);
        TextBox::set(notice, GuildOptData::getGuildNotify().value_or(""));
    }
    setText(getChild("memberWindow"), "memberLabel", lang("panel_guild_member") + members);
    // Members and applicants are updated in place, while the log restarts. The guild list is left
    // out because its own page news refreshes it.
    if (m_memberList) m_memberList->updateCurrentItems();
    if (m_applyList) m_applyList->updateCurrentItems();
    if (m_logList) m_logList->reset();
}

// Sends the text as typed, with no check here; without an input box the request carries an empty
// text.
void GuildManagePanel::searchGuild() { SocketSender::searchGuild(m_idBox ? m_idBox->text() : std::string()); }

void GuildManagePanel::modifyDeclaration() {
    // The input starts with the present declaration, or with the "no declaration" words when there
    // is none. The callback runs on confirmation and sends nothing if the input has no content to
    // give.
    GuildAlertInput::open([] {
        if (const auto text = GuildAlertInput::getEditContent()) SocketSender::ModifyDeclaration(*text);
    }, lang("panel_guild_declaration"), GuildOptData::getGuildDeclaration().value_or(lang("panel_guild_noDeclaration")),
                          DECLARATION_LIMIT);
}

void GuildManagePanel::modifyNotice() {
    GuildAlertInput::open([] {
        if (const auto text = GuildAlertInput::getEditContent()) SocketSender::ModifyNotify(*text);
    }, lang("panel_guild_notice"), GuildOptData::getGuildNotify().value_or(lang("panel_guild_noNotify")), NOTICE_LIMIT);
}

// Asks for confirmation before the guild is dissolved.
void GuildManagePanel::dimiss() {
    AlertFrame::Options o;
    o.text = lang("panel_guild_demissDes");
    o.okText = lang("alert_ok");
    o.cancelText = lang("alert_cancel");
    o.title = lang("panel_guild_demiss");
    o.panelType = Config::PANELTYPE_LVL_3;
    o.onOk = [] {
        // The count is read when OK is tapped, not when the question opens, so somebody who joined
        // in between still blocks it. With more than one member a message appears and nothing is
        // sent.
        if (GuildOptData::getGuildMembercount() == 1) SocketSender::GuildDimiss();
        else GlobalSystem::toastKey("panel_guild_dismissOnlyOne");
    };
    AlertFrame::open(std::move(o));
}

void GuildManagePanel::checkSetting() { GuildCheckSettingPanel::open(); }
