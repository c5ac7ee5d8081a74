#pragma once
// The ship remould screen: moves one owned ship a stage along its remould chain. It shows the
// ship at its current stage and the stage it would reach, the gains of the step, the bonus it
// grants and the costs against what the player holds; it checks the costs, sends the remould
// and shows the result. For a quality-S ship at stage 5 the step is the advance to SS: a preview
// of the advanced ship is offered and a success opens the celebration.

#include "ships/ShipOptData.h"
#include "ships/ShipViews.h"
#include "toolkit/SinglePanel.h"

#include <memory>

struct ShipRow;

class ShiptransformPanel : public SinglePanel<ShiptransformPanel> {
public:
    static constexpr const char* LAYOUT = "panel_shiptransform";
    static constexpr int detail = 1;
    static constexpr int dock = 2;
    static constexpr int ADVANCE_LEVEL = 50;

    // The result codes of the client's own checks, numbered like the server's.
    static constexpr int CODE_PAPERS = 2;
    static constexpr int CODE_GOLD = 3;
    static constexpr int CODE_MATERIAL = 6;
    static constexpr int CODE_SENIOR = 7;
    static constexpr int CODE_LEVEL = 8;

    static constexpr int getMaxLevel() { return 6; }

    // Nothing while the screen is open.
    static void open(ShipOptData::Ptr record, int openerKind);
    // The outcome of a remould: from the reply, or from a failed check of the screen.
    static void Wind_Words(int res);
    static void refresh();
    static void onBackBtnClicked() { close(); }
    static void closeMyWin();
    static void showParticle();
    static void load();

    const ShipOptData::Ptr& record() const { return m_record; }
    const ShipRow* nextStage() const { return m_next; }
    bool advance() const { return m_advance; }
    bool mainTouchable() const;

private:
    friend SinglePanel;
    void closing() override;
    ShiptransformPanel(ShipOptData::Ptr record, int openerKind);
    void computeNext();
    void buildFixed();
    void updateUI();
    void drawRequirements();
    void press();
    void preview();
    void setMainTouchable(bool on);

    ShipOptData::Ptr m_record;
    int m_kind;
    const ShipRow* m_next = nullptr;
    bool m_advance = false;
    ShipViews::WaitingButtons m_buttons;
};
