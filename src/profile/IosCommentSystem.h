#pragma once
// The store-review invitation on the four iOS channels: at levels 16, 20, 25 and 30 the level-up
// popup marks it due and then has it judged; the review popup opens the store's review page and
// asks the activity web service for the reward, which it delivers to the award centre. Once the
// service has confirmed the reward for the device's open id, no invitation is due again.

#include "toolkit/SinglePanel.h"

namespace IosCommentSystem {

inline constexpr int kRewardPaper = 32;
inline constexpr int kRewardGold = 188888;

// Marked by the level-up popup at a marked level; cleared by every judge.
bool needShow();
void setNeedShow(bool due);

// True when the invitation is due (logged, and the review popup opened over the level-up popup);
// clears needShow either way.
bool doJudge();
// Opens the review page through the host and asks for the reward.
void requestCommentReward();
bool rewardConfirmed();

void load();

}  // namespace IosCommentSystem

class AlertComment : public SinglePanel<AlertComment> {
public:
    static constexpr const char* LAYOUT = "alert_comment";
    // Nothing while one is open.
    static void create() { openOne(); }

private:
    friend SinglePanel;
    AlertComment();
    void closing() override;
};
