/*
 * Runs the sweep of a campaign stage, from the choice of one or several battles to the list of
 * their spoils. openPanel() notes the stage in a shared state and shows the choice, or goes to
 * checkCount() when the day's attempts are used up. A button there checks the limits, stores the
 * sweep type and the expected number of battles, and sends the request. openSweepResultPanel()
 * then swaps the choice for the results, whose constructor first books the expected battles on the
 * stage record, so that every count it shows is already reduced. Its again button repeats the
 * cycle with the stored type.
 */
#include "campaign/BattleSweepSystem.h"

#include "channels/ViplDataLib.h"

#include "campaign/MainWorldStageSelectNormalPanel.h"
#include "campaign/MainWorldSystem.h"
#include "campaign/StageCountSystem.h"
#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/FileManager.h"
#include "frame/LayoutLoader.h"
#include "frame/Toasts.h"
#include "player/DropOptData.h"
#include "player/PlayerOptData.h"
#include "profile/PlayerLevelUpPanel.h"
#include "toolkit/QualitySystem.h"

#include <algorithm>
#include <vector>

using Config_LocaleText::lang;
using GlobalSystem::toastKey;

namespace BattleSweepSystem {
namespace {
// What both panels and the free functions share between a request and its result. The list and
// campaign pointers are plain and not owned here, so whoever sets them must keep their targets
// alive while they are in use.
struct State {
    std::vector<MainStageOptData> stageList;
    List* normallist = nullptr;
    int type = SWEEP_TYPE_ONE;
    bool open = false;
    const CampaignRow* campaign = nullptr;
    std::optional<MainStageOptData> record;
    bool fromBack = false;
    int expected = 0;
};
State& st() {
    static State s;
    return s;
}

}  // namespace

std::vector<MainStageOptData>& stageList() { return st().stageList; }
List*& normallist() { return st().normallist; }
int& type() { return st().type; }
// Handed out by reference, as are the list, the list pointer and the type, so callers write
// straight into the shared state. This flag has to be true before openPanel() will act.
bool& isOpen() { return st().open; }
const CampaignRow* campaignData() { return st().campaign; }

void load() {
    // Assigns into the same object, so references obtained earlier stay valid and see the reset
    // values. Pointers to single stage records do not survive this.
    st() = State{};
    BattleSweepPanel::load();
    BattleSweepResultPanel::load();
}

// An empty result means unlimited and must be kept apart from 0, which means none left. With 10 a
// day, 4 used gives 6 and 12 used gives 0.
std::optional<int> sweepsLeft() {
    // The VIP row's sweeps a day (saodangcishu); -1, or no row, means no limit.
    const VipLevelRow* vip = ViplDataLib::current();
    const int perDay = vip ? vip->saodangcishu : -1;
    if (perDay == -1) return std::nullopt;
    // More sweeps used than the level now grants (a lower VIP level) leaves none, not fewer.
    return std::max(0, perDay - PlayerOptData::getSweepCount());
}

// Empty means no daily limit. The difference is not clamped: 5 a day with 6 used gives -1, which
// openPanel() catches with its <= 0 test and getSweepCount() raises to 0.
std::optional<int> attemptsLeft(const MainStageOptData& record) {
    if (record.dayAtkCount() == NO_DAY_LIMIT) return std::nullopt;
    return record.dayAtkCount() - record.todayCount();
}

void openPanel(const MainStageOptData& record, const CampaignRow* campaign, bool fromBack) {
    if (!st().open) return;
    // The flag is spent by the first call, so a second call does nothing until it is set again.
    st().open = false;
    st().record = record;
    st().campaign = campaign;
    st().fromBack = fromBack;
    // A stage without a daily limit has no value here and goes straight to the panel.
    if (const auto left = attemptsLeft(record); left && *left <= 0)
        checkCount(record, campaign);
    else
        BattleSweepPanel::open(record, campaign);
}

// The toast appears only when BuyCheck() lets the call go on; which one depends on whether sweeps
// are left, with no limit counting as left.
void checkCount(const MainStageOptData& record, const CampaignRow* campaign) {
    if (!StageCountSystem::BuyCheck(record, campaign)) return;
    const auto left = sweepsLeft();
    toastKey(!left || *left > 0 ? "battleResult_saodang" : "battleResult_saodang_2");
}

bool sweepCheck(const MainStageOptData& record, int count) {
    // The checks do not return early, so one call can show both toasts and open the oil shortcut
    // as well.
    bool ok = true;
    const auto left = sweepsLeft();
    if (left && *left == 0) {
        toastKey("panel_sweep_windword_1");
        ok = false;
    }
    if (attemptsLeft(record) == 0) {
        toastKey("panel_sweep_windword_2");
        ok = false;
    }
    // A count of 0 is priced as one battle. At 6 oil a battle, a count of 5 needs 30, so 29 fails
    // and exactly 30 passes.
    const int oil = record.costOil() * (count > 0 ? count : 1);
    if (oil > PlayerOptData::getOil()) {
        ok = false;
        MainWorldSystem::openOilShortcut();
    }
    return ok;
}

// The number is the smallest of MOST_BATTLES, the attempts left and the sweeps left, where a
// missing limit does not narrow it. With 3 attempts and 2 sweeps left it is 2, provided
// MOST_BATTLES is no lower. For a single sweep the text says 1 while the count still carries the
// full number, so callers can test it for 0.
Caption getSweepCount(const MainStageOptData& record, int kind) {
    int n = std::min(MOST_BATTLES, attemptsLeft(record).value_or(MOST_BATTLES));
    if (const auto left = sweepsLeft()) n = std::min(n, *left);
    // More attempts used than the day gives (the server's count) leaves none, not a negative
    // count that a multiple sweep would send and take from the card.
    n = std::max(n, 0);
    return {lang("panel_sweep_btn_saodang", kind == SWEEP_TYPE_ONE ? 1 : n), n};
}

// Stores the number, despite its name. It has to be set before the request goes out, because
// RefreshItem() adds it to the stage's count when the results open.
void getRealBattleCount(int count) { st().expected = count; }
int realBattleCount() { return st().expected; }

void sendNormalSweepBattle(const MainStageOptData& record, const CampaignRow* campaign, int sweep) {
    MainWorldSystem::sendNormalSweepBattle(record, campaign, sweep);
}

void openSweepResultPanel(const std::vector<DseBattleStart>& list) {
    BattleSweepPanel::panelClose();
    BattleSweepResultPanel::open(list);
}

// Finds the stage that openPanel() stored, by id, starting at index 1. The pointer leads into the
// shared list, so it holds only until that list is changed; null means no stage was stored or none
// matched.
MainStageOptData* getCurStage() {
    if (!st().record) return nullptr;
    const int id = st().record->id();
    for (size_t pos = 1; pos < st().stageList.size(); ++pos)
        if (st().stageList[pos].id() == id) return &st().stageList[pos];
    return nullptr;
}

// Books the swept battles on the client's record without waiting for fresh server data. With 3
// battles used today and 5 expected, the count becomes 8. Each call adds the expected number
// again, so it must run once per result.
void RefreshItem() {
    MainStageOptData* r = getCurStage();
    if (!r) return;
    // A stage without server data starts from an empty one, which is why the id is written as
    // well.
    StageData data = r->serverData.value_or(StageData{});
    data.set_stageid(r->id());
    data.set_todaycount(data.todaycount() + st().expected);
    r->serverData = data;
    r->isback = st().fromBack;
    // Keeps the stored copy in step with the list entry, so both carry the new count.
    st().record = *r;
    redrawCard(static_cast<int>(r - st().stageList.data()));
}

void updateResultCount() { BattleSweepResultPanel::updateCount(); }

void redrawCard(int position) {
    // The record's card is one further on, after the campaign's own card.
    if (auto* panel = MainWorldStageSelectNormalPanel::shown()) panel->redrawCard(position + 1);
}

}  // namespace BattleSweepSystem

