// Text links in the window as the player meets them: the Valentine event's rules link and the
// atlas's help link, their underlines standing under the texts as drawn by the renderer, and a
// mouse click on each text opening its rules. The saved frames show both links.

#include "HarbourDesktopEnv.h"

#include "support/LinkCheck.h"
#include "timedevents/ActivtyValentinesDayPanel.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/RulesPopup.h"

#include <string>

namespace {

class TextLinksDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    TextLinksDesktopTest() : HarbourDesktopEnv("velmora-text-links") {}
    void adjustScenario(standin::Scenario& scenario) override {
        scenario.time = 1771041600;  // 2026-02-14 04:00 UTC, during the Valentine event
        scenario.raw["switches"] =
            nlohmann::json::array({{{"index", 30}, {"enable", true}, {"start", 1770998400}, {"end", 1771603200}}});
    }
    static engine::Label* labelReading(engine::Node* root, const std::string& text) {
        engine::Label* found = nullptr;
        visit(root, [&](engine::Node* n) {
            auto* l = dynamic_cast<engine::Label*>(n);
            if (!found && l && l->string() == text) found = l;
        });
        return found;
    }
};

TEST_F(TextLinksDesktopTest, TheRulesAndHelpLinksReadUnderlinedAndOpenTheirRules) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
    ASSERT_NE(ui, nullptr);
    play(40);  // the switches come after the player record
    engine::Node* icon = ui->widget("topLeft", "btn_qingrenjie/btn");
    ASSERT_NE(icon, nullptr);
    if (!icon->isVisibleInTree()) {
        click(ui->widget("topLeft", "btn_limt_active/btn"));
        play(15);
    }
    click(icon);
    ASSERT_TRUE(playUntil([] { return ActivtyValentinesDayPanel::instance() != nullptr && !LoadingFrame::overlay(); }))
        << "the Valentine screen";
    play(20);
    shot("1-valentine-rules-link.png");
    engine::Node* layout = ActivtyValentinesDayPanel::instance()->layout();
    engine::Node* link = named("rules_link", layout);
    EXPECT_EQ(testsupport::underlineFaults(link, named("rules_line", layout), 2), "");
    click(link);
    ASSERT_TRUE(playUntil([] { return ActivityYaoQingDescPanel::instance() != nullptr; })) << "the Valentine rules";
    BasePanel::CloseAllPanel();
    play(15);

    ASSERT_NO_FATAL_FAILURE(openAtlas());
    play(20);
    shot("2-atlas-help-link.png");
    engine::Node* strip = toolkit::findWidget(AtlasMainPanel::instance()->layout(), "background");
    EXPECT_EQ(testsupport::underlineFaults(labelReading(strip, Config_LocaleText::lang("panel_atlas_main_panel_desc_show_text_1")),
                                           labelReading(strip, Config_LocaleText::lang("panel_atlas_main_panel_desc_show_text_2")), 5),
              "");
    click(AtlasMainPanel::instance()->helpArea());
    ASSERT_TRUE(playUntil([] { return ChristmasTreeDesPanel::instance() != nullptr; })) << "the atlas rules";
}

}  // namespace
