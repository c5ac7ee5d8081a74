/*
 * Defeat screen for the arena kind: load() lists it in the result table, and the constructor fills
 * it.
 */
#include "campaign/BattleOverPvpLostPanel.h"

#include "campaign/BattleOver.h"

using Kind = BattleOverDefeatPanel::Kind;

void BattleOverPvpLostPanel::load() {
    SinglePanel::load();
    BattleOver::registerScreen(NAME, {open, closePanelOnClick});
}

BattleOverPvpLostPanel::BattleOverPvpLostPanel(const BattleSystem::BattleResult& record) : SinglePanel(Kind::Arena, record) {
    fill();
}
