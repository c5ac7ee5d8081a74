// The broadcast router and ticker: the idle tips of the home ticker, the queue's order, the
// routing of each broadcast kind on and off the camp-battle maps, the formatting of template
// slots, the made-up names of broadcasts, and server texts that are not clean UTF-8.

#include "social_env.h"

#include "campbattle/CampBattleSystem.h"
#include "engine/ClippingNode.h"
#include "engine/Label.h"
#include "campbattle/CampBattleUI.h"
#include "globalcampbattle/GlobalCampBattleSystem.h"
#include "globalcampbattle/GlobalCampBattleUI.h"
#include "platform/FileSystem.h"
#include "player/ItemDataLib.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "player/PlayerOptData.h"
#include "captains/CaptainTables.h"
#include "captains/JianZhangSystem.h"
#include "medals/MedalTables.h"
#include "parts/PartTables.h"
#include "social/BroadcastTables.h"
#include "social/SocialSeams.h"
#include "welfare/ActivitySystem.h"

#include "welfare.pb.h"

#include <fstream>

namespace {

using socialtest::SocialEnv;

// Fixture for the broadcast tests. The static helpers build the three message types the tests
// send: 1 for free text, 2 for a template filled from parameters, 3 for a tip. A message goes out
// through server().sendToAll, after which the tests play frames before looking, or through
// serverSends, whose effects are checked straight after the call. Results are read from the radio
// queue, the chat lists, the report lists or the labels on screen.
class RadioTest : public SocialEnv {
protected:
    void TearDown() override {
        SocialEnv::TearDown();
    }
    // The parameters keep the order they are given in, and that order is part of a template's
    // contract. It is not the order of the slots: template 32 takes the name first but shows it in
    // slot 2.
    static DseBroadcast templ(int id, std::vector<std::string> param) {
        DseBroadcast b;
        b.set_type(2);
        b.set_id(id);
        for (auto& p : param) b.add_param(p);
        return b;
    }
    static DseBroadcast plain(const std::string& text) {
        DseBroadcast b;
        b.set_type(1);
        b.set_content(text);
        return b;
    }
    // A tip carries neither text nor id. The client picks the row from its own tip table, which is
    // why tests that care about the row have to recover it with tipId().
    static DseBroadcast tip() {
        DseBroadcast b;
        b.set_type(3);
        return b;
    }
    // What the banner is showing: the head of the queue while it runs.
    static std::string showing() {
        // An empty string means either that no banner runs or that the queue is empty. The entry
        // on show stays at the head of the queue for its whole run, so reading the head is enough.
        const auto q = RadioSystem::queue();
        if (!RadioSystem::getRunFlag() || q.empty()) return "";
        const BroadcastEntry& e = q.front();
        if (e.serverType == 1) return "plain";
        if (e.serverType == 3) return "tip";
        return "template " + std::to_string(e.id);
    }
    // The rows of the tip table a queued tip came from, by its pieces.
    static int tipId(const BroadcastEntry& e) {
        // The row is recognised by comparing the split text. Should two rows hold equal pieces,
        // the first in the table's order is returned.
        for (const auto& [id, row] : SystemCastDataLib::getDataContent())
            if (SystemCastDataLib::getContent(id) == e.pieces) return id;
        // 0 stands for no match, so a table used with this helper should not give a row the id 0.
        return 0;
    }
    // The server's opening message, as the server sends it after the player record.
    void serverDays(double days) {
        // Fractions of a day count: 4.5 days become 388800 seconds before the server's present
        // time. The subtraction is done in long long and narrowed to the field's 32 bits at the
        // end.
        DseStartServerActivity m;
        m.add_startserveractivity()->set_starttime(
            static_cast<std::int32_t>(PlayerOptData::getOldServerTime() - static_cast<long long>(days * 86400)));
        serverSends(m);
    }
};

TEST_F(RadioTest, AnIdleTipTakesTheEmptyHomeTickerAndAnotherFollowsAfterItsTwentySeconds) {
    ASSERT_TRUE(playUntil([] { return RadioSystem::getRunFlag(); }, 40)) << "a tip within a second or so";
    EXPECT_EQ(showing(), "tip");
    engine::Node* strip = BaseUI::getHuadong();
    ASSERT_EQ(strip->children().size(), 1u);
    // A weak pointer does not keep the banner alive. That lets the later check tell a destroyed
    // banner from one that was merely taken off the strip but is still held somewhere.
    const std::weak_ptr<engine::Node> first = strip->children()[0];
    // The extra half second puts the checks inside the second tip's run instead of on the moment
    // of the change.
    playSeconds(RadioSystem::SCROLL_SECONDS + 0.5);
    EXPECT_EQ(showing(), "tip");
    ASSERT_EQ(strip->children().size(), 1u);
    EXPECT_TRUE(first.expired()) << "the first banner is gone";
    EXPECT_EQ(RadioSystem::queue().size(), 1u);
}

// A broadcast longer than the strip scrolls on one line, and only the strip shows it.
TEST_F(RadioTest, ALongBroadcastScrollsOnOneLineWithinTheStrip) {
    // The test starts from a known state, a tip on show. The text sent next has to wait for the
    // end of that run, hence the full scroll time played before looking for it.
    ASSERT_TRUE(playUntil([] { return showing() == "tip"; }, 40));
    const std::string text = "Maintenance tomorrow at 06:00 server time: every port closes for an hour, "
                             "and the fleets at sea come home first.";
    server().sendToAll(plain(text));
    playSeconds(RadioSystem::SCROLL_SECONDS + 0.5);
    ASSERT_EQ(showing(), "plain");
    engine::Node* strip = BaseUI::getHuadong();
    auto* banner = toolkit::findWidget<engine::Label>(strip, "radio");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->lines().size(), 1u);
    EXPECT_EQ(banner->lines().front().text, text);
    auto* clip = dynamic_cast<engine::ClippingNode*>(banner->parent());
    ASSERT_NE(clip, nullptr);
    const engine::Size s = strip->contentSize();
    // The strip's own rectangle is carried into world coordinates by its transform, so the
    // comparison holds wherever the strip sits and however it is scaled.
    EXPECT_EQ(clip->worldClippingRegion(), strip->nodeToWorldTransform().applyToRect({0, 0, s.width, s.height}));
}

