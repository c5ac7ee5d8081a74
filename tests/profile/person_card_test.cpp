// The player card through the whole client against the stand-in: opened from the harbour's
// portrait once the fleet reply is in, what it shows and refreshes, the rename it leads to with
// the server's refusal and success, the card's corners (top level, an unknown camp, an empty
// fleet, full stores, zone 0, a clock behind the last electric unit), and only the portrait's
// request opening it.

#include "profile/profile_env.h"

#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/IODefines.h"
#include "login/PlayerNameSystem.h"
#include "lineup/MarinePanel.h"
#include "player/PlayerOptData.h"
#include "player/UserExpDataLib.h"
#include "profile/PersonInfPanel.h"
#include "profile/RenamePanel.h"
#include "ships/ShipOptData.h"
#include "support/NodeCheck.h"

#include <cstdio>

namespace {

using profiletest::ProfileTest;

constexpr long long kNow = clienttest::kServerTime;

// "HH:MM:SS" as seconds; -1 for another form.
long long secondsOf(const std::string& text) {
    int h = 0, m = 0, s = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%d:%d:%d%c", &h, &m, &s, &tail) != 3) return -1;
    return h * 3600LL + m * 60LL + s;
}

class PersonCardTest : public ProfileTest {
protected:
    nlohmann::json m_player = nlohmann::json::object();
    nlohmann::json m_fleet = nlohmann::json::array({"501", "502"});
    int m_zone = 8;
    void adjust() override {
        for (auto& [k, v] : m_player.items()) player()[k] = v;
        scenario()["auth"]["zone"] = m_zone;
        scenario()["ships"] = nlohmann::json{
            {"list", nlohmann::json::parse(R"([{"id": "501", "shipid": 20505, "level": 30, "name": "Resolute"},
                                               {"id": "502", "shipid": 40700, "level": 12, "name": "Swift"},
                                               {"id": "503", "shipid": 1001, "level": 20, "name": "Aurora"}])")},
            {"fleet", m_fleet}, {"captain", m_fleet.empty() ? "" : m_fleet[0]}};
        scenario()["profile"] = nlohmann::json::parse(R"({"price": 200, "refused": ["Grog"]})");
    }
    void openCard() {
        ASSERT_NO_FATAL_FAILURE(enterHarbour());
        tapPortrait();
        ASSERT_TRUE(playUntil([] { return PersonInfPanel::instance() != nullptr; })) << "the player card";
        play(15);  // the experience bar fills
    }
    static engine::Node* portrait() {
        engine::Node* holder = hud("topLeft", "headImg");
        return holder ? holder->getChildByName("portrait") : nullptr;
    }
    void tapPortrait() { tap(portrait()); }
    static engine::Node* in(std::string_view group, std::string_view name) {
        return toolkit::findWidget(panelWidget(group), name);
    }
    static std::string text(std::string_view group, std::string_view name) { return labelText(in(group, name)); }
    static std::string text(std::string_view name) { return labelText(panelWidget(name)); }
    // A countdown line's time, after its caption.
    static long long shownSeconds(std::string_view group, std::string_view name, const std::string& caption) {
        const std::string t = text(group, name);
        if (t.rfind(caption, 0) != 0) return -2;
        return secondsOf(t.substr(caption.size()));
    }
    // The portrait cell the card puts in its figure holder.
    static engine::Node* figureCell() {
        engine::Node* holder = panelWidget("person_img");
        return holder ? holder->getChildByName("person") : nullptr;
    }
    static int cardsOnStack() {
        int n = 0;
        for (const auto& e : BasePanel::Panel_Stack())
            if (e.instance && e.instance->layoutName() == PersonInfPanel::LAYOUT) ++n;
        return n;
    }
    static bool shows(engine::Node* holder, std::string_view childName, std::string_view picture) {
        auto* s = holder ? holder->findChild<engine::Sprite>(childName) : nullptr;
        return s && s->spriteFrame() && s->spriteFrame()->name.find(picture) != std::string::npos;
    }
};

// Portrait 3 of the red camp at rank 11, oil 117 with the client's clock ten seconds behind the
// server's last recovery, electric 18 of 20 a hundred seconds after its last unit.
class FullCardTest : public PersonCardTest {
protected:
    FullCardTest() {
        m_player = {{"head", 203}, {"camp", 2}, {"level", 30}, {"exp", 10230}, {"viplevel", 4}, {"power", 7321},
                    {"cash", 555}, {"gold", "123456"}, {"techpoints", 42}, {"militaryranktype", 11},
                    {"oil", 117}, {"lastoilrecoverytime", kNow + 10}, {"electric", 18},
                    {"lastelecrecoverytime", kNow - 100}};
    }
};

TEST_F(FullCardTest, ThePortraitAsksForTheListsAndTheFleetReplyShowsTheCard) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    const int ships = received("DceShipList"), fleet = received("DceSoldierList"), bag = received("DcePropList");
    tapPortrait();
    EXPECT_TRUE(PersonInfPanel::openRequested());
    EXPECT_FALSE(busy()) << "no busy overlay";
    ASSERT_TRUE(playUntil([] { return PersonInfPanel::instance() != nullptr; })) << "the player card";
    EXPECT_EQ(received("DceShipList"), ships + 1);
    EXPECT_EQ(received("DceSoldierList"), fleet + 1);
    EXPECT_EQ(received("DcePropList"), bag + 1);
    EXPECT_FALSE(PersonInfPanel::openRequested()) << "the flag is lowered";
    play(15);
    EXPECT_EQ(topLayout(), PersonInfPanel::LAYOUT);

