// The marks other features redraw, in the running client against the in-process stand-in: each
// case logs in, sees the mark as the HUD (or screen) draws it, acts as the server or the player
// does, and sees the mark again, drawn by the feature's event alone.

#include "support/RouteEnv.h"

#include "WebService.h"

#include "campbattle/CampBattleUI.h"
#include "captains/CaptainTables.h"
#include "captains/JianZhangOptData.h"
#include "engine/Label.h"
#include "frame/StartUp.h"
#include "guard/GuardQuestionPanel.h"
#include "harbour/BaseScene.h"
#include "harbour/BaseUI.h"
#include "harbour/BuildingOptData.h"
#include "platform/Http.h"
#include "player/PlayerOptData.h"
#include "player/UserExpDataLib.h"
#include "shipgrowth/PaperDataLib.h"
#include "toolkit/List.h"
#include "toolkit/LoadingFrame.h"
#include "welfare/ActivityPanel.h"
#include "welfare/ActivityRequests.h"
#include "welfare/ActivitySystem.h"

#include "captains.pb.h"
#include "common.pb.h"
#include "frame.pb.h"
#include "lineup.pb.h"
#include "parts.pb.h"
#include "player.pb.h"
#include "shipgrowth.pb.h"
#include "social.pb.h"
#include "welfare.pb.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

class MarkRoutesTest;

// One route: the scenario it logs in with, what is set up after the login, the mark as drawn,
// the act that redraws it and what the mark shows afterwards (the opposite before).
struct Route {
    const char* name;
    std::function<void(nlohmann::json&)> scenario;
    std::function<void(MarkRoutesTest&)> arrange;
    std::function<bool(MarkRoutesTest&)> mark;
    std::function<void(MarkRoutesTest&)> act;
    bool after = true;
};

void PrintTo(const Route& r, std::ostream* os) { *os << r.name; }

// 2026-01-01 00:00 in the server's zone (UTC+8).
constexpr long long kServerDay = 1767196800;

class MarkRoutesTest : public testsupport::RouteEnv, public ::testing::WithParamInterface<Route> {
public:

    void SetUp() override {
        ASSERT_GT(m_web.start(), 0);
        m_globals = StartUp::globals();
        RouteEnv::SetUp();
    }
    void TearDown() override {
        if (m_camp) m_camp->clear();
        m_camp.reset();
        StartUp::globals() = m_globals;
        RouteEnv::TearDown();
        m_web.stop();
    }
    void changeScenario(nlohmann::json& s) const override {
        if (GetParam().scenario) GetParam().scenario(s);
    }

