/*
 * Runs a quiz whose current question follows from the time of day, not from a counter. The static
 * State takes the question list, score, rank and verdict from the setters, so they can arrive
 * before or after the panel opens. Opened before START, the panel keeps the quiz hidden;
 * initQuestionPanel shows it and sets running, and from then on the tick refresQuestionTime drives
 * it. The tick calls changeQuestion when the clock reaches a new question, and past the last one
 * changeQuestion closes the panel. closing clears running, which stops the tick's work.
 */
#include "guard/GuardQuestionPanel.h"

#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/Config_LocaleText.h"
#include "frame/IODefines.h"
#include "frame/MainSystem.h"
#include "frame/TimeText.h"
#include "frame/Toasts.h"
#include "guard/GuardSystem.h"
#include "guard/QuestionDataLib.h"
#include "guard/QuestionRequests.h"
#include "net/SocketSender.h"
#include "player/PlayerOptData.h"
#include "ships/ShipViews.h"
#include "toolkit/SceneSystem.h"
#include "toolkit/TextBox.h"

#include "common.pb.h"

#include <array>
#include <string>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

constexpr engine::Color3B kGreen{0, 255, 0};
constexpr engine::Color3B kYellow{255, 255, 0};
constexpr engine::Color3B kRed{255, 0, 0};
constexpr engine::Color3B kOrange{255, 167, 54};
constexpr engine::Color3B kOwn{0, 204, 255};

constexpr const char* kAnswerGroups[] = {"btn_a", "btn_b", "btn_c"};
constexpr const char* kLetters[] = {"A.", "B.", "C."};
constexpr const char* kSelected = "#The_answer_is_selected.png";
constexpr const char* kNotSelected = "#Article-the-answer-options_03.png";

struct State {
    std::vector<int> list;
    int second = 0;
    std::vector<GuardQuestionPanel::RankEntry> ranking;
    int score = 0;
    int rank = 0;
    std::optional<bool> answer;  // the verdict of the last answer of the current question
    bool running = false;
    // Indexed by question number, from 1 to question_count; index 0 stands before the first
    // question, and changeQuestion marks it on moving to question 1.
    std::array<bool, GuardQuestionPanel::question_count + 2> done{};
    int q = 1;
    int count = GuardQuestionPanel::question_count;
};
State& st() {
    static State s;
    return s;
}

// The question of the clock and its seconds left; none before the start.
struct Now {
    int q = 0;
    int left = 0;
};
// left runs from question_time down to 1 and does not reach 0. With a question_time of 30, 65
// seconds after START give question 65 / 30 + 1 = 3 and 30 - 5 = 25 seconds left. q is not capped,
// and a value above question_count means the quiz is over.
std::optional<Now> clockNow() {
    const long long e = GuardQuestionPanel::secondsOfDay() - GuardQuestionPanel::START;
    if (e < 0) return std::nullopt;
    const long long t = GuardQuestionPanel::question_time;
    return Now{static_cast<int>(e / t) + 1, static_cast<int>(t - e % t)};
}

engine::Button* answerButton(engine::Node* root, int i) {
    return toolkit::findWidget<engine::Button>(toolkit::findWidget(root, kAnswerGroups[i]), "btn");
}

}  // namespace

void GuardQuestionPanel::load() {
    SinglePanel::load();
    st() = State{};
    // Registered here and not per panel: the function returns at once while no panel is open or no
    // quiz runs.
    MainSystem::setTickRow("GuardQuestionPanel.refresQuestionTime", refresQuestionTime);
}

long long GuardQuestionPanel::secondsOfDay() {
    const long long t = PlayerOptData::getServerTime();
    const long long local = t + GlobalSystem::deviceOffset(t);
    // The % operator keeps the sign of its left side, so a local time of -3600 first gives -3600,
    // and only the added day turns it into 82800.
    return ((local % 86400) + 86400) % 86400;
}

