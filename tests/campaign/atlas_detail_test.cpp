/*
 * Checks the sheet that shows a ship blueprint: its facts, card, weapons, description, dragging
 * and closing. A small facts table written by the fixture is joined with the installed ship and
 * model tables; a test makes a blueprint row, opens the sheet with it and reads the widgets back
 * by block and name. The blueprint's id picks the facts, while its ship id picks the picture, flag
 * and description. Only one sheet can be open at a time, so a test that shows several has to close
 * each before the next.
 */
#include "support/ScreenEnv.h"

#include "campaign/AtlasMianShipDetial.h"
#include "ships/ShipDataLib.h"
#include "campaign/AtlasRows.h"
#include "campaign/ShipCollectDataLib.h"
#include "engine/Label.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/LayoutLoader.h"
#include "frame/LibraryManager.h"
#include "platform/Log.h"
#include "toolkit/BasePanel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Facts of a submarine (3001), of surface ships without and with aircraft (3002, 3003), of a
// ship whose weapon texts the locale files lack (3004).
constexpr const char* kFacts =
    "id\tname\torder\tshipType\tnorDrainage\tmaxDrainage\tlength\twidth\tdraught\tpower\tspeed\tdurability\tmember\t"
    "plant\tweapon1\tweapon2\tweapon3\tweapon4\n"
    "int\tval\tval\tval\tval\tval\tval\tval\tval\tval\tval\tval\tval\tval\tval\tval\tval\tval\n"
    "3001\tsub\t1\t8\t1500\t2100\t95\t8\t5\t4800\t|20|8.5\t|11000|10\t60\t7\ta\tb\tc\td\n"
    "3002\tdd\t2\t1\t2100\t2900\t115\t11\t4\t60000\t|38\t|6500|15\t330\t0\ta\tb\tc\td\n"
    "3003\tcv\t3\t5\t27000\t36000\t265\t33\t9\t150000\t|33\t|12000|15\t2600\t3\ta\tb\tc\td\n"
    "3004\tbb\t4\t3\t45000\t52000\t260\t36\t10\t200000\t|30\t|15000|16\t2500\t0\ta\tb\tc\td\n";

// The text of ship 1001. Each blueprint made by paper() points to that ship, so it is expected
// whatever the blueprint's id, even without facts.
constexpr const char* kShipDesc = "A swift escort that screens the fleet with steady gunfire.";

class AtlasDetailTest : public testsupport::ScreenEnv {
protected:
    void SetUp() override {
        ScreenEnv::SetUp();
        LibraryManager::load();
        ShipCollectDataLib::load();
        ShipDataLib::load();
        ShipModelDataLib::load();
        AtlasMianShipDetial::load();
        // In the test's own folder: the tests of this fixture run side by side.
        std::ofstream(writableDir() + "/shipCollectData.txt") << kFacts;
        // The stream above is a temporary, closed at the end of its statement, so the table is
        // complete on disk when it is read here.
        ShipCollectDataLib::processData(writableDir() + "/", "shipCollectData.txt");
        // Ship 1001 of the installed tables: model "cruiser_1", nation 1.
        ShipDataLib::processData("normal/config/", "shipData.txt");
        ShipModelDataLib::processData("normal/config/", "shipModelData.txt");
    }
    // An open sheet is closed first, while the tables it was built from are still loaded; these
    // are then reset in the reverse order of the setup.
    void TearDown() override {
        if (AtlasMianShipDetial* open = AtlasMianShipDetial::instance()) open->closePanel();
        AtlasMianShipDetial::load();
        ShipModelDataLib::load();
        ShipDataLib::load();
        ShipCollectDataLib::load();
        LibraryManager::load();
        ScreenEnv::TearDown();
    }