TEST_F(RadioTest, TheQueueGoesBySmallerPriorityFirstAndTheEntryShownLeavesItOnce) {
    // The entry being shown keeps the head whatever arrives. The three messages are sent with
    // priorities 100, 5 and 2 and must line up behind the tip as 2, 5, 100.
    ASSERT_TRUE(playUntil([] { return showing() == "tip"; }, 40));
    server().sendToAll(plain("Double gold"));   // priority 100
    server().sendToAll(templ(4, {"Isolde Marr", "3"}));  // 5
    server().sendToAll(templ(9, {"Tobin Crane"}));       // 2
    play(10);
    std::vector<std::string> order;
    // Templates are noted by id and the others by type, so in the expected order "3" is the tip
    // and "1" the plain text, while "9" and "4" are templates.
    for (const BroadcastEntry& e : RadioSystem::queue()) order.push_back(e.serverType == 2 ? std::to_string(e.id) : std::to_string(e.serverType));
    EXPECT_EQ(order, (std::vector<std::string>{"3", "9", "4", "1"}));

    playSeconds(RadioSystem::SCROLL_SECONDS);
    EXPECT_EQ(showing(), "template 9");
    playSeconds(RadioSystem::SCROLL_SECONDS);
    EXPECT_EQ(showing(), "template 4");
    // At this point the queue is template 4, on show, then the plain text. The new entry has to go
    // between them: placed before the head, it would be mistaken for the one on show, and template
    // 4 would still be waiting when the run ends.
    serverSends(templ(9, {"Hale Everett"}));  // smaller than the one scrolling: next, and 4 is not shown again
    playSeconds(RadioSystem::SCROLL_SECONDS);
    EXPECT_EQ(showing(), "template 9");
    playSeconds(RadioSystem::SCROLL_SECONDS);
    EXPECT_EQ(showing(), "plain");
}

