#pragma once
// The captain hall: four tabs over the player's captains. The recruit tab (shown first) has the
// four recruit kinds with their free claims, countdowns and token counters; the roster, the
// dismissal and the composition tabs share one scrolling list. After a successful recruitment
// the hall plays the recruit animation over its map and opens the result popup.

#include "captains/JianZhangOptData.h"
#include "toolkit/SinglePanel.h"
#include "toolkit/List.h"

#include "captains.pb.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class JianzhangPanel : public SinglePanel<JianzhangPanel> {
public:
    static constexpr const char* LAYOUT = "panel_jianzhang";
    static constexpr const char* OWN_CELL = "jianzhang_own";
    static constexpr const char* RESOLVE_CELL = "jianzhang_resolve";
    enum Tab { RECRUIT = 1, ROSTER = 2, COMPOSE = 3, DISMISS = 4 };

    // An entry of the shared list: an owned captain (roster, dismissal), a captain row with the
    // pieces held (composition), or the end entry.
    struct Entry {
        JianZhangOptData::Ptr captain;
        const CaptainRow* row = nullptr;
        int count = 0;
        int rank = 0;  // composition: 1 composable
        bool isbottom = false;
    };
    static std::vector<Entry> rosterList();
    static std::vector<Entry> composeList();
    static std::vector<Entry> dismissList();
    // True when some fleet entry has the captain.
    static bool serves(int captainId);

    static void load();
    static void open() { openOne(); }

    static void refresh();
    static void Second();
    static void ZhaoMuLight();
    static void RecruitCaptain_wind_word(int res);
    static void BuyRecruitItem_wind_word(int res);
    static void Hecheng_wind_word(int res);
    static void Jiegu_wind_word(int res);
    static void OneOpen(const DseRecruitCaptain& reply);
    static void TenOpen(const DseRecruitCaptain& reply);

    // What the recruit buttons act on: the free flags of the last per-second refresh and the claim
    // sent last (1 intermediate, 2 senior).
    static bool intermediateFree();
    static bool seniorFree();
    static std::optional<int> pendingFreeClaim();

    int tab() const { return m_tab; }
    void selectTab(int tab);
    List* list() const { return m_list.get(); }
    const std::vector<Entry>& entries() const { return m_entries; }
    bool selectionMode() const { return m_selecting; }
    bool twinkling() const { return m_twinkle != 0; }
    const std::vector<int>& selection() const { return m_selection; }
    // The recruit kinds' push buttons act as a tap on them does.
    void recruit(int kind);

private:
    friend SinglePanel;
    void closing() override;
    JianzhangPanel();
    void initBtn();
    void initLabel();
    // The shown tab's entries and cells, from the first entry.
    void fillList();
    void setList(const char* cell, int columns, float width, int display);
    void drawCell(engine::Node* cell, const Entry& e);
    void drawOwn(engine::Node* cell, const Entry& e, bool dismissal);
    void drawResolve(engine::Node* cell, const Entry& e, bool selecting);
    void onCellTap(ListItem& item, int index, float x, float y);
    void setSelecting(bool on);
    void tickQuality(int quality, bool on);
    void toggle(int captainId, bool on);
    void startTwinkle();
    void stopTwinkle();
    void oneAnimation(const DseRecruitCaptain& reply);
    void tenAnimation(const DseRecruitCaptain& reply);
    void creatItem(const CaptainRow& row);

    int m_tab = RECRUIT;
    std::shared_ptr<List> m_list;
    engine::Node* m_huadong = nullptr;
    std::vector<Entry> m_entries;
    bool m_selecting = false;
    std::vector<int> m_selection;
    std::uint64_t m_twinkle = 0;
    std::shared_ptr<engine::Node> m_spiral;
    engine::Node* m_card = nullptr;
    std::vector<std::shared_ptr<engine::Node>> m_tenSpirals;
};
