// The settings screen in the harbour: the sound switches stored and applied at once, the account
// button by channel, the invitation, notice, game-master and gift-code rows, and the rows each
// channel hides.

#include "profile/profile_env.h"

#include "frame/AudioManager.h"
#include "toolkit/NoticePanel.h"
#include "login/LoginAccounts.h"
#include "login/UserCenterPanel.h"
#include "platform/KeyValueStore.h"
#include "profile/ExchangeGiftsPanel.h"
#include "profile/InvitationCodeSystem.h"
#include "toolkit/AlertFrame.h"
#include "welfare/ActivityWeb.h"

namespace {

namespace kv = platform::KeyValueStore;
using profiletest::ProfileTest;

class SettingsTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(enterHarbour());
    }
    int countOps(const char* op) const {
        int n = 0;
        for (const auto& c : audio().calls()) n += c.op == op;
        return n;
    }
};

TEST_F(SettingsTest, SwitchesStartOnAreStoredAndActOnTheWholeClient) {
    kv::remove(std::string(AudioManager::KEY_MUSIC_ON));
    kv::remove(std::string(AudioManager::KEY_EFFECTS_ON));
    ASSERT_NO_FATAL_FAILURE(openSettings());
    EXPECT_TRUE(visible(panelWidget("btn_1_open")));
    EXPECT_FALSE(visible(panelWidget("btn_1_close")));
    EXPECT_TRUE(visible(panelWidget("btn_2_open")));
    EXPECT_TRUE(kv::getBool(std::string(AudioManager::KEY_MUSIC_ON), false));
    EXPECT_TRUE(kv::getBool(std::string(AudioManager::KEY_EFFECTS_ON), false));

    // Music off: it stops at once and nothing starts it again.
    audio().clearCalls();
    tap(panelWidget("btn_2_open"));
    EXPECT_EQ(countOps("stopMusic"), 1);
    EXPECT_FALSE(SystemSetingPanel::getbgVolume());
    EXPECT_FALSE(kv::getBool(std::string(AudioManager::KEY_MUSIC_ON), true));
    EXPECT_TRUE(visible(panelWidget("btn_2_close")));
    const int starts = audio().musicStarts();
    AudioManager::playMusic(AudioManager::MUSIC_ARENA_UI);
    EXPECT_EQ(audio().musicStarts(), starts);
    // On again: the main music, whatever the scene.
    tap(panelWidget("btn_2_close"));
    EXPECT_TRUE(SystemSetingPanel::getbgVolume());
    EXPECT_EQ(AudioManager::currentMusic(), AudioManager::MUSIC_MAIN_UI);

    // Effects off stops what plays; on plays nothing by itself.
    AudioManager::playSound(AudioManager::SOUND_BTN, true);
    audio().clearCalls();
    tap(panelWidget("btn_1_open"));
    EXPECT_EQ(countOps("stopAllEffects"), 1);
    EXPECT_FALSE(SystemSetingPanel::getEffectVolume());
    AudioManager::playSound(AudioManager::SOUND_BTN);
    EXPECT_EQ(countOps("playEffect"), 0);
    tap(panelWidget("btn_1_close"));
    EXPECT_EQ(countOps("playEffect"), 0);
    EXPECT_TRUE(SystemSetingPanel::getEffectVolume());

    // The stored value is what the next opening shows.
    tap(panelWidget("btn_2_open"));
    SystemSetingPanel::close();
    play(5);
    ASSERT_NO_FATAL_FAILURE(openSettings());
    EXPECT_TRUE(visible(panelWidget("btn_2_close")));
    EXPECT_FALSE(visible(panelWidget("btn_2_open")));
}

TEST_F(SettingsTest, TheOwnChannelOffersTheAccountCentreAndEveryServiceRow) {
    ASSERT_NO_FATAL_FAILURE(openSettings());
    EXPECT_EQ(labelText(named("txt_name", panelWidget("btn_3"))), lang("panel_system_seting_text_btn_user_center"));
    EXPECT_FALSE(visible(panelWidget("btn_share")));
    EXPECT_FALSE(visible(panelWidget("comment_share")));
    for (const char* row : {"btn_4", "btn_5", "btn_6", "btn_7", "comment_8"}) EXPECT_TRUE(visible(panelWidget(row))) << row;

    tap(rowButton("btn_3"));
    EXPECT_NE(UserCenterPanel::instance(), nullptr);
    EXPECT_NE(SceneSystem::currentUIAs<BaseUI>(), nullptr) << "no restart for the account centre";
    UserCenterPanel::instance()->closePanel();
    play(5);

    tap(rowButton("btn_5"));
    EXPECT_NE(NoticePanel::instance(), nullptr);
    NoticePanel::close();
    play(5);

    tap(rowButton("btn_6"));
    ASSERT_NE(AlertFrame::instance(), nullptr);
    EXPECT_NE(SystemSetingPanel::instance(), nullptr) << "the alert leaves the settings screen open";
    tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(AlertFrame::instance()->layout(), "btn_ok"), "btn_red"));
    EXPECT_EQ(AlertFrame::instance(), nullptr);

    tap(rowButton("btn_7"));
    EXPECT_NE(ExchangeGiftsPanel::instance(), nullptr);
}

