#include "shop/ShopViews.h"

#include "engine/Touch.h"
#include "player/WarehouseOptData.h"
#include "ships/ShipViews.h"
#include "shop/ShopTables.h"

namespace ShopViews {

int bagCount(int itemId) {
    const WarehouseItem* item = WarehouseOptData::getBagitemById(itemId);
    return item ? item->serverData.count : 0;
}

int ticketsOf(int tier) {
    switch (tier) {
        case SpyDataLib::LV2_SPY: return bagCount(1007) + bagCount(1259);
        case SpyDataLib::LV3_SPY: return bagCount(1008) + bagCount(1260);
        case SpyDataLib::LV1_SPY:
        case SpyDataLib::LV4_SPY: {
            const SpyRow* row = SpyDataLib::getDataBySpyId(tier);
            return row ? bagCount(row->itemId) : 0;
        }
        default: return 0;
    }
}

std::string ticketFrame(int tier) {
    switch (tier) {
        case 1: return "dj_spy_icon.png";
        case 2: return "zj_spy_icon.png";
        case 3: return "gj_spy_icon.png";
        case 4: return "wp_spy_icon.png";
        default: return {};
    }
}

std::optional<std::string> getImgByQuality(int quality) {
    static constexpr const char* kFrames[] = {"boat_bg_white.png", "boat_bg_green.png", "boat_bg_blue.png",
                                              "boat_bg_purple.png", "boat_bg_orange.png"};
    if (quality < 1 || quality > 5) return std::nullopt;
    return std::string(kFrames[quality - 1]);
}

void pressable(engine::Node* node, std::function<void()> action) {
    if (!node) return;
    node->setTouchEnabled(true);
    const engine::Vec2 home = node->position();
    node->setTouchHandler([action = std::move(action), home](engine::Node& self, const engine::Touch& t) {
        const engine::Size size = self.contentSize();
        switch (t.phase) {
            case engine::TouchPhase::Began:
                self.setScale(0.9f);
                self.setPosition(home.x + size.width * 0.05f * (0.5f - self.anchorPoint().x) * 2,
                                 home.y + size.height * 0.05f * (0.5f - self.anchorPoint().y) * 2);
                return true;
            case engine::TouchPhase::Ended: {
                self.setScale(1);
                self.setPosition(home);
                const bool inside = !t.cancelled && self.cascadeBoundingBox().containsPoint(t.location);
                if (inside && action) action();
                return true;
            }
            default: return true;
        }
    });
}

void setFrame(engine::Node* sprite, const std::string& frame) { ShipViews::setFrame(sprite, frame); }

}  // namespace ShopViews
