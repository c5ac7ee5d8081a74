/*
 * Builds the home HUD from a layout file and keeps it current. The constructor wires the buttons
 * by group name and slash path, and update() then rewrites the values that change with time. What
 * has to outlast one HUD, such as due prompts and the award state, lives in a file-wide State,
 * whose current pointer tells the static refreshers which HUD to draw on. Other features reach
 * those refreshers through the events registered in load(), which also resets the State and so has
 * to run before a HUD is built. clear() withdraws the pointer and removes the two listeners tied
 * to the instance.
 */
#include "harbour/BaseUI.h"

#include "arena/ArenaRequests.h"
#include "arena/ArenaSystem.h"
#include "arena/BiwuSystem.h"
#include "campbattle/CampBattleSystem.h"
#include "globalcampbattle/GlobalCampBattleSystem.h"
#include "channels/MonthCardPanel.h"
#include "channels/VipIntroducePanel.h"
#include "channels/VipPayPanel.h"

#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Widgets.h"
#include "frame/ColorLabel.h"
#include "frame/Convert.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/GuiManager.h"
#include "frame/SpriteHelpers.h"
#include "frame/IODefines.h"
#include "frame/StartUp.h"
#include "frame/Toasts.h"
#include "campaign/AtlasSystem.h"
#include "captains/JianZhangSystem.h"
#include "campaign/CampaignRequests.h"
#include "tutorial/TutorialManager.h"
#include "harbour/CanUseSystem.h"
#include "channels/PayShipModelPanel.h"
#include "luckydraws/LaohujiSystem.h"
#include "luckydraws/LuckGirlSystem.h"
#include "luckydraws/ZhaocaimaoRequests.h"
#include "luckydraws/ZhaocaimaoSystem.h"
#include "medals/DecorationDataSystem.h"
#include "medals/DecorationSystems.h"
#include "medals/MedalDataLib.h"
#include "medals/MedalRequests.h"
#include "shipgrowth/PaperSystem.h"
#include "harbour/OilPanel.h"
#include "harbour/SupplySystem.h"
#include "lineup/MarineSystem.h"
#include "parts/PartsSystem.h"
#include "player/BagSystem.h"
#include "player/PlayerOptData.h"
#include "player/PlayerRequests.h"
#include "social/AwardCenterSystem.h"
#include "social/ChatPanel.h"
#include "social/EmailSystem.h"
#include "social/FriendsSystem.h"
#include "social/RadioSystem.h"
#include "login/LoginAccounts.h"
#include "luckydraws/BaoxiangDHSystem.h"
#include "luckydraws/DenglufanpaiSystem.h"
#include "luckydraws/LimitCaptainPanel.h"
#include "luckydraws/TanbaoSystem.h"
#include "luckydraws/XianshizhanjianSystem.h"
#include "luckydraws/ZhuanPanSystem.h"
#include "timedevents/EventOpenings.h"
#include "timedevents/Activity1111Panel.h"
#include "timedevents/ActivityLikeRecharge.h"
#include "timedevents/ActivtyGemPanel.h"
#include "timedevents/MoneyRankPanel.h"
#include "timedevents/ChristmasTreasurePanel.h"
#include "timedevents/ChristmasTreePanel.h"
#include "timedevents/SuperDHPanel.h"
#include "timedevents/YYActivitySystem.h"
#include "platform/HostBridge.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "shop/ShopSystem.h"
#include "toolkit/AlertFrame.h"
#include "toolkit/Amount.h"
#include "profile/ShareSystem.h"
#include "profile/StrategyPanel.h"
#include "profile/SystemSetingPanel.h"
#include "toolkit/BasePanel.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/TouchRules.h"
#include "welfare/ActivityPanel.h"
#include "welfare/ActivityRequests.h"
#include "profile/MilitarySystem.h"
#include "profile/MilitaryRankDataLib.h"
#include "profile/PersonInfPanel.h"
#include "toolkit/TextBox.h"
#include "welfare/ActivitySystem.h"
#include "welfare/ActivityWeb.h"
#include "welfare/ActivityNextDayPanel.h"
#include "welfare/LimitWarPanel.h"
#include "welfare/SevenDaySystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

using Config_LocaleText::lang;

namespace {

constexpr engine::Color3B kGreen{101, 229, 110};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr float kTimeScale = 0.9f;
constexpr engine::Color3B kRed{255, 0, 0};

// Shared by successive HUDs. clear() resets the two raw pointers at the top and the two lists at
// the end; prompts, award state, awardPos and vipShown carry over to the next HUD.
struct State {
    BaseUI* current = nullptr;
    engine::Node* huadong = nullptr;
    // One-time prompts: true means nothing is due.
    bool paperPrompt = true, medalPrompt = true, formationPrompt = true, captainPrompt = true;
    bool hasAwards = false;
    // Marks a change of hasAwards that refreshAwardBtn() has not drawn yet.
    bool awardChanged = false;
    // The award button's place in the layout, stored by the first HUD that has the button, before
    // placeAwardBtn() can move it.
    std::optional<engine::Vec2> awardPos;
    // -1 means that no VIP level has been recorded yet, so the first update() draws the number.
    int vipShown = -1;
    // Widgets of the current HUD in screen order, not owned, so the list has to be emptied before
    // the node tree goes.
    std::vector<engine::Node*> topRow;
    // Indices into activityIcons() of the events now open, in table order.
    std::vector<int> activities;
};
State& st() {
    static State s;
    return s;
}

// One list serves both addResource() in the constructor and removeResourceCache() in clear(),
// which keeps the two in step.
const std::vector<std::string>& atlases() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> v;
        for (const char* a : {"ui_main/ui_main", "ui_main/chat_flag_animation", "panel_person_inf/panel_person_inf",
                              "panel_tutorial/panel_tutorial", "panel_choose_camp/panel_choose_camp",
                              "w_activity_icon/w_activity_icon"})
            v.push_back(std::string(Config::UI_PATH) + a);
        return v;
    }();
    return list;
}

void busy(int mode) {
    LoadingFrame_SetCallback_falg(mode);
    LoadingFrame_Show();
}

void lockedToast(int level) {
    GlobalSystem::toastKey("ui_main_function_scientific", level);
}

// Runs fn when the player has reached level; else the toast with the level.
std::function<void()> gated(int level, std::function<void()> fn) {
    // The level is read at each tap and not when the button is wired, so a player who levels up
    // with the HUD open gets through without a rebuild. With a gate of 20, level 19 gets the toast
    // and level 20 runs fn.
    return [level, fn = std::move(fn)] {
        if (PlayerOptData::getLevel() < level) lockedToast(level);
        else fn();
    };
}

// A looping "normal" movement of an armature from the harbour folder, in a hidden holder.
void addSkeleton(engine::Node* holder, const std::string& file, const std::string& armature, engine::Vec2 at) {
    if (!holder) return;
    holder->removeAllChildren();
    auto skeleton = engine::SkeletonNode::create(std::string(Config::RES_BASE_PATH) + file + ".xml", armature);
    skeleton->setPosition(at);
    skeleton->play("normal", 1);
    holder->addChild(skeleton);
    // Left hidden: ShowActivityOilCanUse() and ShowQuestionCanUse() switch the holders on.
    holder->setVisible(false);
}


// "999999" stays; from a million on the whole thousands and "K".
std::string shortAmount(long long v) { return v > 999999 ? std::to_string(v / 1000) + "K" : std::to_string(v); }

void show(engine::Node* n, bool on) {
    if (n) n->setVisible(on);
}

