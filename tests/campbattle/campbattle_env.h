#pragma once
// Fixture of the camp battle: the whole client against the in-process stand-in of the sample
// scenario at a fixed server time on a battle day (Wednesday 7 January 2026, server zone +8), its
// battle window 20:00 to 20:30 as the settings table has it. A test picks the time of day before
// the client starts (atTime) and may change the scenario's "campbattle" section (adjust).

#include "support/ClientStandinEnv.h"
#include "support/ScreenEnv.h"
#include "support/ScreenSizes.h"
#include "support/StandinEnv.h"
#include "support/TapCheck.h"

#include "drawn_text.h"
#include "map_reading.h"

#include "arena/ActiveGamePanel.h"
#include "campbattle/CampBattlePanels.h"
#include "campbattle/CampBattlePortOptData.h"
#include "campbattle/CampBattleScene.h"
#include "campbattle/CampBattleSystem.h"
#include "campbattle/CampBattleTables.h"
#include "campbattle/CampBattleUI.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Touch.h"
#include "frame/Config_LocaleText.h"
#include "harbour/BaseUI.h"
#include "platform/Clock.h"
#include "player/PlayerOptData.h"
#include "toolkit/AlertFrame.h"
#include "toolkit/Alerts.h"
#include "toolkit/BasePanel.h"
#include "toolkit/LoadingFrame.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace camptest {

// A fixture run in a window of the test's parameter size, named by it.
template <class Env>
using AtWindowSize = testsupport::AtScreenSize<Env>;
inline constexpr auto windowName = &testsupport::screenSizeName;

// 2026-01-07 00:00 in the server's zone (+8), as a raw server time.
inline constexpr long long kMidnight = 1767744000 - 8 * 3600;
inline constexpr long long at(int h, int m, int s = 0) { return kMidnight + h * 3600LL + m * 60LL + s; }

class CampEnv : public testsupport::ClientStandinEnv {
protected:
    long long m_time = at(20, 5);
    virtual void adjust(nlohmann::json&) const {}
    std::string scenario() const override {
        std::ifstream in(kSampleScenario);
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json j = nlohmann::json::parse(text.str());
        j["auth"]["time"] = m_time;
        adjust(j);
        return j.dump();
    }

    // --- moves --------------------------------------------------------------------------------
    static void tapAt(engine::Vec2 p) {
        auto& touch = engine::Director::instance().touchDispatcher();
        touch.began(p);
        touch.ended(p);
    }
    static void tapNode(engine::Node* n) {
        ASSERT_NE(n, nullptr);
        tapAt(testsupport::boxCentre(n));
    }
    // A port's centre on the screen.
    static engine::Vec2 portPoint(int id) {
        const CampBattleScene::PortNode* p = CampBattleScene::instance()->portNode(id);
        return p->node->convertToWorldSpace({0, 0});
    }
    // A tap on a port as the player makes it: the chart dragged from the middle of the screen first
    // so that the port comes towards the middle, out from under the HUD's panels and buttons.
    void tapPort(int id) {
        ASSERT_NE(CampBattleScene::instance(), nullptr);
        ASSERT_NE(CampBattleScene::instance()->portNode(id), nullptr) << id;
        const engine::Size v = engine::Director::instance().visibleSize();
        const engine::Vec2 middle{v.width / 2, v.height / 2}, at = portPoint(id);
        auto& touch = engine::Director::instance().touchDispatcher();
        touch.began(middle);
        touch.moved({2 * middle.x - at.x, 2 * middle.y - at.y});
        touch.ended({2 * middle.x - at.x, 2 * middle.y - at.y});
        tapAt(portPoint(id));
    }
    void seconds(double s) { play(static_cast<int>(s * 30 + 0.5)); }
    // From here on the server's clock is the client's, as a server whose clock runs.
    void followClientClock() {
        const double mono = platform::clock().monotonicSeconds();
        server().followClock(PlayerOptData::getOldServerTime(), mono - std::floor(mono));
    }
    // The harbour's camp battle button, then the map.
    void enterMap() {
        BaseUI* ui = BaseUI::current();
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(playUntil([ui] {
            engine::Node* b = ui->widget("topLeft", "btn_pacific");
            return b && b->isVisibleInTree();
        }, 30 * 5)) << "the harbour shows no camp battle button";
        tapNode(ui->widget("topLeft", "btn_pacific/btn"));
        ASSERT_TRUE(playUntil([] { return CampBattleUI::getInstance() != nullptr; })) << "the port map";
        play(20);  // the map centres on the fleet's port
    }

