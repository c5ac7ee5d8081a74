// Renaming through the whole client against the stand-in: a ship's new name from the dock's ship
// card, the checks that keep a bad name from being sent, the server's refusals and its success;
// the dice; the role's rename paid with diamonds until they run out.

#include "profile/profile_env.h"

#include "engine/Label.h"
#include "frame/Config.h"
#include "harbour/BuildingOptData.h"
#include "player/PlayerOptData.h"
#include "player/WarehouseOptData.h"
#include "profile/RenamePanel.h"
#include "ships/DockPanel.h"
#include "ships/ShipOptData.h"
#include "ships/ShipTables.h"
#include "ships/ShipsDetailpanelB.h"
#include "support/NodeCheck.h"
#include "toolkit/List.h"

#include <fstream>
#include <set>

namespace {

using profiletest::ProfileTest;

class RenameTest : public ProfileTest {
protected:
    void adjust() override {
        scenario()["ships"] = nlohmann::json::parse(R"({
            "list": [{"id": "501", "shipid": 20505, "level": 30, "name": "Resolute"},
                     {"id": "502", "shipid": 1001, "level": 20, "name": "Aurora"},
                     {"id": "503", "shipid": 40700, "level": 12, "name": "Swift"},
                     {"id": "504", "shipid": 30400, "level": 8, "name": "Tern"}],
            "fleet": ["501", "503"], "captain": "501"})");
        scenario()["profile"] = nlohmann::json::parse(R"({"price": 200, "taken": ["Harlan"], "refused": ["Grog"]})");
        scenario()["bag"]["items"].push_back({{"id", RenamePanel::SHIP_CARD}, {"count", 1}});
        player()["cash"] = 250;
    }
    // The dock, the ship's card from its row, the card's rename entry.
    void openShipRename(const std::string& id) {
        const auto& views = BaseScene::getBuildingList();
        auto it = views.find(BUILD_YARD);
        ASSERT_NE(it, views.end());
        tap(it->second->dio());
        ASSERT_TRUE(playUntil([] { return DockPanel::instance() != nullptr; })) << "the dock";
        play(5);
        const auto& entries = DockPanel::instance()->entries();
        int index = 0;
        for (size_t i = 0; i < entries.size(); ++i)
            if (!entries[i].isbottom && entries[i].ship->serverData.id() == id) index = static_cast<int>(i) + 1;
        ASSERT_GT(index, 0) << id;
        ListItem* row = DockPanel::instance()->list()->getItemAt(index);
        ASSERT_NE(row, nullptr);
        tap(toolkit::findWidget(row->view().get(), "ship_img_bg"));
        ASSERT_TRUE(playUntil([] { return ShipsDetailpanelB::instance() != nullptr; })) << "the ship card";
        play(5);
        tap(toolkit::findWidget<engine::Button>(named("btn_rename"), "btn_green"));
        ASSERT_NE(RenamePanel::instance(), nullptr);
        EXPECT_EQ(RenamePanel::instance()->mode(), RenamePanel::MODE_SHIP);
        play(5);
    }
    static engine::EditBox* box() { return RenamePanel::instance()->editBox(); }
    void confirm() { tap(toolkit::findWidget<engine::Button>(panelWidget("btn_red"), "btn_red")); }
    void dice() { tap(toolkit::findWidget<engine::Button>(panelWidget("btn_dick"), "btn_dick")); }
    // The texts of a coloured line, joined.
    static std::string line(std::string_view holder) {
        std::string out;
        collect(panelWidget(holder), out);
        return out;
    }
    static void collect(engine::Node* n, std::string& out) {
        if (!n) return;
        if (auto* l = dynamic_cast<engine::Label*>(n)) out += l->string();
        for (const auto& c : n->children()) collect(c.get(), out);
    }
    // The last run of a coloured line (not its black shadow).
    static engine::Label* lastRun(std::string_view holder) {
        engine::Label* last = nullptr;
        find(panelWidget(holder), last);
        return last;
    }
    static void find(engine::Node* n, engine::Label*& last) {
        if (!n) return;
        if (auto* l = dynamic_cast<engine::Label*>(n); l && !(l->color() == engine::Color3B{0, 0, 0})) last = l;
        for (const auto& c : n->children()) find(c.get(), last);
    }
    static std::string shipName(const std::string& id) {
        auto s = ShipOptData::getShipDataByServerId(id);
        return s ? s->serverData.name() : std::string();
    }
};

