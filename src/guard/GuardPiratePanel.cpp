/*
 * Offers three fights of one kind and sends the chosen one to the server. setPanelType has to come
 * before open, because the constructor picks the cards from the kind held in the static State.
 * Each card maps to a slot, and the slot leads to its stage row and its attempt count; setUpCard
 * draws from them and fight checks them again at the tap. Touch is switched off when a fight is
 * sent and switched on again by the next opening, unless the scene is locked.
 */
#include "guard/GuardPiratePanel.h"

#include "arena/ArenaSystem.h"
#include "arena/ArenaTables.h"
#include "battle/BattleRequests.h"
#include "battle/BattleSystem.h"
#include "campaign/StageSpecialDataLib.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/Toasts.h"
#include "harbour/OilPanelOpener.h"
#include "player/PlayerOptData.h"
#include "player/UseOrBuyPanel.h"
#include "player/WarehouseOptData.h"
#include "ships/ShipViews.h"
#include "toolkit/Amount.h"
#include "toolkit/SceneSystem.h"
#include "toolkit/TouchRules.h"

#include <set>
#include <string>

using Config_LocaleText::lang;
using GlobalSystem::toastKey;
using namespace ShipViews;

namespace {

constexpr engine::Color3B kGrey{110, 110, 110};
constexpr engine::Size kPicture{220, 160};

// Lives outside the panel, so the kind, the listener flag and the grey names outlast a close.
struct State {
    int kind = 0;
    bool listening = false;
    std::set<std::string> grey;  // pictures already made grey, kept until the close button
};
State& st() {
    static State s;
    return s;
}

// card must be 1 to 3, as it indexes the tables directly; any kind but TRAN_LINE_TYPE takes the
// pirate names.
const char* cardName(int kind, int card) {
    static const char* kPirate[] = {"panel_pirate_text_disciple_lv_1_1", "panel_pirate_text_disciple_lv_2_1",
                                    "panel_pirate_text_disciple_lv_3_1"};
    static const char* kLine[] = {"panel_pirate_text_disciple_lv_1_2", "panel_pirate_text_disciple_lv_2_2",
                                  "panel_pirate_text_disciple_lv_3_2"};
    return (kind == GuardPiratePanel::TRAN_LINE_TYPE ? kLine : kPirate)[card - 1];
}
std::string pictureName(int kind, int card) {
    return (kind == GuardPiratePanel::TRAN_LINE_TYPE ? "tran_line_lv_" : "pirate_lv_") + std::to_string(card);
}

// The slot's special stage; none when the slot row or the stage row is missing.
const StageSpecialRow* stageOf(int slot) {
    // Two lookups: the slot row gives a stage id that must read as a number, and that number finds
    // the stage. A failure at any step gives null, which setUpCard and fight treat as a card
    // without a fight.
    const auto id = PlayGameStageDataLib::getStageDataById(slot);
    if (!id) return nullptr;
    const auto n = Convert::asInt(*id);
    return n ? StageSpecialDataLib::getDataById(*n) : nullptr;
}

int attemptsOf(int slot) {
    switch (slot) {
        case 1: return ArenaSystem::GetPirate1Count();
        case 2: return ArenaSystem::GetPirate2Count();
        case 3: return ArenaSystem::GetPirate3Count();
        case 4: return ArenaSystem::GetLine1Count();
        case 5: return ArenaSystem::GetLine2Count();
        case 6: return ArenaSystem::GetLine3Count();
        default: return 0;
    }
}


void onRefreshItem() { GuardPiratePanel::refresh(); }

}  // namespace

void GuardPiratePanel::load() {
    SinglePanel::load();
    st() = State{};
    BattleSystem::registerStartScreen(BattleSystem::StartScreen::GuardPiratePanel, onCloseBtnClicked);
}

void GuardPiratePanel::setPanelType(int kind) { st().kind = kind; }
int GuardPiratePanel::panelType() { return st().kind; }
int GuardPiratePanel::greyPictures() { return static_cast<int>(st().grey.size()); }

GuardPiratePanel::GuardPiratePanel()
    : SinglePanel(LAYOUT, 0, {"panel_stageselect_normal/panel_stageselect_normal", "stage/stage"}) {
    for (int slot = 1; slot <= 6; ++slot) m_counts[static_cast<size_t>(slot - 1)] = attemptsOf(slot);
    if (engine::Node* root = layout())
        root->runAction(engine::Sequence::create(engine::DelayTime::create(0.5), engine::CallFunc::create(guard([] {
                                                     EventManager::dispatchGameEvent(EventDefines::SCENE_SWITCH);
                                                 }))));
    // The constructor runs at each opening, but the listener is a plain function that finds the
    // panel through refresh, so one registration is enough; without the flag each opening would
    // add another.
    if (!st().listening) {
        EventManager::addEventListener(EventDefines::EVENT_REFRESH_ITEM, &onRefreshItem);
        st().listening = true;
    }
    onClicked(need<engine::Button>("topRight"), [] {
        st().grey.clear();
        onCloseBtnClicked();
    });
    if (st().kind == PIRATE_TYPE || st().kind == TRAN_LINE_TYPE)
        for (int card = 1; card <= 3; ++card) setUpCard(card);
    setLabels();
    if (!SceneSystem::checkSceneIsLock()) SceneSystem::setAllTouchEnable(true);
}

