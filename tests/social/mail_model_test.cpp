// The mail lists as the server's messages build them, through the running client: letters from
// blocked players, repeated and updated mails, template parameters, the replay flags of the ten
// newest reports, the ages of mails and the one-time rename reminder.

#include "mail_env.h"

#include "player/PlayerOptData.h"

namespace {

using socialtest::MailEnv;

// The server's clock stands at 2026-03-10 15:30:00 of its zone (UTC+8), that day's midnight 15.5 hours back.
constexpr long long kNow = 1773127800;
constexpr long long kMidnight = 1773072000;

class MailModelTest : public MailEnv {
protected:
    nlohmann::json chatScenario() const override {
        nlohmann::json s = MailEnv::chatScenario();
        s["auth"]["zone"] = 8;
        s["auth"]["time"] = kNow;
        return s;
    }
    static MailData mail(const std::string& id, int mailid, std::vector<std::string> params, long long ago = 60) {
        MailData m;
        m.set_id(id);
        m.set_mailid(mailid);
        m.set_time(static_cast<std::int32_t>(PlayerOptData::getOldServerTime() - ago));
        for (auto& p : params) m.add_paramlist(p);
        return m;
    }
    void list(int type, const std::vector<MailData>& mails) {
        DseMailList l;
        l.set_type(type);
        for (const MailData& m : mails) *l.add_maillist() = m;
        serverSends(l);
    }
    void add(int type, const MailData& m) {
        DseAddMail a;
        a.set_type(type);
        *a.mutable_mail() = m;
        serverSends(a);
    }
    static std::vector<std::string> ids(const std::vector<MailRecord>& list) {
        std::vector<std::string> out;
        for (const MailRecord& r : list) out.push_back(r.id);
        return out;
    }
};

TEST_F(MailModelTest, BlockedLettersAreLeftOutAsTheyArriveButUpdatesStillReplaceThem) {
    blackListed({"20003"});
    list(1, {mail("a", 49, {"20003", "Hale Everett", "Buy my blueprints"}), mail("b", 1, {"Captain"}),
             mail("c", 49, {"20001", "Isolde Marr", "Hello"})});
    EXPECT_EQ(ids(EmailOptData::GetsysData()), (std::vector<std::string>{"b", "c"}));
    add(1, mail("d", 49, {"20003", "Hale Everett", "Again"}));
    EXPECT_EQ(ids(EmailOptData::GetsysData()), (std::vector<std::string>{"b", "c"}));
    EXPECT_TRUE(CanUseSystem::getMailUseFlag()) << "every added mail lights the badge";
    // A listed letter whose sender is blocked meanwhile is still replaced by its update.
    blackListed({"20001"});
    DseUpdateMail u;
    u.set_type(1);
    *u.mutable_mail() = mail("c", 49, {"20001", "Isolde Marr", "Changed"});
    serverSends(u);
    ASSERT_EQ(EmailOptData::GetsysData().size(), 2u);
    EXPECT_EQ(EmailOptData::GetsysData()[1].letter, "Changed");
    // A mail whose id is listed changes nothing, whatever it holds.
    add(1, mail("b", 13, {"Other", "1"}));
    EXPECT_EQ(EmailOptData::GetsysData()[0].mailid, 1);
    // A list of another type stores nothing.
    list(3, {mail("z", 1, {"Captain"})});
    EXPECT_EQ(ids(EmailOptData::GetsysData()), (std::vector<std::string>{"b", "c"}));
}

TEST_F(MailModelTest, TitlesBodiesAndParametersByKindOfMail) {
    MailData free1 = mail("f1", 0, {});
    free1.set_text("No bar here");
    MailData free2 = mail("f2", -1, {});
    free2.set_text("Title|Body|with a bar");
    list(1, {free1, free2, mail("t1", 1, {"Captain", "ignored"}), mail("t13", 13, {"Raider", "42", "x"})});
    const auto& l = EmailOptData::GetsysData();
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0].title, "No bar here");
    EXPECT_EQ(l[0].content, std::vector<std::string>{"No bar here"});
    EXPECT_EQ(l[1].title, "Title");
    EXPECT_EQ(l[1].content, std::vector<std::string>{"Body|with a bar"});
    // Templates up to 12 keep their first parameter only; later ones all of them.
    EXPECT_EQ(l[2].pkgParam, std::vector<std::string>{"Captain"});
    EXPECT_EQ(l[3].pkgParam, (std::vector<std::string>{"Raider", "42", "x"}));
    EXPECT_EQ(l[3].title, "Arena report");
    EXPECT_EQ(l[3].color, (std::vector<std::string>{"ff2cfd", "ffc12c"}));
}

TEST_F(MailModelTest, OnlyTheTenNewestReportsOfferAReplay) {
    std::vector<MailData> mails;
    for (int i = 0; i < 11; ++i) mails.push_back(mail("r" + std::to_string(i), 13, {"Raider", std::to_string(i)}, 100 + i * 10));
    mails.push_back(mail("w", 1, {"Captain"}, 105));  // among them, not counted
    openMail();
    list(1, mails);  // the open screen's refresh marks the reports
    int replay = 0;
    for (const MailRecord& r : EmailOptData::GetsysData()) {
        if (r.mailid == 13) replay += r.isreplay;
        if (r.id == "r10") {
            EXPECT_FALSE(r.isreplay) << "the oldest";
        }
    }
    EXPECT_EQ(replay, 10);
}

TEST_F(MailModelTest, TheAgeOfAMailCountsMinutesHoursAndCalendarDaysOfTheServersZone) {
    const long long now = PlayerOptData::getOldServerTime();
    ASSERT_GE(now, kNow);
    ASSERT_LT(now, kNow + 600) << "the scenario's clock";
    struct Case {
        long long t;
        std::string text;
    } cases[] = {
        {now - 59, "1 min ago"},   {now - 3599, "60 min ago"}, {now - 3600, "1 h 0 min ago"},
        {now + 30, "1 min ago"},   {kMidnight - 600, "1 d ago"}, {kMidnight - 86400 - 1, "2 d ago"},
    };
    for (const Case& c : cases) EXPECT_EQ(EmailPanel::getDays(c.t), c.text) << now - c.t;
    EXPECT_EQ(FriendsPanel::getDays(kMidnight + 60), "Today");
    EXPECT_EQ(FriendsPanel::getDays(kMidnight - 60), "1 d ago");
}

TEST_F(MailModelTest, TheRenameReminderRanAtTheFirstListOnly) {
    // The login's attachment list was the first of the run; a rename card arriving later is not
    // told again.
    MailData card = mail("rc", EmailSystem::RENAME_CARD, {"Captain"});
    PropData* p = card.add_proplist();
    p->set_id(1401);
    p->set_count(1);
    list(2, {card});
    EXPECT_EQ(AlertFrame::instance(), nullptr);
}

}  // namespace
