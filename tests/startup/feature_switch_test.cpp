#include "StartupEnv.h"

#include "frame/IODefines.h"
#include "frame/TimeText.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "player/PlayerOptData.h"

#include "frame.pb.h"

namespace startuptest {
namespace {

struct Recorder : ModelManager::Model {
    bool on = false;
    std::vector<bool> calls;
    bool isOnline() const override { return on; }
    void online(bool v) override {
        calls.push_back(v);
        on = true;
    }
    void offline(bool v) override {
        calls.push_back(v);
        on = false;
    }
};

struct Entry {
    int index;
    int start;
    int end;
    std::string day = "-1";
    std::string plat = "-1";
    std::string nid = "-1";
    std::string channel = "-1";
    bool enable = true;
    std::string para = "";
};

DseFuncSwich message(const std::vector<Entry>& entries) {
    DseFuncSwich m;
    for (const Entry& e : entries) {
        m.add_index(e.index);
        m.add_enable(e.enable);
        m.add_start_time(e.start);
        m.add_end_time(e.end);
        m.add_day(e.day);
        m.add_channel(e.channel);
        m.add_nid(e.nid);
        m.add_plat(e.plat);
        m.add_para(e.para);
    }
    return m;
}

class FeatureSwitches : public StartupEnv {
protected:
    void SetUp() override {
        StartupEnv::SetUp();
        setPlayerClock(8);
        StartUp::globals().LOGIN_CHANNEL = 44;
        IODefines::values().region = "30";
        for (int i : {7, 8, 9, 10, 11, 25, 26}) ModelManager::registerModel(i, models[i] = std::make_shared<Recorder>());
    }
    // The player's clock as the auth reply sets it: the server's zone, then its time, here the
    // device clock's second.
    static void setPlayerClock(int zoneHours) {
        PlayerOptData::setTimeZone(zoneHours);
        PlayerOptData::setServerTime(platform::clock().wallSeconds());
    }
    // One tick of the main loop: the player's clock moves on first, the feature switches follow.
    void second() {
        clock().advance(1);
        MainSystem::tick();
    }
    std::map<int, std::shared_ptr<Recorder>> models;
};

TEST_F(FeatureSwitches, WindowsOpenAndCloseOnTheServerClock) {
    const int t0 = static_cast<int>(platform::clock().wallSeconds());
    ModelManager::updateOnline(nullptr);  // before any message: nothing
    EXPECT_FALSE(ModelManager::getModelDataByID(7));
    const auto m = message({{7, t0 + 2, t0 + 4}, {8, t0 + 3, t0 + 10}, {9, t0 - 10, t0 + 1, "-1", "", "-1", "-1", false}});
    ASSERT_TRUE(BasicWatcher::filled(ID_DseFuncSwich));
    ModelManager::onFuncSwich(m);
    std::vector<std::pair<bool, bool>> seen;
    for (int s = 1; s <= 6; ++s) {
        second();
        seen.emplace_back(models[7]->on, models[8]->on);
    }
    // t0+1 .. t0+6: index 7 is on from its start to its end inclusive, 8 from t0+3.
    EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{
                        {false, false}, {true, false}, {true, true}, {true, true}, {false, true}, {false, true}}));
    EXPECT_EQ(models[7]->calls, (std::vector<bool>{true, false}));  // no call while the state holds
    EXPECT_TRUE(models[9]->calls.empty());

    const auto rec = ModelManager::getModelDataByID(7);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->serverStart, t0 + 2);
    EXPECT_EQ(rec->startTime, t0 + 2 + 8 * 3600);
}

TEST_F(FeatureSwitches, ListsOfChannelsServersAndDays) {
    const int t0 = static_cast<int>(platform::clock().wallSeconds());  // a Thursday, 00:00 UTC
    struct Case {
        const char* name;
        Entry entry;
        int zoneHours;
        int deviceOffset;
        bool on;
    };
    const int a = t0 - 100, b = t0 + 100000;
    const Case cases[] = {
        {"plat lists 44", {7, a, b, "-1", "44|45"}, 8, 0, true},
        {"plat lacks 44", {7, a, b, "-1", "14|45"}, 8, 0, false},
        {"server 3 is not 30", {7, a, b, "-1", "-1", "3"}, 8, 0, false},
        {"server 30 listed", {7, a, b, "-1", "-1", "3|30"}, 8, 0, true},
        {"player channel", {7, a, b, "-1", "-1", "-1", "5"}, 8, 0, false},
        {"disabled", {7, a, b, "-1", "-1", "-1", "-1", false}, 8, 0, false},
        {"Thursday listed", {7, a, b, "4"}, 8, 0, true},
        {"weekend only", {7, a, b, "0|6"}, 8, 0, false},
        {"empty day", {7, a, b, ""}, 8, 0, false},
        // Thursday 00:00 UTC is still Wednesday at UTC-5, whatever the device's own zone.
        {"Wednesday in the west", {7, a, b, "3"}, -5, 3600 * 9, true},
        {"Thursday in the west", {7, a, b, "4"}, -5, -3600 * 3, false},
    };
    PlayerOptData::setChannel(7);
    for (const Case& c : cases) {
        clock().setUtcOffsetSeconds(c.deviceOffset);
        setPlayerClock(c.zoneHours);
        models[7]->on = !c.on;
        const auto m = message({c.entry});
        ModelManager::updateOnline(&m);
        EXPECT_EQ(models[7]->on, c.on) << c.name;
    }
}

TEST_F(FeatureSwitches, LaterEntriesDecideAndOpeningRulesApply) {
    const int t0 = static_cast<int>(platform::clock().wallSeconds());
    // Two entries of one index: the later decides, the record is the earlier one's.
    auto m = message({{10, t0 - 5, t0 + 5, "-1", "-1", "-1", "-1", true, "first"},
                      {10, t0 + 50, t0 + 60, "-1", "-1", "-1", "-1", true, "second"},
                      {28, t0 - 5, t0 + 5}});
    ModelManager::updateOnline(&m);
    EXPECT_FALSE(models[10]->on);
    EXPECT_EQ(models[10]->calls, (std::vector<bool>{true, false}));  // on by the first, off by the second
    EXPECT_EQ(ModelManager::getModelDataByID(10)->para, "first");
    EXPECT_TRUE(ModelManager::getModelDataByID(28));  // no model, still a record

    // Red envelopes: off when the opening event began after them; unknown opening: rules 1-6.
    m = message({{25, t0 - 5, t0 + 5}, {26, t0 - 5, t0 + 5}});
    ModelManager::updateOnline(&m);
    EXPECT_TRUE(models[25]->on);
    // The welfare centre's opening event is not built yet: its seam stands in for it.
    ModelManager::sources().openingEventStart = [t0] { return std::optional<long long>(t0); };
    PlayerOptData::setserverstarttime(t0 + 8 * 3600);
    ModelManager::updateOnline();
    EXPECT_FALSE(models[25]->on);
    EXPECT_FALSE(models[26]->on);  // the server opened after the card flip began
    EXPECT_EQ(ModelManager::indexOftable("1||30", "30"), 3);
    EXPECT_EQ(ModelManager::indexOftable("1||30", ""), 2);
    EXPECT_EQ(ModelManager::indexOftable("300", 30), -1);
}

}  // namespace
}  // namespace startuptest
