// Lists dragged far past either end, as a player flicks them, in the running client at the window's
// default size and at 960: each comes to rest at that end showing its rows, with no empty strip
// while rows lie beyond it (the ship atlas's grid, the blueprint exchange, a campaign's stage row).

#include "client_env.h"

#include "support/NodeCheck.h"
#include "toolkit/List.h"

#include <functional>
#include <string>
#include <vector>

namespace {

class ListEndsClientTest : public clienttest::ClientTest, public ::testing::WithParamInterface<float> {
protected:
    void beforeLaunch() override {
        ClientTest::beforeLaunch();
        engine::Director::instance().setFrameSize({GetParam(), 640});
    }
    void waitForTop(const std::string& layout) {
        ASSERT_TRUE(playUntil([&] { return topLayout() == layout; })) << layout;
        play(10);
    }
    // A button of the home menu, which slides out first.
    void openMenuButton(std::string_view path) {
        if (!visible(hud("bottomRight", path))) {
            tap(hud("bottomRight", "sys_btn/open_btn/btn"));
            play(30);
        }
        tap(hud("bottomRight", path));
    }
    static void listsUnder(engine::Node* n, std::vector<List*>& out) {
        if (!n->isVisible()) return;
        if (const List* l = List::ofContainer(n)) out.push_back(const_cast<List*>(l));
        for (const auto& c : n->children()) listsUnder(c.get(), out);
    }
    // Every list of the top screen flicked 2000 points toward its end, then toward its start, each
    // time released and left to settle.
    void flickEachListBothWays(const std::string& what) {
        std::vector<List*> lists;
        listsUnder(topPanel()->layout(), lists);
        ASSERT_FALSE(lists.empty()) << what;
        for (List* l : lists) {
            l->updateBoundingBox_();
            const engine::Rect r = l->boundingBox_;
            const bool h = l->direction_ == List::DIRECTION_H;
            for (float toEnd : {1.f, -1.f}) {
                auto& touch = engine::Director::instance().touchDispatcher();
                const engine::Vec2 from{r.midX(), r.midY()};
                // Toward the end the content moves left (a row) or up (a column).
                const engine::Vec2 step = h ? engine::Vec2{-20 * toEnd, 0} : engine::Vec2{0, 20 * toEnd};
                touch.began(from);
                for (int i = 1; i <= 100; ++i) {
                    touch.moved(from + engine::Vec2{step.x * static_cast<float>(i), step.y * static_cast<float>(i)});
                    play(1);
                }
                touch.ended(from + engine::Vec2{step.x * 100, step.y * 100});
                playSeconds(3);
                EXPECT_EQ(testsupport::screenFaults(), "") << what << (toEnd > 0 ? " at its end" : " at its start");
            }
        }
    }
};

TEST_P(ListEndsClientTest, TheAtlasTheBlueprintExchangeAndTheStageRowRestAtTheirEnds) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    openMenuButton("sys_btn/tj_btn/atlen");
    ASSERT_NO_FATAL_FAILURE(waitForTop("panel_atlas_main"));
    flickEachListBothWays("the ship atlas");
    BasePanel::CloseAllPanel();
    play(20);

    openMenuButton("sys_btn/bag_btn/btn_paper");
    ASSERT_NO_FATAL_FAILURE(waitForTop("panel_paper"));
    flickEachListBothWays("the blueprint exchange");
    BasePanel::CloseAllPanel();
    play(20);

    ASSERT_NO_FATAL_FAILURE(openStageList());
    play(20);
    flickEachListBothWays("the stage row");
}

INSTANTIATE_TEST_SUITE_P(Sizes, ListEndsClientTest, ::testing::Values(1136.f, 960.f));

}  // namespace
