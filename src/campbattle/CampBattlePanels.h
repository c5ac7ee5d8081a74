#pragma once
// The camp battle's screens over the map and the lobby: the fight result, the fleet-destroyed
// notice, the end summary, the rules, the report list and the lobby (camp ranking with the
// countdown to the start, merit ranking, camp shop).
//
// Each screen is a *Screen class (or the lobby) built over a table of its differences; the camp
// battle's panel and the cross-server battle's twin (globalcampbattle/GlobalCampBattlePanels.h)
// each derive from it with its own single instance.

#include "engine/Label.h"
#include "toolkit/BasePanel.h"
#include "toolkit/List.h"
#include "toolkit/SinglePanel.h"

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

// A screen without a stack entry that closes its own way (for a SinglePanel, forgetting its
// instance first) also when a scene switch empties its layer, then without touching the tree.
class CampBattleLiteScreen : public BasePanelLite {
public:
    void closePanel() override;

protected:
    using BasePanelLite::BasePanelLite;
    // While the close is that of the emptied layer.
    bool layerGone() const { return m_layerGone; }

private:
    void onRemovedWithLayer() override;
    bool m_layerGone = false;
};

// A camp fight's outcome: 3 s of fire between two lines of five ships, then 2.5 s of the result;
// closes by itself, or at once on a touch outside it.
class CampBattleOverScreen : public CampBattleLiteScreen {
public:
    static constexpr const char* LAYOUT = "panel_campBattleOver";
    static constexpr double FIRE_SECONDS = 3.0;
    static constexpr double RESULT_SECONDS = 2.5;

    void closePanel() override;
    bool outcomeShown() const { return m_outcome; }
    engine::Node* streak() const { return m_streak.get(); }

protected:
    // The cross-server result: portraits by their ids' hundreds, never the honour row.
    struct Variant {
        bool portraitCampFromHead;
        bool honourRow;
    };
    CampBattleOverScreen(const DseBattleStart& msg, const Variant& variant);

private:
    void fire(int index, bool left);
    void showOutcome();
    void fillSide(const char* panel, int camp, int portraitCamp, int head, const std::string& name, int morale);
    void buildStreak(int streak);
    void shakeStep();

    const Variant* m_variant;
    DseBattleStart m_msg;
    bool m_outcome = false;
    engine::Node::Ptr m_streak;
    static constexpr int SHAKE_STEPS = 8;
    bool m_shaking = false;
    int m_shakeStep = 0;
    engine::Vec2 m_killRest;
    std::uint64_t m_timer = 0;
};

class CampBattleOverPanel : public SinglePanel<CampBattleOverPanel, CampBattleOverScreen> {
public:
    // Nothing while one is open.
    static void open(const DseBattleStart& msg) { openOne(msg); }
    static void onCloseBtnClicked() { close(); }

private:
    friend SinglePanel;
    explicit CampBattleOverPanel(const DseBattleStart& msg);
};

class CampBattleDeadMsgScreen : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_campBattleDeadMsg";
    void closePanel() override;
    engine::Node* content() const { return m_content.get(); }
    const std::string& killer() const { return m_name; }

protected:
    CampBattleDeadMsgScreen(int camp, const std::string& name);

private:
    std::string m_name;
    engine::Node::Ptr m_content;
};

class CampBattleDeadMsgPanel : public SinglePanel<CampBattleDeadMsgPanel, CampBattleDeadMsgScreen> {
public:
    // Nothing while one is open.
    static void open(int camp, const std::string& name) { openOne(camp, name); }
    static void onCloseBtnClicked() { close(); }

private:
    friend SinglePanel;
    CampBattleDeadMsgPanel(int camp, const std::string& name) : SinglePanel(camp, name) {}
};

