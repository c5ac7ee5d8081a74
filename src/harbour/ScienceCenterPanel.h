#pragma once
// The science centre: a sliding row of five science cards, each with its level, bonus, the
// price of the next level and an upgrade button.

#include "toolkit/SinglePanel.h"

#include "engine/Label.h"
#include "engine/Widgets.h"

#include <memory>
#include <string>
#include <vector>

class ScienceCenterPanel : public SinglePanel<ScienceCenterPanel> {
public:
    struct Card {
        int id = 0;
        engine::Node::Ptr root;
        engine::Label* level = nullptr;
        engine::Label* effect = nullptr;
        engine::Label* value = nullptr;
        engine::Node* needGold = nullptr;
        engine::Label* goldText = nullptr;
        engine::Node* needItem = nullptr;
        engine::Label* itemText = nullptr;
        engine::Node* buttonGroup = nullptr;
        engine::Button* button = nullptr;
        int costGold = 0;   // of the next level; 0 at the last level
        int costCount = 0;
    };

    // Module load: no open screen, and the refresh listener to be registered again.
    static void load();
    // Opens the screen; nothing while it is open.
    static void open() { openOne(); }
    static void closeMyWin() { close(); }
    // The listener of EVENT_REFRESH_ITEM; nothing while the screen is closed.
    static void refresh();
    // The upgrade reply: with flag 1 re-enables the pressed card's button and toasts the result.
    static void Wind_Words(int res, int flag, int id);
    // The first card, at which the tutorial points; null while closed.
    static engine::Node* getGuidestep();
    static void setHuadongPosition(float x, float y);
    // The price rule: above 10000 the whole thousands and "K".
    static std::string priceText(int price);

    const std::vector<Card>& cards() const { return m_cards; }

private:
    friend SinglePanel;
    ScienceCenterPanel();
    void closing() override;
    void buildCards();
    void fillCard(Card& card);
    void fillTotals();
    void evaluateButtons();
    void onUpgrade(size_t index);

    engine::Node* m_huadong = nullptr;
    engine::Node::Ptr m_huadongPtr;
    std::vector<Card> m_cards;
    int m_pressed = -1;  // index of the last pressed card
    engine::Vec2 m_rowPosition;
};
