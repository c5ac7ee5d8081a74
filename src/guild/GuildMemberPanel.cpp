/*
 * Shows one guild member at a time, turns taps on the card into guild requests, and carries the
 * smaller popup opened from the card's friendBt button. The card keeps only a row number; draw()
 * and the actions look the member up anew through GuildOptData, so a list replaced by a reply is
 * picked up at the next call. Paging changes the number and redraws, and a Members news redraws
 * through updateUI(). Confirmed requests that name a member carry a copy of the uid, since the
 * list may change while the question is up. The popup keeps its target in statics.
 */
#include "guild/GuildMemberPanel.h"

#include "engine/Label.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/FileManager.h"
#include "frame/IODefines.h"
#include "frame/Toasts.h"
#include "guild/GuildManagePanel.h"
#include "guild/GuildOptData.h"
#include "guild/GuildRequests.h"
#include "lineup/MarineSystem.h"
#include "player/PlayerOptData.h"
#include "social/FriendSendMessage.h"
#include "social/ShieldSystem.h"
#include "social/SocialRequests.h"
#include "toolkit/AlertFrame.h"
#include "toolkit/Amount.h"
#include "toolkit/QualitySystem.h"
#include "profile/MilitaryRankDataLib.h"
#include "toolkit/TextBox.h"

#include <fmt/format.h>

using Config_LocaleText::lang;

// Row in the member list, counted from 1. Closing the card leaves it alone, which is why
// getTargetName() still answers afterwards. The 0 set by load() matches no member.
int GuildMemberPanel::s_index = 0;
std::string GuildFriendPanel::s_uid, GuildFriendPanel::s_name;

namespace {

constexpr engine::Color3B kWhite{255, 255, 255}, kYellow{255, 255, 0};
constexpr int kInviteLevel = 20;
// The groups draw() hides before it picks the ones to show. A group that draw() can show has to be
// listed here too, or it would stay visible after paging to a member it does not apply to.
constexpr const char* kActions[] = {"demise", "setDeputy", "fireDeputy", "expel", "exit", "friendBt", "lineup", "return1"};

// A label missing from the layout is skipped. Without a colour the label keeps the one it has.
void setText(BasePanel& p, std::string_view name, const std::string& text, std::optional<engine::Color3B> color = {}) {
    if (auto* l = p.getChild<engine::Label>(name)) {
        l->setString(text);
        if (color) l->setColor(*color);
    }
}

// The callback runs later than this call, so callers capture what it needs by value instead of
// holding a member pointer into the list.
void confirm(const std::string& text, const std::string& title, std::function<void()> onOk, int panelType) {
    AlertFrame::Options o;
    o.text = text;
    o.okText = lang("alert_ok");
    o.cancelText = lang("alert_cancel");
    o.title = title;
    o.panelType = panelType;
    o.onOk = std::move(onOk);
    AlertFrame::open(std::move(o));
}

}  // namespace

// Face 10325 has "3" as its third digit and gives portrait 3; face 47 has two digits and gives
// portrait 1. The camp in the path is the own player's, not the member's.
std::string GuildMemberPanel::headPath(int face) {
    const std::string digits = std::to_string(face);
    const std::string pick = digits.size() >= 3 ? digits.substr(2, 1) : "1";
    return fmt::format("{}person-{}-{}{}", Config::RES_HEAD_PATH, PlayerOptData::getCamp(), pick, Config::RES_FORMAT);
}

void GuildMemberPanel::load() {
    SinglePanel::load();
    // Other news is ignored. The open mark is checked as well, so a member list that arrives for
    // another screen costs nothing here.
    EventManager::addEventListener(EventDefines::EVENT_GUILD_DATA_FLAG, [](const GuildOptData::GuildNews& news) {
        if (news == GuildOptData::GuildNews::Members && GuildOptData::getMemberIsOpen()) updateUI();
    });
    s_index = 0;
}

void GuildMemberPanel::open(int index) { openOne(index); }

void GuildMemberPanel::OnReturn() { close(); }

std::string GuildMemberPanel::getTargetName() {
    const GuildMemberData* m = GuildOptData::getMemberByIndex(s_index);
    return m ? m->name() : std::string();
}

