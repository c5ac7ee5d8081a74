/*
 * Keeps the state of the login card flip, sends its three requests and handles their replies.
 * Every request goes out behind the overlay, which its reply handler lowers. The handlers store
 * what the reply brought before they call the panel, because the panel and its gold popup read the
 * values back from here. prizeAmount works out the prize from the stored cards alone.
 */
#include "luckydraws/DenglufanpaiSystem.h"

#include "luckydraws/DenglufanpaiPanel.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "net/SocketSender.h"
#include "platform/Log.h"
#include "timedevents/YYActivitySystem.h"
#include "toolkit/LoadingFrame.h"

#include "luckydraws.pb.h"

#include <charconv>
#include <string>

namespace DenglufanpaiSystem {

namespace {

// The diamonds and the gold stand beside the cards, so a new card state leaves both as they were.
struct State {
    CardState cards;
    int cash = 0;
    int gold = 0;
};
State& st() {
    static State s;
    return s;
}

void busy() {
    LoadingFrame_SetCallback_falg(3);
    LoadingFrame_NoImg_Show();
}

}  // namespace

void load() {
    st() = State{};
    registerDenglufanpaiHandlers();
}

void OpenPanel() {
    busy();
    SocketSender::DceLoginPokerOpen();
}
void DceLoginPokerAction() {
    busy();
    SocketSender::DceLoginPokerAction();
}
void DceLoginPokerFinal() {
    busy();
    SocketSender::DceLoginPokerFinal();
}

void setData(CardState state) { st().cards = std::move(state); }
const CardState& getData() { return st().cards; }
void setPokerActionData(int cash) { st().cash = cash; }
int getPokerActionData() { return st().cash; }
void setPokerGold(int gold) { st().gold = gold; }
int getPokerGold() { return st().gold; }

// The numbers are joined as text, not added. If days 1 to 7 hold 1 to 7, the text is 7654321, and
// an eighth number of 2 gives 15308642. A number of 10 or more takes up more than one digit.
long long prizeAmount(const CardState& s) {
    if (s.today != DAYS || !s.todayhaspoker) return 0;
    // A missed day stands as -1: its text would make the joined digits negative or no number at
    // all, so any day without a number leaves nothing to claim, day 7 included. A missed day 7
    // would lead the text with its minus sign and the prize shown would come out negative.
    std::string digits;
    for (int day = DAYS - 1; day >= 1; --day) {
        if (s.num(day) < 0) return 0;
        digits += std::to_string(s.num(day));
    }
    long long n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // Parsing also fails when the joined digits are too large for a long long; the amount is then
    // 0.
    if (ec != std::errc() || end != digits.data() + digits.size()) return 0;
    const int eighth = s.num(DAYS);
    // Catches an eighth card without a number (-1) as well as a zero, so the result is never
    // negative.
    if (eighth <= 0) return 0;
    return static_cast<long long>(eighth) * n;
}

void registerDenglufanpaiHandlers() {
    BasicWatcher::setHandler(ID_DseLoginPokerOpen, [](google::protobuf::Message& m) {
        const auto* msg = as<DseLoginPokerOpen>(m);
        if (!msg) return;
        CardState s;
        s.nums.assign(msg->nums().begin(), msg->nums().end());
        s.today = msg->today();
        s.todayhaspoker = msg->todayhaspoker();
        s.hasgetfinal = msg->hasgetfinal();
        // Must come before open, since the panel's constructor draws its cards from this state.
        setData(std::move(s));
        LoadingFrame_NoImg_Hide();
        DenglufanpaiPanel::open();
    });
    BasicWatcher::setHandler(ID_DseLoginPokerAction, [](google::protobuf::Message& m) {
        const auto* msg = as<DseLoginPokerAction>(m);
        if (!msg) return;
        // Lowered before the panel is called, because LoginPokerAction raises the overlay again
        // for the turn; the other order would take it away during the animation.
        LoadingFrame_NoImg_Hide();
        setPokerActionData(msg->cash());
        DenglufanpaiPanel::LoginPokerAction();
    });
    BasicWatcher::setHandler(ID_DseLoginPokerFinal, [](google::protobuf::Message& m) {
        const auto* msg = as<DseLoginPokerFinal>(m);
        if (!msg) return;
        LoadingFrame_NoImg_Hide();
        platform::Log::writef("{} {}", msg->GetTypeName(), msg->ShortDebugString());
        // Stored first, because on code 0 Wind_Words opens the popup that reads this amount.
        setPokerGold(msg->gold());
        DenglufanpaiPanel::Wind_Words(msg->sucess());
    });
}

}  // namespace DenglufanpaiSystem

namespace SocketSender {
void DceLoginPokerOpen() { send(prototype<::DceLoginPokerOpen>(ID_DceLoginPokerOpen)); }
void DceLoginPokerAction() { send(prototype<::DceLoginPokerAction>(ID_DceLoginPokerAction)); }
void DceLoginPokerFinal() { send(prototype<::DceLoginPokerFinal>(ID_DceLoginPokerFinal)); }
}  // namespace SocketSender