    // The figure on the red background, the camp's emblem and name; the name lists of portrait 3.
    engine::Node* cell = figureCell();
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(shows(toolkit::findWidget(cell, "img"), "figure", "person-2-3"));
    EXPECT_TRUE(visible(toolkit::findWidget(cell, "bg_red")));
    EXPECT_FALSE(visible(toolkit::findWidget(cell, "bg_blue")));
    EXPECT_FALSE(visible(toolkit::findWidget(cell, "bg_green")));
    EXPECT_TRUE(shows(in("left", "camp_img"), "emblem", "Iron-insets"));
    EXPECT_EQ(text("left", "txt_camp_name"), lang("panel_personinf_txt_camp_2"));
    EXPECT_EQ(PlayerNameSystem::selectedGroup(), 3);
    EXPECT_EQ(text("left", "txt_vip"), "4");
    auto* power = in("left", "txt_fight")->findChild<engine::BitmapLabel>("power");
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->string(), "7321");

    EXPECT_EQ(text("right_up", "txt_name"), "Captain Ardent");
    EXPECT_EQ(text("right_up", "txt_lvl"), "    30" + lang("banshuduiying_dengji_2"));
    EXPECT_EQ(text("right_up", "txt_id"), "ID:" + IODefines::uid());
    // Rank 11, the second of the table: its name in the green of its grade C, its badge.
    engine::Node* rankName = in("right_up", "txt_junxian");
    EXPECT_EQ(labelText(rankName), "Ensign");
    EXPECT_EQ(rankName->color(), (engine::Color3B{92, 237, 47}));
    auto* badge = dynamic_cast<engine::Sprite*>(in("right_up", "img_junxian")->children().at(0).get());
    ASSERT_NE(badge, nullptr);
    ASSERT_NE(badge->spriteFrame(), nullptr);
    EXPECT_NE(badge->spriteFrame()->name.find("junxian_2.png"), std::string::npos) << badge->spriteFrame()->name;
    EXPECT_FLOAT_EQ(badge->scaleX(), 0.6f);

    // 40 % of the way to level 31.
    const UserExpRow* next = UserExpDataLib::getDataBylevel(31);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(labelText(toolkit::findWidget(in("right_up", "slider"), "txt_name")), "10230/" + std::to_string(next->exp));
    ASSERT_NE(PersonInfPanel::instance()->expBar(), nullptr);
    EXPECT_NEAR(PersonInfPanel::instance()->expBar()->percentage(), 40.f, 0.01f);

    // The fleet's two ships and the level's slots; the purse.
    long long speed = 0;
    for (const char* id : {"501", "502"}) speed += ShipOptData::getShipDataByServerId(id)->serverData.speed();
    ASSERT_GT(speed, 0);
    EXPECT_EQ(text("txt_speed"), std::to_string(speed));
    EXPECT_EQ(text("txt_marine"), "2/" + std::to_string(UserExpDataLib::getDataBylevel(30)->poslevel));
    EXPECT_EQ(text("txt_speed_comment"), lang("panel_personinf_txt_speed"));
    EXPECT_EQ(text("txt_diamond"), "555");
    EXPECT_EQ(text("txt_coin"), "123456");
    EXPECT_EQ(text("txt_science"), "42");

    // Oil: a clock behind the last recovery waits one whole unit and asks for the server's clock.
    EXPECT_EQ(text("right_down", "txt_oil"), "117/120");
    EXPECT_EQ(text("right_down", "txt_oil_back"), lang("panel_personinf_txt_oil_comment") + "00:05:00");
    const int beats = received("DceHeartbeat");
    play(10);
    EXPECT_GT(received("DceHeartbeat"), beats);
    const long long oilSince = PlayerOptData::getOldServerTime() - (kNow + 10);
    ASSERT_LT(oilSince, 0);
    EXPECT_NEAR(shownSeconds("right_down", "txt_oil_all_back", lang("panel_personinf_txt_oil_all_comment")),
                3 * 300 - oilSince, 1);
    // Electric: 1200 s a unit, two missing.
    EXPECT_EQ(text("right_down_2", "txt_oil_title"), lang("panel_personinf_txt_lueduo"));
    EXPECT_EQ(text("right_down_2", "txt_oil"), "18/20");
    const long long elecSince = PlayerOptData::getOldServerTime() - (kNow - 100);
    EXPECT_NEAR(shownSeconds("right_down_2", "txt_oil_back", lang("panel_personinf_txt_qiangduo_comment")),
                1200 - elecSince, 1);
    EXPECT_NEAR(shownSeconds("right_down_2", "txt_oil_all_back", lang("panel_personinf_txt_qiangduo_all_comment")),
                2 * 1200 - elecSince, 1);
    // The server zone's wall time (+8: 20:00 on the server's 15 December).
    EXPECT_EQ(text("serverTime").rfind(lang("panel_personinf_txt_serverTime") + "2025-12-15 20:0", 0), 0u) << text("serverTime");
    EXPECT_NE(text("serverTime").find(" (UTC+08:00)"), std::string::npos) << text("serverTime");

    EXPECT_EQ(testsupport::screenFaults(PersonInfPanel::instance()->layout(), {}), "");
}

