#pragma once
// The stand-in's activity services: the player's invitation record ("/inviteCode/get"), binding
// an invitation code ("/inviteCode/bind"), the invitation points rewards ("/inviteCode/score"),
// the diamond rebate ("/inviteCode/diamond"), and the two reports ("/cdkey/origin",
// "/myappuseraward"), gift codes ("/cdkey"), game-master mail ("/mail") and the share reward
// ("/share"), the review reward ("/review") and the download reward ("/downloadreward"), each
// answering {"code", "content"}. One record serves every account.

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace standin {

class ActivityService {
public:
    using Params = std::vector<std::pair<std::string, std::string>>;

    struct Record {
        std::string code = "VM7Q2K";  // the player's own code
        long long cumulateDiamond = 300, obtainDiamond = 100, noObtainDiamond = 200, score = 120;
        std::vector<int> scoreRewards;
        int inviteNum = 3;
        bool bound = false;
        std::map<int, long long> points = {{1, 50}, {2, 100}, {3, 500}};  // reward row: points needed
        // Gift codes the service knows; each redeems once ("cdkey": 0, then 12; unknown 11).
        std::set<std::string> giftCodes = {"VELMORA-GIFT01"};
        std::set<std::string> redeemed;
    };
    void setRecord(Record r);
    Record record() const;
    // A scripted code for one path ("/inviteCode/get"); nothing: the record decides.
    void forceCode(const std::string& path, std::optional<int> code);
    // A scripted whole body for one path (a broken or odd reply); nothing: as before.
    void forceBody(const std::string& path, std::optional<std::string> body);

    // The reply body of the path with the request's parameters.
    std::string reply(const std::string& path, const Params& params);

private:
    mutable std::mutex m_mutex;
    Record m_record;
    std::map<std::string, int> m_forced;
    std::map<std::string, std::string> m_bodies;
};

}  // namespace standin
