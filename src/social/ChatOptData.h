#pragma once
// The chat channels of the run: world, guild, private, camp and cross-server camp, each a buffer
// of lines, oldest first, fed by the server's chat messages, by the broadcast router and by the
// chat screen's one local line. A line of a black-listed sender is dropped (the player's own
// lines always pass). While the chat screen is open a new line goes to the screen's list of its
// channel and lights the badge of a tab not shown; while it is closed the channel's new-message
// flag is set and private lines light the HUDs' chat badges.
//
// Every record is the model's own copy of what it was made from.

#include "social/RadioSystem.h"

#include <deque>
#include <optional>
#include <string>

class DseChatMsg;

// One line of a channel: a player's line, or a broadcast line (isRadio, with its entry in data).
struct ChatRecord {
    bool isRadio = false;
    int type = 0;  // channel code of the message: 0 world, 1 guild, 2 private, 3 camp
    std::string uid;
    std::string name;
    int head = 0;  // portrait id; 0 or less: none
    int level = 0;
    int viplevel = 0;
    int pos = 0;   // guild position: 0 leader, 1 deputy, 2 member
    long long time = 0;
    std::string content;
    std::string destname;  // recipient of a private line
    bool isShield = false;
    int militaryranktype = 0;
    std::optional<BroadcastEntry> data;
};

namespace ChatOptData {

// Channels by the chat screen's tab code.
enum Channel { WORLD = 0, GUILD = 1, PERSONAL = 2, CAMP = 3, GLOBAL_CAMP = 5 };

// A line arriving while the chat screen is open (EVENT_CHAT_LINE_FLAG's payload): told once before
// it goes into its channel's buffer (the screen notes whether its list rests at the end) and once
// after, as the channel's first line or a further one.
struct LineNews {
    enum Step { Coming, First, Further };
    Channel channel;
    Step step;
};

inline constexpr size_t OPEN_LIMIT = 100;
inline constexpr size_t CLOSED_LIMIT = 30;

using Buffer = std::deque<ChatRecord>;

// Every buffer empty, every flag clear, the screen closed; registers the chat, broadcast and
// black-list handlers.
void load();

// A chat record made from a message (a player's line) or a broadcast entry (a broadcast line).
ChatRecord newRecord(const DseChatMsg& msg);
ChatRecord newRecord(const BroadcastEntry& entry);

void addWorldChat(const DseChatMsg& msg);
void addWorldChat(const BroadcastEntry& entry);
void addGuildChat(const DseChatMsg& msg);
void addPersonalChat(const DseChatMsg& msg);
// The chat screen's local private line.
void addPersonalChat(const ChatRecord& record);
void addCampChat(const DseChatMsg& msg);
void addCampChat(const BroadcastEntry& entry);
void addGlobalCampChat(const BroadcastEntry& entry);

// The buffers themselves: the chat screen reads them by index, the black list marks them.
Buffer& getWorldChat();
Buffer& getGuildChat();
Buffer& getPersonalChat();
Buffer& getCampChat();
Buffer& getGlobalCampChat();
Buffer& buffer(Channel channel);

void setWorldNew(bool on);
bool getWorldNew();
void setGuildNew(bool on);
bool getGuildNew();
void setPersonalNew(bool on);
bool getPersonalNew();
void setCampNew(bool on);
bool getCampNew();
void setGlobalCampNew(bool on);
bool getGlobalCampNew();

void setIsOpen(bool open);
bool getIsOpen();

}  // namespace ChatOptData