    // The defaults suit a surface ship. The type given here is separate from the one in the facts
    // table: 3003 is shown as type 2 in one test though its facts say 5.
    static AtlasPaperRow paper(int id, int quality = 4, int shipType = 2) {
        AtlasPaperRow p;
        p.id = id;
        p.name = "Vigil";
        p.quality = quality;
        p.shipType = shipType;
        p.shipId = 1001;
        return p;
    }
    static engine::Node* sheet(std::string_view block) {
        AtlasMianShipDetial* open = AtlasMianShipDetial::instance();
        return open ? toolkit::findWidget(open->content(), block) : nullptr;
    }
    // Looks inside one block only, because names such as "comment_til_1" occur in both panel_1 and
    // panel_2.
    static engine::Node* at(std::string_view block, std::string_view name) {
        return toolkit::findWidget(sheet(block), name);
    }
    static std::string label(engine::Node* group, std::string_view name) {
        auto* l = dynamic_cast<engine::Label*>(toolkit::findWidget(group, name));
        return l ? l->string() : "<none>";
    }
    struct Fact {
        std::string caption, value;
        bool operator==(const Fact&) const = default;
    };
    // Reads a row as its caption and value. A missing row and a hidden one give different marks,
    // so a wrong name cannot pass for a hidden row, and text left in a hidden row is not reported.
    static Fact fact(std::string_view block, std::string_view row) {
        engine::Node* r = at(block, row);
        if (!r) return {"<none>", ""};
        if (!r->isVisible()) return {"<hidden>", ""};
        return {label(r, "comment"), label(r, "comment_1")};
    }
    static Fact expect(const char* caption, const std::string& value) { return {lang(caption), value}; }
    // Height of the description in panel_2; together with its background it stands at 16 below a
    // visible tenth row and at 40, 24 higher, when that row is hidden.
    static float descY() { return at("panel_2", "comment_til")->position().y; }
    static float backY() { return at("panel_2", "comment_bg")->position().y; }

};

TEST_F(AtlasDetailTest, SampleTableHoldsTheFactsOfEveryBlueprint) {
    // Drops the facts loaded by the setup, so that only the installed table answers below.
    ShipCollectDataLib::load();
    EXPECT_TRUE(LibraryManager::isRegistered("shipCollectData.txt"));
    ShipCollectDataLib::processData("normal/config/", "shipCollectData.txt");
    // The blueprints of the sample ship table.
    for (int id : {1, 2}) ASSERT_NE(ShipCollectDataLib::getShipDataById(id), nullptr) << id;
    const ShipCollectRow& cv = *ShipCollectDataLib::getShipDataById(2);
    EXPECT_EQ(cv.key, 2);
    EXPECT_EQ(cv.name, "carrier_1");
    EXPECT_EQ(cv.shipType, 5);
    EXPECT_EQ(cv.norDrainage, 19800);
    EXPECT_EQ(cv.power, 120000);
    // Speeds are kept as text, so a value such as 8.5 is shown just as it is written in the table.
    EXPECT_EQ(cv.speed, (std::vector<std::string>{"32"}));
    EXPECT_EQ(cv.durability, (std::vector<double>{8000, 18}));
    EXPECT_EQ(cv.member, 2100);
    EXPECT_EQ(cv.plant, 36);
    // Weapons are the locale texts by column and row, not the cells.
    EXPECT_EQ(cv.weapon1, lang("Config_shipCollectData_14_2"));
    // A text that the locale files lack comes back as its own key, so this shows that the text
    // exists.
    EXPECT_NE(cv.weapon1, "Config_shipCollectData_14_2");
    EXPECT_EQ(cv.weapon4, "");
    EXPECT_EQ(ShipCollectDataLib::getShipDataById(9999), nullptr);
}

