#pragma once
// The where-to-get popup: names two places where a missing material can be had, each with a
// banner, a line of text and a go button. A go button that passes its level gate closes every
// panel and leads to its place; below the gate a toast names the level and the popup stays.
// Level-3 stacked panel; one open at a time.

#include "toolkit/SinglePanel.h"

#include <functional>
#include <optional>

inline constexpr int GET_GOOD_PANEL_TYPE_PART = 1;
inline constexpr int GET_GOOD_PANEL_TYPE_TRAIN = 2;
inline constexpr int GET_GOOD_PANEL_TYPE_KJD = 3;
inline constexpr int GET_GOOD_PANEL_TYPE_JN = 4;
inline constexpr int GET_GOOD_PANEL_TYPE_KJTZ = 5;

class GetGoodFromPanel : public SinglePanel<GetGoodFromPanel> {
public:
    enum class Place { None, CampaignMap, Shop, Arena, PirateLine, OilDefence, PartsResolve };

    inline static constexpr int OIL_DEFENCE_LEVEL = 25;

    // kind: GET_GOOD_PANEL_TYPE_*; the opener is not used. Null when one is open.
    static GetGoodFromPanel* open(int kind, const void* opener = nullptr) { return openOne(kind, opener); }
    // The places of a kind's two rows.
    static Place placeOf(int kind, int row);

private:
    friend SinglePanel;
    GetGoodFromPanel(int kind, const void* opener);
    void initPanel(int kind, const void* opener);
    void initBtn(int kind, const void* opener);
    void initLabel(int kind, const void* opener);
    void go(Place place);
};
