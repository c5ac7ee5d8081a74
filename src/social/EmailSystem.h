#pragma once
// The mail controller: builds mail records from the wire, opens the mail screen on the list
// reply that follows the home button, reminds once a run of a waiting rename card, sends letters
// and replays the battle of a battle report.

#include <optional>
#include <string>
#include <vector>

#include "social/EmailOptData.h"

#include "common.pb.h"
#include "social.pb.h"

namespace EmailSystem {

// The template of the rename card mail, and the battle report templates.
inline constexpr int RENAME_CARD = 38;

void load();

// The mail record of one wire mail.
MailRecord addMail(const MailData& mail);
// Parameter 1, then, for templates above 12 only, parameters 2 to the last.
std::vector<std::string> getParam(const std::vector<std::string>& paramlist, int mailid);

void SetEmailSystem_Open(bool on);
bool getEmailSystem_Open();
// The home screen's mail button: the open request, then both lists, system list first.
void open();
// Opens the mail screen when the open request is set, and clears it.
void openPanel();
// Once a run: the alert of a rename card waiting in the attachment list.
void RenameTips();

void sendEmailToFriend(const std::string& uid, const std::string& text);

// The replay of a battle report.
void setPkg(const DseBattleReview& msg);
const std::optional<DseBattleReview>& pkg();
// Sets the replay battle up from the kept report's fleets (also the battle's replay button).
void StartEmailFight();
// Plays the kept report's rounds.
void StartEmailFight_step2();
// The battle controller's set-up of a replay keeps the two fleets here for the result screens.
void setFightInfo(const TacticInfo& atk, const TacticInfo& def);
const TacticInfo& atkInfo();
const TacticInfo& defInfo();
// The kept report's attacker won (false before any report).
bool attackerWin();

}  // namespace EmailSystem
