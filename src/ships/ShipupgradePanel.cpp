/*
 * Raises the level of one owned ship, by a single step or automatically, after checking the
 * player's level, gold and VIP right. The constructor draws the unchanging parts once with
 * drawFixed; drawRight draws whatever depends on level or gold and runs again on every refresh.
 * press locks both buttons and sends the request, and Wind_Words unlocks them and shows the
 * outcome. The animation flag and the listener flag are static, as they outlast a single panel.
 */
#include "ships/ShipupgradePanel.h"

#include "channels/ViplDataLib.h"

#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/AudioManager.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/FileManager.h"
#include "frame/SpriteHelpers.h"
#include "frame/Toasts.h"
#include "tutorial/TutorialManager.h"
#include "lineup/MarinePanel.h"
#include "player/PlayerOptData.h"
#include "ships/DockPanel.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipSystem.h"
#include "ships/ShipTables.h"
#include "ships/ShipViews.h"
#include "ships/ShipsDetailpanelB.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/TextBox.h"
#include "toolkit/TouchRules.h"

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

// Used for a cost above the player's gold and for the text at the top level.
constexpr engine::Color3B kRed{255, 0, 0};
constexpr engine::Color3B kGain{2, 254, 45};
constexpr float kPictureMargin = 70;

struct State {
    bool startFlag = true;  // the success animation may start
    // Keeps the item listener to a single registration however many panels are opened in turn.
    bool listening = false;
};
State& st() {
    static State s;
    return s;
}

}  // namespace

void ShipupgradePanel::load() {
    SinglePanel::load();
    // Clearing the listener flag here makes the next panel register its listener again.
    st() = State{};
}

void ShipupgradePanel::open(ShipOptData::Ptr record, int openerKind) {
    // Base data is dereferenced unchecked from the constructor on, so a record without it never
    // gets a panel.
    if (!record || !record->baseData) return;
    openOne(std::move(record), openerKind);
}

ShipupgradePanel::ShipupgradePanel(ShipOptData::Ptr record, int openerKind)
    : SinglePanel(LAYOUT, 0, {"panel_shiptransform/panel_shiptransform"}), m_record(std::move(record)), m_kind(openerKind) {
    drawFixed();
    drawRight();
    // Both buttons are switched together through this callback, so neither upgrade can be pressed
    // while the other waits for its answer.
    m_buttons.bind([this](bool on) { setButtonsTouchable(on); });
    if (!st().listening) {
        st().listening = true;
        // Captures nothing and goes through the static refresh, so an event that arrives with no
        // panel open does no harm.
        EventManager::addEventListener(EventDefines::EVENT_REFRESH_ITEM, [] { refresh(); });
    }
    TutorialManager::RunStep();
}

// Draws what a level gain does not change, such as the name, frame, nation and picture, and
// connects the buttons. The frame can stay as it is because upgrading alters the level, not the
// quality.
void ShipupgradePanel::drawFixed() {
    wireBack(*this, [this] { back(); });
    engine::Node* blue = need("btn_blue");
    setText(blue, "txt_name", lang("panel_shipupgrade_btn_autoupgrade"));
    // The flag tells the two upgrades apart: true asks for the automatic one, false for a single
    // level.
    onClicked(toolkit::findWidget<engine::Button>(blue, "btn_blue"), [this] { press(true); });
    engine::Node* red = need("btn_red");
    setText(red, "txt_name", lang("panel_shipupgrade_btn_upgrade"));
    onClicked(toolkit::findWidget<engine::Button>(red, "btn_red"), [this] { press(false); });
    // Closes only this panel, whereas the back button goes through back, which also considers the
    // opener.
    onClicked(need<engine::Button>("top"), [this] { closePanel(); });

    const ShipRow& row = *m_record->baseData;
    engine::Node* left = need("left");
    putName(at(left, "txt_ship_name"), row.name, row.quality, 460, 30, 24);
    if (engine::Node* own = at(need("right"), "txt_ship_name")) {
        TextBox::set(own, m_record->serverData.name());
        own->setColor(kWhite);
    }
    auto frame = bigBack(row.quality);
    replaceIn(at(left, "bg_img"), frame);
    replaceIn(at(left, "country_img"), FileManager::loadImg(std::string(Config::RES_ICON_PATH) + "country_" +
                                                            std::to_string(row.country) +
                                                            std::string(Config::RES_FORMAT))
                                           .sprite);
    replaceIn(at(left, "ship_type"), GlobalSystem::getShipTypeIcon(row.shipType));
    // The frame's width less the margin is passed on, for instance 330 for a frame 400 wide.
    putShipPicture(at(left, "ship_img"), m_record->modelData, frame->contentSize().width - kPictureMargin);
    if (left) {
        toolkit::onTapped(left, [this, left] {
            // Ignores a tap unless this panel is still the open one.
            if (instance() == this) openBigPicture(*m_record->baseData, at(left, "ship_img"));
        });
    }
}

