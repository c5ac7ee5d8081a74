#pragma once
// Choose one of eight: the screen of a pick-one gift, whose player picks one blueprint or
// blueprint piece of the gift's pool.

#include "toolkit/SinglePanel.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class EightSelectOnePanel : public SinglePanel<EightSelectOnePanel> {
public:
    struct Candidate {
        std::string name;
        int item = 0;
        int count = 0;
        std::string model;  // ship model image name
        int quality = 0;
        int type = 0;       // 6 blueprint, 7 blueprint piece
        int shipType = 0;
        int shipId = 0;
    };
    // Does nothing while one is open.
    static void open(int giftItemId) { openOne(giftItemId); }
    // The DseUsePaperPieceGift handler calls this after hiding the busy overlay.
    static void selectResult(bool success);

    int selected() const { return m_selected; }
    const std::vector<Candidate>& candidates() const { return m_candidates; }

private:
    friend SinglePanel;
    explicit EightSelectOnePanel(int giftItemId);
    void closing() override;
    void draw();
    void select(int slot);
    void confirm();

    int m_giftId = 0;
    std::vector<Candidate> m_candidates;
    int m_selected = 0;
    engine::Button* m_confirm = nullptr;
};
