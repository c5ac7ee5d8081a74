// The level-30 player of tests/game/level30.json in a real window (software renderer on a private
// X server) against the in-process stand-in: a claim that is not yet due reads so. Its button is
// drawn greyed, caption and all, beside the live one, and a click on it sends nothing: the opening
// gifts of days 7 and 8, the sign-in of day 4, the level-30 reward before the level-25 one, the
// seven-day exchange's second day on its first, and the free supply with no charge left. The
// events of the scenario end within days, as their icons and the lucky cat say, and the Halcyon's
// remould reads its last stage. Every move is a mouse click where the widget is drawn.

#include "HarbourDesktopEnv.h"

#include "Scenario.h"

#include "engine/ClippingNode.h"
#include "engine/Label.h"
#include "frame/Config_LocaleText.h"
#include "harbour/BaseScene.h"
#include "harbour/BuildingOptData.h"
#include "harbour/SupplyPanel.h"
#include "lineup/MarinePanel.h"
#include "luckydraws/ZhaocaimaoPanel.h"
#include "net/PacketIds.h"
#include "player/PlayerOptData.h"
#include "ships/DockPanel.h"
#include "ships/ShipsDetailpanelB.h"
#include "ships/ShiptransformPanel.h"
#include "support/TextCheck.h"
#include "toolkit/List.h"
#include "toolkit/LoadingFrame.h"
#include "welfare/ActivityPanel.h"
#include "welfare/SevenDayPanel.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

namespace {

using Config_LocaleText::lang;
using testsupport::shownText;

class Level30DueTest : public sdltest::HarbourDesktopEnv {
protected:
    Level30DueTest() : HarbourDesktopEnv("velmora-level30-due") {}
    std::function<void(nlohmann::json&)> tweak;
    void adjustScenario(standin::Scenario& scenario) override { level30Scenario(scenario, tweak); }
    void SetUp() override {
        HarbourDesktopEnv::SetUp();
        if (!m_game) return;
        // What the player's clicks ask of the server, by request type.
        for (std::uint16_t type : {ID_DceActivity, ID_DceSevenDaysExchange, ID_DceGetCenterGold}) {
            const standin::Server::Reply earlier = m_game->reply(type);
            m_game->on(type, [this, type, earlier](standin::Connection& c, google::protobuf::Message& m) {
                ++m_asked[type];
                if (earlier) earlier(c, m);
            });
        }
    }

    static BaseUI* ui() { return SceneSystem::currentUIAs<BaseUI>(); }
    // The welfare centre from the harbour's button, on that tab: its row in the tab column dragged
    // into the column's window first when it is out of view.
    void chooseTab(int tabId) {
        if (!ActivityPanel::isopen()) {
            click(ui()->widget("bottomRight", "btn_huodong/btn"));
            ASSERT_TRUE(playUntil([] { return ActivityPanel::isopen() && !LoadingFrame::overlay(); })) << "the welfare centre";
            play(20);
        }
        ActivityPanel* p = ActivityPanel::instance();
        const auto& v = p->visibleTabs();
        const auto it = std::find(v.begin(), v.end(), tabId);
        ASSERT_NE(it, v.end()) << "tab " << tabId;
        const int index = static_cast<int>(it - v.begin()) + 1;
        for (int i = 0; i < 12; ++i) {
            ListItem* row = p->tabList()->getItemAt(index);
            if (row && centre(row->view().get()).y > 90 && centre(row->view().get()).y < 560) break;
            const engine::Vec2 at{80, 320};
            drag(at, {at.x, at.y + (row && centre(row->view().get()).y >= 560 ? -120.0f : 120.0f)});
        }
        ListItem* row = p->tabList()->getItemAt(index);
        ASSERT_NE(row, nullptr) << "tab " << tabId << " is not in view";
        click(row->view().get());
        play(20);
        ASSERT_EQ(p->shownTab(), tabId);
    }
    static engine::Node* tab() { return ActivityPanel::instance()->contentArea()->children().front().get(); }

