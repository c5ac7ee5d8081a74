/*
 * Shows a campaign's stages as a horizontal row of turning cards and starts fights and sweeps from
 * them. The constructor copies the records into BattleSweepSystem's stage list behind one blank
 * entry, and the list control fills its cards from there. Card buttons look their record up again
 * by stage id when tapped. A fight goes through the stage talk if one is due, then the purchase
 * check, then MainWorldSystem. The stage fought is kept in file state so that the next panel can
 * scroll to it; closing without a fight forgets it and empties the shared list.
 */
#include "campaign/MainWorldStageSelectNormalPanel.h"

#include "battle/BattleSystem.h"
#include "campaign/BattleSweepSystem.h"
#include "campaign/MainWorldSystem.h"
#include "campaign/StageCountSystem.h"
#include "campaign/StageDataLib.h"
#include "campaign/UnlockSystem.h"
#include "engine/Animation.h"
#include "engine/Label.h"
#include "engine/Touch.h"
#include "frame/FileManager.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/Convert.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "tutorial/TutorialManager.h"
#include "player/DropOptData.h"
#include "toolkit/Amount.h"
#include "toolkit/QualitySystem.h"
#include "player/PlayerOptData.h"
#include "profile/MilitaryRankDataLib.h"
#include "toolkit/SceneSystem.h"
#include "tutorial/TutorialRegistry.h"

#include <cmath>

namespace {

using Panel = MainWorldStageSelectNormalPanel;
using Config_LocaleText::lang;

// Lives outside the panel because the focus must survive from one panel to the next, and because
// the refresh listener is added once for all panels.
struct State {
    // Set when a fight goes ahead after any talk; closing() reads it to decide whether the focus
    // is kept.
    bool fightPressed = false;
    // The last two digits of the fought stage's id, or 0 when there is none.
    int focus = 0;
    // Grows by one entry per fill, in fill order, so a card that is redrawn appears again.
    std::vector<Panel::FilledCard> filled;
    bool refreshRegistered = false;
};
State& st() {
    static State s;
    return s;
}

void setText(engine::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(node)) label->setString(text);
}
void show(engine::Node* node, bool on) {
    if (node) node->setVisible(on);
}
std::string oilLine() { return std::to_string(PlayerOptData::getOil()) + "/" + std::to_string(PlayerOptData::getOilMax()); }

constexpr const char* kSweepImage = "panel_stageselect_normal/25-saodang.png";

// The record a stage card shows: a refill bought on the screen changes it, not the model's list.
const MainStageOptData* cardRecord(int stageId) {
    // The result points into the shared list and must not be kept, since closing the panel empties
    // that list.
    const auto& cards = BattleSweepSystem::stageList();
    // Starts at 1 because entry 0 is the blank one behind the campaign's own card.
    for (size_t i = 1; i < cards.size(); ++i)
        if (cards[i].id() == stageId) return &cards[i];
    return nullptr;
}

}  // namespace

// One card of the row: position 1 the campaign, the others a stage record.
class StageCard : public ListItem {
public:
    StageCard() : m_view(toolkit::loadLayout(Panel::CARD_LAYOUT)) {}
    engine::Node::Ptr view() override { return m_view; }
    int getIndex() const override { return m_index; }

    void setData(const std::any& record, int index) override {
        m_index = index;
        // A card view can be filled again after showing a locked stage; fillStage only darkens, so
        // the tint is reset here.
        m_view->setColor({255, 255, 255});
        // Position 1 arrives as an empty any, so the cast gives null and the campaign card is
        // drawn. A record without baseData ends there too.
        if (const auto* rec = std::any_cast<MainStageOptData>(&record); rec && rec->baseData) fillStage(*rec);
        else fillCampaign();
    }