TEST_F(FullCardTest, TheCardsRenameIsRefusedThenTakenAndTheCardShowsTheNewName) {
    ASSERT_NO_FATAL_FAILURE(openCard());
    engine::Node* entry = panelWidget("btn_rename");
    EXPECT_EQ(labelText(toolkit::findWidget(entry, "txt_name")), lang("panel_ShipsDetailpanelB_btn_rename"));
    EXPECT_EQ(labelText(toolkit::findWidget(entry, "down_line")), lang("panel_ShipsDetailpanelB_btn_rename_downline"));
    tap(toolkit::findWidget<engine::Button>(entry, "btn_red"));
    ASSERT_NE(RenamePanel::instance(), nullptr);
    EXPECT_EQ(RenamePanel::instance()->mode(), RenamePanel::MODE_ROLE);
    EXPECT_NE(PersonInfPanel::instance(), nullptr) << "the card stays beneath";
    play(5);
    // The dice draws from the lists of the card's portrait.
    tap(toolkit::findWidget<engine::Button>(panelWidget("btn_dick"), "btn_dick"));
    EXPECT_FALSE(RenamePanel::instance()->editBox()->text().empty());

    auto confirm = [this] { tap(toolkit::findWidget<engine::Button>(panelWidget("btn_red"), "btn_red")); };
    RenamePanel::instance()->editBox()->enterText("Grog");
    confirm();
    ASSERT_TRUE(playUntil([] { return !busy(); }));
    EXPECT_EQ(lastToast(), lang("panel_rename_txt_windword_5"));
    ASSERT_NE(RenamePanel::instance(), nullptr) << "refused: the screen stays";

    RenamePanel::instance()->editBox()->enterText("Hollis");
    confirm();
    ASSERT_TRUE(playUntil([] { return RenamePanel::instance() == nullptr; }));
    EXPECT_EQ(lastToast(), lang("panel_rename_txt_windword_1"));
    // The name refreshes with the second once the player record has it.
    ASSERT_TRUE(playUntil([] { return labelText(toolkit::findWidget(panelWidget("right_up"), "txt_name")) == "Hollis"; }));
    EXPECT_EQ(topLayout(), PersonInfPanel::LAYOUT);

    // The close button; a second touch opens a new card.
    play(10);
    tap(panelWidget("top"));
    EXPECT_EQ(PersonInfPanel::instance(), nullptr);
    play(5);
    tapPortrait();
    ASSERT_TRUE(playUntil([] { return PersonInfPanel::instance() != nullptr; }));
}

