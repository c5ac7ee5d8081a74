/*
 * Builds the login HUD from its layout and leads its buttons to the login controller. One weak
 * reference holds the widget tree on screen: the first LoginUI builds and owns the tree, and
 * another one made while it lives builds nothing. refresh(), clearQQLogin() and Visibale() reach
 * the tree through that reference and do nothing once it is gone. The build's login channel
 * decides at the end of initPanel() whether the HUD stays visible or gives way to a login panel.
 */
#include "login/LoginUI.h"

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/LayoutLoader.h"
#include "frame/StartUp.h"
#include "frame/Toasts.h"
#include "login/LoginAccounts.h"
#include "login/LoginForQQPanel.h"
#include "login/LoginSystem.h"
#include "login/PasswordLoginPanel.h"
#include "platform/HostBridge.h"
#include "platform/Log.h"
#include "toolkit/BasePanel.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/TextBox.h"
#include "toolkit/TextLink.h"

#include <memory>
#include <string>

using Config_LocaleText::lang;

namespace {

constexpr const char* kTencentHelper = "com/tolvane/games/velmora/TencentHelper";
constexpr const char* kAppClass = "com/tolvane/games/velmora/Velmora";

// The one widget tree of the login screen, owned by the HUD object that built it.
std::weak_ptr<engine::Node>& treeRef() {
    // Weak, so this reference never keeps a closed screen alive.
    static std::weak_ptr<engine::Node> t;
    return t;
}

engine::Node* child(engine::Node* parent, std::string_view name) { return toolkit::findWidget(parent, name); }
template <class T>
T* child(engine::Node* parent, std::string_view name) {
    return toolkit::findWidget<T>(parent, name);
}

// A label that is not found is skipped, so a layout without it still loads.
void setText(engine::Node* parent, std::string_view name, const std::string& text) {
    if (auto* l = child<engine::Label>(parent, name)) l->setString(text);
}

// The link to the game's page in the channel's app market, a setting of the build.
void addDownloadLink(engine::Node& root) {
    const std::string page = StartUp::globals().marketPage;
    if (page.empty()) {
        platform::Log::write("login: the build names no app-market page; no download link");
        return;
    }
    const engine::Size vis = engine::Director::instance().visibleSize();
    auto menu = engine::Node::create();
    menu->setName("download_menu");
    menu->setLocalZOrder(999);
    menu->setPosition(-vis.width / 2 + 20, -vis.height / 2 + 30);
    // The click handler holds its own copy of the page address, because the local one is gone by
    // the time the player clicks.
    auto link = engine::MenuItemLabel::create(lang("panel_donwloadYYB"), std::string(Config::RES_FONT_UI_PATH), 24,
                                              [page](engine::MenuItemLabel&) {
                                                  platform::HostBridge::callStaticMethod(
                                                      kAppClass, "turnToPage", {platform::BridgeValue(page)},
                                                      "(Ljava/lang/String;)V");
                                              });
    link->setColor({255, 165, 0});
    link->setAnchorPoint({0, 0.5f});
    link->setName("txt_download");
    menu->addChild(link);
    toolkit::addUnderline(menu.get(), *link, {"___________", 4, 26, "txt_download_line"});
    root.addChild(menu);
}

}  // namespace

// The raw pointer is good only while the owner keeps the tree: use it at once and do not store it.
engine::Node* LoginUI::tree() { return treeRef().lock().get(); }

LoginUI::LoginUI() {
    if (tree()) {
        m_container.reset();  // the existing screen stays; this object builds nothing
        return;
    }
    m_container = LayoutLoader::load(std::string(Config::LAYOUT_PATH) + "panel_login");
    m_container->setName("panel_login");
    // Must come before initPanel(): Visibale() finds the screen through this reference, and with
    // it still empty the HUD would not be hidden for the channels that open a panel.
    treeRef() = m_container;
    m_owner = true;
    initPanel();
}

LoginUI::~LoginUI() = default;

