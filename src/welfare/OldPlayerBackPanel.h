#pragma once
// The returning-player screen: up to four rewards of the welcome gift and one accept-all button.
// It has no close control and the backdrop does not close it: it stays until the gift is given.
// One screen at a time: a second welcome gift while it is open changes nothing.

#include "toolkit/SinglePanel.h"

#include <vector>

struct GiftRow;

class OldPlayerBackPanel : public SinglePanel<OldPlayerBackPanel> {
public:
    static constexpr const char* LAYOUT = "panel_oldplayer_back";
    static constexpr int SLOTS = 4;

    // The rewards in ascending index; nothing while one is open.
    static void open(std::vector<const GiftRow*> data) { openOne(std::move(data)); }
    const std::vector<const GiftRow*>& data() const { return m_data; }
    void allGet();

private:
    friend SinglePanel;
    explicit OldPlayerBackPanel(std::vector<const GiftRow*> data);
    void initBtn();
    void initLabel();
    void initItems();

    std::vector<const GiftRow*> m_data;
};
