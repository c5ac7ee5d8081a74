#include "social/ShieldSystem.h"

#include "engine/Node.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventManager.h"
#include "frame/Toasts.h"
#include "social/ChatOptData.h"
#include "social/ChatPanel.h"
#include "social/FriendsPanel.h"
#include "social/SocialRequests.h"

#include "social.pb.h"

#include <algorithm>
#include <map>

namespace ShieldSystem {

namespace {

struct State {
    std::vector<ShieldEntry> list;
    std::map<std::string, std::string, std::less<>> asked;  // uid -> name of blocks asked for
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

const ShieldEntry* find(std::string_view uid) {
    for (const ShieldEntry& e : st().list)
        if (e.uid == uid) return &e;
    return nullptr;
}

bool checkShield(std::string_view uid) { return find(uid) != nullptr; }

bool checkLimit() { return st().list.size() < LIMIT; }

void add(const std::string& uid, const std::string& name) {
    if (!checkLimit()) {
        GlobalSystem::globalWindWords(Config_LocaleText::lang("panel_chat_shield_limit"));
        return;
    }
    st().asked[uid] = name;
    SocketSender::sendShieldOpt(uid, OPT_ADD);
}

void deleteShield(const std::string& uid) { SocketSender::sendShieldOpt(uid, OPT_REMOVE); }

void updateShield(const DseBlackList& msg) {
    std::vector<ShieldEntry>& list = st().list;
    for (const BlackListData& d : msg.blacklist()) {
        auto it = std::find_if(list.begin(), list.end(), [&](const ShieldEntry& e) { return e.uid == d.uid(); });
        if (it == list.end()) {
            list.emplace_back();
            it = list.end() - 1;
        }
        fill(*it, d);
        st().asked.erase(d.uid());
    }
    changed();
    // Lines already in the channels follow the list as it now stands.
    updateChatData();
}

void shieldListOpt(const DseBlackListOpt& msg) {
    // A refused request changes nothing; the toast tells why.
    if (msg.res() == 0) {
        std::vector<ShieldEntry>& list = st().list;
        if (msg.type() == OPT_ADD) {
            // The block holds from this reply on; the server's next list fills the entry in.
            if (!checkShield(msg.uid()) && list.size() < LIMIT) {
                ShieldEntry e;
                e.uid = msg.uid();
                if (auto it = st().asked.find(msg.uid()); it != st().asked.end()) e.name = it->second;
                list.push_back(std::move(e));
            }
            st().asked.erase(msg.uid());
            changed();
            showMark(true);
        } else {
            auto it = std::find_if(list.begin(), list.end(), [&](const ShieldEntry& e) { return e.uid == msg.uid(); });
            if (it != list.end()) {
                list.erase(it);
                changed();
            }
            showMark(false);
        }
    }
    FriendsPanel::showToBlackNameWorw(msg.res());
    updateChatData();
}

void updateChatData() {
    const ChatOptData::Channel channels[] = {ChatOptData::WORLD, ChatOptData::GUILD, ChatOptData::PERSONAL,
                                             ChatOptData::CAMP};
    for (ChatOptData::Channel c : channels) {
        for (ChatRecord& r : ChatOptData::buffer(c)) r.isShield = !r.isRadio && checkShield(r.uid);
        ChatPanel::update(c);
    }
}

void setCurSign(const std::shared_ptr<engine::Node>& mark) { st().mark = mark; }
engine::Node* curSign() { return st().mark.lock().get(); }

}  // namespace ShieldSystem