void GuardPiratePanel::setUpCard(int card) {
    const int kind = st().kind;
    // Card 2 of the transport line is slot 5, with its attempts at m_counts[4]; card 2 of the
    // pirates is slot 2, at m_counts[1].
    const int slot = slotOf(kind, card);
    engine::Node* node = at(need("middle"), "panel_" + std::to_string(card));
    if (!node) return;
    const StageSpecialRow* stage = stageOf(slot);
    engine::Node* holder = at(node, "comment_img");
    if (!stage) {
        // Without its slot row or special stage the difficulty cannot be fought: an empty card.
        if (holder) holder->removeAllChildren();
        for (const char* w : {"comment", "oil_img", "comment_name", "lvl"}) show(at(node, w), false);
        // Leaving here also skips the tap handler below, so this card cannot start a fight.
        return;
    }
    setText(at(node, "comment"), std::to_string(stage->costOil));
    setText(at(node, "comment_name"), lang(cardName(kind, card)));
    setColor(at(node, "comment_name"), kWhite);
    setColor(at(node, "lvl"), kWhite);
    const std::string picture = pictureName(kind, card);
    std::shared_ptr<engine::Sprite> sprite;
    // Meeting the level exactly is enough: with reqStage 30, level 29 gets the grey picture and
    // level 30 the open one.
    if (PlayerOptData::getLevel() < stage->reqStage) {
        st().grey.insert(picture);
        sprite = engine::Sprite::create("#" + picture + ".png");
        sprite->setColor(kGrey);
        sprite->setName("picture_grey");
        setText(at(node, "lvl"), lang("panel_pirate_text_disciple_lv_0", stage->reqStage));
        // The first card keeps its oil cost in view even while locked; the other two hide it.
        if (card > 1) {
            show(at(node, "oil_img"), false);
            show(at(node, "comment"), false);
        }
    } else {
        sprite = engine::Sprite::create("#" + picture + std::string(Config::RES_FORMAT));
        sprite->setName("picture");
        setText(at(node, "lvl"), lang("panel_active_game_defence_desc_4", m_counts[static_cast<size_t>(slot - 1)]));
        // Stamp nandu_1 goes with card 2 and nandu_2 with card 3; each is hidden once the player's
        // level opens its card.
        if (card == 2) show(need("nandu_1"), false);
        if (card == 3) show(need("nandu_2"), false);
    }
    sizePlaceholder(sprite.get(), kPicture);
    if (holder) replaceIn(holder, sprite);
    // The card is as large as its backing picture.
    engine::Node* area = at(node, "card_bg");
    if (!area) return;
    // Locked cards take the tap too, so that fight can answer with the level needed.
    toolkit::onTapped(area, guard([this, card] { fight(card); }));
}

void GuardPiratePanel::setLabels() {
    for (int i = 1; i <= 3; ++i) show(need("comment_1_" + std::to_string(i)), false);
    const bool line = st().kind == TRAN_LINE_TYPE;
    setText(at(at(need("top"), "main"), "txt_title"), lang(line ? "panel_pirate_text_title_2" : "panel_pirate_text_title_1"));
    const char* stamps[2][2] = {{"panel_pirate_text_nandu_lv_1_1", "panel_pirate_text_nandu_lv_1_2"},
                                {"panel_pirate_text_nandu_lv_2_1", "panel_pirate_text_nandu_lv_2_2"}};
    for (int i = 0; i < 2; ++i) {
        engine::Node* label = at(need("nandu_" + std::to_string(i + 1)), "comment");
        setText(label, lang(stamps[line ? 1 : 0][i]));
        if (label) label->setRotation(-15);
    }
    refresh();
}

void GuardPiratePanel::refresh() {
    if (!instance()) return;
    Amount::set(at(at(instance()->need("top"), "main"), "txt_oil"),
                std::to_string(PlayerOptData::getOil()) + "/" + std::to_string(PlayerOptData::getOilMax()));
}

void GuardPiratePanel::fight(int card) {
    const int slot = slotOf(st().kind, card);
    const StageSpecialRow* stage = stageOf(slot);
    if (!stage) return;
    // The checks run level, attempts, oil, and the first that fails ends the tap with its own
    // message or dialog, with nothing sent.
    if (PlayerOptData::getLevel() < stage->reqStage)
        return toastKey("panel_pirate_text_disciple_lv_4", stage->reqStage);
    if (m_counts[static_cast<size_t>(slot - 1)] == 0) return toastKey("panel_pirate_text_cishu_over");
    if (PlayerOptData::getOil() < stage->costOil) {
        const WarehouseItem* oil = WarehouseOptData::getBagitemById(OIL_ITEM);
        // With at least one OIL_ITEM in the warehouse AlertLueduolingBuy opens, otherwise
        // OilPanelOpener; either way no fight is sent and the player has to tap again.
        if (oil && oil->serverData.count > 0) AlertLueduolingBuy::open(3);
        else OilPanelOpener::open();
        return;
    }
    // Off before the request goes out, so a second tap cannot send a second fight.
    SceneSystem::setAllTouchEnable(false);
    SocketSender::enterBattle(4, std::to_string(slot), 0);
}

void GuardPiratePanel::Wind_Words(int code) {
    if (code == 1) toastKey("panel_pirate_text_cishu_over");
}

