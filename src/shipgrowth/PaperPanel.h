#pragma once
// The blueprint exchange: the blueprints offered for paper, on two tabs (advanced, paid in senior
// paper and gated by VIP level; normal, paid in junior paper). An affordable row opens the
// confirmation popup, which sends the exchange. Also the toasts of every compose and exchange
// reply and the blueprint frames and type texts other screens draw.
//
// Opened only by PaperSystem::openPanel, on the piece-list reply after an opener set the open
// request. Redraws on EVENT_PAPER_REFRESH (registered at the first opening, for the run).

#include "toolkit/SinglePanel.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class List;
class ListItem;
struct PaperChargeRow;

class PaperPanel : public SinglePanel<PaperPanel> {
public:
    static constexpr const char* LAYOUT = "panel_paper";
    static constexpr const char* CELL_LAYOUT = "paper_item_normal";
    static constexpr float CELL_WIDTH = 447, CELL_HEIGHT = 132;

    enum Tab { ADVANCED = 1, NORMAL = 2 };
    // Row backgrounds: locked by VIP level, affordable, short of paper.
    enum RowState { LOCKED = 1, AFFORDABLE = 2, SHORT = 3 };

    static void open() { openOne(); }
    static void refresh();
    // The toast of a compose or exchange reply, open or not.
    static void Wind_Words(int res, int paperId);
    // "panel_paper_txt_shiptype_N" and the type icon; nothing outside 1 to 8.
    static std::optional<std::pair<std::string, std::shared_ptr<engine::Sprite>>> getShipPaperType(int shipType);
    // The blueprint frame of qualities 1 to 5; nothing for any other.
    static std::shared_ptr<engine::Sprite> getImgByQuality(int quality);
    static const char* getPanelBgImgByType(int kind);
    static void load();

    Tab currentTab() const { return m_tab; }
    List* list() const { return m_list.get(); }
    const std::vector<const PaperChargeRow*>& rows() const;
    // The state of a row as the player's VIP level and paper stand now.
    static RowState stateOf(const PaperChargeRow& row);
    static long long costOf(const PaperChargeRow& row);
    void selectTab(Tab tab);
    void onClickShipyard();

private:
    friend SinglePanel;
    void closing() override;
    PaperPanel();
    void fill(bool inPlace);
    void markTabs();
    void onTap(ListItem& item, int index, float x, float y);

    friend struct PaperCells;
    Tab m_tab = ADVANCED;
    std::shared_ptr<List> m_list;
};

// The exchange confirmation: the blueprint, its price and the paper it is paid in. Confirm sends
// the exchange and closes; cancel or a touch outside closes.
class ChangePanel : public SinglePanel<ChangePanel> {
public:
    static constexpr const char* LAYOUT = "alert_paper_duihuan";

    static void open(const PaperChargeRow& row, int mode) { openOne(row, mode); }

private:
    friend SinglePanel;
    ChangePanel(const PaperChargeRow& row, int mode);
};