TEST_F(FullCardTest, TwoTouchesBeforeTheRepliesOpenOneCard) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    const int fleet = received("DceSoldierList");
    ASSERT_NE(portrait(), nullptr);
    auto& touch = engine::Director::instance().touchDispatcher();
    for (int i = 0; i < 2; ++i) {
        touch.began(testsupport::boxCentre(portrait()));
        touch.ended(testsupport::boxCentre(portrait()));
    }
    ASSERT_TRUE(playUntil([fleet] { return received("DceSoldierList") == fleet + 2; }));
    play(30);
    EXPECT_EQ(cardsOnStack(), 1);
}

// A fleet reply that the card did not ask for opens nothing: the line-up's own.
TEST_F(FullCardTest, TheFleetScreensListRepliesLeaveTheCardClosed) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    const int fleet = received("DceSoldierList");
    tap(hud("bottomRight", "btn_marine/btn_marine"));
    ASSERT_TRUE(playUntil([] { return MarinePanel::instance() != nullptr; })) << "the line-up";
    EXPECT_GT(received("DceSoldierList"), fleet);
    play(30);
    EXPECT_EQ(PersonInfPanel::instance(), nullptr);
}

// The top level, a camp other than 1 and 2, an empty fleet, full oil, electric a unit overdue,
// and the server in zone 0.
class CornerCardTest : public PersonCardTest {
protected:
    CornerCardTest() {
        m_player = {{"head", 101}, {"camp", 5}, {"level", 60}, {"oil", 120}, {"electric", 12},
                    {"lastelecrecoverytime", kNow - 1300}};
        m_fleet = nlohmann::json::array();
        m_zone = 0;
    }
};

TEST_F(CornerCardTest, TheTopLevelAnUnknownCampAnEmptyFleetAndFullStores) {
    ASSERT_NO_FATAL_FAILURE(openCard());
    EXPECT_FALSE(visible(in("right_up", "slider"))) << "no level above";
    EXPECT_EQ(PersonInfPanel::instance()->expBar(), nullptr);
    engine::Node* cell = figureCell();
    EXPECT_TRUE(visible(toolkit::findWidget(cell, "bg_green")));
    EXPECT_FALSE(visible(toolkit::findWidget(cell, "bg_red")));
    EXPECT_TRUE(shows(in("left", "camp_img"), "emblem", "Glory-insets"));
    EXPECT_EQ(text("left", "txt_camp_name"), lang("panel_personinf_txt_camp_3"));
    EXPECT_EQ(text("txt_speed"), "0");
    EXPECT_EQ(text("txt_marine"), "0/" + std::to_string(UserExpDataLib::getDataBylevel(60)->poslevel));
    EXPECT_EQ(text("right_down", "txt_oil_back"), lang("panel_personinf_txt_oil_comment") + "00:00:00");
    EXPECT_EQ(text("right_down", "txt_oil_all_back"), lang("panel_personinf_txt_oil_all_comment") + "00:00:00");
    // A unit is due that the server has not recorded: both lines wait at zero.
    EXPECT_EQ(text("right_down_2", "txt_oil_back"), lang("panel_personinf_txt_qiangduo_comment") + "00:00:00");
    EXPECT_EQ(text("right_down_2", "txt_oil_all_back"), lang("panel_personinf_txt_qiangduo_all_comment") + "00:00:00");
    EXPECT_NE(text("serverTime").find("2025-12-15 12:0"), std::string::npos) << text("serverTime");
    EXPECT_NE(text("serverTime").find(" (UTC)"), std::string::npos) << text("serverTime");
    // A touch outside the card closes it.
    auto& touch = engine::Director::instance().touchDispatcher();
    touch.began({5, 5});
    touch.ended({5, 5});
    play(2);
    EXPECT_EQ(PersonInfPanel::instance(), nullptr);
}

