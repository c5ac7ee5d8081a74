#include "login/PasswordLoginPanel.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "frame/LayoutLoader.h"
#include "frame/StartUp.h"
#include "frame/Toasts.h"
#include "login/AccountForm.h"
#include "login/LoginSSO.h"
#include "login/LoginSystem.h"
#include "login/LoginUI.h"
#include "login/PasswordFindBackpanel.h"
#include "platform/HostBridge.h"
#include "platform/Platform.h"
#include "player/NameCheckDataLib.h"
#include "toolkit/List.h"
#include "toolkit/LoadingFrame.h"

#include <any>
#include <functional>
#include <string>

using Config_LocaleText::lang;

namespace {

constexpr const char* kTencentHelper = "com/tolvane/games/velmora/TencentHelper";
constexpr const char* kOwnIcon = "#login_The-login_own_03.png";
constexpr double SSO_TIMEOUT = 7.0;

// Sees every touch on the main page before the widgets under it, and claims none.
class TouchWatcher : public engine::Node {
public:
    bool hitTest(engine::Vec2) override { return true; }
};

struct State {
    bool outTime = true;
    int run = 0;
};
State& st() {
    static State s;
    return s;
}

void toast(const std::string& key) { AccountForm::toastKey(key); }

engine::Node* find(engine::Node* parent, std::string_view name) { return toolkit::findWidget(parent, name); }
void setText(engine::Node* parent, std::string_view name, const std::string& text) {
    if (auto* l = toolkit::findWidget<engine::Label>(parent, name)) l->setString(text);
}
void show(engine::Node* parent, std::string_view name, bool on) {
    if (engine::Node* n = find(parent, name)) n->setVisible(on);
}
int asInt(const std::string& s) { return Convert::intOr(s); }

bool isVisitorCurrent() {
    const std::string v = LoginSystem::get(LoginSystem::OPENID_VISITOR);
    return !v.empty() && v == LoginSystem::get(LoginSystem::OPENID);
}

bool iosBuild() {
    const int c = StartUp::globals().LOGIN_CHANNEL;
    return c == StartUp::APPSTORE_SERVER || c == StartUp::HAIMA_SERVER;
}

// Shared by the login and register boxes: 6 to 16 ASCII letters and digits.
std::optional<bool> accountText(engine::EditBox& box, bool forbiddenWords) {
    const std::optional<bool> form = LoginSystem::checkAccountText(box.text());
    if (!form) {
        toast("panel_passwordlogin_txt_account_error_flag_comment");
        return std::nullopt;
    }
    if (!*form) {
        toast("panel_passwordlogin_txt_account_error_flag_comment");
        return false;
    }
    if (forbiddenWords && NameCheckDataLib::check(box.text())) {
        toast("panel_shipget_txt_namecheck_2");
        return false;
    }
    return true;
}

engine::EditBox* makeBox(engine::Node* holder, bool password, bool account, const std::string& placeholder) {
    if (!holder) return nullptr;
    engine::Node* target = find(holder, "edit");
    if (!target) target = holder;
    auto box = engine::EditBox::create({295, 60}, "#login_The-input-field3_03.png");
    box->setName("edit_box");
    box->setPosition(target->contentSize().width / 2 - 3, target->contentSize().height / 2);
    box->setMaxLength(16);
    box->setReturnKey(engine::ReturnKey::Done);
    if (password)
        box->setPasswordMode(true);
    else
        box->setSensitive(true);
    box->setFont(std::string(Config::RES_FONT_UI_PATH), 20);
    box->setFontColor({255, 255, 255});
    if (!placeholder.empty()) box->setPlaceholder(placeholder);
    box->onEvent([account](engine::EditBox& b, engine::EditBox::Event e) {
        if (e != engine::EditBox::Event::Ended) return;
        const auto ok = account ? PasswordLoginPanel::EditBoxStrNumCheck_account(b)
                                : PasswordLoginPanel::EditBoxStrNumCheck(b);
        if (!ok.value_or(false)) b.setText("");
    });
    target->addChild(box);
    return box.get();
}

class AccountItem : public ListItem {
public:
    AccountItem() : m_view(LayoutLoader::load(std::string(Config::LAYOUT_PATH) + "password_username_item")) {}
    engine::Node::Ptr view() override { return m_view; }
    void setData(const std::any& record, int index) override {
        m_index = index;
        const auto* e = std::any_cast<PasswordLoginPanel::Entry>(&record);
        if (!e) return;
        engine::Node* v = m_view.get();
        if (e->isbtn) {
            show(v, "delete", false);
            show(v, "icon", false);
            show(v, "username", false);
            show(v, "other_username", true);
            setText(v, "other_username", lang("panel_login_mian_btn_7"));
            return;
        }
        show(v, "delete", true);
        show(v, "icon", true);
        show(v, "username", true);
        show(v, "other_username", false);
        setText(v, "username", e->username);
        if (engine::Node* holder = find(v, "icon")) {
            holder->removeAllChildren();
            if (auto icon = PasswordLoginPanel::getIconByChannel(e->channel)) holder->addChild(icon);
        }
    }
    int getIndex() const override { return m_index; }

private:
    engine::Node::Ptr m_view;
    int m_index = 0;
};

}  // namespace

