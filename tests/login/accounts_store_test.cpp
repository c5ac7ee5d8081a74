/*
 * Drives the LoginSystem storage functions directly, with no screen, over a key-value store that
 * the fixture opens in its writable directory. Accounts live in parallel lists whose positions
 * belong together, with the visitor kept outside them. Servers live in a short list ordered by
 * use, and the device name and code come from the host or the store depending on the platform
 * target. Each test writes through one function and reads back through others, so the steps inside
 * a test build on each other and their order matters.
 */
#include "support/TestEnv.h"

#include "frame/Config_LocaleText.h"
#include "login/LoginAccounts.h"
#include "platform/HostBridge.h"
#include "platform/KeyValueStore.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

using Names = std::vector<std::string>;
using LoginSystem::ServerRecord;

class AccountsTest : public testsupport::TestEnv {
protected:
    void SetUp() override {
        TestEnv::SetUp();
        platform::KeyValueStore::open(writableDir());
        platform::HostBridge::reset();
        platform::Platform::load();
    }
    void TearDown() override {
        // The platform target and the host responders are static state that outlives a test
        // object, and the device test changes both. They are put back here, before the base
        // fixture goes down, so that the next test does not start with them.
        platform::Platform::load();
        platform::HostBridge::reset();
        platform::KeyValueStore::load();
        TestEnv::TearDown();
    }
    static void answer(const char* method, std::string value) {
        // The responder runs long after this function has returned, so it holds its own copy of
        // the value. It ignores the call's arguments and gives the same answer every time until
        // another responder is set or the bridge is reset.
        platform::HostBridge::setResponder("com/tolvane/games/velmora/Velmora", method, [value](const platform::BridgeCall&) {
            return platform::BridgeResult{true, value};
        });
    }
};

TEST_F(AccountsTest, ListsKeepEveryPositionIncludingEmptyItems) {
    // A final separator closes the last item instead of opening an empty one, so this text has
    // three items and not four. The empty item in the middle is kept, because dropping it would
    // shift the later positions against the other lists.
    EXPECT_EQ(LoginSystem::splitList("a||b|"), (Names{"a", "", "b"}));
    EXPECT_EQ(LoginSystem::splitList("a|b"), (Names{"a", "b"}));
    EXPECT_TRUE(LoginSystem::splitList("").empty());
    // Joining writes a separator after every item, the last one included, which is why splitting
    // has to accept a closing separator.
    EXPECT_EQ(LoginSystem::joinList({"a", "", "c"}), "a||c|");
    EXPECT_EQ(LoginSystem::joinList({}), "");
}

TEST_F(AccountsTest, AnAccountAddedAgainMovesToTheFrontWithItsNewValues) {
    LoginSystem::addOpenIdToUserList("o1", "one", false, "1", "0");
    LoginSystem::addOpenIdToUserList("o2", "two", false, "45", "0");
    LoginSystem::addOpenIdToUserList("o3", "three", false, "1", "0");
    // Before this call the order is o3, o2, o1. The old o1 entry leaves the third position in all
    // four lists and the new values go in at the front, so no duplicate remains.
    LoginSystem::addOpenIdToUserList("o1", "uno", false, "53", "1");
    EXPECT_EQ(LoginSystem::getOpenIdList(), (Names{"o1", "o3", "o2"}));
    EXPECT_EQ(LoginSystem::getUserNameList(), (Names{"uno", "three", "two"}));
    EXPECT_EQ(LoginSystem::getChannelList(), (Names{"53", "1", "45"}));
    EXPECT_EQ(LoginSystem::getIsBindList(), (Names{"1", "0", "0"}));
    // Adding an account also makes it the current one, so the single-value keys follow the front
    // of the lists.
    EXPECT_EQ(LoginSystem::get(LoginSystem::OPENID), "o1");
    EXPECT_EQ(LoginSystem::get(LoginSystem::ACCOUNT), "uno");
    EXPECT_EQ(LoginSystem::get(LoginSystem::CHANNEL_CUR), "53");
    EXPECT_EQ(LoginSystem::get(LoginSystem::ISBIND_CUR), "1");
    // The index counts from 1: with o1, o3, o2 stored, 2 gives o3. Index 4 is past the three
    // accounts and yields no value.
    EXPECT_EQ(LoginSystem::getOpenIdFromUserListByIndex(2), "o3");
    EXPECT_EQ(LoginSystem::getOpenIdFromUserListByIndex(4), std::nullopt);

    LoginSystem::deleteOpenIdToUserList("o3", "", false);
    EXPECT_EQ(LoginSystem::getUserNameList(), (Names{"uno", "two"}));
    EXPECT_EQ(LoginSystem::get(LoginSystem::OPENID), "o1");
}