TEST_F(RenameTest, AShipNameIsCheckedThenRefusedOrTakenByTheServer) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openShipRename("503"));
    EXPECT_EQ(labelText(panelWidget("txt_name")), lang("panel_rename_title_1"));
    EXPECT_NE(line("colot_1").find("Ship name card"), std::string::npos) << line("colot_1");
    EXPECT_EQ(lastRun("colot_2")->string(), "1");
    EXPECT_EQ(testsupport::screenFaults(RenamePanel::instance()->layout(), {}), "");

    // Nothing typed yet, then names of the wrong form or with a banned word: nothing is sent.
    confirm();
    EXPECT_EQ(lastToast(), lang("panel_shipget_txt_namecheck_3"));
    struct Case {
        const char* name;
        const char* toast;
        const char* boxAfter;  // null: the name stays
    } cases[] = {
        {"K", "panel_shipget_txt_namecheck_3", "New ship name"},  // one character: the placeholder text
        {"Sea Wolf", "panel_shipget_txt_namecheck_3", nullptr},
        {"Wolf!", "panel_shipget_txt_namecheck_3", nullptr},
        {"Wolf%", "panel_shipget_txt_namecheck_3", nullptr},
        {"shitboat", "panel_shipget_txt_namecheck_2", nullptr},
        {"Resolute", "panel_shipget_txt_namecheck", nullptr},  // another owned ship's
        {"Swift", "panel_shipget_txt_namecheck", nullptr},     // its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box()->enterText(c.name);
        EXPECT_EQ(box()->text(), c.boxAfter ? std::string(c.boxAfter) : std::string(c.name));
        confirm();
        EXPECT_EQ(lastToast(), lang(c.toast));
        EXPECT_FALSE(busy());
    }
    play(10);
    EXPECT_EQ(received("DceRenameShip"), 0);

    // The server refuses a name it does not allow; the screen stays for another try.
    box()->enterText("Grog");
    confirm();
    EXPECT_TRUE(busy());
    ASSERT_TRUE(playUntil([] { return !busy(); }));
    EXPECT_EQ(lastToast(), lang("panel_rename_txt_windword_5"));
    ASSERT_NE(RenamePanel::instance(), nullptr);

    // Sixteen letters are the most; the server takes the card and the ship's update brings the name.
    box()->enterText("Kestrelwindgusty");
    confirm();
    ASSERT_TRUE(playUntil([] { return RenamePanel::instance() == nullptr; })) << "closed on success";
    EXPECT_EQ(lastToast(), lang("panel_rename_txt_windword_1"));
    ASSERT_TRUE(playUntil([] { return shipName("503") == "Kestrelwindgusty"; }));
    ASSERT_TRUE(playUntil([] { return WarehouseOptData::getBagitemById(RenamePanel::SHIP_CARD) == nullptr; }));
    EXPECT_EQ(PlayerOptData::getCash(), 250) << "paid with the card";
    EXPECT_EQ(received("DceRenameShip"), 2);
}

// The dock's four rows hold the ships the dice is tried on: a light cruiser in the flagship's place.
class RenameDiceTest : public RenameTest {
protected:
    void adjust() override {
        RenameTest::adjust();
        scenario()["ships"]["list"][0] = {{"id", "505"}, {"shipid", 10101}, {"level", 8}, {"name", "Gannet"}};
        scenario()["ships"]["fleet"] = {"505", "503"};
        scenario()["ships"]["captain"] = "505";
    }
};