    void turn() {
        // The campaign card at position 1 does not turn.
        if (m_index > 1) turnView(m_view.get());
    }
    static void turnView(engine::Node* view) {
        auto* front = toolkit::findWidget(view, "liteFront");
        auto* back = toolkit::findWidget(view, "liteBack");
        if (!front || !back) return;
        // The back face alone tells which side is up, and both faces are set from it, so they end
        // up opposite even if they were not before.
        const bool toBack = !back->isVisible();
        back->setVisible(toBack);
        front->setVisible(!toBack);
    }

private:
    // Both faces use the same widget names, so the search has to start inside the named face. A
    // missing face gives null, which setText and show accept.
    engine::Node* w(std::string_view face, std::string_view name) const {
        auto* f = toolkit::findWidget(m_view.get(), face);
        return f ? toolkit::findWidget(f, name) : nullptr;
    }

    void fillCampaign() {
        auto* panel = Panel::shown();
        show(toolkit::findWidget(m_view.get(), "liteBack"), false);
        for (const char* name : {"txt_stageName", "titleBack", "star1", "star2", "star3", "starBack1", "starBack2",
                                 "starBack3", "btn_25_fight", "btn_sweep", "btn_info", "btn_fight", "txt_cost",
                                 "txt_fight"})
            show(w("liteFront", name), false);
        if (auto* front = toolkit::findWidget(m_view.get(), "liteFront")) {
            // The text node doubles as the sign that this card was already dressed, so another
            // fill does not stack a second picture and text.
            if (!front->getChildByName("campaignDesc")) {
                auto picture = engine::Sprite::create(std::string(Config::UI_PATH) +
                                                      "panel_stageselect_normal/push_-figure_back.png");
                front->addChild(picture);
                auto desc = engine::Label::create(panel && panel->m_campaign ? panel->m_campaign->desc : "",
                                                  std::string(Config::RES_FONT_UI_PATH), 21, {220, 200},
                                                  engine::TextAlign::Left);
                desc->setName("campaignDesc");
                front->addChild(desc);
            }
        }
    }

