/*
 * Connects incoming server messages to the chat, broadcast, black-list and friend code.
 * registerSocialHandlers() enters each handler under its packet id; a handler casts the generic
 * message to its own type, passes it on, and ignores the content when the cast gives null.
 * Handlers keep no state of their own.
 */
#include "social/SocialHandlers.h"

#include "frame/Config_LocaleText.h"
#include "frame/Toasts.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "platform/Log.h"
#include "social/ChatOptData.h"
#include "social/FriendsPanel.h"
#include "social/MailHandlers.h"
#include "social/RadioSystem.h"
#include "social/ShieldSystem.h"
#include "toolkit/LoadingFrame.h"

#include "social.pb.h"

namespace {

void onChat(google::protobuf::Message& m) {
    const auto* msg = as<DseChat>(m);
    if (!msg) return;
    const char* key = nullptr;
    switch (msg->res()) {
        case 1: key = "panel_chat_noCD"; break;
        case 3: key = "panel_chat_noguild"; break;
        case 4: key = "panel_chat_noname"; break;
        case 5: key = "panel_chat_noonline"; break;
        case 6: key = "panel_chat_nolevel"; break;
        // Results without a row here, 2 among them, end without a toast.
        default: return;
    }
    GlobalSystem::toastKey(key);
}

void onChatMsg(google::protobuf::Message& m) {
    const auto* msg = as<DseChatMsg>(m);
    if (!msg) return;
    // The numbers match the types SocketSender::chat sends: 0 world, 1 guild, 2 private, 3 camp. A
    // line of any other type is dropped.
    switch (msg->type()) {
        case 0: ChatOptData::addWorldChat(*msg); break;
        case 1: ChatOptData::addGuildChat(*msg); break;
        case 2: ChatOptData::addPersonalChat(*msg); break;
        case 3: ChatOptData::addCampChat(*msg); break;
        default: break;
    }
}

// History lines go through the same add functions as live ones, in the order the message holds
// them, so a change to those functions affects both. Private lines are not read from the history.
void onChatMsgLog(google::protobuf::Message& m) {
    const auto* msg = as<DseChatMsgLog>(m);
    if (!msg) return;
    for (const DseChatMsg& line : msg->msglist()) ChatOptData::addWorldChat(line);
    for (const DseChatMsg& line : msg->campmsglist()) ChatOptData::addCampChat(line);
    for (const DseChatMsg& line : msg->guildmsglist()) ChatOptData::addGuildChat(line);
}

void onBroadcast(google::protobuf::Message& m) {
    const auto* msg = as<DseBroadcast>(m);
    if (!msg) return;
    platform::Log::writef("DseBroadcast: {}", msg->ShortDebugString());
    RadioSystem::addRadio(*msg);
}

void onBlackList(google::protobuf::Message& m) {
    // Hidden before the cast is checked, so the overlay goes away even if the message cannot be
    // read. The list request raises it without a time-out, so nothing may return ahead of this
    // call.
    LoadingFrame_Hide();
    if (const auto* msg = as<DseBlackList>(m)) ShieldSystem::updateShield(*msg);
}

void onBlackListOpt(google::protobuf::Message& m) {
    LoadingFrame_Hide();
    if (const auto* msg = as<DseBlackListOpt>(m)) ShieldSystem::shieldListOpt(*msg);
}

void onInviteFriend(google::protobuf::Message& m) {
    LoadingFrame_Hide();
    if (const auto* msg = as<DseInviteFriend>(m)) FriendsPanel::showToAddInvFriendWorw(msg->result(), msg->name());
}

}  // namespace

namespace SocialHandlers {

// The handlers are local to this source, so this is the one place that makes them reachable: a new
// handler does nothing until it has its row here.
void registerSocialHandlers() {
    BasicWatcher::setHandler(ID_DseChat, onChat);
    BasicWatcher::setHandler(ID_DseChatMsg, onChatMsg);
    BasicWatcher::setHandler(ID_DseChatMsgLog, onChatMsgLog);
    BasicWatcher::setHandler(ID_DseBroadcast, onBroadcast);
    BasicWatcher::setHandler(ID_DseBlackList, onBlackList);
    BasicWatcher::setHandler(ID_DseBlackListOpt, onBlackListOpt);
    BasicWatcher::setHandler(ID_DseInviteFriend, onInviteFriend);
    MailHandlers::registerMailHandlers();
}

}  // namespace SocialHandlers
