#pragma once
// Feature switches: the server turns the time-limited features on and off with DseFuncSwich.
// The registry keeps the last message, evaluates every entry once a second against the server
// clock and the player, and tells each registered feature when it goes on or off.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class DseFuncSwich;

namespace ModelManager {

// A feature that the server switches.
class Model {
public:
    virtual ~Model() = default;
    virtual bool isOnline() const = 0;
    virtual void online(bool on) = 0;    // called with true
    virtual void offline(bool on) = 0;   // called with false
};

// One entry of the last message, for a feature's countdowns and parameters.
struct ActivityRecord {
    std::string day;
    long long startTime = 0;  // shifted to the server's zone
    long long endTime = 0;
    long long serverStart = 0;  // as sent
    long long serverEnd = 0;
    bool enabled = false;
    std::string plat;
    std::string para;  // unsplit
};

// Registers under the switch index; a later registration under the same index replaces it.
void registerModel(int index, std::shared_ptr<Model> model);
std::shared_ptr<Model> getModelByID(int index);

// With a message: keeps a copy and evaluates it. Without: evaluates the last one again, if any.
void updateOnline(const DseFuncSwich* message = nullptr);

// 1-based position of the value among the "|"-items of the list (empty items count), or -1.
int indexOftable(std::string_view list, std::string_view value);
int indexOftable(std::string_view list, long long value);

// The record of the first entry with that index in the last message, or nothing.
std::optional<ActivityRecord> getModelDataByID(int index);

// What the evaluation reads of the features, which the app frame cannot see: the game layer
// fills these once per run, after the module list (connectCore). An empty one reads as 0, "" or
// nothing.
struct Sources {
    // PlayerOptData.getServerTime: the display clock.
    std::function<long long()> serverTime;
    // PlayerOptData.getChannel.
    std::function<std::string()> playerChannel;
    // PlayerOptData.getserverstarttime (unshifted).
    std::function<std::optional<long long>()> serverStartTime;
    // ActivitySystem.getServerStartTime (unshifted); nothing while unknown.
    std::function<std::optional<long long>()> openingEventStart;
};
Sources& sources();

// The DseFuncSwich handler: logs the message and feeds it in.
void onFuncSwich(const DseFuncSwich& message);

// No models, no message (load time, restart, tests); then fills the one-second tick row. The
// DseFuncSwich handler and the player-record step are the game layer's to fill
// (registerFeatureSwitchHandlers), as the connection's tables stand above this module.
void load();

}  // namespace ModelManager
