#pragma once
// The Valentine gift event (event 30): the player gives one free rose or one of two diamond
// gifts; each gift is one request, the server takes its cost and grants its rewards. The screen
// shows the roses left and the rewards of the last gift, and plays a cosmetic effect of the
// figure drawn against the chance bands of the gift's row. Links to the rules, the reward preview
// and the recharge screen.

#include "engine/Scheduler.h"
#include "engine/Geometry.h"
#include "toolkit/SinglePanel.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class DropList;
class DseValentineDataRequest;

class ActivtyValentinesDayPanel : public SinglePanel<ActivtyValentinesDayPanel> {
public:
    static constexpr const char* LAYOUT = "panel_activty_valentines_day";
    static constexpr int EVENT_INDEX = 30;

    // The state of the open screen (reset when it closes).
    struct State {
        int roseCount = 0;
        int lastGiftType = 1;
        bool effectPlaying = false;
        std::array<engine::Vec2, 3> giftIconHome{};
        engine::Vec2 heartHome{};
        int ringPhase = 6;
        int starPhase = 6;
    };

    // What a reward cell shows of a drop.
    struct DropDisplay {
        std::string icon;
        int count = 1;
        int quality = 0;
        std::string name;
        bool isPartspieces = false;
    };

    static void load();
    // Opens the screen with the data reply; nothing while one is open.
    static void open(const DseValentineDataRequest& msg) { openOne(msg); }
    // A successful gift: the roses left and the rewards; nothing while the screen is closed.
    static void refresPanel(int redrose, const DropList& droplist);
    static const State& state();

    // Nothing for a drop type without an entry or a reward whose row is missing.
    static std::optional<DropDisplay> getItemDataByDropData(int type, int id, std::optional<int> count = std::nullopt);
    // The draw in [0, 99) of the generator seeded with the device clock's second.
    static double effectDraw(std::int64_t seconds);
    // The effect (1 to 3, 0 none) the draw r gives for a gift type by the bands of its row.
    static int effectFor(int giftType, double r);
    // The effect the last gift started, 0 none (for what the figure shows).
    int lastEffect() const { return m_lastEffect; }

private:
    friend SinglePanel;
    void closing() override;
    explicit ActivtyValentinesDayPanel(const DseValentineDataRequest& msg);
    void initBtn();
    void initLabel(const DseValentineDataRequest& msg);
    void give(int type);
    void showRoseLine();
    void fillCell(engine::Node* cell, int type, int id, int count);
    void showBtnAction(int n);
    void showAction(int effect);
    void createAction_1(engine::Node* pose, engine::Node* rest);
    void createAction_2(engine::Node* pose, engine::Node* rest);
    void showHeart();
    void showPanelTx();
    void showPanelTx_1();
    void startSparkles();

    engine::Scheduler::Handle m_ring = 0, m_star = 0;
    int m_lastEffect = 0;
};
