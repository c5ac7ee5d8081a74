#pragma once
// The returning-player screen: up to four rewards of the welcome gift and one accept-all button.
// It has no close control and the backdrop does not close it: it stays until the gift is given.
// One screen at a time: a second welcome gift while it is open changes nothing.

#include "toolkit/BasePanel.h"

#include <vector>

struct GiftRow;

class OldPlayerBackPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_oldplayer_back";
    static constexpr int SLOTS = 4;

    static void load();
    // The rewards in ascending index; nothing while one is open.
    static void open(std::vector<const GiftRow*> data);
    static OldPlayerBackPanel* instance() { return s_open; }
    const std::vector<const GiftRow*>& data() const { return m_data; }
    void allGet();
    void closePanel() override;

private:
    explicit OldPlayerBackPanel(std::vector<const GiftRow*> data);
    void initBtn();
    void initLabel();
    void initItems();

    static OldPlayerBackPanel* s_open;
    std::vector<const GiftRow*> m_data;
};
