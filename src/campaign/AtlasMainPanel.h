#pragma once
// The atlas screen: one collection reply shown in a ship tab and a medal tab, each with quality
// filters, an owned/total progress bar, the summed collection bonuses of the chosen filter and a
// scrolling grid of entries. One open at a time; it shows the collection as the reply had it.
//
// The class also holds the new-entry toasts and the queue that holds blueprint entries while a
// battle plays; these statics work whether or not the screen is open.

#include "campaign.pb.h"
#include "campaign/AtlasRows.h"
#include "toolkit/SinglePanel.h"
#include "toolkit/List.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ProgressBar;
}

// A row of the medal table as the atlas reads it.
struct AtlasMedalRow {
    int id = 0;
    std::string name;  // display text
    int quality = 0;   // 1 to 6; quality 1 is not collected
    int collectid = 0;
    int collectbuff = 0;
    int collectbuffvalue = 0;
    std::string icon;         // icon file under the icon folder
    std::string collecticon;  // large picture frame
    std::string desc_collect; // display text
};

// One entry of a grid: the table row and whether the collection holds it.
struct AtlasEntry {
    AtlasPaperRow paperData;  // ship tab
    AtlasMedalRow medalData;  // medal tab
    bool hav = false;
};

class AtlasMainPanel : public SinglePanel<AtlasMainPanel> {
public:
    static constexpr const char* LAYOUT = "panel_atlas_main";
    static constexpr const char* SHIP_CELL = "panel_atlas_ship_item";
    static constexpr const char* MEDAL_CELL = "panel_atlas_medal_item";
    static constexpr std::string_view NAME = "AtlasMainPanel";
    static constexpr int MEDAL_LEVEL = 40;

    // What a toast shows of a blueprint or medal row: name, quality and collection bonus.
    struct EntryRow {
        std::string name;
        int quality = 0;
        int buffType = 0;   // blueprint buffType, medal collectbuff
        int buffValue = 0;  // blueprint buffValue, medal collectbuffvalue
    };
    // Every row of the medal table ("medalData.txt") as the atlas reads it, in id order.
    static std::vector<AtlasMedalRow> medalRows();

    static void addPkg(const DseAddOwnedPaper& msg);
    static const std::vector<DseAddOwnedPaper>& getPkg();
    static void clearPkg();
    // Toasts every queued entry against the given power, then empties the queue.
    static void flushPkg(std::optional<long long> powerBefore);

    // A filtered list with its owned count and the bonus sums (kind to summed value) of its
    // owned entries.
    struct EntryList {
        std::vector<AtlasEntry> entries;
        int owned = 0;
        std::map<int, long long> sums;
    };
    // Ship filters 1 to 6: all, quality 5, 4, 3, 2, 1. Medal filters 1 to 5: all, quality 5 to 2.
    static constexpr int SHIP_FILTERS = 6;
    static constexpr int MEDAL_FILTERS = 5;

    // Opens the screen on the reply and the tab (1 ships, 2 medals); nothing while one is open.
    static void open(const DseOwnedPaper& reply, int tab) { openOne(reply, tab); }

    // Shows a tab; the medal tab only from the medal level on (a toast otherwise).
    void showShipTab();
    void showMedalTab();
    // A tap on a filter of a tab (1 ships, 2 medals).
    void selectFilter(int tab, int filter);

    int currentTab() const { return m_tab; }
    int currentFilter(int tab) const { return tab == 2 ? m_medalFilter : m_shipFilter; }
    const EntryList& shipList(int filter) const { return m_ships[index(filter, SHIP_FILTERS)]; }
    const EntryList& medalList(int filter) const { return m_medals[index(filter, MEDAL_FILTERS)]; }
    List* shipGrid() const { return m_shipGrid.get(); }
    List* medalGrid() const { return m_medalGrid.get(); }
    engine::ProgressBar* progressBar() const { return m_progress.get(); }
    engine::Node* helpArea() const { return m_help.get(); }

    // The summary value text of a kind: "+", the sum scaled by the kind's unit, "%" where marked.
    static std::string sumText(int kind, long long sum);

    // The new-entry toasts. The power before defaults to the player's last known power.
    static void showMsg(const DseAddOwnedPaper* msg, std::optional<long long> powerBefore = std::nullopt);
    static void showMedalMsg(const DseAddSoulOwnedPaper* msg, std::optional<long long> powerBefore = std::nullopt);
    // The collection bonus text of a blueprint row, its value scaled by the kind's unit.
    static std::string showBuffForShipByData(const EntryRow& row);

    // Empty queue, no screen nor its dialogs (load time, restart, tests).
    static void load();

private:
    friend SinglePanel;
    void closing() override;
    AtlasMainPanel(const DseOwnedPaper& reply, int tab);
    static size_t index(int filter, int count) {
        return filter >= 1 && filter <= count ? static_cast<size_t>(filter - 1) : 0;
    }
    void setAtlasData(const DseOwnedPaper& reply);
    void initPanel(int tab);
    void initLable();
    void initBtn();
    void initPartPanel();
    void initHelp();
    void addAtlasToList();
    void addMedalToList();
    void showBuffByData();
    void showMedalBuffByData();
    void showProgress(const EntryList& list);
    void setTabVisible(bool ship);

    int m_tab = 1;
    int m_shipFilter = 1;
    int m_medalFilter = 1;
    std::vector<EntryList> m_ships = std::vector<EntryList>(SHIP_FILTERS);
    std::vector<EntryList> m_medals = std::vector<EntryList>(MEDAL_FILTERS);
    std::shared_ptr<List> m_shipGrid, m_medalGrid;
    std::shared_ptr<engine::ProgressBar> m_progress;
    std::shared_ptr<engine::Node> m_help;
};

// The tab buttons' handlers: show the ship or the medal tab of the open atlas screen.
void onShipAtlasBtnClicked();
void onMedalAtlasBtnClicked();
