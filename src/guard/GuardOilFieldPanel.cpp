#include "guard/GuardOilFieldPanel.h"

#include "battle/BattleRequests.h"
#include "battle/BattleSystem.h"
#include "battle/NpcDataLib.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/MainSystem.h"
#include "frame/TimeText.h"
#include "frame/Toasts.h"
#include "guard/BuyGuardPanel.h"
#include "guard/GuardOilFieldPopups.h"
#include "guard/GuardOilRankShowPanel.h"
#include "guard/GuardOptData.h"
#include "guard/GuardRequests.h"
#include "guard/GuardRewardPreviews.h"
#include "guard/GuardTables.h"
#include "lineup/MarineSystem.h"
#include "net/SocketSender.h"
#include "player/PlayerOptData.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipViews.h"
#include "toolkit/AlertFrame.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/SceneSystem.h"
#include "toolkit/TouchRules.h"

#include <string>

using Config_LocaleText::lang;
using GlobalSystem::toastKey;
using namespace ShipViews;

namespace {

struct State {
    int nextStage = 1;
    long long countdown = 0;
    bool first = false;
    bool reenterDue = false;  // the 30 s re-entry came while the connection was down
};
State& st() {
    static State s;
    return s;
}

const char* conditionKey(int type) {
    switch (type) {
        case -1: return "panel_oilfiled_battle_condition1";
        case 1: return "panel_oilfiled_battle_condition2";
        case 2: return "panel_oilfiled_battle_condition3";
        case 3: return "panel_oilfiled_battle_condition4";
        default: return nullptr;
    }
}

engine::Button* buttonOf(engine::Node* group, const char* name) { return toolkit::findWidget<engine::Button>(group, name); }

}  // namespace

void GuardOilFieldPanel::load() {
    SinglePanel::load();
    st() = State{};
    BattleSystem::registerStartScreen(BattleSystem::StartScreen::GuardOilFieldPanel, onCloseBtnClicked);
    MainSystem::setTickRow("GuardOilFieldPanel.update", update);
    EventManager::addEventListener(EventDefines::EVENT_GUARD_DATA_FLAG, [] {
        if (const GuardOptData* record = GuardOptData::getGuardData(); record && record->isInSkip)
            setDiffTime(record->skipLeft);
        if (!GuardOptData::getIsOpen()) {
            if (GuardOptData::getIsNeedOpen()) open();
            GuardOptData::setIsNeedOpen(false);
        } else {
            updateUI();
        }
    });
}

int GuardOilFieldPanel::resetPrice(int bought) {
    switch (bought) {
        case 0: return 200;
        case 1: return 500;
        case 2: return 1000;
        default: return 0;
    }
}

GuardOilFieldPanel::GuardOilFieldPanel() : SinglePanel(LAYOUT, 0) {
    if (engine::Node* root = layout())
        root->runAction(engine::Sequence::create(engine::DelayTime::create(0.5), engine::CallFunc::create(guard([] {
                                                     EventManager::dispatchGameEvent(EventDefines::SCENE_SWITCH);
                                                 }))));
    setText(at(at(need("top"), "main"), "txt_title"), lang("panel_oilfiled_txt_btn_6"));
    setText(need("stage"), lang("panel_oilfiled_battle_ui_txt_0"));
    setText(need("last"), lang("panel_oilfiled_battle_ui_txt_2"));
    setText(need("reward"), lang("panel_oilfiled_battle_ui_txt_3"));
    setText(at(need("startBt"), "txt"), lang("panel_oilfiled_txt_btn_4"));
    toolkit::setCaption(need("resetBt"), lang("panel_oilfiled_txt_btn_7"));
    toolkit::setCaption(need("finishBt"), lang("panel_oilfiled_txt_btn_8"));
    setText(at(need("lineBt"), "txt"), lang("panel_game_over_getShip"));
    setText(at(need("rankBt"), "txt"), lang("panel_oilfiled_txt_btn_2"));
    setText(at(need("rewardBt"), "txt"), lang("panel_oilfiled_txt_btn_5"));
    setText(need("infoLabel"), lang("panel_guildDesc_enter"));

    onClicked(need<engine::Button>("close"), [] { onCloseBtnClicked(); });
    onClicked(buttonOf(getChild("startBt"), "btn"), [this] { onFight(); });
    onClicked(buttonOf(getChild("resetBt"), "btn_red"), [this] { onReset(); });
    onClicked(buttonOf(getChild("skipBt"), "btn_red"), [this] { onSkip(); });
    onClicked(buttonOf(getChild("finishBt"), "btn_red"), [] { BuyGuardPanel::open(BuyGuardPanel::MODE_FINISH); });
    onClicked(buttonOf(getChild("lineBt"), "btn"), [] { MarineSystem::SetMarineSystem_Open(true, true); });
    onClicked(buttonOf(getChild("rankBt"), "btn"), [] { GuardOilRankShowPanel::request(); });
    onClicked(buttonOf(getChild("rewardBt"), "btn"), [] { GuradOilShowPanel::open(); });
    onClicked(buttonOf(getChild("boss"), "ship_bg_img"), [this] { onFight(); });
    toolkit::onTapped(need("infoLabel"), guard([] { GuardoilfieldshowPanel::open(); }));

    draw();
    GuardOptData::setIsOpen(true);
    SceneSystem::setAllTouchEnable(true);
}

