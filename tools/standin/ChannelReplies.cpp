// The stand-in's answers of recharge and VIP: the month card's daily claim, and the credit of a
// settled purchase. The scenario's "channels" section may ask for claim answers that leave their
// result out ("monthCardNoRes": true), which the client reads as result 0, or that refuse every
// claim with a code ("monthCardRefuse": 2).

#include "ChannelReplies.h"

#include "PayService.h"
#include "ReplyKit.h"
#include "Server.h"

#include "net/PacketIds.h"

#include "channels.pb.h"
#include "player.pb.h"

#include <algorithm>
#include <array>

namespace standin {

namespace {

struct Pack {
    int sale, cash, firstGet;
};
// The sample recharge table (res/normal/config/cashData.txt); pack 7 is the month card.
constexpr std::array<Pack, 9> kPacks{{{6, 60, 60}, {30, 300, 300}, {98, 980, 980}, {198, 1980, 1980},
                                      {328, 3280, 3280}, {648, 6480, 6480}, {25, 300, 0}, {25, 300, 0},
                                      {30, 300, 0}}};
// The VIP levels' total recharge (res/normal/config/vip.txt).
constexpr std::array<int, 16> kVipCost{0,    60,    300,   1000,  2000,  3000,  5000,   7000,
                                       10000, 15000, 20000, 30000, 50000, 80000, 100000, 150000};

bool noRes(const Server& s) {
    const nlohmann::json* section = sectionOf(s.scenario(), "channels");
    return section && section->value("monthCardNoRes", false);
}

int refusal(const Server& s) {
    auto it = s.scenario().raw.find("channels");
    return it != s.scenario().raw.end() && it->is_object() ? it->value("monthCardRefuse", 0) : 0;
}

}  // namespace

void registerChannelReplies(Server& server) {
    server.on<DceMonthCard>(ID_DceMonthCard, [](Connection& c, const auto&) {
        DseUserData& record = playerRecord(c.server());
        auto& reply = c.server().make<DseMonthCard>(ID_DseMonthCard);
        const int refused = refusal(c.server());
        const bool claimable =
            refused == 0 && record.monthcardid() != 0 && record.monthcarddate() > 0 && !record.monthcardreceived();
        if (!noRes(c.server())) reply.set_res(claimable ? 0 : refused != 0 ? refused : 1);
        if (claimable) {
            record.set_monthcardreceived(true);
            addCash(record, 100);
        }
        c.send(reply);
    });
}

void creditRecharge(Server& server, int packId) {
    if (packId < 1 || packId > static_cast<int>(kPacks.size())) return;
    const Pack& p = kPacks[static_cast<size_t>(packId - 1)];
    DseUserData& record = playerRecord(server);
    const auto& list = record.firstrechargelist();
    const bool first = std::find(list.begin(), list.end(), packId) == list.end();
    addCash(record, static_cast<long long>(p.cash) + (first ? p.firstGet : 0));
    record.set_totalbuy(cappedSum(record.totalbuy(), p.cash));
    if (first) record.add_firstrechargelist(packId);
    if (packId == 7) {
        record.set_monthcardid(7);
        record.set_monthcarddate(record.monthcarddate() + 30);
    }
    int level = 0;
    while (level + 1 < static_cast<int>(kVipCost.size()) && record.totalbuy() >= kVipCost[static_cast<size_t>(level + 1)])
        ++level;
    record.set_viplevel(std::max(record.viplevel(), level));
    server.eachConnection([](Connection& c) { sendPlayerRecord(c); });
}

void settlePurchases(Server& server, PayService& pay) {
    pay.setPlayer(server.uid());
    server.every(0.1, [&pay](Server& s) {
        for (int pack : pay.takeSettled()) creditRecharge(s, pack);
    });
}

}  // namespace standin
