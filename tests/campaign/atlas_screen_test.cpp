/*
 * Drives the atlas screen through its public entry points and the widgets it builds, against small
 * blueprint and medal tables written for the test. The fixture loads the modules, writes and
 * parses both tables, and only then can a test hand an ownership reply to the atlas system and get
 * the open panel back. Tests then tap widgets and compare lists, sums, texts, colours and popups
 * with values worked out by hand from those rows. The modules, tables and panels are static state
 * shared through the process, so set-up and tear-down both run the same load list.
 */
#include "support/LinkCheck.h"
#include "support/ScreenEnv.h"

#include "battle/BattleSystem.h"
#include "campaign/AtlasMainPanel.h"
#include "campaign/AtlasMedalDescPanel.h"
#include "medals/MedalTables.h"
#include "campaign/AtlasMianShipDetial.h"
#include "ships/ShipDataLib.h"
#include "campaign/AtlasRows.h"
#include "campaign/AtlasSystem.h"
#include "shipgrowth/PaperDataLib.h"
#include "frame/Config_LocaleText.h"
#include "platform/FileSystem.h"
#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/Toasts.h"
#include "player/PlayerOptData.h"
#include "toolkit/RulesPopup.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <string>
#include <vector>

namespace {

using Panel = AtlasMainPanel;

// One blueprint row. The order field is the sort key of the lists, and buffValue is a raw table
// number whose scale depends on buffType: 150 of kind 2 reads as 1.5%, 15 of kind 17 also as 1.5%,
// and 40 of kind 11 as plain 40.
struct Paper {
    int id, quality, order, buffType, buffValue;
};

// A blueprint table of these rows. Only blueprint 1 builds a ship of the installed tables (1001,
// with a model row); the ships of the others have no row.
std::string paperTable(const std::vector<Paper>& papers) {
    // Two header lines, column names and then column types, come before the data. The format
    // string below must fill the same 11 columns: {2, 4, 10, 2, 100} becomes id 2, an empty name,
    // quality 4, ship 90002, the fixed 0, 0, 1, 0, then order 10, kind 2, value 100.
    std::string t = "id\tname\tquality\tshipId\tpieceId\tpieceCount\tshipType\tunused\torder\tbuffType\tbuffValue\n"
                    "int\tval\tval\tval\tval\tval\tval\tval\tval\tval\tval\n";
    for (const Paper& p : papers) {
        const int ship = p.id == 1 ? 1001 : 90000 + p.id;
        t += fmt::format("{}\t\t{}\t{}\t0\t0\t1\t0\t{}\t{}\t{}\n", p.id, p.quality, ship, p.order, p.buffType,
                         p.buffValue);
    }
    return t;
}

// The name the blueprint table gives a row.
std::string paperName(int id) { return Config_LocaleText::transConfig("paperData", 2, std::to_string(id)); }

// One medal row. The buff and value fields go to the collectbuff and collectbuffvalue columns,
// while the table's own buff and buffValue stay fixed at 1 and 10. A screen reading the wrong pair
// would show +10 for medal 102 instead of the expected +20.
struct Medal {
    int id, quality, collectid, buff, value;
};

// A medal table of these rows (the columns the atlas reads; the names are the table's texts).
std::string medalTable(const std::vector<Medal>& medals) {
    std::string t = "id\tname\tequipfor\tquality\tmedalType\tbuff\tbuffValue\texp\ticon\tdesc\tcollectid\tcollectbuff"
                    "\tcollectbuffvalue\tdesc_collect\tcollecticon\n"
                    "int\tval\tval\tval\tval\tval\tval\tval\tval\tval\tval\tval\tval\tval\tval\n";
    for (const Medal& m : medals)
        t += fmt::format("{}\t\t0\t{}\t1\t1\t10\t0\tmedal_{}.png\t\t{}\t{}\t{}\t\tmedal_big_{}.png\n", m.id, m.quality,
                         m.id, m.collectid, m.buff, m.value, m.id);
    return t;
}

// The name and the atlas text the medal table gives a row.
std::string medalName(int id) { return Config_LocaleText::transConfig("medalData", 2, std::to_string(id)); }
// Columns count from 1 here: desc_collect is the 14th name in the header of medalTable, as name is
// the 2nd. Adding or moving a column there means changing these numbers too.
std::string medalDesc(int id) { return Config_LocaleText::transConfig("medalData", 14, std::to_string(id)); }

class AtlasScreenTest : public testsupport::ScreenEnv {
protected:
    // The order matters: the modules are loaded first, then the level is set and the tables are
    // parsed, so that loading does not come after the data it prepares for. Level 40 is the lowest
    // that opens the medal tab; 39 is refused in MedalTabNeedsTheMedalLevel.
    void SetUp() override {
        ScreenEnv::SetUp();
        loadModules();
        PlayerOptData::setLevel(40);
        // Listed out of order: the screen sorts blueprints by order and medals by collectid.
        const std::vector<Paper> papers = {{1, 5, 30, 2, 150}, {2, 4, 10, 2, 100},  {3, 6, 20, 17, 15},
                                           {4, 1, 40, 11, 40}, {5, 4, 50, 10, 300}, {6, 3, 60, 11, 3},
                                           {7, 2, 70, 1, 5},   {8, 2, 80, 1, 5},    {9, 3, 90, 3, 7},
                                           {10, 3, 100, 5, 9}, {11, 2, 110, 7, 11}, {12, 1, 120, 9, 13},
                                           {13, 5, 130, 22, 50}};
        // In the test's own folder: the tests of this fixture run side by side.
        std::ofstream(writableDir() + "/paperData.txt") << paperTable(papers);
        // The unnamed stream above is destroyed at the end of its own statement, which flushes and
        // closes the file before it is parsed here. A named stream would still be open at this
        // point and the parser could read a partial table. The medal table below relies on the
        // same thing.
        PaperDataLib::processData(writableDir() + "/", "paperData.txt");
        ShipDataLib::processData("normal/config/", "shipData.txt");
        ShipModelDataLib::processData("normal/config/", "shipModelData.txt");
        std::ofstream(writableDir() + "/medalData.txt")
            << medalTable({{101, 1, 1, 1, 100}, {102, 5, 30, 1, 20}, {103, 2, 10, 9, 7}, {104, 6, 20, 3, 4}, {105, 3, 40, 5, 6}});
        MedalDecDataLib::processData(writableDir() + "/", "medalData.txt");
    }
    // Undoes SetUp in reverse: the panels are closed while the modules behind them still hold
    // their data, then the modules are loaded again, and the base fixture goes last.
    void TearDown() override {
        BasePanel::CloseAllPanel();
        BasePanel::load();
        loadModules();
        ScreenEnv::TearDown();
    }
    // The one load list for both ends of a test. A module with static state that a new test
    // touches belongs here, so that it is loaded before the test and again after it.
    static void loadModules() {
        PlayerOptData::load();
        BattleSystem::load();
        PaperDataLib::load();
        ShipDataLib::load();
        ShipModelDataLib::load();
        AtlasSystem::load();
        Panel::load();
        AtlasMianShipDetial::load();
        ChristmasTreeDesPanel::load();
        MedalDecDataLib::load();
    }
    // Ids go into the message as given, with repeats and unknown ids kept, so dropping them is
    // left to the code under test. Soul papers are the medals.
    static DseOwnedPaper reply(std::vector<int> papers, std::vector<int> medals = {}) {
        DseOwnedPaper r;
        for (int id : papers) r.add_ownedpaper(id);
        for (int id : medals) r.add_ownedsoulpaper(id);
        return r;
    }
    // Flag and tab are set before the reply is delivered, because delivering it is what opens the
    // screen. The result is null if no screen opened, so callers assert on it before use. The tab
    // is only a request: with too low a level, 2 still ends on tab 1.
    static Panel* openAtlas(const DseOwnedPaper& r, int tab = 1) {
        AtlasSystem::setAtlasPanelFlag(true);
        AtlasSystem::setAtlasPanelType(tab);
        AtlasSystem::openAtlasPanel(r);
        return Panel::instance();
    }
    // Keeps the list's own order, so comparing the result with a vector checks the sorting and the
    // filtering at once.
    static std::vector<int> paperIds(const Panel::EntryList& list) {
        std::vector<int> ids;
        for (const auto& e : list.entries) ids.push_back(e.paperData.id);
        return ids;
    }
    static std::vector<int> medalIds(const Panel::EntryList& list) {
        std::vector<int> ids;
        for (const auto& e : list.entries) ids.push_back(e.medalData.id);
        return ids;
    }
    // Filter numbers run against quality: 1 is the full list and f from 2 to 6 stands for quality
    // 7 - f, so filter 2 holds quality 5 and filter 6 quality 1. Quality 6 has no filter of its
    // own.
    static engine::Node* filter(const char* panel, int f) { return widget(panel, "btn_" + std::to_string(f)); }
    static engine::CheckBox* filterBox(const char* panel, int f) {
        return dynamic_cast<engine::CheckBox*>(toolkit::findWidget(filter(panel, f), "btn"));
    }
    static engine::Button* tabButton(const char* group) {
        return dynamic_cast<engine::Button*>(widget(group, "btn"));
    }
    // Replaces the first occurrence only and returns the text unchanged if the mark is missing.
    // The text is taken by value, so the caller's string is not altered.
    static std::string fill(std::string t, const std::string& mark, const std::string& value) {
        const auto at = t.find(mark);
        return at == std::string::npos ? t : t.replace(at, mark.size(), value);
    }
    // Builds the expected text from the same language entry as the screen, so the tests do not
    // depend on its wording. The inner call puts the owned count in #0#, the outer one the total
    // in #1#.
    static std::string progress(int owned, int total) {
        return fill(fill(lang("panel_atlas_main_panel_txt_progress"), "#0#", std::to_string(owned)), "#1#",
                    std::to_string(total));
    }
    // Indexes start at 1: in the full ship list, 1 is blueprint 2, 2 is blueprint 3 and 3 is
    // blueprint 1. Gives null for a missing grid or a line without an item; the pointer is
    // borrowed from the item and must not outlive it.
    static engine::Node* cellAt(List* grid, int index) {
        ListItem* item = grid ? grid->getItemAt(index) : nullptr;
        return item ? item->view().get() : nullptr;
    }
    static engine::Label* label(engine::Node* root, std::string_view name) {
        return dynamic_cast<engine::Label*>(root ? toolkit::findWidget(root, name) : nullptr);
    }

};

TEST_F(AtlasScreenTest, CollectionReplyOpensTheScreenOnceOnItsTab) {
    Panel* p = openAtlas(reply({1}));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(topLayout(), Panel::LAYOUT);
    EXPECT_EQ(p->currentTab(), 1);
    // A second reply while the screen is open is dropped and lowers the flag.
    AtlasSystem::setAtlasPanelFlag(true);
    // The flag was raised again just before, so finding it false afterwards shows that the dropped
    // reply lowered it, and not that it was still low from the first opening.
    AtlasSystem::openAtlasPanel(reply({1, 2}));
    EXPECT_EQ(Panel::instance(), p);
    EXPECT_FALSE(AtlasSystem::getAtlasPanelFlag());
    EXPECT_EQ(BasePanel::Panel_Stack().size(), 1u);

    tap("top");
    EXPECT_EQ(Panel::instance(), nullptr);
    EXPECT_EQ(topLayout(), "");
    ASSERT_NE(openAtlas(reply({}), 2), nullptr);
    EXPECT_EQ(Panel::instance()->currentTab(), 2);
}

TEST_F(AtlasScreenTest, ListsAreSortedFilteredByQualityAndCountOwnedOnce) {
    // 2 is listed twice, 999 and 101 are in no blueprint row, 101 is a quality-1 medal.
    Panel* p = openAtlas(reply({3, 2, 2, 999, 5, 4}, {101, 102, 102, 104, 77}));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(paperIds(p->shipList(1)), (std::vector<int>{2, 3, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    // Six ids were sent, but the repeated 2 counts once and 999 matches no row, which leaves 2, 3,
    // 4 and 5.
    EXPECT_EQ(p->shipList(1).owned, 4);
    EXPECT_EQ(paperIds(p->shipList(2)), (std::vector<int>{1, 13}));  // quality 5
    EXPECT_EQ(paperIds(p->shipList(3)), (std::vector<int>{2, 5}));   // quality 4
    EXPECT_EQ(p->shipList(3).owned, 2);
    EXPECT_EQ(paperIds(p->shipList(6)), (std::vector<int>{4, 12}));  // quality 1
    EXPECT_EQ(p->shipList(6).owned, 1);
    // The quality-6 blueprint counts only in the full list.
    EXPECT_EQ(p->shipList(1).sums.at(17), 15);
    // A kind that no owned entry of a filter contributes has no key in sums at all, so count is
    // used here; at would throw std::out_of_range.
    for (int f = 2; f <= 6; ++f) EXPECT_EQ(p->shipList(f).sums.count(17), 0u) << f;
    EXPECT_EQ(p->shipList(1).sums.at(2), 100);  // 2 once; 1 is not owned
    EXPECT_EQ(p->shipList(1).sums.at(10), 300);

    // Medals above quality 1 by collectid; 104 (quality 6) only in the full list.
    EXPECT_EQ(medalIds(p->medalList(1)), (std::vector<int>{103, 104, 102, 105}));
    EXPECT_EQ(p->medalList(1).owned, 2);
    EXPECT_EQ(medalIds(p->medalList(2)), (std::vector<int>{102}));
    EXPECT_EQ(medalIds(p->medalList(5)), (std::vector<int>{103}));
    EXPECT_EQ(p->medalList(1).sums.at(3), 4);
    EXPECT_EQ(p->medalList(1).sums.count(1), 1u);
    // 20 comes from medal 102 alone, listed twice but added once. Medal 101 is of the same kind
    // with 100, so letting quality 1 in would give 120, and adding the repeat would give 40.
    EXPECT_EQ(p->medalList(1).sums.at(1), 20);

    EXPECT_EQ(text("exp_pre", "txt"), progress(4, 13));
    ASSERT_NE(p->progressBar(), nullptr);
    // The percentage comes from the owned count and not from the ids received: 4 of 13 is about
    // 30.77.
    EXPECT_FLOAT_EQ(p->progressBar()->percentage(), 4 * 100.f / 13);
}

TEST_F(AtlasScreenTest, SummaryShowsScaledSumsOfTheFilter) {
    struct Case {
        int kind;
        long long sum;
        const char* text;
    };
    // Covers the three scales: kinds 2 and 22 are in hundredths of a percent (250 is 2.5%), kind
    // 17 in tenths (15 is 1.5%), kinds 1 and 11 are plain numbers. The zero cases show that a
    // percent kind keeps its sign and unit, +0%, when nothing is owned.
    for (const Case c : {Case{2, 250, "+2.5%"}, Case{17, 15, "+1.5%"}, Case{11, 40, "+40"}, Case{10, 0, "+0%"},
                         Case{1, 0, "+0"}, Case{22, 300, "+3%"}})
        EXPECT_EQ(Panel::sumText(c.kind, c.sum), c.text) << c.kind << "/" << c.sum;

    ASSERT_NE(openAtlas(reply({1, 2, 3, 4})), nullptr);
    EXPECT_EQ(text("txt_panel", "sx_hpgjbfb"), "+2.5%");  // 150 + 100 in kind 2
    EXPECT_EQ(text("txt_panel", "sx_bj"), "+1.5%");       // the quality-6 blueprint
    EXPECT_EQ(text("txt_panel", "sx_sd"), "+40");
    // Blueprint 5 is the only row of kind 10 and is not in the reply, so the line reads zero
    // instead of being left blank.
    EXPECT_EQ(text("txt_panel", "sx_snbfb"), "+0%");
    EXPECT_EQ(text("txt_panel", "txt_hpgjbfb"), lang("panel_atlas_main_panel_buff_txt_show_1"));
    EXPECT_EQ(text("txt_panel2", "dec"), lang("panel_atlas_main_panel_buff_txt_show_142"));
    EXPECT_EQ(label(filter("btn_panel", 1), "name")->string(), lang("panel_bagsell_btn_all"));
}

TEST_F(AtlasScreenTest, EmptyCollectionShowsEverythingGreyAndZero) {
    Panel* p = openAtlas(reply({}));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(text("exp_pre", "txt"), progress(0, 13));
    EXPECT_FLOAT_EQ(p->progressBar()->percentage(), 0);
    for (const char* v : {"sx_hpgjbfb", "sx_bj", "sx_jn"}) EXPECT_EQ(text("txt_panel", v), "+0%") << v;
    for (const char* v : {"sx_sd", "sx_hp", "sx_sm"}) EXPECT_EQ(text("txt_panel", v), "+0") << v;
    // Nine cells are built at first, every one grey.
    ASSERT_NE(p->shipGrid(), nullptr);
    int cells = 0;
    for (const auto& d : p->shipGrid()->getDisplayItems()) {
        // Display entries can exist without a built item, so these are skipped and only real cells
        // are counted. The count after the loop also keeps the colour check from passing on an
        // empty grid.
        if (!d.item) continue;
        ++cells;
        EXPECT_EQ(label(d.item->view().get(), "ship_name")->color(), (engine::Color3B{127, 127, 127}));
    }
    EXPECT_EQ(cells, 9);
}

TEST_F(AtlasScreenTest, OwnedCellsTakeTheirQualityColourAndTheirPicture) {
    // Blueprint 1's ship picture is deployed (an atlas of its own, 340 wide); the others' are not.
    const auto ship = AtlasRows::shipRow(1001);
    ASSERT_TRUE(ship && !ship->modelUrl.empty());
    const std::string dir = writableDir() + "/pictures/";
    const std::string base = dir + "normal/ship/y_" + ship->modelUrl;
    std::filesystem::create_directories(dir + "normal/ship");
    // The frame key has to be y_ plus the model name plus .png, and the frame size has to match
    // the 340 by 120 image saved next to it, since the picture is looked up by that name inside
    // the atlas.
    std::ofstream(base + ".plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict><key>y_"
        << ship->modelUrl
        << ".png</key><dict><key>frame</key><string>{{0,0},{340,120}}</string><key>offset</key><string>{0,0}</string>"
           "<key>rotated</key><false/><key>sourceSize</key><string>{340,120}</string></dict></dict><key>metadata</key>"
           "<dict><key>format</key><integer>2</integer></dict></dict></plist>\n";
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 340, 120, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(IMG_SavePNG(s, (base + ".png").c_str()), 0);
    SDL_FreeSurface(s);
    // Has to come before the screen is opened: the first cells are built on opening and look for
    // their pictures then.
    platform::FileSystem::addSearchPath(dir, true);

    Panel* p = openAtlas(reply({1, 2}, {102}));
    ASSERT_NE(p, nullptr);
    // Full list order: 2, 3, 1, ...
    engine::Node* owned = cellAt(p->shipGrid(), 1);
    engine::Node* grey = cellAt(p->shipGrid(), 2);
    engine::Node* withPicture = cellAt(p->shipGrid(), 3);
    ASSERT_TRUE(owned && grey && withPicture);
    EXPECT_EQ(label(owned, "ship_name")->string(), paperName(2));
    EXPECT_EQ(label(owned, "ship_name")->color(), (engine::Color3B{142, 85, 255}));  // quality 4 (A)
    EXPECT_EQ(label(owned, "txt_sx")->string(), "Fire attack +1%");  // kind 2, 100 hundredths
    EXPECT_EQ(label(grey, "ship_name")->color(), (engine::Color3B{127, 127, 127}));
    // Blueprint 1's picture is scaled to the card's width; a missing picture, or a blueprint
    // without a ship or model row, shows the silhouette.
    EXPECT_FALSE(shown(toolkit::findWidget(withPicture, "ship_normal_img")));
    ASSERT_EQ(toolkit::findWidget(withPicture, "ship_img")->children().size(), 1u);
    const engine::Node* picture = toolkit::findWidget(withPicture, "ship_img")->children().front().get();
    // The width on screen is content width times scale: 340 has to be halved to give the card's
    // 170. Checking the product keeps the test independent of how the two are split.
    EXPECT_FLOAT_EQ(picture->contentSize().width * picture->scaleX(), 170);
    EXPECT_TRUE(shown(toolkit::findWidget(owned, "ship_normal_img")));
    EXPECT_TRUE(toolkit::findWidget(owned, "ship_img")->children().empty());

    engine::Node* medalCell = cellAt(p->medalGrid(), 3);  // 102
    ASSERT_NE(medalCell, nullptr);
    EXPECT_EQ(label(medalCell, "medal_name")->string(), medalName(102));
    EXPECT_EQ(label(medalCell, "medal_name")->color(), (engine::Color3B{255, 128, 51}));  // quality 5 (S)
    EXPECT_EQ(label(medalCell, "buff")->string(), "Fire attack +20");
}

TEST_F(AtlasScreenTest, FilterTapShowsItsListAndRetapKeepsEverything) {
    Panel* p = openAtlas(reply({2, 5, 6}));
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(filterBox("btn_panel", 1) && filterBox("btn_panel", 1)->isSelected());
    // The label shows the quality and not the filter number: filter 2 reads 5, and filter 5 on the
    // medal side reads 2.
    EXPECT_EQ(label(filter("btn_panel", 2), "number")->string(), lang("5"));
    EXPECT_EQ(label(filter("btn_panel2", 5), "number")->string(), lang("2"));

    tap(filterBox("btn_panel", 3));  // quality 4: blueprints 2 and 5, both owned
    EXPECT_EQ(p->currentFilter(1), 3);
    EXPECT_TRUE(filterBox("btn_panel", 3)->isSelected());
    EXPECT_FALSE(filterBox("btn_panel", 1)->isSelected());
    EXPECT_EQ(text("exp_pre", "txt"), progress(2, 2));
    EXPECT_FLOAT_EQ(p->progressBar()->percentage(), 100);
    // Only the filtered entries are summed: blueprint 2 gives 100 of kind 2, so 1%, and blueprint
    // 5 gives 300 of kind 10, so 3%.
    EXPECT_EQ(text("txt_panel", "sx_hpgjbfb"), "+1%");
    EXPECT_EQ(text("txt_panel", "sx_snbfb"), "+3%");
    EXPECT_EQ(text("txt_panel", "sx_sd"), "+0");  // blueprint 6 is of quality 3
    EXPECT_EQ(label(cellAt(p->shipGrid(), 1), "ship_name")->string(), paperName(2));
    EXPECT_EQ(label(cellAt(p->shipGrid(), 2), "ship_name")->string(), paperName(5));

    tap(filterBox("btn_panel", 1));
    ASSERT_EQ(p->currentFilter(1), 1);
    const float top = cellAt(p->shipGrid(), 1)->position().y;
    p->shipGrid()->rollListByindex(9);  // a short scroll: the first line stays in the list
    frames(30);
    const float scrolled = cellAt(p->shipGrid(), 1)->position().y;
    // Makes sure the list really moved. Without it, the comparison after the second tap would also
    // hold for a list that was reset to the top.
    ASSERT_NE(scrolled, top);
    // A tap on a check box would normally clear it, so the screen has to keep the box selected and
    // also leave the list unbuilt; a rebuild would lose the scroll position.
    tap(filterBox("btn_panel", 1));  // the current filter again
    EXPECT_TRUE(filterBox("btn_panel", 1)->isSelected());
    ASSERT_NE(cellAt(p->shipGrid(), 1), nullptr);
    EXPECT_EQ(cellAt(p->shipGrid(), 1)->position().y, scrolled);
    EXPECT_EQ(text("exp_pre", "txt"), progress(3, 13));
}

TEST_F(AtlasScreenTest, EachTabKeepsItsFilterAndTheBarFollowsTheShownTab) {
    Panel* p = openAtlas(reply({2, 5}, {102}));
    ASSERT_NE(p, nullptr);
    tap(filterBox("btn_panel", 3));
    EXPECT_TRUE(shown(widget("btn_panel")));
    EXPECT_FALSE(shown(widget("btn_panel2")));
    // The button of the shown tab is the disabled one, so the enabled state of the pair tells
    // which tab is current.
    EXPECT_FALSE(tabButton("btn_ship_alert")->isEnabled());

    tap(tabButton("btn_medal_alert"));
    EXPECT_EQ(p->currentTab(), 2);
    EXPECT_FALSE(shown(widget("btn_panel")));
    EXPECT_FALSE(shown(widget("txt_panel")));
    EXPECT_FALSE(shown(widget("liteContainer")));
    EXPECT_TRUE(shown(widget("btn_panel2")));
    EXPECT_TRUE(shown(widget("medalContainer")));
    EXPECT_FALSE(tabButton("btn_medal_alert")->isEnabled());
    EXPECT_TRUE(tabButton("btn_ship_alert")->isEnabled());
    // Four medals are listed, not five, because 101 is of quality 1. The ship tab's filter 3 has
    // no effect on this count.
    EXPECT_EQ(text("exp_pre", "txt"), progress(1, 4));
    tap(filterBox("btn_panel2", 2));  // quality 5: medal 102
    EXPECT_EQ(text("exp_pre", "txt"), progress(1, 1));

    tap(tabButton("btn_ship_alert"));
    EXPECT_EQ(p->currentTab(), 1);
    EXPECT_EQ(p->currentFilter(1), 3);
    EXPECT_TRUE(filterBox("btn_panel", 3)->isSelected());
    EXPECT_EQ(text("exp_pre", "txt"), progress(2, 2));
    EXPECT_EQ(text("txt_panel", "sx_hpgjbfb"), "+1%");
    EXPECT_EQ(p->currentFilter(2), 2);
}

TEST_F(AtlasScreenTest, MedalTabNeedsTheMedalLevel) {
    // Set before opening, because the tab requested with the reply is checked as the screen opens.
    // The later tap on the medal button goes through the same refusal.
    PlayerOptData::setLevel(39);
    Panel* p = openAtlas(reply({}), 2);
    ASSERT_NE(p, nullptr);
    std::string toast = lang("ui_main_function_scientific");
    // The language entry must contain #0#: unlike fill, this replace throws std::out_of_range when
    // the mark is not found.
    EXPECT_EQ(lastToast(), toast.replace(toast.find("#0#"), 3, "40"));
    // Refused: the ship tab is shown whole and is the current tab.
    EXPECT_EQ(p->currentTab(), 1);
    EXPECT_TRUE(shown(widget("btn_panel")));
    EXPECT_FALSE(shown(widget("btn_panel2")));
    EXPECT_FALSE(tabButton("btn_ship_alert")->isEnabled());

    tap(tabButton("btn_medal_alert"));
    EXPECT_EQ(p->currentTab(), 1);
    EXPECT_FALSE(shown(widget("medalContainer")));
}

// The first label of that text under root, depth first, or null.
engine::Label* labelReading(engine::Node* root, const std::string& text) {
    // Accepts null so that a strip that was not found gives a null label instead of a crash. The
    // node itself is tested before its children, so an outer label wins over a nested one with the
    // same text.
    if (!root) return nullptr;
    if (auto* l = dynamic_cast<engine::Label*>(root); l && l->string() == text) return l;
    for (const auto& c : root->children())
        if (engine::Label* l = labelReading(c.get(), text)) return l;
    return nullptr;
}

TEST_F(AtlasScreenTest, HelpLinkOpensTheRulesOfTheShownTab) {
    Panel* p = openAtlas(reply({}));
    ASSERT_TRUE(p && p->helpArea());
    frames(10);  // grown to its size
    // Its text is underlined 5 below, as wide as the text.
    engine::Node* strip = widget("background");
    EXPECT_EQ(testsupport::underlineFaults(labelReading(strip, lang("panel_atlas_main_panel_desc_show_text_1")),
                                           labelReading(strip, lang("panel_atlas_main_panel_desc_show_text_2")), 5),
              "");
    tap(p->helpArea());
    ASSERT_NE(ChristmasTreeDesPanel::instance(), nullptr);
    EXPECT_EQ(ChristmasTreeDesPanel::instance()->kindCode(), 6);
    // Closed before switching tabs, so that the popup no longer covers the screen and the next
    // instance found must come from the second tap. The code is 6 for ships and 7 for medals.
    ChristmasTreeDesPanel::instance()->closePanel();

    tap(tabButton("btn_medal_alert"));
    tap(p->helpArea());
    ASSERT_NE(ChristmasTreeDesPanel::instance(), nullptr);
    EXPECT_EQ(ChristmasTreeDesPanel::instance()->kindCode(), 7);
}

TEST_F(AtlasScreenTest, OnlyOwnedEntriesOpenTheirPopups) {
    Panel* p = openAtlas(reply({2}, {102}));
    ASSERT_NE(p, nullptr);
    frames(10);  // the screen grows to its size: the cells stand where the player taps them
    tap(cellAt(p->shipGrid(), 2));  // blueprint 3, not owned
    EXPECT_EQ(AtlasMianShipDetial::instance(), nullptr);
    EXPECT_EQ(topLayout(), Panel::LAYOUT);
    tap(cellAt(p->shipGrid(), 1));  // blueprint 2
    EXPECT_NE(AtlasMianShipDetial::instance(), nullptr);
    // The detail popup has to go before the medal part: the taps that follow are meant for the
    // atlas beneath it.
    BasePanel::topPanel()->closePanel();
    ASSERT_EQ(topLayout(), Panel::LAYOUT);

    tap(tabButton("btn_medal_alert"));
    tap(cellAt(p->medalGrid(), 1));  // 103, not owned
    EXPECT_EQ(AtlasMedalDescPanel::instance(), nullptr);
    tap(cellAt(p->medalGrid(), 3));  // 102
    AtlasMedalDescPanel* desc = AtlasMedalDescPanel::instance();
    ASSERT_NE(desc, nullptr);
    EXPECT_EQ(topLayout(), AtlasMedalDescPanel::LAYOUT);
    EXPECT_EQ(text("title"), medalName(102));
    EXPECT_EQ(text("des"), medalDesc(102));
    EXPECT_TRUE(shown(p->layout()));  // an overlay: the atlas stays visible
    AtlasMedalDescPanel::open(105);   // one at a time
    // The same pointer means that the call for 105 was ignored while the popup for 102 was open,
    // neither replacing it nor stacking a second one.
    EXPECT_EQ(AtlasMedalDescPanel::instance(), desc);
    tap("closeBt");
    EXPECT_EQ(AtlasMedalDescPanel::instance(), nullptr);
    EXPECT_EQ(topLayout(), Panel::LAYOUT);
}

TEST_F(AtlasScreenTest, NewEntryWhileOpenToastsButLeavesTheScreenAndQueue) {
    Panel* p = openAtlas(reply({}));
    ASSERT_NE(p, nullptr);
    // Puts one entry in the queue beforehand. The message shown below is a separate object, so the
    // size of 1 checked after closing proves that neither showing it nor closing the screen adds
    // or removes an entry.
    Panel::addPkg(DseAddOwnedPaper{});
    DseAddOwnedPaper m;
    m.set_paperid(3);
    m.set_newpower(100);
    const size_t before = GlobalSystem::liveToasts().size();
    Panel::showMsg(&m, 0);
    EXPECT_EQ(GlobalSystem::liveToasts().size(), before + 1);
    // The open screen keeps the lists it built from its reply: blueprint 3 is not counted as
    // owned, and its cell, second in order, stays grey.
    EXPECT_EQ(p->shipList(1).owned, 0);
    EXPECT_EQ(label(cellAt(p->shipGrid(), 2), "ship_name")->color(), (engine::Color3B{127, 127, 127}));
    tap("top");
    EXPECT_EQ(Panel::getPkg().size(), 1u);
}

}  // namespace