void PasswordLoginPanel::load() {
    SinglePanel::load();
    const int run = st().run + 1;
    st() = State{};
    st().run = run;
}

void PasswordLoginPanel::setOutTimeFlag(bool flag) { st().outTime = flag; }
bool PasswordLoginPanel::outTimeFlag() { return st().outTime; }

void PasswordLoginPanel::open() { openOne(); }

PasswordLoginPanel::PasswordLoginPanel() : SinglePanel("panel_password_login", 0, {"ui_frames/ui_frames"}) {
    setShadowClose(false);
    initBtn();
    initLoginForm();
    initRegisterForm();
    showPage(Page::Main);
}

std::optional<bool> PasswordLoginPanel::EditBoxStrNumCheck(engine::EditBox& box) { return accountText(box, false); }
std::optional<bool> PasswordLoginPanel::EditBoxStrNumCheck_account(engine::EditBox& box) {
    return accountText(box, true);
}

engine::EditBox* PasswordLoginPanel::addTextField(engine::Node* holder, bool password, const std::string& placeholder) {
    return makeBox(holder, password, false, placeholder);
}
engine::EditBox* PasswordLoginPanel::addTextField_account(engine::Node* holder, const std::string& placeholder) {
    return makeBox(holder, false, true, placeholder);
}

std::shared_ptr<engine::Sprite> PasswordLoginPanel::getIconByChannel(int channel) {
    const char* frame = nullptr;
    switch (channel) {
        case 1: frame = kOwnIcon; break;
        case 2: frame = "#login_The-login_F_03.png"; break;
        case StartUp::QQ_AN_SERVER:
        case StartUp::QQ_IOS_SERVER: frame = "#login_QQ_03.png"; break;
        case StartUp::WX_AN_SERVER:
        case StartUp::WX_IOS_SERVER: frame = "#login_weixin_03.png"; break;
        case StartUp::SINA_AN_SERVER:
        case StartUp::SINA_IOS_SERVER: frame = "#login_sina_03.png"; break;
        default: return nullptr;
    }
    auto s = engine::Sprite::create(frame);
    if (s) s->setName("channel_icon");
    return s;
}

// --- pages --------------------------------------------------------------------------------------

void PasswordLoginPanel::showPage(Page page) {
    m_page = page;
    const bool main = page == Page::Main;
    show(layout(), "panel_main", main);
    show(layout(), "panel_login", page == Page::Login);
    show(layout(), "panel_register", page == Page::Register);
    const bool ios = iosBuild();
    show(layout(), "bg_1", !main);
    if (main) {
        show(layout(), "bg", !ios);
        show(layout(), "bg_2", !ios);
        show(layout(), "iosbg_1", ios);
        show(layout(), "iosbg_2", ios);
    } else {
        show(layout(), "bg", true);
        show(layout(), "bg_2", false);
        show(layout(), "iosbg_1", false);
        show(layout(), "iosbg_2", false);
    }
}

