#pragma once
// The bag screen: the player's items in three tabs (all, chests, materials), one cell per entry,
// with use, use-ten/fifty, pick-one and sell buttons. Also the use and sale result toasts that
// reply handlers and the reward popups call, open or not.

#include "toolkit/SinglePanel.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class List;

class BagPanel : public SinglePanel<BagPanel> {
public:
    enum class Tab { All, Box, Material };

    // What a bag cell shows: the item and the number shown.
    struct Entry {
        int id = 0;
        int count = 0;
    };

    // Does nothing while the screen is open.
    static void open();
    // Rebuilds the current tab keeping the scroll position; nothing while closed.
    static void refresh();

    // Result toast of a use (kind 1) or a sale (kind 2).
    static void Wind_Words(int code, std::optional<int> itemId, int kind);
    // "panel_shop_txt_windword_9" followed by the text.
    static void Wind_Words_Good(const std::string& text);

    // The entry lists of the bag model, by the counting rules of the tabs.
    static std::vector<Entry> entriesForAll();
    static std::vector<Entry> entriesForBox();
    static std::vector<Entry> entriesForMater();

    void showTab(Tab tab, bool keep);
    Tab currentTab() const { return m_tab; }
    const std::vector<Entry>& entries() const { return m_entries; }
    List* list() const { return m_list.get(); }

    static void load();

private:
    friend SinglePanel;
    BagPanel();
    void closing() override;
    void initPanel();
    void initBtn();
    void markTab();
    void fillList(bool keep);
    void useRule(const Entry& e, int useten);

    friend class BagCell;
    Tab m_tab = Tab::All;
    engine::Node* m_huadong = nullptr;
    std::shared_ptr<List> m_list;
    std::vector<Entry> m_entries;
};
