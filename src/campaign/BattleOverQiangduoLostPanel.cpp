#include "campaign/BattleOverQiangduoLostPanel.h"

#include "campaign/BattleOver.h"

using Kind = BattleOverDefeatPanel::Kind;

BattleOverQiangduoLostPanel* BattleOverQiangduoLostPanel::s_open = nullptr;

void BattleOverQiangduoLostPanel::load() {
    s_open = nullptr;
    BattleOver::registerScreen(NAME, {open, closePanelOnClick});
}

void BattleOverQiangduoLostPanel::open(const BattleSystem::BattleResult& record) {
    if (s_open) return;
    new BattleOverQiangduoLostPanel(record);
}

void BattleOverQiangduoLostPanel::closePanelOnClick() {
    if (s_open) s_open->closePanel();
}

BattleOverQiangduoLostPanel::BattleOverQiangduoLostPanel(const BattleSystem::BattleResult& record)
    : BattleOverDefeatPanel(Kind::Plunder, record) {
    s_open = this;
    fill();
}

void BattleOverQiangduoLostPanel::closePanel() {
    if (s_open != this) return BasePanel::closePanel();
    s_open = nullptr;
    closeDefeat();
}
