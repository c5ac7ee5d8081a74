/*
 * Builds and drives the screen of one elite stage. The constructor fills the layout from the stage
 * row, and the fight button passes through FightCheck before the battle request is sent. Attacks
 * used today and the star already earned are looked up by campaign number, which campaignOf takes
 * from the stage id. One shared listener calls the static refresh, which updates whichever panel
 * is open at that moment. A fight also leaves its row with MainWorldSystem, so that the same
 * screen can be opened again later, while the close button clears it.
 */
#include "campaign/MainWorldStageSelectSpecialPanel.h"

#include "battle/BattleSystem.h"
#include "ships/ShipDataLib.h"
#include "campaign/MainStageOptData.h"
#include "campaign/MainWorldSystem.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/Convert.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/FileManager.h"
#include "tutorial/TutorialManager.h"
#include "frame/Toasts.h"
#include "platform/Log.h"
#include "player/DropOptData.h"
#include "player/PlayerOptData.h"
#include "profile/MilitaryRankDataLib.h"
#include "toolkit/Amount.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/List.h"
#include "toolkit/SceneSystem.h"

#include <algorithm>
#include <cmath>

namespace {

// Shared by all panels opened one after another: the listener is static in effect, so it is added
// once and not once per panel.
struct State {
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

// The last two digits of the stage id are the campaign number, so id 1003 gives 3.
// MainWorldSystem::initSpecialCampaign relies on the same numbering.
int campaignOf(const StageSpecialRow& row) { return row.id % 100; }

// Star held in the special map for this stage's campaign, or 0 when the map has no entry for it.
int oldStarOf(const StageSpecialRow& row) {
    const auto& map = MainWorldSystem::getSpecialList();
    const auto it = map.find(campaignOf(row));
    return it != map.end() ? it->second.star() : 0;
}

// A daily count of -1 means no limit. Otherwise the line ends in left/total: a limit of 3 with 1
// used gives "2/3", and the left part stops at 0 even if more were used.
std::string attacksLine(const StageSpecialRow& row) {
    if (row.dayAtkCount == -1) return lang("panel_stageselect_normal_noLimit");
    const int used = MainStageOptData::getSpecialCount(campaignOf(row));
    return lang("panel_stageselect_special_dayAtkCount") + std::to_string(std::max(0, row.dayAtkCount - used)) +
           "/" + std::to_string(row.dayAtkCount);
}

// One possible drop: an itemLite cell with its quality frame, icon and name.
class RewardCell : public ListItem {
public:
    RewardCell() : m_view(toolkit::loadLayout("itemLite")) { m_view->setName("rewardCell"); }
    engine::Node::Ptr view() override { return m_view; }
    int getIndex() const override { return m_index; }
    // May be called again on a cell that is already filled, so the old frame and icon are removed
    // before new ones go in. A record that is not a DropBase changes the index but leaves the view
    // as it was.
    void setData(const std::any& record, int index) override {
        m_index = index;
        const auto* drop = std::any_cast<DropBase>(&record);
        if (!drop) return;
        if (auto* image = toolkit::findWidget(m_view.get(), "image")) {
            image->removeAllChildren();
            if (auto back = QualitySystem::getItemSmallBack(drop->quality)) image->addChild(back);
            auto icon = FileManager::loadImg(std::string(Config::RES_ICON_PATH) + drop->icon);
            // Icons not found under the common path are looked for under the localized one.
            if (!icon.found) icon = FileManager::loadImg(std::string(Config::LOCALLIZE_PATH) + drop->icon);
            if (icon.sprite) {
                const float w = icon->contentSize().width;
                // Only icons wider than 100 are shrunk, to a width of 82: one 164 wide gets scale
                // 0.5, one 90 wide keeps its size.
                if (w > 100) icon->setScale(82 / w);
                icon->setName("icon");
                image->addChild(icon.sprite);
            }
        }
        for (const char* hidden : {"txt_num", "numBack"})
            if (auto* node = toolkit::findWidget(m_view.get(), hidden)) node->setVisible(false);
        setText(toolkit::findWidget(m_view.get(), "txt_name"), drop->name);
    }

private:
    engine::Node::Ptr m_view;
    int m_index = 0;
};

std::string oilLine() { return std::to_string(PlayerOptData::getOil()) + "/" + std::to_string(PlayerOptData::getOilMax()); }

}  // namespace

// The tutorial is released at once, but its step runs 0.2 seconds later, when fill has already put
// the widgets in place.
MainWorldStageSelectSpecialPanel::MainWorldStageSelectSpecialPanel(const StageSpecialRow* row)
    : SinglePanel(LAYOUT), m_row(row) {
    fill();
    initPanelAnimation();
    resumeTutorial();
    layout()->runAction(engine::Sequence::create(engine::DelayTime::create(0.2),
                                                 engine::CallFunc::create([] { TutorialManager::RunStep(); })));
}

void MainWorldStageSelectSpecialPanel::resumeTutorial() { TutorialManager::SetPause(false); }

// Oil is tested first, so a player short of both oil and attacks gets OIL_SHORT. Oil exactly equal
// to the cost is enough.
std::optional<int> MainWorldStageSelectSpecialPanel::FightCheck(const StageSpecialRow& row) {
    const int used = MainStageOptData::getSpecialCount(campaignOf(row));
    if (row.costOil > PlayerOptData::getOil()) return OIL_SHORT;
    if (row.dayAtkCount != -1 && row.dayAtkCount - used <= 0) return COUNT_LIMIT;
    return std::nullopt;
}

// The cast drops any fraction of the bonus, so the sum stays a whole number.
int MainWorldStageSelectSpecialPanel::shownExp(const StageSpecialRow& row) {
    return row.exp + static_cast<int>(MilitaryRights::bonus("2", row.exp));
}

void MainWorldStageSelectSpecialPanel::fill() {
    const StageSpecialRow& row = *m_row;
    layout()->runAction(engine::Sequence::create(engine::DelayTime::create(0.5), engine::CallFunc::create([] {
        EventManager::dispatchGameEvent(EventDefines::SCENE_SWITCH);
    })));
    if (!st().refreshRegistered) {
        st().refreshRegistered = true;
        EventManager::addEventListener(EventDefines::EVENT_REFRESH_ITEM, [] { refresh(); });
    }
    setText(getChild("txt_title"), row.name);
    Amount::set(getChild("txt_oil"), oilLine());

    if (auto* close = getChild<engine::Button>("btn_close")) {
        // Only static calls follow closePanel, so nothing here touches the panel once it is
        // closed. The null row in the bake event makes MainWorldSystem forget the stage, and
        // reCallPanel(2) then opens nothing.
        onClicked(close, [this] {
            closePanel();
            EventManager::dispatchGameEvent(EventDefines::MAINWORLD_BAKE, MainWorldSystem::BakeData{2, {}, nullptr});
            TutorialManager::CleanPanel();
            TutorialManager::RunStep();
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
        // A missing model is logged and leaves the picture empty; the rest of the screen is still
        // filled.
        const ShipModelRow* model = ShipModelDataLib::getModelById(row.modelId);
        if (!model) {
            platform::Log::write("ShipModelData is nil, id:" + std::to_string(row.modelId));
        } else {
            auto ship = engine::Sprite::create(std::string(Config::RES_SHIP_PATH) + "y_" + model->url);
            const float width = ship->contentSize().width;
            // Scales the ship to a width of 350, so a picture 700 wide gets 0.5. The test keeps a
            // zero width out of the division.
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

    m_rewards.clear();
    // Types and ids are parallel lists, read up to the shorter one. Pairs without a drop record
    // are skipped, so m_rewards can hold fewer entries than the row names.
    const size_t n = std::min(row.itemType.size(), row.itemId.size());
    for (size_t i = 0; i < n; ++i)
        if (auto drop = GlobalSystem::getDropDataByTypeAndId(Convert::intOr(row.itemType[i]), Convert::intOr(row.itemId[i])))
            m_rewards.push_back(GlobalSystem::shownAsCell(std::move(*drop)));
    if (auto* rewards = getChild("rewardContainer")) {
        List::Options o;
        o.container = rewards;
        o.direction = List::DIRECTION_V;
        o.cowCount = 2;
        o.item_width = 145;
        o.item_height = 132;
        o.gap = 0;
        o.max_display = 6;
        o.inertial = true;
        o.donot_play = true;
        o.create_item_func = [] { return std::make_shared<RewardCell>(); };
        // The callbacks go through instance() and not a captured pointer, so they report an empty
        // list when no panel is open.
        o.get_data_count = [] { return instance() ? static_cast<int>(instance()->m_rewards.size()) : 0; };
        o.get_data = [](int from, int to) {
            return instance() ? listPage(instance()->m_rewards, from, to) : std::vector<std::any>{};
        };
        m_list = List::create(o);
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
    // An empty result equals neither constant, so an allowed fight falls through both tests.
    if (check == OIL_SHORT) {
        MainWorldSystem::openOilShortcut();
        return;
    }
    if (check == COUNT_LIMIT) {
        GlobalSystem::globalWindWords(lang("panel_MainWorldStageSelectNormalPanel_txt_WindWord"));
        return;
    }
    // Uses the same experience figure as the screen, bonus included.
    BattleSystem::setFirstBaseData(shownExp(row), row.gold);
    BattleSystem::sendMainSpecialBattleStart(row.id);
    // Hands over the address of the stage row itself, not of the panel's m_row, so it stays usable
    // after closing sets m_row to null.
    EventManager::dispatchGameEvent(EventDefines::MAINWORLD_BAKE, MainWorldSystem::BakeData{2, {}, &row});
}

// Updates oil, attacks left and the old star; the other widgets keep what fill gave them. Does
// nothing when the screen is closed.
void MainWorldStageSelectSpecialPanel::refresh() {
    const MainWorldStageSelectSpecialPanel* p = instance();
    if (!p) return;
    Amount::set(p->getChild("txt_oil"), oilLine());
    setText(p->getChild("txt_CountLimit"), attacksLine(*p->m_row));
    MainWorldSystem::oldStar() = oldStarOf(*p->m_row);
}

void MainWorldStageSelectSpecialPanel::closing() {
    m_row = nullptr;
    dropList(m_list);
    m_rewards.clear();
}

void MainWorldStageSelectSpecialPanel::closed() {
    TutorialManager::CleanPanel();
}

void MainWorldStageSelectSpecialPanel::load() {
    SinglePanel::load();
    // Clears the listener flag, so the next panel opened registers refresh again.
    st() = State{};
    BattleSystem::registerStartScreen(BattleSystem::StartScreen::MainWorldStageSelectSpecialPanel, close);
}