TEST_F(RadioTest, EachBroadcastKindGoesToTheBannerTheChatsAndTheReportsItBelongsTo) {
    // With a banner already running there is no idle ticker for a tip to fill on its own while the
    // cases count the queue.
    ASSERT_TRUE(playUntil([] { return RadioSystem::getRunFlag(); }, 40));
    // The camp battle's or the cross-server battle's HUD is built over the harbour when a case
    // needs it.
    enum Hud { HOME, CAMP, GLOBAL };
    Hud hud = HOME;
    std::unique_ptr<CampBattleUI> campHud;
    std::unique_ptr<GlobalCampBattleUI> globalHud;
    // Each flag says whether the message adds exactly one entry to that list; false means the list
    // must not change. Template 13 shows the routing best: on the camp map it reaches the queue,
    // the camp chat and the camp reports, on the cross-server map the global counterparts, and at
    // home the queue alone. For template 15 the third parameter decides: 31 reaches banner and
    // chat, 30 leaves just the report.
    struct Case {
        Hud hud;
        DseBroadcast msg;
        bool queued, world, camp, global, campReport, globalReport;
    } cases[] = {
        {CAMP, plain("Double gold"), false, false, false, false, false, false},
        {CAMP, tip(), false, false, false, false, false, false},
        {CAMP, templ(1, {"Isolde Marr", "2", "1"}), false, false, false, false, false, false},
        {CAMP, templ(13, {"Tobin Crane", "1", "3", "12"}), true, false, true, false, true, false},
        {CAMP, templ(11, {"3", "Tobin Crane", "1", "10", "20", "0"}), false, false, false, false, true, false},
        {CAMP, templ(17, {}), false, false, false, false, false, false},
        {CAMP, templ(15, {"Tobin Crane", "1", "31", "0"}), true, false, true, false, true, false},
        {CAMP, templ(15, {"Tobin Crane", "1", "30", "0"}), false, false, false, false, true, false},
        {GLOBAL, templ(13, {"Tobin Crane", "2", "3", "12"}), true, false, false, true, false, true},
        {HOME, templ(13, {"Tobin Crane", "1", "3", "12"}), true, false, false, false, false, false},
        {HOME, templ(4, {"Isolde Marr", "3"}), true, true, false, false, false, false},
        {HOME, plain("Double gold"), true, true, false, false, false, false},
        {HOME, tip(), true, false, false, false, false, false},
    };
    // The cases share one client and run in table order, so a HUD is kept while consecutive cases
    // need it. The order matters: going from CAMP to GLOBAL takes the camp HUD down before the
    // other is built, whereas a CAMP case placed after a GLOBAL one would have both standing for a
    // moment.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.msg.ShortDebugString() + " hud " + std::to_string(c.hud));
        hud = c.hud;
        if (hud == CAMP && !campHud) campHud = std::make_unique<CampBattleUI>();
        if (hud != CAMP && campHud) {
            campHud->clear();
            campHud.reset();
        }
        if (hud == GLOBAL && !globalHud) globalHud = std::make_unique<GlobalCampBattleUI>();
        if (hud != GLOBAL && globalHud) {
            globalHud->clear();
            globalHud.reset();
        }
        // Entries pile up from case to case, so the sizes are taken anew right before each message
        // and the checks compare differences, not totals.
        const size_t reports = CampBattleSystem::battle().getBattleReportList(0).size();
        const size_t globalReports = GlobalCampBattleSystem::battle().getBattleReportList(0).size();
        const size_t queued = RadioSystem::queue().size(), world = ChatOptData::getWorldChat().size(),
                     camp = ChatOptData::getCampChat().size(), global = ChatOptData::getGlobalCampChat().size();
        serverSends(c.msg);
        EXPECT_EQ(RadioSystem::queue().size(), queued + (c.queued ? 1 : 0));
        EXPECT_EQ(ChatOptData::getWorldChat().size(), world + (c.world ? 1 : 0));
        EXPECT_EQ(ChatOptData::getCampChat().size(), camp + (c.camp ? 1 : 0));
        EXPECT_EQ(ChatOptData::getGlobalCampChat().size(), global + (c.global ? 1 : 0));
        EXPECT_EQ(CampBattleSystem::battle().getBattleReportList(0).size(), reports + (c.campReport ? 1 : 0));
        EXPECT_EQ(GlobalCampBattleSystem::battle().getBattleReportList(0).size(), globalReports + (c.globalReport ? 1 : 0));
    }
    // The chat keeps its own copy of an entry: the banner's queue may change without touching it.
    const ChatRecord& line = ChatOptData::getWorldChat().back();
    // The last world line comes from the plain text at home: the tip sent after it goes to the
    // banner without reaching any chat.
    ASSERT_TRUE(line.isRadio && line.data);
    EXPECT_EQ(line.data->text, "Double gold");
    EXPECT_EQ(line.data->priority, RadioSystem::PLAIN_PRIORITY);
}