TEST_F(AccountsTest, TheVisitorLivesBesideTheListsAndDeletingItKeepsTheCurrentKeys) {
    // A true result does not prove that a visitor is stored, since an empty store gives it too.
    // Only the last check of this test, with no visitor but a current id left, gives false.
    EXPECT_TRUE(LoginSystem::checkVisitor());  // nothing stored at all
    LoginSystem::addOpenIdToUserList("visitor123456", "ignored", true, "1", "0");
    EXPECT_TRUE(LoginSystem::checkVisitor());
    EXPECT_TRUE(LoginSystem::getOpenIdList().empty());
    // The name passed in is dropped for a visitor. The stored name is built from the locale text
    // and goes to both the current key and the visitor's own key.
    EXPECT_EQ(LoginSystem::get(LoginSystem::ACCOUNT), Config_LocaleText::lang("panel_login_mian_text_1") + "visitor");
    EXPECT_EQ(LoginSystem::get(LoginSystem::ACCOUNT_VISITOR), LoginSystem::get(LoginSystem::ACCOUNT));
    // Index 5 reaches the visitor even while the account lists are empty, so it is a fixed place
    // and not a position in the lists.
    EXPECT_EQ(LoginSystem::getOpenIdFromUserListByIndex(5), "visitor123456");

    LoginSystem::deleteOpenIdToUserList("visitor123456", "", true);
    for (auto key : {LoginSystem::OPENID_VISITOR, LoginSystem::ACCOUNT_VISITOR, LoginSystem::CHANNEL_VISITOR,
                     LoginSystem::ISBIND_VISITOR})
        EXPECT_EQ(LoginSystem::get(key), "") << key;
    EXPECT_EQ(LoginSystem::get(LoginSystem::OPENID), "visitor123456");
    EXPECT_FALSE(LoginSystem::checkVisitor());
}

TEST_F(AccountsTest, RecentServersKeepSixMostRecentFirstAndCompareIdsAsNumbers) {
    for (int id = 1; id <= 6; ++id) LoginSystem::AddServer(std::to_string(id), "S" + std::to_string(id), "1");
    auto ids = [] {
        Names out;
        for (const ServerRecord& r : LoginSystem::recentServers()) out.push_back(r.id);
        return out;
    };
    EXPECT_EQ(ids(), (Names{"6", "5", "4", "3", "2", "1"}));
    LoginSystem::AddServer("4", "Four", "2");  // place 3 moves to the front
    EXPECT_EQ(ids(), (Names{"4", "6", "5", "3", "2", "1"}));
    EXPECT_EQ(LoginSystem::recentServers()[0], (ServerRecord{"4", "Four", "2"}));
    LoginSystem::AddServer("9", "Nine", "1");  // a seventh pushes the oldest out
    EXPECT_EQ(ids(), (Names{"9", "4", "6", "5", "3", "2"}));
    // "05" equals the stored "5" as a number, so it replaces that entry and moves to the front
    // with its new spelling. Six entries stay and none is pushed out.
    LoginSystem::AddServer("05", "Five", "1");
    EXPECT_EQ(ids(), (Names{"05", "9", "4", "6", "3", "2"}));
    LoginSystem::DelServer("6");
    // Deleting does not shorten the list: the entry for 6 is emptied and the empty record goes to
    // the front, so the count stays six.
    EXPECT_EQ(ids(), (Names{"", "05", "9", "4", "3", "2"}));
    // Two texts that are no number count as the same id.
    LoginSystem::AddServer("x", "X", "0");
    // The new entry takes the place of the empty record, so server 2 at the end is not pushed out.
    EXPECT_EQ(ids(), (Names{"x", "05", "9", "4", "3", "2"}));
}

TEST_F(AccountsTest, DeviceIdentityByPlatform) {
    // Android, first start: the host's name, cleaned and cut to 20 bytes, and a fresh stored code.
    platform::Platform::setTarget("android");
    answer("getDeviceName", "My Phone_X,1&2?3 with a very long model name");
    answer("getUUID", "uuid-1");
    LoginSystem::loadDeviceIdentity();
    // Cleaning comes before cutting. Cutting the raw name to 20 first would leave only
    // "MyPhoneX123wit" after cleaning.
    EXPECT_EQ(LoginSystem::getDeviceName(), "MyPhoneX123withavery");
    EXPECT_EQ(LoginSystem::getUniqueCode(), "uuid-1");
    EXPECT_EQ(LoginSystem::get(LoginSystem::UNIQUECODE), "uuid-1");
    EXPECT_TRUE(LoginSystem::isFirstStart());

    // Android with an account but no code: nothing asked, no region request.
    LoginSystem::set(LoginSystem::UNIQUECODE, "");
    LoginSystem::set(LoginSystem::OPENID, "o1");
    LoginSystem::loadDeviceIdentity();
    // The getUUID responder is still set, so asking the host would have produced "uuid-1" again.
    // The empty code shows that it was not asked.
    EXPECT_EQ(LoginSystem::getUniqueCode(), "");
    EXPECT_FALSE(LoginSystem::isFirstStart());

    // Mac: "unknown", the stored code, no first start.
    platform::Platform::setTarget("mac");
    LoginSystem::set(LoginSystem::UNIQUECODE, "kept");
    LoginSystem::loadDeviceIdentity();
    EXPECT_EQ(LoginSystem::getDeviceName(), "unknown");
    EXPECT_EQ(LoginSystem::GetUniqueCode(), "kept");
    EXPECT_FALSE(LoginSystem::isFirstStart());

    // Windows with nothing stored: the wall time as the code, not stored.
    platform::Platform::setTarget("windows");
    LoginSystem::set(LoginSystem::UNIQUECODE, "");
    LoginSystem::set(LoginSystem::OPENID, "");
    LoginSystem::loadDeviceIdentity();
    EXPECT_TRUE(LoginSystem::isFirstStart());
    // A literal can be expected here only because the clock under test stands still at this value.
    EXPECT_EQ(LoginSystem::getUniqueCode(), "1767225600");
    EXPECT_EQ(LoginSystem::get(LoginSystem::UNIQUECODE), "");
}

}  // namespace