std::optional<int> GuardQuestionPanel::questionId(int q) {
    const auto& list = st().list;
    if (q < 1 || q > static_cast<int>(list.size())) return std::nullopt;
    return list[static_cast<std::size_t>(q - 1)];
}

const std::vector<int>& GuardQuestionPanel::questionList() { return st().list; }
int GuardQuestionPanel::score() { return st().score; }
int GuardQuestionPanel::rank() { return st().rank; }
int GuardQuestionPanel::currentQuestion() const { return st().q; }
bool GuardQuestionPanel::running() const { return st().running; }

void GuardQuestionPanel::setQuestionList(const std::vector<int>& list, int second) {
    st().list = list;
    st().second = second;
}

void GuardQuestionPanel::setRankList(const RankPlayerList& list) {
    auto& out = st().ranking;
    out.clear();
    for (const RankPlayer& p : list.list()) out.push_back({p.uid(), p.name(), p.rank(), p.score()});
}
void GuardQuestionPanel::setScore(int score) { st().score = score; }
void GuardQuestionPanel::setRank(int rank) { st().rank = rank; }
void GuardQuestionPanel::setAnswerFlag(bool right) { st().answer = right; }

GuardQuestionPanel::GuardQuestionPanel() : SinglePanel(LAYOUT) {
    State& s = st();
    s.count = question_count;
    s.q = 1;
    SceneSystem::setAllTouchEnable(true);
    engine::Node* main = at(need("frame"), "main");
    setText(at(main, "txt_title"), lang("panel_question_txt_title"));
    onClicked(toolkit::findWidget<engine::Button>(main, "btn_close"), [this] { closePanel(); });
    for (int i = 0; i < 3; ++i) {
        engine::Node* group = need(kAnswerGroups[i]);
        setText(at(group, "comment_1"), kLetters[i]);
        onClicked(answerButton(layout(), i), [this, i] { onAnswer(i + 1); });
    }
    setText(need("wring_comment"), lang("panel_question_show_tile_comment"));
    showQuizWidgets(false);
    // Entered after START, the quiz shows at once; entered earlier, its widgets stay hidden until
    // initQuestionPanel is called.
    if (clockNow()) initQuestionPanel();
}

void GuardQuestionPanel::showQuizWidgets(bool on) {
    for (const char* g : kAnswerGroups) show(need(g), on);
    for (int i = 1; i <= 4; ++i) {
        show(need("comment_" + std::to_string(i)), on);
        show(need("comment_" + std::to_string(i) + "_number"), on);
    }
    show(need("comment_sort_name"), on);
    show(need("comment_comment"), on);
    show(need("comment_title"), on);
    for (int r = 1; r <= 10; ++r) show(need("comment_sort_" + std::to_string(r)), on);
}

void GuardQuestionPanel::initQuestionPanel() {
    if (!instance()) return;
    const auto now = clockNow();
    if (!now) return;
    State& s = st();
    s.q = now->q;
    // Entering late at question 4 marks 1 to 3 as done; a tick would otherwise take question 3 for
    // one the clock had stepped over and change the question again.
    for (int q = 1; q <= question_count; ++q) s.done[static_cast<std::size_t>(q)] = q < now->q;
    s.running = true;
    instance()->showQuizWidgets(true);
    instance()->fillLabels();
    SceneSystem::setAllTouchEnable(true);
}

void GuardQuestionPanel::fillLabels() {
    setText(need("comment_1"), lang("panel_question_txt_score"));
    setText(need("comment_2"), lang("panel_question_txt_rank"));
    if (engine::Node* header = need("comment_sort_name")) {
        setText(at(header, "paihang"), lang("panel_question_txt_comment_rank"));
        setText(at(header, "wanjia"), lang("panel_question_txt_comment_player"));
        setText(at(header, "fenshu"), lang("panel_question_txt_comment_score"));
        for (const char* n : {"paihang", "wanjia", "fenshu"}) setColor(at(header, n), kOrange);
    }
    refresRankShow();
    showQuestion(st().q, true);
    setText(need("comment_3"), lang("panel_question_txt_comment_1"));
    setText(need("comment_4"), lang("panel_question_txt_comment_2"));
    showCount();
}

