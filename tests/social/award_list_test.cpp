// The award centre with more awards than its window shows: it opens with rows down to the window's
// foot, and a drag begun there, through the touch dispatcher, brings the last award into view.

#include "list_strip.h"
#include "mail_env.h"
#include "support/NodeCheck.h"

#include "social/AwardCenterPanel.h"

namespace {

using socialtest::dragUpFromTheFoot;
using socialtest::rowInView;

class AwardListTest : public socialtest::MailEnv {
protected:
    nlohmann::json chatScenario() const override {
        nlohmann::json s = MailEnv::chatScenario();
        for (const char* id : {"a3", "a4"})
            s["mail"]["awards"].push_back(
                {{"id", id}, {"awardid", 1}, {"ago", 60}, {"drops", {{{"type", 3}, {"id", 0}, {"count", 100}}}}});
        return s;
    }
};

TEST_F(AwardListTest, OpensWithRowsDownToTheWindowsFootAndADragThereBringsTheLastAwardIntoView) {
    BaseUI* ui = BaseUI::current();
    ASSERT_TRUE(playUntil([&ui] {
        ui = BaseUI::current();
        engine::Node* button = ui ? ui->widget("topRight", "btn_award_center") : nullptr;
        return button && button->isVisible();
    }));
    press(toolkit::findWidget(ui->widget("topRight", "btn_award_center"), "btn"));
    ASSERT_TRUE(playUntil([] { return AwardCenterPanel::instance() != nullptr; }));
    play(10);
    List* awards = AwardCenterPanel::instance()->list();
    ASSERT_NE(awards, nullptr);
    ASSERT_EQ(AwardCenterPanel::instance()->awards().size(), 4u);
    ASSERT_FALSE(rowInView(awards, 4));
    EXPECT_EQ(testsupport::screenFaults(), "") << "no empty strip while awards wait below";
    dragUpFromTheFoot(awards, 200, [this](int n) { play(n); });
    // Dragged past its end, the list springs back to rest the last award at the window's foot.
    EXPECT_TRUE(rowInView(awards, 4));
}

}  // namespace