    // --- what the server and the player do -----------------------------------------------------
    void partsList(int count) {
        DsePartsList m;
        for (int i = 1; i <= count; ++i) {
            PartsData* p = m.mutable_parts()->add_list();
            p->set_id("route" + std::to_string(i));
            p->set_partsid(101);
        }
        serverSends(m);
    }
    void propList(int count) {
        DsePropList m;
        PropData* p = m.add_proplist();
        p->set_id(10001);
        p->set_count(count);
        serverSends(m);
    }
    // A soldier list with the first `ships` positions taken by the scenario's ships.
    void soldierList(int ships) {
        static const char* ids[] = {"501", "502", "503", "504"};
        DseSoldierList m;
        for (int pos = 0; pos < 9; ++pos) m.add_soldierlist()->set_shipid(pos < ships && pos < 4 ? ids[pos] : "");
        serverSends(m);
    }
    // The pieces of the first blueprint made of pieces: as many as it takes, or none.
    void paperPieces(bool enough) {
        const PaperRow* row = nullptr;
        for (int id = 1; (row = PaperDataLib::getDataByPaperId(id)) && row->pieceId <= 0; ++id) {
        }
        ASSERT_NE(row, nullptr) << "no blueprint of pieces";
        DsePaperPieceList m;
        PaperPiece* p = m.add_paperpiecelist();
        p->set_id(row->pieceId);
        p->set_count(enough ? row->pieceCount : 0);
        serverSends(m);
    }
    // The pieces of a captain the player does not have: as many as the recruit takes, or none.
    void captainPieces(bool enough) {
        const CaptainRow* captain = nullptr;
        for (const auto& [id, row] : CaptainDataLib::getDataList())
            if (row.pieceId > 0 && row.pieceNum > 0 && !JianZhangOptData::ownsPiece(row.pieceId)) {
                captain = &row;
                break;
            }
        ASSERT_NE(captain, nullptr) << "every captain is owned";
        DseCaptainPieceList m;
        CaptainPieceData* p = m.add_captainpiecelist();
        p->set_id(captain->pieceId);
        p->set_count(enough ? captain->pieceNum : 0);
        serverSends(m);
    }
    void campHud() { m_camp = std::make_unique<CampBattleUI>(); }
    // Taps the welfare centre's tab in its column, scrolled into view first.
    void chooseTab(int tab) {
        ActivityPanel& centre = *ActivityPanel::instance();
        const auto& visible = centre.visibleTabs();
        const auto it = std::find(visible.begin(), visible.end(), tab);
        ASSERT_NE(it, visible.end()) << "tab " << tab << " is not shown";
        const int row = static_cast<int>(it - visible.begin()) + 1;
        List* list = centre.tabList();
        if (!list->getItemAt(row)) {
            list->rollListByindexForHead(row - list->getHeadIndex());
            ASSERT_TRUE(playUntil([&] { return list->getItemAt(row) && !list->isGliding(); }));
        }
        play(10);
        tap(list->getItemAt(row)->view().get());
        play(2);
    }
    void press(std::string_view group, std::string_view path) {
        engine::Node* b = hud(group, path);
        ASSERT_NE(b, nullptr) << path;
        tap(b);
        play(2);
    }

    // --- what the player sees ------------------------------------------------------------------
    static engine::Node* hud(std::string_view group, std::string_view path) {
        return BaseUI::current() ? BaseUI::current()->widget(group, path) : nullptr;
    }
    static bool shown(engine::Node* n) { return n && n->isVisible(); }
    static bool buildingMark(int building) {
        const BaseScene* scene = BaseScene::shown();
        if (!scene) return false;
        const auto it = scene->titleList().find(building);
        return it != scene->titleList().end() && shown(it->second->flagImg());
    }
    static bool hudShows(std::string_view group, std::string_view path) { return shown(hud(group, path)); }
    bool campChatMark() const { return m_camp && shown(m_camp->widget("bottomLeft", "btn_chat/chat_flag")); }
    static bool iconListed(int icon) {
        const std::vector<int> list = BaseUI::activityList();
        return std::find(list.begin(), list.end(), icon) != list.end();
    }
    static std::string seniorPaperShown() {
        ActivityPanel* p = ActivityPanel::instance();
        engine::Node* box = p && p->live.misteryShop ? toolkit::findWidget(p->live.misteryShop, "box") : nullptr;
        auto* l = box ? toolkit::findWidget<engine::Label>(box, "refreshTxtV") : nullptr;
        return l ? l->string() : "<none>";
    }

    standin::WebService& web() { return m_web; }
    void noteWelfareRequests() { m_welfareRequests = sent("DceActivityData"); }
    bool welfareAskedAgain() const { return sent("DceActivityData") > m_welfareRequests; }

private:
    standin::WebService m_web;
    std::unique_ptr<CampBattleUI> m_camp;
    int m_welfareRequests = 0;
    StartUp::Globals m_globals;
};

using testsupport::at;

