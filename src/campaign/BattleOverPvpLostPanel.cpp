#include "campaign/BattleOverPvpLostPanel.h"

#include "campaign/BattleOver.h"

using Kind = BattleOverDefeatPanel::Kind;

BattleOverPvpLostPanel* BattleOverPvpLostPanel::s_open = nullptr;

void BattleOverPvpLostPanel::load() {
    s_open = nullptr;
    BattleOver::registerScreen(NAME, {open, closePanelOnClick});
}

void BattleOverPvpLostPanel::open(const BattleSystem::BattleResult& record) {
    if (s_open) return;
    new BattleOverPvpLostPanel(record);
}

void BattleOverPvpLostPanel::closePanelOnClick() {
    if (s_open) s_open->closePanel();
}

BattleOverPvpLostPanel::BattleOverPvpLostPanel(const BattleSystem::BattleResult& record)
    : BattleOverDefeatPanel(Kind::Arena, record) {
    s_open = this;
    fill();
}

void BattleOverPvpLostPanel::closePanel() {
    if (s_open != this) return BasePanel::closePanel();
    s_open = nullptr;
    closeDefeat();
}
