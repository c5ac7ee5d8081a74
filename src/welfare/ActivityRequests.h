#pragma once
// Request builders of the welfare centre, the next-day gift, the limited war, the seven-day
// exchange and the returning-player gift.

namespace SocketSender {

// DceActivityData, busy overlay mode 1.
void ActivityData();
// DceActivity: a welfare claim, id and, for the ids that name a tier or goods, type. A claim
// without one leaves type as the claim before it set it (the game server reads type only for
// those ids). Busy overlay mode 1.
void getActivityGift(int id);
void getActivityGift(int id, int type);
// DceMonthSignTake with the day's row id, busy overlay mode 1.
void DceMonthSignTake(int rowId);
// DceMisteryShopRefresh, busy overlay shown.
void misteryShopRefresh();
// DceRegSecondDayGift: 1 asks for the gift's state, 2 takes it. Busy overlay mode 1.
void getNextDay(int id);
// DceDayLimitFightData and DceGetDayLimitFight, no overlay.
void GetLimitWarData();
void getLimitWarGift(int goalId);
// DceSevenDaysExchangeData and DceSevenDaysExchange (mode 1 normal, 2 VIP), no overlay.
void DceSevenDaysExchangeData();
void DceSevenDaysExchange(int rowId, int mode);
// DceUserComeBackReward, the busy overlay without a time-out: the reply hides it.
void oldplayerBackReward();

}  // namespace SocketSender