GuildMemberPanel::GuildMemberPanel(int index) : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, {"panel_vip_introduce/panel_vip_introduce"}) {
    // Has to come first: the arrows and draw() below read it.
    s_index = index;
    // One row of the action table: the group node, the button inside it, the caption's text key
    // and the method to run. A null method means the button just closes the card.
    struct Control {
        const char* group;
        const char* button;
        const char* key;
        void (GuildMemberPanel::*action)();
    };
    static const Control controls[] = {
        {"demise", "btn_blue", "panel_guild_demise", &GuildMemberPanel::demise},
        {"setDeputy", "btn_blue", "panel_guild_setDeputy", &GuildMemberPanel::setDeputy},
        {"fireDeputy", "btn_blue", "panel_guild_fireDeputy", &GuildMemberPanel::fireDeputy},
        {"expel", "btn_blue", "panel_guild_expel", &GuildMemberPanel::expel},
        {"exit", "btn_blue", "panel_guild_exit", &GuildMemberPanel::exit},
        {"lineup", "btn_red", "panel_guild_lineup", &GuildMemberPanel::lineup},
        {"return1", "btn_red", "panel_guild_return", nullptr},
        {"friendBt", "btn_blue", "panel_friends_panel_1_comment_2", &GuildMemberPanel::openFriendOperation},
    };
    for (const Control& c : controls) {
        engine::Node* g = need(c.group);
        toolkit::setCaption(g, lang(c.key));
        auto* b = g ? toolkit::findWidget<engine::Button>(g, c.button) : nullptr;
        if (c.action) onClicked(b, [this, a = c.action] { (this->*a)(); });
        else onClicked(b, [] { OnReturn(); });
    }
    onClicked(need<engine::Button>("closeBt"), [] { OnReturn(); });
    onClicked(need<engine::Button>("previousBt"), [this] { previous(); });
    onClicked(need<engine::Button>("nextBt"), [this] { next(); });
    const int count = static_cast<int>(GuildOptData::getMemberList().size());
    // With five members, row 1 hides the previous arrow and row 5 hides the next one; a single
    // member hides both.
    if (auto* p = getChild("previousBt")) p->setVisible(s_index > 1);
    if (auto* n = getChild("nextBt")) {
        n->setVisible(s_index < count);
        n->setRotation(180);
    }
    // From here on the listener set in load() may redraw the card; closing() takes the mark back.
    GuildOptData::setMemberIsOpen(true);
    draw();
}

void GuildMemberPanel::closing() {
    GuildOptData::setMemberIsOpen(false);
    ShieldSystem::setCurSign(nullptr);
}

void GuildMemberPanel::updateUI() {
    if (instance()) instance()->draw();
}