void LoginUI::initPanel() {
    engine::Node* root = m_container.get();
    setText(root, "txt_comment_1", lang("panel_loading_start_txt_6"));
    setText(root, "txt_comment_2", lang("panel_loading_start_txt_7"));

    if (engine::Node* reg = child(root, "btn_register")) {
        setText(reg, "txt_name", lang("panel_login_btn_register_1"));
        reg->setVisible(false);
    }

    // Both texts start blank; refresh() fills them from the device store once the region is known.
    if (engine::Node* line = child(root, "btn_choose_server")) {
        setText(line, "txt_serve", "");
        setText(line, "txt_enter", "");
        if (auto* b = child<engine::Button>(line, "btn")) {
            b->onClicked([](engine::Button&) {
                LoadingFrame_Show();
                LoginSystem::ServerChooseRequest();
            });
        }
    }

    if (engine::Node* group = child(root, "btn_red")) {
        setText(group, "txt_name", lang("panel_login_btn_red_1"));
        if (auto* b = child<engine::Button>(group, "btn_red")) {
            b->onPressed([](engine::Button& btn) { btn.setScale(0.7f); });
            // The release starts the login wherever the finger is; a cancelled touch does not.
            b->onReleased([](engine::Button& btn) {
                // Restored before the cancel check, or a cancelled touch would leave the button at
                // 0.7 of its size.
                btn.setScale(1);
                if (btn.isReleaseCancelled()) return;
                // Shown before the request, since LoginRequest() can hide it again before it
                // returns, as it does for a channel without a login; shown afterwards, it would
                // stay up.
                LoadingFrame_Show();
                LoginSystem::LoginRequest();
            });
        }
    }

    const int channel = StartUp::globals().LOGIN_CHANNEL;
    switch (channel) {
        case StartUp::OLNA_SERVER:
        case StartUp::APPSTORE_SERVER:
        case StartUp::OLNA_AN_CN_SERVER:
        case StartUp::HAIMA_SERVER:
            Visibale(false);
            PasswordLoginPanel::open();
            break;
        case StartUp::TENCETN_SERVER:
            Visibale(false);
            LoginForQQPanel::open();
            addDownloadLink(*root);
            break;
        // Only prepares the SDK; its login window opens later, when the login button reaches
        // LoginRequest().
        case StartUp::PP_SERVER:
            platform::HostBridge::callClassMethod("PPSystem", "initPPSystem");
            break;
        default:
            break;
    }
}

// Called when the region reply arrives or a later start skips that request; the screen may be gone
// by then. A stored open id switches the button to its second text.
void LoginUI::refresh() {
    engine::Node* root = tree();
    if (!root) return;
    const std::string openid = LoginSystem::get(LoginSystem::OPENID);
    const std::string region = LoginSystem::get(LoginSystem::REGION);
    const std::string name = LoginSystem::get(LoginSystem::REGIONNAME);
    if (engine::Node* group = child(root, "btn_red"))
        setText(group, "txt_name", lang(openid.empty() ? "panel_login_btn_red_1" : "panel_login_btn_red_2"));
    // Region "3" with the name "Dawn" gives "3", the localized region word, a long dash and
    // "Dawn".
    if (engine::Node* line = child(root, "btn_choose_server")) {
        // The name is the server's: it stands in its box on the plate, left of "Change".
        TextBox::set(line, "txt_serve", region + lang("panel_login_regeion") + "\u2014" + name);
        setText(line, "txt_enter", lang("panel_login_txt_enter"));
    }
}

void LoginUI::clearQQLogin() {
    engine::Node* root = tree();
    if (!root) return;
    // The action belongs to the tree, so a clear() within this second drops all three steps:
    // hiding the loading frame, the toast and the SDK logout.
    root->runAction(engine::Sequence::create(engine::DelayTime::create(1.0), engine::CallFunc::create([] {
        LoadingFrame_Hide();
        GlobalSystem::toastKey("login_txt_errorSDK");
        platform::HostBridge::callStaticMethod(kTencentHelper, "loginOut", {}, "()V");
    })));
}

// Hides the tree without releasing it, so refresh() still updates a hidden HUD.
void LoginUI::Visibale(bool visible) {
    if (engine::Node* root = tree()) root->setVisible(visible);
}

// An object that built nothing has no container and returns here, leaving the other object's
// screen alone; so does a second call on the owner.
void LoginUI::clear() {
    if (!m_owner || !m_container) return;
    m_container->stopAllActions();
    ScreenObject::clear();
    // Emptied explicitly, so tree() gives null from here on even if something else still holds the
    // widgets, and the next LoginUI builds a new screen.
    treeRef().reset();
    m_container.reset();
    m_owner = false;
}