namespace {
using namespace BattleSweepSystem;

// The layouts name a group, and the button to click sits inside it as btn_red; a null group gives
// null.
engine::Button* groupButton(engine::Node* group) {
    return group ? toolkit::findWidget<engine::Button>(group, "btn_red") : nullptr;
}
}  // namespace

BattleSweepPanel::BattleSweepPanel(const MainStageOptData& record, const CampaignRow* campaign)
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3), m_record(record), m_campaign(campaign) {
    if (auto* l = need<engine::Label>("txt_title")) l->setString(lang("panel_sweep_txt_title"));
    const auto left = sweepsLeft();
    if (auto* l = need<engine::Label>("saodang")) {
        if (!left)
            l->setString(lang("panel_sweep_txt_saodangcount"));
        else if (*left != 0)
            l->setString(lang("panel_sweep_txt_saodang") + std::to_string(*left) + lang("panel_sweep_txt_ci"));
        else
            l->setString(lang("panel_sweep_windword_1"));
    }
    engine::Node* five = need("btn_red_1");
    engine::Node* one = need("btn_red_2");
    const Caption c5 = getSweepCount(record, SWEEP_TYPE_FIVE);
    toolkit::setCaption(five, c5.text);
    toolkit::setCaption(one, getSweepCount(record, SWEEP_TYPE_ONE).text);
    // Kept for the click on the multiple sweep, so the number checked and booked is the one its
    // caption showed.
    m_count = c5.count;
    onClicked(toolkit::findWidget<engine::Button>(layout(), "btn_close"), [this] { closePanel(); });
    // With nothing left to sweep, the single button turns into a centred OK that only closes. The
    // return keeps the sweep handlers below from being attached.
    if (m_count == 0) {
        toolkit::setCaption(one, lang("alert_ok"));
        if (one) one->setPositionX(0);
        if (five) five->setVisible(false);
        onClicked(groupButton(one), [this] { closePanel(); });
        return;
    }
    onClicked(groupButton(one), [this] {
        if (!sweepCheck(m_record)) return;
        type() = SWEEP_TYPE_ONE;
        // Type and expected count are stored before sending, since the result screen reads both.
        // The panel stays open after the click; openSweepResultPanel() closes it.
        getRealBattleCount(1);
        sendNormalSweepBattle(m_record, m_campaign, SWEEP_VALUE_ONE);
    });
    onClicked(groupButton(five), [this] {
        if (!sweepCheck(m_record, m_count)) return;
        type() = SWEEP_TYPE_FIVE;
        getRealBattleCount(m_count);
        sendNormalSweepBattle(m_record, m_campaign, SWEEP_VALUE_FIVE);
    });
}

