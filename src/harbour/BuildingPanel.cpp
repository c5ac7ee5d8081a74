/*
 * Runs the upgrade screen as one page that is refilled for whichever tab is selected. The
 * constructor sets the fixed texts, wires the buttons and ends in select(), which moves the
 * selection bar and writes the price, requirement, level, description and picture. The upgrade and
 * go buttons act on m_selected, so select() has to keep it in step with the page. Tab differences
 * in text and picture come from kTabs, and the rest from the building records and the level table.
 */
#include "harbour/BuildingPanel.h"

#include "engine/Action.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/FileManager.h"
#include "frame/SpriteHelpers.h"
#include "harbour/BuildingOptData.h"
#include "harbour/BuildingSystem.h"
#include "harbour/HarbourRequests.h"
#include "harbour/OilPanel.h"
#include "harbour/SupplySystem.h"
#include "harbour/ScienceSystem.h"
#include "net/PacketIds.h"
#include "player/PlayerOptData.h"
#include "ships/ShipSystem.h"
#include "toolkit/Amount.h"

#include <string>

namespace {

using Config_LocaleText::lang;

// needKey is the locale key of the requirement's caption, goKey that of the caption on the button
// leading to the feature, and picture the file name without its extension. Rows are found by id,
// so their order carries no meaning.
struct Tab {
    int id;
    const char* widget;
    const char* needKey;
    const char* goKey;
    const char* picture;
};
constexpr Tab kTabs[] = {
    {BUILD_CENTER, "btn_command", "panel_building_leaderLv", "panel_building_supply", "Command-rendering"},
    {BUILD_OILFACTORY, "btn_oil_refinery", "panel_building_centerLv", "panel_building_buyOil", "Refinery-rendering"},
    {BUILD_TECH, "btn_scientific", "panel_building_centerLv", "panel_building_science",
     "Research-center-for-rendering"},
    {BUILD_YARD, "btn_wharf", "panel_building_centerLv", "panel_building_dock", "Terminal-rendering"},
    {BUILD_SHIPFACTORY, "btn_shipyard", "panel_building_centerLv", "panel_building_shipyard", "Shipyard-rendering"},
};

const Tab* tabOf(int id) {
    for (const Tab& t : kTabs)
        if (t.id == id) return &t;
    return nullptr;
}

// Without its picture the selection bar lies under the tab a little larger than it, so that its
// fill stands out round the selected tab.
constexpr float kBarMargin = 8;

// The cast gives null for a missing widget as well as for one that is not a label, so callers can
// pass lookup results unchecked.
void setText(engine::Node* n, const std::string& s) {
    if (auto* l = dynamic_cast<engine::Label*>(n)) l->setString(s);
}

}  // namespace

bool BuildingPanel::hasTab(int id) { return tabOf(id) != nullptr; }

void BuildingPanel::open(int id) {
    // The staff building has no row in kTabs, so it is turned away here before a screen is
    // created.
    if (hasTab(id)) openOne(id);
}

BuildingPanel::BuildingPanel(int id) : SinglePanel("panel_building"), m_openedOn(id) {
    // Has to come before select() at the end, which looks up the next level's row; with the table
    // unread, price and required level would show as 0.
    BuildingDataLib::ensureLoaded();
    setText(need("upgrade_demand"), lang("panel_building_upgradeTip"));
    setText(need("upgrade_demand_money"), lang("panel_building_goldCost"));
    setText(need("after_upgrade"), lang("panel_building_tipTitle"));
    setText(need("upgrade_need_lvl"), lang("panel_building_leaderLv"));
    setText(need("purchase_command"), lang("panel_building_leftBuyCount"));
    engine::Node* middle = need("middle");
    if (middle) {
        Amount::set(toolkit::findWidget(middle, "gem"), std::to_string(PlayerOptData::getCash()));
        Amount::set(toolkit::findWidget(middle, "coin"), std::to_string(PlayerOptData::getGold()));
    }

    for (const Tab& t : kTabs) {
        engine::Node* group = need(t.widget);
        if (!group) continue;
        const BuildingRecord* rec = BuildingOptData::getOptDataById(t.id);
        setText(toolkit::findWidget(group, "txt_name"), rec && rec->baseData ? rec->baseData->name : std::string());
        const int tabId = t.id;
        if (auto* b = toolkit::findWidget<engine::Button>(group, "btn")) onClicked(b, [this, tabId] { select(tabId); });
    }
    if (middle) {
        // The upgrade handler reads m_selected at the moment of the tap, so one button serves
        // every tab without being wired again.
        if (auto* blue = toolkit::findWidget(middle, "btn_blue")) {
            setText(toolkit::findWidget(blue, "txt_name"), lang("panel_building_upgrade"));
            if (auto* b = toolkit::findWidget<engine::Button>(blue, "btn_blue"))
                onClicked(b, [this] { SocketSender::buildingUpgrade(m_selected); });
        }
        if (auto* red = toolkit::findWidget(middle, "btn_red")) {
            if (auto* b = toolkit::findWidget<engine::Button>(red, "btn_red")) onClicked(b, [this] { onGo(); });
        }
    }
    if (auto* top = need<engine::Button>("top")) onClicked(top, [this] { closePanel(); });
    // The purchase count belongs to the oil refinery; select() shows both widgets again for that
    // tab.
    if (auto* n = getChild("purchase_command")) n->setVisible(false);
    if (auto* n = getChild("purchase_times")) n->setVisible(false);

    select(id);
}

