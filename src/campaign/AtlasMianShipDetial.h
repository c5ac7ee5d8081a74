#pragma once
// The atlas ship detail popup: picture, name, type, country, weapons, the facts of the atlas
// table and the description of a collected blueprint. Read-only; one open at a time.

#include "campaign/AtlasRows.h"
#include "toolkit/BasePanel.h"

#include <string_view>

class AtlasMianShipDetial : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_atlas_main_ship_detail";
    static constexpr std::string_view NAME = "AtlasMianShipDetial";

    // Opens the popup for the blueprint row; nothing while one is open.
    static void open(const AtlasPaperRow& row);
    static AtlasMianShipDetial* instance();
    static void load();
};
