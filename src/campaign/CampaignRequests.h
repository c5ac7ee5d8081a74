#pragma once
// Request builders of the campaign, its daily attempts and the atlas.

namespace SocketSender {

// DceAllLastID, no fields, no overlay: the campaign progress (opens the world map).
void enterMainWorld();
// DceStageList: campaignID, type (1 normal campaign, 2 special stages, 3 challenge hub); no overlay.
void enterCampaign(int type, int campaignID);
// DceResetStageCount: stageID; no overlay.
void DResetStageCount(int stageID);
// DceOwnedPaper, no fields, overlay mode 1; first sets the atlas kind (1 ships, 2 medals).
void OwnedPaper(int kind = 1);

}  // namespace SocketSender