// A submarine has two speeds, and the second one pushes the rest down a row. For 3001 the cell
// "|20|8.5" fills rows 7 and 8, the range "|11000|10" goes to row 9 and the crew of 60 to the
// tenth, which is the first row of panel_2.
TEST_F(AtlasDetailTest, SubmarineShowsBothDisplacementsBothSpeedsAndCrewInTheTenthRow) {
    AtlasMianShipDetial::open(paper(3001, 5, 8));
    ASSERT_NE(AtlasMianShipDetial::instance(), nullptr);
    EXPECT_EQ(topLayout(), "panel_atlas_main_ship_detail");
    EXPECT_EQ(topPanel()->panelType(), Config::PANELTYPE_LVL_3);

    EXPECT_EQ(fact("panel_1", "comment_til_1"), expect("panel_atlas_txt_comment_4_1", "1500 t"));
    EXPECT_EQ(fact("panel_1", "comment_til_2"), expect("panel_atlas_txt_comment_4_2", "2100 t"));
    EXPECT_EQ(fact("panel_1", "comment_til_3"), expect("panel_atlas_txt_comment_5_1", "95 m"));
    EXPECT_EQ(fact("panel_1", "comment_til_5"), expect("panel_atlas_txt_comment_5_3", "5 m"));
    // This row's widget is called "commnet_til_6", unlike its neighbours, and is found only by
    // that exact name.
    EXPECT_EQ(fact("panel_1", "commnet_til_6"), expect("panel_atlas_txt_comment_6_1_1", "4800 hp"));
    EXPECT_EQ(fact("panel_1", "comment_til_7"), expect("panel_atlas_txt_comment_6_2_1", "20 kn"));
    EXPECT_EQ(fact("panel_1", "comment_til_8"), expect("panel_atlas_txt_comment_6_2_2", "8.5 kn"));
    EXPECT_EQ(fact("panel_1", "comment_til_9"), expect("panel_atlas_txt_comment_7_1", "11000 nmi at 10 kn"));
    // Its plant count plays no part.
    EXPECT_EQ(fact("panel_2", "comment_til_1"), expect("panel_atlas_txt_comment_8_1", "60"));
    EXPECT_EQ(descY(), 16);
    EXPECT_EQ(backY(), 16);
    for (const char* gone : {"comment_til_2", "comment_wp_1", "comment_wp_2"})
        EXPECT_FALSE(at("panel_2", gone)->isVisible()) << gone;
}

// With a single speed the range moves up to row 8 and the crew to row 9, which leaves the tenth
// row for the aircraft.
TEST_F(AtlasDetailTest, SurfaceShipShowsAircraftRowOnlyWhenItCarriesSome) {
    struct Case {
        int id;
        Fact tenth;
        float y;
    };
    // The aircraft count is the plant column: 3002 has 0, so the row is hidden and the description
    // stands at 40; 3003 has 3, so the row shows "3" and the description stands at 16.
    for (const Case& c : {Case{3002, {"<hidden>", ""}, 40}, Case{3003, expect("panel_atlas_txt_comment_9_1", "3"), 16}}) {
        AtlasMianShipDetial::open(paper(c.id));
        ASSERT_NE(AtlasMianShipDetial::instance(), nullptr);
        const ShipCollectRow& r = *ShipCollectDataLib::getShipDataById(c.id);
        EXPECT_EQ(fact("panel_1", "comment_til_1"),
                  expect("panel_atlas_txt_comment_4_3", std::to_string(r.norDrainage) + " t"));
        EXPECT_EQ(fact("panel_1", "comment_til_2"),
                  expect("panel_atlas_txt_comment_4_4", std::to_string(r.maxDrainage) + " t"));
        EXPECT_EQ(fact("panel_1", "comment_til_7"), expect("panel_atlas_txt_comment_6_1", r.speed[0] + " kn"));
        // The value is itself a locale text, filled with the range first and the speed it holds
        // for second.
        EXPECT_EQ(fact("panel_1", "comment_til_8"),
                  expect("panel_atlas_txt_comment_7_1", Config_LocaleText::lang("panel_atlas_txt_comment_7_2",
                                                                                r.durability[0], r.durability[1])));
        EXPECT_EQ(fact("panel_1", "comment_til_9"), expect("panel_atlas_txt_comment_8_1", std::to_string(r.member)));
        EXPECT_EQ(fact("panel_2", "comment_til_1"), c.tenth) << c.id;
        EXPECT_EQ(descY(), c.y) << c.id;
        EXPECT_EQ(backY(), c.y) << c.id;
        // Needed before the next pass: opening while a sheet is shown keeps the old one, and 3003
        // would be checked against the sheet of 3002.
        AtlasMianShipDetial::instance()->closePanel();
    }
}

