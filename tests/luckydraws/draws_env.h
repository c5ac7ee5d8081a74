#pragma once
// Fixture of the lucky draws: the ship screens' fixture (every module through the module list,
// the installed tables, layouts and texts, a running scene, the client connected to the in-process
// peer), the events of the draws switched on by the server's switch list, and the harbour's HUD,
// whose activity icons lead into them.

#include "ships/ships_env.h"

#include "engine/Action.h"
#include "engine/Animation.h"
#include "frame/MainSystem.h"
#include "frame/ModelManager.h"
#include "harbour/BaseUI.h"
#include "timedevents/YYActivitySystem.h"
#include "toolkit/LoadingFrame.h"

#include "common.pb.h"
#include "frame.pb.h"
#include "luckydraws.pb.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace drawstest {

// The parameters of the sample switch list (the stand-in's scenario has the same).
inline constexpr const char* TANBAO_PARA = "3|20|180|0|20101|20500";
inline constexpr const char* SHIP_PARA = "30400|0|0|80";
inline constexpr const char* CAPTAIN_PARA = "5013|0|0|100";
inline constexpr const char* CHEST_PARA = "0|10|100";

inline constexpr int TEMPEST = 30400, TEMPEST_PAPER = 6, TEMPEST_PIECE = 103, GRANT = 5013, GRANT_PIECE = 95013;

class DrawsEnv : public shipstest::ShipsEnv {
protected:
    void SetUp() override {
        ShipsEnv::SetUp();
        YYActivitySystem::init();  // the app's run registers the events with the switches
        givenPlayer(55);
        PlayerOptData::setCash(1000);
        switchOn({{YYActivitySystem::TANBAO, TANBAO_PARA},
                  {YYActivitySystem::XIANSHIZHANJIAN, SHIP_PARA},
                  {YYActivitySystem::ZHUANPAN, ""},
                  {YYActivitySystem::DENGLUFANPAI, ""},
                  {YYActivitySystem::BAOXIANGDH, CHEST_PARA},
                  {YYActivitySystem::LIMIT_CAPTAIN, CAPTAIN_PARA}});
    }
    void TearDown() override {
        m_ui.reset();
        ShipsEnv::TearDown();
    }

    // Whole seconds of the running client: each one ends with the one-second tick (the server
    // clock moves on, the open screens refresh).
    void tickSeconds(int n) {
        for (int i = 0; i < n; ++i) {
            seconds(1);
            MainSystem::tick();
        }
    }
    static long long now() { return PlayerOptData::getOldServerTime(); }
    // The switch list: each event online from a day ago for five days.
    void switchOn(const std::vector<std::pair<int, std::string>>& events) {
        DseFuncSwich m;
        for (const auto& [index, para] : events) {
            m.add_index(index);
            m.add_enable(true);
            m.add_start_time(static_cast<int>(now() - 86400));
            m.add_end_time(static_cast<int>(now() + 5 * 86400));
            m.add_day("-1");
            m.add_channel("-1");
            m.add_nid("-1");
            m.add_plat("-1");
            m.add_para(para);
        }
        serverSends(m);
    }

    // The harbour's HUD, with its activity list folded out.
    BaseUI& hud() {
        if (!m_ui) {
            m_ui = std::make_unique<BaseUI>();
            SceneSystem::uiLayer()->addChild(m_ui->container());
            BaseUI::resetActivityPos(true);
            sentNames();  // what the HUD asks for itself
        }
        return *m_ui;
    }
    // A tap on an activity icon of the HUD.
    void tapIcon(const char* icon) {
        engine::Node* n = hud().widget("topLeft", std::string(icon) + "/btn");
        ASSERT_NE(n, nullptr) << icon;
        ASSERT_TRUE(n->isVisibleInTree()) << icon << " is shown while its event runs";
        tap(n);
    }

    void sendRanks(int type, const std::vector<std::tuple<std::string, int, int>>& entries) {
        DseRankList m;
        m.set_type(type);
        m.mutable_data();
        for (const auto& [name, rank, score] : entries) {
            RankPlayer* p = m.mutable_data()->add_list();
            p->set_name(name);
            p->set_rank(rank);
            p->set_score(score);
        }
        serverSends(m);
    }
    static void addDrop(DropList* list, int type, int id, int count) {
        DropData* d = list->add_droplist();
        d->set_type(type);
        d->set_id(id);
        d->set_count(count);
    }

    // The frames the client sent since the last look.
    std::vector<testsupport::GamePeer::Frame> sentFrames() {
        steps(1);
        peer().pump();
        return peer().takeFrames();
    }
    template <class M>
    static M parsed(const std::vector<testsupport::GamePeer::Frame>& frames, const std::string& name) {
        M m;
        for (const auto& f : frames) {
            if (f.name() == name) {
                EXPECT_TRUE(m.ParseFromString(f.body));
            }
        }
        return m;
    }

    // A node put in at run time (not one of its layout's).
    static engine::Node* added(engine::Node* holder, const std::string& name) {
        return holder ? holder->getChildByName(name) : nullptr;
    }

    // What a node shows, its visible labels and text blocks joined.
    static std::string shows(engine::Node* n) { return shownText(n); }
    static bool overlayUp() { return LoadingFrame::overlay() != nullptr; }

    std::unique_ptr<BaseUI> m_ui;
};

}  // namespace drawstest
