// Screens that tell of the same thing agree with each other and with what the server did: the
// whole client in a real window (software renderer on a private X server) against the in-process
// stand-in, as the sample player and as the level-30 player of tests/game/level30.json. Every move
// is a mouse click where the widget is drawn; what is checked is what the player reads.

#include "HarbourDesktopEnv.h"

#include "Scenario.h"

#include "engine/Label.h"
#include "engine/Placeholder.h"
#include "frame/Config_LocaleText.h"
#include "harbour/BaseUI.h"
#include "shipgrowth/ShipyardPanel.h"
#include "shipgrowth/ShipyardShipGet.h"
#include "social/EmailPanel.h"
#include "social/FriendsPanel.h"
#include "support/ScreenEnv.h"
#include "support/TextCheck.h"
#include "toolkit/List.h"
#include "toolkit/LoadingFrame.h"
#include "welfare/ActivityPanel.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Config_LocaleText::lang;
using testsupport::shownText;

class ScreensAgreeTest : public sdltest::HarbourDesktopEnv {
protected:
    ScreensAgreeTest() : HarbourDesktopEnv("velmora-agree") {}

    engine::Node* hud(std::string_view group, std::string_view path) {
        BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
        return ui ? ui->widget(group, path) : nullptr;
    }
    void settle() {
        playUntil([] { return LoadingFrame::overlay() == nullptr; });
        play(20);
    }
};

// The level-30 player of the client tests.
class Level30ScreensTest : public ScreensAgreeTest {
protected:
    void adjustScenario(standin::Scenario& scenario) override {
        std::ifstream in(VELMORA_RES_DIR "/../tests/game/level30.json");
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto parsed = standin::parseScenario(text.str(), &error);
        ASSERT_TRUE(parsed.has_value()) << error;
        scenario = std::move(*parsed);
    }
};

// Each draw of the naming popup, at its opening and at every throw of the dice, offers a name no
// owned ship bears: the confirm refuses those. The sample player owns a Resolute, one of the two
// names of the blueprint's nation and type.
TEST_F(ScreensAgreeTest, TheShipyardOffersNoNameAnOwnedShipBears) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openShipyard());
    ShipyardPanel* yard = ShipyardPanel::instance();
    const auto& entries = yard->buildList();
    const auto paper = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return !e.shop && e.paperId == 4; });
    ASSERT_NE(paper, entries.end()) << "the blueprint of a nation-2 cruiser";
    ListItem* row = yard->list()->getItemAt(static_cast<int>(paper - entries.begin()) + 1);
    ASSERT_NE(row, nullptr);
    click(toolkit::findWidget<engine::Button>(toolkit::findWidget(row->view().get(), "btn_red"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return ShipyardShipGet::instance() != nullptr; })) << "the naming popup";
    play(15);
    ShipyardShipGet* popup = ShipyardShipGet::instance();
    EXPECT_EQ(popup->editBox()->text(), "Dauntless");
    shot("1-name.png");
    for (int i = 0; i < 4; ++i) {
        click(toolkit::findWidget<engine::Button>(popup->getChild("btn_dice"), "btn_dice"));
        EXPECT_EQ(popup->editBox()->text(), "Dauntless") << "throw " << i + 1;
    }
    click(toolkit::findWidget<engine::Button>(popup->getChild("panel_btn"), "btn_blue"));
    ASSERT_TRUE(playUntil([] { return ShipyardShipGet::instance() == nullptr; })) << "the ship built";
    EXPECT_NE(testsupport::newestToast(), lang("panel_shipget_txt_namecheck"));
}

// The VIP daily gift's title follows the VIP emblem, which reads "VIP" itself.
TEST_F(Level30ScreensTest, TheVipGiftsTitleSaysVipOnce) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    click(hud("bottomRight", "btn_huodong/btn"));
    ASSERT_TRUE(playUntil([] { return ActivityPanel::isopen() && !LoadingFrame::overlay(); })) << "the welfare centre";
    play(20);
    ActivityPanel* welfare = ActivityPanel::instance();
    const auto& tabs = welfare->visibleTabs();
    const auto vip = std::find(tabs.begin(), tabs.end(), 3);
    ASSERT_NE(vip, tabs.end());
    ListItem* row = welfare->tabList()->getItemAt(static_cast<int>(vip - tabs.begin()) + 1);
    ASSERT_NE(row, nullptr);
    click(row->view().get());
    play(20);
    ASSERT_FALSE(welfare->contentArea()->children().empty());
    engine::Node* area = welfare->contentArea()->children().front().get();
    engine::Node* emblem = toolkit::findWidget(area, "vip_bg");
    ASSERT_NE(emblem, nullptr);
    EXPECT_TRUE(emblem->isVisibleInTree());
    EXPECT_EQ(engine::placeholderStyle("panel_activity/exciting_-activities_vip.png", emblem->contentSize()).caption, "VIP");
    const std::string title = shownText(toolkit::findWidget(area, "title"));
    EXPECT_EQ(title, lang("panel_reward_txt_comment_vip_1"));
    EXPECT_EQ(title.find("VIP"), std::string::npos) << title;
    shot("2-vip-gift.png");
}

// The level-30 player has mail: system mail with a letter to answer, and an attachment to claim.
TEST_F(Level30ScreensTest, TheMailScreenOpensOnThePlayersMail) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openMail());
    EmailPanel* mail = EmailPanel::instance();
    ASSERT_NE(mail->list(), nullptr);
    std::vector<std::string> titles;
    for (const auto& d : mail->list()->getDisplayItems())
        if (d.item) titles.push_back(shownText(toolkit::findWidget(d.item->view().get(), "txt_title")));
    EXPECT_EQ(titles, (std::vector<std::string>{"Harbour notice", "Letter from Isolde Marr", "Welcome aboard"}));
    shot("3-mail.png");
    click(toolkit::findWidget<engine::Button>(mail->getChild("btn_box"), "btn"));
    play(20);
    ASSERT_EQ(mail->tab(), EmailPanel::TAB_PROP);
    ASSERT_EQ(mail->list()->getDisplayItems().size(), 1u);
    engine::Node* claim = toolkit::findWidget(mail->list()->getDisplayItems().front().item->view().get(), "btn_red");
    EXPECT_TRUE(claim && claim->isVisibleInTree()) << "the attachment waits to be claimed";
    shot("4-mail-attachments.png");
}

}  // namespace
