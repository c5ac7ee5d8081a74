/*
 * Each request fetches the message object for its id, sets its fields where it has any, and sends
 * it; the requests with fields send nothing when no object comes back.
 */
#include "shop/ShopRequests.h"

#include "net/SocketSender.h"

#include "shop.pb.h"

namespace SocketSender {

void getShopItemData() { send(prototype<::DceShopData>(ID_DceShopData)); }

void ShopItemBuyById(int id, int count) {
    if (auto* m = prototype<::DceBuy>(ID_DceBuy)) {
        m->set_id(id);
        m->set_count(count);
        send(m);
    }
}

void GetShopSpyData() {
    overlay(Overlay::Mode1);
    send(prototype<::DceSpyData>(ID_DceSpyData));
}

void ShopSpy(int id, int mode, bool tencount) {
    overlay(Overlay::Mode1);
    if (auto* m = prototype<::DceSpy>(ID_DceSpy)) {
        m->set_id(id);
        m->set_mode(mode);
        // One message serves both draw sizes: false asks for a single draw, true for ten.
        m->set_tencount(tencount);
        send(m);
    }
}

void ShopBuySpy(int id, int mode) {
    overlay(Overlay::Mode1);
    if (auto* m = prototype<::DceBuySpyItem>(ID_DceBuySpyItem)) {
        m->set_id(id);
        m->set_mode(mode);
        send(m);
    }
}

}  // namespace SocketSender