// Redraws the whole card for the current row. All action groups are hidden first, so a row without
// a member ends with no action on offer, and nothing from the member shown before is left over.
void GuildMemberPanel::draw() {
    const GuildMemberData* m = GuildOptData::getMemberByIndex(s_index);
    for (const char* a : kActions)
        if (engine::Node* g = getChild(a)) g->setVisible(false);
    if (!m) return;
    TextBox::set(getChild<engine::Label>("name"), m->name());
    // Position 2, the ordinary member, is white; the other positions stand out in yellow.
    setText(*this, "post", GuildManagePanel::getStrByPos(m->pos()), m->pos() == 2 ? kWhite : kYellow);
    setText(*this, "power", lang("panel_guildMember_power"));
    Amount::set(getChild("powerV"), std::to_string(m->power()));
    setText(*this, "level", lang("panel_guildMember_level"));
    setText(*this, "levelV", std::to_string(m->level()));
    setText(*this, "contribute", lang("panel_guild_oneContribute"));
    Amount::set(getChild("contributeV"), std::to_string(m->contribute()));
    setText(*this, "allContribute", lang("panel_guildMember_allContribute"));
    Amount::set(getChild("allContributeV"), std::to_string(m->totalcontribute()));
    setText(*this, "junxian", lang("panel_guildMember_junxian"));
    const MilitaryRankRow* rank = MilitaryRankDataLib::getDataByid(m->militaryranktype());
    if (engine::Node* holder = getChild("junxian_img")) {
        // Emptied first, since draw() runs again at each paging and the pictures would pile up.
        holder->removeAllChildren();
        if (rank)
            if (auto pic = FileManager::loadImg(rank->picture); pic.sprite) holder->addChild(pic.sprite);
    }
    // Without a rank row the text is cleared, so the rank of the member shown before does not
    // remain. A quality with no colour of its own falls back to white.
    setText(*this, "junxianV", rank ? rank->name : std::string(),
            rank ? QualitySystem::getColorByQuality(rank->quality).value_or(kWhite) : kWhite);
    if (engine::Node* head = getChild("head")) {
        head->removeAllChildren();
        auto pic = FileManager::loadImg(headPath(m->face()));
        if (pic.sprite) {
            // When the loader hands back a sprite but reports the file as not found, the sprite is
            // sized to the holder so it fills the portrait's place.
            if (!pic.found) pic->setContentSize(head->contentSize());
            head->addChild(pic.sprite);
        }
    }
    // Shown controls: enabled ones, and the disabled ones drawn grey.
    std::vector<std::pair<const char*, bool>> shown;
    // Positions rank downwards: 0 leads, 1 is the deputy, 2 is an ordinary member. The choice
    // below compares the player's own position with the member's.
    const int own = GuildOptData::getGuildPos();
    if (m->uid() == IODefines::uid()) {
        // On the own card a leader sees the exit button grey: with own at 0 the test fails, and
        // leaving is open to positions 1 and 2.
        shown = {{"return1", true}, {"exit", own != 0}};
    } else if (own == 0) {
        // A leader can hand over only to a deputy. An ordinary member has to be made deputy first,
        // and a deputy has to be dismissed from the post before the expel button appears.
        if (m->pos() == 1) shown = {{"demise", true}, {"fireDeputy", true}};
        else shown = {{"setDeputy", true}, {"expel", true}};
        shown.insert(shown.end(), {{"lineup", true}, {"friendBt", true}});
    } else {
        // Appointing is shown but grey for anyone who is not the leader. Expelling works only for
        // a deputy on an ordinary member: own 1 and member 2 enables it, own 1 and member 1 does
        // not, nor does own 2.
        shown = {{"setDeputy", false}, {"expel", own == 1 && m->pos() == 2}, {"lineup", true}, {"friendBt", true}};
    }
    for (const auto& [group, enabled] : shown) {
        engine::Node* g = getChild(group);
        if (!g) continue;
        g->setVisible(true);
        // Has to agree with the button names in the constructor's table: lineup and return1 hold a
        // btn_red, the other groups a btn_blue. With the wrong name the button is not found and
        // keeps its old state.
        const bool red = std::string_view(group) == "lineup" || std::string_view(group) == "return1";
        if (auto* b = toolkit::findWidget<engine::Button>(g, red ? "btn_red" : "btn_blue")) {
            b->setEnabled(enabled);
            if (red) b->setImages("#Normal-discharge-red-button_03.png", "#Press-the-red-button_03.png", "#the_gray_button.png");
            else b->setImages("#Discharge-blue-button_03.png", "#Discharge-the-blue-button_03.png", "#the_gray_button.png");
        }
    }
}

void GuildMemberPanel::previous() {
    // Guards the range even if the arrow is still visible; row 1 is the first.
    if (s_index <= 1) return;
    --s_index;
    if (auto* p = getChild("previousBt")) p->setVisible(s_index > 1);
    if (auto* n = getChild("nextBt")) n->setVisible(true);
    draw();
}

void GuildMemberPanel::next() {
    // Counted at each tap, as a reply may have replaced the list since the card opened.
    const int count = static_cast<int>(GuildOptData::getMemberList().size());
    if (s_index >= count) return;
    ++s_index;
    if (auto* n = getChild("nextBt")) n->setVisible(s_index < count);
    if (auto* p = getChild("previousBt")) p->setVisible(true);
    draw();
}

// Hands over the leadership after a confirmation. If the row no longer matches a member, nothing
// is asked or sent.
void GuildMemberPanel::demise() {
    const GuildMemberData* m = GuildOptData::getMemberByIndex(s_index);
    if (!m) return;
    confirm(lang("panel_guild_demiseTo", m->name()), lang("panel_guild_demise"),
            [uid = m->uid()] { SocketSender::GuildDemise(uid); }, Config::PANELTYPE_LVL_3);
}

// Sent at once without a question, unlike the dismissal of a deputy.
void GuildMemberPanel::setDeputy() {
    if (const GuildMemberData* m = GuildOptData::getMemberByIndex(s_index)) SocketSender::GuildSetDeputy(m->uid());
}

void GuildMemberPanel::fireDeputy() {
    const GuildMemberData* m = GuildOptData::getMemberByIndex(s_index);
    if (!m) return;
    confirm(lang("panel_guild_fireDeputyDes", m->name()), lang("panel_guild_fireDeputy"),
            [uid = m->uid()] { SocketSender::GuildFireDeputy(uid); }, Config::PANELTYPE_LVL_3);
}

