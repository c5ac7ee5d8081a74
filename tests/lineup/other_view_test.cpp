// Another player's fleet in the running client against the in-process stand-in: the look asked
// for through the line-up's controller and the stand-in's scout reply of the sample scenario
// (Dauntless, the flagship, with two parts, two medals and a captain; Harrier; Osprey with a
// captain) shown by the line-up screen read-only: its strip and cards, the viewed parts and
// skills that take no tap, the medal totals of a viewed ship, the captain page and the captain
// configuration page; a fleet list arriving while it shows, closing it, a fleet with a gap and a
// ship the tables lack, and a look the server refuses.

#include "viewed_fleet_env.h"

#include "support/NodeCheck.h"
#include "support/ScreenEnv.h"
#include "support/TextCheck.h"

#include "captains/CaptainTables.h"
#include "captains/CaptainViews.h"
#include "captains/JianZhangOptData.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Touch.h"
#include "frame/Config_LocaleText.h"
#include "lineup/LineupCaptains.h"
#include "lineup/LineupRequests.h"
#include "lineup/MarinePanel.h"
#include "lineup/MarineSystem.h"
#include "lineup/MarineViews.h"
#include "medals/DecorationDataSystem.h"
#include "medals/DecorationSmallPanels.h"
#include "parts/PartTables.h"
#include "parts/PartsChangePanel.h"
#include "parts/PartsDetailPanel.h"
#include "parts/PartsOptData.h"
#include "platform/FileSystem.h"
#include "player/PlayerOptData.h"
#include "shipgrowth/SkillPanel.h"
#include "ships/ShipChangePanel.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipOptData.h"
#include "ships/ShipRequests.h"
#include "ships/ShipsDetailpanelB.h"
#include "toolkit/LoadingFrame.h"

#include <optional>
#include <string>

