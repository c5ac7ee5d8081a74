#pragma once
// The decoration search screen: the five wreck scenes with the current one lit, its title and the
// gold of one search there, the player's gold and diamonds, and the decorations no ship wears.
// Leads to the single search, the quick and senior searches, the list screen, the fleet line-up's
// decoration view, the rules popup and a listed decoration's info card. Stacked; a touch outside
// does not close it.

#include "medals/MedalTables.h"
#include "toolkit/SinglePanel.h"
#include "toolkit/List.h"

#include <memory>
#include <vector>

class DseSoulList;
class DseSoul;

class DecorationGeneratePanel : public SinglePanel<DecorationGeneratePanel> {
public:
    static constexpr const char* LAYOUT = "panel_decoration_generate";
    static constexpr const char* CELL = "panel_decoration_item";
    static constexpr int SCENES = 5;

    static void open(const DseSoulList& msg) { openOne(msg); }

    void refresh(const DseSoulList& msg);
    void onGenerateResult(const DseSoul& msg);

    int scene() const { return m_scene; }
    const std::vector<DecRecord>& unequipped() const { return m_list; }
    List* list() const { return m_listView.get(); }

    void onExploreClicked();
    void onExploreTenClicked();
    void onExploreSeniorClicked();
    void onTabClicked();
    void onEquipClicked();

private:
    friend SinglePanel;
    void closing() override;
    void closed() override;
    explicit DecorationGeneratePanel(const DseSoulList& msg);
    void initScene(int scene);
    void updateScene(int scene);
    void createList(const DseSoulList& msg);
    void addItemToList();
    void showBalances();
    void showTitle();

    int m_scene = 0;
    std::vector<DecRecord> m_list;
    std::shared_ptr<List> m_listView;
};
