// The guard controller's question round: the two opening flags, the replies that fill and open
// the question screen and the result, and the per-second countdown.

#include "frame/CanUseFlags.h"
#include "frame/MainSystem.h"
#include "frame/Toasts.h"
#include "guard/GuardHandlers.h"
#include "guard/GuardQuestionPanel.h"
#include "guard/GuardQuestionShowPanel.h"
#include "guard/GuardSystem.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "net/PkgMap.h"
#include "toolkit/SceneSystem.h"

#include "guard.pb.h"

#include <vector>

namespace GuardSystem {

namespace {
struct QuizState {
    bool open = false;    // a list with questions came: the next ranking opens the screen
    bool result = false;  // the last question ended on an open screen: the next ranking opens the result
};
QuizState& quiz() {
    static QuizState s;
    return s;
}
}  // namespace

void loadQuestion() {
    quiz() = QuizState{};
    MainSystem::setTickRow("GuardSystem.CountDownShow", CountDownShow);
}

void setGuradQuestionList(const DseQuestionList& msg) {
    if (msg.questionlist_size() == 0) {
        SceneSystem::setAllTouchEnable(true);
        quiz().open = false;
        GlobalSystem::toastKey("panel_active_game_txt_comment_1");
        return;
    }
    quiz().open = true;
    GuardQuestionPanel::setQuestionList(std::vector<int>(msg.questionlist().begin(), msg.questionlist().end()), msg.second());
}

void setRankList(const DseQuestionRank& msg) {
    GuardQuestionPanel::setRankList(msg.ranklist());
    GuardQuestionPanel::setScore(msg.score());
    GuardQuestionPanel::setRank(msg.rank());
    GuardQuestionPanel::refresRankShow();
}

void openGuardQuestionPanel() {
    if (!quiz().open) return;
    if (GuardQuestionPanel::instance()) GuardQuestionPanel::initQuestionPanel();
    else GuardQuestionPanel::open();
    quiz().open = false;
}

void setGuardQuestionPanelFlag(bool flag) { quiz().open = flag; }
bool getGuardQuestionPanelFlag() { return quiz().open; }

void openGuardQuestionShowPanel(const DseQuestionRank& msg) {
    if (!quiz().result) return;
    GuardQuestionShowPanel::open(msg);
    quiz().result = false;
}

void setGuardQuestionShowPanelFlag(bool flag) { quiz().result = flag; }
bool getGuardQuestionShowPanelFlag() { return quiz().result; }

void CountDownShow() {
    const long long remaining = GuardQuestionPanel::START - GuardQuestionPanel::secondsOfDay() + 600;
    const bool window = remaining > 0 && remaining < 897;
    if (window) GuardQuestionPanel::ShowCountDown(remaining);
    // The events grid's card redraws its countdown from the seconds sent, the HUD its mark.
    CanUseSystem::setGuardQuestionUseFlag(window, remaining);
}

}  // namespace GuardSystem

namespace {

void onQuestionList(google::protobuf::Message& m) {
    if (const auto* msg = as<DseQuestionList>(m)) GuardSystem::setGuradQuestionList(*msg);
}

void onQuestionAnswer(google::protobuf::Message& m) {
    if (const auto* msg = as<DseQuestionAnswer>(m)) GuardQuestionPanel::setAnswerFlag(msg->result());
}

void onQuestionRank(google::protobuf::Message& m) {
    const auto* msg = as<DseQuestionRank>(m);
    if (!msg) return;
    GuardSystem::setRankList(*msg);
    GuardSystem::openGuardQuestionPanel();
    GuardSystem::openGuardQuestionShowPanel(*msg);
}

}  // namespace

namespace GuardHandlers {

void registerQuestionHandlers() {
    BasicWatcher::setHandler(ID_DseQuestionList, onQuestionList);
    BasicWatcher::setHandler(ID_DseQuestionAnswer, onQuestionAnswer);
    BasicWatcher::setHandler(ID_DseQuestionRank, onQuestionRank);
}

}  // namespace GuardHandlers
