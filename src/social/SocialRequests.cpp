/*
 * Builds the social requests and hands them to send(). The builders that fill fields take the
 * message for their packet id, set it and send it, or send nothing when prototype() gives null.
 * Where an overlay is wanted it goes up before the send.
 */
#include "social/SocialRequests.h"

#include "net/SocketSender.h"

#include "social.pb.h"

namespace SocketSender {

void chat(int type, const std::string& uid, const std::string& name, const std::string& content) {
    if (auto* m = prototype<DceChat>(ID_DceChat)) {
        m->set_type(type);
        m->set_uid(uid);
        m->set_name(name);
        m->set_content(content);
        send(m);
    }
}

namespace {

// Shared by sendShieldOpt and blackNameOpt, which differ only in the overlay they raise first.
void shieldOpt(const std::string& uid, int type) {
    if (auto* m = prototype<DceBlackListOpt>(ID_DceBlackListOpt)) {
        m->set_uid(uid);
        m->set_type(type);
        send(m);
    }
}

}  // namespace

void sendShieldList() {
    overlay(Overlay::Shown);
    send(prototype<DceBlackList>(ID_DceBlackList));
}

void sendShieldOpt(const std::string& uid, int type) {
    overlay(Overlay::Shown);
    shieldOpt(uid, type);
}

void blackNameOpt(const std::string& uid, int type) {
    overlay(Overlay::Mode1);
    shieldOpt(uid, type);
}

void InviteFriend(const std::string& uid, const std::string& name) {
    overlay(Overlay::Mode1);
    if (auto* m = prototype<DceInviteFriend>(ID_DceInviteFriend)) {
        m->set_uid(uid);
        m->set_name(name);
        send(m);
    }
}

}  // namespace SocketSender
