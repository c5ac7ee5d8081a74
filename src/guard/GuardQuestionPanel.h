#pragma once
// The daily question round: twenty questions of thirty seconds from 12:30:00 on the display
// clock, three answers each, the own score and rank and the live top ten. The screen waits empty
// before the start, shows the question of the clock once the list and the ranking have come,
// and at 12:40:00 closes and asks for the final ranking that opens the result. The question
// list, the ranking and the last answer's verdict are module state for the whole run.

#include "toolkit/SinglePanel.h"

#include <optional>
#include <string>
#include <vector>

class RankPlayerList;

class GuardQuestionPanel : public SinglePanel<GuardQuestionPanel> {
public:
    static constexpr const char* LAYOUT = "panel_guard_answer";
    static constexpr int begin_hour = 12;
    static constexpr int begin_min = 30;
    static constexpr int question_count = 20;
    static constexpr int question_time = 30;
    // Seconds of the day of the start, 12:30:00.
    static constexpr long long START = begin_hour * 3600LL + begin_min * 60LL;

    struct RankEntry {
        std::string uid;
        std::string name;
        int rank = 0;
        int score = 0;
    };

    static void load();
    static void open() { openOne(); }  // nothing while one is open

    static void setQuestionList(const std::vector<int>& list, int second);
    static void setRankList(const RankPlayerList& list);
    static void setScore(int score);
    static void setRank(int rank);
    static void setAnswerFlag(bool right);

    static void initQuestionPanel();
    static void refresRankShow();
    // The per-second step of the open, running screen.
    static void refresQuestionTime();
    // The pre-start step with the seconds until 12:40:00.
    static void ShowCountDown(long long remaining);
    // The verdict toast of the question that ended.
    static void Wind_Words(bool right);

    // Seconds of the day of the display clock.
    static long long secondsOfDay();
    // The id of question q (1 to 20); none past the end of the list.
    static std::optional<int> questionId(int q);

    static const std::vector<int>& questionList();
    static int score();
    static int rank();
    int currentQuestion() const;
    bool running() const;

private:
    friend SinglePanel;
    void closing() override;
    GuardQuestionPanel();
    void showQuizWidgets(bool on);
    void fillLabels();
    void showQuestion(int q, bool enableButtons);
    void showCount();
    void showSecondsLeft(int left, engine::Color3B colour);
    void changeQuestion(int q, int left);
    void onAnswer(int k);
    void setAnswerButtonsEnabled(bool on);

};
