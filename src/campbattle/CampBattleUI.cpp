/*
 * Builds the battle's HUD from a layout, fills it from the battle's state and turns button presses
 * into calls on that battle. A Battle record supplies what differs between battles: layout,
 * atlases, core, limits, panel openers and the slot for the live HUD. The general constructor
 * builds from such a record, and the default one adds the buffs and the lineup button on top.
 * After that update() redraws the figures, while the countdowns and quick messages are pushed in
 * through their own methods. The static entry points reach the HUD through the live slot and do
 * nothing while it is empty, and clear() releases the nodes, then the atlases, then the slot.
 */
#include "campbattle/CampBattleUI.h"

#include "campbattle/CampBattlePortOptData.h"
#include "campbattle/CampBattleSystem.h"
#include "campbattle/CampBattleTables.h"
#include "campbattle/CampBattleViews.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Widgets.h"
#include "frame/CanUseFlags.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/FileManager.h"
#include "frame/GuiManager.h"
#include "frame/SpriteHelpers.h"
#include "lineup/MarineSystem.h"
#include "player/PlayerOptData.h"
#include "social/ChatPanel.h"
#include "social/RadioSystem.h"
#include "toolkit/Amount.h"
#include "toolkit/BasePanel.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/TouchRules.h"
#include "channels/VipIntroducePanel.h"
#include "profile/MilitaryRankDataLib.h"
#include "profile/MilitarySystem.h"
#include "profile/PersonInfPanel.h"
#include "campbattle/CampBattlePanels.h"
#include "toolkit/TextBox.h"

#include <cmath>

namespace {

// The camp battle's HUD while one is up. The constructor fills it through the Battle record;
// clear() and the destructor empty it.
CampBattleUI* g_live = nullptr;
CampBattleUI*& live() { return g_live; }

using CampBattleViews::lang;
using CampBattleViews::show;

// A label and its shadow fade out and back in, a quarter second each.
void blink(engine::Node* n) {
    if (!n) return;
    // Half a second in all, so one blink is over before a countdown reaches its next second.
    n->runAction(engine::Sequence::create(engine::FadeOut::create(0.25), engine::FadeIn::create(0.25)));
}

// A purchase button shows its price with the diamond, or the text of the bought effect while it runs.
void priceOrEffect(engine::Node* button, bool effect) {
    if (!button) return;
    show(toolkit::findWidget(button, "txt_desc"), effect);
    show(toolkit::findWidget(button, "zuan"), !effect);
    show(toolkit::findWidget(button, "txt_name"), !effect);
}

// The sign comes from positive(), not from the value: positive -1 with value 20 reads "- 20%", and
// positive 0 reads "+ ".
std::string buffText(const CampBuffData& b) {
    return std::string(b.positive() < 0 ? "- " : "+ ") + std::to_string(b.value()) + "%";
}

}  // namespace

// Static because a HUD keeps a pointer to its record and its button handlers refer to it long
// after the constructor returns.
const CampBattleUI::Battle& CampBattleUI::campBattle() {
    const std::string ui(Config::UI_PATH);
    static const Battle b{
        LAYOUT,
        "campBattleUI",
        {ui + "ui_campBattle/ui_campBattle", ui + "ui_main/chat_flag_animation", ui + "panel_choose_camp/panel_choose_camp",
         ui + "w_activity_icon/w_activity_icon"},
        &g_live,
        CampBattleSystem::battle,
        70,
        30,
        150.f,
        "panel_chat_icon",
        [] { ChatPanel::open(CanUseSystem::getChatUseFlag() ? 2 : ChatPanel::TAB_CAMP); },
        CampBattleDescPanel::open,
        CampBattleReportListPanel::open,
        [] { CampBattleRankListPanel::open(1); },
    };
    return b;
}

