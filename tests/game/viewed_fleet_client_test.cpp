// Another player's fleet as the player meets it: from a friend's card, a guild member's card and
// the arena's two lists, "view fleet" asks the stand-in to scout the player, and its reply opens
// the line-up screen read-only on that fleet: its ships, their parts and skills, their captains
// and the medal totals of a ship, with nothing on any of those screens that changes them.

#include "client_env.h"

#include "arena/ActiveGamePanel.h"
#include "arena/ArenaPanel.h"
#include "arena/ArenaSystem.h"
#include "captains/CaptainTables.h"
#include "guild/GuildManagePanel.h"
#include "guild/GuildMemberPanel.h"
#include "harbour/BuildingOptData.h"
#include "lineup/LineupCaptains.h"
#include "lineup/MarinePanel.h"
#include "lineup/MarineSystem.h"
#include "lineup/MarineViews.h"
#include "net/PacketIds.h"
#include "medals/DecorationDataSystem.h"
#include "medals/DecorationSmallPanels.h"
#include "parts/PartTables.h"
#include "parts/PartsChangePanel.h"
#include "parts/PartsDetailPanel.h"
#include "player/PlayerOptData.h"
#include "shipgrowth/SkillPanel.h"
#include "ships/ShipChangePanel.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipOptData.h"
#include "ships/ShipsDetailpanelB.h"
#include "social/FriendsPanel.h"
#include "social/FriendsShowBoxPanel.h"
#include "support/NodeCheck.h"
#include "toolkit/List.h"

#include "lineup.pb.h"

#include <string>
#include <vector>

namespace {

using clienttest::ClientTest;

// The fleet the stand-in scouts for each of the players below: Dauntless, the flagship, with a
// weapon and an armour, two medals and a captain; Harrier with nothing.
constexpr const char* kFleet = R"({"level": 45, "captain": "v1",
    "ships": [{"id": "v1", "shipid": 20505, "level": 40, "name": "Dauntless",
               "parts": [{"id": "q1", "partsid": 103, "upgradelevel": 4, "remouldlevel": 1},
                         {"id": "q2", "partsid": 301, "upgradelevel": 2}],
               "souls": [{"id": "w1", "soulid": 20201, "point": 300}, {"id": "w2", "soulid": 40501, "point": 800}],
               "captain": {"id": 5021, "upgradelevel": 20, "promotelevel": 2}},
              {"id": "v2", "shipid": 40700, "level": 35, "name": "Harrier"}]})";
constexpr const char* kFriend = "20001";    // Isolde Marr, of the chat's players
constexpr const char* kMember = "20003";    // a member of the player's guild, level 38
constexpr const char* kArenaFoe = "2000001700";  // ranked 1, of the top ten above the player's targets
constexpr const char* kTopTen = "2000001800";    // ranked 2, level 41

// Requests that would change a ship, a part, a medal, a captain or the line-up.
const char* const kChanges[] = {"DceSetSoldier",  "DceSetCaption",   "DceAutoEquipSoldier", "DceSetTactic",
                                "DceEquipParts",  "DceUnEquipParts", "DceUpgradeParts",     "DceRemouldParts",
                                "DceEquipSoul",   "DceUnEquipSoul",  "DceEquipCaptain",     "DceUpgradeCaptain",
                                "DcePromoteCaptain", "DceUpgradeSkill", "DceRenameShip",   "DceUpgradeShip",
                                "DceRemouldShip"};