// The icons whose event the registry switches: its open flag, its time left and, for those whose
// row names no tap of its own, what a tap does. A row's own functions come first.
BaseUI::TimeLeft valentineLeft() { return YYActivitySystem::getExcessTimeById(YYActivitySystem::VALENTINES_DAY); }
// The event counts as open for as long as the system gives a time for it.
bool nextDayOpen() { return YYActivitySystem::getNextDayTime().has_value(); }
BaseUI::TimeLeft nextDayLeft() { return YYActivitySystem::getNextDayTime().value_or(BaseUI::TimeLeft{}); }
// A missing time becomes a default TimeLeft, so the countdown code needs no case of its own for
// it.
BaseUI::TimeLeft limitWarLeft() {
    const auto t = ActivitySystem::getLimitWarTime();
    return t ? BaseUI::TimeLeft{(*t)[0], (*t)[1], (*t)[2], (*t)[3]} : BaseUI::TimeLeft{};
}
BaseUI::TimeLeft rechargeEveryLeft() {
    const auto t = ActivitySystem::getRechargeEveryDayTime();
    return t ? BaseUI::TimeLeft{(*t)[0], (*t)[1], (*t)[2], (*t)[3]} : BaseUI::TimeLeft{};
}
// A fallback for activityIcons(): iconOpen(), iconLeft() and the tap wiring turn to it only where
// the icon's own function is null. The icon number is the index in that table, so an entry
// inserted there in the middle shifts the numbers needed here.
struct RegistryIcon {
    int icon;
    bool (*open)();
    BaseUI::TimeLeft (*left)();
    void (*tap)() = nullptr;
};
// Rows 10, 11, 12, 18, 19 and 21 carry a tap because their icons name none. For an icon that has
// its own functions, such as 0 or 7, the row is not consulted.
const RegistryIcon kRegistryIcons[] = {
    {0, ActivitySystem::getLimitWarFlag, limitWarLeft},
    {1, ActivitySystem::getRechargeEveryDayFlag, rechargeEveryLeft},
    {2, YYActivitySystem::getValentinesDayIsOpenFlag, valentineLeft},
    {3, YYActivitySystem::getRedBagIsOpenFlag, YYActivitySystem::getRedBagTime},
    {5, nextDayOpen, nextDayLeft},
    {7, YYActivitySystem::getTHRankIsOpenFlag, YYActivitySystem::getTHRankTime},
    {8, YYActivitySystem::getDHSuperIsOpenFlag, YYActivitySystem::getDHSuperTime},
    {9, YYActivitySystem::getSevenDayIsOpenFlag, YYActivitySystem::getSevenDayTime},
    {10, YYActivitySystem::getTanbaoIsOpenFlag, YYActivitySystem::getTanbaoTime, TanbaoSystem::openFromHome},
    {11, YYActivitySystem::getXianshizhanjianIsOpenFlag, YYActivitySystem::geXianshizhanjianTime,
     XianshizhanjianSystem::openFromHome},
    {12, YYActivitySystem::getZhuanpanIsOpenFlag, YYActivitySystem::geZhuanpanTime, ZhuanPanSystem::SendOpenSocket},
    {15, YYActivitySystem::getChristmasTreeIsOpenFlag, YYActivitySystem::getChristmasTreeTime},
    {16, YYActivitySystem::getChristmasTreatureIsOpenFlag, YYActivitySystem::getChristmasTreatureTime},
    {18, YYActivitySystem::getBaoxiangDHIsOpenFlag, YYActivitySystem::getBaoxiangDHTime, BaoxiangDHSystem::OpenPanel},
    {19, YYActivitySystem::getDenglufanpaiIsOpenFlag, YYActivitySystem::getDenglufanpaiTime, DenglufanpaiSystem::OpenPanel},
    {21, YYActivitySystem::getLimitCaptainIsOpenFlag, YYActivitySystem::getLimitCaptainTime, LimitCaptainPanel::openFromHome},
    {23, YYActivitySystem::getXiaofeifanliIsOpenFlag, YYActivitySystem::getXiaofeifanliTime},
};
// Gives null for an icon without a row, such as 4 or 6, so callers have to test the result.
const RegistryIcon* registryIcon(int i) {
    for (const RegistryIcon& r : kRegistryIcons)
        if (r.icon == i) return &r;
    return nullptr;
}

// The welfare centre's home buttons: each arms the centre on its tab and asks for the welfare data.
void openWelfare(ActivitySystem::Mode mode) {
    // The tab is set before the request goes out, so it is in place whenever the reply comes.
    ActivitySystem::setActivityPanelFlag(true, mode);
    SocketSender::ActivityData();
}
void openRechargeRewards() { openWelfare(ActivitySystem::Mode::RechargeRewards); }
void openSpendingRebate() { openWelfare(ActivitySystem::Mode::SpendingRebate); }
BaseUI::TimeLeft rechargeRewardsLeft() {
    const auto c = ActivitySystem::getStartTime();
    if (!c) return {};
    return {(*c)[0], (*c)[1], (*c)[2], (*c)[3]};
}

// The icon's own function decides; the registry row is asked only when there is none, and an icon
// with neither counts as closed. Icon 2 has no function of its own, so
// getValentinesDayIsOpenFlag() answers for it. The index is not range-checked and must be from 0
// to ACTIVITY_COUNT - 1.
bool iconOpen(int i) {
    const BaseUI::ActivityIcon& icon = BaseUI::activityIcons()[static_cast<std::size_t>(i)];
    if (icon.online) return icon.online();
    const RegistryIcon* r = registryIcon(i);
    return r && r->open();
}

// Takes the same order as iconOpen(): own function, registry row, then a default TimeLeft.
BaseUI::TimeLeft iconLeft(int i) {
    const BaseUI::ActivityIcon& icon = BaseUI::activityIcons()[static_cast<std::size_t>(i)];
    if (icon.left) return icon.left();
    const RegistryIcon* r = registryIcon(i);
    return r ? r->left() : BaseUI::TimeLeft{};
}

}  // namespace

// The position in this table is an icon's identity: the registry rows, the label order and the
// cases 0 and 4 in refreshTimes(), and State::activities all use it. A row gives the widget, its
// caption label, the caption's text key and the button, then optionally the tap, the open test and
// the time left. A new icon also needs its index in kLabelOrder, where a missing entry would
// silently become a second 0.
const std::array<BaseUI::ActivityIcon, BaseUI::ACTIVITY_COUNT>& BaseUI::activityIcons() {
    static const std::array<ActivityIcon, ACTIVITY_COUNT> icons{{
        {"btn_limitwar", "txt_name", "btn_limitwar", "btn_war", LimitWarPanel::openFromHarbour, ActivitySystem::getLimitWarFlag, limitWarLeft},
        {"btn_recharge_every", "name", "btn_recharge_every", "btn", ActivityLikeRecharge::openFromHud, ActivitySystem::getRechargeEveryDayFlag, rechargeEveryLeft},
        {"btn_qingrenjie", "name", "btn_qing_ren_jie", "btn", ActivitySystem::openValentinesDayPanel},
        {"btn_hong_bao", "name", "btn_hong_bao", "btn", ActivitySystem::openRedBagPanel},
        {"btn_fl", "name_1", "btn_czactivity", "btn", openRechargeRewards, ActivitySystem::getStartFlag, rechargeRewardsLeft},
        {"btn_next_day", "name", "btn_next_day", "btn", ActivityNextDayPanel::openFromHarbour, nextDayOpen, nextDayLeft},
        {"btn_gem_activity", "txt_name", "btn_gemactivity", "btn_war", ActivtyGemPanel::open, YYActivitySystem::getZuanshiIsOpenFlag, YYActivitySystem::getZuanshiTime},
        {"btn_money_rank", "name", "panel_yy_activite_title_1", "btn", MoneyRankPanel::openFromHud, YYActivitySystem::getTHRankIsOpenFlag, YYActivitySystem::getTHRankTime},
        {"btn_duihuan", "name", "panel_yy_activite_title_2", "btn", SuperDHPanel::openFromHud, YYActivitySystem::getDHSuperIsOpenFlag, YYActivitySystem::getDHSuperTime},
        {"btn_seven_day", "name", "panel_yy_activite_title_3_3", "btn", SevenDaySystem::OpenPanel, YYActivitySystem::getSevenDayIsOpenFlag, YYActivitySystem::getSevenDayTime},
        {"btn_tanbao", "name", "panel_yy_activite_title_4", "btn"},
        {"btn_shenjiang", "name", "panel_yy_activite_title_5", "btn"},
        {"btn_lucky", "name", "panel_yy_activite_title_6", "btn"},
        {"btn_1111", "name", "panel_yy_activite_title_7", "btn", Activity1111Panel::open, YYActivitySystem::getActivity11IsOpenFlag, YYActivitySystem::getActivity11Time},
        {"btn_luck_girl", "name", "panel_yy_activite_title_8", "btn", LuckGirlSystem::openFromHarbour, LuckGirlSystem::isOnline, LuckGirlSystem::timeLeft},
        {"btn_christmasTree", "name", "panel_yy_activite_title_9", "btn", ChristmasTreePanel::openFromHarbour, YYActivitySystem::getChristmasTreeIsOpenFlag, YYActivitySystem::getChristmasTreeTime},
        {"btn_christmasTreature", "name", "panel_yy_activite_title_10", "btn", ChristmasTreasurePanel::openFromHarbour, YYActivitySystem::getChristmasTreatureIsOpenFlag, YYActivitySystem::getChristmasTreatureTime},
        {"btn_zhaocaimao", "name", "panel_yy_activite_title_11", "btn", SocketSender::DceLuckyCatDataRequest, ZhaocaimaoSystem::isOnline, ZhaocaimaoSystem::timeLeft},
        {"btn_baoxiangdh", "name", "panel_yy_activite_title_13", "btn"},
        {"btn_denglufanpai", "name", "panel_yy_activite_title_14", "btn"},
        {"btn_laohuji", "name", "panel_yy_activite_title_15", "btn", LaohujiSystem::OpenPanel, LaohujiSystem::isOnline, LaohujiSystem::timeLeft},
        {"btn_limitCaptain", "name", "panel_limit_captain_txt_8", "btn"},
        {"btn_cjzj", "name", "panel_yy_activite_title_12", "btn", PayShipModelPanel::openFromHarbour, PayShipModelPanel::isOnline, PayShipModelPanel::timeLeft},
        {"btn_xffl", "name", "btn_xffl", "btn", openSpendingRebate},
    }};
    return icons;
}


