// A device that can keep nothing the client writes (a full disk, a read-only folder), met on the
// first start: the player about to be given a visitor account hears, on the login screen, that it
// cannot be kept on this device, before the account is made; closing the alert makes it, and the
// game goes on. A disk that fills once the store is open is found by the account's own open id,
// which the store keeps for the run and writes once the disk has room again.

#include "client_env.h"

#include "engine/Label.h"
#include "login/LoginAccounts.h"
#include "login/LoginSystem.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "support/TestEnv.h"
#include "toolkit/Alerts.h"

#include <sys/mount.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

using clienttest::ClientTest;

enum class Cause { FullDisk, ReadOnlyFolder };

class UnsavedGuestTest : public ClientTest, public ::testing::WithParamInterface<Cause> {
protected:
    void beforeLaunch() override {
        const std::string& data = writableDir();
        if (GetParam() == Cause::FullDisk) {
            // The writable folder is a small file system of its own, filled once the build file is in.
            if (std::string why = testsupport::privateMounts(false); !why.empty()) return skip(why);
            if (mount("tmpfs", data.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m,mode=0700") != 0)
                return skip(std::string("skip: cannot mount a tmpfs: ") + std::strerror(errno));
            m_mounted = true;
            ClientTest::beforeLaunch();
            testsupport::fillFileSystem(data);
        } else {
            ClientTest::beforeLaunch();
            chmod(data.c_str(), 0500);
            if (!testsupport::ownerPowersOnly(false)) return skip("skip: cannot give up the powers of root");
            m_powersDropped = true;
        }
    }
    void TearDown() override {
        if (m_powersDropped) testsupport::ownerPowersBack();
        chmod(writableDir().c_str(), 0700);
        const std::string data = writableDir();
        ClientTest::TearDown();
        if (m_mounted) umount2(data.c_str(), MNT_DETACH);
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    void skip(const std::string& why) {
        m_skipped = why;
        ClientTest::beforeLaunch();
    }

    std::string m_skipped;
    bool m_mounted = false;
    bool m_powersDropped = false;
};

TEST_P(UnsavedGuestTest, TheVisitorIsToldBeforeAnAccountIsMadeThatCannotBeKept) {
    if (!m_skipped.empty()) GTEST_SKIP() << m_skipped;
    ASSERT_FALSE(platform::KeyValueStore::savesToFile());
    EXPECT_EQ(platform::Log::count("kept as it is"), 0) << "there was no store to keep";
    EXPECT_GT(platform::Log::count("nothing can be saved there"), 0);

    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_NO_FATAL_FAILURE(passNotice());
    ASSERT_TRUE(playUntil([] { return PasswordLoginPanel::instance() != nullptr; })) << "the account screen";
    ASSERT_NO_FATAL_FAILURE(openLogin());
    ASSERT_TRUE(playUntil([] { return GlobalSystem::alertOpen(); })) << "toast: " << lastToast();
    auto* text = dynamic_cast<engine::Label*>(toolkit::findWidget(alert(), GlobalSystem::ALERT_TEXT));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->string(), lang("panel_passwordlogin_txt_bind_email_tip3"));
    EXPECT_TRUE(playUntil([] { return !busy(); }, 30 * 2)) << "the busy overlay stays over the alert";
    playSeconds(1);
    EXPECT_TRUE(web().requests("/login").empty()) << "no account is made before the player has read it";

    tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(alert(), GlobalSystem::ALERT_OK),
                                            GlobalSystem::ALERT_OK_BUTTON));
    ASSERT_TRUE(playUntil([] { return BaseScene::shown() != nullptr && SceneSystem::currentUIAs<BaseUI>(); }))
        << "the harbour";
    EXPECT_EQ(web().requests("/login").size(), 1u);
    EXPECT_FALSE(LoginSystem::get(LoginSystem::OPENID).empty()) << "the account is this run's";
}

