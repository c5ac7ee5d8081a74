#pragma once
// The returning-player screen: up to four rewards of the welcome gift and one accept-all button.
// It has no close control and the backdrop does not close it: it stays until the gift is given.
// Each welcome gift opens its own screen, a later one over an earlier one still open.

#include "toolkit/BasePanel.h"

#include <vector>

struct GiftRow;

class OldPlayerBackPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_oldplayer_back";
    static constexpr int SLOTS = 4;

    // The rewards in ascending index, in a screen of their own.
    static void open(std::vector<const GiftRow*> data);
    // The newest screen still open, or null. The gift's answer closes this one: once the newest
    // has gone, the one beneath is the gift's screen again, since a screen without a close
    // control that no answer closes would stay over the harbour for good.
    static OldPlayerBackPanel* instance();
    static void load();

    const std::vector<const GiftRow*>& data() const { return m_data; }
    void allGet();
    void closePanel() override;

private:
    explicit OldPlayerBackPanel(std::vector<const GiftRow*> data);
    ~OldPlayerBackPanel() override;
    void forget();
    void initBtn();
    void initLabel();
    void initItems();

    std::vector<const GiftRow*> m_data;
    static inline std::vector<OldPlayerBackPanel*> s_open;  // oldest first
};