class ViewedFleetClientTest : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        for (const char* uid : {kFriend, kMember, kArenaFoe, kTopTen}) scenario()["lineup"]["others"][uid] = nlohmann::json::parse(kFleet);
        scenario()["mail"]["friends"] = {kFriend};
        scenario()["guild"]["mine"] = "70001";
        scenario()["guild"]["pos"] = 0;
        scenario()["guild"]["guilds"][0]["members"] = nlohmann::json::parse(R"([
            {"uid": "20001", "name": "Isolde Marr", "face": 103, "pos": 2, "level": 24},
            {"uid": "20003", "name": "Hale Everett", "face": 101, "pos": 2, "level": 38}])");
        // The player at 7: the four fleets just above are the targets, the two best only to look at.
        scenario()["arena"] = nlohmann::json::parse(R"({"rank": 7, "players": [
            {"uid": "2000001700", "name": "Mira Vance", "rank": 1, "level": 47, "score": 900, "power": 8000, "ships": ["20505"]},
            {"uid": "2000001800", "name": "Old Harlan", "rank": 2, "level": 41, "score": 800, "power": 7000, "ships": ["40700"]},
            {"uid": "101", "rank": 3, "level": 30}, {"uid": "102", "rank": 4, "level": 30},
            {"uid": "103", "rank": 5, "level": 30}, {"uid": "104", "rank": 6, "level": 30}]})");
    }

    // --- the ways in ---------------------------------------------------------------------------
    void openMenuButton(std::string_view path) {
        if (!visible(hud("bottomRight", path))) {
            tap(hud("bottomRight", "sys_btn/open_btn/btn"));
            play(30);
        }
        tap(hud("bottomRight", path));
    }
    static ListItem* rowWith(List* list, std::string_view widget, const std::string& value) {
        if (!list) return nullptr;
        for (const auto& d : list->getDisplayItems())
            if (d.item && labelText(toolkit::findWidget(d.item->view().get(), widget)) == value) return d.item;
        return nullptr;
    }
    void lookFromFriendsCard() {
        openMenuButton("sys_btn/friends_btn/btn");
        ASSERT_TRUE(playUntil([] { return FriendsPanel::instance() && rowWith(FriendsPanel::instance()->list(1), "name", "Isolde Marr"); }))
            << "the friends";
        play(10);
        ListItem* row = rowWith(FriendsPanel::instance()->list(1), "name", "Isolde Marr");
        tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(row->view().get(), "refuseBt"), "btn"));
        ASSERT_TRUE(playUntil([] { return FriendsShowBoxPanel::instance() != nullptr; })) << "the friend's card";
        tap(toolkit::findWidget<engine::Button>(panelWidget("btn_2"), "btn_red"));
    }
    void lookFromGuildMembersCard() {
        const auto& views = BaseScene::getBuildingList();
        auto it = views.find(BUILD_STAFF);
        ASSERT_NE(it, views.end());
        tap(it->second->dio());
        ASSERT_TRUE(playUntil([] { return GuildManagePanel::instance() != nullptr && !busy(); })) << "the guild";
        tap(toolkit::findWidget<engine::Button>(panelWidget("btn_" + std::to_string(GuildManagePanel::TAB_MEMBER)), "btn"));
        ASSERT_TRUE(playUntil([] { return rowWith(GuildManagePanel::instance()->memberList(), "name", "Hale Everett") != nullptr; }))
            << "the members";
        play(10);
        tap(toolkit::findWidget(rowWith(GuildManagePanel::instance()->memberList(), "name", "Hale Everett")->view().get(), "name"));
        ASSERT_TRUE(playUntil([] { return GuildMemberPanel::instance() != nullptr; })) << "the member's card";
        tap(toolkit::findWidget<engine::Button>(panelWidget("lineup"), "btn_red"));
    }
    void openArena() {
        tap(hud("bottomRight", "btn_ship/btn"));
        ASSERT_TRUE(playUntil([] { return ActiveGamePanel::instance() != nullptr; })) << "the hub";
        play(5);
        tap(toolkit::findWidget(ActiveGamePanel::instance()->cardNode(ActiveGamePanel::Card::Arena), "liteBack"));
        ASSERT_TRUE(playUntil([] { return ArenaPanel::GetPanel() != nullptr && ArenaPanel::GetPanel()->list() && !busy(); }))
            << "the arena";
        play(30);
    }
    // The look button of a player's row on the arena's page.
    void lookFromArena(const std::string& uid, bool topTen) {
        ArenaPanel* arena = ArenaPanel::GetPanel();
        if (topTen) {
            tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(toolkit::findWidget(arena->layout(), "top"), "btn_3"), "btn"));
            ASSERT_TRUE(playUntil([arena] { return arena->page() == ArenaPanel::Page::TopTen && arena->list() && !busy(); }))
                << "the ranking";
            play(10);
        }
        const auto& rows = topTen ? ArenaSystem::getTop10List() : ArenaSystem::getItemList();
        int index = 0;
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].serverData.uid() == uid) index = static_cast<int>(i) + 1;
        ASSERT_GT(index, 0) << uid;
        // The fight list opens scrolled to the player's own row: the player drags it back down.
        for (int tries = 0; tries < 6 && !arena->list()->getItemAt(index); ++tries) {
            auto& touch = engine::Director::instance().touchDispatcher();
            const engine::Vec2 from = arena->getChild("huadong")->convertToWorldSpace({0, 0});
            touch.began(from);
            for (int i = 1; i <= 40; ++i) touch.moved({from.x, from.y - 10.0f * static_cast<float>(i)});
            touch.ended({from.x, from.y - 400});
            play(60);
        }
        ListItem* item = arena->list()->getItemAt(index);
        ASSERT_NE(item, nullptr);
        engine::Node* look = toolkit::findWidget(item->view().get(), "btn_look");
        ASSERT_TRUE(visible(look)) << "the row offers its line-up";
        tap(toolkit::findWidget<engine::Button>(look, "btn_blue"));
    }

    // --- the read-only screens -------------------------------------------------------------------
    static MarinePanel& view() { return *MarinePanel::instance(); }
    static engine::Node* in(engine::Node* root, std::string_view name) { return root ? toolkit::findWidget(root, name) : nullptr; }
    static void nothingOpened() {
        EXPECT_EQ(ShipsDetailpanelB::instance(), nullptr);
        EXPECT_EQ(ShipChangePanel::instance(), nullptr);
        EXPECT_EQ(PartsDetailPanel::instance(), nullptr);
        EXPECT_EQ(PartsChangePanel::instance(), nullptr);
        EXPECT_EQ(SkillPanel::instance(), nullptr);
        EXPECT_EQ(topLayout(), MarinePanel::LAYOUT);
    }
    // The scouted fleet on the line-up screen, each of its screens walked; `medals`: the viewed
    // player's level lets the cards show the medal totals.
    void walkViewedFleet(bool medals) {
        ASSERT_TRUE(playUntil([] { return MarinePanel::instance() != nullptr && !busy(); })) << "the viewed fleet";
        play(15);
        EXPECT_EQ(received("DceScoutSoldier"), 1);
        EXPECT_EQ(topLayout(), MarinePanel::LAYOUT);
        ASSERT_TRUE(view().viewed());
        // Its two ships, the flagship marked; no slot to fill, no button that changes the fleet.
        ASSERT_EQ(view().cards().size(), 2u);
        ASSERT_NE(view().slotEntry(2), nullptr);
        EXPECT_EQ(view().slotEntry(3), nullptr);
        EXPECT_EQ(MarinePanel::getItemByPos(1)->serverData.name(), "Dauntless");
        EXPECT_EQ(MarinePanel::getItemByPos(2)->serverData.name(), "Harrier");
        EXPECT_TRUE(visible(in(view().slotEntry(1), "flagship")));
        EXPECT_FALSE(visible(in(view().slotEntry(2), "flagship")));
        for (const char* b : {"btn_formation", "btn_flagship", "btn_quickequip"}) EXPECT_FALSE(visible(view().getChild(b))) << b;
        engine::Node* card = view().cardOf(1);
        EXPECT_EQ(labelText(in(card, "txt_name")), "40" + lang("banshuduiying_dengji_2"));
        for (const char* n : {"user_ship_name", "dec_btn", "btn_zhuangbei"}) EXPECT_FALSE(visible(in(card, n))) << n;
        // Its parts: the weapon and the armour the reply names, neither opening anything.
        engine::Node* up = view().getChild("up");
        EXPECT_EQ(labelText(in(in(up, "weapon"), "txt_name")), PartDataLib::getPartById(103)->name);
        EXPECT_EQ(labelText(in(in(in(up, "weapon"), "lvl"), "number")), "4");
        EXPECT_EQ(labelText(in(in(up, "armor"), "txt_name")), PartDataLib::getPartById(301)->name);
        EXPECT_FALSE(visible(in(in(up, "radar"), "parts_img")));
        for (const auto& slot : MarineViews::kPartSlots) {
            EXPECT_FALSE(visible(in(in(up, slot.group), "sign"))) << slot.group;
            tap(in(in(up, slot.group), "bg"));
        }
        // Its skills, and the card itself: nothing opens either.
        tap(in(in(view().getChild("bottom"), "normal_skill"), "bg"));
        tap(in(card, "ship_img"));
        nothingOpened();
        // The medals Dauntless wears, added up on the detail button's popup.
        engine::Node* detail = in(card, "btn_exclamation");
        EXPECT_EQ(visible(detail), medals);
        if (medals) {
            tap(detail);
            ASSERT_TRUE(playUntil([] { return DecorationShipInfoPanel::instance() != nullptr; })) << "the medal totals";
            play(5);
            // w1, kind 20201 of 300 points: level 7 of its grade, 20 explosive attack a level (row 2).
            engine::Node* totals = DecorationShipInfoPanel::instance()->layout();
            EXPECT_EQ(labelText(in(totals, "txt_v_2")), "+140");
            EXPECT_EQ(testsupport::screenFaults(), "") << "the medal totals";
            tap(in(totals, "close"));
            ASSERT_TRUE(playUntil([] { return DecorationShipInfoPanel::instance() == nullptr; }));
        }
        // The captain area: from the player's own level 50 the viewed captain's page.
        tap(in(card, "jianzhang_bg_no"));
        engine::Node* page = view().getChild("jianzhang");
        if (PlayerOptData::getLevel() < MarinePanel::CAPTAIN_LEVEL) {
            EXPECT_EQ(lastToast(), lang("panel_jianzhang_60jicheck"));
            EXPECT_FALSE(visible(page));
        } else {
            ASSERT_TRUE(visible(page));
            EXPECT_EQ(labelText(in(in(page, "middle"), "txt_name")), CaptainDataLib::getDataBtId(5021)->name);
            for (const char* n : {"down", "btn_desc", "btn_xunzhang"}) EXPECT_FALSE(visible(in(page, n))) << n;
            EXPECT_EQ(testsupport::screenFaults(nullptr, {page}), "") << "the captain page";
            tap(in(in(page, "up"), "btn_peijian"));
            EXPECT_FALSE(visible(page)) << "back to the parts";
            tap(view().captainEntry());
            engine::Node* config = view().getChild("jianzhangpeizhi");
            ASSERT_TRUE(visible(config));
            ASSERT_EQ(LineupCaptains::records().size(), 1u);
            EXPECT_FALSE(visible(in(in(config, "huadong"), "btn_blue")));
            EXPECT_EQ(testsupport::screenFaults(nullptr, {config}), "") << "the captain configuration page";
        }
        // The strip's second ship: Harrier, without parts.
        tap(view().slotEntry(2));
        play(10);
        EXPECT_EQ(view().currentSlot(), 2);
        EXPECT_FALSE(visible(in(in(up, "weapon"), "parts_img")));
        EXPECT_EQ(testsupport::screenFaults(), "") << "the viewed line-up";
        for (const char* change : kChanges) EXPECT_EQ(received(change), 0) << change;
        // Closing ends the look.
        tap(view().getChild("top"));
        ASSERT_TRUE(playUntil([] { return MarinePanel::instance() == nullptr; }));
        EXPECT_FALSE(MarineSystem::isOtherPlayerFlag());
    }
};

