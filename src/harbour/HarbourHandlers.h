#pragma once
// Reply handlers of the harbour (buildings, science, gold supply, oil, the badge message) and its
// steps of the player-record handler.

namespace HarbourHandlers {

// Fills the rows of DseActiveTips, DseUpgradeBuild, DseGetCenterGold, DseBuyOil, DseScienceList
// and DseUpgradeScience, and the DseUserData steps of the buildings, the science badge and the
// supply recovery that follows the first entry.
void registerHarbourHandlers();

}  // namespace HarbourHandlers