class CampBattleEndScreen : public CampBattleLiteScreen {
public:
    static constexpr const char* LAYOUT = "panel_campBattleEnd";
    // The prestige of a merit rank for a merit: 0 without a row or without merit.
    static int prestige(int rank, int merit);

protected:
    // The tallies of a result, whichever battle's message carries them.
    struct Tallies {
        int attacknum, defendnum, killnum, occupynum, rank;
    };
    struct Variant {
        const char* layout;
        std::vector<std::string> atlases;
        CampBattleCore& (*core)();
        void (*close)();
    };
    CampBattleEndScreen(const Tallies& tallies, const Variant& variant);
};

class CampBattleEndPanel : public SinglePanel<CampBattleEndPanel, CampBattleEndScreen> {
public:
    // Nothing while one is open.
    static void open(const DseCampBattleResult& msg) { openOne(msg); }
    static void onCloseBtnClicked() { close(); }

private:
    friend SinglePanel;
    explicit CampBattleEndPanel(const DseCampBattleResult& msg);
};

class CampBattleDescScreen : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_decoration_desc";
    void closePanel() override;

protected:
    struct Variant {
        const char* title;
        const char* content;
        const char* itemLayout;
        float itemHeight;
    };
    explicit CampBattleDescScreen(const Variant& variant);

private:
    std::shared_ptr<List> m_list;
};

class CampBattleDescPanel : public SinglePanel<CampBattleDescPanel, CampBattleDescScreen> {
public:
    // Nothing while one is open.
    static void open() { openOne(); }

private:
    friend SinglePanel;
    CampBattleDescPanel();
};

class CampBattleReportListScreen : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_campBattleReportList";
    void closePanel() override;
    void selectTab(int kind);
    int tab() const { return m_tab; }
    const std::vector<BroadcastEntry>& shownReports() const;
    // One report's text block, wrapping at the width: segments with the parameter texts and colours.
    static std::shared_ptr<ColorLabel> reportText(const BroadcastEntry& entry, float width = 700);

protected:
    struct Variant {
        CampBattleCore& (*core)();
        float textWidth;
        bool logCount;  // a log line with the number of reports given
    };
    explicit CampBattleReportListScreen(const Variant& variant);
    // The reports into the open screen's list; nothing without a screen.
    static void addItemToList(CampBattleReportListScreen* panel, const std::vector<BroadcastEntry>& reports);

private:
    const Variant* m_variant;
    std::shared_ptr<List> m_list;
    std::vector<BroadcastEntry> m_shown;
    int m_tab = 0;
};

class CampBattleReportListPanel : public SinglePanel<CampBattleReportListPanel, CampBattleReportListScreen> {
public:
    // Nothing while one is open.
    static void open() { openOne(); }
    static void onCloseBtnClicked() { close(); }
    static void addItemToList(const std::vector<BroadcastEntry>& reports) {
        CampBattleReportListScreen::addItemToList(instance(), reports);
    }

private:
    friend SinglePanel;
    CampBattleReportListPanel();
};

// What both lobbies do alike: the tab buttons and their pages, the camp cards in rank order, the
// title, the rules link, the close button and the enter button with its countdown.
class CampBattleLobby : public BasePanel {
public:
    struct Variant {
        const char* layout;
        std::vector<std::string> atlases;
        CampBattleCore& (*core)();
        const char* title;
        void (*openDesc)();
        std::vector<const char*> tabs;  // tab button and caption, one per page
        std::vector<const char*> captions;
        std::vector<const char*> pages;
    };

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

class CampBattleRankListPanel : public SinglePanel<CampBattleRankListPanel, CampBattleLobby> {
public:
    static constexpr const char* LAYOUT = "panel_campBattleRankList";
    static constexpr int MERIT_ROWS = 10;

    // Nothing while one is open.
    static void open(int tab) { openOne(tab); }
    static CampBattleRankListPanel* getInstance() { return instance(); }
    static void onCloseBtnClicked() { close(); }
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

private:
    friend SinglePanel;
    void closing() override;
    explicit CampBattleRankListPanel(int tab);
    void onTab(int page) override;
    std::shared_ptr<List> m_meritList, m_goodsList;
    std::vector<std::any> m_merit;
    std::vector<const ShopRow*> m_goods;
};