INSTANTIATE_TEST_SUITE_P(Device, UnsavedGuestTest, ::testing::Values(Cause::FullDisk, Cause::ReadOnlyFolder),
                         [](const ::testing::TestParamInfo<Cause>& i) {
                             return std::string(i.param == Cause::FullDisk ? "FullDisk" : "ReadOnlyFolder");
                         });

// The writable folder a 2 MiB file system of its own, which fills while the login screen shows:
// the store opened and wrote at the start, and nothing was written since, so nothing tells it
// before the account is made.
class GuestAfterTheDiskFillsTest : public ClientTest {
protected:
    void beforeLaunch() override {
        if (std::string why = testsupport::privateMounts(false); !why.empty()) m_skipped = why;
        else if (mount("tmpfs", writableDir().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=2m,mode=0700") != 0)
            m_skipped = std::string("skip: cannot mount a tmpfs: ") + std::strerror(errno);
        else m_mounted = true;
        ClientTest::beforeLaunch();
    }
    void TearDown() override {
        const std::string data = writableDir();
        ClientTest::TearDown();
        if (m_mounted) umount2(data.c_str(), MNT_DETACH);
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    std::string m_skipped;
    bool m_mounted = false;
};

// The visitor account's open id is the first write to meet the full disk: the player hears that
// the account cannot be kept before he plays on, with the alert of a device that keeps nothing.
// Once the disk has room, the client's next write (the campaign's talk, marked seen) puts the open
// id into the store's file, where the next start finds it.
TEST_F(GuestAfterTheDiskFillsTest, TheVisitorIsToldAndTheOpenIdIsWrittenOnceTheDiskHasRoom) {
    if (!m_skipped.empty()) GTEST_SKIP() << m_skipped;
    const std::string store = writableDir() + "keyvalue.sqlite";
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_NO_FATAL_FAILURE(passNotice());
    ASSERT_TRUE(playUntil([] { return PasswordLoginPanel::instance() != nullptr; })) << "the account screen";
    tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(PasswordLoginPanel::instance()->layout(), "btn_exper"),
                                            "btn"));
    ASSERT_TRUE(playUntil([] { return PasswordLoginPanel::instance() == nullptr; })) << "the visitor account";
    play(5);
    ASSERT_TRUE(platform::KeyValueStore::savesToFile());
    testsupport::fillFileSystem(writableDir());

    tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(LoginUI::tree(), "btn_red"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return GlobalSystem::alertOpen(); })) << "toast: " << lastToast();
    EXPECT_EQ(web().requests("/login").size(), 1u) << "the account is made";
    auto* text = dynamic_cast<engine::Label*>(toolkit::findWidget(alert(), GlobalSystem::ALERT_TEXT));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->string(), lang("panel_passwordlogin_txt_bind_email_tip3"));
    EXPECT_TRUE(playUntil([] { return !busy(); }, 30 * 2)) << "the busy overlay stays over the alert";
    playSeconds(1);
    EXPECT_EQ(BaseScene::shown(), nullptr) << "the game goes on before the player has read it";

    tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(alert(), GlobalSystem::ALERT_OK),
                                            GlobalSystem::ALERT_OK_BUTTON));
    ASSERT_TRUE(playUntil([] { return BaseScene::shown() != nullptr && SceneSystem::currentUIAs<BaseUI>(); }))
        << "the harbour";
    play(10);
    EXPECT_FALSE(GlobalSystem::alertOpen()) << "told once";
    const std::string openid = LoginSystem::get(LoginSystem::OPENID);
    ASSERT_FALSE(openid.empty());
    EXPECT_EQ(testsupport::storedInFile(store, "OpenIdKey"), "(missing)");

    std::filesystem::remove(writableDir() + "filler");
    ASSERT_NO_FATAL_FAILURE(openStageList());
    EXPECT_EQ(testsupport::storedInFile(store, "OpenIdKey"), openid);
    EXPECT_EQ(testsupport::storedInFile(store, "OpenIdKey_visitor"), openid);
}

}  // namespace