void BattleSweepPanel::closing() {
    m_count = 0;
}

BattleSweepResultPanel::BattleSweepResultPanel(const std::vector<DseBattleStart>& list)
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, {"SweepItem", "SweepItem_title", "panel_game_over"}) {
    setShadowClose(false);
    // Must come before the labels and the again button are filled, as they read the attempts left
    // from the record this updates.
    RefreshItem();
    if (PlayerOptData::getLevelUpFlag()) {
        // Cleared before the level-up panel is created, so one level gain is announced once.
        PlayerOptData::setLevelUpFlag(false);
        PlayerLevelUpPanel::create(PlayerOptData::getLevel());
    }
    engine::Node* ok = need("btn_red");
    toolkit::setCaption(ok, lang("panel_sweep_btn_queding"));
    onClicked(groupButton(ok), [this] { closePanel(); });
    addItemToList(list);
    if (auto* l = need<engine::Label>("txt_title")) l->setString(lang("panel_sweep_result_txt_title"));
    if (auto* l = need<engine::Label>("txt_num_title")) l->setString(lang("panel_stageselect_normal_fightNum1"));
    if (auto* l = need<engine::Label>("txt_sweepNum_title")) l->setString(lang("panel_sweep_txt_saodang"));
    updateCount();
    if (auto* l = need<engine::Label>("txt_sweepNum")) {
        const auto left = sweepsLeft();
        if (!left) {
            l->setString(lang("panel_sweep_txt_saodangcount1"));
        } else {
            l->setString(std::to_string(*left));
            if (*left == 0) l->setColor({255, 0, 0});
        }
    }
    engine::Node* again = need("btn_again");
    if (const MainStageOptData* stage = getCurStage()) {
        const Caption c = getSweepCount(*stage, type());
        if (c.count == 0) {
            // getSweepCount() would word a multiple sweep with 0 here, so the caption falls back
            // to the full number.
            toolkit::setCaption(again, lang("panel_sweep_btn_saodang", type() == SWEEP_TYPE_ONE ? 1 : MOST_BATTLES));
            // Only a stage with base data of a type other than 3 is greyed out. In the remaining
            // cases the button stays live and onAgain() passes the click to checkCount().
            if (stage->baseData && stage->baseData->type != 3) {
                if (auto* b = groupButton(again)) {
                    b->setEnabled(false);
                    b->setColor({128, 128, 128});
                }
            }
        } else {
            toolkit::setCaption(again, c.text);
        }
    }
    onClicked(groupButton(again), [this] { onAgain(); });
}

