#pragma once
// Ship training: spend a training item (and for kinds 2 and 3 a currency) to have the server roll
// changes to a ship's four trained bonuses; the last roll waits until the player keeps it. Opened
// from the ship card and the dock's training list for players of level 15 and more.
//
// Redraws on EVENT_REFRESH_ITEM (registered at the first opening, for the run); the ship record it
// holds is updated in place by the server's ship updates.

#include "ships/ShipOptData.h"
#include "toolkit/SinglePanel.h"

#include <functional>
#include <memory>

class TrainPanel : public SinglePanel<TrainPanel> {
public:
    static constexpr const char* LAYOUT = "panel_train";
    static constexpr int detail = 1;
    static constexpr int dock = 2;
    // A training button stays disabled this long after a press.
    static constexpr double PRESS_GUARD = 0.5;

    // Nothing while one is open. origin is the opener's kind (detail or dock); its back button closes
    // the screen and then runs closeOpener, which that opener passes (the card: itself and the
    // line-up; the dock: itself).
    static void open(ShipOptData::Ptr ship, int origin, std::function<void()> closeOpener = {});
    static void refresh();
    // The sound or toast of a training result for the request kind (1 to 3 once, 4 to 6 ten times).
    static void Wind_Words(int res, int type);
    // Writes the four caps from the row and says whether every bonus stands at its cap.
    static bool CanbeTrain(int rowId);
    static void onBackBtnClicked() { close(); }
    static void load();

    bool pending() const { return m_pending; }
    const ShipOptData::Ptr& record() const { return m_ship; }
    // The selected kind, 0 when no box is ticked.
    int selectedKind() const;
    void selectKind(int kind);

private:
    friend SinglePanel;
    void closing() override;
    TrainPanel(ShipOptData::Ptr ship, std::function<void()> closeOpener);
    void fill();
    void train(bool ten);
    void keep();
    void back();

    ShipOptData::Ptr m_ship;
    std::function<void()> m_closeOpener;
    bool m_pending = false;
};