    // Needs a record with baseData, which setData has checked. It fills both faces whichever one
    // is showing, so turning the card later only changes visibility.
    void fillStage(const MainStageOptData& r) {
        const StageRow& row = *r.baseData;
        auto* front = toolkit::findWidget(m_view.get(), "liteFront");
        auto* back = toolkit::findWidget(m_view.get(), "liteBack");
        show(back, r.isback);
        show(front, !r.isback);
        if (front) {
            if (auto* desc = front->getChildByName("campaignDesc")) desc->removeFromParent();
        }
        setText(w("liteFront", "txt_stageName"), row.name);
        show(w("liteFront", "txt_stageName"), true);
        for (int i = 1; i <= 3; ++i) {
            // Of the three backgrounds the one numbered like the stage type shows; a type outside
            // 1 to 3 shows none.
            show(w("liteFront", "back" + std::to_string(i)), row.type == i);
            auto* star = w("liteFront", "star" + std::to_string(i));
            if (star) star->setScale(0.6f);
            // A record with two stars lights star1 and star2; without server data all three stay
            // dark.
            show(star, r.serverData && i <= r.star());
            show(w("liteFront", "starBack" + std::to_string(i)), true);
        }
        if (auto* image = w("liteFront", "imageContainer")) {
            image->removeAllChildren();
            auto picture = engine::Sprite::create(std::string(Config::RES_BATTLE_WORLD_STAGE_PATH) + row.icon);
            // A tap on the picture turns the card through the list's tap, which tells a tap from a
            // drag; a handler of its own would swallow the drags of the row.
            image->addChild(picture);
        }
        if (auto* fightGroup = w("liteFront", "btn_25_fight")) {
            // Removed before the test below, so a stage that has since earned a star loses the
            // mark and an unbeaten one never carries two.
            if (auto* old = fightGroup->getChildByName("newStageMark")) old->removeFromParent();
            if (!r.isLock && r.star() == 0) {
                FileManager::loadAtlasBase(std::string(Config::RES_BATTLE_WORLD_PATH) + "compaignNewTip2");
                auto mark = engine::FrameAnimation::create("compaignNewTip2_", 1, 34, 1.0,
                                                           engine::FrameAnimation::Mode::Forever);
                mark->setName("newStageMark");
                // A small tip on the button's top-right corner, clear of its caption.
                mark->setPosition(50, 25);
                mark->setScale(0.5f);
                fightGroup->addChild(mark, 10);
            }
        }
        setText(w("liteFront", "txt_cost"), std::to_string(row.costOil));
        // An empty result means the stage has no daily limit. Otherwise the text shows what is
        // left of the day's count, such as "2/5" for two of five.
        const auto attempts = BattleSweepSystem::attemptsLeft(r);
        setText(w("liteFront", "txt_fight"),
                attempts ? lang("panel_stageselect_normal_fightNum", std::to_string(*attempts) + "/" + std::to_string(row.dayAtkCount))
                         : lang("panel_stageselect_normal_noLimit"));
        // Sweeping needs both a server record of the stage and the required player level;
        // otherwise the button stays visible but disabled.
        const bool sweepOn = r.serverData && PlayerOptData::getLevel() >= Panel::SWEEP_LEVEL;
        const Panel::Reward reward = Panel::shownReward(row);
        // Both faces carry the same button groups. The handlers remember which face was tapped and
        // pass it on as fromBack.
        for (const char* face : {"liteFront", "liteBack"}) {
            const bool fromBack = std::string_view(face) == "liteBack";
            show(w(face, "btn_fight"), false);
            auto* fightGroup = w(face, "btn_25_fight");
            show(fightGroup, true);
            if (fightGroup) {
                setText(toolkit::findWidget(fightGroup, "txt_btn"), lang(Panel::fightCaption(r)));
                if (auto* b = toolkit::findWidget<engine::Button>(fightGroup, "btn_fight")) {
                    b->setEnabled(!r.isLock);
                    // The handler keeps the id rather than the record, so the tap reads the list
                    // entry as it is then, including a refill bought after this fill.
                    const int id = row.id;
                    b->onClicked([id, fromBack](engine::Button&) {
                        if (auto* p = Panel::shown())
                            if (const MainStageOptData* rec = cardRecord(id)) p->fight(*rec, fromBack);
                    });
                }
            }
            auto* sweepGroup = w(face, "btn_sweep");
            show(sweepGroup, true);
            if (sweepGroup) {
                setText(toolkit::findWidget(sweepGroup, "txt_btn"), lang("panel_stageselect_normal_sweepBtn"));
                if (auto* b = toolkit::findWidget<engine::Button>(sweepGroup, "btn_sweep")) {
                    // Setting the disabled image sets all three: keep the layout's own for the others.
                    b->setImages(kSweepImage, kSweepImage, "#25-saodang-gray.png");
                    b->setEnabled(sweepOn);
                    const int id = row.id;
                    b->onClicked([id, fromBack](engine::Button&) {
                        auto* p = Panel::shown();
                        const MainStageOptData* rec = cardRecord(id);
                        if (!p || !rec) return;
                        BattleSweepSystem::isOpen() = true;
                        BattleSweepSystem::openPanel(*rec, p->m_campaign, fromBack);
                    });
                }
            }
        }
        // The handler belongs to a button inside the view, so it holds the view weakly; a shared
        // pointer would form a cycle and keep the card alive.
        if (auto* info = toolkit::findWidget<engine::Button>(front ? front : m_view.get(), "btn_info"))
            info->onClicked([view = std::weak_ptr<engine::Node>(m_view)](engine::Button&) {
                if (auto v = view.lock()) turnView(v.get());
            });
        setText(w("liteBack", "txt_winTitle"), lang("panel_stageselect_normal_winGet"));
        setText(w("liteBack", "txt_gold"), std::to_string(reward.gold));
        setText(w("liteBack", "txt_exp"), std::to_string(reward.exp));
        setText(w("liteBack", "txt_rewardTitle"), lang("panel_stageselect_normal_chanceGet"));
        fillReward(w("liteBack", "reward1"), row.showItem1);
        fillReward(w("liteBack", "reward2"), row.showItem2);
        if (r.isLock) m_view->setColor({100, 100, 100});
        // Copies the record as drawn; the isback flags cleared below belong to the lists, not to
        // this copy.
        st().filled.push_back({r});
        // The back side shows once: a later redraw (a scroll) shows the front again.
        if (auto* rec = MainStageOptData::findInCurrentList(row.id)) rec->isback = false;
        // The shared list holds its own copies of the records, and get_data reads those on the
        // next redraw, so the flag has to be cleared here as well as in the model's list.
        auto& cards = BattleSweepSystem::stageList();
        for (size_t pos = 1; pos < cards.size(); ++pos)
            if (cards[pos].baseData && cards[pos].baseData->id == row.id) cards[pos].isback = false;
    }

