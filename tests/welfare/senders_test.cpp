// The welfare centre's senders of what the home HUD redraws: its badges from the welfare data, the
// monthly sign-in's mark as its tab is built, the event icons laid out again on the server's
// opening time, and the welfare mark as the centre closes.

#include "support/RouteEnv.h"

#include "frame/EventDefines.h"

#include "welfare.pb.h"

namespace {

using testsupport::Sender;
using testsupport::SenderTest;

class WelfareSendersTest : public SenderTest {};

const Sender kSenders[] = {
    {"TheWelfareData", EventDefines::EVENT_ACTIVITY_DATA_FLAG, nullptr, nullptr,
     [](SenderTest& t) { t.openCentre(ActivitySystem::Mode::First); }},
    {"TheMonthlySignInTab", EventDefines::EVENT_MONTH_SIGN_FLAG, nullptr, nullptr,
     [](SenderTest& t) { t.openCentre(ActivitySystem::Mode::MonthSignIn); }},
    {"TheServerOpeningTime", EventDefines::EVENT_START_TIME_REFRESH, nullptr, nullptr,
     [](SenderTest& t) {
         DseStartServerActivity m;
         StartServerData* e = m.add_startserveractivity();
         e->set_id(1);
         e->set_starttime(1767196800);
         t.serverSends(m);
     }},
    {"TheCentreClosed", EventDefines::EVENT_ACTIVITY_FALG, nullptr,
     [](SenderTest& t) { t.openCentre(ActivitySystem::Mode::First); },
     [](SenderTest& t) { t.tapOn(ActivityPanel::instance() ? ActivityPanel::instance()->getChild("close") : nullptr); }},
};

TEST_P(WelfareSendersTest, TheActSendsTheEvent) { actAndSee(); }

INSTANTIATE_TEST_SUITE_P(Senders, WelfareSendersTest, ::testing::ValuesIn(kSenders), testsupport::senderName);

}  // namespace