TEST_F(ViewedFleetClientTest, AFriendsCardShowsTheFriendsFleetReadOnly) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(lookFromFriendsCard());
    walkViewedFleet(true);  // the friend's level is not known: the last one, 100 at first
}

TEST_F(ViewedFleetClientTest, AGuildMembersCardShowsTheMembersFleetAndItsCaptainsReadOnly) {
    player()["level"] = 55;
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(lookFromGuildMembersCard());
    walkViewedFleet(false);  // the member is at level 38
    EXPECT_EQ(MarineSystem::getRankLevel(), 38);
}

TEST_F(ViewedFleetClientTest, AnArenaFoeAboveThePlayerShowsItsFleetReadOnly) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openArena());
    ASSERT_NO_FATAL_FAILURE(lookFromArena(kArenaFoe, false));
    walkViewedFleet(true);
}

// Two looks, the server slow to answer the first: its overlay times out, the player looks again,
// the first answer opens the view, and the second arrives after the player has closed it. The
// player's own line-up then opens as the player's own.
TEST_F(ViewedFleetClientTest, AnAnswerArrivingAfterTheViewClosedLeavesTheOwnLineUpTheOwn) {
    scenario()["ships"] = nlohmann::json::parse(R"({"list": [{"id": "501", "shipid": 20505, "level": 5, "name": "Resolute"}],
        "fleet": ["501"], "captain": "501"})");
    ASSERT_NO_FATAL_FAILURE(logIn());
    const standin::Server::Reply scout = game().reply(ID_DceScoutSoldier);
    std::vector<std::pair<standin::Connection*, std::string>> held;
    game().on(ID_DceScoutSoldier, [&held](standin::Connection& c, google::protobuf::Message& m) {
        held.emplace_back(&c, m.SerializeAsString());
    });
    auto answer = [&] {
        ASSERT_FALSE(held.empty());
        DceScoutSoldier request;
        request.ParseFromString(held.front().second);
        scout(*held.front().first, request);
        held.erase(held.begin());
    };
    ASSERT_NO_FATAL_FAILURE(lookFromFriendsCard());
    ASSERT_TRUE(playUntil([&] { return held.size() == 1; }));
    playSeconds(11);
    EXPECT_FALSE(busy());
    EXPECT_EQ(lastToast(), lang("loading_frame_error_1"));
    // The friends are still open: the friend's card again, and its look.
    ListItem* row = rowWith(FriendsPanel::instance()->list(1), "name", "Isolde Marr");
    ASSERT_NE(row, nullptr);
    tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(row->view().get(), "refuseBt"), "btn"));
    ASSERT_TRUE(playUntil([] { return FriendsShowBoxPanel::instance() != nullptr; })) << "the friend's card";
    tap(toolkit::findWidget<engine::Button>(panelWidget("btn_2"), "btn_red"));
    ASSERT_TRUE(playUntil([&] { return held.size() == 2; }));

    ASSERT_NO_FATAL_FAILURE(answer());
    ASSERT_TRUE(playUntil([] { return MarinePanel::instance() != nullptr && !busy(); })) << "the viewed fleet";
    play(10);
    ASSERT_TRUE(view().viewed());
    tap(view().getChild("top"));
    ASSERT_TRUE(playUntil([] { return MarinePanel::instance() == nullptr; }));
    ASSERT_NO_FATAL_FAILURE(answer());
    play(30);
    EXPECT_EQ(MarinePanel::instance(), nullptr) << "the late answer opens nothing";
    EXPECT_FALSE(MarineSystem::isOtherPlayerFlag());

    // Back in the harbour, the fleet button opens the player's own line-up, to change.
    tap(toolkit::findWidget<engine::Button>(FriendsPanel::instance()->layout(), "btn_close"));
    ASSERT_TRUE(playUntil([] { return FriendsPanel::instance() == nullptr; }));
    play(10);
    tap(hud("bottomRight", "btn_marine/btn_marine"));
    ASSERT_TRUE(playUntil([] { return MarinePanel::instance() != nullptr && !busy(); })) << "the own line-up";
    play(15);
    EXPECT_FALSE(view().viewed());
    ASSERT_NE(MarinePanel::getItemByPos(1), nullptr);
    EXPECT_EQ(MarinePanel::getItemByPos(1)->serverData.name(), "Resolute");
    EXPECT_EQ(MarinePanel::getItemByPos(2), nullptr);
    EXPECT_TRUE(visible(view().getChild("btn_formation")));
}

TEST_F(ViewedFleetClientTest, TheArenaRankingsLookShowsThePlayersFleetReadOnly) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openArena());
    ASSERT_NO_FATAL_FAILURE(lookFromArena(kTopTen, true));
    walkViewedFleet(true);
    EXPECT_EQ(MarineSystem::getRankLevel(), 41);
}

}  // namespace
