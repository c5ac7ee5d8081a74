// The events' rules links as the player reads them: the text with its underline 2 below it and
// as wide, and a tap where the text is drawn opens the event's rules; a cancelled touch opens
// nothing.

#include "valentine_redbag_env.h"

#include "support/LinkCheck.h"
#include "support/TapCheck.h"
#include "timedevents/ActivityRedBagPanel.h"
#include "timedevents/ActivtyValentinesDayPanel.h"
#include "toolkit/RulesPopup.h"

namespace {

using namespace eventtest;

using RulesLinksTest = EventsEnv;

TEST_F(RulesLinksTest, EachEventsLinkReadsAsUnderlinedTextAndOpensItsRules) {
    struct Case {
        const char* icon;
        BasePanel* (*screen)();
        const char* title;  // of the rules it opens
    };
    const Case cases[] = {
        {"btn_qingrenjie", [] { return static_cast<BasePanel*>(ActivtyValentinesDayPanel::instance()); }, "btn_qing_ren_jie"},
        {"btn_hong_bao", [] { return static_cast<BasePanel*>(ActivityRedBagPanel::instance()); }, "btn_hong_bao"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon);
        ASSERT_NO_FATAL_FAILURE(tapActivity(c.icon));
        ASSERT_TRUE(playUntil([&c] { return c.screen() != nullptr && !LoadingFrame::overlay(); }));
        play(20);  // grown to its size
        engine::Node* layout = c.screen()->layout();
        engine::Node* link = named(layout, "rules_link");
        EXPECT_EQ(text(link), lang("panel_atlas_main_panel_desc_show_text_1"));
        EXPECT_EQ(testsupport::underlineFaults(link, named(layout, "rules_line"), 2), "");

        auto& touch = engine::Director::instance().touchDispatcher();
        const auto at = testsupport::clickPoint(link);
        ASSERT_TRUE(at.has_value());
        touch.began(*at);
        touch.cancelled(*at);
        play(3);
        EXPECT_EQ(ActivityYaoQingDescPanel::instance(), nullptr) << "a cancelled touch";
        testsupport::tapDrawn(link);
        play(3);
        ASSERT_NE(ActivityYaoQingDescPanel::instance(), nullptr);
        EXPECT_EQ(text(ActivityYaoQingDescPanel::instance()->getChild("comment_title")), lang(c.title));
        BasePanel::CloseAllPanel();
        play(5);
    }
}

}  // namespace