void BaseUI::load() {
    // A fresh State has the four prompt flags at true, so no offer is due until an event sets one
    // to false.
    st() = State{};
    // Badges that screens and records of other features redraw; each does nothing while no HUD is up.
    EventManager::addEventListener(EventDefines::EVENT_ACTIVITY_FALG, [] {
        ShowActivityCanUse();
        ShowActivityOilCanUse();
    });
    EventManager::addEventListener(EventDefines::EVENT_CHAT_FALG, [] { ShowChatCanUse(); });
    EventManager::addEventListener(EventDefines::EVENT_MONTH_CARD_FALG, [] { ShowMonthCanUse(); });
    EventManager::addEventListener(EventDefines::EVENT_MILITARY_FALG, [] { ShowMilitaryCanUse(); });
    EventManager::addEventListener(EventDefines::EVENT_GUARD_FALG, [] { ShowGuardCanUse(); });
    // The number that comes with the event is not used: the mark is worked out afresh from
    // CanUseSystem.
    EventManager::addEventListener(EventDefines::EVENT_QUESTION_FALG, [](const long long&) { ShowQuestionCanUse(); });
    EventManager::addEventListener(EventDefines::EVENT_SHOP_FALG, [] { ShowShopCanUse(); });
    // The one-time offers the server makes due, made at the HUD's next build.
    EventManager::addEventListener(EventDefines::EVENT_PAPER_FIRST_FLAG, [] { setOwnedPaperFirstFlag(false); });
    EventManager::addEventListener(EventDefines::EVENT_MEDAL_FIRST_FLAG, [] { setOwnedMedalFirstFlag(false); });
    EventManager::addEventListener(EventDefines::EVENT_FORMATION_FIRST_FLAG,
                                   [] { setOwnedFormationFirstFlag(false); });
    EventManager::addEventListener(EventDefines::EVENT_CAPTAIN_FIRST_FLAG, [] { setJianZhangFirstFlag(false); });
    EventManager::addEventListener(EventDefines::EVENT_BAG_FLAG, [] { ShowBagCanUse(); });
    EventManager::addEventListener(EventDefines::EVENT_PART_FLAG, [] { ShowPartCanUse(); });
    EventManager::addEventListener(EventDefines::EVENT_SOLDIER_FLAG, [] { ShowSoldierCanUse(); });
    EventManager::addEventListener(EventDefines::EVENT_MONTH_SIGN_FLAG, [] { ShowMonthSignCanUse(); });
    // The event icons, which the registry's switches and the server's opening time lay out again.
    EventManager::addEventListener(EventDefines::EVENT_YY_ACTIVITY_FLAG, [] { ShowYYActiveCanShow(); });
    EventManager::addEventListener(EventDefines::EVENT_START_TIME_REFRESH, [] { ShowYYActiveCanShow(); });
    // onAward() only records the change. The button itself is redrawn by the next update(), so the
    // event may also come while no HUD is up.
    EventManager::addEventListener(EventDefines::EVENT_AWARD_FALG, [](const bool& any) {
        onAward(any);
    });
}

BaseUI* BaseUI::current() { return st().current; }

// Null if the layout did not load or has no such group; widget() passes that null on to its
// callers.
engine::Node* BaseUI::group(std::string_view name) const { return m_root ? m_root->getChild(name) : nullptr; }

