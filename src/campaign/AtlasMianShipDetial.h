#pragma once
// The atlas ship detail popup: picture, name, type, country, weapons, the facts of the atlas
// table and the description of a collected blueprint. Read-only: it sends nothing, reads none of
// the player's state and listens to no event. One open at a time, over the atlas.

#include "campaign/AtlasRows.h"
#include "toolkit/SinglePanel.h"

#include <memory>
#include <string_view>

namespace LayoutLoader {
class Group;
}

class AtlasMianShipDetial : public SinglePanel<AtlasMianShipDetial> {
public:
    static constexpr const char* LAYOUT = "panel_atlas_main_ship_detail";
    static constexpr const char* CONTENT_LAYOUT = "atlas_main_comment";
    static constexpr std::string_view NAME = "AtlasMianShipDetial";
    static constexpr int SHIP_TYPE_SS = 8;
    // Where the facts sheet sits in the scroll area when the popup opens.
    static constexpr float CONTENT_Y = -145;

    // Opens the popup for the blueprint row; nothing while one is open.
    static void open(const AtlasPaperRow& row) { openOne(row); }

    // The facts sheet while open (tests and the slider read it).
    LayoutLoader::Group* content() const { return m_content.get(); }

private:
    friend SinglePanel;
    // Releases the facts sheet and empties the scroll area before the base closes the panel.
    void closing() override;
    explicit AtlasMianShipDetial(const AtlasPaperRow& row);
    void initBtn();
    void initLabel() {}
    void showDitlePanel(const AtlasPaperRow& row);
    void registerSlider(engine::Node& area);

    std::shared_ptr<LayoutLoader::Group> m_content;
};