// The general constructor has already built the tree, placed the groups and set the common texts
// when this body starts, so the widgets can be looked up here.
CampBattleUI::CampBattleUI() : CampBattleUI(campBattle()) {
    setText("buff", "txt_buffTitle", lang("ui_campBattle_buffTitle"));
    setText("buff", "txt_buff1", lang("ui_campBattle_buff1", "0%"));
    setText("buff", "txt_buff2", lang("ui_campBattle_buff2", "0%"));
    engine::Node* buff = widget("topRight", "buff");
    engine::Node* cd = widget("topRight", "cd");
    const bool buffs = CampBattleSystem::getBuffZhanGongValue() != 0 || CampBattleSystem::getBuffDMGValue() != 0;
    // One buff with a value is enough to show the group; the other then keeps its own figure.
    show(buff, buffs);
    // Without buffs the cool-down takes the buff group's place; decided once, here.
    if (!buffs && buff && cd) cd->setPosition(buff->position());
    engine::Node* optBtn = widget("topRight", "optBtn");
    engine::Node* optPanel = widget("topRight", "optPanel");
    // Hung below the cool-down, so this must follow the cool-down's possible move above. With the
    // cool-down at y 200 the toggle stands at 170 and the panel at 106; x stays as
    // standAlongTheLeftEdge() left it.
    if (cd && optBtn) optBtn->setPosition(optBtn->position().x, cd->position().y - 30);
    if (cd && optPanel) optPanel->setPosition(optPanel->position().x, cd->position().y - 94);
    toolkit::setCaption(widget("bottomRight", "btn_zhenrong"), lang("btn_marine"));
    wire("bottomRight", "btn_zhenrong/btn_zhenrong", [] {
        LoadingFrame_SetCallback_falg(1);
        LoadingFrame_Show();
        MarineSystem::SetMarineSystem_Open(true);
    });
    update();
    // The first refresh above shows the toggle and the purchases; the build leaves them hidden
    // until the first second passes.
    show(optBtn, false);
    show(optPanel, false);
}