    // One possible drop of the back face; hidden when its column is empty or names no record.
    static void fillReward(engine::Node* slot, const std::vector<std::string>& column) {
        if (!slot) return;
        // Stays empty when the column has fewer than two entries, the type and the id.
        std::optional<DropBase> drop;
        if (column.size() >= 2)
            drop = GlobalSystem::getDropDataByTypeAndId(Convert::intOr(column[0]), Convert::intOr(column[1]));
        // Gold and diamonds have no record to picture.
        if (drop && drop->amount()) drop.reset();
        slot->setVisible(drop.has_value());
        if (!drop) return;
        if (auto* image = toolkit::findWidget(slot, "image")) {
            image->removeAllChildren();
            // Added before the icon so that the quality background lies beneath it.
            if (auto back = QualitySystem::getItemSmallBack(drop->quality)) image->addChild(back);
            auto icon = FileManager::loadImg(std::string(Config::RES_ICON_PATH) + drop->icon);
            // Second try under the localized path, for icons the common icon folder does not have.
            if (!icon.found) icon = FileManager::loadImg(std::string(Config::LOCALLIZE_PATH) + drop->icon);
            if (icon.sprite) {
                const float width = icon->contentSize().width;
                // Wide icons are scaled to 82 units: a width of 164 gets a scale of 0.5. Widths up
                // to 100 keep their size.
                if (width > 100) icon->setScale(82.f / width);
                icon->setName("icon");
                image->addChild(icon.sprite);
            }
        }
        setText(toolkit::findWidget(slot, "txt_name"), drop->name);
    }

    engine::Node::Ptr m_view;
    int m_index = 0;
};

int Panel::focusStage() { return st().focus; }
void Panel::setstageindex() { st().focus = 0; }
const std::vector<Panel::FilledCard>& Panel::getStageList() { return st().filled; }

Panel::Reward Panel::shownReward(const StageRow& row) {
    // The row's values are doubled before the rank bonus is worked out on them. With 50 exp the
    // base is 100, and a bonus of 10 makes 110. A sum that does not convert to an int becomes 0.
    // fight() sends these same figures, so the card and the battle request agree.
    const double baseExp = 2.0 * row.exp, baseGold = 2.0 * row.gold;
    return {Convert::asInt(baseExp + MilitaryRights::bonus("1", baseExp)).value_or(0),
            Convert::asInt(baseGold + MilitaryRights::bonus("10", baseGold)).value_or(0)};
}

std::string Panel::fightCaption(const MainStageOptData& r) {
    // The second caption appears when the day's attempts are used up but a refill can still be
    // bought. With 5 attempts a day, 5 used, 2 refills allowed and 1 bought it applies; once the
    // second is bought and used up, the normal caption returns.
    if (r.baseData && r.serverData && r.baseData->resetCount != 0 && r.todayBuyCount() < r.baseData->resetCount &&
        r.baseData->dayAtkCount - r.todayCount() == 0)
        return "panel_stageselect_normal_fightBtn_2";
    return "panel_stageselect_normal_fightBtn";
}

void Panel::open(const CampaignRow* campaign, const MainStageOptData::List& records, int) { openOne(campaign, records); }

