#pragma once
// The challenge hub: a row of cards, dragged sideways, for the pirates, the transport line,
// plunder, the arena, the oil-field defence, the two camp battles, the question round and a card
// of challenges to come, open ones first. A tap on a card runs its challenge: a level-gate toast,
// the challenge's screen, or the request whose reply opens it. Closing the hub by its button sets
// the HUD's challenge badge from the attempts left.

#include "toolkit/SinglePanel.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class ActiveGamePanel : public SinglePanel<ActiveGamePanel> {
public:
    static constexpr const char* LAYOUT = "panel_stageselect_normal";
    static constexpr const char* CARD = "panel_active_game_lite";
    static constexpr const char* OVERLAY = "guard_other_item";
    static constexpr float CARD_WIDTH = 272;
    static constexpr float CARD_HEIGHT = 447;
    static constexpr int QUESTION_FLAG = 1;
    // The question round's start on the server's clock.
    static constexpr int QUESTION_HOUR = 12;
    static constexpr int QUESTION_MINUTE = 30;

    enum class Card { Pirate, TransportLine, Plunder, Arena, Defence, CampBattle, GlobalCampBattle, Question, Placeholder };

    // What a camp battle card needs of its settings row and the server's age.
    struct CampSettings {
        int remainingDays = 0;  // beginDay less the days since the server start
        int reqLevel = 0;
        std::string startTime;  // hour and minute joined by ":"
    };
    static void load();
    static void open();  // `new`: builds the hub; nothing while one is open
    static void closePanelOnClick();

    static void fun_Pirate();
    static void fun_TransportLine();
    static void fun_NewAdd_1();
    static void fun_Arena();
    static void fun_Defence();
    static void fun_CampBattleLine();
    static void fun_GlobalCampBattleLine();
    static void fun_Question();
    static void fun_NewAdd_2();
    // Runs a card action by its name, as the battle controller names them on its way back.
    static void runEntry(std::string_view entry);

    static void fun_NewAdd_update();
    static void createLite_Defence_update();
    // The question card's countdown and pictures at the seconds left; in the round's window the
    // quiz mark is set and told. drawCountDown only draws (false with no card).
    static void ShowCountDown(long long remaining);
    static bool drawCountDown(long long remaining);
    static void Wind_Words(int code);
    static void onTap(float x, float y);

    static engine::Node* getGuidestep();
    static engine::Node* getGuidestep_3();
    static engine::Node* getGuidestep_2();

    // Seconds from now until 600 s after the question round's start, on the server's clock.
    static long long questionRemaining();

    // The cards in row order, as built.
    const std::vector<Card>& order() const { return m_order; }
    engine::Node* cardNode(Card card) const;

private:
    friend SinglePanel;
    void closing() override;
    ActiveGamePanel();
    void initPanel();
    void checkSortForItem();
    void fill(Card card, engine::Node* node);
    void statusLine(engine::Node* node, const std::vector<std::pair<std::string, int>>& pieces, bool locked,
                    const std::string& lockedText);

    std::vector<Card> m_order;
    std::vector<std::pair<Card, engine::Node*>> m_tap;
    engine::Node* m_question = nullptr;
    engine::Node* m_plunder = nullptr;
    engine::Node* m_defence = nullptr;
};
