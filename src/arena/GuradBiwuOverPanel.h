#pragma once
// The result of a duel fight: won or lost, both fighters, the score gained, and the way to watch
// the fight. The fight reply opens it over the duel screen; the end of the watched battle opens it
// again over the battle scene (leave mode), showing the same reply, and from there it leaves the
// battle.

#include "toolkit/SinglePanel.h"

#include "arena.pb.h"

#include <optional>

class GuradBiwuOverPanel : public SinglePanel<GuradBiwuOverPanel> {
public:
    static constexpr const char* LAYOUT = "guard_biwu_over";

    // What the screen keeps of a challenge or revenge reply.
    struct Reply {
        int result = 0;  // 0 won, anything else lost
        int addscore = 0;
        TacticInfo selftac, enemytac;
        BattleInfo info;
    };
    static Reply replyOf(const DseChallengeAction& msg);
    static Reply replyOf(const DseChallengeRevenge& msg);

    static void load();
    // Without a reply the last one shows again; mode 1 at the end of the watched battle.
    // Nothing while one is open.
    static void open(std::optional<Reply> reply, int mode = 0);
    static int mode();
    static const std::optional<Reply>& reply();

private:
    friend SinglePanel;
    void closing() override;
    GuradBiwuOverPanel();
    void leave();
    void watch();

};