// An id the table lacks leaves the previous texts. A question past the end of a short list has
// no id at all: it shows empty and cannot be answered, as there is no id to send.
void GuardQuestionPanel::showQuestion(int q, bool enableButtons) {
    const auto id = questionId(q);
    if (!id) {
        setText(need("comment_comment"), std::string());
        for (const char* g : kAnswerGroups) setText(at(getChild(g), "comment_2"), std::string());
        if (enableButtons) setAnswerButtonsEnabled(false);
        return;
    }
    if (const QuestionRow* row = QuestionDataLib::getQuestionDataById(*id)) {
        setText(need("comment_comment"), row->question);
        const std::string* answers[] = {&row->answerA, &row->answerB, &row->answerC};
        for (int i = 0; i < 3; ++i) setText(at(getChild(kAnswerGroups[i]), "comment_2"), *answers[i]);
    }
    // The tick redraws with enableButtons false, so buttons locked by an answer stay locked until
    // the question changes.
    if (enableButtons) setAnswerButtonsEnabled(true);
}

void GuardQuestionPanel::setAnswerButtonsEnabled(bool on) {
    for (int i = 0; i < 3; ++i)
        if (engine::Button* b = answerButton(layout(), i)) b->setEnabled(on);
}

void GuardQuestionPanel::showCount() {
    const int q = st().q;
    // The current question is not counted as left: with a count of 20, question 5 shows 15.
    setText(need("comment_4_number"), std::to_string(st().count - q) + lang("panel_question_txt_dao"));
    setText(need("comment_title"), lang("panel_question_txt_di") + std::to_string(q) + lang("panel_question_txt_ti"));
}

void GuardQuestionPanel::showSecondsLeft(int left, engine::Color3B colour) {
    engine::Node* label = need("comment_3_number");
    setText(label, std::to_string(left) + lang("panel_question_txt_miao"));
    setColor(label, colour);
}

void GuardQuestionPanel::refresRankShow() {
    if (!instance()) return;
    const State& s = st();
    setText(instance()->need("comment_1_number"), std::to_string(s.score));
    setText(instance()->need("comment_2_number"), std::to_string(s.rank));
    const std::string own = IODefines::uid();
    // The ranking is searched by place, not by position, so the order of its entries does not
    // matter unless two share a place, when the first is taken. A place without an entry is
    // hidden.
    for (int r = 1; r <= 10; ++r) {
        engine::Node* row = instance()->need("comment_sort_" + std::to_string(r));
        const RankEntry* e = nullptr;
        for (const RankEntry& x : s.ranking)
            if (x.rank == r) {
                e = &x;
                break;
            }
        show(row, e != nullptr);
        if (!e || !row) continue;
        // The player's own colour comes before the green of the first three places.
        const engine::Color3B colour = e->uid == own ? kOwn : r <= 3 ? kGreen : kWhite;
        setText(at(row, "paihang"), std::to_string(r) + ".");
        TextBox::set(at(row, "wanjia"), e->name);
        setText(at(row, "fenshu"), std::to_string(e->score));
        for (const char* n : {"paihang", "wanjia", "fenshu"}) setColor(at(row, n), colour);
    }
}

void GuardQuestionPanel::Wind_Words(bool right) {
    GlobalSystem::Wind_WordsForQuestion(SceneSystem::alertLayer(),
                                        lang(right ? "panel_question_txt_window_comment_1" : "panel_question_txt_window_comment_2"),
                                        right ? kGreen : kYellow, 0, 0, 3);
}