    static engine::ClippingNode* windowOf(engine::Node* n) {
        for (; n; n = n->parent())
            if (auto* c = dynamic_cast<engine::ClippingNode*>(n)) return c;
        return nullptr;
    }
    // Whether most of the row, and its middle, lie inside the list's window (a stamp may stand out).
    static bool inView(ListItem* row, const engine::Rect& frame) {
        if (!row) return false;
        const engine::Rect box = row->view()->cascadeBoundingBox();
        const float overlap = std::min(box.origin.y + box.size.height, frame.origin.y + frame.size.height) -
                              std::max(box.origin.y, frame.origin.y);
        const float middle = box.origin.y + box.size.height / 2;
        return overlap >= 0.85f * box.size.height && middle > frame.origin.y && middle < frame.origin.y + frame.size.height;
    }
    // The rows of a list, dragged into the list's window a little at a time until all are in view;
    // the first of them when found, else null.
    ListItem* rowInView(List* list, int index, int alsoIndex = 0) {
        for (int i = 0; i < 16; ++i) {
            playUntil([list] { return !list->isGliding(); });
            ListItem* head = list->getItemAt(list->getHeadIndex());
            engine::ClippingNode* window = head ? windowOf(head->view().get()) : nullptr;
            if (!window) return nullptr;
            const engine::Rect frame = window->worldClippingRegion();
            ListItem* row = list->getItemAt(index);
            if (inView(row, frame) && (alsoIndex == 0 || inView(list->getItemAt(alsoIndex), frame))) return row;
            // Towards the rows asked for: up while the later one lies below the window.
            const int later = std::max(index, alsoIndex);
            ListItem* far = list->getItemAt(later);
            const bool below = !far || far->view()->cascadeBoundingBox().origin.y < frame.origin.y;
            const engine::Vec2 at{frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2};
            drag(at, {at.x, at.y + (below ? 60.0f : -60.0f)});
        }
        return nullptr;
    }
    ListItem* welfareRow(int tabId, int index) { return rowInView(ActivityPanel::instance()->tabLists.at(tabId).get(), index); }

    // The button of that name in a group (the group may bear the name too).
    static engine::Button* buttonIn(engine::Node* group, const char* name) {
        if (!group) return nullptr;
        for (const auto& c : group->children()) {
            if (auto* b = dynamic_cast<engine::Button*>(c.get()); b && c->name() == name) return b;
            if (engine::Button* b = buttonIn(c.get(), name)) return b;
        }
        return nullptr;
    }
    // Greyed as a disabled button is, its caption too: what the player reads as not yet due.
    static bool greyed(engine::Node* group, const char* button) {
        engine::Button* b = buttonIn(group, button);
        auto* caption = toolkit::findWidget<engine::Label>(group, "txt_name");
        return b && caption && !b->isEnabled() && b->displayedColor().r < 200 && caption->displayedColor().r < 200;
    }
    static bool live(engine::Node* group, const char* button) {
        engine::Button* b = buttonIn(group, button);
        return b && b->isEnabled() && b->displayedColor().r == 255;
    }
    // The mean brightness of the picture over what the last frame drew for the node.
    static double brightness(const sdltest::Picture& p, engine::Node* n) {
        const auto box = engine::Director::instance().drawnRect(*n);
        if (!box) return -1;
        double sum = 0;
        int count = 0;
        for (int i = 1; i < 10; ++i)
            for (int j = 1; j < 6; ++j) {
                const sdltest::Rgb c = p.at({box->origin.x + box->size.width * static_cast<float>(i) / 10,
                                             box->origin.y + box->size.height * static_cast<float>(j) / 6});
                sum += (c.r + c.g + c.b) / 3.0;
                ++count;
            }
        return sum / count;
    }
    // The not-yet-due button is drawn darker than the live one, and a click on it asks nothing.
    void expectNotYetDue(const sdltest::Picture& p, engine::Node* liveGroup, engine::Node* dueGroup, const char* button,
                         std::uint16_t request, const char* liveName = nullptr) {
        if (!liveName) liveName = button;
        ASSERT_TRUE(live(liveGroup, liveName)) << "the claim that is due";
        EXPECT_TRUE(greyed(dueGroup, button)) << "the claim not yet due";
        engine::Button* liveButton = buttonIn(liveGroup, liveName);
        engine::Button* dueButton = buttonIn(dueGroup, button);
        EXPECT_LT(brightness(p, dueButton), brightness(p, liveButton) * 0.8) << "drawn greyed beside the live one";
        const int before = m_asked[request];
        click(dueButton);
        play(20);
        EXPECT_EQ(m_asked[request], before) << "a click on it asks nothing";
    }