void BuildingPanel::select(int id) {
    const Tab* tab = tabOf(id);
    if (!tab) return;
    // The bar is rebuilt and its fill replayed only on a change of tab; selecting the same tab
    // again just refreshes the texts and picture. m_selected starts at 0, which is no building's
    // id, so the first selection gets its bar.
    if (id != m_selected) {
        if (m_bar) m_bar->removeFromParent();
        m_bar.reset();
        if (engine::Node* group = getChild(tab->widget)) {
            const std::string image = std::string(Config::UI_PATH) + "panel_building/On-the-left-side-of-the-button6.png";
            auto bar = engine::ProgressBar::create(GlobalSystem::translatePicResType(image, true));
            bar->setName("selection_bar");
            // A placeholder has no useful size of its own, so it is sized from the tab: 200 by 60
            // becomes 216 by 68, as the margin counts twice in width and once in height.
            if (bar->isPlaceholder()) {
                const engine::Size tab = group->contentSize();
                bar->setContentSize({tab.width + 2 * kBarMargin, tab.height + kBarMargin});
            }
            bar->setPercentage(0);
            // Fills from 0 to 100 percent in 0.3 seconds; the child order of -1 below puts the bar
            // behind the tab's own widgets.
            bar->runAction(engine::ProgressFromTo::create(0.3, 0, 100));
            group->addChild(bar, -1);
            m_bar = bar;
        }
    }
    m_selected = id;
    const BuildingRecord* rec = BuildingOptData::getOptDataById(id);
    const int level = rec ? rec->serverData : 0;
    // The page shows what the next upgrade costs and requires.
    const BuildingLevelEntry* next = BuildingDataLib::getDataByIdAndLv(id, level + 1);

    if (engine::Node* middle = getChild("middle")) {
        if (engine::Node* red = toolkit::findWidget(middle, "btn_red"))
            setText(toolkit::findWidget(red, "txt_name"), lang(tab->goKey));
    }
    setText(getChild("upgrade_need_lvl"), lang(tab->needKey));
    // The command centre's requirement is computed, not read: at level 9 it shows 10. Other
    // buildings take it from the row of level + 1, and show 0 when there is no such row.
    const int required = id == BUILD_CENTER ? level + 1 : (next ? next->upgradeReqlvl : 0);
    setText(getChild("upgrade_reality_lvl"), std::to_string(required));
    setText(getChild("upgrade_reality_money"), std::to_string(next ? next->upgradeCost : 0));
    setText(getChild("upgrade_introduce"), rec && rec->baseData ? rec->baseData->desc : std::string());
    setText(getChild("building_lvl"), "LV:" + std::to_string(level));
    if (engine::Node* holder = getChild("upgradeImg")) {
        // The holder is emptied first, or the pictures of earlier tabs would pile up in it.
        holder->removeAllChildren();
        auto pic = FileManager::loadImg(std::string(Config::UI_PATH) + "panel_building/" + tab->picture + ".png");
        pic->setName("picture");
        holder->addChild(pic.sprite);
    }
    const bool oil = id == BUILD_OILFACTORY;
    if (auto* n = getChild("purchase_command")) n->setVisible(oil);
    if (auto* n = getChild("purchase_times")) n->setVisible(oil);
}

// Oil and supply open their panels directly, while science, dock and shipyard set the feature's
// open state and request its data. The upgrade screen is not closed here.
void BuildingPanel::onGo() {
    switch (m_selected) {
        case BUILD_CENTER:
            SupplySystem::openPanel();
            break;
        case BUILD_OILFACTORY:
            OilPanel::open();
            break;
        case BUILD_TECH:
            ScienceSystem::SetScienceSystem_Open(true);
            SocketSender::getScienceList();
            break;
        case BUILD_YARD:
            ShipSystem::SetShipSystem_Open(ShipSystem::SHIPSYSTEM_DOCK);
            BuildingSystem::sendEmpty(ID_DceShipList);
            break;
        case BUILD_SHIPFACTORY:
            ShipSystem::SetShipSystem_Open(ShipSystem::SHIPSYSTEM_SHIPYARD);
            BuildingSystem::sendEmpty(ID_DcePaperList);
            BuildingSystem::sendEmpty(ID_DceShipList);
            break;
        default:
            break;
    }
}

void BuildingPanel::openTargetPanel(int id) {
    if (BuildingPanel* p = instance()) p->select(id);
}

void BuildingPanel::updatePanel() {
    // Goes back to the opening tab even if the player has moved on: opened on the dock and
    // switched to the shipyard, the screen returns to the dock. The level is read afresh on the
    // way.
    if (BuildingPanel* p = instance()) p->select(p->m_openedOn);
}

void BuildingPanel::closing() {
    // Drops the panel's own reference to the bar, and the zero puts the selection back to no
    // building.
    m_bar.reset();
    m_selected = 0;
}
