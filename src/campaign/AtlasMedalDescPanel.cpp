/*
 * Looks up one medal row by id and shows it in a popup. The panel fills its widgets once, in the
 * constructor, from its own copy of the row.
 */
#include "campaign/AtlasMedalDescPanel.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/SpriteHelpers.h"
#include "platform/Log.h"

#include <string>

void AtlasMedalDescPanel::open(int medalId) {
    if (instance()) return;
    // The rows come back by value and live only for this loop, so the panel copies the matching
    // one into m_medal.
    for (const auto& row : AtlasMainPanel::medalRows())
        if (row.id == medalId) {
            openOne(row);
            return;
        }
    platform::Log::writef("AtlasMedalDescPanel: no medal row {}", medalId);
}

AtlasMedalDescPanel::AtlasMedalDescPanel(const AtlasMedalRow& row)
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3,
                  {"panel_campBattleDeadMsg/panel_campBattleDeadMsg", "panel_battle_sweep/panel_battle_sweep"}),
      m_medal(row) {
    if (auto* title = need<engine::Label>("title")) title->setString(m_medal.name);
    if (auto* des = need<engine::Label>("des")) {
        des->setVerticalAlignment(engine::VerticalAlign::Top);
        des->setString(m_medal.desc_collect);
    }
    // Both frames come from the medal atlas, which the atlas screen keeps loaded beneath.
    if (auto* medal = need<engine::Sprite>("medal")) medal->setSpriteFrame(GlobalSystem::translatePicResType(m_medal.collecticon, true));
    // The quality picks the backing frame by name: quality 5 gives "#atlas_medal_q5.png".
    if (auto* bg = need<engine::Sprite>("medalBg"))
        bg->setSpriteFrame("#atlas_medal_q" + std::to_string(m_medal.quality) + ".png");
    onClicked(need<engine::Button>("closeBt"), [this] { closePanel(); });
    initPanelAnimation();
}