// Redraws the level line, the statistics with the gain of one level, and the cost. It reads the
// level afresh from the record on each call, so it must run after the record has been updated to
// show the new one.
void ShipupgradePanel::drawRight() {
    const ShipRow& row = *m_record->baseData;
    const int level = m_record->serverData.level();
    const int quality = row.quality;
    // The number of rows in the upgrade list serves as the top level: with 100 rows a ship at
    // level 100 is finished. This holds only while the list has one row per level, counted from 1.
    const int top = static_cast<int>(ShipUpgradeLib::getUpgradeList().size());
    const bool atTop = level == top;
    engine::Node* right = getChild("right");

    auto lvl = blockIn(at(right, "lvl"), 300, 30, 22);
    if (atTop) {
        lvl->addString(lang("panel_parts_upgrade_txt_lvlmax_2"), uiFont(), kRed, false, 5, true);
    } else {
        lvl->addString(std::to_string(level), uiFont(), kWhite, false, 5, true);
        addArrow(*lvl);
        lvl->addString(std::to_string(level + 1), uiFont(), kWhite, false, 5, true);
    }

    // A fire value of -1 means the ship has no such statistic; explosion then fills the same row.
    const bool fire = row.fire != -1;
    const struct {
        const char* caption;
        const char* key;
        const char* value;
        int base;
        int rate;
    } lines[] = {
        {"comment_4", "panel_ShipsDetailpanelB_txt_comment_1", "value_4", row.hp, row.hpRate},
        {"comment_1", fire ? "panel_ShipsDetailpanelB_txt_comment_2" : "panel_ShipsDetailpanelB_txt_comment_3", "value_1",
         fire ? row.fire : row.explosion, fire ? row.fireRate : row.explosionRate},
        {"comment_2", "panel_ShipsDetailpanelB_txt_comment_4", "value_2", row.fireDef, row.fireDefRate},
        {"comment_3", "panel_ShipsDetailpanelB_txt_comment_5", "value_3", row.explosionDef, row.explosionDefRate},
    };
    for (const auto& l : lines) {
        setText(right, l.caption, lang(l.key));
        auto value = blockIn(at(right, l.value), 240, 26, 20);
        const int now = ShipDataLib::statAtLevel(l.base, l.rate, level);
        value->addString(std::to_string(now), uiFont(), kWhite, false, 5, true);
        if (!atTop) {
            value->addString(" + ", uiFont(), kWhite, false, 5, true);
            // The gain is the difference between two computed values, not the rate itself: 200 at
            // level 10 and 212 at level 11 reads "200 + 12".
            value->addString(std::to_string(ShipDataLib::statAtLevel(l.base, l.rate, level + 1) - now), uiFont(), kGain,
                             false, 5, true);
        }
    }
    setText(right, "comment_5", lang("panel_ShipsDetailpanelB_txt_comment_6"));
    // Speed does not grow with the level, so no gain follows it.
    blockIn(at(right, "value_5"), 240, 26, 20)->addString(std::to_string(row.spd), uiFont(), kWhite, false, 5, true);

    setText(at(getChild("left"), "ship_lvl"), std::to_string(level) + lang("banshuduiying_dengji_2"));
    setText(right, "quality_comment", lang("panel_ShipsDetailpanelB_txt_quality_comment"));
    setText(right, "quality", std::to_string(quality));
    setText(right, "lvl_comment", lang("panel_ShipsDetailpanelB_txt_lvl"));
    setText(right, "ship_type_comment", lang("panel_ShipsDetailpanelB_txt_type"));
    setText(right, "ship_type", GlobalSystem::getShipType(row.shipType).value_or(""));

    // An upgrade costs gold alone, so the second and third requirement rows stay hidden.
    for (const char* item : {"item2", "item3"})
        for (const char* part : {"name", "count", "icon"}) show(at(getChild(item), part), false);
    engine::Node* item1 = getChild("item1");
    // The row of the level to be reached holds the price. At the top there is none, and the whole
    // requirement is hidden.
    const ShipUpgradeRow* next = ShipUpgradeLib::getUpgradeDataByLevel(level + 1);
    for (const char* part : {"name", "icon"}) show(at(item1, part), next != nullptr);
    show(at(item1, "count"), false);
    // Must stay ahead of the cost below, which dereferences the row.
    if (!next) return;
    // The price depends on the ship's quality as well as on the level.
    const long long cost = next->costOf(quality);
    if (engine::Node* name = at(item1, "name")) {
        setText(name, costText(cost) + lang("panel_reward_txt_comment_1"));
        // The same comparison as in press: with 500 gold a cost of 500 stays white and can be
        // paid, while 501 turns red and is refused.
        name->setColor(cost > PlayerOptData::getGold() ? kRed : kWhite);
    }
    if (engine::Node* icon = at(item1, "icon")) {
        // Emptied first, as each refresh would otherwise add another frame and coin on top.
        icon->removeAllChildren();
        auto frame = QualitySystem::getItemSmallBack(5);
        sizePlaceholder(frame.get(), {84, 84});
        icon->addChild(frame);
        auto coin = FileManager::loadImg(std::string(Config::UI_COMMON_PATH) + "jinbi" + std::string(Config::RES_FORMAT)).sprite;
        sizePlaceholder(coin.get(), {60, 60});
        icon->addChild(coin);
    }
}

