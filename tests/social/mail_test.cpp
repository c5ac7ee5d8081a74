// Mail as the player meets it: the home HUD's mail button opens the system tab once the list
// arrives; letters are answered from it, battle reports replayed, attachments claimed on the
// other tab. The stand-in keeps the lists and answers every request.

#include "mail_env.h"

#include "battle/BattleSystem.h"
#include "frame/Toasts.h"
#include "platform/Log.h"
#include "player/ItemDataLib.h"
#include "toolkit/SceneSystem.h"

namespace {

using socialtest::MailEnv;

class MailTest : public MailEnv {
protected:
    // The server's clock stands at 15:30 of its zone: the ages of the scenario's mails (up to a
    // day) read the same whatever the hour the tests run at.
    nlohmann::json chatScenario() const override {
        nlohmann::json s = MailEnv::chatScenario();
        s["auth"]["time"] = 1773127800;  // 2026-03-10 15:30:00 at UTC+8
        return s;
    }
    List* mailList() { return EmailPanel::instance() ? EmailPanel::instance()->list() : nullptr; }
    void tab(const char* group) { pressIn(EmailPanel::instance()->layout(), group, "btn"); }
    // The mail open, and the reply dialog of Isolde Marr's letter from its reply button.
    void openReply() {
        openMail();
        ListItem* letter = cellWith(mailList(), "txt_title", lang("ui_main_mail_title", "Isolde Marr"));
        ASSERT_NE(letter, nullptr);
        pressIn(letter->view().get(), "btn_reply", "btn_blue");
        ASSERT_NE(GuildAlertInput::instance(), nullptr);
    }
};

// The clip of a body holds every letter the wrapper puts on a line, which may end with the letter
// that carried it past the body's width: the stock welcome mail shows each of its lines whole.
TEST_F(MailTest, TheWelcomeMailShowsEveryLetterOfItsLines) {
    openMail();
    ListItem* welcome = cellWith(mailList(), "txt_title", "Welcome aboard");
    ASSERT_NE(welcome, nullptr);
    const auto shown = drawnLines(welcome->view().get());
    ASSERT_GE(shown.size(), 2u);
    std::string joined;
    for (const DrawnLine& l : shown) {
        EXPECT_FALSE(l.cut) << "\"" << l.text << "\" is cut";
        joined += l.text;
    }
    EXPECT_EQ(joined, body(welcome->view().get()));
}

TEST_F(MailTest, TheMailButtonOpensTheSystemTabNewestFirstWithReplayAndReply) {
    EXPECT_EQ(EmailOptData::GetporpData().size(), 2u) << "the attachment list comes with the login";
    EXPECT_TRUE(EmailOptData::GetsysData().empty());
    openMail();
    EXPECT_EQ(topLayout(), "panel_email");
    EXPECT_EQ(EmailPanel::instance()->tab(), EmailPanel::TAB_SYS);
    EXPECT_EQ(column(mailList(), "txt_title"),
              (std::vector<std::string>{"Harbour notice", lang("ui_main_mail_title", "Isolde Marr"), "Arena report",
                                        "Welcome aboard"}));
    EXPECT_EQ(EmailPanel::instance()->rows().size(), 4u);
    std::vector<ListItem*> rows = cells(mailList());
    ASSERT_GE(rows.size(), 3u);
    // A free-text mail: its body as written; a letter: the reply button; a report: the replay.
    EXPECT_EQ(body(rows[0]->view().get()), "The regatta starts on Friday.");
    EXPECT_EQ(text(rows[0]->view().get(), "comment_1"), lang("panel_mail_txt_min", 5));
    EXPECT_FALSE(shown(rows[0]->view().get(), "btn_red"));
    EXPECT_FALSE(shown(rows[0]->view().get(), "btn_reply"));
    EXPECT_EQ(body(rows[1]->view().get()), "Meet me tonight.");
    EXPECT_TRUE(shown(rows[1]->view().get(), "btn_reply"));
    EXPECT_EQ(body(rows[2]->view().get()), "Hale Everett attacked your fleet and was driven off. Report 7001.");
    EXPECT_TRUE(shown(rows[2]->view().get(), "btn_red"));
    EXPECT_EQ(text(rows[2]->view().get(), "comment_1"), lang("panel_mail_txt_hour_min", 1, 30));
    EXPECT_FALSE(shown(EmailPanel::instance()->getChild("btn_all"), "flag"));
}

TEST_F(MailTest, ClaimingAttachmentsFillsTheBagAndStampsTheMail) {
    openMail();
    tab("btn_box");
    EXPECT_EQ(EmailPanel::instance()->tab(), EmailPanel::TAB_PROP);
    EXPECT_TRUE(shown(EmailPanel::instance()->getChild("btn_box"), "flag")) << "two mails carry attachments";
    ListItem* supply = cellWith(mailList(), "txt_title", "Supply crate");
    ASSERT_NE(supply, nullptr);
    EXPECT_EQ(body(supply->view().get()), "Supplies for Captain Ardent: Training shells.");
    EXPECT_EQ(text(supply->view().get(), "item_name"), "Training shells");
    EXPECT_EQ(text(supply->view().get(), "txt_num"), "3");
    const int shellsBefore = WarehouseOptData::getBagitemById(1401) ? WarehouseOptData::getBagitemById(1401)->serverData.count : 0;

    // One mail: its attachment goes to the bag and the mail turns to the claimed stamp.
    pressIn(supply->view().get(), "btn_red", "btn_red");
    EXPECT_TRUE(toasted(lang("panel_mail_txt_wind_1")));
    ASSERT_TRUE(playUntil([&] { return shown(supply->view().get(), "hav_flag"); }));
    EXPECT_EQ(text(toolkit::findWidget(supply->view().get(), "hav_flag"), "comment"), lang("panel_mail_txt_porped"));
    EXPECT_FALSE(shown(supply->view().get(), "btn_red"));
    EXPECT_TRUE(shown(EmailPanel::instance()->getChild("btn_box"), "flag")) << "one mail still carries attachments";

    // A mail of two attachments gives both.
    ListItem* reward = cellWith(mailList(), "txt_title", "Arena reward");
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(text(reward->view().get(), "item_name"), "Advance core") << "the first attachment only";
    EXPECT_FALSE(shown(reward->view().get(), "item_count"));
    pressIn(reward->view().get(), "btn_red", "btn_red");
    ASSERT_TRUE(playUntil([&] { return shown(reward->view().get(), "hav_flag"); }));
    ASSERT_TRUE(playUntil([] { return WarehouseOptData::getBagitemById(1246) != nullptr; }));
    EXPECT_EQ(WarehouseOptData::getBagitemById(1401)->serverData.count, shellsBefore + 5);
    EXPECT_FALSE(shown(EmailPanel::instance()->getChild("btn_box"), "flag"));

    // Claimed already: the server refuses with 1.
    SocketSender::GetMailProp("p1");
    EXPECT_TRUE(toasted(lang("panel_mail_txt_wind_2")));
}

// A quick second tap on Claim sends no second claim: every claim button is locked, and looks it,
// until the claim's reply, so the player reads one toast, not the success under a refusal.
TEST_F(MailTest, ADoubleTapOnClaimSendsOneClaimAndTheButtonsWaitForItsReply) {
    openMail();
    tab("btn_box");
    const auto claim = [this](const char* title) {
        ListItem* row = cellWith(mailList(), "txt_title", title);
        engine::Node* group = row ? toolkit::findWidget(row->view().get(), "btn_red") : nullptr;
        return group ? toolkit::findWidget<engine::Button>(group, "btn_red") : nullptr;
    };
    ASSERT_NE(claim("Supply crate"), nullptr);
    ASSERT_NE(claim("Arena reward"), nullptr);
    // Two taps within one frame, before the first claim has gone out.
    const engine::Vec2 at = testsupport::boxCentre(claim("Supply crate"));
    auto& touch = engine::Director::instance().touchDispatcher();
    for (int i = 0; i < 2; ++i) {
        touch.began(at);
        touch.ended(at);
    }
    EXPECT_FALSE(claim("Supply crate")->isEnabled());
    EXPECT_FALSE(claim("Arena reward")->isEnabled()) << "every claim waits for the reply";
    EXPECT_EQ(claim("Arena reward")->color(), (engine::Color3B{128, 128, 128})) << "and looks it";
    EXPECT_TRUE(toasted(lang("panel_mail_txt_wind_1")));
    ASSERT_TRUE(playUntil([&] { return claim("Arena reward") && claim("Arena reward")->isEnabled(); }));
    play(30);
    EXPECT_EQ(sent("DceGetMailProp"), 1);
    int results = 0;
    for (const auto& t : GlobalSystem::liveToasts())
        if (auto* words = t->getChildByName<engine::Label>("text"))
            for (int res = 1; res <= 3; ++res) results += words->string() == lang("panel_mail_txt_wind_" + std::to_string(res));
    EXPECT_EQ(results, 1) << "one claim, one result";
}

// The claim's reply is lost with the connection (the server drops it instead of answering): the
// claim buttons come back once the client has connected again, on which that reply can no longer
// come, and the next tap claims.
TEST_F(MailTest, AClaimWhoseReplyIsLostIsEnabledAgainByTheNextConnection) {
    openMail();
    tab("btn_box");
    const auto supply = [this] { return cellWith(mailList(), "txt_title", "Supply crate"); };
    ASSERT_NE(supply(), nullptr);
    testsupport::dropOnNext(server(), ID_DceGetMailProp);
    pressIn(supply()->view().get(), "btn_red", "btn_red");
    ASSERT_TRUE(playUntil([] { return sent("DceGetMailProp") == 1; }));
    EXPECT_FALSE(enabled(supply()->view().get(), "btn_red", "btn_red"));
    ASSERT_TRUE(playUntil([&] { return EmailPanel::instance() && supply() && enabled(supply()->view().get(), "btn_red", "btn_red"); },
                          30 * 15))
        << "still locked after the client connected again";
    settle();
    pressIn(supply()->view().get(), "btn_red", "btn_red");
    EXPECT_TRUE(toasted(lang("panel_mail_txt_wind_1"))) << "the second tap";
    ASSERT_TRUE(playUntil([&] { return shown(supply()->view().get(), "hav_flag"); }));
    EXPECT_EQ(sent("DceGetMailProp"), 2);
}

TEST_F(MailTest, ALetterIsAnsweredFromTheMailAndTheFriendsLetterArrives) {
    ASSERT_NO_FATAL_FAILURE(openReply());
    GuildAlertInput* dialog = GuildAlertInput::instance();
    EXPECT_EQ(text(dialog->layout(), "title"), lang("panel_friends_show_panel_btn_txt_5", "Isolde Marr"));
    EXPECT_EQ(text(dialog->confirm(), "txt_name"), lang("panel_chat_send"));
    EXPECT_EQ(text(dialog->layout(), "des"), lang("panel_friends_send_mail_limit"));

    // Nothing written: the toast, and the dialog stays.
    pressIn(dialog->layout(), "confirm", "btn_red");
    EXPECT_EQ(lastToast(), lang("ui_main_mail_content_null"));
    ASSERT_EQ(GuildAlertInput::instance(), dialog);
    EXPECT_EQ(received("DceSendMail"), 0);

    // A letter of 60 characters is taken whole, a 61st is not; punctuation is allowed.
    const std::string sixty = "Fair winds, captain! See you at the ports (north) at nine?ok";
    ASSERT_EQ(sixty.size(), 60u);
    dialog->txt_comment()->beginEditing();
    dialog->txt_comment()->typeText(sixty + "X");
    dialog->txt_comment()->endEditing();
    EXPECT_EQ(text(dialog->layout(), "des"), sixty);
    const size_t before = EmailOptData::GetsysData().size();
    const auto letters = testsupport::recordRequests<DceSendMail>(server(), ID_DceSendMail);
    pressIn(dialog->layout(), "confirm", "btn_red");
    EXPECT_EQ(GuildAlertInput::instance(), nullptr);
    EXPECT_TRUE(toasted(lang("ui_main_mail_send")));
    // The letter reached the server as written, to her.
    ASSERT_EQ(letters->size(), 1u);
    EXPECT_EQ((*letters)[0].uid(), "20001");
    EXPECT_EQ((*letters)[0].text(), sixty);
    // Her answer comes as a new letter, listed at the top.
    ASSERT_TRUE(playUntil([&] { return EmailOptData::GetsysData().size() == before + 1; }));
    play(5);
    EXPECT_TRUE(CanUseSystem::getMailUseFlag());
    EXPECT_EQ(column(mailList(), "txt_title").front(), lang("ui_main_mail_title", "Isolde Marr"));
    EXPECT_EQ(body(cells(mailList()).front()->view().get()), "Fair winds, captain!");
}

// While the player types, the box shows the entry and nothing is drawn under it: the hint at the
// first edit, the accepted text when editing it again.
TEST_F(MailTest, WhileALetterIsTypedTheBoxShowsTheEntryAndNothingUnderIt) {
    ASSERT_NO_FATAL_FAILURE(openReply());
    GuildAlertInput* dialog = GuildAlertInput::instance();
    engine::Node* des = toolkit::findWidget(dialog->layout(), "des");
    engine::EditBox* box = dialog->txt_comment();
    ASSERT_NE(des, nullptr);
    ASSERT_NE(box, nullptr);
    for (const char* entry : {"Fair winds", "Fair winds, captain"}) {
        SCOPED_TRACE(entry);
        press(box);  // a tap on the box begins editing
        ASSERT_TRUE(box->isEditing());
        box->typeText(entry);
        EXPECT_TRUE(box->isVisibleInTree());
        EXPECT_EQ(box->displayLabel().string(), entry);
        EXPECT_FALSE(des->isVisible());
        box->endEditing();
        EXPECT_TRUE(des->isVisible());
        EXPECT_EQ(text(dialog->layout(), "des"), entry);
    }
    // Editing again starts from the accepted text, in the box.
    press(box);
    EXPECT_EQ(box->displayLabel().string(), "Fair winds, captain");
    EXPECT_TRUE(box->isVisibleInTree());
    EXPECT_FALSE(des->isVisible());
    box->endEditing();
}

TEST_F(MailTest, LettersTheServerRefusesAreToldAndASecondDialogTakesNoAddressee) {
    struct Case {
        const char* uid;
        const char* text;
        const char* toast;
    } cases[] = {
        {"20003", "Hello", "ui_main_mail_no_friend"},
        {"99999", "Hello", "ui_main_mail_no_player"},
    };
    for (const Case& c : cases) {
        FriendSendMessage::openMessage(c.uid, "Someone");
        ASSERT_NE(GuildAlertInput::instance(), nullptr);
        GuildAlertInput::instance()->txt_comment()->enterText(c.text);
        pressIn(GuildAlertInput::instance()->layout(), "confirm", "btn_red");
        EXPECT_TRUE(toasted(lang(c.toast))) << c.uid;
        playSeconds(4);
    }
    // A second dialog while one is open opens nothing and keeps the first addressee.
    FriendSendMessage::openMessage("20001", "Isolde Marr");
    FriendSendMessage::openMessage("20002", "Tobin Crane");
    EXPECT_EQ(FriendSendMessage::uid(), "20001");
    EXPECT_EQ(text(GuildAlertInput::instance()->layout(), "title"), lang("panel_friends_show_panel_btn_txt_5", "Isolde Marr"));
}

TEST_F(MailTest, AReplayFromABattleReportEntersTheBattleAndClosesTheMailScreen) {
    openMail();
    ListItem* report = cellWith(mailList(), "txt_title", "Arena report");
    ASSERT_NE(report, nullptr);
    pressIn(report->view().get(), "btn_red", "btn_red");
    ASSERT_TRUE(playUntil([] { return BattleSystem::getBattleType() == BattleSystem::BATTLE_TYPE_EMAIL_REPLAY; }));
    EXPECT_TRUE(playUntil([] { return EmailPanel::instance() == nullptr; })) << "closed as the battle scene is built";
    ASSERT_TRUE(EmailSystem::pkg().has_value());
    EXPECT_EQ(EmailSystem::pkg()->id(), "7001");
    EXPECT_EQ(EmailSystem::atkInfo().name(), "Hale Everett");
    EXPECT_EQ(EmailSystem::defInfo().name(), "Captain Ardent");
    EXPECT_FALSE(EmailSystem::attackerWin());
    EXPECT_EQ(BattleSystem::getRoundCount(), 1);
}

TEST_F(MailTest, AnUnknownReportIsRefusedWithItsToast) {
    openMail();
    SocketSender::DceBattleReview("9999");
    EXPECT_TRUE(toasted(lang("panel_mail_txt_wind_4")));
    EXPECT_NE(EmailPanel::instance(), nullptr);
}

TEST_F(MailTest, ClosingTheMailScreenUnderAnotherPanelTakesOnlyItsOwnEntry) {
    openMail();
    ListItem* letter = cellWith(mailList(), "txt_title", lang("ui_main_mail_title", "Isolde Marr"));
    ASSERT_NE(letter, nullptr);
    pressIn(letter->view().get(), "btn_reply", "btn_blue");
    ASSERT_NE(GuildAlertInput::instance(), nullptr);
    // What a replay's start does: the mail screen goes, the dialog over it stays on top.
    EmailPanel::close();
    play(3);
    EXPECT_EQ(EmailPanel::instance(), nullptr);
    ASSERT_NE(GuildAlertInput::instance(), nullptr);
    EXPECT_EQ(BasePanel::topPanel(), GuildAlertInput::instance());
    EXPECT_EQ(BasePanel::Panel_Stack().size(), 1u);
}

}  // namespace

