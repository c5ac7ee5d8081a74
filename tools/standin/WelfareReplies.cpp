// The stand-in's welfare record and its answers: the welfare data, the claims of the welfare
// centre, the monthly sign-in and the mystery shop's refresh, each checked as a game server would
// and answered with the result codes the client shows. A claim that changes the record sends the
// new welfare data ahead of its result, and the player's record and bag with what it paid after
// it. From the scenario's "welfare" section:
//   "welfare": {"record": {<DseActivityData fields>}, "monthreward": [{"type": 1, "id": 0, "count": 50}],
//               "misteryshop": {...}}
// "monthreward" is the reward of a sign-in day the calendar lacks; the mystery shop and the
// calendar are WelfareShopMonth's. The record as play leaves it (every claim taken) stays with
// the player.

#include "ReplyKit.h"
#include "Server.h"
#include "WelfareShopMonth.h"
#include "WelfareTabClaims.h"
#include "WelfareTierClaims.h"

#include "net/PacketIds.h"

#include "common.pb.h"
#include "welfare.pb.h"

#include <google/protobuf/util/json_util.h>

#include <string>

namespace standin {

namespace {

struct State {
    DseActivityData record;
    DropList monthReward;
    welfare::ShopRules shop;
};

State makeState(const Scenario& scenario) {
    State s;
    const nlohmann::json* it = sectionOf(scenario, "welfare");
    if (!it) return s;
    s.shop = welfare::shopRules(it);
    if (const auto r = it->find("record"); r != it->end() && r->is_object())
        {
            google::protobuf::util::JsonParseOptions options;
            options.ignore_unknown_fields = true;
            (void)google::protobuf::util::JsonStringToMessage(r->dump(), &s.record, options);
        }
    if (const auto m = it->find("monthreward"); m != it->end() && m->is_array())
        for (const auto& d : *m) {
            DropData* e = s.monthReward.add_droplist();
            e->set_type(d.value("type", 0));
            e->set_id(d.value("id", 0));
            e->set_count(d.value("count", 0));
        }
    return s;
}

State& stateOf(Server& server) {
    return server.shared<State>("welfare", [&server] { return makeState(server.scenario()); });
}

// The scenario's section with the record as play has left it.
nlohmann::json welfareSection(Server& server) {
    nlohmann::json section = sectionOr(server.scenario(), "welfare");
    std::string text;
    google::protobuf::util::JsonPrintOptions options;
    options.preserve_proto_field_names = true;
    if (google::protobuf::util::MessageToJsonString(stateOf(server).record, &text, options).ok())
        section["record"] = nlohmann::json::parse(text, nullptr, false);
    return section;
}

void sendData(Connection& c) {
    State& s = stateOf(c.server());
    welfare::accrue(c.server(), s.shop, s.record);
    auto& m = c.server().make<DseActivityData>(ID_DseActivityData);
    m.CopyFrom(s.record);
    c.send(m);
}

// Code 4: mystery-shop goods sold out or unknown, 6 too little to pay for them; 3 for a claim no
// tab makes. The ship-model event (12): 2 recharge short of the tier, 4 tier already claimed or
// unknown.
int claim(Server& server, DseActivityData& r, int id, int type) {
    if (const auto res = claimRewardTab(server, r, id, type)) return *res;
    if (const auto res = claimTierTab(server, r, id, type)) return *res;
    if (id == 11) return welfare::buy(server, r, type);
    if (id == 12) {
        // The ship-model event: a tier's recharge reached, each tier once.
        static constexpr int kRequired[] = {20000, 40000, 50000};
        if (type < 1 || type > 3) return 4;
        for (int t : r.rechargelist_func())
            if (t == type) return 4;
        if (r.rechargecount_func() < kRequired[type - 1]) return 2;
        r.add_rechargelist_func(type);
        return 0;
    }
    return 3;
}

}  // namespace

void registerWelfareReplies(Server& server) {
    server.keep("welfare", [&server] { return welfareSection(server); });
    server.on<DceActivityData>(ID_DceActivityData, [](Connection& c, const auto&) { sendData(c); });

    // type is read only for the claims that name a tier or goods: the client's other claims carry
    // whatever type the claim before them set.
    server.on<DceActivity>(ID_DceActivity, [](Connection& c, const auto& req) {
        const int res = claim(c.server(), stateOf(c.server()).record, req.id(), req.type());
        // As the game server does: the changed record first (with a purchase's cost and goods),
        // then the claim's result, which rebuilds the tab from it.
        if (res == 0) {
            if (req.id() == 11) sendAccount(c, true);
            sendData(c);
        }
        sendRes<DseActivity>(c, ID_DseActivity, req.id(), res);
        // What the claim paid or cost follows its result: a tab's gift (gold, diamonds, goods), the
        // supply's oil, the growth fund's diamonds. The ship-model event's tiers pay nothing here.
        if (res == 0 && req.id() != 11 && req.id() != 12) sendAccount(c, true);
    });

    // Codes: 0 signed; 1 today is already signed; 2 not the calendar's next day. The new record
    // follows the answer.
    server.on<DceMonthSignTake>(ID_DceMonthSignTake, [](Connection& c, const auto& req) {
        State& s = stateOf(c.server());
        auto& reply = c.server().make<DseMonthSignTake>(ID_DseMonthSignTake);
        reply.Clear();
        DropList reward;
        reply.set_result(welfare::signMonth(c.server(), s.record, req.time(), s.monthReward, reward));
        if (reply.result() == 0) *reply.mutable_droplist() = reward;
        c.send(reply);
        if (reply.result() == 0) {
            sendAccount(c, true);
            sendData(c);
        }
    });

    // A refresh takes a free refresh, else a refresh item, else diamonds; 3 when none is at hand.
    server.on<DceMisteryShopRefresh>(ID_DceMisteryShopRefresh, [](Connection& c, const auto&) {
        State& s = stateOf(c.server());
        welfare::accrue(c.server(), s.shop, s.record);
        const int res = welfare::refresh(c.server(), s.shop, s.record);
        sendRes<DseMisteryShopRefresh>(c, ID_DseMisteryShopRefresh, res);
        if (res != 0) return;
        sendAccount(c, true);
        sendData(c);
    });
}

}  // namespace standin
