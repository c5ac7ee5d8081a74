// The login screens as a returning guest meets them in the window: the account screen with its
// picker, sign-on buttons and drop-down, the register (bind-account) form, and the login screen's
// server line. Clicks are mouse events where the widgets are drawn; the saved frames show them.

#include "HarbourDesktopEnv.h"

#include "frame/Config_LocaleText.h"
#include "frame/Toasts.h"
#include "login/LoginAccounts.h"
#include "login/ServerChoosePanel.h"
#include "support/TapCheck.h"
#include "toolkit/Alerts.h"

#include <functional>

namespace {

using engine::Rect;

class LoginDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    LoginDesktopTest() : HarbourDesktopEnv("velmora-login") {}
    // A guest who played before, on a server with a long name.
    void openAccounts() {
        auto set = [](std::string_view key, const char* value) { platform::KeyValueStore::setString(std::string(key), value); };
        set(LoginSystem::OPENID_VISITOR, "v-123");
        set(LoginSystem::ACCOUNT_VISITOR, "Guest 4711");
        set(LoginSystem::OPENID, "v-123");
        set(LoginSystem::ACCOUNT, "Guest 4711");
        set(LoginSystem::CHANNEL_CUR, "1");
        set(LoginSystem::REGION, "12");
        set(LoginSystem::REGIONNAME, "Harbour of the Northern Isles");
        enterGame();
        ASSERT_TRUE(playUntil([] { return PasswordLoginPanel::instance() != nullptr; }));
        play(10);
    }
    static PasswordLoginPanel& accounts() { return *PasswordLoginPanel::instance(); }
    static engine::Node* in(engine::Node* root, std::initializer_list<std::string_view> path) {
        for (std::string_view name : path) root = root ? toolkit::findWidget(root, name) : nullptr;
        return root;
    }
    static Rect box(engine::Node* n) {
        const std::optional<Rect> r = testsupport::drawnBox(n);
        return r ? *r : Rect{};
    }
    // What the login screen's server line reads.
    static std::string serverLine() {
        auto* l = toolkit::findWidget<engine::Label>(toolkit::findWidget(LoginUI::tree(), "btn_choose_server"), "txt_serve");
        return l ? l->string() : std::string();
    }
    static std::string lineOf(const std::string& id, const std::string& name) {
        return id + Config_LocaleText::lang("panel_login_regeion") + "\u2014" + name;
    }
    // The accounts screen's first button (the visitor's, or the picked account's login), which
    // leaves it for the login screen.
    void leaveAccounts(std::string_view button) {
        ASSERT_TRUE(playUntil([] { return PasswordLoginPanel::instance() != nullptr; }));
        play(5);
        click(in(accounts().getChild("panel_main"), {button, "btn"}));
        ASSERT_TRUE(playUntil([] { return PasswordLoginPanel::instance() == nullptr; }));
        play(5);
    }
    static engine::Node* editOf(engine::Node* page, std::string_view holder) {
        engine::Node* h = in(page, {holder});
        return h ? h->findChild<engine::EditBox>("edit_box") : nullptr;
    }
    // Text typed into the focused box, as the window's input method hands it over.
    void type(const char* utf8) {
        sdltest::postTextInput(m_window->id(), utf8);
        play(2);
    }
    static std::string lang(std::string_view key) { return Config_LocaleText::lang(key); }
    // What the live toasts read, oldest first.
    static std::vector<std::string> toastTexts() {
        std::vector<std::string> out;
        for (const auto& t : GlobalSystem::liveToasts())
            if (auto* l = t->getChildByName<engine::Label>("text")) out.push_back(l->string());
        return out;
    }
    static bool within(const Rect& inner, const Rect& outer) {
        return inner.size.width > 0 && inner.minX() >= outer.minX() - 1 && inner.maxX() <= outer.maxX() + 1 &&
               inner.minY() >= outer.minY() - 1 && inner.maxY() <= outer.maxY() + 1;
    }
};