// Walks the path one name at a time: for "btn_vip/txt_name" it finds btn_vip in the group and then
// searches for txt_name inside that widget only, so equal names under different icons do not
// clash. An empty path gives the group itself, and a step that is not found gives null.
engine::Node* BaseUI::widget(std::string_view groupName, std::string_view path) const {
    engine::Node* n = group(groupName);
    while (n && !path.empty()) {
        const auto slash = path.find('/');
        n = toolkit::findWidget(n, path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return n;
}

// A wrong path, or a widget that is not a button, is logged and skipped, so a change in the layout
// costs one button and not the HUD. setLabel() passes over such a miss without a log line.
void BaseUI::wire(std::string_view groupName, std::string_view path, std::function<void()> fn) {
    auto* b = dynamic_cast<engine::Button*>(widget(groupName, path));
    if (!b) {
        platform::Log::writef("BaseUI: {} has no button {}/{}", LAYOUT, groupName, path);
        return;
    }
    b->onClicked([fn = std::move(fn)](engine::Button&) { fn(); });
}

void BaseUI::setLabel(std::string_view groupName, std::string_view path, const std::string& text) {
    if (auto* l = dynamic_cast<engine::Label*>(widget(groupName, path))) l->setString(text);
}

BaseUI::BaseUI() {
    ShareSystem::setFirstGameTime();
    // The atlases go in ahead of the layout, so that their frames are on hand for the widgets it
    // creates.
    GuiManager::addResource(atlases());
    m_root = LayoutLoader::load(std::string(Config::LAYOUT_PATH) + LAYOUT);
    m_container->setName("baseUI");
    // Without a layout the HUD stays an empty container and is not made current. Its update() then
    // returns at once, because current() is not this object.
    if (!m_root) return;
    m_container->addChild(m_root);
    GlobalSystem::setUIFromFreeSizeWindow(m_root.get());

    // Has to be set before the build steps: ShowYYActiveCanShow(), ShowMonthCard() and
    // refreshMenuFlags(), which they call, find the HUD through current().
    st().current = this;
    buildPlayerBar();
    buildPrompts();
    buildActivities();
    buildTopRight();
    buildBottomLeft();
    buildMenu();
    buildMainButtons();
    // These calls have to follow buildMenu(), which hides hav_flag_1 to hav_flag_6 and the shop
    // flag; run earlier, their results would be wiped out.
    ShowPartCanUse();
    ShowBagCanUse();
    ShowActivityCanUse();
    ShowGuardCanUse();
    ShowSoldierCanUse();
    ShowShopCanUse();
    ShowMonthCanUse();
    ShowMilitaryCanUse();
    reportToChannel();
    CampBattleSystem::checkNeedUpdate();
    GlobalCampBattleSystem::checkNeedUpdate();
    // Fills in names, amounts and times at once instead of showing the layout's own texts until
    // the first regular call.
    update();
}

BaseUI::~BaseUI() { clear(); }

void BaseUI::buildPlayerBar() {
    setLabel("topLeft", "txt_userName", "");
    setLabel("topLeft", "txt_fighting_capacity", "0");
    // An amount is right as it stands: a long one is drawn smaller until it fits its box on one
    // line, never wrapped out of it over the pictures beside and below it.
    for (const char* amount : {"txt_fighting_capacity", "txt_oil", "txt_gold", "txt_gem"}) Amount::fit(widget("topLeft", amount));
    if (auto* camp = dynamic_cast<engine::Sprite*>(widget("topLeft", "zhenying"))) {
        const int c = PlayerOptData::getCamp();
        // Camps 1 and 2 are tested by number, and every other value takes the Glory picture.
        camp->setSpriteFrame(c == 1 ? "#Justice-insets.png" : c == 2 ? "#Iron-insets.png" : "#Glory-insets.png");
        camp->setScale(0.6f);
    }
    wire("topLeft", "oil_btn", [] { OilPanel::open(); });
    wire("topLeft", "gem_btn", [] { VipPayPanel::open(); });
    wire("topLeft", "gold_btn", gated(SUPPLY_LEVEL, [] { SupplySystem::openPanel(); }));
    wire("topLeft", "btn_vip/btn_vip", [] { VipIntroducePanel::open(); });
    // The ticker strip clips what scrolls across it; its origin is its bottom-left corner.
    st().huadong = widget("topLeft", "huadong");
    // With a bottom-left origin, minus half the size centres the strip on its parent's origin: a
    // strip of 400 x 30 goes to (-200, -15). showRadio() sets the same y again before each
    // broadcast.
    if (engine::Node* strip = st().huadong)
        strip->setPosition(-strip->contentSize().width / 2, -strip->contentSize().height / 2);
    // The number has to be drawn here although update() draws it too: update() does so only when
    // the level differs from State::vipShown, which outlives a HUD. A second HUD at an unchanged
    // level would otherwise get no number.
    if (engine::Node* vip = widget("topLeft", "btn_vip/txt_name")) {
        vip->removeAllChildren();
        auto num = engine::BitmapLabel::create(std::to_string(PlayerOptData::getViplevel()),
                                               std::string(Config::RES_PATH) + "fnt/vip_number.fnt");
        // Anchored at the middle of its left edge, so a second digit extends the number to the
        // right and leaves its start in place.
        num->setAnchorPoint({0, 0.5f});
        num->setScale(0.8f);
        vip->addChild(num);
    }
    wire("topLeft", "btn_junxian/btn_vip", [] { MilitarySystem::open(); });
    if (engine::Node* mark = widget("topLeft", "btn_junxian/vip_img")) {
        mark->removeAllChildren();
        auto pic = engine::Sprite::create(std::string(Config::UI_PATH) + "ui_common/Indication-marks_03" +
                                          std::string(Config::RES_FORMAT));
        pic->setScale(0.5f);
        mark->addChild(pic);
        // Stays hidden until ShowMilitaryCanUse() sets it at the end of the constructor.
        mark->setVisible(false);
    }
}

// An offer is due while its flag is false. If the paper offer is due at level 19, it is passed
// over with the flag left alone, so it comes up when a HUD is built at level 20 or higher.
void BaseUI::buildPrompts() {
    State& s = st();
    const int level = PlayerOptData::getLevel();
    struct Prompt {
        // Points into the State and not at a copy, so that an offer spent here stays spent for
        // later HUDs.
        bool* flag;
        // The lowest level at which the offer is made; 0 sets no limit.
        int level;
        const char* text;
        const char* ok;
        std::function<void()> action;
    };
    const Prompt prompts[] = {
        {&s.paperPrompt, 20, "panel_atlas_main_panel_buff_txt_show_18", "panel_atlas_main_panel_buff_txt_show_19",
         [] { AtlasSystem::open(1); }},
        {&s.medalPrompt, 40, "panel_atlas_main_panel_buff_txt_show_20", "panel_atlas_main_panel_buff_txt_show_19",
         [] { AtlasSystem::open(2); }},
        {&s.formationPrompt, 0, "panel_formation_windWord5", "panel_formation_get_1",
         [] { MarineSystem::SetMarineSystem_Open(true, true); }},
        {&s.captainPrompt, 0, "panel_formation_windWord8", "panel_formation_get_1",
         [] { JianZhangSystem::openHall(); }},
    };
    // The order of the table decides which of several due offers gets the alert.
    for (const Prompt& p : prompts) {
        if (*p.flag || level < p.level) continue;
        *p.flag = true;
        // Refused while another alert is open; the flag stays spent all the same.
        AlertFrame::open(lang(p.text), lang(p.ok), lang("panel_rank_txt_comment_1"), p.action);
    }
}

void BaseUI::buildActivities() {
    // The five places from left to right in the row's own order. Their x values are stored before
    // RefreshHuoDongPos() packs the visible buttons into them; it goes by place, so a button may
    // land on the x that another had in the layout.
    const char* slots[] = {"btn_limt_active", "btn_yueqian", "btn_pacific", "btn_global_pacific", "btn_biwu"};
    for (std::size_t i = 0; i < 5; ++i)
        if (engine::Node* n = widget("topLeft", slots[i])) m_slotX[i] = n->position().x;

    setLabel("topLeft", "btn_limt_active/name", lang("btn_yy_limt_active"));
    wire("topLeft", "btn_limt_active/btn", [] {
        BaseUI* ui = current();
        // The first backdrop's visibility is the list's open state, so a tap asks for the
        // opposite. A missing backdrop counts as folded, and the tap then opens.
        engine::Node* bg = ui ? ui->widget("topLeft", "list_bg") : nullptr;
        resetActivityPos(!(bg && bg->isVisible()));
    });
    setLabel("topLeft", "btn_yueqian/name", lang("panel_monthSignIn_title"));
    wire("topLeft", "btn_yueqian/btn", [] { openWelfare(ActivitySystem::Mode::MonthSignIn); });
    setLabel("topLeft", "btn_biwu/name", lang("btn_biwu_text"));
    wire("topLeft", "btn_biwu/btn", [] { BiwuSystem::StarBiwuSystem(); });
    setLabel("topLeft", "btn_pacific/name", lang("panel_active_game_campBattle_title"));
    wire("topLeft", "btn_pacific/btn", [] { CampBattleSystem::enter(); });
    setLabel("topLeft", "btn_global_pacific/name", lang("panel_active_game_globalCampBattle_title"));
    wire("topLeft", "btn_global_pacific/btn", [] { GlobalCampBattleSystem::enter(); });
    // Hidden at first; RefreshHuoDongPos() shows those in use on the first update().
    for (const char* n : {"btn_limt_active", "btn_yueqian", "btn_biwu", "btn_pacific", "btn_global_pacific"})
        show(widget("topLeft", n), false);

    for (int i = 0; i < ACTIVITY_COUNT; ++i) {
        const ActivityIcon& icon = activityIcons()[static_cast<std::size_t>(i)];
        engine::Node* n = widget("topLeft", icon.widget);
        if (!n) continue;
        n->setVisible(false);
        setLabel("topLeft", std::string(icon.widget) + "/" + icon.label, lang(icon.labelKey));
        // The countdown's block wraps at 100 points but lets a character run past; drawn at nine
        // tenths it stays inside the icon's 105-point cell.
        if (engine::Node* time = n->getChildByName("time")) time->setScale(kTimeScale);
        const RegistryIcon* r = registryIcon(i);
        // The icon's own function wins over the registry row's. Icon 10 has none of its own, so
        // its button runs TanbaoSystem::openFromHome.
        void (*open)() = icon.open ? icon.open : r ? r->tap : nullptr;
        // The button is wired even if neither table gave a function; a tap then does nothing. Only
        // a plain function pointer is captured, so the handler does not depend on this HUD.
        wire("topLeft", std::string(icon.widget) + "/" + icon.tap, [open] {
            if (open) open();
        });
    }
    if (auto* b = dynamic_cast<engine::Button*>(widget("topLeft", "btn_seven_day/btn")))
        b->setImages("#New-Year's-day7-butte_03.png", "#New-Year's-day7-butte-prees.png", "");
    if (auto* b = dynamic_cast<engine::Button*>(widget("topLeft", "btn_christmasTree/btn")))
        b->setImages("#Wishing-tree_03.png", "#Wishing-tree-prees_03.png", "");
    if (auto* b = dynamic_cast<engine::Button*>(widget("topLeft", "btn_christmasTreature/btn")))
        b->setImages("#Treasure-for_03.png", "#Treasure-for-prees_03.png", "");
    if (engine::Node* effect = widget("topLeft", "btn_xffl/effect")) {
        effect->removeAllChildren();
        // This atlas is not part of atlases(), which is why clear() drops it with a call of its
        // own.
        GuiManager::addResource({std::string(Config::UI_PATH) + "ui_main/btn_xffl"});
        auto anim = engine::FrameAnimation::create("btn_xffl_", 1, 14, 0.8, engine::FrameAnimation::Mode::Forever);
        anim->setEffect(true);  // a glow: without its art no tile over the icon's caption and time
        anim->setPosition(-20, 5);
        effect->addChild(anim);
    }
    // The backdrops have to be hidden before the call below, which takes the visibility of list_bg
    // for the list's state; in this order a new HUD starts with the list folded.
    for (const char* bg : {"list_bg", "list_bg2", "list_bg3"}) show(widget("topLeft", bg), false);
    ShowYYActiveCanShow();
}

void BaseUI::buildTopRight() {
    if (engine::Node* tr = group("topRight")) tr->setPosition(tr->position() + engine::Vec2{0, -10});
    setLabel("topRight", "txt_pay", lang("btn_pay"));
    if (engine::Node* pay = widget("topRight", "btn_pay")) {
        pay->setTouchEnabled(true);
        // The panel opens as the touch begins and not on its release; the other phases cause no
        // action.
        pay->setTouchHandler([](engine::Node&, const engine::Touch& t) {
            if (t.phase == engine::TouchPhase::Began) VipPayPanel::open();
            return true;
        });
    }
    State& s = st();
    engine::Node* award = widget("topRight", "btn_award_center");
    // Read before ShowMonthCard() below, which may move the button to the month card's place. Once
    // stored, the value is not overwritten by a later HUD.
    if (award && !s.awardPos) s.awardPos = award->position();
    setLabel("topRight", "btn_award_center/name", lang("BaseUI_AwardCenter_BTN"));
    wire("topRight", "btn_award_center/btn", [] { AwardCenterSystem::openPanel(); });
    if (engine::Node* btn = widget("topRight", "btn_award_center/btn")) {
        using namespace engine;
        // Swells to 1.1 and shrinks back in 0.4 s each way, so the button beats once every 0.8 s.
        btn->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.4, 1.1f), ScaleTo::create(0.4, 1.0f))));
    }
    // Awards may have come or gone while no HUD was up, so the visibility is taken from the State
    // and not from the layout.
    show(award, s.hasAwards);
    ShowMonthCard();
    // Registered with this as the owner, so that clear() can remove it, whereas the listeners of
    // load() belong to no HUD.
    EventManager::addEventListener(EventDefines::EVENT_MONTH_CARD_REFRESH, this, [] { ShowMonthCard(); });
}

