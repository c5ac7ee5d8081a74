#include "LoginService.h"

#include "login/LoginScramble.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Params = standin::LoginService::Params;

json ask(standin::LoginService& s, const std::string& path, const Params& p) { return json::parse(s.reply(path, p)); }

TEST(StandinAccounts, AccountsPersistWithDigestedPasswordsOnly) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("velmora-l1w-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string file = (dir / "accounts.json").string();
    {
        // The file does not exist yet, and loadFile accepts that as an empty start. The block ends
        // this service before the file is read, so only what it saved can be found there.
        standin::LoginService s;
        ASSERT_TRUE(s.loadFile(file));
        s.setGameServer({"127.0.0.1", 4000, "u1", "throwaway"});
        const json reg = ask(s, "/account",
                             {{"account", "keeper1"}, {"token", LoginScramble::scramble("tide1234")}, {"type", "register"},
                              {"email", ""}, {"channel", "1"}});
        ASSERT_EQ(reg["code"], 0);
        // A taken account name answers 2, whatever token comes with it.
        EXPECT_EQ(ask(s, "/account", {{"account", "keeper1"}, {"token", "x"}, {"type", "register"}, {"channel", "1"}})["code"], 2);
    }
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    EXPECT_EQ(text.str().find("tide1234"), std::string::npos);
    // The scrambled form must be absent too, since the scramble can be reversed to the password.
    EXPECT_EQ(text.str().find(LoginScramble::scramble("tide1234")), std::string::npos);

    standin::LoginService again;
    ASSERT_TRUE(again.loadFile(file));
    again.setGameServer({"127.0.0.1", 4000, "u1", "throwaway"});
    const auto login = [&](const std::string& pwd) {
        return ask(again, "/account",
                   {{"account", "keeper1"}, {"token", LoginScramble::scramble(pwd)}, {"type", "login"}, {"channel", "1"}});
    };
    EXPECT_EQ(login("tide1234")["code"], 0);
    EXPECT_EQ(login("tide1235")["code"], 1);
    // The open id from a login reply is what "/login" asks for. An unknown one answers 10, as an
    // unknown account does for a password change.
    const json entry = ask(again, "/login", {{"openid", login("tide1234")["content"]["openid"]}, {"region", "2"}});
    ASSERT_EQ(entry["code"], 0);
    EXPECT_EQ(entry["content"][0]["secret"], "throwaway");
    EXPECT_EQ(entry["content"][0]["port"], 4000);
    EXPECT_EQ(entry["content"][0]["region"], "2");
    EXPECT_EQ(ask(again, "/login", {{"openid", "nobody"}})["code"], 10);

    // The mail answers the account screens read.
    EXPECT_EQ(ask(again, "/mail/bind/check", {{"account", "keeper1"}})["code"], 20);
    EXPECT_EQ(ask(again, "/password/find", {{"account", "keeper1"}, {"mail", "a@b.c"}})["code"], 20);
    EXPECT_EQ(ask(again, "/mail/bind", {{"account", "keeper1"}, {"password", LoginScramble::scramble("bad")}})["code"], 1);
    EXPECT_EQ(ask(again, "/mail/bind", {{"account", "keeper1"}, {"password", LoginScramble::scramble("tide1234")},
                                         {"mail", "k@sea.example"}})["code"], 0);
    const json check = ask(again, "/mail/bind/check", {{"account", "keeper1"}});
    EXPECT_EQ(check["code"], 21);
    EXPECT_EQ(check["content"]["mail"], "k@sea.example");
    EXPECT_EQ(ask(again, "/password/modify", {{"account", "nobody"}})["code"], 10);

    // A file that is not JSON is refused, not silently replaced.
    std::ofstream(file) << "not json";
    standin::LoginService broken;
    std::string error;
    EXPECT_FALSE(broken.loadFile(file, &error));
    EXPECT_FALSE(error.empty());
    // With an error code passed in, a failed clean-up does not throw and fail the test.
    std::error_code ec;
    fs::remove_all(dir, ec);
}

TEST(StandinAccounts, TheShippedScenarioListsMoreThanSixServers) {
    standin::LoginService s;
    ASSERT_TRUE(s.loadFile(std::string(VELMORA_RES_DIR) + "/../tools/standin/scenarios/accounts.json"));
    s.useMemory();
    EXPECT_GT(s.regions().size(), 6u);
    // The default server's id is compared as a number, while "/login" above gives the region back
    // as text.
    EXPECT_EQ(ask(s, "/region/get", {})["content"]["regionId"], 1);
}

}  // namespace