void GuardOilFieldPanel::updateUI() {
    if (instance()) instance()->draw();
}

void GuardOilFieldPanel::draw() {
    const GuardOptData* r = GuardOptData::getGuardData();
    if (!r) return;
    State& s = st();
    const DseEnterGuard& d = r->data;
    const int n = d.curstage() + 1;
    s.nextStage = n;
    const DefenceStageRow* stage = DefenceStageData::getDataById(n);
    if (!stage) return drawComplete();

    setText(need("clear"), "");
    show(need("coin"), true);
    show(need("boss"), true);
    show(need("startBt"), true);
    engine::Node* skip = need("skipBt");
    engine::Node* finish = at(need("finishBt"), "btn_red");
    if (!r->isInSkip) {
        toolkit::setCaption(skip, lang("panel_oilfiled_txt_btn_9"));
        setButtonEnabled(finish, false);
        setText(need("gemLabel"), std::to_string(0));
        show(need("timeLabel"), false);
    } else {
        toolkit::setCaption(skip, lang("panel_oilfiled_skip_12"));
        setButtonEnabled(finish, true);
        setText(need("gemLabel"), std::to_string(d.sweepend() - d.curstage()));
        show(need("timeLabel"), true);
        const long long length = static_cast<long long>(d.sweepend() - d.sweepstart() + 1) * GuardOptData::SECONDS_PER_STAGE;
        if (s.first) {
            s.countdown = length;
            s.first = false;
        } else {
            s.countdown = length - (PlayerOptData::getOldServerTime() - d.sweeptime());
        }
        showTime();
    }
    setText(need("stageV"), lang("panel_oilfiled_battle_ui_txt_1", n));
    if (const char* key = conditionKey(stage->conditionsType)) setText(need("condition"), lang(key, stage->coefficient));
    setText(need("lastV"), " " + std::to_string(r->battleTimes) + "/" + std::to_string(GuardOptData::FREE_PER_DAY));

    const DefenceStageRewardRow* reward = DefenceStageRewardData::getDataById(n);
    setText(need("money"), reward ? std::to_string(reward->gold) : std::string());
    auto* chest = need<engine::Button>("chest");
    show(chest, reward && reward->drop != -1);
    if (chest) chest->onClicked([g = guard([n] { GuardRewardPreviews::openNextChest(n); })](engine::Button&) { g(); });

    drawEnemy(stage->boss);

    if (r->resetTimes > 0) {
        setText(need("resetLabel"), lang("panel_oilfiled_battle_ui_txt_4") + " " + std::to_string(r->resetTimes));
        setText(need("gemLabel2"), "");
        show(need("gem2"), false);
    } else {
        setText(need("resetLabel"), "");
        setText(need("gemLabel2"), std::to_string(resetPrice(d.buyresetcount())));
        show(need("gem2"), true);
    }
}

// The run has no further stage: only reset, sweep, ranking, previews, fleet and rules remain.
void GuardOilFieldPanel::drawComplete() {
    const GuardOptData* r = GuardOptData::getGuardData();
    setText(need("clear"), lang("panel_oilfiled_skip_13"));
    toolkit::setCaption(need("skipBt"), lang("panel_oilfiled_txt_btn_9"));
    setButtonEnabled(at(need("finishBt"), "btn_red"), false);
    setText(need("gemLabel"), std::to_string(0));
    show(need("timeLabel"), false);
    setText(need("stageV"), lang("panel_oilfiled_battle_ui_txt_1", r->data.curstage()));
    setText(need("condition"), lang("panel_oilfiled_battle_condition"));
    setText(need("lastV"), "");
    setText(need("money"), "");
    show(need("coin"), false);
    show(need("chest"), false);
    show(need("boss"), false);
    show(need("startBt"), false);
    setText(need("resetLabel"), lang("panel_oilfiled_battle_ui_txt_4") + " " + std::to_string(r->resetTimes));
    setText(need("gemLabel2"), "");
    show(need("gem2"), false);
}

