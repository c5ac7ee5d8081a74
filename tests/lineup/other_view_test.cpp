// Another player's fleet in the running client against the in-process stand-in: the look asked
// for through the line-up's controller, the stand-in's scouted fleet of the sample scenario (three
// ships in positions 1 to 3, the flagship first, five empty positions) drawn read-only, its pager,
// its left column and its part boxes, a refresh while it shows, a fleet with a gap and a ship the
// tables lack, and a look the server refuses.

#include "support/ClientStandinEnv.h"
#include "support/NodeCheck.h"
#include "support/ScreenEnv.h"

#include "battle/SkillDataLib.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Touch.h"
#include "frame/Config_LocaleText.h"
#include "lineup/LineupRequests.h"
#include "lineup/MarineSystem.h"
#include "lineup/MarineViews.h"
#include "lineup/OtherPlayerMarinePanel.h"
#include "parts/PartTables.h"
#include "parts/PartsDetailPanel.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipOptData.h"
#include "ships/ShipRequests.h"
#include "toolkit/LoadingFrame.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace {

using Config_LocaleText::lang;
constexpr const char* kViewed = "20000017";
constexpr const char* kGapped = "20000099";

class OtherViewTest : public testsupport::ClientStandinEnv {
protected:
    // The sample scenario with one more fleet: a ship, an empty position, then a ship the ship
    // table does not know.
    std::string scenario() const override {
        std::ifstream in(kSampleScenario);
        nlohmann::json j = nlohmann::json::parse(in);
        j["lineup"]["others"][kGapped] = nlohmann::json::parse(R"({"level": 20, "captain": "",
            "ships": [{"id": "g1", "shipid": 40700, "level": 20, "name": "Gull",
                       "parts": [{"id": "q9", "partsid": 103, "upgradelevel": 1}]},
                      {"id": "0"},
                      {"id": "g3", "shipid": 99999, "level": 20, "name": "Unknown"}]})");
        return j.dump();
    }
    void look(const std::string& uid = kViewed) {
        MarineSystem::viewOtherPlayer(uid, 45);
        ASSERT_TRUE(playUntil([] { return OtherPlayerMarinePanel::instance() != nullptr; })) << "the view never opened";
        play(10);
    }
    static OtherPlayerMarinePanel& view() { return *OtherPlayerMarinePanel::instance(); }
    // The first node of that name under root, depth first.
    static engine::Node* find(engine::Node* root, std::string_view name) {
        if (!root || root->name() == name) return root;
        for (const auto& c : root->children())
            if (engine::Node* n = find(c.get(), name)) return n;
        return nullptr;
    }
    static engine::Node* box(const char* group) { return toolkit::findWidget(view().getChild("up"), group); }
    static bool shown(engine::Node* n) { return n && n->isVisibleInTree(); }
    static std::string text(engine::Node* n) {
        auto* l = dynamic_cast<engine::Label*>(n);
        return l ? l->string() : std::string();
    }
    // A finger on the pager's card, moved up (positive) or down by dy, then lifted.
    void dragPager(float dy, int after = 30) {
        auto& touch = engine::Director::instance().touchDispatcher();
        const engine::Vec2 start = testsupport::boxCentre(view().cards()[static_cast<size_t>(view().currentIndex() - 1)]);
        touch.began(start);
        for (int i = 1; i <= 10; ++i) touch.moved({start.x, start.y + dy * static_cast<float>(i) / 10});
        touch.ended({start.x, start.y + dy});
        play(after);
    }
    static std::string partName(const ScoutShip& s, int k) {
        if (k >= s.parts().list_size()) return {};
        const PartRow* row = PartDataLib::getPartById(s.parts().list(k).partsid());
        return row ? row->name : std::string();
    }
};

