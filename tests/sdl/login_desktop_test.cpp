// The login screens as a returning guest meets them in the window: the account screen with its
// picker, sign-on buttons and drop-down, the register (bind-account) form, and the login screen's
// server line. Clicks are mouse events where the widgets are drawn; the saved frames show them.

#include "HarbourDesktopEnv.h"

#include "frame/Toasts.h"
#include "login/LoginAccounts.h"
#include "support/TapCheck.h"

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

    // Three refused submissions: their toasts stack above the labels.
    for (int i = 0; i < 3; ++i) click(in(page, {"btn_register", "btn"}));
    shot("4-toasts.png");
    ASSERT_EQ(GlobalSystem::liveToasts().size(), 3u);
    for (const auto& t : GlobalSystem::liveToasts())
        for (engine::Node* l : labels) EXPECT_FALSE(box(t.get()).intersects(box(l))) << l->name();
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

}  // namespace
