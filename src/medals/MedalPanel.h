#pragma once
// The medal chain screen: the row of medals with the last lit ones, the next one to light and the
// three after it, the totals of the lit medals' bonuses, the next medal's bonus and cost, and the
// lighting animation that moves the row on. Opened only by a chain-state message that arrives
// while its open-on-arrival flag is set. A touch on the backdrop does not close it.

#include "toolkit/ReplyLock.h"
#include "toolkit/SinglePanel.h"

#include "engine/Sprite.h"

#include <array>
#include <memory>

class MedalPanel : public SinglePanel<MedalPanel> {
public:
    static constexpr const char* LAYOUT = "panel_medal";
    static constexpr int RING = 6;

    static void open() { openOne(); }

    static void updateUi();
    // The next medal takes touches again (a refused lighting).
    static void openTouch();
    // The chain moved on: the lighting animation, then the move step.
    static void medalAction();
    static void medalAction2();
    static void onTabMedal();
    static void onTabTelent();
    static void onCloseBtnClicked();

    // The touch on the next medal: checks stars and gold, then asks to light it.
    void touchNext();

    // The ring index of the last lit medal's successor (the sprite at P4 is current + 1).
    int current() const { return m_current; }
    // The sprite of ring slot 1 to 6, and the one at a point 1 to 7 (P1 holds none at rest).
    engine::Sprite* sprite(int ring) const;
    engine::Sprite* spriteAt(int point) const;
    bool touchable(int ring) const { return m_touchable[static_cast<size_t>(ring - 1)]; }
    engine::Node* ball(int point) const;       // points 2 to 6
    engine::Node* lightning(int n) const;      // 1 to 4

    static int ringAdd(int ring, int k);

private:
    friend SinglePanel;
    void closing() override;
    MedalPanel();
    void buildChain();
    void placeAtRest();
    engine::Node* win(std::string_view name) const;
    void lockNext(bool locked);

    int m_current = 2;
    std::array<std::shared_ptr<engine::Sprite>, RING> m_sprites;
    std::array<bool, RING> m_touchable{};
    std::array<std::shared_ptr<engine::Sprite>, 5> m_balls;
    std::array<std::shared_ptr<engine::Sprite>, 4> m_lightnings;
    std::shared_ptr<engine::Sprite> m_highlight;
    std::shared_ptr<engine::Sprite> m_overlay;
    // The next medal's, from the lighting request until its refusal or the chain-state message
    // (or a connection made after the one the request went out on, on which neither can come).
    toolkit::ReplyLock m_lighting;
};