void GuildMemberPanel::expel() {
    const GuildMemberData* m = GuildOptData::getMemberByIndex(s_index);
    if (!m) return;
    confirm(lang("panel_guild_expelDes", m->name()), lang("panel_guild_expel"),
            [uid = m->uid()] {
                // Closes the card before sending, so it does not stay on a member who is about to
                // go. OnReturn() is static and the uid is a copy, so the callback does not depend
                // on the card that asked.
                OnReturn();
                SocketSender::GuildExpel(uid);
            },
            Config::PANELTYPE_LVL_3);
}

// The member is needed only for the name in the question; the quit request carries no uid, as it
// concerns the player.
void GuildMemberPanel::exit() {
    const GuildMemberData* m = GuildOptData::getMemberByIndex(s_index);
    if (!m) return;
    confirm(lang("panel_guild_exitDes", m->name()), lang("panel_guild_exit"),
            [] {
                OnReturn();
                SocketSender::GuildQuit();
            },
            Config::PANELTYPE_LVL_3);
}

void GuildMemberPanel::lineup() {
    const GuildMemberData* m = GuildOptData::getMemberByIndex(s_index);
    if (!m) return;
    // The one door to another player's fleet: it arms the look that lets the reply open the view.
    MarineSystem::viewOtherPlayer(m->uid(), m->level());
}

void GuildMemberPanel::openFriendOperation() {
    if (const GuildMemberData* m = GuildOptData::getMemberByIndex(s_index)) GuildFriendPanel::open(m->uid(), m->name());
}

// --- the member popup --------------------------------------------------------------------

void GuildFriendPanel::load() {
    SinglePanel::load();
    s_uid.clear();
    s_name.clear();
}

void GuildFriendPanel::open(const std::string& uid, const std::string& name) { openOne(uid, name); }

GuildFriendPanel::GuildFriendPanel(const std::string& uid, const std::string& name)
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, {"panel_friend_mail/panel_friend_mail"}) {
    // Copied into statics because the arguments may refer to text inside the member list, which a
    // later reply replaces. The statics also let the actions read the target after closePanel().
    s_uid = uid;
    s_name = name;
    onClicked(need<engine::Button>("close"), [this] { closePanel(); });
    struct Entry {
        const char* group;
        const char* button;
        std::string label;
        void (GuildFriendPanel::*action)();
    };
    // The third caption is settled when the popup opens: a member already on the shield list gets
    // the unshield text, others the shield text.
    const Entry entries[] = {
        {"btn_1", "btn_blue", lang("panel_friends_show_panel_btn_txt_4"), &GuildFriendPanel::message},
        {"btn_2", "btn_red", lang("panel_friends_btn_text_2"), &GuildFriendPanel::invite},
        {"btn_3", "btn_blue", lang(ShieldSystem::checkShield(uid) ? "panel_chat_unshield" : "panel_chat_shield"),
         &GuildFriendPanel::shield},
    };
    for (const Entry& e : entries) {
        engine::Node* g = need(e.group);
        toolkit::setCaption(g, e.label);
        onClicked(g ? toolkit::findWidget<engine::Button>(g, e.button) : nullptr, [this, a = e.action] { (this->*a)(); });
    }
}

void GuildFriendPanel::message() {
    closePanel();
    FriendSendMessage::openMessage(s_uid, s_name);
}

void GuildFriendPanel::invite() {
    // The limit is on the own level: 19 gets the toast and leaves the popup open, 20 goes on to
    // the question.
    if (PlayerOptData::getLevel() < kInviteLevel) {
        GlobalSystem::toastKey("ui_main_function_scientific", kInviteLevel);
        return;
    }
    closePanel();
    confirm(lang("panel_friends_panel_2_comment_5", s_name), lang("panel_friends_panel_3_comment_1"),
            [uid = s_uid, name = s_name] { SocketSender::InviteFriend(uid, name); }, 0);
}

void GuildFriendPanel::shield() {
    closePanel();
    // Read once and captured, so the answer does what the question said even if the shield list
    // changes in between.
    const bool listed = ShieldSystem::checkShield(s_uid);
    AlertFrame::Options o;
    o.text = lang(listed ? "panel_remove_shield_list" : "panel_add_shield_list", s_name, s_name);
    o.okText = lang("alert_ok");
    o.cancelText = lang("alert_cancel");
    o.panelType = Config::PANELTYPE_LVL_3;
    o.onOk = [listed, uid = s_uid] {
        if (listed) ShieldSystem::deleteShield(uid);
        else ShieldSystem::add(uid);
    };
    AlertFrame::open(std::move(o));
}
