#pragma once
// The parts warehouse: every owned part (equipped first, with a type filter), the unequipped
// parts to tick for resolving, and the upgraded or remoulded unequipped parts to restore. One list
// widget serves the three tabs; a parts refresh redraws the current tab. The screen opens through
// PartsSystem: the parts list that follows the open flag builds it.

#include "parts/PartsOptData.h"
#include "toolkit/SinglePanel.h"

#include <memory>
#include <string>
#include <vector>

class List;
class DseReductionPartsInfo;
class DseReductionParts;

class PartsPanel : public SinglePanel<PartsPanel> {
public:
    static constexpr const char* LAYOUT = "panel_parts";
    static constexpr const char* OWN_CELL = "parts_own";
    static constexpr const char* RESOLVE_CELL = "parts_resolve";
    static constexpr float OWN_WIDTH = 895;
    static constexpr float OWN_HEIGHT = 115;
    static constexpr float RESOLVE_WIDTH = 447;
    static constexpr float RESOLVE_HEIGHT = 115;
    static constexpr int RESTORE_PRICE = 50;

    enum class Tab { MyParts, Resolve, Restore };
    // A list entry: a part, or the where-to-get cell (no part).
    struct Entry {
        PartsOptData::Ptr part;
        bool isbottom() const { return !part; }
    };

    // Nothing while the screen is open.
    static void open() { openOne(); }
    static void setShowResolveFlag(bool on);
    static void refresh();
    static void onCloseBtnClicked() { close(); }
    static void load();

    // Resolve (the dialogs call these).
    static void QualityResolve(const std::vector<int>& qualities);
    static void CleanPartResolveList();
    static void DecomposeParts(const std::vector<std::string>& ids);
    static const std::vector<std::string>& selection();
    static const std::vector<PartsOptData::Ptr>& candidates();
    // Restore (the reply handlers call these; nothing while the screen is closed).
    static void preRestoreParts(const DseReductionPartsInfo& reply);
    static void restoreParts(const DseReductionParts& reply);
    static const std::string& restoreId();

    Tab tab() const { return m_tab; }
    // 1 for All, 2..5 for part types 1..4.
    int filter() const { return m_filter; }
    List* list() const { return m_list.get(); }
    // The entries the list shows now.
    const std::vector<Entry>& entries() const;
    void selectTab(Tab tab);
    void selectFilter(int k);

private:
    friend SinglePanel;
    void closing() override;
    PartsPanel();
    void initFilter();
    void markFilter();
    void initActions();
    void buildMyParts();
    void showMyParts(bool fromTop);
    void buildResolve();
    void buildRestore();
    void setList(bool resolve);
    void setCount();
    void onTap(int index, float x, float y, engine::Node* cell);

    Tab m_tab = Tab::MyParts;
    int m_filter = 1;
    engine::Node* m_huadong = nullptr;
    std::shared_ptr<List> m_list;
    bool m_resolveCells = false;
};
