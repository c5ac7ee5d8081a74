#include "campaign/MainWorldStageSelectSpecialPanel.h"

#include "battle/BattleSystem.h"
#include "campaign/MainStageOptData.h"
#include "campaign/MainWorldSystem.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/Toasts.h"
#include "platform/Log.h"
#include "player/PlayerOptData.h"
#include "player/WarehouseOptData.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/SceneSystem.h"

#include <cmath>

MainWorldStageSelectSpecialPanel* MainWorldStageSelectSpecialPanel::s_open = nullptr;

namespace {

struct State {
    MainWorldStageSelectSpecialPanel::Hooks hooks;
    bool refreshRegistered = false;
};
State& st() {
    static State s;
    return s;
}

using Config_LocaleText::lang;

void setText(engine::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(node)) label->setString(text);
}

int campaignOf(const StageSpecialRow& row) { return row.id % 100; }

int oldStarOf(const StageSpecialRow& row) {
    const auto& map = MainWorldSystem::getSpecialList();
    const auto it = map.find(campaignOf(row));
    return it != map.end() ? it->second.star() : 0;
}

std::string attacksLine(const StageSpecialRow& row) {
    const int used = MainStageOptData::getSpecialCount(campaignOf(row));
    return lang("panel_stageselect_special_dayAtkCount") + std::to_string(row.dayAtkCount - used) + "/" +
           std::to_string(row.dayAtkCount);
}

std::string oilLine() { return std::to_string(PlayerOptData::getOil()) + "/" + std::to_string(PlayerOptData::getOilMax()); }

}  // namespace

MainWorldStageSelectSpecialPanel::Hooks& MainWorldStageSelectSpecialPanel::hooks() { return st().hooks; }
MainWorldStageSelectSpecialPanel* MainWorldStageSelectSpecialPanel::shown() { return s_open; }

void MainWorldStageSelectSpecialPanel::open(const StageSpecialRow* row) {
    if (s_open || !row) return;
    new MainWorldStageSelectSpecialPanel(row);
}

void MainWorldStageSelectSpecialPanel::close() {
    if (s_open) s_open->closePanel();
}

MainWorldStageSelectSpecialPanel::MainWorldStageSelectSpecialPanel(const StageSpecialRow* row)
    : BasePanel(LAYOUT), m_row(row) {
    s_open = this;
    fill();
    initPanelAnimation();
}

std::optional<int> MainWorldStageSelectSpecialPanel::FightCheck(const StageSpecialRow& row) {
    const int used = MainStageOptData::getSpecialCount(campaignOf(row));
    if (row.costOil > PlayerOptData::getOil()) return OIL_SHORT;
    if (row.dayAtkCount != -1 && row.dayAtkCount - used <= 0) return COUNT_LIMIT;
    return std::nullopt;
}

int MainWorldStageSelectSpecialPanel::shownExp(const StageSpecialRow& row) {
    double bonus = 0;
    if (st().hooks.rankRights) {
        for (const Right& r : st().hooks.rankRights()) {
            if (r.righttype != "2") continue;
            if (r.numtype == 1) bonus += row.exp * r.num / 1000.0;
            else if (r.numtype == 2) bonus += r.num;
        }
    }
    return row.exp + static_cast<int>(std::ceil(bonus));
}

