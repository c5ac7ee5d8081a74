/*
 * Builds and sends the requests of the player and the bag. A request with fields is filled and
 * sent only if prototype returns a message; those without fields pass its result straight to send.
 */
#include "player/PlayerRequests.h"

#include "net/SocketSender.h"

#include "player.pb.h"

namespace SocketSender {

void getBagItemData() { send(prototype<DcePropList>(ID_DcePropList)); }

void BagItemUse(int id, int useten) {
    overlay(Overlay::Mode1);
    if (auto* m = prototype<DceUseProp>(ID_DceUseProp)) {
        m->set_id(id);
        m->set_useten(useten);
        send(m);
    }
}

void BagItemSell(int id, int count) {
    if (auto* m = prototype<DceSellProp>(ID_DceSellProp)) {
        m->set_id(id);
        m->set_count(count);
        send(m);
    }
}

void DceUsePaperPieceGift(int giftid, int selectid) {
    // The leading :: selects the message class, because inside this namespace the plain name means
    // the function itself.
    if (auto* m = prototype<::DceUsePaperPieceGift>(ID_DceUsePaperPieceGift)) {
        m->set_giftid(giftid);
        m->set_selectid(selectid);
        send(m);
    }
    overlay(Overlay::Mode1);
}

void UpdateOil() { send(prototype<DceUpdateOil>(ID_DceUpdateOil)); }
void UpdateElectric() { send(prototype<DceUpdateElectric>(ID_DceUpdateElectric)); }

}  // namespace SocketSender