namespace {

using Config_LocaleText::lang;
using namespace viewedfleet;

class OtherViewTest : public ViewedFleetEnv {
protected:
    void look(const std::string& uid = kViewed, std::optional<int> level = 45) {
        MarineSystem::viewOtherPlayer(uid, level);
        ASSERT_TRUE(playUntil([] { return MarinePanel::instance() != nullptr; })) << "the view never opened";
        play(10);
    }
    static MarinePanel& view() { return *MarinePanel::instance(); }
    static engine::Node* root() { return view().layout(); }
    static engine::Node* box(const char* group) { return toolkit::findWidget(view().getChild("up"), group); }
    // The scout reply's ship of a viewed slot.
    static const ScoutShip& scouted(int slot) { return *view().entryOf(slot)->shipdata->scout; }
    static std::string partName(const ScoutShip& s, int k) {
        const PartRow* row = PartDataLib::getPartById(s.parts().list(k).partsid());
        return row ? row->name : std::string();
    }
    // Nothing but the look's own panel above the harbour: no card, chooser or picker opened.
    static void nothingOpened() {
        EXPECT_EQ(ShipsDetailpanelB::instance(), nullptr);
        EXPECT_EQ(ShipChangePanel::instance(), nullptr);
        EXPECT_EQ(PartsDetailPanel::instance(), nullptr);
        EXPECT_EQ(PartsChangePanel::instance(), nullptr);
        EXPECT_EQ(SkillPanel::instance(), nullptr);
    }
};

TEST_F(OtherViewTest, TheScoutedFleetShowsReadOnlyWithItsOwnShipsPartsAndSkills) {
    const auto ownFleet = ShipOptData::getSoliderList().size();
    look();
    EXPECT_EQ(sent("DceScoutSoldier"), 1);
    EXPECT_EQ(LoadingFrame::overlay(), nullptr);
    ASSERT_TRUE(view().viewed());
    EXPECT_TRUE(MarineSystem::isOtherPlayerFlag());
    for (const char* b : {"btn_formation", "btn_flagship", "btn_quickequip", "jianzhang", "jianzhangpeizhi", "dec"})
        EXPECT_FALSE(shown(view().getChild(b))) << b;

    // One entry and one card per ship, no empty or locked slot; the flagship marked at 0.6.
    EXPECT_EQ(view().usableSlots(), 3);
    ASSERT_EQ(view().cards().size(), 3u);
    for (int slot = 1; slot <= 3; ++slot) {
        ASSERT_NE(view().slotEntry(slot), nullptr) << slot;
        EXPECT_EQ(shown(find(view().slotEntry(slot), "flagship")), slot == 1) << slot;
    }
    EXPECT_EQ(view().slotEntry(4), nullptr);
    EXPECT_FLOAT_EQ(find(view().slotEntry(1), "flagship")->scaleX(), 0.6f);
    EXPECT_NE(view().captainEntry(), nullptr);
    // The card: level, stats of the reply, flag; no owner's name, no decoration or flagship button.
    engine::Node* card = view().cardOf(1);
    EXPECT_EQ(text(find(card, "txt_name")), std::to_string(scouted(1).level()) + lang("banshuduiying_dengji_2"));
    EXPECT_EQ(text(find(find(card, "ship_msg"), "value_4")), std::to_string(scouted(1).maxhp()));
    EXPECT_TRUE(shown(find(card, "shipflag")));
    EXPECT_FALSE(shown(find(view().cardOf(2), "shipflag")));
    for (const char* n : {"user_ship_name", "dec_btn", "btn_zhuangbei"}) EXPECT_FALSE(shown(find(card, n))) << n;
    EXPECT_TRUE(shown(find(card, "jianzhang_bg_no"))) << "the captain area shows at every own level";

    // The viewed ship's parts: shown, no better-part mark, no tap.
    int fitted = 0;
    for (size_t k = 0; k < std::size(MarineViews::kPartSlots); ++k) {
        const auto& slot = MarineViews::kPartSlots[k];
        SCOPED_TRACE(slot.group);
        engine::Node* b = box(slot.group);
        ASSERT_NE(b, nullptr);
        const bool has = ShipOptData::isShipId(scouted(1).parts().list(static_cast<int>(k)).id());
        EXPECT_EQ(shown(find(b, "parts_img")), has);
        EXPECT_FALSE(shown(find(b, "sign")));
        if (has) {
            ++fitted;
            EXPECT_EQ(text(find(b, "txt_name")), partName(scouted(1), static_cast<int>(k)));
        }
        tap(find(b, "bg"));
        play(3);
        nothingOpened();
    }
    EXPECT_EQ(fitted, 2);
    // Its skills show and open nothing; the card opens nothing either.
    engine::Node* bottom = view().getChild("bottom");
    EXPECT_TRUE(shown(toolkit::findWidget(bottom, "normal_skill")));
    tap(find(toolkit::findWidget(bottom, "normal_skill"), "bg"));
    play(3);
    tap(find(card, "ship_img"));
    play(3);
    nothingOpened();
    // Below level 50 the captain area only says so.
    tap(find(card, "jianzhang_bg_no"));
    play(3);
    EXPECT_EQ(testsupport::newestToast(), lang("panel_jianzhang_60jicheck"));
    EXPECT_FALSE(shown(view().getChild("jianzhang")));
    EXPECT_EQ(testsupport::screenFaults(), "") << "the view";

    // The strip selects a ship: Harrier carries no parts.
    tap(view().slotEntry(2));
    play(10);
    EXPECT_EQ(view().currentSlot(), 2);
    EXPECT_FALSE(shown(find(box("weapon"), "parts_img")));

    // Nothing of the own fleet changed; closing shows the own lists again.
    MarineSystem::setOpenFormation(true);
    tap(view().getChild("top"));
    play(3);
    EXPECT_EQ(MarinePanel::instance(), nullptr);
    EXPECT_FALSE(MarineSystem::isOtherPlayerFlag());
    EXPECT_FALSE(MarineSystem::isOpenFormation());
    EXPECT_EQ(ShipOptData::getSoliderList().size(), ownFleet);
    for (const char* change : {"DceSetSoldier", "DceSetCaption", "DceAutoEquipSoldier", "DceSetTactic", "DceEquipParts", "DceEquipSoul"})
        EXPECT_EQ(sent(change), 0) << change;
}

TEST_F(OtherViewTest, TheDetailButtonAddsUpTheViewedShipsMedalsFromLevelForty) {
    look();
    engine::Node* detail = find(view().cardOf(1), "btn_exclamation");
    ASSERT_TRUE(shown(detail));
    EXPECT_EQ(text(find(detail, "txt_btn_exam")), lang("DecEquipPanel_txt_btn_info"));
    tap(detail);
    ASSERT_TRUE(playUntil([] { return DecorationShipInfoPanel::instance() != nullptr; })) << "the totals";
    // Dauntless wears w1 (explosive attack, row 2) and w2 (speed, row 6), which the own list lacks:
    // w1 of kind 20201 with 300 points is at level 7, 20 a level; w2 of kind 40501 with 800 points
    // at level 6, 5 a level.
    engine::Node* totals = DecorationShipInfoPanel::instance()->layout();
    for (const auto& [sid, row, total] : {std::tuple{"w1", 2, "+140"}, std::tuple{"w2", 6, "+30"}}) {
        const auto record = DecorationDataSystem::getDecDataBySid(sid);
        ASSERT_TRUE(record.has_value()) << sid;
        EXPECT_EQ(DecorationShipInfoPanel::rowOfKind(record->buff), row) << sid;
        EXPECT_EQ(text(find(totals, "txt_v_" + std::to_string(row))), total) << sid;
    }
    EXPECT_EQ(text(find(totals, "txt_v_1")), "+0");
    tap(find(totals, "close"));
    play(5);
    EXPECT_EQ(DecorationShipInfoPanel::instance(), nullptr);
    MarinePanel::onCloseBtnClicked();
    play(3);

    // A player below level 40 has no medals to show.
    look(kViewed, 39);
    EXPECT_FALSE(shown(find(view().cardOf(1), "btn_exclamation")));
}

TEST_F(OtherViewTest, AFleetListWhileTheViewShowsRedrawsTheViewedShips) {
    look();
    dynamic_cast<engine::Label*>(find(view().cardOf(1), "txt_name"))->setString("stale");
    SocketSender::getShipList();
    SocketSender::getSoliderList();
    ASSERT_TRUE(playUntil([] { return text(find(view().cardOf(1), "txt_name")) != "stale"; })) << "no redraw";
    EXPECT_EQ(view().entryOf(1)->shipdata->serverData.id(), "v1");
    EXPECT_EQ(text(find(box("weapon"), "txt_name")), partName(scouted(1), 0));
    EXPECT_FALSE(shown(view().getChild("btn_quickequip")));
}

TEST_F(OtherViewTest, AGapIsPackedAndAShipTheTablesLackIsLeftOut) {
    look(kGapped);
    ASSERT_EQ(view().cards().size(), 1u);
    EXPECT_EQ(view().entryOf(1)->shipdata->serverData.id(), "g1");
    EXPECT_EQ(view().slotEntry(2), nullptr);
    EXPECT_TRUE(shown(find(box("weapon"), "parts_img")));
    EXPECT_FALSE(shown(find(view().cardOf(1), "shipflag"))) << "a flagship id naming no ship marks none";
}

TEST_F(OtherViewTest, ALookTheServerRefusesOpensTheViewOnWhatItSent) {
    // The stand-in knows no fleet of "123": res 1 and no ships. The result is not read.
    MarineSystem::viewOtherPlayer("123");
    ASSERT_TRUE(playUntil([] { return MarinePanel::instance() != nullptr; })) << "the view";
    play(15);
    EXPECT_TRUE(view().viewed());
    EXPECT_TRUE(view().cards().empty());
    EXPECT_EQ(view().slotEntry(1), nullptr);
    EXPECT_EQ(LoadingFrame::overlay(), nullptr);
    EXPECT_EQ(testsupport::screenFaults(), "");
    tap(view().getChild("top"));
    play(3);
    EXPECT_FALSE(MarineSystem::isOtherPlayerFlag());
}

class OtherViewCaptainTest : public OtherViewTest {
protected:
    int ownLevel() const override { return 55; }
};

TEST_F(OtherViewCaptainTest, TheCaptainPagesShowTheViewedCaptainsAndOfferNoChange) {
    look();
    // Dauntless's captain: its rank-2 values at level 20, no card, level-up, promotion or change.
    tap(find(view().cardOf(1), "jianzhang_bg_no"));
    play(3);
    engine::Node* page = view().getChild("jianzhang");
    ASSERT_TRUE(shown(page));
    const CaptainRow* row = CaptainDataLib::getDataBtId(5021);
    ASSERT_NE(row, nullptr);
    engine::Node* middle = find(page, "middle");
    EXPECT_EQ(text(find(middle, "txt_name")), row->name);
    EXPECT_EQ(text(find(middle, "txt_junxian")), CaptainViews::rankName(2));
    const auto values = CaptainRules::valuesAt(*row, 2, 20);
    EXPECT_EQ(text(find(middle, "value_1")), CaptainRules::valueText(values.v[0]));
    for (const char* n : {"down", "btn_desc", "btn_xunzhang"}) EXPECT_FALSE(shown(find(page, n))) << n;
    EXPECT_EQ(testsupport::screenFaults(nullptr, {page}), "") << "the captain page";

    // The configuration page: the two captained ships, each skill line led by the level it needs,
    // no change button. In English the two leads' keys read alike: the second gets a text of its
    // own here, to tell which key a line uses.
    const auto texts = platform::FileSystem::readText("normal/localize/configLocalText.txt");
    ASSERT_TRUE(texts);
    ASSERT_TRUE(platform::FileSystem::writeText("res/normal/localize/configLocalText.txt",
                                                *texts + "panel_jianzhang_marine_comment_15\t (second) from level: \n"));
    Config_LocaleText::load();
    Config_LocaleText::init();
    ASSERT_NE(lang("panel_jianzhang_marine_comment_15"), lang("panel_jianzhang_marine_comment_14"));
    tap(view().captainEntry());
    play(5);
    engine::Node* config = view().getChild("jianzhangpeizhi");
    ASSERT_TRUE(shown(config));
    const auto& records = LineupCaptains::records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].shipdata->serverData.id(), "v1");
    EXPECT_EQ(records[1].shipdata->serverData.id(), "v3");
    EXPECT_EQ(text(find(config, "title")), LineupCaptains::buffTitle(records, true));
    // The first row of the list, as its first skill line shows.
    engine::Node* item = find(config, "huadong");
    ASSERT_NE(find(item, "shuxing_1"), nullptr);
    const std::string one = text(find(item, "shuxing_1"));
    const std::string lead = std::to_string(row->activeLvLimit1) + lang("panel_jianzhang_marine_comment_14");
    EXPECT_EQ(one.substr(0, lead.size()), lead);
    // The second line leads the same way, with the second skill's level.
    const std::string two = text(find(item, "shuxing_2"));
    const std::string lead2 = std::to_string(row->activeLvLimit2) + lang("panel_jianzhang_marine_comment_14");
    EXPECT_EQ(two.substr(0, lead2.size()), lead2);
    // The captain's and the ship's names: blocks of 460 by 30 in 22 points, standing at the
    // holder's origin.
    for (const char* holder : {"name", "equip"}) {
        const auto block = testsupport::textBlockIn(find(item, holder));
        ASSERT_TRUE(block) << holder;
        EXPECT_EQ(block->size.width, 460) << holder;
        EXPECT_EQ(block->size.height, 30) << holder;
        EXPECT_EQ(block->position.x, 0) << holder;
        EXPECT_EQ(block->position.y, 0) << holder;
        EXPECT_EQ(block->fontSize, 22) << holder;
    }
    EXPECT_FALSE(shown(find(item, "btn_blue")));
    // The rows read well: no fault names one of the page's own texts (the captain page under it
    // is another matter).
    for (const std::string& f : testsupport::checkNodeTree(nullptr, {config}))
        EXPECT_EQ(f.find("jianzhangpeizhi/"), std::string::npos) << f;
    EXPECT_EQ(PlayerOptData::getLevel(), 55);
    EXPECT_EQ(sent("DceEquipCaptain"), 0);
}

}  // namespace
