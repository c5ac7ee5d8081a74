/*
 * Works the portrait screen by taps and typed text: choosing a portrait, rolling or typing a name,
 * and confirming. Names come from a small table set in the fixture, and typed ones are checked
 * against a forbidden-word file written for the test. A confirmed role is read back from Transport
 * and counted in the log, while the server's verdict is played by calling ChooseSystem::onSetRole.
 * The name, word and transport classes are static, so the fixture loads them afresh and reloads
 * them afterwards.
 */
#include "newrole_support.h"
#include "screen_support.h"

#include "frame/Toasts.h"
#include "login.pb.h"
#include "login/ChooseCampPanel.h"
#include "login/ChoosePersonPanel.h"
#include "login/ChooseSystem.h"
#include "login/PlayerNameDataLib.h"
#include "login/PlayerNameSystem.h"
#include "net/PacketIds.h"
#include "net/ProtocolMgr.h"
#include "net/Transport.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "player/NameCheckDataLib.h"
#include "tutorial/TutorialManager.h"

#include <fstream>
#include <map>
#include <memory>
#include <set>

namespace {

using logintest::LoginScreenTest;

class PortraitScreenTest : public LoginScreenTest {
protected:
    void SetUp() override {
        LoginScreenTest::SetUp();
        // A forbidden-word table (read in id order up to the first gap) with "pirate" outside
        // the fake-word id range and "kraken" inside it.
        const std::filesystem::path dir = writableDir();
        std::filesystem::create_directories(dir / "normal" / "config");
        std::string rows = "id\tname\ndesc\tdesc\n";
        // The other rows, such as "~w6~" for id 6, only keep the ids unbroken so that reading gets
        // as far as 1700; their tildes keep them from matching the names typed here.
        for (int id = 1; id <= 1700; ++id)
            rows += std::to_string(id) + "\t" + (id == 5 ? "pirate" : id == 1700 ? "kraken" : "~w" + std::to_string(id) + "~") + "\n";
        // The stream is a temporary: it is closed at the end of this statement, so the file is
        // complete before processData() reads it.
        std::ofstream(dir / "normal" / "config" / "CheckNameData.txt") << rows;
        // The writable directory comes first so that its word table is found ahead of the shipped
        // one; other files still come from the resources.
        platform::FileSystem::setSearchPaths({dir.string() + "/", std::string(VELMORA_RES_DIR) + "/"});
        NameCheckDataLib::load();
        NameCheckDataLib::processData("normal/config/", "CheckNameData.txt");
        PlayerNameDataLib::load();
        PlayerNameDataLib::setRows(nameRows());
        PlayerNameSystem::load();
        // init() reads the rows set just above, so it has to come after setRows().
        PlayerNameSystem::init();
        ProtocolMgr::load();
        Transport::load();
        m_transport = std::make_unique<Transport>(ProtocolMgr::create(), "127.0.0.1", 9);
    }
    void TearDown() override {
        BasePanel::CloseAllPanel();
        m_transport.reset();
        Transport::load();
        ProtocolMgr::load();
        NameCheckDataLib::load();
        PlayerNameDataLib::load();
        PlayerNameSystem::load();
        LoginScreenTest::TearDown();
    }
    // Six family names for both groups, six given names for each portrait group.
    static std::map<int, PlayerNameRow> nameRows() {
        std::map<int, PlayerNameRow> rows;
        int id = 0;
        auto add = [&](const std::string& name, int type, int sex) {
            PlayerNameRow r;
            r.id = r.key = ++id;
            r.name = name;
            r.nametype = type;
            r.wordnumber = 2;
            r.sex = sex;
            rows[r.id] = r;
        };
        for (const char* f : {"Av", "Bo", "Cy", "Di", "Ek", "Fa"}) add(f, 1, 1);
        for (const char* g : {"Ma", "Ne", "Ol", "Pi", "Qu", "Ru"}) add(g, 2, 2);
        for (const char* g : {"Sa", "Te", "Ul", "Vi", "Wo", "Xe"}) add(g, 2, 3);
        return rows;
    }
    static ChoosePersonPanel* person() { return ChoosePersonPanel::instance(); }
    // Dereferences the stored package, so a role must have been sent before.
    static const DceSetRole& lastRole() { return *Transport::GetPkgAs<DceSetRole>(ID_DceSetRole); }
    static int rolesSent() { return platform::Log::count("message sent...DceSetRole"); }
    void confirm() { tapAt(centreOf(toolkit::findWidget(person()->getChild("btn_red"), "btn_red"))); }
    // Portraits count from 1 and cells from 0. The tap goes to the middle of the cell's box, taken
    // with its children included.
    void tapPortrait(int index) {
        const engine::Rect box = person()->cells()[static_cast<size_t>(index - 1)]->cascadeBoundingBox();
        tapAt({box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
    }
    // The chosen cell keeps full colour, red 255; the others are dimmed to 100.
    static void expectSelected(int index) {
        for (int i = 1; i <= 4; ++i) {
            const engine::Color3B c = person()->cells()[static_cast<size_t>(i - 1)]->color();
            EXPECT_EQ(c.r, i == index ? 255 : 100) << i;
        }
    }

    std::unique_ptr<Transport> m_transport;
};

TEST_F(PortraitScreenTest, OpensWithARandomNameAndTheFirstPortraitAndSendsThemAtOnce) {
    ChoosePersonPanel::open(2);
    ASSERT_NE(person(), nullptr);
    EXPECT_FALSE(person()->isShadowClose());
    const std::string name = person()->nameBox()->text();
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(person()->nameBox()->maxLength(), 16);
    // A head is the camp times 100 plus the portrait: camp 2 with portrait 1 gives 201.
    EXPECT_EQ(person()->headId(), 201);
    ASSERT_EQ(person()->cells().size(), 4u);
    expectSelected(1);
    // Cells stand side by side, each as wide as the first.
    EXPECT_GT(person()->cells()[1]->position().x, person()->cells()[0]->position().x);
    EXPECT_TRUE(shown(person()->getChild("btn_close")));

    // Nothing was typed or chosen, so the drawn name and the first portrait must be enough for a
    // valid role.
    confirm();
    EXPECT_EQ(rolesSent(), 1);
    EXPECT_EQ(lastRole().name(), name);
    EXPECT_EQ(lastRole().head(), 201);
    EXPECT_EQ(lastRole().camp(), 2);
    EXPECT_FALSE(lastRole().byweak());
    EXPECT_TRUE(busy());
    EXPECT_EQ(LoadingFrame::mode(), LoadingFrame::Mode::True);
}

TEST_F(PortraitScreenTest, ChosenPortraitGivesTheHeadAndTheAssignedFlagHidesBack) {
    // The flag is set before opening, because the screen hides its back button by it; the same
    // flag later goes out as byweak.
    ChoosePersonPanel::setRandom(true);
    ChoosePersonPanel::open(3);
    EXPECT_FALSE(person()->getChild("btn_close")->isVisible());
    tapPortrait(3);
    expectSelected(3);
    EXPECT_EQ(person()->headId(), 303);
    // Portraits 3 and 4 use name group 3, so the tap has to switch the name lists as well as the
    // head.
    EXPECT_EQ(PlayerNameSystem::selectedGroup(), 3);
    tapAt(corner());  // outside every cell and the screen: nothing changes
    EXPECT_EQ(person()->headId(), 303);
    confirm();
    EXPECT_EQ(lastRole().head(), 303);
    EXPECT_TRUE(lastRole().byweak());
}

TEST_F(PortraitScreenTest, TypedNamesAreTestedBeforeAnythingIsSent) {
    ChoosePersonPanel::open(1);
    // emptied marks a text that is wiped on entry; other bad names stay in the box and are refused
    // on confirm.
    struct Case {
        std::string typed;
        const char* toast;
        bool emptied;
    };
    const std::vector<Case> cases = {
        {"a", "panel_login_txt_error", false},
        {"sea wolf", "panel_login_txt_error", false},
        {"gold$", "panel_login_txt_error", false},
        {"\xE6\xB5\xB7\xE6\xB5\xB7\xE6\xB5\xB7\xE6\xB5\xB7\xE6\xB5\xB7\xE6\xB5\xB7\xE6\xB5\xB7\xE6\xB5\xB7\xE6\xB5\xB7",
         "panel_login_txt_error", true},  // nine wide characters: 18 units
        {"krakenfan", "panel_chooseperson_txt_windword", false},
        {"piratefan", "panel_shipget_txt_namecheck_2", false},
    };
    for (const Case& c : cases) {
        // Old toasts are dropped first, so the one read below must come from this row; two
        // neighbouring rows can expect the same text.
        GlobalSystem::loadToasts();
        person()->nameBox()->setText("");
        person()->nameBox()->enterText(c.typed);
        if (c.emptied) {
            EXPECT_EQ(person()->nameBox()->text(), "") << c.typed;
        }
        confirm();
        EXPECT_EQ(lastToast(), lang(c.toast)) << c.typed;
    }
    EXPECT_EQ(rolesSent(), 0);
    EXPECT_FALSE(busy());

    // An acceptable typed name goes out as typed.
    person()->nameBox()->enterText("Seawolf");
    confirm();
    EXPECT_EQ(rolesSent(), 1);
    EXPECT_EQ(lastRole().name(), "Seawolf");
}

TEST_F(PortraitScreenTest, BadTypingAfterADiceDrawStillRefuses) {
    ChoosePersonPanel::open(1);
    tapAt(centreOf(person()->getChild("btn_dice")));
    const std::string drawn = person()->lastName();
    // The box now differs from the last drawn name. Confirm has to judge the box, since falling
    // back to the drawn name would send something the player no longer sees.
    person()->nameBox()->enterText("x");
    confirm();
    EXPECT_EQ(lastToast(), lang("panel_login_txt_error"));
    EXPECT_EQ(person()->lastName(), drawn);
    EXPECT_EQ(rolesSent(), 0);
    // A new draw replaces the bad text, so the same confirm now goes through.
    tapAt(centreOf(person()->getChild("btn_dice")));
    confirm();
    EXPECT_EQ(rolesSent(), 1);
}

TEST_F(PortraitScreenTest, DiceNeverGivesTheSameNameTwiceInARow) {
    ChoosePersonPanel::open(2);
    engine::Node* dice = person()->getChild("btn_dice");
    // The button is shown at 0.7 of its size; the same check after the loop makes sure that
    // repeated taps do not change it for good.
    EXPECT_FLOAT_EQ(dice->scaleX(), 0.7f);
    std::string last = person()->nameBox()->text();
    std::set<std::string> seen{last};
    for (int i = 0; i < 40; ++i) {
        // Going from portrait 1 to 4 changes the given names from group 2 to group 3 halfway, and
        // the rule against repeats must hold across the switch.
        if (i == 20) tapPortrait(4);  // the other pair of lists
        tapAt(centreOf(dice));
        const std::string now = person()->nameBox()->text();
        EXPECT_NE(now, last) << "draw " << i;
        EXPECT_FALSE(now.empty());
        last = now;
        seen.insert(now);
    }
    EXPECT_FLOAT_EQ(dice->scaleX(), 0.7f);
    // Six families and six givens make 36 pairs per group, so more than ten different names in 40
    // draws is a modest demand.
    EXPECT_GT(seen.size(), 10u);
}

TEST_F(PortraitScreenTest, ServerVerdictClosesBothScreensOrKeepsThem) {
    ChooseCampPanel::open(2);
    // Confirming the camp opens the portrait screen on top of it, so both are open when the
    // verdict arrives.
    tap("btn_red", "btn_red");
    ASSERT_NE(person(), nullptr);
    confirm();
    ChooseSystem::onSetRole(2, "", 0, 0);  // name refused
    EXPECT_EQ(lastToast(), lang("panel_chooseperson_txt_windword"));
    // The overlay is hidden with a delay, so half a second passes before it is checked.
    seconds(0.5);
    EXPECT_FALSE(busy());
    ASSERT_NE(person(), nullptr);
    EXPECT_NE(ChooseCampPanel::instance(), nullptr);

    confirm();
    EXPECT_EQ(rolesSent(), 2);
    // Recording starts only here, so the list can hold only steps caused by the accepted role.
    logintest::PrologueSteps prologue;
    TutorialManager::setFirst(true);
    ChooseSystem::onSetRole(0, lastRole().name(), 201, 2);
    EXPECT_EQ(person(), nullptr);
    EXPECT_EQ(ChooseCampPanel::instance(), nullptr);
    // An empty layout name means that no other panel was left open either.
    EXPECT_EQ(topLayout(), "");
    EXPECT_EQ(prologue.steps, std::vector<int>{ChooseSystem::DEMO_FIRST});
}

}  // namespace