// Electric recorded 30 s ahead of the client's clock: unlike the oil, the next unit's time is not
// capped at one period.
class LaggingElectricTest : public PersonCardTest {
protected:
    LaggingElectricTest() { m_player = {{"electric", 18}, {"lastelecrecoverytime", kNow + 30}}; }
};

TEST_F(LaggingElectricTest, AClockBehindTheLastUnitShowsTheWholeWaitForTheNext) {
    ASSERT_NO_FATAL_FAILURE(openCard());
    const long long since = PlayerOptData::getOldServerTime() - (kNow + 30);
    ASSERT_LT(since, 0);
    EXPECT_NEAR(shownSeconds("right_down_2", "txt_oil_back", lang("panel_personinf_txt_qiangduo_comment")), 1200 - since,
                1);
    EXPECT_NEAR(shownSeconds("right_down_2", "txt_oil_all_back", lang("panel_personinf_txt_qiangduo_all_comment")),
                2 * 1200 - since, 1);
}

// The level-30 player as its scenario serves it: a fleet of three behind its power.
class Level30CardTest : public PersonCardTest {
protected:
    void adjust() override {}
};

TEST_F(Level30CardTest, TheCardShowsTheFleetTheServerListsForThePlayer) {
    ASSERT_NO_FATAL_FAILURE(openCard());
    EXPECT_EQ(ShipOptData::getSoliderList().size(), 3u);
    EXPECT_EQ(text("txt_marine"), "3/8");
    EXPECT_EQ(text("txt_speed"), "110");  // 26 + 36 + 48 of the three ships' rows
}

// One level above the sample level table's top (60), three ships in the fleet.
class PastTopLevelCardTest : public PersonCardTest {
protected:
    PastTopLevelCardTest() {
        m_player = {{"level", 61}};
        m_fleet = nlohmann::json::array({"501", "502", "503"});
    }
};

TEST_F(PastTopLevelCardTest, TheFleetSizeIsOfTheTopLevelAndNoBarLeadsAbove) {
    ASSERT_NO_FATAL_FAILURE(openCard());
    ASSERT_EQ(UserExpDataLib::getMaxExpByLevel(60), 0) << "60 is the top level";
    EXPECT_EQ(text("right_up", "txt_lvl"), "    61" + lang("banshuduiying_dengji_2"));
    EXPECT_EQ(text("txt_marine"), "3/" + std::to_string(UserExpDataLib::getDataBylevel(60)->poslevel));
    EXPECT_FALSE(visible(in("right_up", "slider"))) << "no level above";
    EXPECT_EQ(testsupport::screenFaults(), "");
}

// Gold of 2^63, one past what the client's number holds.
class GoldPastRangeCardTest : public PersonCardTest {
protected:
    GoldPastRangeCardTest() { m_player = {{"gold", "9223372036854775808"}}; }
};

TEST_F(GoldPastRangeCardTest, TheLargestGoldTheClientHoldsIsShownAndLogged) {
    ASSERT_NO_FATAL_FAILURE(openCard());
    EXPECT_EQ(text("txt_coin"), "9223372036854775807");
    EXPECT_TRUE(logged("PlayerOptData: gold 9223372036854775808 is past what the client holds; 9223372036854775807 is kept"));
}

}  // namespace
