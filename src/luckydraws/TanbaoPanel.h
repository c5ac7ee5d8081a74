#pragma once
// The treasure hunt's main screen: the featured ship's title, the period, the one-hunt button
// with its free hunts left or its price, the ten-hunt button, the own hunt count and diamonds, the
// ranking, and the chest animation that leads to the result screens.

#include "luckydraws/TanbaoSystem.h"
#include "toolkit/SinglePanel.h"
#include "toolkit/List.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TanbaoPanel : public SinglePanel<TanbaoPanel> {
public:
    static constexpr const char* LAYOUT = "panel_tanbao";

    static void load();
    // Does nothing while one is open.
    static void open() { openOne(); }
    // The counters of DseGhostShipData, kept also while closed; nothing is redrawn.
    static void setValue(int costfreeTimes, int totalcount);
    static int freeTimesUsed();
    static int totalCount();
    // A hunt's reply (the overlay is already hidden): a success redraws and plays the chest, then
    // opens the result screen of its kind; a refusal toasts. While closed, only the toast.
    static void wind_word(int res, int reqid, const std::vector<TanbaoSystem::Reward>& rewards);
    // Redraws the hunt column and reloads the ranking from its top.
    static void Refresh();

    List* rankList() const { return m_list.get(); }
    // The activity's parameter fields as the screen split them at opening.
    const std::vector<std::string>& para() const { return m_para; }

private:
    friend SinglePanel;
    void closing() override;
    TanbaoPanel();
    void drawHunts();
    void showBoxEffect(std::function<void()> done);
    std::string field(std::size_t n) const;

    std::vector<std::string> m_para;
    std::shared_ptr<List> m_list;
};
