#pragma once
// The campaign as a player finds his next fight: the campaign in progress on the map, and on its
// stage list the newest stage he may still fight today.

#include "campaign/BattleSweepSystem.h"
#include "campaign/MainStageOptData.h"
#include "campaign/MainWorldCampaignScene.h"
#include "campaign/MainWorldStageSelectNormalPanel.h"
#include "engine/Widgets.h"
#include "engine/Node.h"
#include "toolkit/BasePanel.h"
#include "toolkit/List.h"

namespace testsupport {

// The icon of the campaign in progress on the map shown: the last one drawn.
inline engine::Node* campaignInProgress() {
    MainWorldCampaignScene* map = MainWorldCampaignScene::shown();
    if (!map || !map->elements()) return nullptr;
    engine::Node* last = nullptr;
    for (const auto& c : map->elements()->children())
        if (c->name() == "campaignIcon" && c->isVisible()) last = c.get();
    return last;
}

// The fight button of the newest open stage with attempts left today: the newest one allows but a
// few a day, so a player levelling a fight at a time moves on to the campaign's earlier stages.
inline engine::Node* stageWithAttempts() {
    List* list = BattleSweepSystem::normallist();
    const auto& cards = BattleSweepSystem::stageList();
    if (!MainWorldStageSelectNormalPanel::shown() || !list) return nullptr;
    for (int pos = static_cast<int>(cards.size()); pos >= 2; --pos) {
        const MainStageOptData& card = cards[static_cast<size_t>(pos - 1)];
        if (card.isLock || !card.hasRow()) continue;
        if (card.dayAtkCount() >= 0 && card.dayAtkCount() - card.todayCount() <= 0) continue;
        ListItem* row = list->getItemAt(pos);
        engine::Node* front = row ? toolkit::findWidget(row->view().get(), "liteFront") : nullptr;
        return front ? toolkit::findWidget<engine::Button>(toolkit::findWidget(front, "btn_25_fight"), "btn_fight") : nullptr;
    }
    return nullptr;
}

}  // namespace testsupport