    std::map<std::uint16_t, int> m_asked;
};

// The opening gifts: day 6 is due (five days taken), days 7 and 8 are not yet.
TEST_F(Level30DueTest, OpeningGiftsOfLaterDaysReadNotYetDue) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(chooseTab(4));
    ListItem* day6 = rowInView(ActivityPanel::instance()->tabLists.at(4).get(), 1, 2);
    ASSERT_NE(day6, nullptr) << "days 6 and 7 in view";
    engine::Node* today = toolkit::findWidget(day6->view().get(), "btn");
    ListItem* day7 = ActivityPanel::instance()->tabLists.at(4)->getItemAt(2);
    ASSERT_EQ(shownText(toolkit::findWidget(day7->view().get(), "title")), lang("panel_reward_txt_comment_kf_1", 7));
    const sdltest::Picture p = shot("1-opening-day-7.png");
    ASSERT_NO_FATAL_FAILURE(expectNotYetDue(p, today, toolkit::findWidget(day7->view().get(), "btn"), "btn_red", ID_DceActivity));
    ListItem* day8 = welfareRow(4, 3);
    ASSERT_NE(day8, nullptr);
    EXPECT_TRUE(greyed(toolkit::findWidget(day8->view().get(), "btn"), "btn_red")) << "day 8";
}

// The sign-in: two days signed, day 3 due today, day 4 not yet.
TEST_F(Level30DueTest, TheNextDaysSignInReadsNotYetDue) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(chooseTab(5));
    ListItem* day3 = rowInView(ActivityPanel::instance()->tabLists.at(5).get(), 3, 4);
    ASSERT_NE(day3, nullptr) << "days 3 and 4 in view";
    ListItem* day4 = ActivityPanel::instance()->tabLists.at(5)->getItemAt(4);
    engine::Node* today = toolkit::findWidget(day3->view().get(), "btn");
    const sdltest::Picture p = shot("2-sign-in-day-4.png");
    ASSERT_NO_FATAL_FAILURE(expectNotYetDue(p, today, toolkit::findWidget(day4->view().get(), "btn"), "btn_red", ID_DceActivity));
}

// The level rewards up to 20 are taken: level 25's is due, level 30's waits for it.
TEST_F(Level30DueTest, ALevelRewardAfterTheNextReadsNotYetDue) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(chooseTab(7));
    ListItem* level25 = rowInView(ActivityPanel::instance()->tabLists.at(7).get(), 1, 2);
    ASSERT_NE(level25, nullptr) << "levels 25 and 30 in view";
    ListItem* level30 = ActivityPanel::instance()->tabLists.at(7)->getItemAt(2);
    ASSERT_EQ(shownText(toolkit::findWidget(level30->view().get(), "title")), lang("panel_reward_txt_comment_dj_2", 30));
    const sdltest::Picture p = shot("3-level-30-reward.png");
    ASSERT_NO_FATAL_FAILURE(expectNotYetDue(p, toolkit::findWidget(level25->view().get(), "btn"),
                                            toolkit::findWidget(level30->view().get(), "btn"), "btn_red", ID_DceActivity));
}