    // The challenge hub, from the harbour's button.
    void openHub() {
        BaseUI* ui = BaseUI::current();
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(playUntil([] { return CampBattleBaseDataLib::hasData(); }));
        tapNode(ui->widget("bottomRight", "btn_ship/btn"));
        ASSERT_TRUE(playUntil([] { return ActiveGamePanel::instance() != nullptr; })) << "the hub";
        play(5);
    }
    // A tap on a card of the hub; a card beyond the screen's edge is dragged into view first, as
    // the player does.
    void tapHubCard(ActiveGamePanel::Card card) {
        ASSERT_NE(ActiveGamePanel::instance(), nullptr);
        engine::Node* back = toolkit::findWidget(ActiveGamePanel::instance()->cardNode(card), "liteBack");
        ASSERT_NE(back, nullptr);
        const float by = testsupport::boxCentre(back).x - engine::Director::instance().visibleSize().width / 2;
        if (by > 300) {
            const engine::Vec2 from = testsupport::boxCentre(back) - engine::Vec2{by, 0};
            auto& touch = engine::Director::instance().touchDispatcher();
            touch.began(from);
            for (int i = 1; i <= 20; ++i) touch.moved({from.x - by / 20 * static_cast<float>(i), from.y});
            touch.ended({from.x - by, from.y});
            play(30);
        }
        tapNode(back);
        play(2);  // the card's action runs on the next frame
    }

