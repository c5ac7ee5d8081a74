/*
 * Builds the settings screen and wires its rows. The channel and the invitation key are read once,
 * in the constructor, so a change to them shows at the next opening. Each sound switch is a pair
 * of nodes, one for on and one for off; a tap goes through a static setter that swaps the pair and
 * stores the new value, and the audio manager works from that stored value.
 */
#include "profile/SystemSetingPanel.h"

#include "channels/ChannelAdapters.h"
#include "engine/Label.h"
#include "engine/Audio.h"
#include "engine/Widgets.h"
#include "toolkit/Alerts.h"
#include "frame/AudioManager.h"
#include "frame/Config_LocaleText.h"
#include "toolkit/NoticePanel.h"
#include "frame/StartUp.h"
#include "frame/Toasts.h"
#include "login/LoginAccounts.h"
#include "login/UserCenterPanel.h"
#include "platform/KeyValueStore.h"
#include "profile/ContactGMPanel.h"
#include "profile/ExchangeGiftsPanel.h"
#include "profile/InvitationCodeSystem.h"
#include "profile/ShareSystem.h"
#include "toolkit/AlertFrame.h"
#include "toolkit/TouchRules.h"
#include "welfare/ActivityWeb.h"

using Config_LocaleText::lang;

namespace {

namespace kv = platform::KeyValueStore;

int loginChannel() { return StartUp::globals().LOGIN_CHANNEL; }

// The same four channels as in ShareSystem::eligibleChannel(). A channel added to one list alone
// would get the settings row without the offers, or the offers without the row.
bool shareChannel() {
    const int c = loginChannel();
    return c == StartUp::APPSTORE_SERVER || c == StartUp::QQ_IOS_SERVER || c == StartUp::WX_IOS_SERVER ||
           c == StartUp::SINA_IOS_SERVER;
}

// The own-account centre instead of a channel SDK's account action.
bool ownAccountCentre() {
    // Two login channels qualify by themselves. Any other needs both the OLNA_AN_CN_SERVER package
    // and a stored CHANNEL_CUR of "1".
    const int c = loginChannel();
    if (c == StartUp::OLNA_SERVER || c == StartUp::APPSTORE_SERVER) return true;
    return StartUp::globals().LOGIN_PACKBAG_CHANNEL == StartUp::OLNA_AN_CN_SERVER &&
           kv::getString(std::string(LoginSystem::CHANNEL_CUR)) == "1";
}

void setVisible(engine::Node* n, bool on) {
    // A missing node is passed over, so a layout without one of the rows does no harm here.
    if (n) n->setVisible(on);
}

}  // namespace

// The gift-code and game-master screens are the settings module's own.
void SystemSetingPanel::load() {
    // This load() hides the base class's one, so the base has to be called by name.
    SinglePanel::load();
    ExchangeGiftsPanel::load();
    ContactGMPanel::load();
}

bool SystemSetingPanel::getEffectVolume() { return AudioManager::isEffectsOn(); }
bool SystemSetingPanel::getbgVolume() { return AudioManager::isMusicOn(); }

SystemSetingPanel::SystemSetingPanel() : SinglePanel(LAYOUT) {
    const bool effects = getEffectVolume();
    const bool music = getbgVolume();

    onClicked(need<engine::Button>("btn_close"), [] { close(); });
    wireSwitch("btn_1_open", "btn_1_close", false);
    wireSwitch("btn_2_open", "btn_2_close", true);
    // Written back at once, so a fresh device holds both keys from the first opening.
    setEffectVolume(effects);
    setBgVolume(music);

    initAccountButton();
    initInvitationButton();
    if (engine::Node* g = need("btn_5")) {
        toolkit::setCaption(g, lang("panel_system_seting_text_btn_chakan"));
        onClicked(toolkit::findWidget<engine::Button>(g, "btn_blue"), [] { openNotice(); });
    }
    if (engine::Node* g = need("btn_6")) {
        toolkit::setCaption(g, lang("panel_system_seting_text_btn_duihuan"));
        onClicked(toolkit::findWidget<engine::Button>(g, "btn_red"), [] {
            AlertFrame::Options o;
            o.title = lang("panel_system_seting_text_gm_comment_1");
            o.text = lang("panel_system_seting_text_gm_comment_1_1");
            o.okText = lang("alert_ok");
            o.cancelText = lang("alert_cancel");
            AlertFrame::open(std::move(o));
        });
    }
    if (engine::Node* g = need("btn_7")) {
        toolkit::setCaption(g, lang("panel_system_seting_text_btn_comment_cdk_1"));
        onClicked(toolkit::findWidget<engine::Button>(g, "btn_blue"), [] { openCDK(); });
    }
    if (engine::Node* g = need("btn_share")) {
        toolkit::setCaption(g, lang("panel_system_seting_text_btn_share"));
        // Opens the popup without asking ShareSystem::needShow(), so sharing from the settings
        // uses up none of the day's offers and is not bound to the level or the three days.
        onClicked(toolkit::findWidget<engine::Button>(g, "btn_red"),
                  [] { ShareSystem::showShareAlert(lang("Share_Dec_1")); });
    }
    // Comes after the wiring: rows that do not suit the channel are hidden, not left unwired.
    initChannelRows();

    // Label name in the layout, then text key. The numbers of the two do not run together:
    // comment_4 takes the text ending in comment_9.
    static constexpr std::pair<const char*, const char*> kLabels[] = {
        {"comment_title", "panel_system_seting_text_title"},
        {"comment_1", "panel_system_seting_text_music"},
        {"comment_2", "panel_system_seting_text_bg_music"},
        {"comment_3", "panel_system_seting_text_ship_map"},
        {"comment_4", "panel_system_seting_text_comment_9"},
        {"comment_5", "panel_system_seting_text_gonggao"},
        {"comment_6", "panel_system_seting_text_libao"},
        {"comment_7", "panel_system_seting_text_btn_comment_cdk"},
        {"comment_8", "panel_system_seting_text_cdk_comment_8"},
        {"comment_share", "panel_system_seting_text_share"},
    };
    for (const auto& [name, key] : kLabels)
        if (auto* l = need<engine::Label>(name)) l->setString(lang(key));
}