TEST_F(RenameDiceTest, TheDiceNeverRepeatsItsLastNameNorOffersAnOwnedShipsName) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    // A light cruiser of the first nation has three names, Aurora among them, which ship 502
    // bears: the draws alternate between the other two.
    ASSERT_NO_FATAL_FAILURE(openShipRename("505"));
    std::string previous;
    for (int i = 0; i < 12; ++i) {
        dice();
        const std::string drawn = box()->text();
        EXPECT_TRUE(drawn == "Brightwater" || drawn == "Heron") << drawn;
        EXPECT_NE(drawn, previous);
        EXPECT_EQ(RenamePanel::instance()->verdict(), RenamePanel::Verdict::Ok);
        previous = drawn;
    }
    BasePanel::CloseAllPanel();
    play(5);

    // A destroyer's two names are Swift, its own, and Petrel: the dice offers Petrel, then has
    // no other name to offer and keeps it.
    ASSERT_NO_FATAL_FAILURE(openShipRename("503"));
    for (int i = 0; i < 3; ++i) {
        dice();
        EXPECT_EQ(box()->text(), "Petrel");
        EXPECT_EQ(RenamePanel::instance()->verdict(), RenamePanel::Verdict::Ok);
    }
    tap(toolkit::findWidget<engine::Button>(panelWidget("btn_blue"), "btn_blue"));
    EXPECT_EQ(RenamePanel::instance(), nullptr);
    BasePanel::CloseAllPanel();
    play(5);

    // A nation and type without names: the box and its verdict stay. The sample table names every
    // type its ships have, so here it loses the first nation's battlecruisers.
    std::ofstream(writableDir() + "/nameless.txt") << "id\tchName\tengName\tcountry\n"
                                                   << "int\tval\tval\tval\n"
                                                   << "100601\t\t0\t1\n";
    ShipNamelDataLib::processData(writableDir() + "/", "nameless.txt");
    ASSERT_EQ(ShipNamelDataLib::getRandomNameByCountryAndShipType(1, 2), "");
    ASSERT_NO_FATAL_FAILURE(openShipRename("502"));
    box()->enterText("A");
    dice();
    EXPECT_EQ(box()->text(), "New ship name");
    EXPECT_EQ(RenamePanel::instance()->verdict(), RenamePanel::Verdict::Unfit);
    BasePanel::CloseAllPanel();
    play(5);
    ShipNamelDataLib::processData(std::string(Config::CONFIG_PATH), "shipName.txt");

    // The carrier's nation and type have one name: the dice keeps it rather than drawing forever.
    ASSERT_NO_FATAL_FAILURE(openShipRename("504"));
    dice();
    dice();
    EXPECT_EQ(box()->text(), "Albatross");
    confirm();
    ASSERT_TRUE(playUntil([] { return RenamePanel::instance() == nullptr; }));
    EXPECT_EQ(lastToast(), lang("panel_rename_txt_windword_1"));
}