TEST_F(AtlasDetailTest, HeaderShowsTheBlueprintAndTheShipOfItsShipId) {
    AtlasMianShipDetial::open(paper(3002, 3, 1));
    ASSERT_NE(AtlasMianShipDetial::instance(), nullptr);
    engine::Node* item = at("panel_1", "ship_item");
    auto* name = dynamic_cast<engine::Label*>(toolkit::findWidget(item, "ship_name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->string(), "Vigil");
    EXPECT_EQ(name->color(), (engine::Color3B{53, 176, 254})) << "the blue of grade B";
    EXPECT_EQ(label(sheet("panel_2"), "comment_til"), kShipDesc);
    EXPECT_EQ(label(sheet("panel_1"), "comment_1"), lang("panel_atlas_txt_comment_2"));
    EXPECT_EQ(label(sheet("panel_1"), "comment_wq"), lang("panel_atlas_txt_comment_3"));
    EXPECT_EQ(label(toolkit::findWidget(widget("panel"), "btn_red"), "txt_name"), lang("panel_atlas_txt_comment_1"));
    // Card frame, type icon, picture and flag are in their holders, the two pictures at their widths.
    for (const char* holder : {"img_box", "ship_type", "ship_img"})
        EXPECT_EQ(toolkit::findWidget(item, holder)->children().size(), 1u) << holder;
    EXPECT_EQ(at("panel_1", "coun_img")->children().size(), 1u);
    // The width as drawn in the holder: the picture's own width times its scale, since the content
    // size alone leaves the scaling out.
    const auto width = [&](const char* holder) {
        engine::Node* n = toolkit::findWidget(item, holder)->children().front().get();
        return n->contentSize().width * n->scaleX();
    };
    EXPECT_FLOAT_EQ(width("img_box"), 330);
    EXPECT_FLOAT_EQ(width("ship_img"), 270);
    EXPECT_TRUE(platform::Log::contains("y_cruiser_1.png"));  // the placeholder stands in for missing art
    // The log names the files asked for: the model name and nation 1 both come from the row of
    // ship 1001, not from the blueprint.
    EXPECT_TRUE(platform::Log::contains("country_1.png"));
}

TEST_F(AtlasDetailTest, WeaponLinesShowTheirTextsOrKeysAndHideEmptyOnes) {
    AtlasMianShipDetial::open(paper(3004));
    // The cells a to d of the facts table are not shown. Weapon i is looked up in column 13 + i,
    // so the first line of 3004 asks for "Config_shipCollectData_14_3004" and, as that text is
    // missing, shows the key.
    for (int i = 1; i <= 4; ++i) {
        engine::Node* line = at("panel_1", "comment_wq_" + std::to_string(i));
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(line->isVisible());
        EXPECT_EQ(label(sheet("panel_1"), "comment_wq_" + std::to_string(i)),
                  "Config_shipCollectData_" + std::to_string(13 + i) + "_3004");
    }
    AtlasMianShipDetial::instance()->closePanel();

    // Brings in the installed facts, since blueprint 2 is not in the fixture's table.
    ShipCollectDataLib::processData("normal/config/", "shipCollectData.txt");
    AtlasMianShipDetial::open(paper(2));
    EXPECT_EQ(label(sheet("panel_1"), "comment_wq_1"), lang("Config_shipCollectData_14_2"));
    // An empty weapon text hides its line, while a missing one, as above, leaves the line visible
    // with its key.
    EXPECT_FALSE(at("panel_1", "comment_wq_4")->isVisible());
}

TEST_F(AtlasDetailTest, OneAtATimeAndTheRedButtonClosesAndReleasesTheSheet) {
    AtlasMianShipDetial::open(paper(3001, 5, 8));
    AtlasMianShipDetial* first = AtlasMianShipDetial::instance();
    ASSERT_NE(first, nullptr);
    AtlasMianShipDetial::open(paper(3002));
    // The second call leaves the first sheet in place: same panel, one entry on the stack and one
    // content node in the drag area.
    EXPECT_EQ(AtlasMianShipDetial::instance(), first);
    EXPECT_EQ(BasePanel::Panel_Stack().size(), 1u);
    engine::Node* area = toolkit::findWidget(widget("panel"), "huadong");
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->children().size(), 1u);

    tap("btn_red");
    EXPECT_EQ(AtlasMianShipDetial::instance(), nullptr);
    EXPECT_TRUE(BasePanel::Panel_Stack().empty());
    // Gives the closed panel a frame to go before another is opened.
    frames(1);

    AtlasMianShipDetial::open(paper(3002));
    ASSERT_NE(AtlasMianShipDetial::instance(), nullptr);
    // The new sheet is built from its own blueprint: 3002 has no aircraft, whereas the sheet of
    // 3001 showed its crew in this row.
    EXPECT_EQ(fact("panel_2", "comment_til_1"), (Fact{"<hidden>", ""}));
}

TEST_F(AtlasDetailTest, SheetDragsVerticallyOnlyAndSpringsBackInsideTheWindow) {
    AtlasMianShipDetial::open(paper(3003, 4, 5));
    AtlasMianShipDetial* open = AtlasMianShipDetial::instance();
    ASSERT_NE(open, nullptr);
    LayoutLoader::Group* content = open->content();
    EXPECT_EQ(content->position().y, AtlasMianShipDetial::CONTENT_Y);
    engine::Node* area = content->parent();
    // How far the sheet can be dragged: its full height less the 289.9 of the window. The area's y
    // runs from 0 to this value.
    const float travel = content->cascadeBoundingBox().size.height - 289.9f;
    ASSERT_GT(travel, 0);
    const engine::Vec2 centre = area->convertToWorldSpace({0, 0});

    // Pulls far beyond the end and 120 sideways. After a second the area has sprung back to the
    // end of its travel, and x has not moved.
    drag(centre, {centre.x + 120, centre.y + 2000});
    seconds(1);
    EXPECT_EQ(area->position().x, 0);
    EXPECT_NEAR(area->position().y, travel, 0.01);
    // The area is what moves; the content keeps its place inside it.
    EXPECT_EQ(content->position().y, AtlasMianShipDetial::CONTENT_Y);

    // The same at the other end: pulled 2000 the other way, the area comes back to 0.
    drag(centre, {centre.x - 60, centre.y - 2000});
    seconds(1);
    EXPECT_EQ(area->position().x, 0);
    EXPECT_EQ(area->position().y, 0);
    ASSERT_NE(AtlasMianShipDetial::instance(), nullptr);  // a drag is not a tap outside

    drag(centre, {centre.x, centre.y + 40});
    EXPECT_NEAR(area->position().y, 40, 0.01);  // within bounds it stays where it was left
    seconds(1);
    EXPECT_NEAR(area->position().y, 40, 0.01);
}

// With no facts row for 4242 the fact rows and weapon lines are hidden, but the sheet still opens.
// The description comes from ship 1001 and stands at 40, because the tenth row is hidden too.
TEST_F(AtlasDetailTest, BlueprintWithoutFactsStillOpensWithCardAndDescription) {
    AtlasMianShipDetial::open(paper(4242));
    ASSERT_NE(AtlasMianShipDetial::instance(), nullptr);
    EXPECT_TRUE(platform::Log::contains("ShipCollectData is not Found, id:4242"));
    EXPECT_EQ(fact("panel_1", "comment_til_1"), (Fact{"<hidden>", ""}));
    EXPECT_FALSE(at("panel_1", "comment_wq_1")->isVisible());
    EXPECT_EQ(label(sheet("panel_2"), "comment_til"), kShipDesc);
    EXPECT_EQ(descY(), 40);
}

}  // namespace
