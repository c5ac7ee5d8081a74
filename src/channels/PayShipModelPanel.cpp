#include "channels/PayShipModelPanel.h"

#include "channels/PayInfoModelPanel.h"
#include "channels/VipPayPanel.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "toolkit/GlobalSystem.h"
#include "frame/MainSystem.h"
#include "frame/ModelManager.h"
#include "frame/SpriteHelpers.h"
#include "player/PlayerOptData.h"
#include "shipgrowth/PaperDataLib.h"
#include "ships/ShopSpyShipDitlPanel.h"
#include "timedevents/YYActivitySystem.h"
#include "toolkit/RulesPopup.h"
#include "toolkit/TouchRules.h"
#include "welfare/ActivityRequests.h"
#include "welfare/ActivitySystem.h"

#include <string>
#include <vector>

using Config_LocaleText::lang;

namespace {

void setText(engine::Node* root, std::string_view name, const std::string& s) {
    if (auto* l = root ? toolkit::findWidget<engine::Label>(root, name) : nullptr) l->setString(s);
}

// Frames prefix + 1..count + ".png", drawn at the sprite's own size without art, looped.
void loopFrames(engine::Sprite* sprite, const std::string& prefix, int count, double perFrame) {
    if (!sprite) return;
    auto anim = std::make_shared<engine::Animation>();
    anim->delayPerFrame = perFrame;
    const engine::Size size = sprite->contentSize();
    for (int i = 1; i <= count; ++i)
        anim->frames.push_back(engine::SpriteFrameCache::instance().getOrPlaceholder(
            prefix + std::to_string(i) + ".png", size));
    sprite->runAction(engine::RepeatForever::create(engine::Animate::create(anim)));
}

// Shows a frame at the size the layout gave the sprite, art or not.
void showFrame(engine::Sprite* sprite, const std::string& frame) {
    if (!sprite) return;
    const engine::Size size = sprite->contentSize();
    sprite->setSpriteFrame(engine::SpriteFrameCache::instance().getOrPlaceholder(frame, size));
}

const PaperRow* paperOf(int tier) {
    return PaperDataLib::getDataByPaperId(PayShipModelPanel::kTiers[static_cast<size_t>(tier - 1)].paperId);
}

}  // namespace

// --- the event screen ---------------------------------------------------------------------------

void PayShipModelPanel::load() {
    SinglePanel::load();
    MainSystem::setTickRow("PayShipModelPanel.update", [] { update(); });
}

void PayShipModelPanel::openFromHarbour() {
    ActivitySystem::setCJZJData(true, false);
    SocketSender::ActivityData();
}

bool PayShipModelPanel::isOnline() { return YYActivitySystem::isOpen(kSwitch); }

GlobalSystem::TimeLeft PayShipModelPanel::timeLeft() {
    const YYActivitySystem::TimeLeft t = YYActivitySystem::timeLeft(kSwitch);
    return {t.days, t.hours, t.minutes, t.seconds};
}

PayShipModelPanel::PayShipModelPanel()
    : SinglePanel("panel_payShipModel", 0, {"panel_password_login/panel_password_login", "panel_payShipModel/payShipModel_animation"}) {
    setShadowClose(false);
    const std::optional<ModelManager::ActivityRecord> record = ModelManager::getModelDataByID(kSwitch);

    onClicked(need<engine::Button>("closeBt"), [this] { closePanel(); });

    auto* recharge = need<engine::Button>("rechargeBt");
    toolkit::setCaption(recharge, lang("panel_activity1111_btn_pay"));
    onClicked(recharge, [] { VipPayPanel::open(); });
    if (recharge) {
        // The button's light runs under its caption.
        auto light = engine::Sprite::create();
        light->setName("light");
        light->setContentSize(recharge->contentSize());
        light->setPosition(recharge->contentSize().width / 2, recharge->contentSize().height / 2);
        light->setLocalZOrder(-1);
        recharge->addChild(light);
        loopFrames(light.get(), "payShipModel_bt", 16, 0.06);
    }

    auto* info = need<engine::Button>("infoBt");
    toolkit::setCaption(info, lang("panel_payShipModel_info"));
    onClicked(info, [] {
        if (ActivitySystem::getCJZJCharge().value_or(0) < kTiers[0].required) {
            GlobalSystem::toastKey("panel_payShipModel_notice4");
            return;
        }
        PayInfoModelPanel::open();
    });

    setText(layout(), "data",
            lang("panel_luckgirl_txt_comment_15") + (record ? YYActivitySystem::getActivityDateString(*record) : std::string()));
    m_remaining = (record ? record->endTime : 0) - PlayerOptData::getServerTime();
    setText(layout(), "own", lang("panel_payShipModel_own"));
    setText(layout(), "desc", lang("panel_payShipModel_des"));
    setText(layout(), "lastTime", "");
    if (engine::Node* rules = need("instruction")) {
        setText(layout(), "instruction", lang("panel_guildDesc_enter"));
        toolkit::onTapped(rules, guard([] { ChristmasTreeDesPanel::open(4); }));
    }
    for (int n = 1; n <= 3; ++n) buildTier(n);
    updateUI();
    ActivitySystem::setCJZJOpen(true);
}