void GuardOilFieldPanel::drawEnemy(int boss) {
    engine::Node* group = need("boss");
    const NpcRow* npc = NpcDataLib::getDataById(boss);
    if (!group || !npc) return;
    if (auto* back = toolkit::findWidget<engine::Button>(group, "ship_bg_img")) {
        const std::string frame = "#Guards-oilfield-quality" + std::to_string(npc->quality) + ".png";
        back->setImages(frame, frame, frame);
    }
    if (auto* name = toolkit::findWidget<engine::Label>(group, "name")) {
        name->setString(npc->name);
        name->setColor(QualitySystem::getColorByQuality(npc->quality).value_or(kWhite));
    }
    if (engine::Node* holder = toolkit::findWidget(group, "ship_img")) {
        const ShipModelRow* model = ShipModelDataLib::getModelById(npc->modelId);
        auto picture = shipPicture(model ? model->url : std::string());
        picture->setScale(SHIP_SCALE);
        picture->setName("ship_picture");
        replaceIn(holder, picture);
    }
}

void GuardOilFieldPanel::showTime() {
    setText(need("timeLabel"), lang("panel_reward_txt_yyhd_5") + " " + GlobalSystem::formatDate(st().countdown));
}

void GuardOilFieldPanel::onFight() {
    const GuardOptData* r = GuardOptData::getGuardData();
    if (!r) return;
    if (r->isInSkip) return toastKey("panel_oilfiled_skip_10");
    if (r->battleTimes <= 0) return BuyGuardPanel::open(BuyGuardPanel::MODE_BATTLE);
    SocketSender::enterOilBattle();
}

void GuardOilFieldPanel::onReset() {
    const GuardOptData* r = GuardOptData::getGuardData();
    if (!r) return;
    if (r->isInSkip) return toastKey("panel_oilfiled_skip_10");
    if (GuardOptData::FREE_PER_DAY + r->data.buyresetcount() - r->data.resetcount() > 0) {
        AlertFrame::open(lang("panel_oilfiled_skip_11"), lang("alert_ok"), lang("alert_cancel"),
                         [] { SocketSender::resetGuard(); }, {}, lang("alert_title"), Config::PANELTYPE_LVL_3);
        return;
    }
    BuyGuardPanel::open(BuyGuardPanel::MODE_RESET);
}

void GuardOilFieldPanel::onSkip() {
    const GuardOptData* r = GuardOptData::getGuardData();
    if (!r) return;
    if (r->isInSkip) return SocketSender::guardStage(0, false);
    if (r->data.maxstage() == 0) return toastKey("panel_oilfiled_skip_9");
    if (r->data.curstage() == r->data.maxstage()) return toastKey("panel_oilfiled_skip_8");
    GuardSkipPanel::open();
}

void GuardOilFieldPanel::setDiffTime(long long seconds) { st().countdown = seconds; }
long long GuardOilFieldPanel::diffTime() { return st().countdown; }
void GuardOilFieldPanel::setIsFirst(bool flag) { st().first = flag; }

void GuardOilFieldPanel::update() {
    GuardOptData* r = GuardOptData::getGuardData();
    if (!r || !r->isInSkip) return;
    State& s = st();
    --s.countdown;
    if (instance()) instance()->showTime();
    // The run's record every stage while the screen is open: a timer's request, so one that falls
    // due while the connection is down goes out at the first tick after the reconnect.
    if (s.countdown > 0 && instance() && (s.reenterDue || s.countdown % GuardOptData::SECONDS_PER_STAGE == 0))
        s.reenterDue = !SocketSender::sendOnTimer(SocketSender::EnterGuard);
    if (s.countdown <= 0) {
        SocketSender::guardStage(0, false);
        r->isInSkip = false;
    }
}

void GuardOilFieldPanel::closing() {
    st().reenterDue = false;
    GuardOptData::setIsOpen(false);
}