// The move to question q: the verdict of the one before, the heartbeat and the live ranking;
// past the last question the screen closes and the final ranking opens the result.
void GuardQuestionPanel::changeQuestion(int q, int left) {
    State& s = st();
    // Comes before the reset at the end, as it needs the last verdict; when none has arrived, as
    // after no answer, it shows the text for a wrong one.
    Wind_Words(s.answer.value_or(false));
    if (q > question_count) {
        SocketSender::heartBeat();
        closePanel();
        SocketSender::GetQuestionRank();
        GuardSystem::setGuardQuestionShowPanelFlag(true);
        return;
    }
    // Each question's clock brings them: none waits in the send queue while the connection is
    // down, and the next question after the reconnect asks again.
    SocketSender::sendOnTimer([] {
        SocketSender::heartBeat();
        SocketSender::GetQuestionRank();
    });
    // Tells refresQuestionTime that the move to q has been made, so its catch-up check does not
    // repeat it on later ticks.
    s.done[static_cast<std::size_t>(q - 1)] = true;
    s.q = q;
    showQuestion(q, true);
    showSecondsLeft(left, kGreen);
    showCount();
    // Without this an unanswered question would get the verdict of the one before.
    s.answer.reset();
}

void GuardQuestionPanel::refresQuestionTime() {
    if (!instance() || !st().running) return;
    const auto now = clockNow();
    if (!now) return;
    State& s = st();
    // Holds in a question's first second only, when the time since START divides evenly by
    // question_time.
    if (now->left == question_time) {
        instance()->changeQuestion(now->q, now->left);
        return;
    }
    // A clock that stepped over a question's first second still moves on once.
    if (now->q > question_count || (now->q > 1 && !s.done[static_cast<std::size_t>(now->q - 1)])) {
        // If the clock jumps from question 3 into the middle of 5, done[4] is still false: this
        // moves to 5 and marks 4, and the next tick passes by.
        instance()->changeQuestion(now->q, now->left);
        // changeQuestion closes the panel after the last question, so the instance has to be
        // looked up again.
        if (!instance()) return;
    }
    s.q = now->q;
    // 21 seconds and more are green, 20 to 11 yellow, 10 and fewer red.
    instance()->showSecondsLeft(now->left, now->left > 20 ? kGreen : now->left > 10 ? kYellow : kRed);
    // Redrawn on each tick, so a question list that arrives late still fills the texts.
    instance()->showQuestion(now->q, false);
    instance()->showCount();
}

void GuardQuestionPanel::ShowCountDown(long long remaining) {
    if (!instance() || st().running) return;
    // The notice covers the 300 seconds before remaining reaches 600: 900 shows 300 seconds, 601
    // shows 1. At exactly 600 the list and the ranking are requested; other values do nothing.
    const long long d = remaining - 600;
    if (d > 0 && d <= 300) {
        GlobalSystem::Wind_WordsForQuestion(instance()->layout(), lang("panel_question_txt_show_time") + GlobalSystem::formatDate(d, 1),
                                            kRed, 0, 0, 1);
    } else if (d == 0) {
        SocketSender::GetQuestionList();
        SocketSender::GetQuestionRank();
    }
}

void GuardQuestionPanel::onAnswer(int k) {
    const auto id = questionId(st().q);
    if (!id) return;
    SocketSender::GetQuestionAnswer(k, *id);
    // These images belong to the disabled state, so they appear through the disabling below; k
    // counts from 1 and i from 0.
    for (int i = 0; i < 3; ++i)
        if (engine::Button* b = answerButton(layout(), i)) b->setDisabledImage(i == k - 1 ? kSelected : kNotSelected);
    // Holds the question to one answer; changeQuestion unlocks the buttons with the next.
    setAnswerButtonsEnabled(false);
}

void GuardQuestionPanel::closing() {
    // The question list, ranking and score stay in the State; done is rebuilt by initQuestionPanel
    // at the next quiz.
    st().running = false;
    st().done.fill(false);
}
