/*
 * Defeat screen for the plunder kind: load() lists it in the result table, and the constructor
 * fills it.
 */
#include "campaign/BattleOverQiangduoLostPanel.h"

#include "campaign/BattleOver.h"

using Kind = BattleOverDefeatPanel::Kind;

void BattleOverQiangduoLostPanel::load() {
    SinglePanel::load();
    BattleOver::registerScreen(NAME, {open, closePanelOnClick});
}

BattleOverQiangduoLostPanel::BattleOverQiangduoLostPanel(const BattleSystem::BattleResult& record) : SinglePanel(Kind::Plunder, record) {
    fill();
}
