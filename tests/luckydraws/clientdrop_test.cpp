// The reward-pool display table as every draw reads it: rows walked by index up to the first gap,
// pools asked by number or by text, and the last pool list.

#include "player/ClientDropDataLib.h"

#include "platform/FileSystem.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class ClientDropTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of this process's own: the suite's tests run side by side, each writing the table.
        m_dir = ::testing::TempDir() + "clientdrop-" + std::to_string(::getpid()) + "/";
        std::filesystem::create_directories(m_dir + "config");
        std::ofstream(m_dir + "config/ClientDropData.txt") << "index\tid\ttype\titem\tcount\tremarks\n"
                                                              "desc\tdesc\tdesc\tdesc\tdesc\tdesc\n"
                                                              "1\t70005\t4\t0\t5\ta\n"
                                                              "2\t900\t3\t0\t100\tb\n"
                                                              "3\t70005\t1\t1301\t2\tc\n"
                                                              "5\t70005\t2\t101\t1\tbehind the gap\n";
        platform::FileSystem::setSearchPaths({m_dir});
        ClientDropDataLib::load();
        ClientDropDataLib::processData("config/", "ClientDropData.txt");
    }
    void TearDown() override {
        ClientDropDataLib::load();
        platform::FileSystem::load();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    std::string m_dir;
};

TEST_F(ClientDropTest, PoolsComeTogetherInIndexOrderAndStopAtTheFirstGap) {
    const auto rows = ClientDropDataLib::getDataListByid(70005);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].index, 1);
    EXPECT_EQ(rows[1].index, 3);
    EXPECT_TRUE(ClientDropDataLib::getDataListByid(71234).empty());
}

TEST_F(ClientDropTest, ThePoolByTextIsThePoolByNumberAndBecomesTheLastList) {
    EXPECT_TRUE(ClientDropDataLib::getTanBaoList().empty());
    const auto byText = ClientDropDataLib::getTanBaoDataById(std::string_view("70005"));
    const auto byNumber = ClientDropDataLib::getTanBaoDataById(70005);
    ASSERT_EQ(byText.size(), byNumber.size());
    for (std::size_t i = 0; i < byText.size(); ++i) EXPECT_EQ(byText[i].index, byNumber[i].index);
    ClientDropDataLib::getTanBaoDataById(900);
    ASSERT_EQ(ClientDropDataLib::getTanBaoList().size(), 1u);
    EXPECT_EQ(ClientDropDataLib::getTanBaoList()[0].index, 2);
    ClientDropDataLib::getTanBaoDataById(std::string_view("none"));
    EXPECT_TRUE(ClientDropDataLib::getTanBaoList().empty());
}

}  // namespace
