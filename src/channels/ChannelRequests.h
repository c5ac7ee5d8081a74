#pragma once
// Request builders of recharge and VIP.

namespace SocketSender {

// DceMonthCard, no fields: claims today's month-card diamonds. No busy overlay.
void MonthCard();

}  // namespace SocketSender
