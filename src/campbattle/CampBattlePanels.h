#pragma once
// The camp battle's screens over the map and the lobby: the fight result, the fleet-destroyed
// notice, the end summary, the rules, the report list and the lobby (camp ranking with the
// countdown to the start, merit ranking, camp shop).
//
// The cross-server battle's twins (globalcampbattle/GlobalCampBattlePanels.h) are these screens
// built over their own tables of differences, each with its own single instance.

#include "engine/Label.h"
#include "toolkit/BasePanel.h"
#include "toolkit/List.h"

#include "battle.pb.h"
#include "campbattle.pb.h"

#include <memory>
#include <string>
#include <vector>

class CampBattleCore;
class DseRankList;
class ColorLabel;
struct BroadcastEntry;
struct ShopRow;

// A camp fight's outcome: 3 s of fire between two lines of five ships, then 2.5 s of the result;
// closes by itself, or at once on a touch outside it.
class CampBattleOverPanel : public BasePanelLite {
public:
    static constexpr const char* LAYOUT = "panel_campBattleOver";
    static constexpr double FIRE_SECONDS = 3.0;
    static constexpr double RESULT_SECONDS = 2.5;

    // Nothing while one is open.
    static void open(const DseBattleStart& msg);
    static CampBattleOverPanel* instance() { return s_open; }
    static void onCloseBtnClicked();
    void closePanel() override;
    bool outcomeShown() const { return m_outcome; }
    engine::Node* streak() const { return m_streak.get(); }

    static void load();

protected:
    // The cross-server result: portraits by their ids' hundreds, never the honour row.
    struct Variant {
        CampBattleOverPanel** slot;
        bool portraitCampFromHead;
        bool honourRow;
    };
    CampBattleOverPanel(const DseBattleStart& msg, const Variant& variant);

private:
    explicit CampBattleOverPanel(const DseBattleStart& msg);
    void fire(int index, bool left);
    void showOutcome();
    void fillSide(const char* panel, int camp, int portraitCamp, int head, const std::string& name, int morale);
    void buildStreak(int streak);
    void shakeStep();
    void onRemovedWithLayer() override;

    static CampBattleOverPanel* s_open;
    const Variant* m_variant;
    DseBattleStart m_msg;
    bool m_outcome = false;
    engine::Node::Ptr m_streak;
    int m_shakeLeft = 0;
    int m_shakeStep = 0;
    engine::Vec2 m_killRest;
    std::uint64_t m_timer = 0;
};

class CampBattleDeadMsgPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_campBattleDeadMsg";
    static void open(int camp, const std::string& name);
    static CampBattleDeadMsgPanel* instance() { return s_open; }
    static void onCloseBtnClicked();
    void closePanel() override;
    engine::Node* content() const { return m_content.get(); }
    const std::string& killer() const { return m_name; }
    static void load() { s_open = nullptr; }

protected:
    CampBattleDeadMsgPanel(int camp, const std::string& name, CampBattleDeadMsgPanel** slot);

private:
    static CampBattleDeadMsgPanel* s_open;
    CampBattleDeadMsgPanel** m_slot;
    std::string m_name;
    engine::Node::Ptr m_content;
};

class CampBattleEndPanel : public BasePanelLite {
public:
    static constexpr const char* LAYOUT = "panel_campBattleEnd";
    static void open(const DseCampBattleResult& msg);
    static CampBattleEndPanel* instance() { return s_open; }
    static void onCloseBtnClicked();
    void closePanel() override;
    // The prestige of a merit rank for a merit: 0 without a row or without merit.
    static int prestige(int rank, int merit);
    static void load() { s_open = nullptr; }

protected:
    // The tallies of a result, whichever battle's message carries them.
    struct Tallies {
        int attacknum, defendnum, killnum, occupynum, rank;
    };
    struct Variant {
        const char* layout;
        std::vector<std::string> atlases;
        CampBattleEndPanel** slot;
        CampBattleCore& (*core)();
        void (*close)();
    };
    CampBattleEndPanel(const Tallies& tallies, const Variant& variant);

private:
    explicit CampBattleEndPanel(const DseCampBattleResult& msg);
    void onRemovedWithLayer() override;
    static CampBattleEndPanel* s_open;
    CampBattleEndPanel** m_slot;
};

class CampBattleDescPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_decoration_desc";
    static void open();
    static CampBattleDescPanel* instance() { return s_open; }
    void closePanel() override;
    static void load() { s_open = nullptr; }

protected:
    struct Variant {
        CampBattleDescPanel** slot;
        const char* title;
        const char* content;
        const char* itemLayout;
        float itemHeight;
    };
    explicit CampBattleDescPanel(const Variant& variant);

private:
    CampBattleDescPanel();
    static CampBattleDescPanel* s_open;
    CampBattleDescPanel** m_slot;
    std::shared_ptr<List> m_list;
};

class CampBattleReportListPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_campBattleReportList";
    static void open();
    static CampBattleReportListPanel* instance() { return s_open; }
    static void onCloseBtnClicked();
    void closePanel() override;
    static void addItemToList(const std::vector<BroadcastEntry>& reports);
    void selectTab(int kind);
    int tab() const { return m_tab; }
    const std::vector<BroadcastEntry>& shownReports() const;
    // One report's text block, wrapping at the width: segments with the parameter texts and colours.
    static std::shared_ptr<ColorLabel> reportText(const BroadcastEntry& entry, float width = 700);
    static void load() { s_open = nullptr; }

protected:
    struct Variant {
        CampBattleReportListPanel** slot;
        CampBattleCore& (*core)();
        float textWidth;
        bool logCount;  // a log line with the number of reports given
    };
    explicit CampBattleReportListPanel(const Variant& variant);
    static void addItemToList(CampBattleReportListPanel* panel, const std::vector<BroadcastEntry>& reports);

private:
    CampBattleReportListPanel();
    static CampBattleReportListPanel* s_open;
    const Variant* m_variant;
    std::shared_ptr<List> m_list;
    std::vector<BroadcastEntry> m_shown;
    int m_tab = 0;
};

// What both lobbies do alike: the tab buttons and their pages, the camp cards in rank order, the
// title, the rules link, the close button and the enter button with its countdown.
class CampBattleLobby : public BasePanel {
public:
    struct Variant {
        const char* layout;
        std::vector<std::string> atlases;
        CampBattleLobby** slot;
        CampBattleCore& (*core)();
        const char* title;
        void (*openDesc)();
        std::vector<const char*> tabs;  // tab button and caption, one per page
        std::vector<const char*> captions;
        std::vector<const char*> pages;
    };

    void closePanel() override;
    int page() const { return m_page; }
    // The camp cards of the camp page in rank order, and the enter button hidden until the
    // countdown's next call.
    void showCampRank();
    // The countdown: above 0 the time to the start, 0 the enter button, -1 nothing.
    void updateTime(const std::string& text, long long seconds);

protected:
    explicit CampBattleLobby(const Variant& variant);
    // A tap on the tab of that page (from 1).
    virtual void onTab(int page) = 0;
    void selectTab(int page);
    const Variant* m_variant;

private:
    engine::Vec2 m_litePos[3];
    int m_page = 1;
};

class CampBattleRankListPanel : public CampBattleLobby {
public:
    static constexpr const char* LAYOUT = "panel_campBattleRankList";
    static constexpr int MERIT_ROWS = 10;

    static void open(int tab);
    static CampBattleRankListPanel* getInstance();
    static bool isOpen() { return getInstance() != nullptr; }
    static void close() { onCloseBtnClicked(); }
    static void onCloseBtnClicked();
    void closePanel() override;
    // The countdown: above 0 the time to the start, 0 the enter button, -1 nothing.
    static void updateTime(const std::string& text, long long seconds);
    static void addItemToList(const DseRankList& msg);
    static void updateShop();
    // A camp-shop purchase's result toast.
    static void shopResult(int res, int shopId);

    void showCampRank();
    void showMeritRank();
    void showShop();
    void buy(const ShopRow& row);
    static int remaining(const ShopRow& row);
    const std::vector<const ShopRow*>& goods() const { return m_goods; }
    const std::vector<std::any>& meritRows() const { return m_merit; }

    static void load();

private:
    explicit CampBattleRankListPanel(int tab);
    void onTab(int page) override;
    std::shared_ptr<List> m_meritList, m_goodsList;
    std::vector<std::any> m_merit;
    std::vector<const ShopRow*> m_goods;
};
