#pragma once
// Request builders of the player record, the bag and item use and sale.

namespace SocketSender {

// DcePropList, no fields, no overlay.
void getBagItemData();
// DceUseProp: id, useten (0 one, 1 up to ten, 2 up to fifty); busy overlay mode 1.
void BagItemUse(int id, int useten = 0);
// DceSellProp: id, count; no overlay.
void BagItemSell(int id, int count);
// DceUsePaperPieceGift: the pick-one gift item and the item chosen; overlay mode 1 after sending.
void DceUsePaperPieceGift(int giftid, int selectid);
// DceUpdateOil / DceUpdateElectric, no fields, no overlay, no reply type.
void UpdateOil();
void UpdateElectric();

}  // namespace SocketSender