void PasswordLoginPanel::initBtn() {
    engine::Node* main = need("panel_main");
    if (!main) return;
    auto button = [this, main](std::string_view group, std::function<void()> fn) {
        engine::Node* g = find(main, group);
        if (g) onClicked(toolkit::findWidget<engine::Button>(g, "btn"), std::move(fn));
        return g;
    };

    if (engine::Node* g = button("btn_exper", [] { onCloseBtnClicked(); }))
        setText(g, "name", lang("panel_login_mian_btn_1"));

    CreateUserNameList();
    const bool hasCurrent = !LoginSystem::get(LoginSystem::OPENID).empty();
    if (engine::Node* picker = find(main, "visitor")) {
        Entry cur;
        cur.username = LoginSystem::get(LoginSystem::ACCOUNT);
        cur.channel = asInt(LoginSystem::get(LoginSystem::CHANNEL_CUR));
        showCurrent(cur);
        setDropdown(false);
        if (auto* b = toolkit::findWidget<engine::Button>(picker, "btn")) {
            auto toggle = guard([this] { setDropdown(!dropdownShown()); });
            b->onReleased([toggle](engine::Button& btn) {
                if (!btn.isReleaseCancelled()) toggle();
            });
        }
        // A touch anywhere off the picker and its open list closes the list, and goes on to what
        // it landed on.
        auto watcher = std::make_shared<TouchWatcher>();
        auto at = std::make_shared<engine::Vec2>();
        auto closeOff = guard([this, at] {
            engine::Node* main = getChild("panel_main");
            engine::Node* picker = main ? find(main, "visitor") : nullptr;
            if (!picker || !dropdownShown()) return;
            // What the player sees of the picker and its list: their layout boxes reach far past it.
            std::function<bool(const engine::Node&)> on = [&](const engine::Node& n) {
                if (!n.isVisible()) return false;
                const std::optional<engine::Rect> drawn = engine::Director::instance().drawnRect(n);
                if (drawn && drawn->containsPoint(*at)) return true;
                for (const auto& c : n.children())
                    if (on(*c)) return true;
                return false;
            };
            if (!on(*picker)) setDropdown(false);
        });
        watcher->setTouchHandler([at, closeOff](engine::Node&, const engine::Touch& t) {
            if (t.phase == engine::TouchPhase::Began) {
                *at = t.location;
                closeOff();
            }
            return false;
        });
        watcher->setTouchEnabled(true);
        watcher->setTouchSwallowEnabled(false);
        watcher->setName("dropdown_watcher");
        main->addChild(watcher, 1000);
        picker->setVisible(hasCurrent);
    }
    show(main, "btn_exper", !hasCurrent);

    if (engine::Node* g = button("btn_login", [this] {
            if (m_entries.size() < 2)
                showPage(Page::Login);
            else
                onCloseBtnClicked();
        }))
        setText(g, "name", lang("panel_login_mian_btn_2"));

    const int channel = StartUp::globals().LOGIN_CHANNEL;
    const bool social = channel == StartUp::OLNA_AN_CN_SERVER || channel == StartUp::OLNA_SERVER ||
                        channel == StartUp::QQ_AN_SERVER || channel == StartUp::SINA_AN_SERVER;
    if (engine::Node* g = button("btn_tt", [this] { signOn(false); })) {
        setText(g, "name", lang("panel_login_mian_btn_6"));
        g->setVisible(social);
    }
    if (engine::Node* g = button("btn_wx", [this] { signOn(true); })) {
        setText(g, "name", lang("panel_login_mian_btn_10"));
        g->setVisible(social);
    }
    show(main, "btn_sina", false);
    show(main, "face_btn", false);

    button("btn_bind", [this] { showPage(Page::Register); });
    setBindLabels();
}