void BaseUI::buildBottomLeft() {
    setLabel("bottomLeft", "btn_shop/txt_name", lang("btn_shop"));
    wire("bottomLeft", "btn_shop/btn_shop", [] { ShopSystem::openShop(); });
    if (auto* flag = dynamic_cast<engine::Sprite*>(widget("bottomLeft", "chat_flag"))) {
        flag->setVisible(false);
        auto anim = std::make_shared<engine::Animation>();
        // Twenty frames of 0.04 s make a loop of 0.8 s. It is started once here; afterwards
        // ShowChatCanUse() only switches the flag's visibility.
        anim->delayPerFrame = 0.04;
        for (int i = 1; i <= 20; ++i)
            anim->frames.push_back(engine::SpriteFrameCache::instance().getOrPlaceholder("chat_flag_" + std::to_string(i) + ".png"));
        flag->runAction(engine::RepeatForever::create(engine::Animate::create(anim)));
    }
    if (engine::Node* bg = widget("bottomLeft", "btn_chat/bg")) bg->setScale(0.86f);
    setLabel("bottomLeft", "btn_chat/txt_name", lang("panel_chat_icon"));
    wire("bottomLeft", "btn_chat/btn_chat", [] {
        ChatPanel::open(CanUseSystem::getChatUseFlag() ? ChatPanel::TAB_PERSONAL : ChatPanel::TAB_WORLD);
    });
}

void BaseUI::buildMenu() {
    setLabel("bottomRight", "sys_btn/bag_btn/txt_name", lang("btn_paper"));
    wire("bottomRight", "sys_btn/bag_btn/btn_paper", [] { PaperSystem::requestExchange(); });
    setLabel("bottomRight", "sys_btn/medal_btn/txt_name", lang("btn_medal"));
    wire("bottomRight", "sys_btn/medal_btn/btn_medal", [] { MedalDataLib::open(); });
    setLabel("bottomRight", "sys_btn/friends_btn/name", lang("btn_friends"));
    wire("bottomRight", "sys_btn/friends_btn/btn", gated(FRIENDS_LEVEL, [] { FriendsSystem::open(); }));
    setLabel("bottomRight", "sys_btn/supply_btn/name", lang("btn_supply"));
    wire("bottomRight", "sys_btn/supply_btn/btn", gated(SUPPLY_LEVEL, [] { SupplySystem::openPanel(); }));
    setLabel("bottomRight", "sys_btn/tj_btn/comment", lang("btn_tujian"));
    wire("bottomRight", "sys_btn/tj_btn/atlen", [] { AtlasSystem::open(1); });
    setLabel("bottomRight", "sys_btn/gongneng_btn/name", lang("btn_gongneng"));
    wire("bottomRight", "sys_btn/gongneng_btn/btn", [] {
        // The HUD is looked up at the tap and not captured, so the handler leaves a HUD alone once
        // clear() has withdrawn it.
        if (BaseUI* ui = current()) ui->onFunctionToggle();
    });
    wire("bottomRight", "sys_btn/open_btn/btn", [] {
        if (BaseUI* ui = current()) ui->onOpenMenu();
    });
    setLabel("bottomRight", "gongneng_btn/mail_btn/name", lang("ui_main_mail"));
    wire("bottomRight", "gongneng_btn/mail_btn/btn", [] { EmailSystem::open(); });
    setLabel("bottomRight", "gongneng_btn/gl_btn/txt_name", lang("btn_gonglue"));
    wire("bottomRight", "gongneng_btn/gl_btn/btn_help", [] { StrategyPanel::create(); });
    setLabel("bottomRight", "gongneng_btn/sys_btn/name", lang("ui_main_sys"));
    wire("bottomRight", "gongneng_btn/sys_btn/btn", [] { SystemSetingPanel::create(); });

    show(widget("bottomRight", "sys_btn/open_btn/img_2"), false);
    // The menu starts folded. onOpenMenu() repeats these names to show them, so a new menu button
    // has to go into both lists.
    for (const char* n : {"bg", "bag_btn", "tj_btn", "medal_btn", "friends_btn", "supply_btn", "gongneng_btn"})
        show(widget("bottomRight", std::string("sys_btn/") + n), false);
    // These four names are repeated in onOpenMenu() and onFunctionToggle() and have to stay the
    // same in all three places.
    for (const char* n : {"mail_btn", "gl_btn", "sys_btn", "bg"})
        show(widget("bottomRight", std::string("gongneng_btn/") + n), false);
    // This picture's rotation is the menu's state: menuOpen() reads 0 as folded.
    if (engine::Node* img = widget("bottomRight", "sys_btn/open_btn/img")) img->setRotation(0);
    if (engine::Node* arrow = widget("bottomRight", "sys_btn/gongneng_btn/img")) {
        arrow->setRotation(0);
        arrow->setVisible(false);
    }
    EventManager::addEventListener(EventDefines::EVENT_MAIN_UI_FALG, this, [] { refreshMenuFlags(); });
    // Comes after the rotation and visibility set above, because it reads them through menuOpen()
    // and functionOpen().
    refreshMenuFlags(true);
    for (int i = 1; i <= 6; ++i) show(widget("bottomRight", "hav_flag_" + std::to_string(i)), false);
    show(widget("bottomLeft", "shop_flag"), false);
}

void BaseUI::buildMainButtons() {
    setLabel("bottomRight", "btn_huodong/name", lang("ui_main_activity"));
    show(widget("bottomRight", "btn_huodong"), true);
    wire("bottomRight", "btn_huodong/btn", [] {
        ActivitySystem::setActivityPanelFlag(true);
        ActivitySystem::getBrothersCode();
        // As in openWelfare(), the panel's flag is set first and the data is asked for last.
        SocketSender::ActivityData();
    });
    addSkeleton(widget("bottomRight", "btn_huodong/ain_note"), "huodong_tx", "huodong", {5, 8});
    setLabel("bottomRight", "btn_ship/btn_name", lang("btn_ship"));
    show(widget("bottomRight", "btn_ship"), true);
    // The hub opens on the first arena reply; the stage list brings the pirate and transport counts.
    wire("bottomRight", "btn_ship/btn", gated(ARENA_LEVEL, [] {
        ArenaSystem::SetOpenArenaPanel(true);
        SocketSender::enterCampaign(3, 0);
        SocketSender::enterArena();
    }));
    addSkeleton(widget("bottomRight", "btn_ship/ain_note"), "skeleton_and_texture", "zhengba", {0, 0});
    setLabel("bottomRight", "btn_science/txt_name", lang("btn_science"));
    wire("bottomRight", "btn_science/btn_science", [] { PartsSystem::requestOpen(); });
    setLabel("bottomRight", "btn_dec/txt", lang("btn_dec"));
    wire("bottomRight", "btn_dec/btn", [] {
        // Asked again at each tap, so a feature unlocked since the HUD was built opens without a
        // rebuild.
        if (!DecorationDataSystem::unlock()) GlobalSystem::toastKey("btn_dec_tips");
        else DecorationGenerateSystem::openPanel(false);
    });
    // The list is requested at build only for a player who has the feature; a locked one causes no
    // request.
    if (DecorationDataSystem::unlock()) SocketSender::DecList();
    setLabel("bottomRight", "btn_marine/txt_name", lang("btn_marine"));
    wire("bottomRight", "btn_marine/btn_marine", [] {
        busy(1);
        MarineSystem::SetMarineSystem_Open(true);
    });
    setLabel("bottomRight", "btn_paper/txt_name", lang("btn_warehouse"));
    wire("bottomRight", "btn_paper/btn_warehouse", [] {
        WarehouseSystem::SetWarehouseSystem_Open(true);
        SocketSender::getBagItemData();
    });
    setLabel("bottomRight", "btn_campaign/txt_name", lang("btn_campaign"));
    wire("bottomRight", "btn_campaign/btn_campaign", [] {
        // The loading frame goes up before the request is sent, so the wait is covered from its
        // start.
        busy(1);
        SocketSender::enterMainWorld();
    });
}

void BaseUI::reportToChannel() {
    // On every other channel the function ends here, before the Java helper is called.
    if (StartUp::globals().LOGIN_CHANNEL != StartUp::UC_SERVER) return;
    namespace kv = platform::KeyValueStore;
    const std::string cls = "com/tolvane/games/velmora/UCHelper";
    // The JNI signature of a method that takes one String and returns nothing. The five setters
    // share it, which is why the level goes over as text; the closing call has no argument and
    // uses "()V".
    const std::string sig = "(Ljava/lang/String;)V";
    const std::pair<const char*, std::string> calls[] = {
        {"setUserId", IODefines::uid()},
        {"setUserName", PlayerOptData::getName()},
        {"setUserLevel", std::to_string(PlayerOptData::getLevel())},
        {"setZoneId", kv::getString(std::string(LoginSystem::REGION))},
        {"setZoneName", kv::getString(std::string(LoginSystem::REGIONNAME))},
    };
    for (const auto& [method, value] : calls) platform::HostBridge::callStaticMethod(cls, method, {value}, sig);
    // Comes last, once the five values have been handed over.
    platform::HostBridge::callStaticMethod(cls, "ucSdkSubmitExtendData", {}, "()V");
}

// --- menu -------------------------------------------------------------------------------------

