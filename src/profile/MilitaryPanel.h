#pragma once
// The military rank screen: the player's rank and honour, the daily salary with its claim, a
// strip of rank cards (costs, the rank's right, the promotion on the next rank's card) and the
// ways to the rights list and the rules. Opened by MilitarySystem once the rank info is in.

#include "toolkit/SinglePanel.h"

#include "profile.pb.h"

#include <memory>
#include <vector>

class List;
struct MilitaryRankRow;

class MilitaryPanel : public SinglePanel<MilitaryPanel> {
public:
    static constexpr const char* LAYOUT = "panel_military";
    static constexpr const char* CARD = "military_item";
    static constexpr float CARD_WIDTH = 275, CARD_HEIGHT = 388;
    static constexpr float RIGHT_WIDTH = 210;
    static constexpr const char* GREY_BUTTON = "#The-gray-button_03.png";

    // Nothing open (the screen and its three popups).
    static void load();
    // Nothing while one is open.
    static void open() { openOne(); }

    // The replies; each changes the screen only while it is open.
    static void DailyRewardWind(const DseMilitaryRankGetDailyReward& reply);
    static void UpgradeWind(const DseMilitaryRankUpgrad& reply);
    static void updatePanel();

    void updateLabel();
    void addItemToList();
    List* list() const { return m_list.get(); }
    const std::vector<const MilitaryRankRow*>& rows() const { return m_rows; }
    ~MilitaryPanel() override;

private:
    friend SinglePanel;
    MilitaryPanel();
    void closing() override;
    void setSalaryButton(bool enabled, const char* key);
    void scrollToRank();
    void refresh();

    std::vector<const MilitaryRankRow*> m_rows;
    std::shared_ptr<List> m_list;
    bool m_refreshOnRecord = false;  // a promotion's refresh is due again with the next record
};