void PasswordLoginPanel::setBindLabels() {
    engine::Node* main = getChild("panel_main");
    engine::Node* bind = main ? find(main, "btn_bind") : nullptr;
    if (!bind) return;
    const bool visitor = isVisitorCurrent();
    show(bind, "name", visitor);
    show(bind, "name_1", !visitor);
    if (visitor)
        setText(bind, "name", lang("panel_login_mian_btn_4"));
    else
        setText(bind, "name_1", lang("panel_login_mian_btn_3"));
}

void PasswordLoginPanel::initLoginForm() {
    engine::Node* form = need("panel_login");
    if (!form) return;
    if (engine::Node* g = find(form, "btn_back"))
        onClicked(toolkit::findWidget<engine::Button>(g, "btn"), [this] { showPage(Page::Main); });
    setText(form, "username_text", lang("panel_passwordlogin_txt_account"));
    setText(form, "pwd_text", lang("panel_passwordlogin_txt_password"));
    m_loginName = addTextField(find(form, "edit_username"), false, lang("panel_passwordlogin_txt_account_comment_usernaem"));
    m_loginPwd = addTextField(find(form, "edit_pwd"), true, lang("panel_passwordlogin_txt_account_comment_pwd"));
    if (engine::Node* g = find(form, "btn_login")) {
        setText(g, "name", lang("panel_login_mian_btn_2"));
        onClicked(toolkit::findWidget<engine::Button>(g, "btn"), [this] {
            if (!m_loginName || !m_loginPwd || m_loginName->text().empty() || m_loginPwd->text().empty()) {
                toast("panel_registerlogin_txt_error");
                return;
            }
            LoadingFrame_Show();
            LoginSystem::AccountPasswordLoginRequest(m_loginName->text(), m_loginPwd->text());
        });
    }
    if (engine::Node* link = find(form, "findback")) {
        setText(link, "txt_name", lang("panel_system_seting_text_find_pwd"));
        link->setContentSize({200, 30});
        auto openRecovery = guard([] { PasswordFindBackpanel::open(); });
        link->setTouchHandler([openRecovery](engine::Node&, const engine::Touch& t) {
            if (t.phase == engine::TouchPhase::Began) openRecovery();
            return true;
        });
    }
}

void PasswordLoginPanel::initRegisterForm() {
    engine::Node* form = need("panel_register");
    if (!form) return;
    if (engine::Node* g = find(form, "btn_back"))
        onClicked(toolkit::findWidget<engine::Button>(g, "btn"), [this] { showPage(Page::Main); });
    setText(form, "username_text", lang("panel_passwordlogin_txt_account"));
    setText(form, "pwd_text", lang("panel_passwordlogin_txt_password"));
    setText(form, "repwd_text", lang("panel_passwordlogin_txt_password_re"));
    m_regName = addTextField_account(find(form, "username"), lang("panel_passwordlogin_txt_account_comment_usernaem"));
    m_regPwd = addTextField(find(form, "pwd"), true, lang("panel_passwordlogin_txt_account_comment_pwd"));
    m_regRepwd = addTextField(find(form, "repwd"), true, lang("panel_passwordlogin_txt_account_comment_repwd"));
    if (engine::Node* g = find(form, "btn_register")) {
        setText(g, "name", lang("panel_login_mian_btn_4"));
        show(g, "name_1", false);
        onClicked(toolkit::findWidget<engine::Button>(g, "btn"), [this] {
            if (!m_regName || !m_regPwd || !m_regRepwd || m_regName->text().empty() || m_regPwd->text().empty() ||
                m_regRepwd->text().empty()) {
                toast("panel_registerlogin_txt_error");
                return;
            }
            if (m_regPwd->text() != m_regRepwd->text()) {
                toast("panel_registerlogin_txt_error_5");
                return;
            }
            LoadingFrame_Show();
            if (isVisitorCurrent())
                LoginSystem::BindLoginRequest(m_regName->text(), m_regPwd->text());
            else
                LoginSystem::RegisterLoginRequest(m_regName->text(), m_regPwd->text());
        });
    }
}

