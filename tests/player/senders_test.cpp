// The player records' senders of what other features redraw: the bag's mark, the research
// centre's and the military rank's badges after a bag, and the marks the player record's senior
// blueprints, VIP level and level move.

#include "support/RouteEnv.h"

#include "frame/EventDefines.h"

#include "player.pb.h"

namespace {

using testsupport::Sender;
using testsupport::SenderTest;

class PlayerSendersTest : public SenderTest {};

void bag(SenderTest& t) {
    DsePropList m;
    PropData* p = m.add_proplist();
    p->set_id(10001);
    p->set_count(3);
    t.serverSends(m);
}

// A bag holding more than the last one lights the mark.
void biggerBag(SenderTest& t) {
    bag(t);
    DsePropList m;
    PropData* p = m.add_proplist();
    p->set_id(10001);
    p->set_count(5);
    t.serverSends(m);
}

const Sender kSenders[] = {
    {"ABagLightsTheBagMark", EventDefines::EVENT_BAG_FLAG, nullptr, nullptr, biggerBag},
    {"ABagRecountsTheResearchItem", EventDefines::EVENT_SCIENCE_FALG, nullptr, nullptr, bag},
    {"ABagRedrawsTheRankMark", EventDefines::EVENT_MILITARY_FALG, nullptr, nullptr, bag},
    {"SeniorBlueprints", EventDefines::EVENT_SENIOR_PAPER_FLAG, nullptr, nullptr,
     [](SenderTest& t) { t.recordSent([](DseUserData& r) { r.set_seniorpaper(37); }); }},
    {"AVipLevel", EventDefines::EVENT_VIP_LEVEL_FLAG, nullptr, nullptr,
     [](SenderTest& t) { t.recordSent([](DseUserData& r) { r.set_viplevel(r.viplevel() + 1); }); }},
    {"ALevelUp", EventDefines::EVENT_PLAYER_LEVEL_UP, nullptr, nullptr,
     [](SenderTest& t) { t.recordSent([](DseUserData& r) { r.set_level(r.level() + 1); }); }},
};

TEST_P(PlayerSendersTest, TheActSendsTheEvent) { actAndSee(); }

INSTANTIATE_TEST_SUITE_P(Senders, PlayerSendersTest, ::testing::ValuesIn(kSenders), testsupport::senderName);

}  // namespace