TEST_F(RenameTest, TheRoleIsRenamedForDiamondsUntilTheyRunShort) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openRoleRename());
    play(5);
    EXPECT_EQ(labelText(panelWidget("txt_name")), lang("panel_rename_title_2"));
    engine::Label* stock = lastRun("colot_2");
    EXPECT_EQ(stock->string(), "0") << "no role name card";
    EXPECT_EQ(stock->color().r, 255);
    EXPECT_LT(stock->color().g, 100);
    EXPECT_EQ(testsupport::screenFaults(RenamePanel::instance()->layout(), {}), "");

    confirm();
    EXPECT_EQ(lastToast(), lang("panel_login_txt_error"));
    // Eight three-byte characters are as wide as sixteen letters; nine are too wide and the box
    // empties.
    box()->enterText("海海海海海海海海");
    EXPECT_EQ(RenamePanel::instance()->verdict(), RenamePanel::Verdict::Ok);
    box()->enterText("海海海海海海海海海");
    EXPECT_EQ(box()->text(), "");
    confirm();
    EXPECT_EQ(lastToast(), lang("panel_login_txt_error"));
    box()->enterText("xbitchx");
    confirm();
    EXPECT_EQ(lastToast(), lang("panel_shipget_txt_namecheck_2"));
    play(10);
    EXPECT_EQ(received("DceRenameRole"), 0);

    // Another captain's name.
    box()->enterText("Harlan");
    confirm();
    ASSERT_TRUE(playUntil([] { return received("DceRenameRole") == 1 && !busy(); }));
    EXPECT_EQ(lastToast(), lang("panel_rename_txt_windword_4"));

    // A drawn name: family and given name joined by a dot, paid with 200 of the 250 diamonds.
    dice();
    const std::string drawn = box()->text();
    EXPECT_NE(drawn.find('.'), std::string::npos) << drawn;
    confirm();
    ASSERT_TRUE(playUntil([] { return RenamePanel::instance() == nullptr; }));
    EXPECT_EQ(lastToast(), lang("panel_rename_txt_windword_1"));
    ASSERT_TRUE(playUntil([&] { return PlayerOptData::getName() == drawn; })) << "the next record brings the name";
    EXPECT_EQ(PlayerOptData::getCash(), 50);
    ASSERT_TRUE(playUntil([] { return !busy(); }));

    // 50 diamonds and no card: refused.
    ASSERT_NO_FATAL_FAILURE(openRoleRename());
    play(5);
    box()->enterText("Marlow");
    confirm();
    ASSERT_TRUE(playUntil([] { return received("DceRenameRole") == 3 && !busy(); }));
    EXPECT_EQ(lastToast(), lang("panel_rename_txt_windword_3"));
    EXPECT_NE(RenamePanel::instance(), nullptr);
    EXPECT_EQ(PlayerOptData::getName(), drawn);
}

}  // namespace

namespace {

using profiletest::ProfileTest;

// The server's answer forced by the scenario: an unknown code, or none at all.
class RenameAnswerTest : public ProfileTest {
protected:
    nlohmann::json m_answer;
    void adjust() override { scenario()["profile"]["answer"] = m_answer; }
    void openAndConfirm(const std::string& name) {
        ASSERT_NO_FATAL_FAILURE(openRoleRename());
        play(5);
        RenamePanel::instance()->editBox()->enterText(name);
        tap(toolkit::findWidget<engine::Button>(panelWidget("btn_red"), "btn_red"));
        EXPECT_TRUE(busy());
    }
};

TEST_F(RenameAnswerTest, ACodeTheClientDoesNotKnowShowsNothingAndKeepsTheScreen) {
    m_answer = 7;
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    const std::string before = lastToast();
    ASSERT_NO_FATAL_FAILURE(openAndConfirm("Marlow"));
    ASSERT_TRUE(playUntil([] { return !busy(); }));
    EXPECT_EQ(received("DceRenameRole"), 1);
    EXPECT_EQ(lastToast(), before);
    EXPECT_NE(RenamePanel::instance(), nullptr);
}

TEST_F(RenameAnswerTest, NoAnswerWithinTenSecondsLiftsTheOverlayAndTheNameMaySendAgain) {
    m_answer = "none";
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openAndConfirm("Marlow"));
    playSeconds(8);
    EXPECT_TRUE(busy()) << "still waiting";
    ASSERT_TRUE(playUntil([] { return !busy(); }));
    EXPECT_EQ(lastToast(), lang("loading_frame_error_1"));
    ASSERT_NE(RenamePanel::instance(), nullptr);
    EXPECT_EQ(RenamePanel::instance()->verdict(), RenamePanel::Verdict::Ok);
    tap(toolkit::findWidget<engine::Button>(panelWidget("btn_red"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return received("DceRenameRole") == 2; }));
}

}  // namespace
