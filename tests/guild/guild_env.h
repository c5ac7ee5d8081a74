#pragma once
// The whole client in the harbour against the in-process stand-in, with guilds: a player of level
// 25 without a guild, four guilds of the server (one applied to, one that takes members at once,
// one of another camp) and a player who applies to a guild the player founds and greets it. A
// test enters the guild building as the player does and reads the screens and the model.

#include "../social/mail_env.h"

#include "guild/GuildJoinPanel.h"
#include "guild/GuildOptData.h"
#include "guild/GuildRequests.h"
#include "guild/GuildTables.h"
#include "harbour/BaseScene.h"
#include "frame/TimeText.h"
#include "harbour/BuildingOptData.h"
#include "harbour/BuildingSystem.h"
#include "net/Transport.h"
#include "player/PlayerOptData.h"
#include "toolkit/RulesPopup.h"

#include "guild.pb.h"

namespace guildtest {

class GuildEnv : public socialtest::MailEnv {
protected:
    // The guild section of the scenario; a fixture changes it.
    virtual nlohmann::json guildScenario() const {
        return nlohmann::json::parse(R"({
          "guilds": [
            {"id": "70001", "index": 1, "name": "Iron Tide", "level": 3, "medal": 4, "camp": 1, "exp": 2500,
             "declaration": "We hold the line.",
             "members": [{"uid": "20001", "name": "Isolde Marr", "face": 103, "pos": 0, "level": 24}]},
            {"id": "70002", "index": 2, "name": "Sea Wolves", "level": 2, "medal": 7, "camp": 1, "verify": 1,
             "members": [{"uid": "20002", "name": "Tobin Crane", "face": 105, "pos": 0, "level": 16}]},
            {"id": "70003", "index": 3, "name": "Gale Runners", "level": 1, "medal": 2, "camp": 1, "extra": 4},
            {"id": "70004", "index": 4, "name": "Northern Star", "level": 2, "medal": 9, "camp": 2, "extra": 11}
          ],
          "applied": ["70003"],
          "guildpoint": 500,
          "joiner": {"uid": "20005", "name": "Ned Farrow", "level": 19, "face": 106, "chat": "Room for one more?"}
        })");
    }
    nlohmann::json chatScenario() const override {
        nlohmann::json s = MailEnv::chatScenario();
        s["guild"] = guildScenario();
        return s;
    }

    // --- moves ---------------------------------------------------------------------------------
    // The guild building's action, as its tap runs it.
    void tapGuildBuilding() {
        BuildingSystem::onBuildingTap(BUILD_STAFF);
        play(3);
    }
    void openJoin() {
        ASSERT_NO_FATAL_FAILURE(tapGuildBuilding());
        ASSERT_TRUE(playUntil([] { return GuildJoinPanel::instance() != nullptr; })) << "the join screen";
        settle();
    }
    void pressRowButton(const std::string& name) {
        ListItem* r = cellWith(list(), "name", name);
        ASSERT_NE(r, nullptr) << name;
        pressIn(r->view().get(), "cancelBt", "btn");
    }
    void pressTab(int tab) { pressIn(screen()->layout(), "btn_" + std::to_string(tab), "btn"); }

    // --- what the player sees ------------------------------------------------------------------
    static GuildJoinPanel* screen() { return GuildJoinPanel::instance(); }
    using MailEnv::shown;
    static bool shown(engine::Node* node) { return node && node->isVisibleInTree(); }
    static List* list() { return screen() ? screen()->list() : nullptr; }
    static engine::Node* listWindow() { return screen()->getChild("listWindow"); }
    static engine::Node* card() { return toolkit::findWidget(listWindow(), "result"); }
    // The caption of a row's button.
    static std::string buttonOf(engine::Node* row) { return text(toolkit::findWidget(row, "cancelBt"), "txt_name"); }
    static std::string buttonOf(const std::string& name) {
        ListItem* r = cellWith(list(), "name", name);
        return r ? buttonOf(r->view().get()) : "<no row>";
    }
    // The guild ids of the model's list, the more row as "more".
    static std::vector<std::string> listed() {
        std::vector<std::string> out;
        for (const auto& r : GuildOptData::getGuildList()) out.push_back(r->isBottom ? "more" : r->data.id());
        return out;
    }
};

}  // namespace guildtest