// --- saved accounts -------------------------------------------------------------------------------

void PasswordLoginPanel::CreateUserNameList() {
    m_entries.clear();
    const std::string visitor = LoginSystem::get(LoginSystem::OPENID_VISITOR);
    if (!visitor.empty()) {
        m_entries.push_back({true, false, visitor, LoginSystem::get(LoginSystem::ACCOUNT_VISITOR),
                             asInt(LoginSystem::get(LoginSystem::CHANNEL_VISITOR)),
                             asInt(LoginSystem::get(LoginSystem::ISBIND_VISITOR))});
    }
    const auto ids = LoginSystem::getOpenIdList();
    const auto names = LoginSystem::getUserNameList();
    const auto channels = LoginSystem::getChannelList();
    const auto binds = LoginSystem::getIsBindList();
    for (size_t i = 0; i < ids.size(); ++i) {
        m_entries.push_back({false, false, ids[i], i < names.size() ? names[i] : "",
                             i < channels.size() ? asInt(channels[i]) : 0, i < binds.size() ? asInt(binds[i]) : 0});
    }
    Entry btn;
    btn.isbtn = true;
    m_entries.push_back(btn);
    addItemToPanelForUser();
}

void PasswordLoginPanel::addItemToPanelForUser() {
    auto getData = [this](int from, int to) {
        std::vector<std::any> out;
        for (int i = from; i <= to && i >= 1 && i <= static_cast<int>(m_entries.size()); ++i)
            out.emplace_back(m_entries[static_cast<size_t>(i - 1)]);
        return out;
    };
    auto count = [this] { return static_cast<int>(m_entries.size()); };
    if (!m_list) {
        engine::Node* main = getChild("panel_main");
        engine::Node* picker = main ? find(main, "visitor") : nullptr;
        engine::Node* dropdown = picker ? find(picker, "list") : nullptr;
        engine::Node* content = dropdown ? find(dropdown, "huadong") : nullptr;
        if (!content) return;
        List::Options o;
        o.container = content;
        o.direction = List::DIRECTION_V;
        o.cowCount = 1;
        o.gap = 5;
        o.inertial = true;
        o.max_display = 3;
        o.noSwallow = true;
        o.donot_play = true;
        o.create_item_func = [] { return std::make_shared<AccountItem>(); };
        o.get_data = getData;
        o.get_data_count = count;
        auto tap = std::make_shared<std::pair<int, bool>>();
        auto onTapGuarded = guard([this, tap] { tapEntry(static_cast<size_t>(tap->first - 1), tap->second); });
        o.onTap = [tap, onTapGuarded](ListItem& item, int index, float x, float y) {
            engine::Node* del = find(item.view().get(), "delete");
            tap->first = index;
            tap->second = del && del->isVisible() && del->cascadeBoundingBox().containsPoint({x, y});
            onTapGuarded();
        };
        m_list = List::create(o);
        return;
    }
    m_list->setItemCreateFunc([] { return std::make_shared<AccountItem>(); });
    m_list->setGetDataFunc(getData);
    m_list->setGetDataCountFunc(count);
    m_list->reset();
}

void PasswordLoginPanel::showCurrent(const Entry& e) {
    engine::Node* main = getChild("panel_main");
    engine::Node* picker = main ? find(main, "visitor") : nullptr;
    if (!picker) return;
    setText(picker, "username", e.username);
    if (engine::Node* holder = find(picker, "icon")) {
        holder->removeAllChildren();
        if (auto icon = getIconByChannel(e.channel)) holder->addChild(icon);
    }
}

