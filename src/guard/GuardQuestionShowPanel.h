#pragma once
// The question round's result: right answers of twenty, the final score and rank, and the gold
// that score earns at the player's level with the player's military-rank rights.

#include "toolkit/SinglePanel.h"

class DseQuestionRank;

class GuardQuestionShowPanel : public SinglePanel<GuardQuestionShowPanel> {
public:
    static constexpr const char* LAYOUT = "guard_answer_show";
    // The right type of the question round's gold bonus.
    static constexpr const char* RIGHT_TYPE = "4";

    static void load();
    static void open(const DseQuestionRank& msg) { openOne(msg); }  // nothing while one is open
    static void setRank(int rank);
    static void setScore(int score);
    static void setQues(int right);

    // Gold per point: 75 a level less 1250, at least 250.
    static long long pointValue(int level);
    // The reward of a score for the player as now: base and the rank's rights, rounded up once.
    static long long reward(int score);

private:
    friend SinglePanel;
    explicit GuardQuestionShowPanel(const DseQuestionRank& msg);
};
