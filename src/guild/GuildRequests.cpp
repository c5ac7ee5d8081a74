/*
 * Turns each guild action into one message for the server: prototype supplies the message for an
 * id, the setters fill it and send takes it. Small templates serve the messages that carry
 * nothing, only a uid or only a type; the others are filled in place. No function here returns a
 * result or reads a reply, so a caller learns the outcome elsewhere.
 */
#include "guild/GuildRequests.h"

#include "net/SocketSender.h"
#include "platform/Log.h"

#include "guild.pb.h"

namespace SocketSender {

namespace {

// M and id must name the same message. The id is a plain number, so the compiler does not notice a
// mismatched pair; this holds for the two templates below as well.
template <class M>
void sendEmpty(std::uint16_t id) {
    send(prototype<M>(id));
}

// Compiles only for messages with a uid field. When prototype gives null, nothing is sent.
template <class M>
void sendUid(std::uint16_t id, const std::string& uid) {
    if (auto* m = prototype<M>(id)) {
        m->set_uid(uid);
        send(m);
    }
}

template <class M>
void sendType(std::uint16_t id, int type) {
    if (auto* m = prototype<M>(id)) {
        m->set_type(type);
        send(m);
    }
}

}  // namespace

void getGuildData() { sendEmpty<DceGuildData>(ID_DceGuildData); }

void getGuildList(int page) {
    if (auto* m = prototype<DceGuildList>(ID_DceGuildList)) {
        m->set_page(page);
        send(m);
    }
    overlay(Overlay::Mode2);
}

// The key of this message is the field id, not uid, so sendUid cannot serve it.
void searchGuild(const std::string& id) {
    if (auto* m = prototype<DceSearchGuild>(ID_DceSearchGuild)) {
        m->set_id(id);
        send(m);
    }
}

void getApplyList() { sendEmpty<DceApplyList>(ID_DceApplyList); }

void getMemberList() {
    if (auto* m = prototype<DceGuildMemberList>(ID_DceGuildMemberList)) {
        // The page is fixed, so this asks for the first page alone, unlike getGuildList, whose
        // caller chooses the page.
        m->set_page(1);
        send(m);
    }
    overlay(Overlay::Mode2);
}

void getGuildApplyList() {
    if (auto* m = prototype<DceGuildApplyList>(ID_DceGuildApplyList)) {
        m->set_page(1);
        send(m);
    }
    overlay(Overlay::Mode2);
}

void setGuildApply(const std::string& guildId) {
    platform::Log::write("send uid " + guildId);
    sendUid<DceGuildApply>(ID_DceGuildApply, guildId);
    overlay(Overlay::Mode2);
}

void cancelApply(const std::string& guildId) {
    platform::Log::write("send uid " + guildId);
    sendUid<DceGuildCancelApply>(ID_DceGuildCancelApply, guildId);
    overlay(Overlay::Mode2);
}

void setCreateGuild(const std::string& name, int medal) {
    if (auto* m = prototype<DceCreateGuild>(ID_DceCreateGuild)) {
        m->set_name(name);
        m->set_medal(medal);
        send(m);
    }
    overlay(Overlay::Mode2);
}

// Accepting applicant "57" is ("57", 0); refusing everyone is ("0", 2).
void setGuildApproval(const std::string& uid, int type) {
    if (auto* m = prototype<DceGuildApproval>(ID_DceGuildApproval)) {
        m->set_uid(uid);
        m->set_type(type);
        send(m);
    }
    overlay(Overlay::Mode2);
}

void GuildSetVerifyOptions(int option) {
    if (auto* m = prototype<DceSetVerifyOptions>(ID_DceSetVerifyOptions)) {
        m->set_option(option);
        send(m);
    }
}

void GuildBuyGift(int type) { sendType<DceGuildBuyGift>(ID_DceGuildBuyGift, type); }
void GuildDemise(const std::string& uid) { sendUid<DceGuildDemise>(ID_DceGuildDemise, uid); }
void GuildDimiss() { sendEmpty<DceGuildDismiss>(ID_DceGuildDismiss); }
void GuildDimissCancel() { sendEmpty<DceGuildDismissCancel>(ID_DceGuildDismissCancel); }
// The type is a row id of guildContribute.txt: tier 2 sends 2, and neither cost nor gain travels
// with it.
void GuildDonate(int type) { sendType<DceGuildDonate>(ID_DceGuildDonate, type); }
void GuildExpel(const std::string& uid) { sendUid<DceGuildExpel>(ID_DceGuildExpel, uid); }
void GuildSetDeputy(const std::string& uid) { sendUid<DceGuildSetDeputy>(ID_DceGuildSetDeputy, uid); }
void GuildFireDeputy(const std::string& uid) { sendUid<DceGuildFireDeputy>(ID_DceGuildFireDeputy, uid); }

void guildSetMedal(int id) {
    if (auto* m = prototype<DceGuildSetMedal>(ID_DceGuildSetMedal)) {
        // The badge goes in the field id here, but in the field medal when a guild is created.
        m->set_id(id);
        send(m);
    }
}

void GuildInvite(const std::string& uid) { sendUid<DceGuildInvite>(ID_DceGuildInvite, uid); }
void GuildQuit() { sendEmpty<DceGuildQuit>(ID_DceGuildQuit); }
void guildUpgrade() { sendEmpty<DceGuildUpgrade>(ID_DceGuildUpgrade); }

void ModifyNotify(const std::string& text) {
    platform::Log::write("ModifyNotify " + text);
    if (auto* m = prototype<DceModifyNotify>(ID_DceModifyNotify)) {
        m->set_notify(text);
        send(m);
    }
}

void ModifyDeclaration(const std::string& text) {
    platform::Log::write("ModifyDeclaration " + text);
    if (auto* m = prototype<DceModifyDeclaration>(ID_DceModifyDeclaration)) {
        // The setter's spelling comes from the field name in the message definition and has to
        // match it.
        m->set_delcartion(text);
        send(m);
    }
}

}  // namespace SocketSender