void MainWorldStageSelectSpecialPanel::fill() {
    const StageSpecialRow& row = *m_row;
    layout()->runAction(engine::Sequence::create(engine::DelayTime::create(0.5), engine::CallFunc::create([] {
        EventManager::dispatchGameEvent(EventDefines::SCENE_SWITCH);
    })));
    if (!st().refreshRegistered) {
        st().refreshRegistered = true;
        EventManager::addEventListener(EventDefines::EVENT_REFRESH_ITEM, [](const std::any&) { refresh(); });
    }
    setText(getChild("txt_title"), row.name);
    setText(getChild("txt_oil"), oilLine());

    if (auto* close = getChild<engine::Button>("btn_close")) {
        onClicked(close, [this] {
            closePanel();
            EventManager::dispatchGameEvent(EventDefines::MAINWORLD_BAKE, MainWorldSystem::BakeData{2, {}, nullptr});
        });
    }
    setText(getChild("txt_back"), lang("panel_ShipsDetailpanelB_txt_back"));
    if (auto* back = getChild<engine::Button>("btn_back")) {
        onClicked(back, [this] {
            closePanel();
            SceneSystem::initBaseScene();
        });
    }

    if (auto* image = getChild("imageContainer")) {
        const std::string file = st().hooks.shipPicture ? st().hooks.shipPicture(row.modelId) : "";
        if (file.empty()) {
            platform::Log::write("ShipModelData is nil, id:" + std::to_string(row.modelId));
        } else {
            auto ship = engine::Sprite::create(std::string(Config::RES_SHIP_PATH) + "y_" + file);
            const float width = ship->contentSize().width;
            if (width > 0) ship->setScale(350 / width);
            image->addChild(ship);
        }
    }
    setText(getChild("txt_oilCost"), std::to_string(row.costOil));
    setText(getChild("txt_CountLimit"), attacksLine(row));
    setText(getChild("txt_desc"), row.desc);
    setText(getChild("txt_gold"), std::to_string(row.gold));
    setText(getChild("txt_exp"), std::to_string(shownExp(row)));
    setText(getChild("txt_getTip"), lang("panel_stageselect_special_rewardTitle"));

    if (auto* rewards = getChild("rewardContainer")) {
        int cell = 0;
        const size_t n = std::min(row.itemType.size(), row.itemId.size());
        for (size_t i = 0; i < n && st().hooks.dropData; ++i) {
            const auto drop = st().hooks.dropData(std::atoi(row.itemType[i].c_str()), std::atoi(row.itemId[i].c_str()));
            if (!drop) continue;
            auto item = toolkit::loadLayout("itemLite");
            item->setName("rewardCell");
            item->setPosition(static_cast<float>((cell % 2) * 145), static_cast<float>(-(cell / 2) * 132));
            if (auto* image = toolkit::findWidget(item.get(), "image")) {
                image->addChild(QualitySystem::getItemSmallBack(drop->quality));
                auto icon = engine::Sprite::create(std::string(Config::RES_ICON_PATH) + drop->icon);
                const float w = icon->contentSize().width;
                if (w > 100) icon->setScale(82 / w);
                image->addChild(icon);
            }
            for (const char* hidden : {"txt_num", "numBack"})
                if (auto* node = toolkit::findWidget(item.get(), hidden)) node->setVisible(false);
            setText(toolkit::findWidget(item.get(), "txt_name"), drop->name);
            rewards->addChild(item);
            ++cell;
        }
    }

    if (auto* group = getChild("btn_fight")) {
        setText(toolkit::findWidget(group, "txt_name"), lang("panel_stageselect_normal_fightBtn"));
        onClicked(toolkit::findWidget<engine::Button>(group, "btn_red"), [this] { fight(); });
    }
    MainWorldSystem::oldStar() = oldStarOf(row);
}

void MainWorldStageSelectSpecialPanel::fight() {
    const StageSpecialRow& row = *m_row;
    const auto check = FightCheck(row);
    if (check == OIL_SHORT) {
        const WarehouseItem* item = WarehouseOptData::getBagitemById(OIL_ITEM);
        auto& openHook = MainWorldSystem::hooks().open;
        if (!openHook) return;
        if (item && item->serverData.count > 0) openHook("AlertLueduolingBuy", 3);
        else openHook("OilPanel", 0);
        return;
    }
    if (check == COUNT_LIMIT) {
        GlobalSystem::globalWindWords(lang("panel_MainWorldStageSelectNormalPanel_txt_WindWord"));
        return;
    }
    BattleSystem::setFirstBaseData(shownExp(row), row.gold);
    BattleSystem::sendMainSpecialBattleStart(row.id);
    EventManager::dispatchGameEvent(EventDefines::MAINWORLD_BAKE, MainWorldSystem::BakeData{2, {}, &row});
}

void MainWorldStageSelectSpecialPanel::refresh() {
    if (!s_open) return;
    setText(s_open->getChild("txt_oil"), oilLine());
    setText(s_open->getChild("txt_CountLimit"), attacksLine(*s_open->m_row));
    MainWorldSystem::oldStar() = oldStarOf(*s_open->m_row);
}

void MainWorldStageSelectSpecialPanel::closePanel() {
    if (s_open == this) {
        s_open = nullptr;
        m_row = nullptr;
    }
    BasePanel::closePanel();
}

void MainWorldStageSelectSpecialPanel::load() {
    s_open = nullptr;
    st() = State{};
    MainWorldSystem::hooks().openSpecialStagePanel = [](const StageSpecialRow* row) { open(row); };
    auto& battle = BattleSystem::hooks();
    auto previous = battle.closePanel;
    battle.closePanel = [previous](std::string_view panel) {
        if (panel == "MainWorldStageSelectSpecialPanel") close();
        else if (previous) previous(panel);
    };
}