namespace {

// Mail as the server and other players may write it: a letter of 20,000 characters and a notice
// of 400 lines among short mails, and the arena reward's item named by an id past the range of an
// int (2^32 + 1246, which wraps to the item 1246 when narrowed without a check).
class ServerTextMailTest : public socialtest::MailEnv {
protected:
    nlohmann::json chatScenario() const override {
        nlohmann::json s = MailEnv::chatScenario();
        s["mail"]["sys"].push_back({{"id", "m7"}, {"mailid", 26}, {"ago", 100}, {"param", {"12", "4294968542"}}});
        s["mail"]["sys"].push_back(
            {{"id", "m5"}, {"mailid", 49}, {"ago", 1000}, {"param", {"20001", "Isolde Marr", longWords()}}});
        s["mail"]["sys"].push_back({{"id", "m6"}, {"mailid", 0}, {"ago", 1500}, {"text", "Long notice|" + manyLines()}});
        s["mail"]["prop"][1]["param"] = {"12", "4294968542"};
        return s;
    }
};

// Each body is cut at its box: neither covers the mails beside it.
TEST_F(ServerTextMailTest, ALongBodyStaysWithinItsMail) {
    openMail();
    const std::vector<ListItem*> rows = cells(EmailPanel::instance()->list());
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(text(rows[1]->view().get(), "txt_title"), "Harbour notice");
    EXPECT_EQ(body(rows[2]->view().get()), longWords());
    EXPECT_EQ(text(rows[3]->view().get(), "txt_title"), "Long notice");
    for (ListItem* row : rows) {
        SCOPED_TRACE(text(row->view().get(), "txt_title"));
        EXPECT_EQ(drawnOutside(row, {820, 110}), std::vector<std::string>{});
    }
    // The notice of 400 lines shows its first lines, from the top of its box.
    const auto shown = drawnLines(rows[3]->view().get());
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "row 0");
    EXPECT_EQ(shown[1].text, "row 1");
    EXPECT_FALSE(shown[0].cut);
}

TEST_F(ServerTextMailTest, AnItemIdNoIntHoldsShowsAsWrittenOnBothTabs) {
    ASSERT_NE(ItemDataLib::getItemById(1246), nullptr);
    const std::string shown = "For place 12 in the arena you receive 4294968542.";
    openMail();
    ListItem* sys = cellWith(EmailPanel::instance()->list(), "txt_title", "Arena reward");
    ASSERT_NE(sys, nullptr);
    EXPECT_EQ(body(sys->view().get()), shown);
    pressIn(EmailPanel::instance()->layout(), "btn_box", "btn");
    ListItem* prop = cellWith(EmailPanel::instance()->list(), "txt_title", "Arena reward");
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(body(prop->view().get()), shown);
}

}  // namespace
