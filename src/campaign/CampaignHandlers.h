#pragma once
// The campaign's and the atlas's server messages. The atlas screens fill the atlas hooks from
// their load(); an empty hook does nothing.

#include "campaign.pb.h"

#include <functional>

namespace CampaignHandlers {

struct AtlasHooks {
    std::function<void(int kind)> setAtlasPanelType;                // AtlasSystem.setAtlasPanelType
    std::function<void(const DseOwnedPaper&)> openAtlasPanel;       // AtlasSystem.openAtlasPanel
    std::function<void(const DseAddOwnedPaper&)> addPkg;            // kept during a battle
    std::function<void(const DseAddOwnedPaper&)> showMsg;           // toast at once
    std::function<void(const DseAddSoulOwnedPaper&)> showMedalMsg;  // toast at once
};
AtlasHooks& atlasHooks();

// Empties the atlas hooks.
void load();

}  // namespace CampaignHandlers

// Fills the campaign's rows of the handler table.
void registerCampaignHandlers();