// The record must outlive the HUD, as its address is kept here and the handlers below capture it
// by reference.
CampBattleUI::CampBattleUI(const Battle& battle) : m_battle(&battle) {
    *battle.live = this;
    // Registered before the layout is loaded and before frames are taken from the cache; clear()
    // releases the same list.
    GuiManager::addResource(battle.atlases);
    m_root = LayoutLoader::load(std::string(Config::LAYOUT_PATH) + battle.layout);
    m_container->setName(battle.name);
    m_container->addChild(m_root);
    GlobalSystem::setUIFromFreeSizeWindow(m_root.get());
    // Must follow the window fitting, because it measures from the corner group's fitted position
    // and scale.
    standAlongTheLeftEdge();

    // The player's card: the emblem of the camp fought for, the portrait of the player's own.
    const int camp = battle.core().playerCamp();
    if (engine::Node* holder = widget("topLeft", "zhenying")) {
        // Any camp other than 1 and 2 gets the third emblem.
        auto emblem = FileManager::loadImg(camp == 1 ? "#Justice-insets.png" : camp == 2 ? "#Iron-insets.png" : "#Glory-insets.png").sprite;
        emblem->setScale(0.6f);
        holder->addChild(emblem);
    }
    if (engine::Node* holder = widget("topLeft", "headImg")) {
        auto head = GlobalSystem::getHeadSmallIcon(PlayerOptData::getCamp(), PlayerOptData::getHead());
        head->setName("head");
        toolkit::onTapped(head.get(), [] { PersonInfPanel::SetPersonInfPanel_Open(true); });
        holder->addChild(head);
    }
    // The level and the VIP digits are set at build, unlike the name, power and merit, which
    // update() redraws.
    setText("topLeft", "txt_user_lvl", std::to_string(PlayerOptData::getLevel()));
    // The power and the merit, of any length, stand in their boxes on the card.
    for (const char* number : {"txt_fighting_capacity", "txt_jungong"}) Amount::fit(widget("topLeft", number));
    setText("topLeft", "txt_shiqiTitle", lang("ui_campBattle_over_shiqiTitle"));
    setText("topLeft", "txt_zhangongTitle", lang("ui_campBattle_zgRank_zgTitle"));
    // The group, not the button of the same name inside it (nor the rank button's, also "btn_vip").
    if (engine::Node* vip = widget("topLeft", "btn_vip")) {
        if (auto* holder = toolkit::findWidget(vip, "txt_name")) {
            auto digits = engine::BitmapLabel::create(std::to_string(PlayerOptData::getViplevel()),
                                                      std::string(Config::RES_PATH) + "fnt/vip_number.fnt");
            digits->setName("vip_level");
            // Anchored at its left middle, so a longer number grows to the right and keeps its
            // start.
            digits->setAnchorPoint({0, 0.5f});
            digits->setScale(0.8f);
            holder->addChild(digits);
        }
        if (auto* holder = toolkit::findWidget(vip, "vip_img")) {
            auto icon = FileManager::loadImg(std::string(Config::UI_PATH) + "shop_goods/icon_vip.png").sprite;
            // Without its art the mark takes its holder's size, not a 64-point box over the level.
            if (icon->isPlaceholder() && holder->contentSize().width > 0) icon->setContentSize(holder->contentSize());
            icon->setScale(0.8f);
            holder->addChild(icon);
        }
    }
    if (engine::Node* mark = widget("btn_junxian", "vip_img")) {
        auto pic = FileManager::loadImg(std::string(Config::UI_PATH) + "ui_common/Indication-marks_03" + std::string(Config::RES_FORMAT)).sprite;
        pic->setName("mark");
        // Without its art the mark takes its holder's size: a dot in the button's corner, not a
        // 64-point box over the VIP level above the button.
        if (pic->isPlaceholder() && mark->contentSize().width > 0) pic->setContentSize(mark->contentSize());
        mark->addChild(pic);
        mark->setScale(0.5f);
        // Stays hidden until showMilitaryMark() at the end of the build sets it from the player's
        // flag.
        mark->setVisible(false);
    }

    // Bottom left.
    toolkit::setCaption(widget("bottomLeft", "btn_go"), lang("ui_campBattle_go"));
    if (engine::Node* arrow = widget("bottomLeft", "sanjiao")) arrow->setRotation(-90);
    setText("bottomLeft", "txt_currentTitle", lang("ui_campBattle_currentPortTitle"));
    toolkit::setCaption(widget("bottomLeft", "btn_chat"), lang(battle.chatCaption));
    // The chat badge: 20 frames of 0.04 s, looped.
    auto badge = std::make_shared<engine::Animation>();
    badge->delayPerFrame = 0.04;
    for (int i = 1; i <= 20; ++i)
        badge->frames.push_back(engine::SpriteFrameCache::instance().getOrPlaceholder("chat_flag_" + std::to_string(i) + ".png"));
    // The loop has added 20 entries, with a placeholder for each picture not found, so front() is
    // valid. One round takes 20 x 0.04 = 0.8 s.
    auto flag = engine::Sprite::createWithFrame(badge->frames.front());
    flag->runAction(engine::RepeatForever::create(engine::Animate::create(badge)));
    // ShowChatCanUse() finds the badge under this name through the path "btn_chat/chat_flag".
    flag->setName("chat_flag");
    flag->setPosition(-67, 73);
    flag->setVisible(false);
    // The negative order draws the badge behind the button's other children.
    if (engine::Node* chat = widget("bottomLeft", "btn_chat")) chat->addChild(flag, -1);

    // Top right.
    setText("leftTimePanel", "txt_leftTitle", lang("ui_campBattle_endTimeTitle"));
    setText("leftTimePanel", "txt_leftTime", "00:00");
    setText("leftTimePanel", "txt_reward", lang("ui_campBattle_endTimeReward"));
    setText("ziyuan", "txt_campTitle", lang("ui_campBattle_campTitle"));
    setText("ziyuan", "txt_resTitle", lang("ui_campBattle_resTitle"));
    setText("ziyuan", "txt_portTitle", lang("ui_campBattle_portTitle"));
    // The widget names end in the camp's number, 1 to 3. The zeros stand until updateCommon() has
    // the server's list.
    for (int c = 1; c <= 3; ++c) {
        const std::string n = std::to_string(c);
        setText("ziyuan", "txt_camp" + n, lang("ui_campBattle_campTitle" + n));
        setText("ziyuan", "txt_res" + n, "0");
        setText("ziyuan", "txt_port" + n, "0");
    }
    setText("cd", "txt_cdTimeTitle", lang("ui_campBattle_cdTitle"));
    setText("cd", "txt_cdTime", lang("ui_campBattle_cd", 0));
    engine::Node* cd = widget("topRight", "cd");
    engine::Node* optBtn = widget("topRight", "optBtn");
    engine::Node* optPanel = widget("topRight", "optPanel");
    // updateCDTime() brings it back once there are seconds to count.
    show(cd, false);
    show(optBtn, false);
    // The visibility of "img" is the toggle's fold state. Hidden means unfolded, so the player's
    // first press folds the purchases away.
    if (optBtn) show(toolkit::findWidget(optBtn, "img"), false);
    show(optPanel, false);
    setText("optPanel", "txt_detectDesc", lang("ui_campbattle_detectDesc"));
    setText("optPanel", "txt_blood", lang("ui_campbattle_bloodDesc"));
    if (engine::Node* d = widget("optPanel", "btn_detect")) {
        // The scouting price is a fixed setting and is written once, whereas updateCommon()
        // rewrites the other purchase's price on each refresh.
        if (auto* l = toolkit::findWidget<engine::Label>(d, "txt_name")) l->setString(std::to_string(battle.core().base().detectCost));
        show(toolkit::findWidget(d, "txt_desc"), false);
    }

    // Bottom right and the port action panel.
    toolkit::setCaption(widget("bottomRight", "btn_desc"), lang("panel_oilfiled_txt_btn_1"));
    toolkit::setCaption(widget("bottomRight", "btn_zhanbao"), lang("ui_campBattle_zhanbao"));
    toolkit::setCaption(widget("bottomRight", "btn_paihangbang"), lang("ui_mainWorld_rank"));
    toolkit::setCaption(widget("bottomRight", "btn_return"), lang("ui_campBattle_return"));
    // The buttons' marks, each in its button's group, never shown.
    for (const char* f : {"hav_flag_1", "hav_flag_2", "hav_flag_3"})
        if (engine::Node* bar = widget("bottomRight"))
            if (engine::Node* mark = bar->findChild(f)) show(mark, false);
    // updateOpt() shows it beside a chosen port.
    show(widget("btnPanel"), false);

    wire("btn_vip", "btn_vip", [] { VipIntroducePanel::open(); });
    wire("btn_junxian", "btn_vip", [] { MilitarySystem::open(); });
    // The path leads through the group to the button inside it. The capture refers to the Battle
    // record itself, not to the constructor's parameter, so it stays valid after the build.
    wire("bottomLeft", "btn_go/btn_red", [&battle] { battle.core().moveToCurrentPosition(); });
    wire("bottomLeft", "btn_chat/btn_chat", battle.openChat);
    wire("topRight", "optBtn/btn", [this] { toggleOpt(); });
    wire("optPanel", "btn_detect/btn", [&battle] { battle.core().buyDetect(); });
    wire("optPanel", "btn_blood/btn", [&battle] { battle.core().buyBlood(); });
    wire("bottomRight", "btn_desc/btn_desc", battle.openDesc);
    wire("bottomRight", "btn_zhanbao/btn_zhanbao", battle.openReports);
    wire("bottomRight", "btn_paihangbang/btn_paihangbang", battle.openLobby);
    wire("bottomRight", "btn_return/btn_return", [&battle] { battle.core().returnHome(); });
    // Sends the port and action last stored by updateOpt(), then hides the panel until another
    // port is chosen.
    wire("btnPanel", "btn_opt/btn_red", [this] {
        m_battle->core().moveAndAtkPort(m_optData, m_optType);
        show(widget("btnPanel"), false);
    });
    updateRank();
    showMilitaryMark();
}

