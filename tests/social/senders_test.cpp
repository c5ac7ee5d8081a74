// The chat's and the award centre's senders of what the HUDs redraw: the chat marks of a private
// and a camp line and of the private tab read, and the award centre's mark.

#include "support/RouteEnv.h"

#include "frame/EventDefines.h"

#include "social.pb.h"

namespace {

using testsupport::Sender;
using testsupport::SenderTest;

class SocialSendersTest : public SenderTest {};

const Sender kSenders[] = {
    {"APrivateLine", EventDefines::EVENT_CHAT_FALG, nullptr, nullptr,
     [](SenderTest& t) { t.serverSends(SenderTest::line(2, "Are you there?")); }},
    {"ThePrivateTabRead", EventDefines::EVENT_CHAT_FALG, nullptr,
     [](SenderTest& t) { t.serverSends(SenderTest::line(2, "Are you there?")); },
     [](SenderTest& t) { t.tapOn(SenderTest::hud("bottomLeft", "btn_chat/btn_chat")); }},
    {"ACampLine", EventDefines::EVENT_CAMP_CHAT_FLAG, nullptr, nullptr,
     [](SenderTest& t) { t.serverSends(SenderTest::line(3, "Hold the eastern port")); }},
    {"TheAwardCentre", EventDefines::EVENT_AWARD_FALG, nullptr, nullptr,
     [](SenderTest& t) {
         DseAwardCenter m;
         AwardData* a = m.add_awardlist();
         a->set_id("a1");
         a->set_awardid(1);
         t.serverSends(m);
     }},
};

TEST_P(SocialSendersTest, TheActSendsTheEvent) { actAndSee(); }

INSTANTIATE_TEST_SUITE_P(Senders, SocialSendersTest, ::testing::ValuesIn(kSenders), testsupport::senderName);

}  // namespace