// The node named by "on" is the one seen while the sound is on, so tapping it switches the sound
// off, and tapping "off" switches it on.
void SystemSetingPanel::wireSwitch(const char* on, const char* off, bool music) {
    const auto touchEnd = [this](const char* name, std::function<void()> fn) {
        toolkit::onTapped(need(name), guard(std::move(fn)));
    };
    if (music) {
        touchEnd(on, [] {
            // The stored switch is read when a sound is started, so music already playing has to
            // be stopped here.
            engine::audio().stopMusic();
            setBgVolume(false);
        });
        touchEnd(off, [] {
            // Stored before playMusic(), which would otherwise still find the music switched off
            // and stay silent.
            setBgVolume(true);
            AudioManager::playMusic(AudioManager::MUSIC_MAIN_UI);
        });
    } else {
        touchEnd(on, [] {
            engine::audio().stopAllEffects();
            setEffectVolume(false);
        });
        // Effects are short sounds started by events, so there is nothing to start again, unlike
        // the music.
        touchEnd(off, [] { setEffectVolume(true); });
    }
}

// Shows exactly one node of the pair, so the two cannot both be seen or both be hidden.
void SystemSetingPanel::showSwitch(const char* on, const char* off, bool value) {
    setVisible(getChild(on), value);
    setVisible(getChild(off), !value);
}

// The visible switch and the stored value change together. With no screen open the call returns
// before either, so it cannot be used to change the setting from elsewhere.
void SystemSetingPanel::setEffectVolume(bool on) {
    if (!instance()) return;
    instance()->showSwitch("btn_1_open", "btn_1_close", on);
    kv::setBool(std::string(AudioManager::KEY_EFFECTS_ON), on);
    kv::flush();
}

void SystemSetingPanel::setBgVolume(bool on) {
    if (!instance()) return;
    instance()->showSwitch("btn_2_open", "btn_2_close", on);
    kv::setBool(std::string(AudioManager::KEY_MUSIC_ON), on);
    kv::flush();
}

void SystemSetingPanel::openNotice() { NoticePanel::open(); }
void SystemSetingPanel::openCDK() { ExchangeGiftsPanel::create(); }
void SystemSetingPanel::contactGM() { ContactGMPanel::create(); }

// Ends in one of three ways: the own account centre, a grey button, or the channel's account
// action. The own centre is tested first, so a JINLO_SERVER login that meets the package condition
// gets the centre and not the grey button.
void SystemSetingPanel::initAccountButton() {
    engine::Node* g = need("btn_3");
    if (!g) return;
    auto* button = toolkit::findWidget<engine::Button>(g, "btn_blue");
    if (ownAccountCentre()) {
        toolkit::setCaption(g, lang("panel_system_seting_text_btn_user_center"));
        onClicked(button, [] { UserCenterPanel::open(); });
        return;
    }
    const int c = loginChannel();
    toolkit::setCaption(g, lang(c == StartUp::PP_SERVER ? "panel_system_seting_text_btn_pp" : "panel_system_seting_text_btn_user"));
    // These two channels keep the caption but get a disabled button, and the return leaves it
    // without a handler.
    if (c == StartUp::JINLO_SERVER || c == StartUp::WANDOU_SERVER) {
        if (button) {
            button->setDisabledImage("#the_gray_button.png");
            button->setEnabled(false);
        }
        return;
    }
    onClicked(button, [] { accountAction(); });
}

void SystemSetingPanel::accountAction() {
    // A false result means no restart from here, and the client runs on.
    if (Channels::switchAccount()) GlobalSystem::restart();
}

void SystemSetingPanel::initInvitationButton() {
    engine::Node* g = need("btn_4");
    if (!g) return;
    auto* button = toolkit::findWidget<engine::Button>(g, "btn_red");
    // "1" marks an invitation code already bound: the row stays visible, with another caption and
    // a grey button.
    if (kv::getString(ActivitySystem::invitationBoundKey()) == "1") {
        toolkit::setCaption(g, lang("InvitationCodePanel_btn_disable"));
        if (button) {
            button->setDisabledImage("#the_gray_button.png");
            button->setEnabled(false);
        }
        return;
    }
    toolkit::setCaption(g, lang("panel_system_seting_text_btn_9_0"));
    onClicked(button, [] {
        // Asked at the tap and not when the screen is built, so a feature unlocked in the meantime
        // opens without reopening the settings. While locked, the tap gives a toast.
        if (InvitationCodeSystem::unlock()) InvitationCodeSystem::openPanel();
        else GlobalSystem::toastKey("btn_invitation_tips");
    });
}

void SystemSetingPanel::initChannelRows() {
    const bool share = shareChannel();
    // The share row is set both ways, shown or hidden, whatever the layout's own default is.
    setVisible(getChild("btn_share"), share);
    setVisible(getChild("comment_share"), share);
    if (loginChannel() == StartUp::APPSTORE_SERVER) {
        // On the App Store channel the gift-code row (7) and the invitation row (4) go, each with
        // its button and its label.
        for (const char* n : {"btn_7", "comment_7", "btn_4", "comment_4"}) setVisible(getChild(n), false);
    }
}
