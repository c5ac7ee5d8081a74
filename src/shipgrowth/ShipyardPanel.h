#pragma once
// The shipyard: three tabs over the player's blueprints. Build (one row per owned blueprint and a
// closing row to the scouting shop; a row's button leads to the naming popup), compose (the
// blueprints of which pieces are held, composed one at a time or all at once) and research
// (owned copies selected by hand or by quality and researched into junior and senior paper; the
// way to the exchange screen).
//
// Opened only by ShipSystem::openPanel on the ship-list reply after an opener made it pending.
// Redraws on EVENT_PAPER_REFRESH (registered at the first opening, for the run). One instance.

#include "shipgrowth/PaperOptData.h"
#include "shipgrowth/ShipGrowthRequests.h"
#include "toolkit/SinglePanel.h"

#include <memory>
#include <optional>
#include <vector>

class List;
class ListItem;
struct PaperRow;

class ShipyardPanel : public SinglePanel<ShipyardPanel> {
public:
    static constexpr const char* LAYOUT = "panel_paper";
    static constexpr const char* BUILD_ROW_LAYOUT = "shipyard_shipbuild";
    static constexpr const char* COMPOSE_CELL_LAYOUT = "paper_item_normal";
    static constexpr const char* CARD_LAYOUT = "shop_spy_hav_paper_item";
    static constexpr const char* RESEARCH_CELL_LAYOUT = "paper_ship_item_box_normal";
    static constexpr float BUILD_ROW_WIDTH = 895, BUILD_ROW_HEIGHT = 110;
    static constexpr float COMPOSE_CELL_WIDTH = 445, COMPOSE_CELL_HEIGHT = 132;
    static constexpr float RESEARCH_CELL_WIDTH = 292.8f, RESEARCH_CELL_HEIGHT = 160.8f;
    static constexpr float CELL_GAP = 5;
    // Toasts are shown only above this player level.
    static constexpr int WORDS_LEVEL = 5;
    // Owning a ship of the class asks first from this player level.
    static constexpr int SAME_CLASS_ALERT_LEVEL = 17;
    static constexpr int TUTORIAL_PAPER = 105;

    enum Tab { BUILD = 1, COMPOSE = 2, RESEARCH = 3 };
    enum WordsKind { WORDS_BUILD = 1, WORDS_RESEARCH = 4 };

    // A build-list entry: an owned blueprint, or the closing shop row.
    struct BuildEntry {
        int paperId = 0;
        bool shop = false;
    };

    // Nothing while one is open. Tab none builds; the panel type goes to the panel stack; the
    // short-atlas flag loads only the two atlases the research tab needs.
    static void open(std::optional<int> tab = std::nullopt, int panelType = 0, bool shortAtlas = false);
    static void gotoChannel(int tab);
    static void refresh();
    static void onCloseBtnClicked();
    // Kind 1 the build result (none: the client's own no-copy test), kind 4 the research result.
    // Nothing at player level 5 or less.
    static void Wind_Words(int kind, std::optional<int> res);
    static ListItem* getGuidestep();
    static ListItem* getGuidestep_2();
    static void rollListByindex();
    static void load();

    // Research selection.
    static void onClickFjItem(int paperId);
    static void onClickSub(int paperId);
    static void doChooseByQuality();
    static void refresShowTxt();
    // The qualities ticked in the filter's last confirmation (grades A down to D: 4, 3, 2, 1).
    static void setquality(int grade, bool on);
    static bool getquality(int grade);

    Tab currentTab() const { return m_tab; }
    List* list() const;
    const std::vector<BuildEntry>& buildList() const;
    const std::vector<const PaperRow*>& composeList() const;
    const std::vector<int>& researchList() const;
    const std::vector<SocketSender::PaperCount>& selection() const;
    int selectedCopies() const;
    long long seniorSum() const;
    long long juniorSum() const;
    bool composable(const PaperRow& row) const;

private:
    friend SinglePanel;
    void closing() override;
    ShipyardPanel(int panelType, bool shortAtlas);
    void setUp();
    void selectTab(Tab tab);
    void markTabs();
    void fill(bool inPlace);
    void fillBuild();
    void fillCompose(bool inPlace);
    void fillResearch(bool inPlace);
    void showNoPaper(bool on);
    void clearSelection();
    void onBuild(int paperId);
    void onResearch();
    void sendResearch();
    void onCharge();
    void onBuildTap(ListItem& item, int index, float x, float y);
    void onComposeTap(ListItem& item, int index, float x, float y);
    void onResearchTap(ListItem& item, int index, float x, float y);
    std::shared_ptr<List>& listOf(Tab tab);

    friend struct ShipyardCells;
    Tab m_tab = BUILD;
    std::shared_ptr<List> m_lists[3];
    std::shared_ptr<engine::Node> m_noPaper;
};