TEST_F(SettingsTest, TheInvitationRowOpensFromLevelTenAndIsDisabledOnceBound) {
    ASSERT_NO_FATAL_FAILURE(openSettings());
    EXPECT_EQ(labelText(named("txt_name", panelWidget("btn_4"))), lang("panel_system_seting_text_btn_9_0"));
    tap(rowButton("btn_4"));
    ASSERT_NE(InvitationCodePanel::instance(), nullptr);
    InvitationCodePanel::instance()->closePanel();
    play(5);
    SystemSetingPanel::close();
    play(5);

    kv::setString(ActivitySystem::invitationBoundKey(), "1");
    ASSERT_NO_FATAL_FAILURE(openSettings());
    EXPECT_EQ(labelText(named("txt_name", panelWidget("btn_4"))), lang("InvitationCodePanel_btn_disable"));
    EXPECT_FALSE(rowButton("btn_4")->isEnabled());
    tap(rowButton("btn_4"));
    EXPECT_EQ(InvitationCodePanel::instance(), nullptr);
    // Another account on the device has its own mark.
    kv::setString(std::string(LoginSystem::OPENID), "another-openid");
    SystemSetingPanel::close();
    play(5);
    ASSERT_NO_FATAL_FAILURE(openSettings());
    EXPECT_TRUE(rowButton("btn_4")->isEnabled());
}

class LowLevelSettingsTest : public SettingsTest {
protected:
    void adjust() override { player()["level"] = 9; }
};

TEST_F(LowLevelSettingsTest, BelowLevelTenTheInvitationRowOnlyToasts) {
    ASSERT_NO_FATAL_FAILURE(openSettings());
    tap(rowButton("btn_4"));
    EXPECT_EQ(lastToast(), lang("btn_invitation_tips"));
    EXPECT_EQ(InvitationCodePanel::instance(), nullptr);
}

// The account button of the channel builds: the SDK's call, then a restart unless the SDK
// restarts the client itself; two channels cannot switch at all; the App Store build has the
// account centre and the share row and no invitation or gift-code row.
struct AccountCase {
    const char* name;
    int channel;
    channeltest::Answer login;
    std::string loginClass, loginMethod;
    std::string actionClass, actionMethod;  // empty: no call
    bool restarts;
    bool enabled;
    bool ios = false;  // the shell's classes are iOS classes, without the Android package
};

class AccountButton : public ProfileTest, public ::testing::WithParamInterface<AccountCase> {
protected:
    void SetUp() override {
        m_channel = GetParam().channel;
        ProfileTest::SetUp();
        scriptAnswer(shellClass(GetParam().loginClass), GetParam().loginMethod, GetParam().login);
        ASSERT_NO_FATAL_FAILURE(enterHarbour());
    }
    static std::string shellClass(const std::string& cls) {
        return GetParam().ios ? cls : std::string(channeltest::kPkg) + cls;
    }
};

TEST_P(AccountButton, RunsTheChannelsActionAndRestartsWhereTheSdkDoesNot) {
    const AccountCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(openSettings());
    engine::Button* account = rowButton("btn_3");
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->isEnabled(), c.enabled);
    if (!c.enabled) return;
    // The call is counted when it is made: a restart drops the bridge's record with the rest.
    int calls = 0;
    if (!c.actionClass.empty())
        platform::HostBridge::setResponder(shellClass(c.actionClass), c.actionMethod,
                                           [&calls](const platform::BridgeCall&) {
                                               ++calls;
                                               return platform::BridgeResult{true, {}};
                                           });
    tap(account);
    EXPECT_EQ(calls, c.actionClass.empty() ? 0 : 1);
    play(3);
    EXPECT_EQ(SceneSystem::currentUIAs<BaseUI>() == nullptr, c.restarts);
}

const AccountCase kAccounts[] = {
    {"DL", 17, {"d1|TOK-DL"}, "DLHelper", "login", "DLHelper", "loginout", true, true},
    {"Sogou", 30, {R"({"status":0,"gid":"g","uid":"s1","token":"TOK-SG"})"}, "SogouHelper", "Login", "SogouHelper",
     "SwitchAccount", false, true},
    {"Gionee", 20, {"j1#TOK-JL"}, "JinliHelper", "login", "", "", false, false},
    // The XY store's SDK is logged out, then the client restarts as on every other such channel.
    {"XY", 68,
     channeltest::Answer(platform::BridgeDict{{"status", 0}, {"uid", "xy1"}, {"token", "TOK-XY"}},
                         "LoginRequestForXYCallBack"),
     "XYSHelper", "Login", "XYSHelper", "Loginout", true, true, true},
};
INSTANTIATE_TEST_SUITE_P(Channels, AccountButton, ::testing::ValuesIn(kAccounts),
                         [](const auto& info) { return std::string(info.param.name); });

class AppStoreSettingsTest : public SettingsTest {
protected:
    void SetUp() override {
        m_channel = 44;
        SettingsTest::SetUp();
    }
};

TEST_F(AppStoreSettingsTest, TheAppStoreBuildSharesAndHidesInvitationAndGiftCodes) {
    ASSERT_NO_FATAL_FAILURE(openSettings());
    EXPECT_EQ(labelText(named("txt_name", panelWidget("btn_3"))), lang("panel_system_seting_text_btn_user_center"));
    EXPECT_TRUE(visible(panelWidget("btn_share")));
    EXPECT_TRUE(visible(panelWidget("comment_share")));
    for (const char* row : {"btn_4", "comment_4", "btn_7", "comment_7"}) EXPECT_FALSE(visible(panelWidget(row))) << row;
    EXPECT_TRUE(visible(panelWidget("comment_8")));
}

}  // namespace
