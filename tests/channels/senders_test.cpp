// The month card's sender of what the home HUD redraws: its mark after the claim on its screen.

#include "support/RouteEnv.h"

#include "channels/MonthCardPanel.h"
#include "frame/EventDefines.h"
#include "player/PlayerOptData.h"

namespace {

using testsupport::Sender;
using testsupport::SenderTest;

// Runs each row of kSenders as one test through actAndSee(). A row gives the event that must be
// sent, edits the player data, brings the month card up from the HUD and presses its claim button.
// Another sender is covered by adding a row.
class ChannelsSendersTest : public SenderTest {};

const Sender kSenders[] = {
    {"TheMonthCardClaimed", EventDefines::EVENT_MONTH_CARD_FALG,
     [](nlohmann::json& j) {
         j["player"]["monthcardid"] = 7;
         j["player"]["monthcarddate"] = 12;
         j["player"]["monthcardreceived"] = false;
     },
     [](SenderTest& t) {
         // An ASSERT inside a helper returns from that helper alone, so the wrapper is what stops
         // this step when the tap fails.
         ASSERT_NO_FATAL_FAILURE(t.tapOn(SenderTest::hud("topRight", "btn_month/btn")));
         ASSERT_TRUE(t.playUntil([] { return MonthCardPanel::instance() != nullptr; })) << "the month card";
         t.play(5);
     },
     [](SenderTest& t) {
         ASSERT_NO_FATAL_FAILURE(t.tapOn(toolkit::findWidget(MonthCardPanel::instance()->getChild("btn"), "btn_red")));
         // Waits for the stored flag, since the tap only starts the claim.
         ASSERT_TRUE(t.playUntil([] { return PlayerOptData::getMonthCardGet(); })) << "the claim's answer";
     }},
};

TEST_P(ChannelsSendersTest, TheActSendsTheEvent) { actAndSee(); }

INSTANTIATE_TEST_SUITE_P(Senders, ChannelsSendersTest, ::testing::ValuesIn(kSenders), testsupport::senderName);

}  // namespace