bool PasswordLoginPanel::dropdownShown() const {
    engine::Node* main = getChild("panel_main");
    engine::Node* picker = main ? find(main, "visitor") : nullptr;
    engine::Node* list = picker ? find(picker, "list") : nullptr;
    return list && list->isVisible();
}

void PasswordLoginPanel::setDropdown(bool shown) {
    engine::Node* main = getChild("panel_main");
    engine::Node* picker = main ? find(main, "visitor") : nullptr;
    if (engine::Node* list = picker ? find(picker, "list") : nullptr) list->setVisible(shown);
}

void PasswordLoginPanel::tapEntry(size_t index, bool onDelete) {
    if (index >= m_entries.size()) return;
    const Entry e = m_entries[index];
    engine::Node* main = getChild("panel_main");
    if (e.isbtn) {
        setDropdown(false);
        showPage(Page::Login);
        return;
    }
    if (onDelete) {
        LoginSystem::deleteOpenIdToUserList(e.openid, e.username, e.isVisitor);
        CreateUserNameList();
        if (m_entries.size() < 2) {
            show(main, "btn_exper", true);
            show(main, "visitor", false);
            setDropdown(false);
            for (auto k : {LoginSystem::OPENID, LoginSystem::ACCOUNT, LoginSystem::CHANNEL_CUR, LoginSystem::ISBIND_CUR})
                LoginSystem::set(k, "");
        } else {
            const Entry& first = m_entries.front();
            showCurrent(first);
            LoginSystem::set(LoginSystem::OPENID, first.openid);
            LoginSystem::set(LoginSystem::ACCOUNT, first.username);
            LoginSystem::set(LoginSystem::CHANNEL_CUR, std::to_string(first.channel));
            LoginSystem::set(LoginSystem::ISBIND_CUR, std::to_string(first.isBind));
        }
        setBindLabels();
        return;
    }
    showCurrent(e);
    LoginSystem::addOpenIdToUserList(e.openid, e.username, e.isVisitor, std::to_string(e.channel),
                                     std::to_string(e.isBind));
    setDropdown(false);
    setBindLabels();
    CreateUserNameList();
}

// --- single sign-on -------------------------------------------------------------------------------

void PasswordLoginPanel::signOn(bool weixin) {
    if (platform::Platform::isIos()) {
        if (weixin)
            IosSSO::wxSSO();
        else
            IosSSO::qqSSO();
        return;
    }
    if (!platform::Platform::isAndroid()) return;
    LoadingFrame_Show();
    st().outTime = true;
    const int run = st().run;
    engine::Director::instance().scheduler().scheduleOnce(
        [run](double) {
            if (st().run != run || !st().outTime) return;
            LoadingFrame_Hide();
            toast("login_txt_errorSDK");
        },
        SSO_TIMEOUT);
    StartUp::globals().LOGIN_CHANNEL = weixin ? StartUp::WX_AN_SERVER : StartUp::QQ_AN_SERVER;
    auto nameCb = platform::HostBridge::makeCallback(
        [](const platform::BridgeArgs& a) { SetUserNameForOurChannel(a.text(0)); });
    platform::HostBridge::callStaticMethod(kTencentHelper, "setUserName", {platform::BridgeValue(nameCb)}, "(I)V");
    auto loginCb = platform::HostBridge::makeCallback(
        [](const platform::BridgeArgs& a) { LoginRequestForAccredit(a.text(0)); });
    platform::HostBridge::callStaticMethod(kTencentHelper, weixin ? "loginForWX" : "loginForQQ",
                                           {platform::BridgeValue(loginCb)}, "(I)V");
}

// --- closing --------------------------------------------------------------------------------------

void PasswordLoginPanel::onCloseBtnClicked() { Close(); }

void PasswordLoginPanel::Close() {
    close();
    LoginUI::Visibale(true);
}

void PasswordLoginPanel::closing() {
    dropList(m_list);
}
