// The red envelopes against the stand-in: opened from the HUD icon on the fourth event day, the
// day's envelope opened and its popup, the server's refusals, the faces of every state and day,
// the dates on the device's calendar, and the icon coming and going with the server clock.

#include "valentine_redbag_env.h"

#include "engine/Sprite.h"
#include "net/PacketIds.h"
#include "timedevents/ActivityRedBagPanel.h"
#include "timedevents/ValentineRequests.h"
#include "timedevents/YYActivitySystem.h"
#include "toolkit/RulesPopup.h"
#include "timedevents.pb.h"

namespace {

using namespace eventtest;

// Helpers shared by the envelope tests. Envelopes are numbered from 1, as in panel_1 to panel_4,
// and each has a panel_2 face with the button and a panel_3 face for the closed line. Every helper
// walks the tree again on each call, so a check made after a redraw reads the current nodes and
// not ones kept from before.
class RedBagTest : public EventsEnv {
protected:
    // A failed ASSERT here only returns from this helper, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE. Otherwise the test would go on and read a screen that never opened.
    void openScreen() {
        ASSERT_NO_FATAL_FAILURE(tapActivity("btn_hong_bao"));
        ASSERT_TRUE(playUntil([] { return ActivityRedBagPanel::instance() != nullptr; })) << "the envelopes";
        ASSERT_TRUE(settled());
    }
    static ActivityRedBagPanel* screen() { return ActivityRedBagPanel::instance(); }
    // Needs an open screen: screen() is null before the opening and after the close, and it is
    // dereferenced here.
    static engine::Node* envelope(int k) { return screen()->getChild("panel_" + std::to_string(k)); }
    static engine::Node* face(int k, const char* f) { return in(envelope(k), f); }
    static engine::Node* button(int k) { return in(in(face(k, "panel_2"), "btn"), "btn_red"); }
    static std::string buttonText(int k) { return text(in(in(face(k, "panel_2"), "btn"), "txt_name")); }
    static float scale(int k) { return envelope(k)->scaleX(); }
    // The animation is judged by whether a btn_tx node exists under the button, not by its
    // visibility.
    static bool animated(int k) { return named(in(face(k, "panel_2"), "btn"), "btn_tx") != nullptr; }
};

TEST_F(RedBagTest, TheHudIconOpensTheEnvelopesAndTheDaysEnvelopeOpens) {
    ASSERT_NO_FATAL_FAILURE(openScreen());
    EXPECT_EQ(sent("DceBonusFlyDataRequest"), 1);
    EXPECT_EQ(ActivityRedBagPanel::currentDay(), 4);
    // Days count from 0 in the code and from 1 on the screen, so day 4 reads as 5.
    EXPECT_EQ(text(screen()->getChild("comment_3")), lang("panel_activity_red_bag_txt_15", 5));
    EXPECT_EQ(text(screen()->getChild("comment_2")), lang("panel_activity_red_bag_txt_2"));
    EXPECT_FALSE(text(screen()->getChild("comment_1")).empty()) << "the period";
    // Day 4: envelope 1 is the day's, full size, open and animated; the others wait for their day.
    EXPECT_FLOAT_EQ(scale(1), 1.f);
    EXPECT_TRUE(enabled(button(1)));
    EXPECT_TRUE(animated(1));
    EXPECT_EQ(buttonText(1), lang("panel_reward_txt_comment_vip_5"));
    EXPECT_EQ(text(in(in(face(1, "panel_2"), "gem"), "num")), "100");
    // Envelope k opens on day k + 3, so on day 4 the wait is k - 1 days: 1 for envelope 2 and 2
    // for envelope 3.
    for (int k = 2; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FLOAT_EQ(scale(k), 0.8f);
        EXPECT_FALSE(enabled(button(k)));
        EXPECT_FALSE(animated(k));
        EXPECT_EQ(buttonText(k), lang("panel_activity_red_bag_txt_14", k - 1));
    }
    EXPECT_EQ(text(in(in(face(2, "panel_2"), "gold"), "num")), "12345k") << "eight digits shortened";
    EXPECT_EQ(text(in(in(face(3, "panel_2"), "gold"), "num")), "1234567") << "seven digits whole";
    // Envelope 4 is closed: its line names its first date (12 Feb) and opening date (16 Feb).
    EXPECT_FALSE(shown(face(4, "panel_2")));
    EXPECT_TRUE(shown(face(4, "panel_3")));
    // The arguments are month, day, month, day. Envelope k has its first date k - 1 days after the
    // start and opens four days after that: for envelope 4, days 3 and 7.
    EXPECT_EQ(text(in(face(4, "panel_3"), "comment_1")), lang("panel_activity_red_bag_txt_5", 2, 12, 2, 16));

    tapNode(button(1));
    ASSERT_TRUE(playUntil([] { return ActivityRedBagShowPanel::instance() != nullptr; })) << "the popup";
    // Counted after the popup is up, so one tap must have sent exactly one request.
    EXPECT_EQ(sent("DceBonusFlyRequest"), 1);
    ActivityRedBagShowPanel* popup = ActivityRedBagShowPanel::instance();
    EXPECT_EQ(text(in(popup->getChild("gem"), "num")), "100");
    // The picture sits two levels down, under nodes that share the name gem. The cast gives null
    // for a node that is no sprite, which the next assertion turns into a clean failure.
    auto* icon = dynamic_cast<engine::Sprite*>(in(in(popup->getChild("gem"), "gem"), "gem"));
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(icon->spriteFrame(), nullptr);
    EXPECT_NE(icon->spriteFrame()->name.find("gem.png"), std::string::npos);
    EXPECT_TRUE(shown(popup->getChild("gold")));
    EXPECT_EQ(text(in(popup->getChild("gold"), "num")), "2000");
    EXPECT_TRUE(shown(screen()->layout())) << "the envelopes stay visible beneath";
    // Redrawn from the answer: envelope 1 was received.
    EXPECT_EQ(buttonText(1), lang("panel_mail_txt_porped"));
    EXPECT_FLOAT_EQ(scale(1), 0.8f);
    EXPECT_FALSE(enabled(button(1)));
    EXPECT_FALSE(animated(1));
    EXPECT_TRUE(settled());
    EXPECT_EQ(PlayerOptData::getCash(), 300);

    tapNode(in(popup->getChild("btn_red"), "btn_red"));
    play(3);
    EXPECT_EQ(ActivityRedBagShowPanel::instance(), nullptr);
    // Closing the popup must uncover the envelopes, not close them along with it.
    EXPECT_EQ(topLayout(), ActivityRedBagPanel::LAYOUT);

    // The rules link opens its popup over the screen; the close button shuts the screen.
    tapNode(named(screen()->layout(), "rules_link"));
    play(3);
    EXPECT_NE(ActivityYaoQingDescPanel::instance(), nullptr);
    ActivityYaoQingDescPanel::instance()->closePanel();
    play(3);
    tapNode(screen()->getChild("btn_close"));
    play(3);
    EXPECT_EQ(screen(), nullptr);
}

// What the server refuses shows its toast; the envelopes and the day stay as drawn.
TEST_F(RedBagTest, RefusalsShowTheirToastAndChangeNothing) {
    // The normal handler is kept before it is replaced, because the same test needs a successful
    // opening later.
    ASSERT_NO_FATAL_FAILURE(openScreen());
    // A code the locale file lacks toasts the key of its code all the same.
    const standin::Server::Reply open = server().reply(ID_DceBonusFlyRequest);
    server().on(ID_DceBonusFlyRequest, [](standin::Connection& c, google::protobuf::Message&) {
        auto& reply = c.server().make<DseBonusFlyRequest>(ID_DseBonusFlyRequest);
        // After Clear the answer carries nothing but the result code set next: no amounts and no
        // envelope list.
        reply.Clear();
        reply.set_result(9);
        c.send(reply);
    });
    tapNode(button(1));
    // The toast's key is built from the result code, so 9 gives the key ending in error_txt_9.
    ASSERT_TRUE(playUntil([&] { return lastToast() == lang("panel_activity_red_bag_error_txt_9"); }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(ActivityRedBagShowPanel::instance(), nullptr);
    // The button still offers the opening, so the refusal did not mark the envelope as received.
    EXPECT_EQ(buttonText(1), lang("panel_reward_txt_comment_vip_5"));
    // Without this the next tap would be answered with code 9 again and the popup would never
    // come.
    server().on(ID_DceBonusFlyRequest, open);

    // This opening succeeds and leaves envelope 1 received, the state that the first refusal below
    // depends on.
    tapNode(button(1));
    ASSERT_TRUE(playUntil([] { return ActivityRedBagShowPanel::instance() != nullptr; }));
    // The popup is closed first so that the null checks in the loop can tell whether a refusal
    // opened a new one.
    ActivityRedBagShowPanel::instance()->closePanel();
    ASSERT_TRUE(settled());
    // Indexes sent to the server count from 0. Index 0 is envelope 1, already received; index 1 is
    // envelope 2, which still has a day to wait.
    const struct {
        int index;
        const char* key;
    } cases[] = {{0, "panel_activity_red_bag_error_txt_2"}, {1, "panel_activity_red_bag_error_txt_1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Sent directly, since the buttons of both envelopes are disabled by now and a tap could
        // not bring about these refusals.
        SocketSender::GetBonusFlyRequestGift(c.index);
        ASSERT_TRUE(playUntil([&] { return lastToast() == lang(c.key); }));
        ASSERT_TRUE(settled());
        EXPECT_EQ(ActivityRedBagShowPanel::instance(), nullptr);
        EXPECT_EQ(buttonText(1), lang("panel_mail_txt_porped"));
        EXPECT_EQ(buttonText(2), lang("panel_activity_red_bag_txt_14", 1));
        EXPECT_EQ(ActivityRedBagPanel::currentDay(), 4);
    }
    EXPECT_EQ(PlayerOptData::getCash(), 300) << "one opening only";
}

// An answer whose list carries no day counts from day 0: every envelope waits again.
TEST_F(RedBagTest, AnOpeningAnswerWithoutADayDrawsDayZero) {
    ASSERT_NO_FATAL_FAILURE(openScreen());
    // Checked beforehand so that the 0 expected later is a real change and not the day the screen
    // began with.
    ASSERT_EQ(ActivityRedBagPanel::currentDay(), 4);
    server().on(ID_DceBonusFlyRequest, [](standin::Connection& c, google::protobuf::Message&) {
        auto& reply = c.server().make<DseBonusFlyRequest>(ID_DseBonusFlyRequest);
        reply.Clear();
        reply.set_cash(100);
        // Only the cash of each entry is set. Protobuf reads an unset number as its default of 0,
        // so both day and state come out as 0.
        for (int k = 0; k < 4; ++k) reply.mutable_data()->add_bounsdatalist()->set_cash(10);
        c.send(reply);
    });
    tapNode(button(1));
    ASSERT_TRUE(playUntil([] { return ActivityRedBagShowPanel::instance() != nullptr; }));
    EXPECT_EQ(ActivityRedBagPanel::currentDay(), 0);
    EXPECT_EQ(text(screen()->getChild("comment_3")), lang("panel_activity_red_bag_txt_15", 1));
    // Envelope 1 opens on day 4, so counted from day 0 it has four days to wait.
    EXPECT_EQ(buttonText(1), lang("panel_activity_red_bag_txt_14", 4));
    EXPECT_FLOAT_EQ(scale(1), 0.8f);
}

// The faces by day and state, each drawn from the server's list at the opening.
struct Faces {
    // Also becomes the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    int day;
    int states[4];
    int cash[4];
    long long start;  // the event's raw start
    int offset;       // the device's zone
    struct Expect {
        float scale;
        // Not read for state 5, where the closed line is shown in place of the button.
        bool enabled;
        std::string text;  // the button's, or the closed box's line
    } expect[4];
};
// GoogleTest finds this by argument lookup and prints the case's name in failures instead of the
// raw bytes of the struct.
void PrintTo(const Faces& f, std::ostream* os) { *os << f.name; }

// Feeds the case into the environment through its overrides, so the data is in place before the
// shared openScreen is called.
class RedBagFacesTest : public RedBagTest, public ::testing::WithParamInterface<Faces> {
protected:
    // One day after the start lies within the 30 days set in adjust. The day drawn does not follow
    // from this time: it is the one put into the server's list.
    long long loginTime() const override { return GetParam().start + 86400; }
    int deviceOffset() const override { return GetParam().offset; }
    void adjust(nlohmann::json& j) const override {
        const Faces& f = GetParam();
        j["redbag"]["day"] = f.day;
        j["switches"][1]["start"] = f.start;
        j["switches"][1]["end"] = f.start + 30 * 86400;
        for (int k = 0; k < 4; ++k)
            j["redbag"]["envelopes"][k] = {{"cash", f.cash[k]}, {"gold", "0"}, {"state", f.states[k]}};
    }
};

// "txt_14:4" is the key panel_activity_red_bag_txt_14 with 4; "" the layout's empty caption.
std::string expected(const std::string& code) {
    using Config_LocaleText::lang;
    // An empty code must return here, since further down it would become the bare key prefix.
    if (code.empty()) return {};
    if (code == "vip_5") return lang("panel_reward_txt_comment_vip_5");
    if (code == "overDate") return lang("panel_month_card_overDate");
    if (code == "porped") return lang("panel_mail_txt_porped");
    const auto colon = code.find(':');
    const std::string key = "panel_activity_red_bag_" + code.substr(0, colon);
    std::vector<int> args;
    // Each pass reads the number after p, up to the next slash or the end. For "txt_5:2/12/2/16"
    // the key ends in txt_5 and the numbers are 2, 12, 2 and 16. "txt_7" has no colon, so the loop
    // is skipped and there are no arguments.
    for (std::size_t p = colon; p != std::string::npos;) {
        const std::size_t next = code.find('/', p + 1);
        args.push_back(std::stoi(code.substr(p + 1, next == std::string::npos ? std::string::npos : next - p - 1)));
        p = next;
    }
    std::vector<Config_LocaleText::Arg> a(args.begin(), args.end());
    return Config_LocaleText::langArgs(key, a);
}

TEST_P(RedBagFacesTest, EachEnvelopeShowsItsFace) {
    ASSERT_NO_FATAL_FAILURE(openScreen());
    const Faces& f = GetParam();
    EXPECT_EQ(text(screen()->getChild("comment_3")), lang("panel_activity_red_bag_txt_15", f.day + 1));
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        const auto& e = f.expect[k - 1];
        EXPECT_FLOAT_EQ(scale(k), e.scale);
        // A closed envelope has its text on panel_3. Its button face must be hidden, so the
        // button's state is not compared.
        if (f.states[k - 1] == 5) {
            EXPECT_EQ(text(in(face(k, "panel_3"), "comment_1")), expected(e.text));
            EXPECT_FALSE(shown(face(k, "panel_2")));
        } else {
            EXPECT_EQ(buttonText(k), expected(e.text));
            EXPECT_EQ(enabled(button(k)), e.enabled);
            // The animation goes with a button that can be pressed, so one expected value serves
            // both checks. The day's envelope with nothing in it is full size yet neither enabled
            // nor animated.
            EXPECT_EQ(animated(k), e.enabled);
        }
    }
}

// Exactly midnight UTC, so any zone to the west is still on 29 January. Envelope 4 then reads 1
// and 5 February instead of 2 and 6 February.
constexpr long long kJan30 = 1769731200;  // 2026-01-30 00:00 UTC

INSTANTIATE_TEST_SUITE_P(
    Days, RedBagFacesTest,
    ::testing::Values(
        Faces{"day0_all_waiting", 0, {0, 0, 0, 0}, {10, 10, 10, 10}, kRedBagStart, 0,
              {{0.8f, false, "txt_14:4"}, {0.8f, false, "txt_14:5"}, {0.8f, false, "txt_14:6"}, {0.8f, false, "txt_14:7"}}},
        Faces{"day4_empty_claim_is_closed", 4, {4, 0, 0, 0}, {0, 10, 10, 10}, kRedBagStart, 0,
              {{1.f, false, "vip_5"}, {0.8f, false, "txt_14:1"}, {0.8f, false, "txt_14:2"}, {0.8f, false, "txt_14:3"}}},
        Faces{"day5_expired_and_day_two", 5, {2, 4, 5, 0}, {10, 10, 10, 10}, kRedBagStart, 0,
              {{0.8f, false, "overDate"}, {1.f, true, "vip_5"}, {0.8f, false, "txt_5:2/11/2/15"}, {0.8f, false, "txt_14:2"}}},
        Faces{"day6_received", 6, {3, 3, 3, 5}, {10, 10, 10, 10}, kRedBagStart, 0,
              {{0.8f, false, "porped"}, {0.8f, false, "porped"}, {0.8f, false, "porped"}, {0.8f, false, "txt_5:2/12/2/16"}}},
        Faces{"day6_closed_days_box", 6, {0, 0, 5, 0}, {10, 10, 10, 10}, kRedBagStart, 0,
              {{0.8f, false, ""}, {0.8f, false, ""}, {1.f, false, "txt_8:2/11"}, {0.8f, false, "txt_14:1"}}},
        Faces{"day2_closed_days_box", 2, {0, 0, 5, 0}, {10, 10, 10, 10}, kRedBagStart, 0,
              {{0.8f, false, "txt_14:2"}, {0.8f, false, "txt_14:3"}, {0.8f, false, "txt_7"}, {0.8f, false, "txt_14:5"}}},
        // 30 January: envelope 4 fills from 2 February and opens on 6 February (across the month).
        Faces{"jan30_utc", 1, {0, 0, 0, 5}, {10, 10, 10, 10}, kJan30, 0,
              {{0.8f, false, "txt_14:3"}, {0.8f, false, "txt_14:4"}, {0.8f, false, "txt_14:5"}, {0.8f, false, "txt_5:2/2/2/6"}}},
        // Five hours west of UTC the device's calendar starts the event on 29 January.
        Faces{"jan30_utc_minus5", 1, {0, 0, 0, 5}, {10, 10, 10, 10}, kJan30, -5 * 3600,
              {{0.8f, false, "txt_14:3"}, {0.8f, false, "txt_14:4"}, {0.8f, false, "txt_14:5"}, {0.8f, false, "txt_5:2/1/2/5"}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
