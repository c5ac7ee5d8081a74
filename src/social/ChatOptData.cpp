/*
 * Turns incoming messages and broadcast entries into chat records and files them by channel in one
 * static State that lives for the whole run. The public add functions build or clean a record and
 * hand it to the internal add, which drops black-listed senders and then goes by the open flag.
 * With the screen open, the line is announced through EVENT_CHAT_LINE_FLAG; with it closed, the
 * channel's new-message flag is set instead. load registers the handlers and clears everything, so
 * it belongs before the first line arrives.
 */
#include "social/ChatOptData.h"

#include "frame/CanUseFlags.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/IODefines.h"
#include "guild/GuildOptData.h"
#include "social/ShieldSystem.h"
#include "social/SocialHandlers.h"

#include "social.pb.h"

namespace ChatOptData {

namespace {

struct State {
    Buffer world, guild, personal, camp, globalCamp;
    bool worldNew = false, guildNew = false, personalNew = false, campNew = false, globalCampNew = false;
    bool open = false;
};

State& st() {
    static State s;
    return s;
}

// Drops one line at most, which keeps pace because add calls it after each push. A buffer that
// held 80 lines when the screen closed stays at 80 under the closed limit of 30: the next line
// makes 81 and the pop takes it back to 80.
void trim(Buffer& b, size_t limit) {
    if (b.size() > limit) b.pop_front();
}

// The path of every line: the black-list filter, then the screen's list or the closed-screen flags.
void add(Channel channel, ChatRecord record) {
    if (!record.isRadio && ShieldSystem::checkShield(record.uid) && record.uid != IODefines::uid()) return;
    State& s = st();
    Buffer& b = buffer(channel);
    const bool broadcast = record.isRadio;
    if (s.open) {
        const auto tell = [channel](LineNews::Step step) {
            EventManager::dispatchGameEvent(EventDefines::EVENT_CHAT_LINE_FLAG, LineNews{channel, step});
        };
        tell(LineNews::Coming);
        b.push_back(std::move(record));
        trim(b, OPEN_LIMIT);
        // A size of one after the push means the buffer was empty before. The screen answers First
        // with addItemTo and Further with update.
        tell(b.size() == 1 ? LineNews::First : LineNews::Further);
        return;
    }
    switch (channel) {
        case WORLD:
            s.worldNew = true;
            b.push_back(std::move(record));
            trim(b, CLOSED_LIMIT);
            break;
        case GUILD:
            s.guildNew = true;
            b.push_back(std::move(record));
            trim(b, CLOSED_LIMIT);
            if (GuildOptData::getManageIsOpen()) EventManager::dispatchGameEvent(EventDefines::EVENT_GUILD_CHAT_FALG, true);
            break;
        case PERSONAL:
            b.push_back(std::move(record));
            // Raised for a private line that arrives while the screen is closed;
            // ChatPanel::onTabBtnPersonal lowers it again.
            CanUseSystem::setChatUseFlag(true);
            s.personalNew = true;
            trim(b, CLOSED_LIMIT);
            break;
        case CAMP:
            s.campNew = true;
            // Sent before the push, so the event announces a line the buffer does not hold yet. A
            // broadcast line sets the flag but sends no event.
            if (!broadcast) EventManager::dispatchGameEvent(EventDefines::EVENT_CAMP_CHAT_FLAG);
            b.push_back(std::move(record));
            trim(b, CLOSED_LIMIT);
            break;
        case GLOBAL_CAMP:
            s.globalCampNew = true;
            if (!broadcast) EventManager::dispatchGameEvent(EventDefines::EVENT_GLOBAL_CAMP_CHAT_FLAG);
            b.push_back(std::move(record));
            trim(b, CLOSED_LIMIT);
            break;
    }
}

}  // namespace

void load() {
    st() = State{};
    SocialHandlers::registerSocialHandlers();
}

ChatRecord newRecord(const DseChatMsg& m) {
    ChatRecord r;
    r.type = m.type();
    r.uid = m.uid();
    r.name = m.name();
    r.head = m.head();
    r.level = m.level();
    r.viplevel = m.viplevel();
    r.pos = m.pos();
    r.time = m.time();
    r.content = m.content();
    r.destname = m.destname();
    r.militaryranktype = m.militaryranktype();
    // The sender's status at the time of arrival; a later change to the black list does not reach
    // this copy by itself.
    r.isShield = ShieldSystem::checkShield(r.uid);
    return r;
}

// Fills in the flag and the entry and nothing else. The type stays 0 on the camp channels too, so
// a broadcast line's channel is known by its buffer, not by its record.
ChatRecord newRecord(const BroadcastEntry& entry) {
    ChatRecord r;
    r.isRadio = true;
    r.data = entry;
    return r;
}

void addWorldChat(const DseChatMsg& msg) { add(WORLD, newRecord(msg)); }
void addWorldChat(const BroadcastEntry& entry) { add(WORLD, newRecord(entry)); }
void addGuildChat(const DseChatMsg& msg) { add(GUILD, newRecord(msg)); }
void addPersonalChat(const DseChatMsg& msg) { add(PERSONAL, newRecord(msg)); }
// Works on a copy forced to be a player's line: without the radio flag it goes through the
// black-list filter, and its shield mark is looked up afresh instead of being taken from the
// caller.
void addPersonalChat(const ChatRecord& record) {
    ChatRecord r = record;
    r.isRadio = false;
    r.data.reset();
    r.isShield = ShieldSystem::checkShield(r.uid);
    add(PERSONAL, std::move(r));
}
void addCampChat(const DseChatMsg& msg) { add(CAMP, newRecord(msg)); }
void addCampChat(const BroadcastEntry& entry) { add(CAMP, newRecord(entry)); }
void addGlobalCampChat(const BroadcastEntry& entry) { add(GLOBAL_CAMP, newRecord(entry)); }

Buffer& getWorldChat() { return st().world; }
Buffer& getGuildChat() { return st().guild; }
Buffer& getPersonalChat() { return st().personal; }
Buffer& getCampChat() { return st().camp; }
Buffer& getGlobalCampChat() { return st().globalCamp; }

// Code 4 is the black-list tab and no channel; it and any other unlisted value end at the world
// buffer.
Buffer& buffer(Channel channel) {
    switch (channel) {
        case GUILD: return st().guild;
        case PERSONAL: return st().personal;
        case CAMP: return st().camp;
        case GLOBAL_CAMP: return st().globalCamp;
        case WORLD: break;
    }
    return st().world;
}

void setWorldNew(bool on) { st().worldNew = on; }
bool getWorldNew() { return st().worldNew; }
void setGuildNew(bool on) { st().guildNew = on; }
bool getGuildNew() { return st().guildNew; }
void setPersonalNew(bool on) { st().personalNew = on; }
bool getPersonalNew() { return st().personalNew; }
void setCampNew(bool on) { st().campNew = on; }
bool getCampNew() { return st().campNew; }
void setGlobalCampNew(bool on) { st().globalCampNew = on; }
bool getGlobalCampNew() { return st().globalCampNew; }

// Changes how add treats later lines and nothing else: no buffer is trimmed and no new-message
// flag is touched.
void setIsOpen(bool open) { st().open = open; }
bool getIsOpen() { return st().open; }

}  // namespace ChatOptData