// Reading the red button is enough, because setButtonsTouchable switches both at once. A missing
// button counts as not touchable.
bool ShipupgradePanel::buttonsTouchable() const {
    auto* b = toolkit::findWidget<engine::Button>(getChild("btn_red"), "btn_red");
    return b && b->isEnabled();
}

void ShipupgradePanel::setButtonsTouchable(bool on) {
    // Each pair names the group and then the button inside it; here the two names are the same.
    for (const auto& [group, name] : {std::pair{"btn_blue", "btn_blue"}, std::pair{"btn_red", "btn_red"}})
        if (auto* b = toolkit::findWidget<engine::Button>(getChild(group), name)) b->setEnabled(on);
}

// Runs the checks in order and stops at the first that fails with its own message. Both kinds of
// upgrade are checked against the price of the next level only.
void ShipupgradePanel::press(bool all) {
    const int level = m_record->serverData.level();
    const ShipUpgradeRow* next = ShipUpgradeLib::getUpgradeDataByLevel(level + 1);
    // A ship may not rise above the player's level: with the player at 30, a ship at 29 can be
    // upgraded and one at 30 cannot. The missing row at the top level gives the same message, and
    // testing it here protects the cost check below.
    if (level >= PlayerOptData::getLevel() || !next) {
        GlobalSystem::toastKey("panel_shipupgrade_bottom_txt_windword_3");
        return;
    }
    if (next->costOf(m_record->baseData->quality) > PlayerOptData::getGold()) {
        GlobalSystem::toastKey("panel_shipupgrade_bottom_txt_windword_4");
        return;
    }
    if (all) {
        const VipLevelRow* vip = ViplDataLib::current();
        // The automatic upgrade needs a current VIP row that allows it; having no row counts as a
        // refusal.
        if (!vip || vip->autoShipUp != 1) {
            // This level hides the ship's level of the same name inside the block. It is placed
            // between the two halves of the message, which stays without a number if there is
            // none.
            const std::optional<int> level = ViplDataLib::getautoShipUp();
            GlobalSystem::toast(lang("panel_shipyard_shipupgrade_txt_autoupgrande_1") + (level ? std::to_string(*level) : "") +
                                lang("panel_shipyard_shipupgrade_txt_autoupgrande_2"));
            return;
        }
    }
    // Locks the buttons before the request goes out, so an answer always finds them waiting.
    m_buttons.send();
    ShipSystem::UpgradeShipByid(m_record->serverData.id(), all);
    // Only the single upgrade moves the tutorial on.
    if (!all) TutorialManager::RunStep();
}