bool BaseUI::menuOpen() const {
    engine::Node* img = widget("bottomRight", "sys_btn/open_btn/img");
    // Each tap adds 180 degrees, so only the remainder counts: 180 and 540 leave 180 and mean
    // open, 0 and 360 leave 0 and mean folded. These values are exact in a float, so comparing
    // with 0 works.
    return img && std::fmod(img->rotation(), 360.0f) != 0;
}

// Goes by the backdrop and not by the arrow's angle, so it is right after onOpenMenu() as well,
// which leaves the arrow at 180 even when it folds the group.
bool BaseUI::functionOpen() const {
    engine::Node* bg = widget("bottomRight", "gongneng_btn/bg");
    return bg && bg->isVisible();
}

void BaseUI::onOpenMenu() {
    TutorialManager::RunStep();
    engine::Node* img = widget("bottomRight", "sys_btn/open_btn/img");
    if (img) img->setRotation(img->rotation() + 180);
    // Asked after the turn, so it gives the new state. Without the picture it is false, and the
    // menu stays folded.
    const bool open = menuOpen();
    for (const char* n : {"bg", "bag_btn", "tj_btn", "medal_btn", "friends_btn", "supply_btn", "gongneng_btn"})
        show(widget("bottomRight", std::string("sys_btn/") + n), open);
    for (const char* n : {"mail_btn", "gl_btn", "sys_btn", "bg"})
        show(widget("bottomRight", std::string("gongneng_btn/") + n), open);
    engine::Node* arrow = widget("bottomRight", "sys_btn/gongneng_btn/img");
    // The function group opens together with the menu, so the arrow gets the open angle. The next
    // tap on it turns it to 360, which onFunctionToggle() reads as folded.
    if (arrow) arrow->setRotation(180);
    refreshMenuFlags();
    // functionOpen() reads the backdrop switched above, so the arrow appears only with an open
    // group and goes away when the menu folds.
    show(arrow, functionOpen());
}

void BaseUI::onFunctionToggle() {
    engine::Node* arrow = widget("bottomRight", "sys_btn/gongneng_btn/img");
    bool open = false;
    if (arrow) {
        // From 180 a tap leads to 360 and folds the group; the next leads to 540 and opens it.
        // Without an arrow there is no angle to read, and the group is folded.
        arrow->setRotation(arrow->rotation() + 180);
        open = std::fmod(arrow->rotation(), 360.0f) != 0;
    }
    for (const char* n : {"mail_btn", "gl_btn", "sys_btn", "bg"})
        show(widget("bottomRight", std::string("gongneng_btn/") + n), open);
    // Has to follow the loop above, since the group's mail dot depends on functionOpen().
    refreshMenuFlags();
    show(arrow, functionOpen());
}

void BaseUI::refreshMenuFlags() { refreshMenuFlags(false); }

void BaseUI::refreshMenuFlags(bool atBuild) {
    BaseUI* ui = current();
    if (!ui) return;
    const bool menu = ui->menuOpen();
    const bool func = ui->functionOpen();
    // At build the mail counts in the player's data decide; later calls go by CanUseSystem's flag.
    const bool mail = atBuild ? (PlayerOptData::getUnreadmail() > 0 || PlayerOptData::getUngetmail() > 0)
                              : CanUseSystem::getMailUseFlag();
    const bool charge = CanUseSystem::getChargeUseFlag();
    const bool medal = CanUseSystem::getMedalUseFlag();
    const bool friends = CanUseSystem::getFriendUseFlag();
    const bool supply = CanUseSystem::getSupplyUseFlag();
    // Both groups number their dots on their own, so the group's name is part of the path. Most
    // dots are tied to an open menu or group, so that none is left standing where its button is
    // hidden.
    const auto dot = [ui](std::string_view groupPath, int n, bool on) {
        show(ui->widget("bottomRight", std::string(groupPath) + "/hav_flag_" + std::to_string(n)), on);
    };
    dot("sys_btn", 1, menu && charge);
    dot("sys_btn", 3, false);
    dot("sys_btn", 6, menu && medal);
    dot("sys_btn", 8, menu && friends);
    dot("sys_btn", 10, menu && supply);
    // Sums up the five states without regard to the menu, so it also tells the player of something
    // due while the menu is folded.
    dot("sys_btn", 7, charge || mail || medal || friends || supply);
    dot("sys_btn", 9, menu && mail);
    // Mail is marked twice: dot 9 needs only the open menu, this one the open function group.
    dot("gongneng_btn", 2, func && mail);
    dot("gongneng_btn", 4, false);
    dot("gongneng_btn", 5, false);
}

// --- prompts, award centre, month card ----------------------------------------------------------

void BaseUI::setOwnedPaperFirstFlag(bool on) { st().paperPrompt = on; }
void BaseUI::setOwnedMedalFirstFlag(bool on) { st().medalPrompt = on; }
void BaseUI::setOwnedFormationFirstFlag(bool on) { st().formationPrompt = on; }
void BaseUI::setJianZhangFirstFlag(bool on) { st().captainPrompt = on; }

// An unchanged state returns before awardChanged is set, so repeated events cause no redraw. No
// widget is touched here, which lets the event arrive without a HUD.
void BaseUI::onAward(bool hasAwards) {
    State& s = st();
    if (hasAwards == s.hasAwards) return;
    s.hasAwards = hasAwards;
    s.awardChanged = true;
}

// Goes by the month button's visibility at the moment of the call: while that is shown, the award
// button stands at its stored place, and while it is hidden, the award button moves up into the
// gap. If the layout has no month button, nothing moves.
void BaseUI::placeAwardBtn() {
    engine::Node* award = widget("topRight", "btn_award_center");
    engine::Node* month = widget("topRight", "btn_month");
    if (!award) return;
    if (month && month->isVisible()) {
        if (st().awardPos) award->setPosition(*st().awardPos);
    } else if (month) {
        award->setPosition(month->position());
    }
}

void BaseUI::refreshAwardBtn() {
    BaseUI* ui = current();
    State& s = st();
    // The test for a HUD comes before the mark is cleared, so a change that finds no HUD is kept
    // for the next one.
    if (!ui || !s.awardChanged) return;
    s.awardChanged = false;
    show(ui->widget("topRight", "btn_award_center"), s.hasAwards);
    if (s.hasAwards) ui->placeAwardBtn();
}

void BaseUI::ShowMonthCard() {
    BaseUI* ui = current();
    if (!ui) return;
    engine::Node* month = ui->widget("topRight", "btn_month");
    // An id of 0 means that there is no card to show.
    if (PlayerOptData::getMonthCardId() != 0) {
        show(month, true);
        ui->setLabel("topRight", "btn_month/txt_name", lang("btn_monthGift"));
        ui->wire("topRight", "btn_month/btn", [] { MonthCardPanel::open(); });
    } else {
        show(month, false);
    }
    ui->placeAwardBtn();
    // A store build newer than the one the version reply announced hides the month card.
    const StartUp::Globals& g = StartUp::globals();
    // A missing server build counts as older, and without a client build the test is skipped.
    // Client 12 against server 11 hides the card, 12 against 12 leaves it as it is.
    if (g.ClientBuild && (!g.ServerBuild || *g.ServerBuild < *g.ClientBuild)) show(month, false);
}

// --- red dots -----------------------------------------------------------------------------------

namespace {

// Does nothing without a HUD, which lets the static Show functions be called from events at times
// when none is up. Their conditions are still worked out, since the arguments are evaluated first.
void dot(std::string_view group, std::string_view path, bool on) {
    if (BaseUI* ui = BaseUI::current()) show(ui->widget(group, path), on);
}

}  // namespace

void BaseUI::ShowActivityCanUse() {
    // One dot stands for two sources and goes out only when both are off.
    dot("bottomRight", "hav_flag_1", CanUseSystem::getActivityYYHDUseFlag() || CanUseSystem::getActivityUseFlag());
}
void BaseUI::ShowBagCanUse() { dot("bottomRight", "hav_flag_2", CanUseSystem::getBagUseFlag()); }
void BaseUI::ShowPartCanUse() { dot("bottomRight", "hav_flag_3", CanUseSystem::getPartUseFlag()); }
void BaseUI::ShowSoldierCanUse() { dot("bottomRight", "hav_flag_4", CanUseSystem::getSoldierUseFlag()); }
void BaseUI::ShowGuardCanUse() { dot("bottomRight", "hav_flag_5", CanUseSystem::getGuardUseFlag()); }
// Its mark is the skeleton that buildMainButtons() put into the holder. Only the holder's
// visibility changes here; ShowQuestionCanUse() does the same on btn_ship.
void BaseUI::ShowActivityOilCanUse() {
    dot("bottomRight", "btn_huodong/ain_note", CanUseSystem::getActivityOilUseFlag());
}
void BaseUI::ShowQuestionCanUse() { dot("bottomRight", "btn_ship/ain_note", CanUseSystem::getGuardQuestionUseFlag()); }
void BaseUI::ShowShopCanUse() { dot("bottomLeft", "shop_flag", CanUseSystem::getShopUseFlag()); }
void BaseUI::ShowChatCanUse() { dot("bottomLeft", "chat_flag", CanUseSystem::getChatUseFlag()); }
// Switches the whole button and not a dot on it, like the two Pacific functions below.
void BaseUI::ShowMonthSignCanUse() { dot("topLeft", "btn_yueqian", CanUseSystem::getMonthUseFlag()); }
// Inverted, unlike its neighbours: the flag shows while getMonthCardGet() is false.
void BaseUI::ShowMonthCanUse() { dot("topRight", "btn_month/flag", !PlayerOptData::getMonthCardGet()); }
void BaseUI::ShowMilitaryCanUse() { dot("topLeft", "btn_junxian/vip_img", CanUseSystem::getMilitaryUseFlag()); }
void BaseUI::ShowPacificCanUse() { dot("topLeft", "btn_pacific", CampBattleSystem::isStart()); }
void BaseUI::ShowGlobalPacificCanUse() { dot("topLeft", "btn_global_pacific", GlobalCampBattleSystem::isStart()); }

