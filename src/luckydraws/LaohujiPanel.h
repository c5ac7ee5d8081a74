#pragma once
// The slot machine's reels screen and its result popup. The reels screen opens on every data
// reply (one instance); a spin answer spins the reels, stops them in the order 3, 2, 1 and opens
// the popup, whose win effects end by restoring the diamond counter and taking the busy overlay
// down (it stays up from the spin request to that moment).

#include "toolkit/SinglePanel.h"

#include <memory>
#include <set>

class List;

class LaohujiPanel : public SinglePanel<LaohujiPanel> {
public:
    static constexpr const char* LAYOUT = "panel_laohuji";
    static void load();
    // Does nothing while one is open.
    static void open() { openOne(); }
    // Shows the stored spin answer; nothing while closed (refusals still toast).
    static void Refresh();
    // The counter: the remembered diamonds less the price of the spin just answered.
    static void jianzuanshi();
    // The counter: the player's diamonds, remembered.
    static void Addzuanshi();

    int rememberedDiamonds() const { return m_diamonds; }
    List* rankList() const { return m_rank.get(); }

private:
    friend SinglePanel;
    void closing() override;
    LaohujiPanel();
    void labelRefresh();
    void addItemToRank();
    void setReel(int reel, int type, int id, int count, bool spinning);
    void runSpin();

    std::shared_ptr<List> m_rank;
    int m_diamonds = 0;
};

class LaohujiGetPanel : public SinglePanel<LaohujiGetPanel> {
public:
    static constexpr const char* LAYOUT = "panel_laohuji_get";
    static void open() { openOne(); }

private:
    friend SinglePanel;
    LaohujiGetPanel();
    void runEffects();
    std::set<int> m_matching;
};
