#pragma once
// The part remould screen: raises one owned part's remould level by one with technology points.
// It checks the points and whether a next level exists; the server's result is a toast, and the
// new level arrives with the part's update.

#include "parts/PartsOptData.h"
#include "ships/ShipViews.h"
#include "toolkit/SinglePanel.h"

class PartsTransformPanel : public SinglePanel<PartsTransformPanel> {
public:
    static constexpr const char* LAYOUT = "panel_parts_transform";
    static constexpr int detail = 1;
    static constexpr int parts = 2;

    // Nothing while the screen is open.
    static void open(PartsOptData::Ptr part, int origin = parts);
    static void Wind_Words(int res);
    static void refresh();
    static void showParticle();
    static void onBackBtnClicked() { close(); }
    static void load();

    bool buttonTouchable() const;
    long long cost() const { return m_cost; }

private:
    friend SinglePanel;
    void closing() override;
    PartsTransformPanel(PartsOptData::Ptr part, int origin);
    void fill(bool first);
    void press();
    void setButtonTouchable(bool on);
    void back();
    void addLink();

    PartsOptData::Ptr m_part;
    int m_origin;
    long long m_cost = 0;
    ShipViews::WaitingButtons m_buttons;
};

// The shared level-up effect of the two screens: plays on the holder unless one is playing.
void playPartLevelUp(engine::Node* holder, engine::Node* scheduler);
// Lets the effect play again (a screen closed while it played).
void resetPartLevelUp();
