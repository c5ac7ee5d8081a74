#pragma once
// The stand-in's bill-number service: "<channel>/billno" for every channel that registers an
// order before its SDK pays, answering {"code", "content"} with a throwaway order. The packs
// it knows are those of the sample recharge table (ids 1 to 9).
//
// It is the pay service too: "<channel>/payCallback" takes the payment a channel SDK settled, as
// the SDK was handed it (the host shell's script posts it), and finds its pack: an order issued
// here, else the player's pay user info (uid_openid_region_pack_model_origin), else a pack id named
// `productId` or `sale_id`. The packs settled wait for the game server to credit them.

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace standin {

class PayService {
public:
    using Params = std::vector<std::pair<std::string, std::string>>;

    // A scripted answer for one channel path ("htc"), or for an attribution or network path
    // ("attribution:ad/ios/get"): a whole raw body; nothing removes it. Attribution paths answer
    // {"code":0} unless scripted.
    void forceBody(const std::string& channel, std::optional<std::string> body);
    // The reply body for "<channel>/billno" with the request's parameters.
    std::string reply(const std::string& channel, const Params& params);

    // A settled payment: {"class", "calls": [{"method", "args", "dict"}]}. Gives the reply body
    // ({"code": 0}, or {"code": 4} when no pack of the sample table is named).
    std::string settle(const std::string& channel, const std::string& body);
    // The packs settled since the last call, oldest first.
    std::vector<int> takeSettled();
    // The uid of the player whose pay user info names the pack.
    void setPlayer(const std::string& uid);

private:
    std::mutex m_mutex;
    std::map<std::string, std::string> m_forced;
    std::map<std::string, int> m_orders;  // issued order: its pack
    std::vector<int> m_settled;
    std::string m_uid;
    int m_next = 1000;
};

}  // namespace standin
