#pragma once
// Request builders of the shop and of scouting. The purchase and the shop data go without the busy
// overlay; the scouting requests show it with its 10 s time-out first.

namespace SocketSender {

void getShopItemData();                      // DceShopData
void ShopItemBuyById(int id, int count);     // DceBuy
void GetShopSpyData();                       // DceSpyData
void ShopSpy(int id, int mode, bool tencount);  // DceSpy
void ShopBuySpy(int id, int mode);           // DceBuySpyItem

}  // namespace SocketSender