void PayShipModelPanel::buildTier(int n) {
    engine::Node* card = need("item" + std::to_string(n));
    if (!card) return;
    const Tier& tier = kTiers[static_cast<size_t>(n - 1)];
    const PaperRow* paper = paperOf(n);
    const std::string name = paper ? paper->name : std::string();
    setText(card, "name", name);
    if (auto* p = toolkit::findWidget<engine::Button>(card, "paper")) {
        const int shipId = paper ? paper->shipId : 0;
        onClicked(p, [shipId] {
            if (shipId != 0) ShopSpyShipDitlPanel::open(shipId);
        });
    }
    if (auto* ship = toolkit::findWidget<engine::Sprite>(card, "ship")) {
        showFrame(ship, "payShipModel_ship" + std::to_string(n) + ".png");
        toolkit::onTapped(ship, guard([n] { PayBigModelPanel::open(n); }));
    }
    setText(card, "own", lang("panel_payShipModel_enough"));
    setText(card, "ownV", std::to_string(tier.required) + lang("panel_payShipModel_rigntNow"));
    setText(card, "desc",
            name + lang("panel_misteryShop_nameStr1") + "x1+" + name + lang("panel_payShipModel_model") + "x1");
    auto* get = toolkit::findWidget<engine::Button>(card, "getBt");
    if (get) {
        get->setDisabledImage("#the_gray_button.png");
        onClicked(get, [n] {
            ActivitySystem::setCJZJData(false, true);
            SocketSender::getActivityGift(kActivityId, n);
        });
    }
    m_claim[static_cast<size_t>(n - 1)] = get;
    loopFrames(toolkit::findWidget<engine::Sprite>(card, "sprite"), "payShipModel_ani", 9, 0.08);
}

void PayShipModelPanel::updateUI() {
    PayShipModelPanel* p = instance();
    if (!p) return;
    setText(p->layout(), "ownV", std::to_string(ActivitySystem::getCJZJCharge().value_or(0)));
    for (engine::Button* b : p->m_claim) {
        if (!b) continue;
        b->setEnabled(true);
        toolkit::setCaption(b, lang("panel_payShipModel_paper"));
    }
    for (int tier : ActivitySystem::getCJZJList().value_or(std::vector<int>{})) {
        if (tier < 1 || tier > 3) continue;
        if (engine::Button* b = p->m_claim[static_cast<size_t>(tier - 1)]) {
            b->setEnabled(false);
            toolkit::setCaption(b, lang("panel_payShipModel_paper1"));
        }
    }
}

void PayShipModelPanel::ShowNotice(int res) {
    static constexpr const char* kKeys[] = {"panel_reward_txt_xfhd_wind_1", "panel_christmasTreature_finish",
                                            "panel_reward_txt_xfhd_wind_3", "panel_reward_txt_xfhd_wind_4",
                                            "panel_payShipModel_notice3"};
    if (res >= 0 && res < static_cast<int>(std::size(kKeys))) GlobalSystem::toastKey(kKeys[res]);
}

void PayShipModelPanel::update() {
    if (PayShipModelPanel* p = instance()) p->tick();
}

void PayShipModelPanel::tick() {
    --m_remaining;
    if (m_remaining == 0) {
        GlobalSystem::toastKey("panel_christmasTreature_finish");
        return;
    }
    if (m_remaining < 0) return;
    const long long days = m_remaining / 86400;
    const long long hours = m_remaining % 86400 / 3600;
    const long long minutes = m_remaining % 3600 / 60;
    setText(layout(), "lastTime", lang("panel_christmasTree_last", days, hours, minutes));
}

void PayShipModelPanel::closing() {
    ActivitySystem::setCJZJOpen(false);
}

// --- the model picture --------------------------------------------------------------------------

void PayBigModelPanel::open(int tier) {
    if (tier < 1 || tier > 3) return;
    openOne(tier);
}

PayBigModelPanel::PayBigModelPanel(int tier)
    : SinglePanel("panel_payBigModel", Config::PANELTYPE_LVL_3, {"panel_payShipModel/payShipModel_animation"}), m_tier(tier) {
    setShadowClose(false);
    static constexpr const char* kTitles[3][2] = {{"panel_payShipModel_1_1", "panel_payShipModel_1_2"},
                                                  {"panel_payShipModel_2_1", "panel_payShipModel_2_2"},
                                                  {"panel_payShipModel_3_1", "panel_payShipModel_3_2"}};
    setText(layout(), "title", lang(kTitles[tier - 1][0]));
    setText(layout(), "name", lang(kTitles[tier - 1][1]));
    setText(layout(), "id", lang("panel_payShipModel_id") +
                                std::to_string(PayShipModelPanel::kTiers[static_cast<size_t>(tier - 1)].modelNo));
    setText(layout(), "scale", lang("panel_payShipModel_scale"));
    if (auto* ship = need<engine::Sprite>("ship")) {
        showFrame(ship, "payShipModel_bigShip" + std::to_string(tier) + ".png");
        ship->setScale(1.1f);
    }
    if (engine::Node* bg = need("bg")) {
        for (const char* fx : {"fireFlash", "dian"})
            if (auto p = GlobalSystem::addParticial(fx)) {
                p->setPosition(bg->contentSize().width / 2, bg->contentSize().height / 2);
                bg->addChild(p);
            }
    }
    onClicked(need<engine::Button>("closeBt"), [this] { closePanel(); });
}
