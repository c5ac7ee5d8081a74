#pragma once
// The victory screen of a plunder fight: whether the wanted part piece was taken, and three
// closed boxes of which the one touched opens on the spoils the server granted while the two
// others show greyed decoys from the client reward pool. Its buttons wait until a box is open.
// A replay from here brings the screen back with the same boxes already open.

#include "battle/BattleSystem.h"
#include "campaign/BattleOver.h"
#include "engine/Geometry.h"
#include "toolkit/SinglePanel.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class BattleOverQiangduoWinPanel : public SinglePanel<BattleOverQiangduoWinPanel> {
public:
    static constexpr const char* LAYOUT = "panel_game_over_win_qiangduo";
    static constexpr const char* CELL_LAYOUT = "itemLite_qiangduo";
    static constexpr std::string_view NAME = "BattleOverQiangduoWinPanel";
    // Seconds from the touch on a box until every box is open.
    static constexpr double REVEAL = 1.0;

    // The target's side and the piece raided for come from PlunderSystem, the VIP bonus from
    // ViplDataLib. A box's picture is a part piece's when a row of the piece table has it.

    // One box as shown, in the order of the places on screen.
    struct BoxEntry {
        int quality = 0;
        std::string icon;
        std::string name;
        int count = 0;
        bool light = false;  // holds the granted reward
    };
    enum class Piece { Undecided, Taken, NotTaken };

    // Opens the screen for the fight just shown; does nothing while one is open.
    static void open(const BattleSystem::BattleResult& record) { openOne(record); }
    // Closes the open screen; nothing when none is open.
    static void closePanelOnClick() { close(); }
    const BattleSystem::BattleResult& record() const { return m_record; }

    // Closes every fresh box: the reward hidden, the box pulsing.
    static void initAction();
    // Opens the boxes with the granted reward at the place of box `box` (1 to 3).
    static void OpenBoxAction(int box);

    // Module state that lives across openings.
    static const std::vector<BoxEntry>& boxEntries();
    static bool replayPending();
    static Piece pieceResult();

    // Forgets the boxes and the piece result and registers the screen with the result table.
    static void load();

private:
    friend SinglePanel;
    void closing() override;
    void closed() override;
    explicit BattleOverQiangduoWinPanel(const BattleSystem::BattleResult& record);
    void wireButtons(bool enabled);
    void fillFreshBoxes(engine::Node* content);
    void fillStoredBoxes(engine::Node* content);
    void fillPieceLine();
    void reveal(int box);

    BattleSystem::BattleResult m_record;
    bool m_opening = false;    // a box was touched
    bool m_revealing = false;  // the reveal is under way
};