// The slot is emptied only if it still holds this HUD, as a newer one may have taken it before the
// old one is destroyed.
CampBattleUI::~CampBattleUI() {
    if (*m_battle->live == this) *m_battle->live = nullptr;
}

CampBattleUI* CampBattleUI::getInstance() { return live(); }

// Null both when no HUD is up and when the layout has no such node.
engine::Node* CampBattleUI::getHuadong() { return live() ? live()->widget("topLeft", "huadong") : nullptr; }

// Walks a "/"-separated path down from the group: "btn_go/btn_red" finds btn_go in the group, then
// btn_red inside btn_go. This picks the right one among nodes of the same name. An empty path
// gives the group itself, and a part not found gives null.
engine::Node* CampBattleUI::widget(std::string_view group, std::string_view name) const {
    engine::Node* g = widget(group);
    if (!g) return nullptr;
    engine::Node* n = g;
    std::string_view rest = name;
    while (n && !rest.empty()) {
        const auto slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        engine::Node* next = toolkit::findWidget(n, part);
        n = next ? next : n->getChildByName(part);  // a node the HUD added itself
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    return n;
}

// Null once clear() has dropped the root, so a late refresh finds no widgets and changes nothing.
engine::Node* CampBattleUI::widget(std::string_view name) const { return m_root ? toolkit::findWidget(m_root.get(), name) : nullptr; }

// The buffs, the cool-down, the toggle and the purchases are the player's own and belong to the top
// right's group, but a column of them down the right edge would cover the chart's names on the
// right, both where the map opens on the fleet's port (Tempest Isle and its boss, 420 points to its
// right) and where a port next to it is dragged to the middle to be attacked (Tempest Isle again,
// low on the right): they stand down the left edge under the card, where the chart shows only sea
// and the home port there. The layout gives their places from the corner group's left edge.
void CampBattleUI::standAlongTheLeftEdge() {
    engine::Node* corner = widget("topRight");
    if (!corner) return;
    // In the layout's space, whose origin is the window's centre (as the corner groups are pinned),
    // from the group's left edge (its position is its centre) to the window's.
    const float scale = std::abs(corner->scaleX());
    const float left = corner->position().x - corner->contentSize().width * scale / 2;
    // Divided by the scale because the children move in the group's own units. With the group at x
    // 500, 400 wide at scale 0.5 and a window 1280 wide, the left edge is 400 and the shift (-640
    // - 400) / 0.5 = -2080, which is 1040 points on screen.
    const float by = (-engine::Director::instance().visibleSize().width / 2 - left) / scale;
    for (const char* name : {"buff", "cd", "optBtn", "optPanel"})
        if (engine::Node* g = widget("topRight", name)) g->setPositionX(g->position().x + by);
}

void CampBattleUI::setText(std::string_view group, std::string_view name, const std::string& text) {
    // The cast gives null for a missing node and for one that is no label, so a layout without
    // this text is simply passed over.
    if (auto* l = dynamic_cast<engine::Label*>(widget(group, name))) l->setString(text);
}

void CampBattleUI::wire(std::string_view group, std::string_view path, std::function<void()> fn) {
    auto* b = dynamic_cast<engine::Button*>(widget(group, path));
    // A layout without this button leaves the action unwired, with no error.
    if (!b) return;
    b->onClicked([fn = std::move(fn)](engine::Button&) { fn(); });
}

// The common part comes first, then what belongs to the camp battle alone.
void CampBattleUI::update() {
    TextBox::set(widget("topLeft", "txt_userName"), PlayerOptData::getName());
    updateCommon();
    // The damage buff is asked for inside because it stands second in the list and cannot be there
    // without the first. With no buffs the texts keep their last values.
    if (const CampBuffData* merit = CampBattleSystem::getBuffZhanGong()) {
        setText("buff", "txt_buff1", lang("ui_campBattle_buff1", buffText(*merit)));
        if (const CampBuffData* dmg = CampBattleSystem::getBuffDMG()) setText("buff", "txt_buff2", lang("ui_campBattle_buff2", buffText(*dmg)));
    }
    engine::Node* optBtn = widget("topRight", "optBtn");
    // Acts on the first refresh after the build hid both. Later the toggle is already visible, so
    // a panel the player has folded stays folded.
    if (optBtn && !optBtn->isVisible()) {
        show(optBtn, true);
        show(widget("topRight", "optPanel"), true);
    }
}

// Runs on every refresh, so the old pictures are removed first or they would pile up. A rank
// without a row leaves both places empty.
void CampBattleUI::updateRank() {
    // The rank insignia (none at the lowest rank) and the rank's name picture.
    const MilitaryRankRow* rank = MilitaryRankDataLib::getDataByid(PlayerOptData::getMilitaryranktype());
    if (engine::Node* mil = widget("topLeft", "military")) {
        mil->removeAllChildren();
        if (rank && !rank->picture.empty()) {
            auto pic = FileManager::loadImg(rank->picture).sprite;
            pic->setName("insignia");
            mil->addChild(pic);
        }
        mil->setScale(0.4f);
        const MilitaryRankRow* lowest = MilitaryRankDataLib::getDataByindex(1);
        // The row at index 1 counts as the lowest rank; if the table has none, the place stays
        // visible.
        mil->setVisible(!lowest || PlayerOptData::getMilitaryranktype() != lowest->id);
    }
    if (engine::Node* name = widget("btn_junxian", "txt_name")) {
        name->removeAllChildren();
        if (rank && !rank->pic_ch_s.empty()) {
            auto pic = FileManager::loadImg(std::string(Config::UI_PATH) + "ui_main/" + rank->pic_ch_s).sprite;
            pic->setName("rank_name");
            name->addChild(pic);
        }
    }
}

// Reads the battle through its record's core and not through the camp battle's helpers, so it
// serves a HUD built from any record.
void CampBattleUI::updateCommon() {
    updateRank();
    const Battle& b = *m_battle;
    CampBattleCore& core = b.core();
    const int morale = core.getMorale();
    setText("topLeft", "txt_shiqil", "/" + std::to_string(core.getMoraleLmt()));
    setText("topLeft", "txt_shiqil_1", std::to_string(morale));
    // The limits belong to the colour above them: with 70 and 30, a morale of 70 is green, 69 and
    // 30 are yellow, and 29 is red.
    if (engine::Node* m = widget("topLeft", "txt_shiqil_1"))
        m->setColor(morale >= b.moraleGreen    ? engine::Color3B{0, 244, 69}
                    : morale >= b.moraleYellow ? engine::Color3B{255, 255, 0}
                                               : engine::Color3B{255, 0, 0});
    setText("topLeft", "txt_jungong", std::to_string(core.getScore()));
    setText("topLeft", "txt_fighting_capacity", lang("ui_main_power", PlayerOptData::getPower()));
    const auto& camps = core.getServerCampList();
    for (int c = 1; c <= 3; ++c) {
        auto it = camps.find(c);
        const std::string n = std::to_string(c);
        // A camp missing from the server's list shows 0 and not its last figure.
        setText("ziyuan", "txt_res" + n, it == camps.end() ? "0" : std::to_string(it->second.resource()));
        setText("ziyuan", "txt_port" + n, it == camps.end() ? "0" : std::to_string(CampBattleCore::portCount(it->second)));
    }
    if (engine::Node* blood = widget("optPanel", "btn_blood")) {
        const CampBattleBaseRow& base = core.base();
        if (auto* price = toolkit::findWidget<engine::Label>(blood, "txt_name")) price->setString(std::to_string(core.bloodPrice()));
        // While any are held the button shows them against the settings' limit, such as "2/5", in
        // place of the price. The price is still kept current beneath, ready for when they run
        // out.
        const int held = core.getBloodTimes();
        if (auto* desc = toolkit::findWidget<engine::Label>(blood, "txt_desc"); desc && held > 0)
            desc->setString(lang("ui_campbattle_bloodTimeDesc", std::to_string(held) + "/" + std::to_string(base.bloodTimes)));
        priceOrEffect(blood, held > 0);
    }
    const CampBattlePortOptData* current = core.getCurrentPositionData();
    // No current port, or one without a map row, clears the name.
    setText("bottomLeft", "txt_current", current && current->baseData ? current->baseData->name : "");
}

// Zero or less hides the group, which is how the countdown ends. From 9 down to 1 the figure
// blinks with each call.
void CampBattleUI::updateCDTime(int seconds) {
    engine::Node* cd = widget("topRight", "cd");
    if (seconds <= 0) return show(cd, false);
    show(cd, true);
    setText("cd", "txt_cdTime", lang("ui_campBattle_cd", seconds));
    if (seconds < 10) blink(widget("cd", "txt_cdTime"));
}

void CampBattleUI::updateDetectTime(int seconds) {
    engine::Node* d = widget("optPanel", "btn_detect");
    if (!d) return;
    if (auto* desc = toolkit::findWidget<engine::Label>(d, "txt_desc"); desc && seconds > 0) {
        desc->setString(lang("ui_campbattle_detectTimeDesc", seconds));
        // Set on each call, so a newly bought period starts in white after the last one ended in
        // red.
        desc->setColor(seconds < 10 ? engine::Color3B{255, 0, 0} : engine::Color3B{255, 255, 255});
        if (seconds < 10) blink(desc);
    }
    // Runs at 0 too, which is what brings the price back when the scouting ends.
    priceOrEffect(d, seconds > 0);
}

void CampBattleUI::updateEndTime(const std::string& text, bool warn) {
    // HH:MM:SS shows as MM:SS.
    std::string shown = text;
    // Cuts up to the first colon: "00:12:34" shows as "12:34". The caller must pass all three
    // parts, since "12:34" would shrink to "34"; a text without a colon stays whole.
    if (const auto first = text.find(':'); first != std::string::npos) shown = text.substr(first + 1);
    setText("leftTimePanel", "txt_leftTime", shown);
    engine::Node* l = widget("leftTimePanel", "txt_leftTime");
    if (!l) return;
    if (warn) {
        l->setColor({255, 39, 41});
        blink(l);
    } else {
        // Puts white back when the warning no longer holds, since the label keeps its last colour.
        l->setColor({255, 255, 255});
    }
}

// With no HUD up the message is dropped, not kept for the next one.
void CampBattleUI::setQuickMsg(const std::string& text) {
    if (CampBattleUI* ui = live()) ui->addQuickMsg(text);
}

// Adds a line at the top of the quick messages, pushes the older ones down and fades them, and
// drops the oldest beyond the limit.
void CampBattleUI::addQuickMsg(const std::string& text) {
    engine::Node* anchor = widget("topLeft", "quickMsg");
    if (!anchor) return;
    auto l = LayoutLoader::ShadowLabel::create(text, std::string(Config::RES_FONT_UI_PATH), 15, {m_battle->quickMsgWidth, 70},
                                               engine::TextAlign::Left);
    l->setVerticalAlignment(engine::VerticalAlign::Top);
    l->setAnchorPoint({0, 0.5f});
    l->setName("quickMsg");
    anchor->addChild(l);
    // The list runs from oldest to newest and holds the same labels as the anchor, so both must be
    // changed together.
    m_quick.push_back(l);
    const int n = static_cast<int>(m_quick.size());
    for (int i = 0; i < n; ++i) {
        const int k = n - i;  // 1 for the newest
        // Lines stand 60 points apart: the newest at -35, the next at -95, the third at -155.
        m_quick[i]->setPosition(0, -(35.f * k + 25.f * (k - 1)));
        // Each step back loses 50 of the opacity: 255, 205, 155. The floor at 0 keeps the cast
        // from wrapping round for the seventh line and beyond.
        m_quick[i]->setOpacity(static_cast<uint8_t>(std::max(0, 255 - 50 * (k - 1))));
    }
    // One message comes in per call, so taking out one is enough to stay within the limit.
    if (n > QUICK_MSG_LIMIT) {
        m_quick.front()->removeFromParent();
        m_quick.erase(m_quick.begin());
    }
}

void CampBattleUI::updateOpt(float x, float y, int action, const CampBattlePortOptData* port) {
    updateOpt(live(), x, y, action, port);
}

// Takes the HUD as an argument so that it also works for one held in another slot. The port
// pointer is kept until the button is pressed and must stay valid until then.
void CampBattleUI::updateOpt(CampBattleUI* ui, float x, float y, int action, const CampBattlePortOptData* port) {
    if (!ui) return;
    engine::Node* panel = ui->widget("btnPanel");
    if (!panel) return;
    panel->setVisible(true);
    ui->m_optData = port;
    ui->m_optType = action;
    const engine::Vec2 p = ui->m_container->convertToNodeSpace({x, y});
    const float half = engine::Director::instance().visibleSize().width / 2;
    // The panel stands 100 points right of the port, or left of it when that would come within 150
    // of the window's right edge. With a half width of 640, a port at 390 puts it at 490, and one
    // at 400 puts it at 300.
    panel->setPosition(p.x + 100 > half - 150 ? p.x - 100 : p.x + 100, p.y);
    // Every action but the attack is captioned as a move.
    toolkit::setCaption(ui->widget("btnPanel", "btn_opt"),
                        lang(action == CampBattleSystem::OPT_ATK ? "ui_campBattle_opt_atk" : "ui_campBattle_opt_mov"));
}

void CampBattleUI::setOptPanelVisible(bool visible) {
    if (CampBattleUI* ui = live()) show(ui->widget("btnPanel"), visible);
}

void CampBattleUI::ShowChatCanUse() {
    if (CampBattleUI* ui = live()) show(ui->widget("bottomLeft", "btn_chat/chat_flag"), CanUseSystem::getChatUseFlag());
}

void CampBattleUI::ShowMilitaryCanUse() {
    if (CampBattleUI* ui = live()) ui->showMilitaryMark();
}

void CampBattleUI::showMilitaryMark() { show(widget("btn_junxian", "vip_img"), CanUseSystem::getMilitaryUseFlag()); }

// Reads the fold state from "img", then flips the two pictures and the panel together so they
// cannot disagree. Without "img" the panel is always shown.
void CampBattleUI::toggleOpt() {
    engine::Node* optBtn = widget("topRight", "optBtn");
    if (!optBtn) return;
    engine::Node* img = toolkit::findWidget(optBtn, "img");
    engine::Node* img2 = toolkit::findWidget(optBtn, "img_2");
    const bool fold = img && !img->isVisible();
    show(img, fold);
    show(img2, !fold);
    show(widget("topRight", "optPanel"), !fold);
}

void CampBattleUI::clear() {
    RadioSystem::setRunFlag(false);
    // The labels are held here as well as by their anchor, so the list is emptied along with the
    // tree.
    m_quick.clear();
    m_root.reset();
    SceneSystem::ScreenObject::clear();
    // The atlases go after the nodes that draw from them.
    GuiManager::removeResourceCache(m_battle->atlases);
    // Checked as in the destructor, so a HUD that has already taken the slot is left alone.
    if (*m_battle->live == this) *m_battle->live = nullptr;
}

void CampBattleUI::load() {
    live() = nullptr;
    // The rank mark, which the player's bag and rank redraw, and the chat mark, which private and
    // camp lines redraw; nothing while no camp HUD is up.
    EventManager::addEventListener(EventDefines::EVENT_MILITARY_FALG, [] { ShowMilitaryCanUse(); });
    EventManager::addEventListener(EventDefines::EVENT_CHAT_FALG, [] { ShowChatCanUse(); });
    EventManager::addEventListener(EventDefines::EVENT_CAMP_CHAT_FLAG, [] { ShowChatCanUse(); });
}
