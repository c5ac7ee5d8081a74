/*
 * Holds the black list and the open card's mark in one static State. Requests (add, deleteShield)
 * only send; the list changes when a server message reaches updateShield() or shieldListOpt().
 * Both then compute the blocked flag of the chat records again from the list, so the list must be
 * changed before updateChatData() runs.
 */
#include "social/ShieldSystem.h"

#include "engine/Node.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventManager.h"
#include "frame/Toasts.h"
#include "social/ChatOptData.h"
#include "social/ChatPanel.h"
#include "social/FriendsPanel.h"
#include "social/SocialRequests.h"
#include "toolkit/AlertFrame.h"

#include "social.pb.h"

#include <algorithm>

namespace ShieldSystem {

namespace {

// The mark is held weakly because it belongs to a screen's row: once that row is destroyed,
// showMark() finds nothing and does nothing.
struct State {
    std::vector<ShieldEntry> list;
    std::weak_ptr<engine::Node> mark;
};

State& st() {
    static State s;
    return s;
}

void fill(ShieldEntry& e, const BlackListData& d) {
    e.uid = d.uid();
    e.name = d.name();
    e.head = d.head();
    e.isfriend = d.isfriend();
    e.issameguild = d.issameguild();
    e.level = d.level();
    e.battleNum = d.power();
    e.militaryranktype = d.militaryranktype();
    e.viplevel = d.viplevel();
}

void showMark(bool on) {
    if (auto m = st().mark.lock()) m->setVisible(on);
}

void changed() { EventManager::dispatchGameEvent(EVENT_SHIELD_DATA); }

}  // namespace

void load() { st() = State{}; }

const std::vector<ShieldEntry>& shieldList() { return st().list; }

// The pointer leads into the vector itself, so it holds only until the next append, erase or
// load(). Use it at once and do not store it.
const ShieldEntry* find(std::string_view uid) {
    for (const ShieldEntry& e : st().list)
        if (e.uid == uid) return &e;
    return nullptr;
}

bool checkShield(std::string_view uid) { return find(uid) != nullptr; }

// With 49 entries there is room for one more, with 50 there is not. Only entries already in the
// list count, not requests still waiting for the server.
bool checkLimit() { return st().list.size() < LIMIT; }

void add(const std::string& uid) {
    if (!checkLimit()) {
        GlobalSystem::globalWindWords(Config_LocaleText::lang("panel_chat_shield_limit"));
        return;
    }
    SocketSender::sendShieldOpt(uid, OPT_ADD);
}

void deleteShield(const std::string& uid) { SocketSender::sendShieldOpt(uid, OPT_REMOVE); }

void confirmToggle(const std::string& uid, const std::string& name) {
    // Read once when the dialog opens and captured by the callback, so OK does what the text asked
    // even if the list changes meanwhile.
    const bool listed = checkShield(uid);
    AlertFrame::Options o;
    o.text = Config_LocaleText::lang(listed ? "panel_remove_shield_list" : "panel_add_shield_list", name, name);
    o.okText = Config_LocaleText::lang("alert_ok");
    o.cancelText = Config_LocaleText::lang("alert_cancel");
    o.panelType = Config::PANELTYPE_LVL_3;
    o.onOk = [uid, listed] {
        if (listed) deleteShield(uid);
        else add(uid);
    };
    AlertFrame::open(std::move(o));
}

// Merges instead of replacing: players the message leaves out stay listed. With A and B listed, a
// message naming B and C updates B in its place and appends C, giving A, B, C.
void updateShield(const DseBlackList& msg) {
    std::vector<ShieldEntry>& list = st().list;
    for (const BlackListData& d : msg.blacklist()) {
        auto it = std::find_if(list.begin(), list.end(), [&](const ShieldEntry& e) { return e.uid == d.uid(); });
        if (it == list.end()) {
            list.emplace_back();
            // Appending may move the vector's storage and leave the old iterator invalid, so it is
            // taken anew.
            it = list.end() - 1;
        }
        fill(*it, d);
    }
    changed();
    // Lines already in the channels follow the list as it now stands.
    updateChatData();
}

void shieldListOpt(const DseBlackListOpt& msg) {
    // Whatever the server answered: an added player enters the list with the server's next list,
    // a removed one leaves it now.
    std::vector<ShieldEntry>& list = st().list;
    // Any type other than OPT_ADD is handled as a removal.
    if (msg.type() == OPT_ADD) {
        if (checkShield(msg.uid())) changed();
        showMark(true);
    } else {
        auto it = std::find_if(list.begin(), list.end(), [&](const ShieldEntry& e) { return e.uid == msg.uid(); });
        if (it != list.end()) {
            list.erase(it);
            changed();
        }
        showMark(false);
    }
    FriendsPanel::showToBlackNameWorw(msg.res());
    updateChatData();
}

void updateChatData() {
    const ChatOptData::Channel channels[] = {ChatOptData::WORLD, ChatOptData::GUILD, ChatOptData::PERSONAL,
                                             ChatOptData::CAMP};
    for (ChatOptData::Channel c : channels) {
        // Computed afresh in both directions, so lifting a block also clears the flag on older
        // lines. Broadcast records are never marked, whatever their uid.
        for (ChatRecord& r : ChatOptData::buffer(c)) r.isShield = !r.isRadio && checkShield(r.uid);
        ChatPanel::update(c);
    }
}

void setCurSign(const std::shared_ptr<engine::Node>& mark) { st().mark = mark; }
engine::Node* curSign() { return st().mark.lock().get(); }

}  // namespace ShieldSystem
