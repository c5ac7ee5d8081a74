/*
 * Connects the two server messages of the returning-player gift to its screen. The offer's gift id
 * is turned into sorted reward records and handed to a new panel; the panel's button calls back
 * here to send the request. Both handlers hide the busy overlay before looking at the message, so
 * it goes away even if the message has another type.
 */
#include "welfare/OldPlayerBackSystem.h"

#include "frame/Config_LocaleText.h"
#include "frame/Toasts.h"
#include "tutorial/TutorialManager.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "player/GiftDataLib.h"
#include "toolkit/LoadingFrame.h"
#include "welfare/ActivityRequests.h"
#include "welfare/OldPlayerBackPanel.h"
#include "welfare/RewardCell.h"

#include "welfare.pb.h"

#include <algorithm>

namespace OldPlayerBackSystem {

void load() {
    BasicWatcher::setHandler(ID_DseUserComeBack, [](google::protobuf::Message& m) {
        LoadingFrame_Hide();
        if (const auto* msg = as<DseUserComeBack>(m)) oldPlayerData(*msg);
    });
    BasicWatcher::setHandler(ID_DseUserComeBackReward, [](google::protobuf::Message& m) {
        LoadingFrame_Hide();
        if (const auto* msg = as<DseUserComeBackReward>(m)) oldPlayerReward(*msg);
    });
}

void oldPlayerData(const DseUserComeBack& msg) {
    // An offer that arrives during the tutorial is dropped here, not kept for later.
    if (TutorialManager::isRun()) return;
    std::vector<const GiftRow*> rows = GiftDataLib::getListByGiftId(msg.giftid());
    // The panel fills its slots in this order and gives the first a sparkle, so the lowest index
    // gets it. Records with equal indexes keep their table order.
    std::stable_sort(rows.begin(), rows.end(), [](const GiftRow* a, const GiftRow* b) { return a->index < b->index; });
    OldPlayerBackPanel::open(std::move(rows));
}

void sendGetReward() { SocketSender::oldplayerBackReward(); }

// The answer's `sucess` is not read: every answer ends the offer.
void oldPlayerReward(const DseUserComeBackReward&) {
    if (OldPlayerBackPanel* panel = OldPlayerBackPanel::instance()) panel->closePanel();
    GlobalSystem::toastKey("panel_reward_txt_window_0");
}

}  // namespace OldPlayerBackSystem
