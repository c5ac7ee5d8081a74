#pragma once
// What every channel adapter shares: the SDK answer forms, the channel login request and its
// reply, the login state a successful login writes, the pay user info and the bill-number
// requests. An adapter is our own code over HostShell; its SDK's answers arrive through the
// bridge's callbacks.
//
// Neither an SDK token nor the login secret is written to the log: the requests carry them in
// their query, so no request address, SDK answer or reply body is logged here.

#include "login/LoginWeb.h"
#include "platform/HostBridge.h"
#include "platform/Http.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace ChannelFrame {

using Members = LoginSystem::Members;

// --- SDK answers ------------------------------------------------------------------------------
struct Pair {
    std::string openid;
    std::string token;
};
// "openid|token", split at the first bar; no bar gives two empty texts.
Pair barPair(const std::string& answer);
// "openid#token#...", the first and second pieces; nothing without a "#".
std::optional<Pair> hashPair(const std::string& answer);
// "openid,token", split at the first comma; nothing without a comma.
std::optional<Pair> commaPair(const std::string& answer);
// The JSON object of an answer, or nothing.
std::optional<nlohmann::json> jsonAnswer(const std::string& answer);
// A member as text ("" when absent); numbers as their digits.
std::string text(const nlohmann::json& j, const char* key);
// A member as a whole number, or `fallback`.
int number(const nlohmann::json& j, const char* key, int fallback);

// --- the channel login -------------------------------------------------------------------------
// The device unique code a one-entry success writes.
enum class UniqueRule {
    Fresh,         // LoginSystem::GetUniqueCode()
    StoredOrUuid,  // the stored one; with neither an open id nor a code stored, the shell's getUUID
    Stored,        // the stored one written back unchanged
};

struct LoginFlow {
    UniqueRule unique = UniqueRule::Fresh;
    std::function<void()> beforeState;      // one-entry extras before the login state
    std::function<void()> beforeAddServer;  // after IODefines and REGION, before the recent list
    std::function<void()> afterConnect;     // after the connection is started
    std::function<void(int code)> onError;  // a web error code; empty: CallWebErrorMessageShow
    std::function<void()> onOk;             // empty: GameLogin
};

// Common query values.
std::string channel();  // LOGIN_CHANNEL
std::string region();   // stored REGION, else IODefines' region
std::string origin();   // the build's origin tag
std::string model();    // LoginSystem::GetModel()

// The failed SDK answer: the busy overlay goes; nothing is sent or shown.
void sdkFailed();
// A cancelled or failed login whose answer has not the adapter's form: overlay gone and
// "login_txt_error_3", so the player knows to try again.
void malformedAnswer();

// POSTs "platform/common/login" with the members and shows the busy overlay without a time-out;
// the answer (an error one after the transfer's own time-out) takes it down.
void postLogin(const Members& members, LoginFlow flow);
// The answer map of the AS, iApple and XY SDKs: status 0, uid, token; the login keeps the stored
// unique code (the request shows the overlay again). Another status is a failed answer.
void statusMapAnswer(const platform::BridgeArgs& answer);
// The reply: transport error, unreadable body and web error code toast; an empty `content` list
// is a failed login ("login_txt_error_3"), and so is one entry without a server or port; several
// entries open the role choice; one entry writes the login state and connects.
void onLoginResponse(const platform::HttpResponse& response, const LoginFlow& flow);

// --- payment ----------------------------------------------------------------------------------
// uid_openid_region_pack_model_origin, with `regionValue` (default: IODefines' region).
std::string payUserInfo(int packId, std::optional<std::string> regionValue = std::nullopt);

struct BillFlow {
    // The query's values go as they stand (an SDK hands some already encoded); else each value
    // is percent-encoded.
    bool asTheyStand = false;
    bool overlay = true;          // shows the busy overlay (no time-out) while the request runs
    // With a bill number the overlay stays on through the SDK's purchase, to the shell's
    // pay-result call; only a failed bill request takes it down.
    bool overlayUntilPayResult = false;
    // The toast of a transport failure, with the error code as its argument; none when null.
    const char* httpErrorToast = "login_txt_error";
    bool toastRefusal = false;    // "panel_vippay_data_error" for an unreadable reply or code != 0
    bool payService = false;      // to the pay service (PayURL) instead of the game web service
    std::function<void(const nlohmann::json& reply)> onOk;  // code 0
    std::function<void()> onHttpError;                      // after a transport failure
    std::function<void()> onRefused;                        // after an unreadable reply or code != 0
};
// POSTs the service's address + path with the members in the query.
void postBill(std::string_view path, const Members& members, BillFlow flow);
// The bill of a purchase whose caller shows the busy overlay with its 3 s time-out: a transport
// error leaves the overlay to that time-out, a refusal takes it down with its toast.
BillFlow timedOverlayBill();

// The number of a pack price in hundredths.
inline long long fen(int yuan) { return static_cast<long long>(yuan) * 100; }
// A whole random number from 1 to n.
int randomUpTo(int n);
// PlayerOptData's display clock as text.
std::string serverTime();

}  // namespace ChannelFrame
