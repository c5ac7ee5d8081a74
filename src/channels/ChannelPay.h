#pragma once
// The purchase of one recharge pack through the store or channel the build was made for: the
// month-card limit, the guest rule, then exactly one branch by LOGIN_CHANNEL.

struct CashRow;

namespace ChannelPay {

// Drops the pending Kuaiyong purchase (load time, restart).
void load();
// The tap on a pack's card of the recharge screen.
void start(const CashRow& pack);

}  // namespace ChannelPay