TEST_F(OtherViewTest, TheScoutedFleetShowsReadOnlyWithItsEmptyPositionsAndOwnParts) {
    const auto ownFleet = ShipOptData::getSoliderList().size();
    look();
    EXPECT_EQ(sent("DceScoutSoldier"), 1);
    EXPECT_EQ(LoadingFrame::overlay(), nullptr);
    EXPECT_TRUE(logged("OtherPlayerMarinePanel init"));
    EXPECT_EQ(view().panelType(), 0) << "the panel beneath is hidden";
    for (const char* b : {"btn_formation", "btn_flagship", "btn_quickequip", "jianzhang", "jianzhangpeizhi", "dec"})
        EXPECT_FALSE(shown(view().getChild(b))) << b;

    // Eight rows: three ships, the flagship marked at 0.6; five empty positions with the lock.
    for (int pos = 1; pos <= 8; ++pos) {
        engine::Node* row = view().row(pos);
        ASSERT_NE(row, nullptr) << pos;
        const bool ship = pos <= 3;
        EXPECT_EQ(shown(find(row, "flagship")), pos == 1) << pos;
        EXPECT_EQ(shown(find(row, "ship_bg")), !ship) << pos;
        EXPECT_FALSE(shown(find(row, "comment"))) << pos;
    }
    EXPECT_FLOAT_EQ(find(view().row(1), "flagship")->scaleX(), 0.6f);
    // One card per ship: the level alone, the owner's name for the ship, the flag on the flagship.
    ASSERT_EQ(view().cards().size(), 3u);
    const auto& ships = OtherPlayerMarinePanel::ships();
    ASSERT_EQ(ships.size(), 8u);
    engine::Node* card = view().cards()[0];
    EXPECT_EQ(text(find(card, "txt_name")), std::to_string(ships[0].level()));
    EXPECT_EQ(text(find(card, "user_ship_name")), "Dauntless");
    EXPECT_EQ(text(find(find(card, "ship_msg"), "value_4")), std::to_string(ships[0].maxhp()));
    EXPECT_TRUE(shown(find(card, "shipflag")));
    EXPECT_FALSE(shown(find(view().cards()[1], "shipflag")));

    // The flagship's own parts: a fitted box opens the part card to look at, an empty one shows
    // what belongs there and takes no tap.
    int fitted = 0;
    for (size_t k = 0; k < std::size(MarineViews::kPartSlots); ++k) {
        const auto& slot = MarineViews::kPartSlots[k];
        SCOPED_TRACE(slot.group);
        engine::Node* b = box(slot.group);
        ASSERT_NE(b, nullptr);
        const bool has = ShipOptData::isShipId(ships[0].parts().list(static_cast<int>(k)).id());
        EXPECT_EQ(shown(find(b, "parts_img")), has);
        EXPECT_EQ(shown(find(b, "txt_name")), has);
        tap(find(b, "bg"));
        play(3);
        if (!has) {
            EXPECT_EQ(PartsDetailPanel::instance(), nullptr);
            continue;
        }
        ++fitted;
        EXPECT_EQ(text(find(b, "txt_name")), partName(ships[0], static_cast<int>(k)));
        ASSERT_NE(PartsDetailPanel::instance(), nullptr);
        EXPECT_EQ(PartsDetailPanel::instance()->mode(), PartsDetailPanel::MODE_VIEW);
        PartsDetailPanel::instance()->closePanel();
        play(3);
    }
    EXPECT_EQ(fitted, 2);
    // Its skills as the ship table gives them; a skill id of 0 hides its box.
    engine::Node* bottom = view().getChild("bottom");
    const std::pair<const char*, int> skills[] = {
        {"normal_skill", ships[0].skillid()}, {"initiative_skill", ships[0].activeskillid()}, {"flagship_skill", ships[0].circleskillid()}};
    for (const auto& [group, id] : skills)
        EXPECT_EQ(shown(toolkit::findWidget(bottom, group)), id != 0 && SkillDataLib::getSkillDataById(id) != nullptr) << group;
    EXPECT_EQ(testsupport::screenFaults(), "") << "the view";

    // Nothing of the own fleet changed; closing shows the harbour again.
    EXPECT_FALSE(MarineSystem::isOtherPlayerFlag());
    EXPECT_EQ(ShipOptData::getSoliderList().size(), ownFleet);
    MarineSystem::setOpenFormation(true);
    tap(view().getChild("top"));
    play(3);
    EXPECT_EQ(OtherPlayerMarinePanel::instance(), nullptr);
    EXPECT_FALSE(MarineSystem::isOpenFormation());
}

