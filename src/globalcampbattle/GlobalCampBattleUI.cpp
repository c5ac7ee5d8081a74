/*
 * Fills the HUD that CampBattleUI builds with this battle's own parts: the camp label, the buff
 * group, the cool-down and the reward button. The constructor writes the fixed texts and wires the
 * buttons, update() refreshes the buff, and updateCDTime() switches between offering the clear
 * button and offering the purchase panel. Two file-wide flags keep that switch and the player's
 * choice, and showOptions() restores the panel from them. Static calls reach the HUD through one
 * live pointer, which may be null.
 */
#include "globalcampbattle/GlobalCampBattleUI.h"

#include "campbattle/CampBattleViews.h"
#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/Widgets.h"
#include "frame/CanUseFlags.h"
#include "toolkit/Alerts.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/SpriteHelpers.h"
#include "globalcampbattle/GlobalCampBattlePanels.h"
#include "globalcampbattle/GlobalCampBattleSystem.h"
#include "globalcampbattle/GlobalCampBattleTables.h"
#include "player/PlayerOptData.h"
#include "social/ChatPanel.h"
#include "toolkit/BasePanel.h"
#include "toolkit/TextBox.h"

#include <fmt/format.h>

namespace {

// CampBattleUI is given the address of this pointer through globalBattle().
CampBattleUI* g_live = nullptr;
// Both outlive the HUD for the whole run: the purchase panel reopens as the player left it.
bool g_optionOpen = true;
// True while the clear button takes the place of the purchase panel.
bool g_clearing = false;

using CampBattleViews::lang;
using CampBattleViews::show;

// The downcast holds because this class alone hands &g_live to the base.
GlobalCampBattleUI* hud() { return static_cast<GlobalCampBattleUI*>(g_live); }

// Hundredths without trailing zeros: 550 gives 5.5, 500 gives 5.
std::string hundredths(int value) {
    // Two decimals mean there is a dot, which stops the loop below before it reaches the whole
    // part: 1000 goes from "10.00" to "10." and then to "10", not to "1".
    std::string s = fmt::format("{:.2f}", value / 100.0);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

// Built once and kept for the run. The chat and the rank list are wrapped in lambdas because their
// open() is called with an argument.
const CampBattleUI::Battle& GlobalCampBattleUI::globalBattle() {
    const std::string ui(Config::UI_PATH);
    static const Battle b{LAYOUT,
                          "globalCampBattleUI",
                          {ui + "ui_globalCampBattle/ui_globalCampBattle", ui + "ui_main/chat_flag_animation",
                           ui + "panel_choose_camp/panel_choose_camp", ui + "w_activity_icon/w_activity_icon"},
                          &g_live,
                          GlobalCampBattleSystem::battle,
                          41,
                          21,
                          200.f,
                          "ui_globalCampBattle_radioTitle",
                          [] { ChatPanel::open(ChatPanel::TAB_GLOBAL_CAMP); },
                          GlobalCampBattleDescPanel::open,
                          GlobalCampBattleReportListPanel::open,
                          [] { GlobalCampBattleRankListPanel::open(1); }};
    return b;
}

GlobalCampBattleUI::GlobalCampBattleUI() : CampBattleUI(globalBattle()) {
    TextBox::set(widget("topLeft", "txt_userName"), PlayerOptData::getName());
    engine::Node* cd = widget("topRight", "cd");
    engine::Node* optBtn = widget("topRight", "optBtn");
    engine::Node* optPanel = widget("topRight", "optPanel");
    // Both are placed by the height of the cool-down group and keep their own x: with the group at
    // y 400, the button stands at 370 and the panel at 306. A missing widget is skipped.
    if (cd && optBtn) optBtn->setPosition(optBtn->position().x, cd->position().y - 30);
    if (cd && optPanel) optPanel->setPosition(optPanel->position().x, cd->position().y - 94);
    // Texts only; the buff's animation is added by the first update().
    updateBuff(false);
    const GlobalCampBattleBaseRow& base = GlobalCampBattleBaseDataLib::getData();
    setText("cd", "btn_clear/txt_name", lang("ui_campBattle_cdClear", base.clearCDCost));
    wire("cd", "btn_clear/btn", [] {
        // The price is read again at the click, so the question names the table's present value.
        // The request goes out only from the confirmation, and clearCD() tests the cool-down once
        // more, as it may have run out while the question stood open.
        GlobalSystem::alertNormal(lang("ui_globalCampBattle_clearCDDesc", GlobalCampBattleBaseDataLib::getData().clearCDCost),
                                  [] { GlobalCampBattleSystem::clearCD(); });
    });
    // Taken from the last state message, so that message has to be processed before the HUD is
    // built for the label and its colour to fit this battle.
    const int camp = GlobalCampBattleSystem::getCurrentCamp();
    setText("currentCamp", "txt_campTitle", lang("ui_campBattle_currentCampTitle"));
    setText("currentCamp", "txt_camp", lang("panel_personinf_txt_camp_" + std::to_string(camp)));
    const CampBattleSystem::RGB c = CampBattleSystem::campColor(camp);
    if (engine::Node* l = widget("currentCamp", "txt_camp"))
        l->setColor({static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b)});
    toolkit::setCaption(widget("bottomRight", "btn_jiangli"), lang("ui_globalCampBattle_RewardPanel_title"));
    wire("bottomRight", "btn_jiangli/btn_jiangli", [] { openRewardList(); });
    updateCommon();
}

GlobalCampBattleUI* GlobalCampBattleUI::getInstance() { return hud(); }

engine::Node* GlobalCampBattleUI::getHuadong() { return hud() ? hud()->widget("topLeft", "huadong") : nullptr; }

void GlobalCampBattleUI::setQuickMsg(const std::string& text) {
    if (GlobalCampBattleUI* ui = hud()) ui->addQuickMsg(text);
}

void GlobalCampBattleUI::updateOpt(float x, float y, int action, const CampBattlePortOptData* port) {
    // The base is given the live HUD even when that is null; the other static calls here test it
    // themselves.
    CampBattleUI::updateOpt(hud(), x, y, action, port);
}

void GlobalCampBattleUI::setOptPanelVisible(bool visible) {
    if (GlobalCampBattleUI* ui = hud()) show(ui->widget("btnPanel"), visible);
}

void GlobalCampBattleUI::ShowChatCanUse() {
    if (GlobalCampBattleUI* ui = hud()) show(ui->widget("bottomLeft", "btn_chat/chat_flag"), CanUseSystem::getChatUseFlag());
}

int GlobalCampBattleUI::lossesToGo() {
    const int every = GlobalCampBattleBaseDataLib::getData().killTimeBuff;
    if (every <= 0) return 0;  // a table without the count earns no buff
    // With a buff for every 5 losses, 3 losses leave 2 to go, while 0 and 5 both leave 5. The
    // result is thus never 0 when the setting is above 0; the test above also keeps the remainder
    // from dividing by zero.
    return every - GlobalCampBattleSystem::getDeathnum() % every;
}

// Only the first buff counts. No value means no buff or no row for it, and updateBuff() then shows
// the countdown; an empty string means a buff whose effect type is neither 1 nor 2. Type 1 with
// numType 0 and value 550 gives the name followed by "-5.5%".
std::optional<std::string> GlobalCampBattleUI::buffLine() {
    const auto& buffs = GlobalCampBattleSystem::battle().getBuff();
    if (buffs.empty()) return std::nullopt;
    const GlobalCampBattleBuffRow* row = GlobalCampBattleBuffDataLib::getDataById(buffs.front().buffid());
    if (!row) return std::nullopt;
    const std::string sign = row->numType <= 0 ? "-" : "+";
    const int value = buffs.front().value();
    if (row->effectType == 1) return row->name + sign + hundredths(value) + "%";
    if (row->effectType == 2) return row->name + sign + std::to_string(value);
    return std::string();
}

// Switches the group between two views, the running buff and the losses still to go, and shows the
// texts of one while hiding those of the other. With effect false the animation is neither added
// nor removed.
void GlobalCampBattleUI::updateBuff(bool effect) {
    engine::Node* group = widget("topRight", "buff");
    if (!group) return;
    const auto line = buffLine();
    if (line) {
        // An empty line leaves the text as it stands but still brings up the buff view.
        if (!line->empty()) setText("buff", "txt_buff", *line);
        show(widget("buff", "txt_buff"), true);
        for (const char* t : {"txt_buffTitle1", "txt_buffTitle2", "txt_buffTitle3"}) show(widget("buff", t), false);
        setText("buff", "txt_desc", lang("ui_globalCampBattle_buffDesc2"));
        // The child's name marks an animation already running; without this test each update()
        // would lay another one on top.
        if (effect && !group->getChildByName("buffEffect")) {
            auto anim = engine::FrameAnimation::create("globalCampBattle_buffEffect_", 1, 30, 1.0,
                                                       engine::FrameAnimation::Mode::Forever);
            anim->setName("buffEffect");
            anim->setScale(0.9f);
            group->addChild(anim);
        }
    } else {
        setText("buff", "txt_buffTitle1", lang("ui_globalCampBattle_buffTitle1"));
        setText("buff", "txt_buffTitle2", std::to_string(lossesToGo()));
        setText("buff", "txt_buffTitle3", lang("ui_globalCampBattle_buffTitle3"));
        for (const char* t : {"txt_buffTitle1", "txt_buffTitle2", "txt_buffTitle3"}) show(widget("buff", t), true);
        show(widget("buff", "txt_buff"), false);
        setText("buff", "txt_desc", lang("ui_globalCampBattle_buffDesc1"));
        if (effect)
            if (engine::Node* old = group->getChildByName("buffEffect")) old->removeFromParent();
    }
}

// Brings the button back and opens or shuts the panel as g_optionOpen says. The button's two
// pictures exclude each other: img for a shut panel, img_2 for an open one.
void GlobalCampBattleUI::showOptions() {
    show(widget("topRight", "optBtn"), true);
    show(widget("topRight", "optPanel"), g_optionOpen);
    if (engine::Node* optBtn = widget("topRight", "optBtn")) {
        show(toolkit::findWidget(optBtn, "img"), !g_optionOpen);
        show(toolkit::findWidget(optBtn, "img_2"), g_optionOpen);
    }
}

void GlobalCampBattleUI::update() {
    updateCommon();
    updateBuff(true);
    engine::Node* optBtn = widget("topRight", "optBtn");
    // Acts only on a hidden button, so a panel already on offer is left alone. Without the
    // g_clearing test each refresh would bring the button back beside the clear button.
    if (optBtn && !optBtn->isVisible() && !g_clearing) showOptions();
}

void GlobalCampBattleUI::updateCDTime(int seconds) {
    engine::Node* cd = widget("topRight", "cd");
    if (seconds <= 0) {
        show(cd, false);
        // Lowered along with the group, otherwise update() would go on treating the options as
        // replaced.
        g_clearing = false;
        showOptions();
        return;
    }
    show(cd, true);
    const int kind = GlobalCampBattleSystem::battle().getCdType();
    setText("cd", "txt_cdTimeTitle", lang("ui_campBattle_cdType" + std::to_string(kind)));
    setText("cd", "txt_cdTime", lang("ui_campBattle_cd", seconds));
    // The clear button is offered only for the cool-down of a destroyed fleet at a port with an id
    // below 4: at port 3 it replaces the options, at port 4 the time runs with the options in
    // place.
    if (kind == GlobalCampBattleSystem::CD_DEAD && GlobalCampBattleSystem::battle().getCurrentPortId() < 4) {
        show(widget("cd", "btn_clear"), true);
        show(widget("topRight", "optBtn"), false);
        // Hides the panel without touching g_optionOpen, so showOptions() can later restore the
        // player's choice.
        show(widget("topRight", "optPanel"), false);
        g_clearing = true;
    } else {
        show(widget("cd", "btn_clear"), false);
        g_clearing = false;
        showOptions();
    }
    // From 9 seconds down, each call blinks the number once, a quarter of a second out and a
    // quarter back in.
    if (seconds < 10)
        if (engine::Node* n = widget("cd", "txt_cdTime"))
            n->runAction(engine::Sequence::create(engine::FadeOut::create(0.25), engine::FadeIn::create(0.25)));
}

void GlobalCampBattleUI::toggleOpt() {
    // The base switches the panel first and the outcome is stored after it; read the other way
    // round, the flag would keep the state the player has just left.
    CampBattleUI::toggleOpt();
    if (engine::Node* panel = widget("topRight", "optPanel")) g_optionOpen = panel->isVisible();
}

bool GlobalCampBattleUI::clearing() const { return g_clearing; }
bool GlobalCampBattleUI::optionOpen() const { return g_optionOpen; }

void GlobalCampBattleUI::load() {
    // Only forgets the HUD, without destroying it. The two flags have to be set back by hand
    // because they do not belong to any HUD.
    g_live = nullptr;
    g_optionOpen = true;
    g_clearing = false;
    // The chat mark, which cross-server camp lines redraw; nothing while no cross-server HUD is up.
    EventManager::addEventListener(EventDefines::EVENT_GLOBAL_CAMP_CHAT_FLAG, [] { ShowChatCanUse(); });
}
