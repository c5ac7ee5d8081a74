/*
 * Builds the atlas link and, on a tap, marks the atlas as wanted before requesting the owned
 * blueprints.
 */
#include "ships/LinkLabel.h"

#include "campaign/AtlasSystem.h"
#include "campaign/CampaignRequests.h"
#include "frame/Config_LocaleText.h"
#include "toolkit/TextLink.h"

namespace ShipViews {

void addAtlasLink(engine::Node* parent, float x, bool (*stillOpen)()) {
    using Config_LocaleText::lang;
    toolkit::TextLink link;
    link.text = lang("panel_get_goods_txt_btn_title_6_1");
    link.underline = {lang("panel_get_goods_txt_btn_title_6_2"), 2, 0, "atlas_link_line"};
    link.at = {x, 262};
    link.anchor = {0, 0.5f};
    link.name = "atlas_link";
    // stillOpen is called at tap time, not when the link is made, so a tap after closing sends
    // nothing.
    toolkit::addTextLink(parent, link, [stillOpen] {
        if (!stillOpen()) return;
        AtlasSystem::setAtlasPanelFlag(true);
        SocketSender::OwnedPaper();
    });
}

}  // namespace ShipViews
