#pragma once
// The retire confirmation: previews what retiring a ship returns (computed here from the tables
// and the ship's record; the server decides what is really returned) and on confirmation sends
// the retire request. An overlay over the dock.

#include "ships/ShipOptData.h"
#include "toolkit/SinglePanel.h"

#include <string>
#include <vector>

class RetiredPanel : public SinglePanel<RetiredPanel> {
public:
    static constexpr const char* LAYOUT = "alert_retired";

    // A line of the preview: its name, count and icon (under the icon folder).
    struct Line {
        std::string name;
        long long count = 0;
        std::string icon;
    };
    // The lines a retirement of the type would return: gold, training items, skill items (each
    // when not 0) and the blueprint currency (always), each count rounded up after the factor.
    static std::vector<Line> preview(const ShipOptData& ship, int type);

    // Retire type 0 ordinary, 1 for diamonds.
    static void open(ShipOptData::Ptr ship, int type);

private:
    friend SinglePanel;
    RetiredPanel(ShipOptData::Ptr ship, int type);
    void initBtn();
    void initLabel();
    void initPanel();

    ShipOptData::Ptr m_ship;
    int m_type;
};