Panel::MainWorldStageSelectNormalPanel(const CampaignRow* campaign, const MainStageOptData::List& records)
    : SinglePanel(LAYOUT, 0,
                  {std::string(Config::RES_BATTLE_WORLD_PATH) + "stage",
                   std::string(Config::UI_PATH) + "panel_tutorial/panel_tutorial"}),
      m_campaign(campaign) {
    setShadowClose(false);
    // Counts the stages alone, without the campaign card added to the list below.
    UnlockSystem::shared().StageCount = static_cast<int>(records.size());
    auto& cards = BattleSweepSystem::stageList();
    cards.clear();
    // The blank entry stands for the campaign card. List positions count from 1, so position p is
    // entry p - 1, and the first stage sits at position 2.
    cards.emplace_back();
    cards.insert(cards.end(), records.begin(), records.end());
    // Each panel starts as not fought from, while the focus is left alone because the scroll
    // further down still needs it.
    st().fightPressed = false;

    layout()->runAction(engine::Sequence::create(engine::DelayTime::create(0.5), engine::CallFunc::create([] {
        EventManager::dispatchGameEvent(EventDefines::SCENE_SWITCH);
    })));
    if (campaign) {
        const StarSum sum = StageDataLib::getAreaAllStarByCampaign(campaign->id);
        if (auto* line = getChild<engine::Label>("all_star")) {
            line->setString(lang("panel_stageselect_normal_bottom_1") + std::to_string(sum.won) + "/" +
                            std::to_string(sum.possible) + " ");
            auto star = FileManager::loadImg(std::string(Config::UI_COMMON_PATH) + "Silver-star_03.png");
            if (star.sprite) {
                star->setScale(0.5f);
                star->setName("allStarIcon");
                // Just after the centred text.
                star->setPosition(line->contentSize().width / 2 + line->textWidth() / 2 + 18,
                                  line->contentSize().height / 2);
                line->addChild(star.sprite);
            }
        }
    }
    if (!st().refreshRegistered) {
        // refresh() looks up the open panel itself, so this one listener serves later panels too
        // and does nothing while none is open.
        st().refreshRegistered = true;
        EventManager::addEventListener(EventDefines::EVENT_REFRESH_ITEM, [] { refresh(); });
    }
    setText(getChild("txt_title"), campaign ? campaign->name : "");
    Amount::set(getChild("txt_oil"), oilLine());
    if (auto* group = getChild("topRight")) {
        onClicked(toolkit::findWidget<engine::Button>(group, "btn_close"), [this] {
            // The calls after closePanel use nothing of the panel, so they do not depend on it
            // still existing.
            closePanel();
            EventManager::dispatchGameEvent(EventDefines::MAINWORLD_BAKE, MainWorldSystem::BakeData{1, {}, nullptr});
            TutorialManager::CleanPanel();
            TutorialManager::RunStep();
        });
    }
    setText(getChild("txt_back"), lang("panel_ShipsDetailpanelB_txt_back"));
    onClicked(getChild<engine::Button>("btn_back"), [this] {
        closePanel();
        SceneSystem::initBaseScene();
    });

    List::Options o;
    o.container = getChild("liteContainer");
    o.direction = List::DIRECTION_H;
    o.gap = 5;
    o.max_display = 4;
    o.donot_play = true;
    o.create_item_func = [] { return std::make_shared<StageCard>(); };
    o.get_data_count = [] { return static_cast<int>(BattleSweepSystem::stageList().size()); };
    // Both bounds count from 1 and are inclusive. Asked for 1 to 4, it returns an empty any for
    // the campaign card and then entries 1 to 3; a range past the end is cut short.
    o.get_data = [](int from, int to) {
        std::vector<std::any> out;
        const auto& cards = BattleSweepSystem::stageList();
        for (int i = from; i <= to && i <= static_cast<int>(cards.size()); ++i) {
            if (i == 1) out.emplace_back();
            else out.emplace_back(cards[static_cast<size_t>(i - 1)]);
        }
        return out;
    };
    o.onTap = [](ListItem& item, int, float, float) {
        if (auto* card = dynamic_cast<StageCard*>(&item)) card->turn();
    };
    if (o.container) {
        m_list = List::create(o);
        // A borrowed pointer that lets redrawCard reach the list; closing() sets it back to null
        // when the list is dropped.
        BattleSweepSystem::normallist() = m_list.get();
        if (m_list) {
            // With stages numbered from 1 in the last two digits of their id, stage 3 leaves focus
            // 3. It sits at position 4, behind the campaign card, and the next card at 5, which is
            // focus + 2. With six stages the count is 7, so focus 6 would give 8 and is cut to 7.
            const int count = static_cast<int>(cards.size());
            // After a fight the card after the fought stage's, else the last card, ends at the right edge.
            const int target = st().focus != 0 ? std::min(st().focus + 2, count) : count;
            m_list->scrollLineToFarEdge(target);
        }
    }
    initPanelAnimation();
    TutorialManager::SetPause(false);
    // Delayed and started after the list is built, since the tutorial target registered in load()
    // can only be found among built cards.
    layout()->runAction(engine::Sequence::create(engine::DelayTime::create(0.2),
                                                 engine::CallFunc::create([] { TutorialManager::RunStep(); })));
}