const Route kRoutes[] = {
    {"PartsListWithMorePartsLightsThePartsMark", nullptr, [](MarkRoutesTest& t) { t.partsList(1); },
     [](MarkRoutesTest&) { return MarkRoutesTest::hudShows("bottomRight", "hav_flag_3"); },
     [](MarkRoutesTest& t) { t.partsList(2); }},
    {"PropListWithMoreItemsLightsTheBagMark", nullptr, [](MarkRoutesTest& t) { t.propList(1); },
     [](MarkRoutesTest&) { return MarkRoutesTest::hudShows("bottomRight", "hav_flag_2"); },
     [](MarkRoutesTest& t) { t.propList(5); }},
    // Level 12 opens four positions: a full list puts the fleet's mark out, an empty one lights it.
    {"SoldierListWithFreePositionsLightsTheFleetMark", nullptr,
     [](MarkRoutesTest& t) {
         ASSERT_EQ(UserExpDataLib::getDataBylevel(PlayerOptData::getLevel())->poslevel, 4);
         t.soldierList(4);
     },
     [](MarkRoutesTest&) { return MarkRoutesTest::hudShows("bottomRight", "hav_flag_4"); },
     [](MarkRoutesTest& t) { t.soldierList(0); }},
    {"PaperPiecesThatMakeABlueprintLightTheShipyardsMark", nullptr, [](MarkRoutesTest& t) { t.paperPieces(false); },
     [](MarkRoutesTest&) { return MarkRoutesTest::buildingMark(BUILD_SHIPFACTORY); },
     [](MarkRoutesTest& t) { t.paperPieces(true); }},
    // The hall's mark shows from level 50.
    {"CaptainPiecesThatMakeARecruitLightTheHallsMark", [](nlohmann::json& s) { s["player"]["level"] = 55; },
     [](MarkRoutesTest& t) { t.captainPieces(false); },
     [](MarkRoutesTest&) { return MarkRoutesTest::buildingMark(BUILD_CENTER); },
     [](MarkRoutesTest& t) { t.captainPieces(true); }},
    // Logged in at 12:25:00, three seconds before the quiz's countdown shows; its tick lights the mark.
    {"QuizCountdownLightsTheQuizMark",
     [](nlohmann::json& s) { at(s, kServerDay + GuardQuestionPanel::START - 300); }, nullptr,
     [](MarkRoutesTest&) { return MarkRoutesTest::hudShows("bottomRight", "btn_ship/ain_note"); },
     [](MarkRoutesTest& t) { t.play(6 * 60); }},
    {"MonthlySignInTabLightsTheSignInMark", nullptr, nullptr,
     [](MarkRoutesTest&) { return MarkRoutesTest::hudShows("topLeft", "btn_yueqian"); },
     [](MarkRoutesTest& t) { t.openCentre(ActivitySystem::Mode::MonthSignIn); }},
    // A private line before the camp HUD is built leaves its mark to the next line of the camp.
    {"CampLineRedrawsTheCampHudsChatMark", nullptr,
     [](MarkRoutesTest& t) {
         t.serverSends(MarkRoutesTest::line(2, "Are you there?"));
         t.campHud();
     },
     [](MarkRoutesTest& t) { return t.campChatMark(); },
     [](MarkRoutesTest& t) { t.serverSends(MarkRoutesTest::line(3, "Hold the eastern port")); }},
    {"ReadingThePrivateTabPutsTheCampHudsChatMarkOut", nullptr,
     [](MarkRoutesTest& t) {
         t.campHud();
         t.serverSends(MarkRoutesTest::line(2, "Are you there?"));
     },
     [](MarkRoutesTest& t) { return t.campChatMark(); },
     [](MarkRoutesTest& t) { t.press("bottomLeft", "btn_chat/btn_chat"); }, false},
    // The recharge rewards (icon 4) run for seven days from the server's opening.
    {"ServerOpeningTimeLaysTheEventIconsOutAgain",
     [](nlohmann::json& s) { at(s, kServerDay + 10 * 3600); }, nullptr,
     [](MarkRoutesTest&) { return MarkRoutesTest::iconListed(4); },
     [](MarkRoutesTest& t) {
         DseStartServerActivity m;
         StartServerData* e = m.add_startserveractivity();
         e->set_id(1);
         e->set_starttime(static_cast<int32_t>(kServerDay - 86400));
         t.serverSends(m);
     }},
    // Icon 2 follows the registry's event 30, off in this scenario until the server switches it on.
    {"RegistrySwitchLaysTheEventIconsOutAgain",
     [](nlohmann::json& s) {
         auto& list = s["switches"];
         list.erase(std::remove_if(list.begin(), list.end(), [](const nlohmann::json& e) { return e["index"] == 30; }),
                    list.end());
     },
     nullptr, [](MarkRoutesTest&) { return MarkRoutesTest::iconListed(2); },
     [](MarkRoutesTest& t) {
         DseFuncSwich m;
         m.add_index(30);
         m.add_enable(true);
         m.add_start_time(0);
         m.add_end_time(static_cast<int32_t>(PlayerOptData::getOldServerTime() + 86400));
         m.add_day("-1");
         m.add_channel("-1");
         m.add_nid("-1");
         m.add_plat("-1");
         m.add_para("");
         t.serverSends(m);
     }},
    // At 12:40 the noon oil is due; the badges know it once the welfare data came.
    {"WelfareDataLightsTheFreeOilMark",
     [](nlohmann::json& s) { at(s, kServerDay + 12 * 3600 + 40 * 60); }, nullptr,
     [](MarkRoutesTest&) { return MarkRoutesTest::hudShows("bottomRight", "btn_huodong/ain_note"); },
     [](MarkRoutesTest& t) {
         t.openCentre(ActivitySystem::Mode::First);
         t.play(2 * 60);
     }},
    // The mystery shop's tab shows from level 22.
    {"SeniorBlueprintsRedrawTheMysteryShopsCount", [](nlohmann::json& s) { s["player"]["level"] = 25; },
     [](MarkRoutesTest& t) {
         t.openCentre(ActivitySystem::Mode::First);
         t.chooseTab(8);
     },
     [](MarkRoutesTest&) { return MarkRoutesTest::seniorPaperShown() == "37"; },
     [](MarkRoutesTest& t) { t.recordSent([](DseUserData& r) { r.set_seniorpaper(37); }); }},
    // The sign-in shows what the VIP level takes: a new level asks for the welfare data again.
    {"VipLevelAsksTheBuiltSignInTabForTheWelfareDataAgain", nullptr,
     [](MarkRoutesTest& t) {
         t.openCentre(ActivitySystem::Mode::MonthSignIn);
         t.noteWelfareRequests();
     },
     [](MarkRoutesTest& t) { return t.welfareAskedAgain(); },
     [](MarkRoutesTest& t) { t.recordSent([](DseUserData& r) { r.set_viplevel(r.viplevel() + 1); }); }},
    // Level 6 on a channel that shares, with an active id: one share-code request, with the id.
    {"SharingLevelAsksForTheShareCode", [](nlohmann::json& s) { s["player"]["level"] = 5; },
     [](MarkRoutesTest& t) {
         auto& g = StartUp::globals();
         g.ActiveURL = "127.0.0.1:" + std::to_string(t.web().port());
         g.LOGIN_CHANNEL = StartUp::QQ_AN_SERVER;
         g.active = 7;
     },
     [](MarkRoutesTest& t) {
         const auto asked = t.web().requests("/cdkey/origin");
         return asked.size() == 1 && asked.front().param("origin") == "7";
     },
     [](MarkRoutesTest& t) {
         t.recordSent([](DseUserData& r) { r.set_level(6); });
         t.playUntil([&] { return !t.web().requests("/cdkey/origin").empty() && platform::Http::pending() == 0; });
     }},
};

TEST_P(MarkRoutesTest, TheActRedrawsTheMark) {
    const Route& r = GetParam();
    if (r.arrange) r.arrange(*this);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(r.mark(*this), !r.after) << "before the act";
    r.act(*this);
    EXPECT_EQ(r.mark(*this), r.after);
}

INSTANTIATE_TEST_SUITE_P(Routes, MarkRoutesTest, ::testing::ValuesIn(kRoutes),
                         [](const ::testing::TestParamInfo<Route>& info) { return std::string(info.param.name); });

}  // namespace
