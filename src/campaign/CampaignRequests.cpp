/*
 * Builds the campaign and atlas requests and hands them to send; those with fields are skipped
 * when prototype gives null.
 */
#include "campaign/CampaignRequests.h"

#include "campaign/AtlasSystem.h"
#include "net/SocketSender.h"

#include "campaign.pb.h"

namespace SocketSender {

void enterMainWorld() { send(prototype<DceAllLastID>(ID_DceAllLastID)); }

void enterCampaign(int type, int campaignID) {
    if (auto* m = prototype<DceStageList>(ID_DceStageList)) {
        m->set_campaignid(campaignID);
        m->set_type(type);
        send(m);
    }
}

void DResetStageCount(int stageID) {
    if (auto* m = prototype<DceResetStageCount>(ID_DceResetStageCount)) {
        m->set_stageid(stageID);
        send(m);
    }
}

void OwnedPaper(int kind) {
    // The request carries no kind, so it is remembered on the client before the reply opens the
    // panel.
    AtlasSystem::setAtlasPanelType(kind);
    overlay(Overlay::Mode1);
    send(prototype<DceOwnedPaper>(ID_DceOwnedPaper));
}

}  // namespace SocketSender