TEST_F(RadioTest, AfterTheFourthDayOnlyTheTipsOfARunningServerAppear) {
    // Gives the ids of the rows marked isSys 1 that turn up among 60 tips for a server opened that
    // many days ago. The number of draws is high so that a permitted group is very unlikely to be
    // missed by chance.
    const auto drawn = [this](double days) {
        serverDays(days);
        // Tips of the previous round may still be queued and were drawn under another day, so they
        // must go before the new ones are counted.
        RadioSystem::clearList();
        for (int i = 0; i < 60; ++i) server().sendToAll(tip());
        play(20);
        std::set<int> sys;
        for (const BroadcastEntry& e : RadioSystem::queue())
            if (const SystemCastRow* row = SystemCastDataLib::getDataContentById(tipId(e)); row && row->isSys == 1)
                sys.insert(row->id);
        return sys;
    };
    // The limit lies between the two ages tested: 3.9 days still allow the marked rows and 4.5
    // days no longer do.
    EXPECT_TRUE(drawn(4.5).empty());
    EXPECT_FALSE(drawn(3.9).empty());
    EXPECT_FALSE(drawn(0).empty()) << "on its first day any tip may be drawn";
    // The opening forgotten after a late day was known: it counts as day 0 again.
    serverDays(10);
    // Loading again drops the opening time that the line above set to ten days ago; the assertion
    // after it makes sure of that, since otherwise the draw would test a known late day.
    ActivitySystem::load();
    ASSERT_FALSE(ActivitySystem::getServerStartTime().has_value());
    RadioSystem::clearList();
    for (int i = 0; i < 60; ++i) server().sendToAll(tip());
    play(20);
    bool sys = false;
    for (const BroadcastEntry& e : RadioSystem::queue())
        sys |= SystemCastDataLib::getDataContentById(tipId(e))->isSys == 1;
    EXPECT_TRUE(sys) << "an unknown opening counts as day 0";
}

