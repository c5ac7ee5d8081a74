#pragma once
// Request builders of recharge every day and of the super exchange.

namespace SocketSender {

// DceRechargeSevenDayRequestData, busy overlay mode 1.
void GetReChargeEveryData();
// DceRechargeSevenDayRequest with the day row (8: the final prize), busy overlay mode 1.
void GetReChargeEveryGift(int day);
// DceConsumeExchangeData, no overlay.
void getConsumeExchangeData();
// DceConsumeExchange with the super-exchange row, no overlay.
void getConsumeExchange(int id);

}  // namespace SocketSender
