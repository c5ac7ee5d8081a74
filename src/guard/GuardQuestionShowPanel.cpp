/*
 * Keeps the last score, rank and right-answer count in module state and draws them, with the gold
 * they earn, on the result screen. The constructor copies a ranking message into that state
 * through the setters, then fills every label from it. The gold is worked out when the screen is
 * built, from the player's level and rights at that moment.
 */
#include "guard/GuardQuestionShowPanel.h"

#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "guard/GuardQuestionPanel.h"
#include "player/PlayerOptData.h"
#include "profile/MilitaryRankDataLib.h"
#include "ships/ShipViews.h"

#include "guard.pb.h"

#include <algorithm>
#include <string>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {
struct State {
    int rank = 0;
    int score = 0;
    int right = 0;
};
State& st() {
    static State s;
    return s;
}
}  // namespace

void GuardQuestionShowPanel::load() {
    SinglePanel::load();
    // Back to zeros, since the state is static and outlives each screen.
    st() = State{};
}

void GuardQuestionShowPanel::setRank(int rank) { st().rank = rank; }
void GuardQuestionShowPanel::setScore(int score) { st().score = score; }
void GuardQuestionShowPanel::setQues(int right) { st().right = right; }

// Level 30 gives 75 * 30 - 1250 = 1000 a point; level 20 gives exactly 250, and the floor holds
// that value for lower levels, where the formula would drop below it and turn negative.
long long GuardQuestionShowPanel::pointValue(int level) { return std::max(75LL * level - 1250, 250LL); }

// A rank without a row in the rank table grants no bonus.
long long GuardQuestionShowPanel::reward(int score) {
    // A score of 40 at level 30 makes a base of 40 * 1000 = 40000, and the bonus is computed on
    // that whole base, not per point.
    const long long base = static_cast<long long>(score) * pointValue(PlayerOptData::getLevel());
    return base + MilitaryRights::bonus(RIGHT_TYPE, static_cast<double>(base));
}

GuardQuestionShowPanel::GuardQuestionShowPanel(const DseQuestionRank& msg)
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, {"alert_quality_resolve/alert_quality_resolve"}) {
    // The setters run before any label is filled, because the labels read the module state and not
    // the message.
    setRank(msg.rank());
    setScore(msg.score());
    setQues(msg.answernum());
    engine::Node* confirm = need("btn_confirm");
    toolkit::setCaption(confirm, lang("panel_bagchestopen_btn_confirm"));
    onClicked(toolkit::findWidget<engine::Button>(confirm, "btn_red"), [this] { closePanel(); });
    const State& s = st();
    setText(need("comment_name"), lang("panel_question_show_txt_comment_1"));
    setText(need("comment_1"), lang("panel_question_show_txt_comment_2"));
    setText(need("comment_1_number"), lang("panel_question_show_txt_comment_3", s.right, GuardQuestionPanel::question_count));
    setText(need("comment_2"), lang("panel_question_show_txt_comment_4"));
    setText(need("comment_2_number"), std::to_string(s.score));
    setText(need("commnet_3"), lang("panel_question_show_txt_comment_5"));
    setText(need("comment_3_number"), std::to_string(s.rank));
    setText(need("comment_4"), lang("panel_question_show_txt_comment_6"));
    setText(need("comment_4_number"), std::to_string(reward(s.score)));
}

