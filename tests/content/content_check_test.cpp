// The content check: on the client as it is, no name its code gives is missing from res/; and on
// a small repository with one fault of each kind planted, each is found and nothing else.

#include "ContentCheck.h"
#include "content/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Runs contentcheck::check on the real source tree and then on small planted repositories,
// comparing the faults it reports. The real tree must give none, while a planted one must give
// exactly the faults listed. The planted tests write sources, layouts, locale files and tables
// below the scratch folder before calling the check, and compare the report as sorted lines of
// text.
TEST(ContentCheckTest, EveryNameTheCodeGivesIsInTheResources) {
    const contentcheck::Report r = contentcheck::check(VELMORA_SOURCE_DIR);
    EXPECT_TRUE(r.faults.empty()) << contentcheck::format(r);
    // The check looked at something of every kind.
    EXPECT_GT(r.layouts, 50);
    // These floors keep the test from passing on an empty report, which would have no faults
    // either.
    EXPECT_GT(r.widgets, 500);
    EXPECT_GT(r.keys, 500);
    EXPECT_GT(r.tables, 20);
    EXPECT_GT(r.columns, 10);
    EXPECT_GT(r.references, 20);
}

// Flattens each fault to "kind where what" and sorts the lines, so a comparison does not depend on
// the order in which the check finds them.
class PlantedFaultsTest : public ScratchFolderTest {
protected:
    std::vector<std::string> faults(const contentcheck::Report& r) {
        std::vector<std::string> out;
        for (const auto& f : r.faults) out.push_back(f.kind + " " + f.where + " " + f.what);
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(PlantedFaultsTest, EachMissingNameIsFoundWithItsPlace) {
    // The layout's name stands in the header while the widgets are asked for in the .cpp, so the
    // check has to join the two files to know where to look for btn_ok.
    write("src/bay/BayPanel.h", "static constexpr const char* LAYOUT = \"panel_bay\";\n");
    write("src/bay/BayPanel.cpp",
          "#include \"bay/BayPanel.h\"\n"
          "BayPanel::BayPanel() : BasePanel(LAYOUT) {\n"
          "    need(\"btn_ok\");\n"
          "    toolkit::findWidget(need(\"group\"), \"txt_gone\");\n"  // line 4
          "    setText(\"title\", lang(\"panel_bay_txt_title\"));\n"
          "    toast(lang(\"panel_bay_txt_gone\"));\n"  // line 6
          "    static const char* kKeys[] = {\"panel_bay_txt_other\"};\n"  // line 7: a key by convention
          "    auto cell = LayoutLoader::load(std::string(Config::LAYOUT_PATH) + \"bay_item\");\n"  // line 8
          "    lang(std::string(\"panel_bay_code_\") + code);\n"
          "    made->setName(\"runtime\"); need(\"runtime\");\n"
          "}\n");
    // The row reads column 5 of a table planted below with four columns, id, name, desc and icon.
    // That fault is placed by the file's path without extension or line.
    write("src/bay/BayLib.cpp",
          "BayRow::BayRow(const LibraryManager::Fields& f, const std::string&) : id(intAt(f, 1)), icon(textAt(f, 5)) {}\n"
          "void load() { LibraryManager::registerTable(\"building.txt\", processData); }\n");
    write("src/bay/GoneLib.cpp", "void load() { LibraryManager::registerTable(\"gone.txt\", processData); }\n");
    // The second way of naming a table, as a template argument. Neither this file nor gone.txt is
    // planted, so each gives one table fault.
    write("src/bay/DockTables.cpp", "using Table = ListedTable<DockRow, \"dock.txt\">;\n");
    // The sprite is the fourth line, as the expected fault says. The title label sits inside the
    // group node and is still found, so nested widgets count as the layout's own.
    write("res/normal/layout/panel_bay.layout",
          "{ children = {\n"
          "  { type = \"btn\", name = \"btn_ok\", img_normal = \"a/b.png\", img_down = \"a/c.png\" },\n"
          "  { type = \"node\", name = \"group\", children = { { type = \"label\", name = \"title\", text = \"\", size = 20, align = \"left\", color = 0xFFFFFFff, width = 100, height = 30 } } },\n"
          "  { type = \"sprite\", name = \"bg\", img = \"a/d.png\", children = { { type = \"node\", name = \"lost\" } } },\n"
          "} }\n");
    write("res/normal/localize/localText.txt",
          "key\ttext\nheader\npanel_bay_txt_title\tBay\npanel_bay_code_1\tOne\npanel_bay_unused\tNobody\n");
    // The building table's names and descriptions are locale texts: row 2 has neither.
    write("res/normal/localize/configLocalText.txt",
          "key\ttext\nheader\nConfig_building_1_1\tDock\nConfig_building_2_1\tWhere ships are built\n"
          "Config_npcData_2_5001\tRaider\nConfig_npcData_2_5002\tGunboat\n");
    // The keys are Config_building_, then 1 for the name or 2 for the description, then the row
    // id. Row 1 has both, and row 2 lacks Config_building_1_2 and Config_building_2_2.
    write("res/normal/config/building.txt", "id\tname\tdesc\ticon\nint\n1\t\t\ta.png\n2\t\t\tb.png\n");
    // Npc 5001 points at model 21 while the model table holds only 22, which is a fault. Npc 5002
    // has model 0, which is taken as no reference and not reported.
    write("res/normal/config/npcData.txt", "id\tmodelId\nh\n5001\t21\n5002\t0\n");
    write("res/normal/config/shipModelData.txt", "id\turl\nh\n22\tx\n");

    const contentcheck::Report r = contentcheck::check(root);
    // Kept in sorted order to match faults(), so a new entry belongs at its sorted place and not
    // at the end.
    const std::vector<std::string> expected = {
        "column src/bay/BayLib building.txt has 4 columns; the code reads column 5",
        "key res/normal/config/building.txt, row 2 locale key \"Config_building_1_2\" is missing",
        "key res/normal/config/building.txt, row 2 locale key \"Config_building_2_2\" is missing",
        "key src/bay/BayPanel.cpp:6 locale key \"panel_bay_txt_gone\" is in neither locale file",
        "key src/bay/BayPanel.cpp:7 locale key \"panel_bay_txt_other\" is in neither locale file",
        "layout res/normal/layout/panel_bay.layout:4 sprite record with 'children': they are not built (only a \"node\" or a \"btn\" holds others)",
        "layout src/bay/BayPanel.cpp:8 layout \"bay_item\" is not in res/normal/layout",
        "row res/normal/config/npcData.txt, row 5001 modelId 21 names row 21 of shipModelData.txt, which does not exist",
        "table src/bay/DockTables.cpp:1 data file \"dock.txt\" is not in res/normal",
        "table src/bay/GoneLib.cpp:1 data file \"gone.txt\" is not in res/normal",
        "widget src/bay/BayPanel.cpp:4 widget \"txt_gone\" is in none of its layouts (panel_bay)",
    };
    EXPECT_EQ(faults(r), expected) << contentcheck::format(r);
    // The unused key, the key begun in the code and completed at run time, the frames named.
    EXPECT_EQ(r.unusedKeys, (std::vector<std::string>{"localText.txt: panel_bay_unused"}));
    // Stops here on a wrong size, since the next line indexes the first element.
    ASSERT_EQ(r.builtKeys.size(), 1u);
    EXPECT_EQ(r.builtKeys[0], "\"panel_bay_code_\" + ...: panel_bay_code_1");
    // The bare name b.png occurs only in the icon column of building.txt, the layout's being
    // a/b.png, so finding it shows that frames are gathered from tables too.
    EXPECT_NE(std::find(r.frames.begin(), r.frames.end(), "b.png"), r.frames.end());
}

// A screen on the one-instance base names its layout in that base's constructor.
TEST_F(PlantedFaultsTest, ALayoutNamedThroughTheOneInstanceBaseHoldsItsScreensWidgets) {
    write("src/bay/BayAlert.cpp",
          "BayAlert::BayAlert() : SinglePanel(\"alert_bay\", 0, {\"a/a\"}) {\n"
          "    need(\"btn_ok\");\n"
          "    need(\"txt_gone\");\n"
          "}\n");
    write("res/normal/layout/alert_bay.layout", "{ children = { { type = \"node\", name = \"btn_ok\" } } }\n");
    write("res/normal/localize/localText.txt", "key\ttext\nheader\n");
    write("res/normal/localize/configLocalText.txt", "key\ttext\nheader\n");
    // A table with its two header lines and no rows, which must add no fault of its own.
    write("res/normal/config/empty.txt", "id\nint\n");
    const contentcheck::Report r = contentcheck::check(root);
    EXPECT_EQ(faults(r), (std::vector<std::string>{
                             "widget src/bay/BayAlert.cpp:3 widget \"txt_gone\" is in none of its layouts (alert_bay)"}))
        << contentcheck::format(r);
}

// A table held by the one-store template names its file as the template's argument.
TEST_F(PlantedFaultsTest, ATableNamedAsTheListedTablesArgumentIsChecked) {
    // The alias ties BayRow to bay.txt, so the column read in the constructor is held against that
    // file: column 5 of a table with two.
    write("src/bay/BayTables.cpp",
          "BayRow::BayRow(const LibraryManager::Fields& f, const std::string&) : id(intAt(f, 1)), icon(textAt(f, 5)) {}\n"
          "using Bays = ListedTable<BayRow, \"bay.txt\">;\n");
    // GoneRow has no constructor here to compare, so the absent file is the single fault expected
    // from this line.
    write("src/bay/GoneTables.cpp", "using Gone = ListedTable<GoneRow, \"gone.txt\">;\n");
    write("res/normal/layout/panel_bay.layout", "{ children = { } }\n");
    write("res/normal/localize/localText.txt", "key\ttext\nheader\n");
    write("res/normal/localize/configLocalText.txt", "key\ttext\nheader\n");
    write("res/normal/config/bay.txt", "id\tname\nint\n1\ta\n");
    const contentcheck::Report r = contentcheck::check(root);
    EXPECT_EQ(faults(r), (std::vector<std::string>{
                             "column src/bay/BayTables bay.txt has 2 columns; the code reads column 5",
                             "table src/bay/GoneTables.cpp:1 data file \"gone.txt\" is not in res/normal"}))
        << contentcheck::format(r);
}

}  // namespace