// --- top row and activity list ------------------------------------------------------------------

std::vector<engine::Node*> BaseUI::topRow() { return st().topRow; }
std::vector<int> BaseUI::activityList() { return st().activities; }

void BaseUI::RefreshHuoDongPos() {
    BaseUI* ui = current();
    if (!ui) return;
    State& s = st();
    bool due = false;
    // One open event is enough for the toggle, so the search stops at the first.
    for (int i = 0; i < ACTIVITY_COUNT && !due; ++i) due = iconOpen(i);
    engine::Node* toggle = ui->widget("topLeft", "btn_limt_active");
    if (engine::Node* bg = ui->widget("topLeft", "list_bg"); bg && toggle) bg->setPositionX(toggle->position().x);
    s.topRow.clear();
    // Shows or hides a button and, if it is on and exists, appends it to the row. The order of the
    // calls below is therefore the order on the screen.
    const auto place = [&](engine::Node* n, bool on) {
        show(n, on);
        if (on && n) s.topRow.push_back(n);
    };
    place(toggle, due);
    place(ui->widget("topLeft", "btn_yueqian"), CanUseSystem::getMonthUseFlag());
    place(ui->widget("topLeft", "btn_biwu"), BiwuSystem::getBiwuCanUse());
    place(ui->widget("topLeft", "btn_pacific"), CampBattleSystem::isStart());
    place(ui->widget("topLeft", "btn_global_pacific"), GlobalCampBattleSystem::isStart());
    // The n-th visible button takes the n-th stored x, so hidden ones leave no gap. With only the
    // toggle, btn_biwu and btn_pacific on, these take m_slotX[0], [1] and [2].
    for (std::size_t i = 0; i < s.topRow.size() && i < ui->m_slotX.size(); ++i) s.topRow[i]->setPositionX(ui->m_slotX[i]);
    // Follows the placing because the icon grid is centred on the toggle's x.
    ShowYYActiveCanShow();
}

void BaseUI::ShowYYActiveCanShow() {
    BaseUI* ui = current();
    if (!ui) return;
    State& s = st();
    s.activities.clear();
    for (int i = 0; i < ACTIVITY_COUNT; ++i) {
        const bool open = iconOpen(i);
        // Open icons are only listed here, and resetActivityPos() decides whether they are seen.
        // Closed ones have to be hidden at once, because it does not visit them.
        if (open) s.activities.push_back(i);
        else show(ui->widget("topLeft", activityIcons()[static_cast<std::size_t>(i)].widget), false);
    }
    show(ui->widget("topLeft", "btn_limt_active"), !s.activities.empty());
    engine::Node* bg = ui->widget("topLeft", "list_bg");
    // The list's state is read and passed back, so a refresh neither opens nor folds it. With no
    // event open, the first backdrop is hidden as unused, so the list starts folded when an event
    // returns.
    resetActivityPos(bg && bg->isVisible());
    ShowMonthSignCanUse();
}

// Lays the listed icons out in a grid under the toggle. The rows' backdrops are sized first,
// because the icons take their y from them and their left edge from the same width. It works on
// State::activities as it stands, so the list has to be brought up to date beforehand.
void BaseUI::resetActivityPos(bool open) {
    BaseUI* ui = current();
    if (!ui) return;
    show(ui->widget("topLeft", "btn_limt_active/img"), open);
    engine::Node* bgs[3] = {ui->widget("topLeft", "list_bg"), ui->widget("topLeft", "list_bg2"),
                            ui->widget("topLeft", "list_bg3")};
    // A centred anchor lets each backdrop be placed by the toggle's x alone, whatever its width.
    for (engine::Node* bg : bgs)
        if (bg) bg->setAnchorPoint({0.5f, 0.5f});
    const auto& list = st().activities;
    const int n = static_cast<int>(list.size());
    engine::Node* toggle = ui->widget("topLeft", "btn_limt_active");
    const float x0 = toggle ? toggle->position().x : 0;
    // Rounds up: with seven icons to a row, 8 icons give (8 + 6) / 7 = 2 rows. 22 icons would give
    // 4, which the cap brings down to 3.
    const int rows = n == 0 ? 0 : std::min(ROWS, (n + ROW_ICONS - 1) / ROW_ICONS);
    // Up to one full row the backdrop is as wide as its icons; beyond that each row gets the full
    // width, even if the last is only part filled. 3 icons take 3 cells, 10 icons take 7.
    const float w = n <= ROW_ICONS ? CELL_WIDTH * static_cast<float>(n) : CELL_WIDTH * ROW_ICONS;
    // Each row's backdrop is as tall as the layout puts the rows apart, so that the rows make one
    // plate under the grid: at the row height alone an icon's caption and remaining time stood out
    // of it, over the harbour's buildings and their names.
    const float h = bgs[0] && bgs[1] ? std::max(ROW_HEIGHT, bgs[0]->position().y - bgs[1]->position().y) : ROW_HEIGHT;
    for (int r = 0; r < ROWS; ++r) {
        engine::Node* bg = bgs[r];
        if (!bg) continue;
        const bool used = r < rows;
        // An unused row is hidden even while the list is open, which matters when the list has
        // grown shorter since the last call.
        bg->setVisible(used && open);
        if (!used) continue;
        bg->setContentSize({w, h});
        bg->setPositionX(x0);
    }
    // Beyond three rows of seven there is no place in the grid: those icons stay hidden.
    for (int k = 0; k < n; ++k) {
        engine::Node* icon = ui->widget("topLeft", activityIcons()[static_cast<std::size_t>(list[static_cast<std::size_t>(k)])].widget);
        if (!icon) continue;
        const int row = k / ROW_ICONS;
        if (row >= ROWS) {
            // Hidden explicitly, because the icon may have had a visible place when fewer events
            // were open.
            icon->setVisible(false);
            continue;
        }
        const int col = k % ROW_ICONS + 1;
        icon->setVisible(open);
        // The layout's backdrops set the rows' heights on the screen; without one the icon keeps
        // its own y.
        const float y = bgs[row] ? bgs[row]->position().y : icon->position().y;
        // Counts cells from the backdrop's left edge, x0 - w / 2. As col starts at 1, this gives
        // the right edge of the cell, and ICON_OFFSET brings the icon back into it. The eighth
        // icon (k = 7) has row 1 and col 1, so it stands under the first.
        icon->setPosition(x0 - w / 2 + CELL_WIDTH * static_cast<float>(col) - ICON_OFFSET, y);
    }
}

// Null without a HUD as well as without the strip, so showRadio() needs only one test.
engine::Node* BaseUI::getHuadong() { return current() ? st().huadong : nullptr; }

void BaseUI::showRadio(const BroadcastEntry& entry) {
    engine::Node* strip = getHuadong();
    if (!strip) {
        // With nowhere to show a broadcast, the ticker is stopped and its waiting entries are
        // dropped instead of piling up until the next HUD.
        RadioSystem::setRunFlag(false);
        RadioSystem::clearList();
        return;
    }
    // The strip stands by its bottom-left corner in the ticker's clip: that is its place.
    strip->setPosition(strip->position().x, -strip->contentSize().height / 2);
    RadioSystem::showRadioToUI(entry, strip, 1);
}

// --- per second ---------------------------------------------------------------------------------

