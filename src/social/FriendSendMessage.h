#pragma once
// The letter dialog: a letter (a player mail) to a player given by uid, written in the text
// input popup with its character filter off. Opened from a friend's card, the reply button of a
// letter in the mail screen and (later) the guild member popup.

#include <string>

namespace FriendSendMessage {

inline constexpr int LETTER_LIMIT = 60;

void load();
// Opens the dialog to the player; nothing (and the addressee kept) while an input popup is open.
void openMessage(const std::string& uid, const std::string& name);
// The dialog's send button: the accepted text goes to the addressee, or the empty-letter toast.
void send();
// The addressee of the last dialog that opened.
const std::string& uid();

}  // namespace FriendSendMessage