    // A click on the word of the action marker over a port of the map (Sail, Attack).
    static void clickMarker(const CampBattleScene* scene, int port, const std::string& word) {
        ASSERT_NE(scene, nullptr);
        const CampBattleScene::PortNode* node = scene->portNode(port);
        ASSERT_TRUE(node && node->optTypeIcon) << "no marker over port " << port;
        auto* caption = node->optTypeIcon->getChildByName<engine::Label>("txt");
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->string(), word);
        tapNode(caption);
    }
    // --- what the player sees -----------------------------------------------------------------
    static engine::Node* hud(std::string_view group, std::string_view name) {
        return CampBattleUI::getInstance() ? CampBattleUI::getInstance()->widget(group, name) : nullptr;
    }
    static std::string text(engine::Node* n) {
        auto* l = dynamic_cast<engine::Label*>(n);
        return l ? l->string() : std::string();
    }
    static bool shown(engine::Node* n) { return n && n->isVisibleInTree(); }
    static std::string lastToast() { return testsupport::newestToast(); }
    template <class... A>
    static std::string lang(std::string_view key, const A&... args) {
        return Config_LocaleText::lang(key, args...);
    }
    static bool covered() { return LoadingFrame::overlay() != nullptr; }
    static std::string alertText() {
        AlertFrame* a = AlertFrame::instance();
        return a ? text(a->getChild(GlobalSystem::ALERT_TEXT)) : std::string();
    }

    // The server goes away while the end request of the battle (packet type `endType`) waits for
    // its result, and comes back forty seconds later. The connection alert stays uncovered all
    // the while, its Reconnect, clicked where it is drawn, acts, and one end request follows the
    // reconnect, which the server answers: the battle's summary (`summary`) shows.
    void endWhileTheServerIsAway(std::uint16_t endType, const std::function<bool()>& summary) {
        auto asked = std::make_shared<int>(0);
        auto answering = std::make_shared<bool>(false);
        server().on(endType, [asked, answering, answer = server().reply(endType)](standin::Connection& c,
                                                                                 google::protobuf::Message& m) {
            ++*asked;
            if (*answering && answer) answer(c, m);
        });
        followClientClock();  // the heartbeat does not set the clock back before the end
        ASSERT_TRUE(playUntil([asked] { return *asked > 0; }, 30 * 30)) << "the end request";
        // Just after a tick's request has come, so that none is on its way when the server goes.
        const int seen = *asked;
        ASSERT_TRUE(playUntil([asked, seen] { return *asked > seen; }, 30 * 2));
        ASSERT_TRUE(covered());
        testsupport::ServerAway away(server());
        ASSERT_TRUE(playUntil([] { return GlobalSystem::alertOpen(); }, 30 * 5)) << "the connection alert";
        EXPECT_EQ(alertText(), lang("alert_conectFail"));
        play(15);  // the overlay of the attempts goes 0.3 s after the alert opened
        int coveredFrames = 0;
        for (int frame = 0; frame < 30 * 40; ++frame) {
            if (covered()) ++coveredFrames;
            play(1);
        }
        EXPECT_EQ(coveredFrames, 0) << "frames of the forty seconds in which the overlay covers the connection alert";
        ASSERT_TRUE(GlobalSystem::alertOpen());
        const int before = *asked;
        const auto stateRequests = [] {
            return platform::Log::count("standin: <- DceCampBattleData") +
                   platform::Log::count("standin: <- DceCenterCampBattleData");
        };
        const int statesBefore = stateRequests();
        away.back();
        *answering = true;
        AlertFrame* alert = AlertFrame::instance();
        testsupport::tapDrawn(toolkit::findWidget(alert->getChild(GlobalSystem::ALERT_CANCEL), GlobalSystem::ALERT_CANCEL_BUTTON));
        ASSERT_TRUE(playUntil(summary, 30 * 5)) << "Reconnect, then the end result: " << alertText();
        EXPECT_EQ(*asked - before, 1) << "one end request once the connection is back, not one per second away";
        EXPECT_LE(stateRequests() - statesBefore, 1) << "state requests once the connection is back, not one per 10 s away";
        play(15);
        EXPECT_FALSE(covered());
        EXPECT_FALSE(GlobalSystem::alertOpen());
    }
    static const CampBattlePortOptData* port(int id) { return CampBattlePortOptData::getPort(id); }

    // The chart dragged from the middle of the screen by `by`, one even move a frame.
    void dragChart(engine::Vec2 by) {
        const engine::Size v = engine::Director::instance().visibleSize();
        const engine::Vec2 from{v.width / 2, v.height / 2};
        auto& touch = engine::Director::instance().touchDispatcher();
        touch.began(from);
        for (int i = 1; i <= 40; ++i) {
            touch.moved({from.x + by.x * static_cast<float>(i) / 40, from.y + by.y * static_cast<float>(i) / 40});
            play(1);
        }
        touch.ended({from.x + by.x, from.y + by.y});
        play(3);
    }
    // What the player cannot read of the chart, one line each ("" when all reads): where it opens,
    // any label of the chart; at each corner it is dragged to, a place name the screen's edge cuts;
    // and a place name that does not read whole and clear of the HUD with its port dragged towards
    // the middle of the screen (as far as the chart goes). `excused` drops lines a test explains.
    std::string chartFaults(const CampBattleScene* scene, const std::function<bool(const std::string&)>& excused = {}) {
        std::string out;
        const auto note = [&out, &excused](const std::string& where, const std::string& lines) {
            std::istringstream in(lines);
            for (std::string line; std::getline(in, line);)
                if (!excused || !excused(line)) out += where + ": " + line + "\n";
        };
        note("where the map opens", unreadableNames(*scene));
        const float far = 4000;
        for (const auto& [name, by] : {std::pair{"top left", engine::Vec2{far, -far}}, std::pair{"top right", engine::Vec2{-2 * far, 0}},
                                       std::pair{"bottom right", engine::Vec2{0, 2 * far}}, std::pair{"bottom left", engine::Vec2{2 * far, 0}}}) {
            dragChart(by);
            std::string cut;
            std::istringstream in(unreadableNames(*scene, true));
            for (std::string line; std::getline(in, line);)
                if (line.find("cut by the screen's edge") != std::string::npos) cut += line + "\n";
            note(std::string("at the ") + name + " corner", cut);
        }
        const engine::Size v = engine::Director::instance().visibleSize();
        for (int id = 1; id <= 99; ++id) {
            const CampBattleScene::PortNode* pn = scene->portNode(id);
            if (!pn || !pn->portName) continue;
            const engine::Vec2 at = pn->node->convertToWorldSpace({0, 0});
            dragChart({v.width / 2 - at.x, v.height / 2 - at.y});
            const std::vector<int> read = readablePlaceNames(*scene);
            if (std::find(read.begin(), read.end(), id) == read.end())
                out += "the name of port " + std::to_string(id) + " \"" + pn->portName->string() +
                       "\" does not read with its port dragged to the middle\n";
        }
        return out;
    }

    // What is wrong with the player's card of a camp HUD: the VIP level's digits, as drawn, under
    // the rank button's mark, or the mark beyond its button. "" when the card reads well.
    static std::string cardFaults(CampBattleUI* ui) {
        if (!ui) return "no HUD";
        auto* level = dynamic_cast<engine::BitmapLabel*>(ui->widget("topLeft", "btn_vip/txt_name/vip_level"));
        engine::Node* mark = ui->widget("btn_junxian", "vip_img/mark");
        engine::Node* button = ui->widget("btn_junxian", "btn_vip");
        if (!level || !level->textLabel() || !mark || !button) return "a widget of the card is missing";
        const auto digits = drawnText(*level->textLabel());
        if (!digits) return "no VIP level drawn";
        std::string out;
        const engine::Rect m = mark->cascadeBoundingBox(), b = button->cascadeBoundingBox();
        if (areaOf(overlapOf(*digits, m)) > 0) out += "the VIP level " + describeBox(*digits) + " lies under the rank mark " + describeBox(m) + "\n";
        if (areaOf(overlapOf(m, b)) < areaOf(m)) out += "the rank mark " + describeBox(m) + " reaches beyond its button " + describeBox(b) + "\n";
        return out;
    }
};

}  // namespace camptest