namespace {

using Runs = std::vector<std::pair<std::string, engine::Color3B>>;

// An event cell's remaining time in its 100-wide block at 18 points: a line wider than the cell
// ("Ends in 361 days") is drawn smaller so that it keeps to one line, down to a readable size,
// below which it wraps.
std::shared_ptr<ColorLabel> cellTimeBlock(const Runs& runs) {
    // Sizes are tried from 18 down to 11 points, and 11 is taken even if the text still wraps.
    constexpr float kWidth = 100, kHeight = 20, kSize = 18, kReadable = 11;
    const std::string font(Config::RES_FONT_UI_PATH);
    // Builds a new block for each trial, because a ColorLabel gets its width and font size when it
    // is created.
    const auto make = [&](float width, float size) {
        auto block = ColorLabel::create(width, kHeight, size);
        for (const auto& [text, colour] : runs) block->addString(text, font, colour);
        return block;
    };
    auto block = make(kWidth, kSize);
    if (!block->isNewLine()) return block;
    // The size at which the line is as wide as the cell, then down by half points to one that holds.
    const float natural = make(100 * kWidth, kSize)->width();
    float size = std::max(kReadable, std::floor(2 * kSize * kWidth / natural) / 2);
    // Glyph widths need not scale evenly with the size, so the estimate is tried and lowered until
    // the line holds. max() keeps the last step from passing the lower limit, which also ends the
    // loop.
    for (block = make(kWidth, size); block->isNewLine() && size > kReadable; block = make(kWidth, size))
        size = std::max(kReadable, size - 0.5f);
    return block;
}

}  // namespace

void BaseUI::refreshTimes() {
    // The labels' own order, which is not the list's: the gem bonus before the next-day gift, the
    // ship-model recharge after the Christmas tree, the consumption rebate after the treasure.
    static constexpr int kLabelOrder[ACTIVITY_COUNT] = {0,  1,  2,  3,  4,  6,  5,  7,  8,  9,  10, 11,
                                                        12, 13, 14, 15, 22, 16, 23, 17, 18, 19, 20, 21};
    const std::vector<int>& open = st().activities;
    for (int i : kLabelOrder) {
        // Goes by the list of the last ShowYYActiveCanShow(): update() calls this function before
        // RefreshHuoDongPos() makes the list anew, so an event that has just opened gets its time
        // one pass later.
        if (std::find(open.begin(), open.end(), i) == open.end()) continue;
        const ActivityIcon& icon = activityIcons()[static_cast<std::size_t>(i)];
        const std::string base = icon.widget;
        // Icon 4 has its dot put out first; it is set again further down, after
        // CheckActivityYYHD().
        if (i == 4) {
            ActivityPanel::frushYYHD();
            show(widget("topLeft", base + "/flag"), false);
            setLabel("topLeft", base + "/name_1", lang("panel_reward_txt_yyhd_4"));
        }
        if (engine::Node* holder = widget("topLeft", base + "/time")) {
            // The old block has to go before the new one is added, or the times would lie on top
            // of each other.
            holder->removeAllChildren();
            const TimeLeft t = iconLeft(i);
            // Pads to two digits and turns a negative part into 00, so an event just past its end
            // shows no minus sign: 7 gives 07, -3 gives 00.
            const auto two = [](long long v) { return (v < 10 ? "0" : "") + std::to_string(v < 0 ? 0 : v); };
            // From one day on only the number of days is shown, in green between two white texts;
            // below that a red clock, where 5 hours, 7 minutes and 3 seconds give 05:07:03.
            auto block = cellTimeBlock(t.days > 0 ? Runs{{lang("panel_reward_txt_yyhd_5"), kWhite},
                                                         {std::to_string(t.days), kGreen},
                                                         {lang("panel_reward_txt_yyhd_6"), kWhite}}
                                                  : Runs{{two(t.hours) + ":" + two(t.minutes) + ":" + two(t.seconds), kRed}});
            block->layer()->setAnchorPoint({0, 0});
            block->layer()->setPosition(15, 8);
            holder->addChild(block->layer());
        }
        if (i == 0) show(widget("topLeft", base + "/flag"), CanUseSystem::getLimitUseFlag());
        if (i == 4) {
            // The check runs before the flag is read on the next line. ShowActivityCanUse() then
            // repeats the dot on the activity button, which depends on the same flag.
            CanUseSystem::CheckActivityYYHD();
            show(widget("topLeft", base + "/flag"), CanUseSystem::getActivityYYHDUseFlag());
            ShowActivityCanUse();
        }
    }
}

void BaseUI::update() {
    // Stops a HUD that has been cleared, has been replaced by a newer one, or never became current
    // because its layout did not load.
    if (m_cleared || current() != this) return;
    // Rank insignia and rank name picture.
    const MilitaryRankRow* rank = MilitaryRankDataLib::getDataByid(PlayerOptData::getMilitaryranktype());
    if (engine::Node* mil = widget("topLeft", "military")) {
        // Rebuilt at each pass, so a change of rank shows without an event of its own.
        mil->removeAllChildren();
        if (rank && !rank->picture.empty()) {
            auto pic = engine::Sprite::create(rank->picture);
            pic->setScale(0.4f);
            mil->addChild(pic);
        }
        // The row at index 1 is taken as the lowest rank, which shows no insignia. If that row is
        // missing, the player counts as lowest and the insignia stays hidden.
        const MilitaryRankRow* first = MilitaryRankDataLib::getDataByindex(1);
        const bool lowest = !first || PlayerOptData::getMilitaryranktype() == first->id;
        mil->setVisible(!lowest);
    }
    if (engine::Node* name = widget("topLeft", "btn_junxian/txt_name")) {
        name->removeAllChildren();
        if (rank && !rank->pic_ch_s.empty())
            name->addChild(engine::Sprite::create(std::string(Config::UI_PATH) + "ui_main/" + rank->pic_ch_s));
    }
    refreshAwardBtn();
    refreshTimes();
    TextBox::set(widget("topLeft", "txt_userName"), PlayerOptData::getName());
    setLabel("topLeft", "txt_user_lvl", std::to_string(PlayerOptData::getLevel()));
    // Only an empty holder is filled, so repeated passes do not stack pictures.
    if (engine::Node* icon = widget("topLeft", "btn_vip/vip_img"); icon && icon->children().empty()) {
        auto pic = engine::Sprite::create(std::string(Config::UI_PATH) + "shop_goods/icon_vip" + std::string(Config::RES_FORMAT));
        pic->setScale(0.8f);
        icon->addChild(pic);
    }
    State& s = st();
    const int vip = PlayerOptData::getViplevel();
    // Rebuilds the number only on a change of level. vipShown starts at -1, which the first test
    // catches.
    if (s.vipShown < 0 || s.vipShown != vip) {
        s.vipShown = vip;
        if (engine::Node* holder = widget("topLeft", "btn_vip/txt_name")) {
            holder->removeAllChildren();
            auto num = engine::BitmapLabel::create(std::to_string(vip), std::string(Config::RES_PATH) + "fnt/vip_number.fnt");
            num->setAnchorPoint({0, 0.5f});
            num->setScale(0.8f);
            holder->addChild(num);
        }
    }
    setLabel("topLeft", "txt_fighting_capacity", lang("ui_main_power", std::to_string(PlayerOptData::getPower())));
    // The division drops the rest: 999999 stays as it is, 1000000 gives 1000K and 1999999 gives
    // 1999K.
    setLabel("topLeft", "txt_gold", shortAmount(PlayerOptData::getGold()));
    setLabel("topLeft", "txt_oil", std::to_string(PlayerOptData::getOil()) + "/" + std::to_string(PlayerOptData::getOilMax()));
    setLabel("topLeft", "txt_gem", shortAmount(PlayerOptData::getCash()));
    // As with the VIP icon, only an empty holder gets its picture, so the tap handler is attached
    // once and not at every pass.
    if (engine::Node* head = widget("topLeft", "headImg"); head && head->children().empty()) {
        auto pic = engine::Sprite::create(std::string(Config::RES_HEAD_PATH) + "Picture-" +
                                          std::to_string(PlayerOptData::getCamp()) + "-" +
                                          std::to_string(PlayerOptData::getHead()) + std::string(Config::RES_FORMAT));
        pic->setName("portrait");
        toolkit::onTapped(pic.get(), [] { PersonInfPanel::SetPersonInfPanel_Open(true); });
        head->addChild(pic);
    }
    // Asks the open flags again at each pass, so an event that runs out leaves the list even if
    // nothing announces it.
    RefreshHuoDongPos();
}

// The destructor calls this too, and m_cleared makes the second run return at once.
void BaseUI::clear() {
    if (m_cleared) return;
    m_cleared = true;
    // The ticker is stopped before the strip it scrolls over is destroyed.
    RadioSystem::setRunFlag(false);
    State& s = st();
    // A newer HUD may have become current already. The pointers and lists then refer to its
    // widgets and must be left alone.
    if (s.current == this) {
        s.current = nullptr;
        s.huadong = nullptr;
        s.topRow.clear();
        s.activities.clear();
    }
    SceneSystem::ScreenObject::clear();
    if (m_container) m_container->removeAllChildren();
    m_root.reset();
    // The atlases are released after the node tree that draws from them.
    GuiManager::removeResourceCache(atlases());
    GuiManager::removeResourceCache({std::string(Config::UI_PATH) + "ui_main/btn_xffl"});
    // The counterparts of the two listeners registered with this in buildTopRight() and
    // buildMenu(), so that none is left under the pointer of a destroyed HUD.
    EventManager::removeEventListener(EventDefines::EVENT_MONTH_CARD_REFRESH, this);
    EventManager::removeEventListener(EventDefines::EVENT_MAIN_UI_FALG, this);
}