void BattleSweepResultPanel::onAgain() {
    MainStageOptData* cur = getCurStage();
    if (!cur) return;
    // A copy, so the calls below do not depend on the list entry staying where it is.
    const MainStageOptData stage = *cur;
    const Caption c = getSweepCount(stage, type());
    if (c.count == 0) {
        checkCount(stage, campaignData());
        return;
    }
    const bool single = type() == SWEEP_TYPE_ONE;
    // The 0 for a single sweep is priced as one battle by sweepCheck().
    if (!sweepCheck(stage, single ? 0 : c.count)) return;
    getRealBattleCount(single ? 1 : c.count);
    sendNormalSweepBattle(stage, campaignData(), single ? SWEEP_VALUE_ONE : SWEEP_VALUE_FIVE);
    closePanel();
}

// Static, so it can be called after the counts change and does nothing when no result screen is
// open. A limit of 5 with 2 used reads 3/5.
void BattleSweepResultPanel::updateCount() {
    if (!instance()) return;
    auto* l = instance()->need<engine::Label>("txt_num");
    const MainStageOptData* stage = getCurStage();
    if (!l || !stage) return;
    const auto a = attemptsLeft(*stage);
    // A stage without a daily limit reads as its card does.
    l->setString(a ? std::to_string(*a) + "/" + std::to_string(stage->dayAtkCount()) : lang("panel_stageselect_normal_noLimit"));
    // An empty value does not equal 0, so an unlimited stage is white. White is set explicitly so
    // that a label turned red earlier recovers.
    l->setColor(a == 0 ? engine::Color3B{255, 0, 0} : engine::Color3B{255, 255, 255});
}

namespace {
// The result list's one item: the node holding every row, built before the list.
class SweepRowsItem : public ListItem {
public:
    explicit SweepRowsItem(std::shared_ptr<engine::Node> node) : m_node(std::move(node)) {}
    engine::Node::Ptr view() override { return m_node; }
    // The data value is ignored because the rows are already in the node; only the index is kept.
    void setData(const std::any&, int index) override { m_index = index; }
    int getIndex() const override { return m_index; }

private:
    std::shared_ptr<engine::Node> m_node;
    int m_index = 0;
};

// Fills one reward cell. A drop without base data still shows its count, with an empty name and no
// icon. The backing, the icon and the piece mark are added in that order, so that later ones lie
// on top.
void fillRewardCell(LayoutLoader::Group& item, const DropData& drop) {
    const auto base = GlobalSystem::getDropDataByTypeAndId(drop.type(), drop.id());
    if (auto* l = item.getChild<engine::Label>("txt_num")) l->setString(std::to_string(drop.count()));
    if (auto* l = item.getChild<engine::Label>("txt_name")) l->setString(base ? base->name : std::string());
    engine::Node* image = item.getChild("image");
    if (!image) return;
    image->addChild(QualitySystem::getItemSmallBack(base ? std::optional<int>(base->quality) : std::nullopt));
    if (base && !base->icon.empty()) {
        auto icon = FileManager::loadImg(std::string(Config::RES_ICON_PATH) + base->icon);
        // Second place to look when the common icon folder does not have the picture.
        if (!icon.found) icon = FileManager::loadImg(std::string(Config::LOCALLIZE_PATH) + base->icon);
        if (icon.sprite) {
            const float w = icon.sprite->contentSize().width;
            // Pictures wider than 100 are brought to a width of 82, so 164 is scaled by 0.5;
            // narrower ones keep their size.
            if (w > 100) icon.sprite->setScale(82 / w);
            image->addChild(icon.sprite);
        }
    }
    if (base && base->ispartpiece) {
        if (auto mark = FileManager::loadImg("#fight_slice.png").sprite) image->addChild(mark);
    }
}
}  // namespace

