#pragma once
// The event tab screen: up to three tabs, the big-spender ranking (event 8) and the super exchange
// (event 9) while their events run, and the seven-day exchange always. Each tab shows its offer's
// period, rules and a scrolling list. The same offers reach the player through their own screens;
// nothing in the client opens this one.

#include "frame/LayoutLoader.h"
#include "frame/ModelManager.h"
#include "toolkit/List.h"
#include "toolkit/ReplyLock.h"
#include "toolkit/SinglePanel.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class YYactivityPanel : public SinglePanel<YYactivityPanel> {
public:
    static constexpr const char* LAYOUT = "main_yy_activity";
    static constexpr int BOOKMARKS = 5;

    // Does nothing while one is open.
    static void open() { openOne(); }
    // Redraws the selected tab; nothing while closed.
    static void refresh();
    // The toast of an exchange result 0 to 3; other codes show nothing.
    static void Wind_Words(int code);
    // Remaining uses of a super-exchange row: its limit less the uses the stored data counts.
    static int getDHCountById(int rowId);
    // A super exchange of the open screen went out: its row locked until the result, which (or a
    // connection made after the one it went out on, on which the result can no longer come)
    // redraws the selected tab.
    static void exchangeSent();
    static void exchangeAnswered();

    // Selects the shown tab at position k (1-based); the selected one is not built again.
    void onClickItemById(int k);
    int currentTab() const { return m_current; }
    // The title keys of the shown tabs, in order.
    std::vector<std::string> shownTabs() const;
    // How many times a tab's content was built, for the test that a reselection builds nothing.
    int builds() const { return m_builds; }

private:
    void closing() override;
    struct Tab {
        const char* name;
        void (YYactivityPanel::*fun)();
        void (YYactivityPanel::*refreshfun)();
    };
    static const Tab kTabs[3];

    friend SinglePanel;
    YYactivityPanel();
    void initBtn();
    engine::Node* emptyContent(const char* layout);
    void CreateTuHaoRank();
    void CreateDaDUiHuan();
    void CreateSevenDay();
    void refreshTuHaoRank() {}
    void refreshDaDUiHuan();
    void refreshSevenDay() {}
    void drawDaDUiHuanHead();
    std::shared_ptr<List> makeList(engine::Node* content, const char* cell, float width, float height,
                                   int count, std::function<void(LayoutLoader::Group&, int)> draw);

    std::vector<const Tab*> m_shown;
    int m_current = 0;
    int m_builds = 0;
    std::optional<ModelManager::ActivityRecord> m_rankRecord, m_superRecord;
    engine::Node* m_content = nullptr;
    std::shared_ptr<List> m_rankList, m_list;
    toolkit::ReplyLock m_exchange;
};