// Finds the newest stage's card for the tutorial. It returns null when no panel is open, when
// there are no stages, or when the wanted card is not among those currently built.
ListItem* Panel::getGuidestep() {
    Panel* p = instance();
    if (!p || !p->m_list) return nullptr;
    const auto& cards = BattleSweepSystem::stageList();
    if (cards.size() < 2) return nullptr;
    int position = static_cast<int>(cards.size());
    // A locked last stage cannot be played, so the guide takes the card before it: with five
    // entries and the last one locked, position 4.
    if (cards.back().isLock) --position;
    // The campaign's own card is never the guide card.
    if (position < 2) return nullptr;
    // Among the built cards: scrolled to the end, the row keeps a card beyond its left edge, and
    // the last card lies past the shown count from the head.
    for (const auto& shownCard : p->m_list->getDisplayItems())
        if (shownCard.index == position) return shownCard.item;
    return nullptr;
}

// The position counts from 1 with the campaign card first, as in the list. Without an open row the
// call does nothing.
void Panel::redrawCard(int position) {
    if (auto* list = BattleSweepSystem::normallist()) list->updateItemAt(position);
}

void Panel::fight(const MainStageOptData& record, bool fromBack) {
    // The caller's record lives in the shared list, which closing() empties, while the talk may
    // call go later; the copy keeps it valid until then.
    const MainStageOptData copy = record;
    auto go = [copy, fromBack] {
        // The panel is looked up when go runs, so if it closed during the talk no fight starts.
        auto* p = Panel::shown();
        if (!p || !copy.baseData) return;
        // Both values are set before the purchase check, so a fight that stops there still keeps
        // its stage as the focus for the next panel.
        st().fightPressed = true;
        st().focus = copy.baseData->id % 100;
        // A false result ends the attempt here and no battle is sent.
        if (!StageCountSystem::BuyCheck(copy, p->m_campaign, fromBack)) return;
        const Reward reward = shownReward(*copy.baseData);
        MainWorldSystem::sendNormalBattle(copy, p->m_campaign, reward.exp, reward.gold);
    };
    // With a talk due, go is handed to Stage_talk and the fight does not start from here;
    // otherwise it starts at once.
    if (UnlockSystem::Stage_Talk_Check(record)) {
        UnlockSystem::LocalAddStageTalk_Current(record);
        UnlockSystem::Stage_talk(record, go);
    } else {
        go();
    }
}

void Panel::refresh() {
    if (Panel* p = instance()) Amount::set(p->getChild("txt_oil"), oilLine());
}

void Panel::closing() {
    m_campaign = nullptr;
    // After a fight the focus stays for the next panel; a panel closed without one makes the next
    // open at the last card.
    if (!st().fightPressed) st().focus = 0;
    // The list control goes before the shared stage list is emptied, because its callbacks read
    // that list.
    dropList(m_list);
    BattleSweepSystem::normallist() = nullptr;
    BattleSweepSystem::stageList().clear();
    st().filled.clear();
}

void Panel::closed() {
    TutorialManager::CleanPanel();
}

void Panel::load() {
    SinglePanel::load();
    st() = State{};
    // The target is a function, so the card is looked up each time the tutorial asks and can be
    // null.
    TutorialRegistry::registerTarget(TutorialRegistry::names::NewestStageCard, [](int) -> engine::Node* {
        ListItem* card = getGuidestep();
        return card ? card->view().get() : nullptr;
    });
    // Gives the battle system this panel's close function under the panel's own start-screen
    // entry.
    BattleSystem::registerStartScreen(BattleSystem::StartScreen::MainWorldStageSelectNormalPanel, close);
}