TEST_F(LoginDesktopTest, TheAccountScreenReadsAndItsDropDownOpensAndClosesWhereItIsDrawn) {
    ASSERT_NO_FATAL_FAILURE(openAccounts());
    shot("1-accounts.png");
    engine::Node* main = accounts().getChild("panel_main");
    // The sign-on buttons stand side by side; the guest's name is the picker's own caption, with
    // nothing of the picker's placeholder over it.
    EXPECT_FALSE(box(in(main, {"btn_tt", "btn"})).intersects(box(in(main, {"btn_wx", "btn"}))));
    engine::Node* picker = in(main, {"visitor", "btn"});
    engine::Node* name = in(main, {"visitor", "username"});
    ASSERT_TRUE(picker && name);
    EXPECT_EQ(name->parent()->parent(), picker) << "the name is a caption of the picker";
    EXPECT_TRUE(within(box(name), box(picker)));
    EXPECT_EQ(testsupport::tapFaults(), "");

    // The picker toggles the drop-down; choosing the account closes it.
    click(picker);
    ASSERT_TRUE(accounts().dropdownShown());
    shot("2-dropdown.png");
    EXPECT_EQ(testsupport::tapFaults(), "") << "with the drop-down open";
    click(picker);
    EXPECT_FALSE(accounts().dropdownShown());
    // A click off the picker and its list, on the panel's empty space, closes it.
    click(picker);
    ASSERT_TRUE(accounts().dropdownShown());
    const engine::Rect off = box(picker);
    sdltest::postMouseButton(m_window->id(), SDL_MOUSEBUTTONDOWN, {off.maxX() + 40, off.maxY() + 20});
    play(2);
    sdltest::postMouseButton(m_window->id(), SDL_MOUSEBUTTONUP, {off.maxX() + 40, off.maxY() + 20});
    play(2);
    EXPECT_FALSE(accounts().dropdownShown()) << "a click outside it";
    ASSERT_NE(PasswordLoginPanel::instance(), nullptr) << "the screen stays";
    click(picker);
    ASSERT_TRUE(accounts().dropdownShown());
    engine::Node* list = in(main, {"visitor", "list"});
    engine::Node* guest = nullptr;
    std::function<void(engine::Node*)> seek = [&](engine::Node* n) {
        if (auto* l = dynamic_cast<engine::Label*>(n); l && l->string() == "Guest 4711" && l->isVisibleInTree()) guest = n;
        for (const auto& c : n->children()) seek(c.get());
    };
    seek(list);
    ASSERT_NE(guest, nullptr);
    click(guest);
    EXPECT_FALSE(accounts().dropdownShown());
}

TEST_F(LoginDesktopTest, TheRegisterFormKeepsItsBoxesInThePanelItsLabelsByThemAndItsToastsAboveThem) {
    ASSERT_NO_FATAL_FAILURE(openAccounts());
    click(in(accounts().getChild("panel_main"), {"btn_bind", "btn"}));
    ASSERT_EQ(accounts().page(), PasswordLoginPanel::Page::Register);
    play(10);
    const sdltest::Picture form = shot("3-register.png");
    engine::Node* page = accounts().getChild("panel_register");
    const Rect panel = box(accounts().getChild("bg"));
    ASSERT_GT(panel.size.width, 0);
    const std::pair<const char*, const char*> rows[] = {{"username_text", "username"}, {"pwd_text", "pwd"}, {"repwd_text", "repwd"}};
    std::vector<engine::Node*> labels;
    for (const auto& [label, field] : rows) {
        SCOPED_TRACE(field);
        const Rect text = box(in(page, {label})), edit = box(in(page, {field})->findChild<engine::EditBox>("edit_box"));
        EXPECT_TRUE(within(edit, panel));
        EXPECT_TRUE(within(text, panel));
        EXPECT_LE(text.maxX(), edit.minX());
        EXPECT_LT(edit.minX() - text.maxX(), 40) << "the label stands by its box";
        EXPECT_GT(text.midY(), edit.minY());
        EXPECT_LT(text.midY(), edit.maxY());
        labels.push_back(in(page, {label}));
    }
    // The back button shows its caption: ink of its own over its plate.
    engine::Node* back = in(page, {"btn_back", "btn"});
    const Rect b = box(back);
    EXPECT_TRUE(within(b, panel));
    int ink = 0;
    for (float x = b.minX() + 4; x < b.maxX() - 4; x += 2)
        for (float y = b.minY() + 4; y < b.maxY() - 4; y += 2) {
            const sdltest::Rgb c = form.at({x, y});
            ink += c.r > 170 && c.g > 170 && c.b > 170;
        }
    EXPECT_GT(ink, 5) << "a caption on the back button";

    // Three refusals, each its own: an account box left empty, a field not filled, two passwords
    // that differ. Their toasts stack above the labels and the boxes.
    engine::Node* name = editOf(page, "username");
    click(name);
    click(editOf(page, "pwd"));
    type("secret1");
    click(editOf(page, "repwd"));
    type("secret2");
    click(in(page, {"btn_register", "btn"}));
    click(name);
    type("captain1");
    click(in(page, {"btn_register", "btn"}));
    shot("4-toasts.png");
    ASSERT_EQ(toastTexts(), (std::vector<std::string>{lang("panel_passwordlogin_txt_account_error_flag_comment"),
                                                      lang("panel_registerlogin_txt_error"),
                                                      lang("panel_registerlogin_txt_error_5")}));
    for (const auto& t : GlobalSystem::liveToasts()) {
        for (engine::Node* l : labels) EXPECT_FALSE(box(t.get()).intersects(box(l))) << l->name();
        for (const char* field : {"username", "pwd", "repwd"})
            EXPECT_FALSE(box(t.get()).intersects(box(editOf(page, field)))) << field;
    }
    click(back);
    EXPECT_EQ(accounts().page(), PasswordLoginPanel::Page::Main);
}