// The seven-day exchange opened today: its first day is due, the second not yet.
class Level30SevenDaysTest : public Level30DueTest {
protected:
    Level30SevenDaysTest() {
        tweak = [](nlohmann::json& j) {
            const long long today = 1765800000LL - 20 * 3600;  // 00:00 of 15 December in UTC+8
            j["switches"].push_back({{"index", 10}, {"enable", true}, {"start", today}, {"end", today + 7 * 86400 - 1}});
        };
    }
};

TEST_F(Level30SevenDaysTest, TheSecondDayReadsNotYetDueOnTheFirst) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    engine::Node* icon = ui()->widget("topLeft", "btn_seven_day/btn");
    ASSERT_NE(icon, nullptr);
    if (!icon->isVisibleInTree()) {
        click(ui()->widget("topLeft", "btn_limt_active/btn"));
        play(15);
    }
    click(icon);
    ASSERT_TRUE(playUntil([] { return SevenDayPanel::instance() != nullptr && !LoadingFrame::overlay(); }))
        << "the seven days";
    play(20);
    List* list = SevenDayPanel::instance()->list();
    ListItem* day1 = list->getItemAt(1);
    ListItem* day2 = list->getItemAt(2);
    ASSERT_TRUE(day1 && day2);
    const sdltest::Picture p = shot("4-seven-day-2.png");
    ASSERT_NO_FATAL_FAILURE(expectNotYetDue(p, toolkit::findWidget(day1->view().get(), "btn_normal"),
                                            toolkit::findWidget(day2->view().get(), "btn_normal"), "btn_red",
                                            ID_DceSevenDaysExchange));
}

// The free supply taken until none is left: 0/6, its button greyed beside the paid one.
TEST_F(Level30DueTest, TheFreeSupplyWithNoChargeLeftReadsNotYetDue) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    click(ui()->widget("topLeft", "gold_btn"));
    ASSERT_TRUE(playUntil([] { return SupplyPanel::instance() != nullptr; })) << "the gold supply";
    play(15);
    engine::Node* free = SupplyPanel::instance()->getChild("btn_normal_supply");
    for (int i = 0; i < 8 && PlayerOptData::getCentergoldcount() > 0; ++i) {
        const int charges = PlayerOptData::getCentergoldcount();
        click(toolkit::findWidget(free, "btn_blue"));
        ASSERT_TRUE(playUntil([charges] { return PlayerOptData::getCentergoldcount() < charges; })) << "a charge taken";
        play(40);
    }
    ASSERT_EQ(PlayerOptData::getCentergoldcount(), 0);
    play(40);  // the window's next rebuild
    const sdltest::Picture p = shot("5-free-supply-none-left.png");
    EXPECT_EQ(shownText(toolkit::findWidget(SupplyPanel::instance()->getChild("middle_up"), "txt_surplus_times")), "0/6");
    ASSERT_NO_FATAL_FAILURE(expectNotYetDue(p, SupplyPanel::instance()->getChild("btn_strong_supply"), free, "btn_blue",
                                            ID_DceGetCenterGold, "btn_red"));
}

// The slot machine, the lucky goddess and the lucky cat end on the 23rd, eight days after the
// scenario's day: their icons and the lucky cat's own count say so.
TEST_F(Level30DueTest, TheDrawEventsEndWithinDays) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    click(ui()->widget("topLeft", "btn_limt_active/btn"));
    play(20);
    shot("6-events.png");
    const std::string eightDays = lang("panel_reward_txt_yyhd_5") + "8" + lang("panel_reward_txt_yyhd_6");
    for (const char* icon : {"btn_laohuji", "btn_luck_girl", "btn_zhaocaimao"})
        EXPECT_EQ(shownText(ui()->widget("topLeft", std::string(icon) + "/time")), eightDays) << icon;
    click(ui()->widget("topLeft", "btn_zhaocaimao/btn"));
    ASSERT_TRUE(playUntil([] { return ZhaocaimaoPanel::instance() != nullptr && !LoadingFrame::overlay(); })) << "the lucky cat";
    play(20);
    shot("7-lucky-cat.png");
    const std::string left = shownText(toolkit::findWidget(ZhaocaimaoPanel::instance()->getChild("up"), "txt_shengyu"));
    EXPECT_EQ(left.rfind("8" + lang("panel_luckgirl_txt_comment_19"), 0), 0u) << left;
}