TEST_F(OtherViewTest, ThePagerTurnsPastAHundredPointsAndTheLeftColumnSelectsAShip) {
    look();
    engine::Node* pager = view().pager();
    dragPager(-150);  // before the first card: back
    EXPECT_EQ(view().currentIndex(), 1);
    EXPECT_FLOAT_EQ(pager->position().y, 0);
    dragPager(100);  // not enough: back
    EXPECT_EQ(view().currentIndex(), 1);
    EXPECT_FLOAT_EQ(pager->position().y, 0);
    dragPager(101, 3);
    EXPECT_TRUE(view().paging()) << "a page takes 0.3 s and a pause of 0.3 s";
    play(30);
    EXPECT_EQ(view().currentIndex(), 2);
    EXPECT_FLOAT_EQ(pager->position().y, OtherPlayerMarinePanel::PAGE);
    // Harrier carries no parts: its boxes show their empty pictures.
    EXPECT_FALSE(shown(find(box("weapon"), "parts_img")));
    dragPager(150);
    play(10);
    EXPECT_EQ(view().currentIndex(), 3);
    dragPager(150);  // past the last card: back
    EXPECT_EQ(view().currentIndex(), 3);
    EXPECT_FLOAT_EQ(pager->position().y, 2 * OtherPlayerMarinePanel::PAGE);

    // The left column: a ship's row slides the pager to its card; an empty position's does nothing.
    tap(view().row(1));
    play(10);
    EXPECT_EQ(view().currentIndex(), 1);
    EXPECT_FLOAT_EQ(pager->position().y, 0);
    EXPECT_TRUE(shown(find(box("weapon"), "parts_img")));
    tap(view().row(6));
    play(10);
    EXPECT_EQ(view().currentIndex(), 1);

    // A refresh of the items while card 2 shows rebuilds both columns where they stood.
    tap(view().row(2));
    play(10);
    // A mark on the card shows whether it was drawn again.
    dynamic_cast<engine::Label*>(find(view().cards()[1], "txt_name"))->setString("stale");
    SocketSender::getShipList();
    ASSERT_TRUE(playUntil([] { return text(find(view().cards()[1], "txt_name")) != "stale"; })) << "no rebuild";
    ASSERT_EQ(view().cards().size(), 3u);
    EXPECT_EQ(view().currentIndex(), 2);
    EXPECT_FLOAT_EQ(view().pager()->position().y, OtherPlayerMarinePanel::PAGE);
    EXPECT_EQ(view().cards()[1]->position().y, -OtherPlayerMarinePanel::PAGE);
}

TEST_F(OtherViewTest, AGapAndAShipTheTablesLackKeepRowsAndCardsInStep) {
    look(kGapped);
    // The empty position keeps its row; the unknown ship's row is there, without a picture of it.
    EXPECT_TRUE(shown(find(view().row(2), "ship_bg")));
    EXPECT_FALSE(shown(find(view().row(3), "flagship")));
    // One card per ship, past the gap: the unknown ship's card hides its texts.
    ASSERT_EQ(view().cards().size(), 2u);
    engine::Node* unknown = view().cards()[1];
    for (const char* n : {"txt_name", "user_ship_name", "ship_msg", "ship_name", "btn_exclamation"})
        EXPECT_FALSE(shown(find(unknown, n))) << n;
    // Its row only sounds; the empty position's row takes no tap.
    tap(view().row(3));
    play(10);
    EXPECT_EQ(view().currentIndex(), 1);
    tap(view().row(2));
    play(10);
    EXPECT_EQ(view().currentIndex(), 1);
    // Paging reaches it: its parts are none, so the boxes show their empty pictures.
    EXPECT_TRUE(shown(find(box("weapon"), "parts_img")));
    dragPager(150);
    EXPECT_EQ(view().currentIndex(), 2);
    EXPECT_FALSE(shown(find(box("weapon"), "parts_img")));
    EXPECT_FALSE(shown(find(view().cards()[0], "shipflag"))) << "a flagship id naming no ship marks none";
}

TEST_F(OtherViewTest, ALookTheServerRefusesIsToldAndOpensNothing) {
    MarineSystem::viewOtherPlayer("123");
    ASSERT_TRUE(playUntil([] { return testsupport::newestToast() == lang("panel_marine_txt_scout_fail"); }));
    play(15);
    EXPECT_EQ(OtherPlayerMarinePanel::instance(), nullptr);
    EXPECT_EQ(LoadingFrame::overlay(), nullptr);
    // A scout reply nobody asked for opens nothing either.
    SocketSender::GetScoutSoldier(kViewed);
    play(30);
    EXPECT_EQ(OtherPlayerMarinePanel::instance(), nullptr);
}

}  // namespace
