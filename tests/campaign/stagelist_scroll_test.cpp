// The stage list of a campaign longer than one view, opened by the server's stage list as after a
// login or a fight: no card is drawn twice, the list opens with the card it is meant to show at its
// right edge, and the open stage's fight button is reached and pressed where it is drawn.

#include "controller_env.h"
#include "long_campaign.h"

#include "support/TapCheck.h"

#include "engine/ClippingNode.h"

#include <filesystem>
#include <fstream>
#include <set>

namespace {

using campaigntest::CampaignEnv;
using Panel = MainWorldStageSelectNormalPanel;

constexpr int kCampaign = 2;  // opens without a story dialogue
constexpr int kStages = 12;

int stageId(int n) { return campaigntest::longCampaignStageId(kCampaign, n); }

class StageListScrollTest : public CampaignEnv {
protected:
    void SetUp() override {
        CampaignEnv::SetUp();
        // The table in the test's own folder, named as the loader joins folder and file.
        const std::string folder = (std::filesystem::path(writableDir()) / "").string();
        std::ofstream(folder + "stageData.txt", std::ios::binary)
            << campaigntest::longCampaignStageTable(kCampaign, kStages);
        StageDataLib::load();
        StageDataLib::processData(folder, "stageData.txt");
        ASSERT_NE(StageDataLib::getDataById(stageId(kStages)), nullptr);
        PlayerOptData::setOil(100);
        online();
    }

    // The server's stage list with the first `won` stages won: the list shows them, the open
    // stage and the locked one after it.
    void stageListArrives(int won) {
        DseStageList list;
        list.set_type(1);
        list.set_campaignid(kCampaign);
        for (int n = 1; n <= won; ++n) *list.add_stage() = record(stageId(n));
        serverSends(list);
        ASSERT_NE(Panel::shown(), nullptr);
        seconds(0.5);  // the opening animation
    }
    // The built card that shows list position `position`, or null.
    static ListItem* card(int position) {
        for (const auto& d : Panel::shown()->list()->getDisplayItems())
            if (d.index == position) return d.item;
        return nullptr;
    }
    static engine::Rect window() {
        auto* clip = dynamic_cast<engine::ClippingNode*>(Panel::shown()->getChild("liteContainer")->parent());
        return clip ? clip->worldClippingRegion() : engine::Rect{};
    }
    // Presses the fight button of the card at `position` where it is drawn and tells the stage
    // of the fight the client asked for ("" for none); then closes the screen as the battle does.
    std::string fightFrom(int position) {
        ListItem* c = card(position);
        if (!c) return "<card not built>";
        auto* front = toolkit::findWidget(c->view().get(), "liteFront");
        auto* fight = toolkit::findWidget<engine::Button>(toolkit::findWidget(front, "btn_25_fight"), "btn_fight");
        if (!fight) return "<no fight button>";
        const auto drawn = testsupport::drawnBox(fight);
        if (!drawn) return "<fight button not drawn>";
        const engine::Rect w = window();
        EXPECT_TRUE(drawn->minX() >= w.minX() && drawn->maxX() <= w.maxX()) << "the fight button lies in the window";
        testsupport::tapDrawn(fight);
        const std::string target = lastSent<DceBattleStart>("DceBattleStart").targetid();
        Panel::close();
        BasePanel::flushClosed();
        SceneSystem::setAllTouchEnable(true);
        NetServices::LoadingFrame_Hide();
        return target;
    }
};

TEST_F(StageListScrollTest, ALongCampaignOpensOnItsCardWithoutDoublesAndItsOpenStageFights) {
    struct Case {
        int cards;        // on the screen: the campaign's own card and one per stage record
        bool afterFight;  // the open stage of the opening before was fought
        int rightEdge;    // the card that ends at the window's right edge; 0: the row rests at its start
    };
    const Case cases[] = {
        {5, false, 5}, {7, false, 7}, {8, false, 8}, {12, false, 12},
        {5, true, 0},  {7, true, 6},  {8, true, 7},  {12, true, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cards << " cards" << (c.afterFight ? " after a fight" : ""));
        const int won = c.cards - 3;  // the won stages, the open one and the locked one
        Panel::setstageindex();
        if (c.afterFight) {
            stageListArrives(won - 1);
            ASSERT_EQ(fightFrom(won + 1), std::to_string(stageId(won)));
            ASSERT_EQ(Panel::focusStage(), won);
        }
        stageListArrives(won);
        ASSERT_EQ(BattleSweepSystem::stageList().size(), static_cast<size_t>(c.cards));

        // Each built card shows its own position, once, and the container draws nothing else.
        std::set<int> bound;
        size_t built = 0;
        for (const auto& d : Panel::shown()->list()->getDisplayItems()) {
            if (!d.item) continue;
            ++built;
            EXPECT_EQ(d.item->getIndex(), d.index);
            EXPECT_TRUE(bound.insert(d.item->getIndex()).second) << "card " << d.item->getIndex() << " drawn twice";
        }
        EXPECT_EQ(Panel::shown()->getChild("liteContainer")->childrenCount(), built);

        const engine::Rect w = window();
        if (c.rightEdge > 0) {
            ListItem* edge = card(c.rightEdge);
            ASSERT_NE(edge, nullptr) << "card " << c.rightEdge << " is built";
            EXPECT_NEAR(edge->view()->cascadeBoundingBox().maxX(), w.maxX(), 0.5);
        } else {
            ASSERT_NE(card(1), nullptr);
            EXPECT_NEAR(card(1)->view()->cascadeBoundingBox().minX(), w.minX(), 0.5);
        }
        // The open stage is the one after the last won; the tutorial points at its card.
        EXPECT_EQ(Panel::getGuidestep(), card(won + 2));
        EXPECT_EQ(fightFrom(won + 2), std::to_string(stageId(won + 1)));
    }
}

// With every stage won the last card is the guide card, and it rests at the right edge.
TEST_F(StageListScrollTest, ACampaignWonWholeOpensOnItsLastCard) {
    stageListArrives(kStages);
    const int last = kStages + 1;
    ASSERT_EQ(BattleSweepSystem::stageList().size(), static_cast<size_t>(last));
    ASSERT_NE(card(last), nullptr);
    EXPECT_NEAR(card(last)->view()->cascadeBoundingBox().maxX(), window().maxX(), 0.5);
    EXPECT_EQ(Panel::getGuidestep(), card(last));
}

}  // namespace