void BattleSweepResultPanel::addItemToList(const std::vector<DseBattleStart>& list) {
    m_listNode = std::make_shared<engine::Node>();
    std::vector<std::shared_ptr<engine::Node>> rows;
    int i = 0;
    for (const DseBattleStart& battle : list) {
        // Counted before the layout is loaded, so a title that fails to load leaves a gap in the
        // numbering and the later battles keep their own numbers.
        ++i;
        auto title = LayoutLoader::load(std::string(Config::LAYOUT_PATH) + "SweepItem_title");
        if (!title) continue;
        if (auto* l = title->getChild<engine::Label>("txt_battle")) l->setString(lang("panel_sweep_result_title", i));
        if (auto* l = title->getChild<engine::Label>("txt_gold")) l->setString(std::to_string(battle.gold()));
        if (auto* l = title->getChild<engine::Label>("txt_exp")) l->setString(std::to_string(battle.exp()));
        rows.push_back(title);
        const auto& drops = battle.droplist().droplist();
        // Three drops share a row. Seven drops make rows starting at 0, 3 and 6, and the last one
        // hides its two spare cells.
        for (int at = 0; at < drops.size(); at += 3) {
            auto row = LayoutLoader::load(std::string(Config::LAYOUT_PATH) + "SweepItem");
            if (!row) break;
            for (int cell = 0; cell < 3; ++cell) {
                auto* item = row->getChild<LayoutLoader::Group>("item_" + std::to_string(cell + 1));
                if (!item) continue;
                if (at + cell >= drops.size())
                    item->setVisible(false);
                else
                    fillRewardCell(*item, drops[at + cell]);
            }
            rows.push_back(row);
        }
    }
    // Rows top-down without gaps, each as high as its layout (the box of all its parts); a
    // layout's children stand around its origin, so the node's rows are centred on the node's
    // origin as well.
    std::vector<float> heights;
    float total = 0;
    for (const auto& r : rows) total += heights.emplace_back(std::max(r->cascadeBoundingBox().size.height, 1.0f));
    // Starts at the top edge and places each row by its centre. Heights of 40 and 100 give a total
    // of 140: the first centre is at 70 - 20 = 50, the second at 30 - 50 = -20, and the bottom
    // edge lands on -70.
    float y = total / 2;
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        const float h = heights[i];
        r->setPosition(0, y - h / 2);
        y -= h;
        m_listNode->addChild(r);
    }
    m_listNode->setContentSize({560, total});

    engine::Node* holder = need("huadong");
    if (!holder) return;
    List::Options o;
    o.container = holder;
    o.direction = List::DIRECTION_V;
    o.item_width = 560;
    // The list has one item as tall as all rows together, so it scrolls the block as a whole. The
    // minimum of 1 keeps the height above zero when there are no rows.
    o.item_height = std::max(total, 1.0f);
    o.gap = 0;
    o.max_display = 4;
    o.inertial = true;
    o.donot_play = true;
    // The list keeps the callback, and a weak pointer stops it from holding the rows alive after
    // closing() lets go of them; an empty node stands in if they are gone.
    std::weak_ptr<engine::Node> weak = m_listNode;
    o.create_item_func = [weak]() -> std::shared_ptr<ListItem> {
        auto node = weak.lock();
        return std::make_shared<SweepRowsItem>(node ? node : engine::Node::create());
    };
    o.get_data_count = [] { return 1; };
    o.get_data = [](int from, int to) {
        std::vector<std::any> out;
        // Positions count from 1, so the single placeholder is returned only when the asked range
        // includes 1.
        if (from <= 1 && to >= 1) out.emplace_back(1);
        return out;
    };
    m_list = List::create(o);
}

void BattleSweepResultPanel::closing() {
    // The list is dropped while m_listNode still owns the rows; resetting first would pass a null
    // node.
    dropList(m_list, m_listNode.get());
    m_listNode.reset();
}
