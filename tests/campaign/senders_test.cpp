// The campaign's senders of what other features redraw: the server's one-time offers of the
// blueprint and medal atlases, which the home HUD makes at its next build.

#include "support/RouteEnv.h"

#include "frame/EventDefines.h"

#include "campaign.pb.h"

namespace {

using testsupport::Sender;
using testsupport::SenderTest;

class CampaignSendersTest : public SenderTest {};

const Sender kSenders[] = {
    {"TheBlueprintAtlasOffer", EventDefines::EVENT_PAPER_FIRST_FLAG, nullptr, nullptr,
     [](SenderTest& t) { t.serverSends(DseOwnedPaperFirstFlag()); }},
    {"TheMedalAtlasOffer", EventDefines::EVENT_MEDAL_FIRST_FLAG, nullptr, nullptr,
     [](SenderTest& t) { t.serverSends(DseOwnedSoulPaperFirstFlag()); }},
};

TEST_P(CampaignSendersTest, TheActSendsTheEvent) { actAndSee(); }

INSTANTIATE_TEST_SUITE_P(Senders, CampaignSendersTest, ::testing::ValuesIn(kSenders), testsupport::senderName);

}  // namespace