// The Halcyon stands at the end of its remould chain: the next row of the ship table is no stage of
// it, so the dock offers no remould and the remould screen, from the ship's card in the line-up,
// reads fully remoulded, with no gains and no costs.
class Level30HalcyonRemouldTest : public Level30DueTest {
protected:
    Level30HalcyonRemouldTest() {
        tweak = [](nlohmann::json& j) {
            j["ships"]["list"].push_back({{"id", "505"}, {"shipid", 1001}, {"level", 1}, {"name", "Gannet"}});
            j["ships"]["fleet"] = {"501", "502", "503", "505"};
        };
    }
};

TEST_F(Level30HalcyonRemouldTest, TheHalcyonsRemouldReadsItsLastStage) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openDock());
    DockPanel* dock = DockPanel::instance();
    int index = 0;
    for (size_t i = 0; i < dock->entries().size(); ++i)
        if (!dock->entries()[i].isbottom && dock->entries()[i].ship->serverData.id() == "505") index = static_cast<int>(i) + 1;
    ASSERT_GT(index, 0) << "the Halcyon in the dock";
    ListItem* row = rowInView(dock->list(), index);
    ASSERT_NE(row, nullptr);
    shot("8-halcyon-dock.png");
    engine::Button* remould = buttonIn(toolkit::findWidget(row->view().get(), "btn_blue"), "btn_blue");
    ASSERT_NE(remould, nullptr);
    EXPECT_FALSE(remould->isEnabled()) << "no stage to remould to";
    click(dock->getChild("top"));
    ASSERT_TRUE(playUntil([] { return DockPanel::instance() == nullptr; }));

    click(ui()->widget("bottomRight", "btn_marine/btn_marine"));
    ASSERT_TRUE(playUntil([] { return MarinePanel::instance() != nullptr; })) << "the line-up";
    play(30);
    click(MarinePanel::instance()->slotEntry(4));
    ASSERT_TRUE(playUntil([] { return MarinePanel::instance()->currentSlot() == 4; }));
    play(20);
    click(toolkit::findWidget(MarinePanel::instance()->cardOf(4), "btn_exclamation"));
    ASSERT_TRUE(playUntil([] { return ShipsDetailpanelB::instance() != nullptr; })) << "the ship's card";
    play(15);
    click(toolkit::findWidget(ShipsDetailpanelB::instance()->getChild("btn_red1"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return ShiptransformPanel::instance() != nullptr; })) << "the remould screen";
    play(15);
    shot("9-halcyon-remould.png");
    engine::Node* right = ShiptransformPanel::instance()->getChild("right");
    EXPECT_EQ(ShiptransformPanel::instance()->nextStage(), nullptr);
    EXPECT_EQ(shownText(toolkit::findWidget(right, "lvl")), lang("panel_Shiptransform_txt_max"));
    for (const char* value : {"value_1", "value_2", "value_3", "value_4"})
        EXPECT_EQ(shownText(toolkit::findWidget(right, value)).find('+'), std::string::npos)
            << value << " reads " << shownText(toolkit::findWidget(right, value));
    EXPECT_FALSE(toolkit::findWidget(ShiptransformPanel::instance()->getChild("item1"), "count")->isVisibleInTree());
}

}  // namespace