void ShipupgradePanel::Wind_Words(int res) {
    // Comes before the instance check, so the loading frame goes away even if the panel was closed
    // before the reply came.
    LoadingFrame_NoImg_Hide();
    if (!instance()) return;
    // Unlocks the buttons for any result, so a failed upgrade can be tried again.
    instance()->m_buttons.answered();
    resultToast(res,
                {"panel_shipupgrade_bottom_txt_windword_1", "panel_shipupgrade_bottom_txt_windword_2",
                 "panel_shipupgrade_bottom_txt_windword_3", "panel_shipupgrade_bottom_txt_windword_4"},
                [] {
                    showParticle();
                    AudioManager::playSound(AudioManager::SOUND_SHIPS_SC);
                });
}

// Adds the success animation to the picture holder for one second. startFlag blocks another until
// the timer has run, so quick upgrades in a row do not stack effects.
void ShipupgradePanel::showParticle() {
    ShipupgradePanel* p = instance();
    if (!p || !st().startFlag) return;
    engine::Node* holder = at(p->getChild("left"), "ship_img");
    if (!holder) return;
    const std::string base = std::string(Config::UI_PATH) + "panel_shipupgrade/jianchuanshengji";
    auto effect = GlobalSystem::addAnimationByBone(base + std::string(Config::RES_FORMAT), base + ".plist", base + ".xml",
                                                   "jianchuanshengji", true);
    effect->setName("upgrade_effect");
    effect->setScale(1);
    effect->play("normal");
    holder->addChild(effect);
    st().startFlag = false;
    // The timer holds the effect weakly, so it neither prolongs the node's life nor touches one
    // that has been destroyed.
    std::weak_ptr<engine::Node> weak = effect;
    p->layout()->scheduleOnce(
        [weak](double) {
            if (auto e = weak.lock()) e->removeFromParent();
            st().startFlag = true;
        },
        1.0);
}

// Only the changing part is redrawn; the picture and a running animation in the left group are
// left alone.
void ShipupgradePanel::refresh() {
    if (instance()) instance()->drawRight();
}

void ShipupgradePanel::back() {
    // Opened from the ship card, the card and the line-up supply the functions handed to goBack;
    // for any other kind the dock does.
    if (m_kind == detail) goBack(*this, {ShipsDetailpanelB::onBackBtnClicked, MarinePanel::onCloseBtnClicked});
    else goBack(*this, {DockPanel::onCloseBtnClicked});
}

void ShipupgradePanel::closing() {
    // The timer that would set this belongs to the layout of the closing panel, so the flag is
    // restored here for the next one.
    st().startFlag = true;
    TutorialManager::CleanPanel();
    TutorialManager::RunStep();
}
