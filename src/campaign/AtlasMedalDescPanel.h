#pragma once
// The medal description popup of the atlas: name, picture on its quality backing and the atlas
// description of one medal kind. An overlay: the atlas stays visible below. One open at a time.

#include "campaign/AtlasMainPanel.h"
#include "toolkit/SinglePanel.h"

#include <string_view>

class AtlasMedalDescPanel : public SinglePanel<AtlasMedalDescPanel> {
public:
    static constexpr const char* LAYOUT = "panel_atlas_medal_desc";
    static constexpr std::string_view NAME = "AtlasMedalDescPanel";

    // Opens the popup for the medal id; nothing while one is open or when no medal row has it.
    static void open(int medalId);
    const AtlasMedalRow& medal() const { return m_medal; }

private:
    friend SinglePanel;
    explicit AtlasMedalDescPanel(const AtlasMedalRow& row);
    AtlasMedalRow m_medal;
};