// A template piece that reads as a whole number beyond an int names no slot: it shows as written,
// in white, on the banner and in the chat, rather than as the slot its value wraps to (slot 1).
TEST_F(RadioTest, APieceNoIntHoldsShowsAsWritten) {
    const std::string locale = std::string(Config::LOCALLIZE_PATH) + "configLocalText.txt";
    const auto installed = platform::FileSystem::readText(locale);
    ASSERT_TRUE(installed.has_value());
    // The installed texts with template 4's text replaced (a later row wins; a blank line would
    // end the table).
    std::string texts = *installed;
    // Without a line end here the added row would be glued to the last row of the installed file.
    if (!texts.empty() && texts.back() != '\n') texts += '\n';
    writeFile(platform::FileSystem::writablePath() + "res/" + locale,
              texts + "Config_broadcast_5_4\t#1# climbed to rank #4294967297#\n");
    // The texts are reloaded first and the broadcast table after them, so that the table is read
    // with the replaced text in place.
    Config_LocaleText::init();
    BroadCastDataLib::processData(std::string(Config::CONFIG_PATH), "broadcast.txt");
    // The text is split at every "#", so what stood between a pair of marks lands at an odd index:
    // "1" at 1 and the large number at 3. The empty strings at both ends come from a text that
    // begins and ends with a mark.
    ASSERT_EQ(BroadCastDataLib::getContent(4), (std::vector<std::string>{"", "1", " climbed to rank ", "4294967297", ""}));
    serverSends(templ(4, {"Isolde Marr", "3"}));
    ASSERT_TRUE(playUntil([] { return showing() == "template 4"; }, 30 * 30)) << "after the tip on show";
    play(5);
    std::vector<std::string> banner;
    // A std::function is used because the lambda has to call itself. It visits a node before its
    // children and the children in order, which gives the labels in the order they were added.
    std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
        if (auto* l = dynamic_cast<engine::Label*>(n); l && !l->string().empty()) banner.push_back(l->string());
        for (const auto& child : n->children()) walk(child.get());
    };
    walk(BaseUI::getHuadong());
    // 4294967297 is 2^32 + 1, which would wrap to slot 1 and repeat the name. The second
    // parameter, "3", is absent because no piece of the replaced text names slot 2.
    EXPECT_EQ(banner, (std::vector<std::string>{"Isolde Marr", " climbed to rank ", "4294967297"}));
    const ChatRecord& line = ChatOptData::getWorldChat().back();
    ASSERT_TRUE(line.isRadio && line.data);
    openChat();
    std::vector<std::string> chat;
    // The same variable takes a new body for the chat. As it is captured by reference, the
    // recursive call runs this new body too. Labels drawn in black are left out here.
    walk = [&](engine::Node* n) {
        if (auto* l = dynamic_cast<engine::Label*>(n); l && !l->string().empty() && l->color() != engine::Colors::Black)
            chat.push_back(l->string());
        for (const auto& child : n->children()) walk(child.get());
    };
    List* world = ChatPanel::list(ChatOptData::WORLD);
    ASSERT_NE(world, nullptr);
    ListItem* cell = nullptr;
    for (const auto& d : world->getDisplayItems())
        if (d.item && d.index == static_cast<int>(ChatOptData::getWorldChat().size())) cell = d.item;
    // Item indexes in the chat list count from 1, so the newest line is the one whose index equals
    // the number of records.
    ASSERT_NE(cell, nullptr);
    walk(toolkit::findWidget(cell->view().get(), "radio"));
    EXPECT_EQ(chat, (std::vector<std::string>{"Isolde Marr", " climbed to rank ", "4294967297"}));
}

TEST_F(RadioTest, WithNoTipAllowedTheHomeTickerStaysEmpty) {
    // A tip table of new-server tips only, on the server's tenth day.
    const std::string folder = writableDir() + "tips/";
    writeFile(folder + "systembroadcast.txt",
              "id\tcontent\tparam\tcolor\tisSys\nint\tval\tval\tval\tint\n3\t\t\t|00f82f\t1\n4\t\t\t|ffc12c\t1\n");
    // Both rows are marked isSys 1, so once the server is past its first days the table has
    // nothing left to draw from.
    SystemCastDataLib::processData(folder, "systembroadcast.txt");
    ASSERT_EQ(SystemCastDataLib::getDataContent().size(), 2u);
    SceneSystem::clearScene();  // the banner of the old table goes
    // The day is told while no scene stands. The home ticker built next then knows it before it
    // looks for its first tip.
    serverDays(10);
    SceneSystem::initBaseScene();
    ASSERT_TRUE(playUntil([] { return BaseUI::getHuadong() != nullptr; }));
    // Three seconds are well beyond the second or so in which an idle tip otherwise appears.
    playSeconds(3);
    EXPECT_FALSE(RadioSystem::getRunFlag());
    EXPECT_TRUE(RadioSystem::queue().empty());
    EXPECT_TRUE(BaseUI::getHuadong()->children().empty());
    // A tip asked for by the server is dropped as well when no row is allowed, and leaves no empty
    // entry in the queue.
    serverSends(tip());
    EXPECT_TRUE(RadioSystem::queue().empty());
}

