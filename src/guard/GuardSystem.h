#pragma once
// The guard controller: the oil-field flag of the screen that a DseGetGuardRank may open, the
// hub's and the where-to-get popup's way into the oil field, the midnight new-day request, the
// way into the pirate and transport-line screen, and the weekly oil-field ranking of the web
// service (GuardWeekRank.cpp), and the look at another player's fleet (GuardOtherFleet.cpp).

#include <string>
#include <utility>
#include <vector>

namespace GuardSystem {

void load();

void setGuardOilPanelFlag(bool flag);
bool getGuardOilPanelFlag();
// A DseGetGuardRank: opens the oil-field screen when the flag is set, then clears it.
void openGuardOilPanel(int rank);
// Asks for the oil-field record with the screen to open on it: both flags, DceEnterGuard and
// the busy overlay with its silent time-out.
void enterOilField();

// The one-second step: the first second of a new server day sends DceNewDay.
void checkDays();
// The init row: the listener of GUARD_OIL_ENTER.
void initGuardSystem();

// The pirates (GuardPiratePanel::PIRATE_TYPE) or the transport line (TRAN_LINE_TYPE).
void setGuardPiratePanelType(int kind);
void openGuardPiratePanel();

// --- the weekly oil-field ranking -----------------------------------------------------------------
// A record of the week list: its fields in order (the name, the place, one value for each day
// from Monday to Sunday, the week's total).
using WeekRecord = std::vector<std::string>;
inline constexpr int WEEK_LIMIT = 50;

// Empty list, pair 0 and 0 (called by load()).
void loadWeekRank();
// Asks the web service for the week list and the player's own line, both at once; each reply
// that arrives whole with status 200 replaces its part, anything else leaves it as it was.
void LoginRequest();
// "f1,f2,...,;f1,...,;": at most the first 50 records, ordered by their second field as a number
// (records without a number there last, in reply order).
void getOilRankWeekData(const std::string& reply);
const std::vector<WeekRecord>& getOilRankWeekList();
// "f1,f2,...,": the second and the tenth field as numbers, 0 for a missing or non-numeric one.
void perserPersonData(const std::string& reply);
std::pair<double, double> GetperserPersonData();

}  // namespace GuardSystem

// The question round's share of the controller (GuardQuestionSystem.cpp).
class DseQuestionList;
class DseQuestionRank;

namespace GuardSystem {

void loadQuestion();
// A list with questions arms the screen's opening; an empty one means no round for the player now.
void setGuradQuestionList(const DseQuestionList& msg);
void setRankList(const DseQuestionRank& msg);
// The armed opening: re-initialises the open screen or builds one, then disarms.
void openGuardQuestionPanel();
void setGuardQuestionPanelFlag(bool flag);
bool getGuardQuestionPanelFlag();
// The ranking after the last question opens the result, once.
void openGuardQuestionShowPanel(const DseQuestionRank& msg);
void setGuardQuestionShowPanelFlag(bool flag);
bool getGuardQuestionShowPanelFlag();
// The one-second step: the hub's countdown, the waiting screen's countdown and the HUD's mark.
void CountDownShow();

}  // namespace GuardSystem

// The look at another player's fleet (GuardOtherFleet.cpp): the screen that offers it sets the
// flag and sends DceScoutSoldier; the reply fills the viewed player's lists of the line-up and
// opens the line-up screen on them.
class DseScoutSoldier;

namespace GuardSystem {

void loadOtherFleet();
// Set from the ask until a reply opens the line-up; a reply that never comes leaves it set.
void setOtherPlayerPanelFlag(bool flag);
bool getOtherPlayerPanelFlag();
// The line-up's viewed mode on, the flagship, and the viewed player's ships, parts and
// decorations from the reply, whatever its res.
void setOtherDataList(const DseScoutSoldier& msg);
// Opens the line-up screen on the viewed fleet when the flag is set, and clears the flag.
void openMainWorldTop10Panel();

}  // namespace GuardSystem
