// The stand-in's welfare record and its answers: the welfare data, the claims of the welfare
// centre, the monthly sign-in and the mystery shop's refresh, each checked as a game server would
// and answered with the result codes the client shows. A claim that changes the record is
// preceded by the new welfare data. From the scenario's "welfare" section:
//   "welfare": {"record": {<DseActivityData fields>}, "monthreward": [{"type": 1, "id": 0, "count": 50}]}

#include "Server.h"
#include "WelfareTabClaims.h"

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
};

State makeState(const Scenario& scenario) {
    State s;
    const auto it = scenario.raw.find("welfare");
    if (it == scenario.raw.end() || !it->is_object()) return s;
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

void sendData(Connection& c) {
    auto& m = c.server().make<DseActivityData>(ID_DseActivityData);
    m.CopyFrom(stateOf(c.server()).record);
    c.send(m);
}

// Code 4: mystery-shop goods sold out or unknown; 3 for a claim no tab makes. The ship-model
// event (12): 2 recharge short of the tier, 4 tier already claimed or unknown.
int claim(Server& server, DseActivityData& r, int id, int type) {
    if (const auto res = claimRewardTab(server, r, id, type)) return *res;
    if (id == 11) {
        auto* shop = r.mutable_misteryshop();
        if (type < 0 || type >= shop->shoplist_size() || shop->shoplist(type).hasbuy()) return 4;
        shop->mutable_shoplist(type)->set_hasbuy(true);
        return 0;
    }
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
    server.on(ID_DceActivityData, [](Connection& c, google::protobuf::Message&) { sendData(c); });

    server.on(ID_DceActivity, [](Connection& c, google::protobuf::Message& m) {
        const auto& req = dynamic_cast<const DceActivity&>(m);
        const int res = claim(c.server(), stateOf(c.server()).record, req.id(), req.type());
        // As the game server does: the changed record first, then the claim's result, from which
        // the client rebuilds the claimed tab.
        if (res == 0) sendData(c);
        auto& reply = c.server().make<DseActivity>(ID_DseActivity);
        reply.set_res(res);
        reply.set_id(req.id());
        c.send(reply);
        // The growth fund costs or pays diamonds.
        if (res == 0 && (req.id() == 8 || req.id() == 9)) sendPlayerRecord(c);
    });

    // Codes: 0 signed; 1 today is already signed.
    server.on(ID_DceMonthSignTake, [](Connection& c, google::protobuf::Message&) {
        State& s = stateOf(c.server());
        auto& reply = c.server().make<DseMonthSignTake>(ID_DseMonthSignTake);
        reply.Clear();
        if (!s.record.monthsign_cantake()) {
            reply.set_result(1);
        } else {
            s.record.set_monthsign_cantake(false);
            s.record.set_monthsigntake(s.record.monthsigntake() + 1);
            reply.set_result(0);
            *reply.mutable_droplist() = s.monthReward;
        }
        c.send(reply);
    });

    // A free refresh puts every good back on sale; none left answers 3.
    server.on(ID_DceMisteryShopRefresh, [](Connection& c, google::protobuf::Message&) {
        auto* shop = stateOf(c.server()).record.mutable_misteryshop();
        auto& reply = c.server().make<DseMisteryShopRefresh>(ID_DseMisteryShopRefresh);
        if (shop->freetimes() <= 0) {
            reply.set_res(3);
            c.send(reply);
            return;
        }
        shop->set_freetimes(shop->freetimes() - 1);
        shop->set_lastfreetime(static_cast<std::int32_t>(c.server().now() / 3600));
        for (auto& item : *shop->mutable_shoplist()) item.set_hasbuy(false);
        reply.set_res(0);
        c.send(reply);
        sendData(c);
    });
}

}  // namespace standin