// A colour of the tables is six hex digits, either case; a sign, a blank, "0x", a digit too few or
// anything after the six draw the slot in white.
TEST_F(RadioTest, ASlotColourIsSixHexDigitsAndAnythingElseDrawsWhite) {
    constexpr engine::Color3B white{255, 255, 255}, green{0x5C, 0xED, 0x2F};
    // The refused cells are ones a lenient number parser would take: it skips a leading blank,
    // accepts a sign or "0x", and stops quietly at the first character that is no digit.
    // "5CED2Fjunk" would then come out green, and "0x12ab" would pass a check of its length alone.
    const struct {
        const char* cell;
        engine::Color3B colour;
    } cases[] = {{"5CED2F", green}, {"5ced2f", green},  {"+5CED2", white},     {" 5CED2", white},
                 {"0x12ab", white}, {"5CED2", white},   {"5CED2Fjunk", white}, {"5CED2G", white}};
    const std::string folder = writableDir() + "tips/";
    const std::string slot = lang("Config_systembroadcast_2_1");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("colour \"") + c.cell + "\"");
        // The one tip of the table: its first slot in that colour.
        writeFile(folder + "systembroadcast.txt",
                  std::string("id\tcontent\tparam\tcolor\tisSys\nint\tval\tval\tval\tint\n1\t\t\t|") + c.cell + "\t0\n");
        // The order keeps the previous colour out: the new table is read first, then the old
        // banner and the queued tips go, and the scene built last draws its first tip from the new
        // table.
        SystemCastDataLib::processData(folder, "systembroadcast.txt");
        SceneSystem::clearScene();
        RadioSystem::clearList();
        SceneSystem::initBaseScene();
        // A queued tip is not yet a drawn one, so the wait also asks for a child on the strip; the
        // search below needs the labels to exist.
        ASSERT_TRUE(playUntil([] { return showing() == "tip" && BaseUI::getHuadong() && !BaseUI::getHuadong()->children().empty(); }, 90));
        const engine::Label* drawn = nullptr;
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            // The slot is found by its text, as the banner has a label for each piece and the
            // others may have colours of their own.
            if (auto* l = dynamic_cast<engine::Label*>(n); l && l->string() == slot) drawn = l;
            for (const auto& child : n->children()) walk(child.get());
        };
        walk(BaseUI::getHuadong());
        ASSERT_NE(drawn, nullptr) << "the slot on the banner";
        EXPECT_EQ(drawn->color(), c.colour);
    }
}