TEST_F(LoginDesktopTest, TheChosenServersNameStaysOnItsPlate) {
    ASSERT_NO_FATAL_FAILURE(openAccounts());
    PasswordLoginPanel::onCloseBtnClicked();
    play(10);
    shot("5-login.png");
    engine::Node* line = toolkit::findWidget(LoginUI::tree(), "btn_choose_server");
    engine::Node* plate = toolkit::findWidget(line, "btn");
    const Rect server = box(toolkit::findWidget(line, "txt_serve")), change = box(toolkit::findWidget(line, "txt_enter"));
    EXPECT_TRUE(within(server, box(plate)));
    EXPECT_TRUE(within(change, box(plate)));
    EXPECT_FALSE(server.intersects(change));
}

// A device with nothing stored gets the default server's name on its login screen, and keeps it
// after a re-login with the account remembered: the line never reads "server —" alone.
TEST_F(LoginDesktopTest, TheLoginScreenNamesTheDefaultServerAlsoAfterAReLogin) {
    enterGame();
    ASSERT_NO_FATAL_FAILURE(leaveAccounts("btn_exper"));
    ASSERT_TRUE(playUntil([] { return serverLine() == lineOf("1", "Harbour 1"); })) << serverLine();
    shot("6-first-start.png");
    click(toolkit::findWidget<engine::Button>(toolkit::findWidget(LoginUI::tree(), "btn_red"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return BaseScene::shown() != nullptr && SceneSystem::currentUIAs<BaseUI>(); }));

    // The client starts again; the visitor's account is remembered and logs in at once.
    restartClient();
    ASSERT_NO_FATAL_FAILURE(leaveAccounts("btn_login"));
    shot("7-relogin.png");
    engine::Node* line = toolkit::findWidget(LoginUI::tree(), "btn_choose_server");
    EXPECT_EQ(serverLine(), lineOf("1", "Harbour 1"));
    EXPECT_TRUE(within(box(toolkit::findWidget(line, "txt_serve")), box(toolkit::findWidget(line, "btn"))))
        << "the name is drawn on its plate";
    EXPECT_EQ(m_web.requests("/region/get").size(), 1u) << "the server the device holds is not asked again";
}

// A server list that comes back empty has nothing to choose: its close button and a tap outside
// it take the player back to the login screen, each time it opens.
TEST_F(LoginDesktopTest, AnEmptyServerListClosesByItsCloseButtonAndByATapOutside) {
    m_web.login().setRegions({}, 0);
    enterGame();
    ASSERT_NO_FATAL_FAILURE(leaveAccounts("btn_exper"));
    const auto openList = [this] {
        click(toolkit::findWidget<engine::Button>(toolkit::findWidget(LoginUI::tree(), "btn_choose_server"), "btn"));
        // Past the busy overlay's short stay after the answer.
        return playUntil([] { return ServerChoosePanel::instance() != nullptr; }) && (play(15), true);
    };
    ASSERT_TRUE(openList());
    shot("8-empty-list.png");
    ServerChoosePanel& list = *ServerChoosePanel::instance();
    ASSERT_TRUE(list.serverCells().empty() && list.recentCells().empty());
    engine::Node* close = list.getChild("btn_close");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(within(box(close), box(list.getChild("bg")))) << "the close button stands on the frame";
    click(close);
    play(3);
    EXPECT_EQ(ServerChoosePanel::instance(), nullptr);
    EXPECT_TRUE(LoginUI::tree()->isVisibleInTree());

    ASSERT_TRUE(openList());
    const Rect frame = box(ServerChoosePanel::instance()->getChild("bg"));
    const engine::Vec2 outside{frame.minX() - 40, frame.midY()};
    sdltest::postMouseButton(m_window->id(), SDL_MOUSEBUTTONDOWN, outside);
    play(2);
    sdltest::postMouseButton(m_window->id(), SDL_MOUSEBUTTONUP, outside);
    play(3);
    EXPECT_EQ(ServerChoosePanel::instance(), nullptr);
    EXPECT_TRUE(LoginUI::tree()->isVisibleInTree());
    shot("9-after-list.png");
}

// The bind form of a guest: the player clicks from box to box before typing. The rule of the
// boxes left empty shows once, and the toast leaves the Account box in sight.
TEST_F(LoginDesktopTest, TheBindFormShowsOneToastForBoxesLeftEmptyAndNotOverTheAccountBox) {
    ASSERT_NO_FATAL_FAILURE(openAccounts());
    click(in(accounts().getChild("panel_main"), {"btn_bind", "btn"}));
    play(10);
    engine::Node* page = accounts().getChild("panel_register");
    engine::Node* name = editOf(page, "username");
    click(name);
    click(editOf(page, "pwd"));
    click(editOf(page, "repwd"));
    click(name);
    play(3);
    shot("10-bind-toast.png");
    ASSERT_EQ(toastTexts(), std::vector<std::string>{lang("panel_passwordlogin_txt_account_error_flag_comment")});
    const Rect toast = box(GlobalSystem::liveToasts().front().get());
    EXPECT_TRUE(within(toast, box(accounts().getChild("bg")))) << "over the form";
    EXPECT_FALSE(toast.intersects(box(name))) << "the Account box stays in sight";
    EXPECT_FALSE(toast.intersects(box(in(page, {"username_text"}))));
}

}  // namespace