TEST_F(RadioTest, TemplateSlotsAreFormattedByTheirTemplate) {
    const auto partName = [](int id) {
        const PartRow* row = PartDataLib::getPartById(id);
        return row ? row->name : std::string("(no part)");
    };
    const auto captainName = [](int id) {
        const CaptainRow* row = CaptainDataLib::getDataBtId(id);
        return row ? row->name : std::string("(no captain)");
    };
    const auto medalName = [](int id) {
        const auto& kinds = MedalDecDataLib::getDataList();
        const auto kind = kinds.find(id);
        return kind != kinds.end() ? kind->second.name : std::string("(no medal)");
    };
    ASSERT_FALSE(partName(101).empty());
    ASSERT_FALSE(captainName(5013).empty());
    const std::string folder = writableDir() + "items/";
    // Two items that differ in quality alone, 6 and 4, show that the colour of an item slot
    // follows the item: template 3 leaves slot 2 without a colour for the first and gives ff2cfd
    // for the second.
    writeFile(folder + "item.txt", "id\tname\ttype\tquality\nint\tval\tint\tint\n9001\t\t3\t6\n9002\t\t3\t4\n");
    ItemDataLib::processData(folder, "item.txt");
    // A case lists just the slots and colours it checks. Parameters are rearranged and formatted
    // on the way: template 32 puts the second parameter, "7", in slot 1 and the name in slot 2,
    // and template 11 turns "10" and "20" into "-10" and "+20".
    struct Case {
        int id;
        std::vector<std::string> param;
        std::map<int, std::string> slots;
        std::map<int, std::string> colors;  // the slots checked, "" for none
    } cases[] = {
        {3, {"Isolde Marr", "9001", "7"}, {{1, "Isolde Marr"}, {2, lang("Config_item_1_9001")}, {3, ""}}, {{2, ""}}},
        {3, {"Isolde Marr", "9002", "7"}, {{1, "Isolde Marr"}}, {{2, "ff2cfd"}}},
        {1, {"Isolde Marr", "2", "1"}, {{2, lang("panel_shop_txt_spy_zj_name")}, {3, "Halcyon Blueprint"}}, {}},
        {5, {"Tobin Crane", "1001", "1100"}, {{2, "Halcyon"}, {3, "Meridian"}}, {}},
        {32, {"Tobin Crane", "7", "0", "3", "4"},
         {{1, "7"}, {2, "Tobin Crane"}, {3, lang("panel_laohuji_comment_12")}, {4, "3"}, {5, lang("panel_laohuji_comment_14")}},
         {}},
        {11, {"3", "Tobin Crane", "2", "10", "20", "0"},
         {{2, "Tobin Crane"}, {3, lang("panel_personinf_txt_camp_2")}, {4, "-10"}, {5, "+20"}}, {{3, "ff2729"}}},
        {16, {"Hale Everett", "4", "0", "50"}, {{2, "50" + lang("panel_reward_txt_comment_2")}}, {}},
        {9, {"Tobin Crane"}, {{1, "Tobin Crane"}}, {}},
        // Parts and captains are named from their own tables.
        {28, {"Tobin Crane", "101"}, {{2, partName(101)}}, {}},
        {43, {"Tobin Crane", "5013", "2"}, {{2, captainName(5013)}, {3, JianZhangSystem::getJunxian(2).value_or("")}}, {}},
        {35, {"Tobin Crane", "40501"}, {{2, medalName(40501)}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        std::map<int, std::string> color;
        const BroadcastRow* row = BroadCastDataLib::getDataContentById(c.id);
        ASSERT_NE(row, nullptr);
        // Slots count from 1 while the row's colours count from 0, hence the shift by one.
        for (size_t i = 0; i < row->color.size(); ++i) color[static_cast<int>(i) + 1] = row->color[i];
        // The colour map goes in with the table's colours and is changed by the call, so it must
        // be filled before and read after.
        const auto slots = RadioSystem::getParam(c.param, c.id, color);
        for (const auto& [slot, text] : c.slots) {
            auto it = slots.find(slot);
            ASSERT_NE(it, slots.end()) << "slot " << slot;
            EXPECT_EQ(it->second, text) << "slot " << slot;
        }
        for (const auto& [slot, hex] : c.colors) {
            // A slot missing from the map and one with an empty colour mean the same here, so
            // either satisfies an expected "".
            auto it = color.find(slot);
            EXPECT_EQ(it == color.end() ? "" : it->second, hex) << "colour " << slot;
        }
    }
}

TEST_F(RadioTest, AMadeUpNameIsFoundInsideATextAndShowsTheLevelOfTheServersDay) {
    // The whole made-up name has to occur in the text, with anything around it; a part of the
    // name, as in the next line, is not enough.
    EXPECT_TRUE(FakeBroadcastNameDataLib::CheckName("xxMarlow Teagueyy"));
    EXPECT_FALSE(FakeBroadcastNameDataLib::CheckName("Marlow"));
    const long long now = PlayerOptData::getOldServerTime();
    const std::pair<double, int> days[] = {{1.5, 14}, {39.5, 31}, {0.2, 8}};  // Lv2, Lv5, Lv1 of the row
    for (const auto& [day, level] : days) {
        // The level depends on the server's age, so the opening is moved for each pair: 0.2 days
        // is 17280 seconds ago and gives level 8, 1.5 days gives 14 and 39.5 days gives 31.
        PlayerOptData::setserverstarttime(now - static_cast<long long>(day * 86400));
        const auto found = FakeBroadcastNameDataLib::GetFakeDataByName("ask Marlow Teague");
        ASSERT_TRUE(found.has_value());
        ASSERT_EQ(found->recommandlist.size(), 1u);
        const FakePlayer& p = found->recommandlist[0];
        EXPECT_EQ(p.level, level) << day;
        // The result holds the bare name, without the "ask " that stood before it in the searched
        // text.
        EXPECT_EQ(p.name, "Marlow Teague");
        EXPECT_EQ(p.uid, "0");
        EXPECT_EQ(p.head, 103);
        EXPECT_TRUE(p.isfake);
    }
}

TEST_F(RadioTest, ServerTextsWithFourByteOrBrokenCharactersAreSteppedWithoutLosingAByte) {
    openChat();
    // A ship emoji (4 bytes), a 3-byte character cut short, a stray continuation byte: long enough
    // for the chat line's block to wrap.
    std::string name;
    // Each round adds 11 bytes, so the name is 330 bytes long and holds all three kinds of unusual
    // character thirty times.
    for (int i = 0; i < 30; ++i) name += "\xF0\x9F\x9A\xA2 \xE2\x82 x\x80 ";
    serverSends(templ(9, {name}));
    const ChatRecord& r = ChatOptData::getWorldChat().back();
    ASSERT_TRUE(r.isRadio);
    ListItem* cell = cellOf(ChatOptData::WORLD, static_cast<int>(ChatOptData::getWorldChat().size()));
    ASSERT_NE(cell, nullptr);
    std::string joined;
    int pieces = 0;
    std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
        if (auto* l = dynamic_cast<engine::Label*>(n); l && l->color() != engine::Colors::Black) {
            joined += l->string();
            ++pieces;
            // Plain char may be signed, in which case bytes from 0x80 up would be negative and
            // never equal the constants below. An empty label counts as 0 and is skipped by the
            // checks.
            const auto first = static_cast<unsigned char>(l->string().empty() ? 0 : l->string()[0]);
            if (!l->string().empty()) {
                EXPECT_FALSE(first == 0x82) << "a piece begins inside the broken character";
            }
            // Bytes of the form 10xxxxxx continue a character. The stray 0x80 is the one such byte
            // that may begin a piece, as it stands alone in the name; 0x9F, 0x9A or 0xA2 here
            // would mean that the wrapping had cut the emoji.
            if (!l->string().empty() && (first & 0xC0) == 0x80) {
                EXPECT_EQ(first, 0x80);
            }
        }
        for (const auto& c : n->children()) walk(c.get());
    };
    walk(toolkit::findWidget(cell->view().get(), "radio"));
    EXPECT_GT(pieces, 2) << "the block wrapped";
    // The first three bytes dropped from the template's text are its slot mark, in whose place the
    // name stands. Comparing the joined pieces byte for byte shows that wrapping neither loses nor
    // repeats anything.
    EXPECT_EQ(joined, name + lang("Config_broadcast_5_9").substr(3));
    EXPECT_EQ(toolkit::findWidget(cell->view().get(), "radio")->position().y, 26);
}

}  // namespace
