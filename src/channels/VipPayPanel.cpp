/*
 * Shows the cash table's packs as cards in two columns, together with the player's VIP progress,
 * and starts a payment when one is tapped. load() resets the shared state and sets up the channel
 * handlers and payment. The constructor finds the list, adds the refresh listener once, then fills
 * buttons, progress and cards in turn. Each card carries its pack id as tag, which leads onTap()
 * from a touched box back to the table row and on to ChannelPay. On an item refresh event an open
 * screen is closed and built anew.
 */
#include "channels/VipPayPanel.h"

#include "channels/CashDataLib.h"
#include "channels/ChannelAdapters.h"
#include "channels/ChannelHandlers.h"
#include "channels/ChannelIds.h"
#include "channels/ChannelPay.h"
#include "channels/MonthCardPanel.h"
#include "channels/VipIntroducePanel.h"
#include "channels/VipViews.h"

#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/ContentSlider.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/FileManager.h"
#include "frame/LayoutLoader.h"
#include "frame/ModelManager.h"
#include "frame/StartUp.h"

#include "player/PlayerOptData.h"
#include "toolkit/LoadingFrame.h"
#include "welfare/ActivityRequests.h"
#include "welfare/ActivitySystem.h"

#include <algorithm>
#include <string>

using Config_LocaleText::lang;

namespace {

struct State {
    // Outlives the panel: the listener is not tied to an instance, so the flag keeps each
    // reopening from adding another.
    bool listenerAdded = false;
};
State& st() {
    static State s;
    return s;
}

// Record 7 of the feature switches: the recharge bonus promotion.
bool bonusActivityRuns() {
    auto rec = ModelManager::getModelDataByID(7);
    if (!rec || !rec->enabled) return false;
    const long long now = PlayerOptData::getServerTime();
    // Both ends count as running; a missing or disabled record has already given false.
    return rec->startTime <= now && now <= rec->endTime;
}

bool iosStoreChannel() {
    const int c = Channels::loginChannel();
    return c == StartUp::APPSTORE_SERVER || c == StartUp::QQ_IOS_SERVER || c == StartUp::WX_IOS_SERVER ||
           c == StartUp::SINA_IOS_SERVER;
}

// A store build newer than the one the version reply announced.
bool unannouncedStoreBuild() {
    const StartUp::Globals& g = StartUp::globals();
    // Without a client build the answer is false; with one, a missing or lower server build gives
    // true. Client 12 against server 11 is true, 12 against 12 is false.
    return g.ClientBuild && (!g.ServerBuild || *g.ServerBuild < *g.ClientBuild);
}

void show(engine::Node* n, bool on) {
    if (n) n->setVisible(on);
}

}  // namespace

void VipPayPanel::load() {
    SinglePanel::load();
    st() = State{};
    ChannelHandlers::registerChannelsHandlers();
    ChannelPay::load();
}

void VipPayPanel::refresh() {
    if (!instance()) return;
    // An open screen is rebuilt whole rather than updated in place; a closed one stays closed.
    instance()->closePanel();
    open();
}

VipPayPanel::VipPayPanel()
    : SinglePanel("panel_vip_pay", 0, {"vip_pay_item/vip_pay_item", "panel_vip_introduce/panel_vip_introduce"}) {
    setShadowClose(false);
    initPanel();
}

void VipPayPanel::initPanel() {
    // Set first, as buildPackCards() does nothing without the list.
    m_list = need("huadong");
    if (!st().listenerAdded) {
        st().listenerAdded = true;
        EventManager::addEventListener(EventDefines::EVENT_REFRESH_ITEM, [] { VipPayPanel::refresh(); });
    }
    initBtn();
    initLabel();
    buildPackCards();
}

void VipPayPanel::initBtn() {
    engine::Node* red = need("btn_red");
    toolkit::setCaption(red, lang("panel_vippay_btn_red"));
    onClicked(red ? toolkit::findWidget<engine::Button>(red, "btn") : nullptr, [this] {
        closePanel();
        VipIntroducePanel::open();
    });
    onClicked(need<engine::Button>("top"), [this] { closePanel(); });
}

void VipPayPanel::initLabel() {
    if (engine::Node* gem = getChild("gem")) gem->setScale(0.9f);
    if (engine::Node* lvl = getChild("vip_lvl")) lvl->setScale(0.45f);
    m_bar = VipViews::showLevelProgress(*this, PlayerOptData::getViplevel(), PlayerOptData::getTotalbuy(), true);
}

void VipPayPanel::buildPackCards() {
    if (!m_list) return;
    // The table keeps position n for pack n; the screen orders its own copy.
    std::vector<CashRow> packs = CashDataLib::getData();
    // Highest id first, so packs 1 to 6 appear as 6 down to 1.
    std::sort(packs.begin(), packs.end(), [](const CashRow& a, const CashRow& b) { return a.id > b.id; });
    const std::vector<int>& charged = PlayerOptData::getFirstRechargeList();
    const bool ios = iosStoreChannel();
    const bool activity = bonusActivityRuns();
    const float listHeight = m_list->contentSize().height;
    float w = 0, h = 0;
    int placed = 0;
    float rowY = 0;
    for (const CashRow& pack : packs) {
        // Of the packs with a day count, ids 8 and 9 are left out off the iOS channels and 7 and 8
        // on them, so 7 can show only on the former and 9 only on the latter. Packs without a day
        // count are kept whatever their id.
        if (pack.dayCount != 0) {
            if (!ios && (pack.id == 8 || pack.id == 9)) continue;
            if (ios && (pack.id == 7 || pack.id == 8)) continue;
        }
        engine::Node::Ptr card = LayoutLoader::load(std::string(Config::LAYOUT_PATH) + "vip_pay_item");
        engine::Node* c = card.get();
        show(toolkit::findWidget(c, "hot"), pack.id == 2);
        show(toolkit::findWidget(c, "tuijian"), pack.id >= 4 && pack.id <= 6);
        engine::Node* middle = toolkit::findWidget(c, "middle");
        auto* name = toolkit::findWidget<engine::Label>(middle, "txt_name");
        auto* price = toolkit::findWidget<engine::Label>(middle, "txt_price");
        auto* first = toolkit::findWidget<engine::Label>(middle, "txt_first_get");
        auto* active = toolkit::findWidget<engine::Label>(middle, "txt_active_get");
        engine::Node* priceBg = toolkit::findWidget(middle, "img_bg");
        if (name) name->setString(pack.name);
        if (price) price->setString(std::to_string(pack.sale) + lang("panel_vippay_yuan"));
        if (pack.dayCount != 0) {
            if (first) first->setString(lang("panel_vippay_month", pack.dayCount, pack.dayGet));
            if (active) active->setString(lang("panel_vippay_month_show"));
            // Only the labels change here; the card keeps id 9, so a tap still starts that pack.
            if (ios && pack.id == 9 && unannouncedStoreBuild()) {
                if (name) name->setString("超值礼包");
                if (active) active->setString("礼包不计入首充活动");
                if (first) first->setString("购买立即获得300钻石");
            }
        } else {
            if (first) {
                first->setVisible(pack.firstGet != 0);
                first->setString(lang("panel_vippay_first_1") + std::to_string(pack.firstGet) + lang("panel_vippay_first_2"));
            }
            if (active) {
                active->setVisible(pack.activeGet != 0 && activity);
                active->setString(lang("panel_vippay_active_1") + std::to_string(pack.activeGet) +
                                  lang("panel_vippay_active_2"));
            }
        }
        const bool recharged = std::find(charged.begin(), charged.end(), pack.id) != charged.end();
        // With activitySwitch 1 the bonus line is held back until the pack is in the
        // first-recharge list, so it and the first-purchase line take turns. With another value
        // both may show before that and neither after it.
        if (recharged) {
            show(first, false);
            if (pack.activitySwitch != 1) show(active, false);
        } else if (pack.activitySwitch == 1) {
            show(active, false);
        }
        const bool f = first && first->isVisible();
        const bool a = active && active->isVisible();
        auto placeY = [](engine::Node* n, float y) {
            if (n) n->setPositionY(y);
        };
        // A single visible line goes to -20 with the name row at 20; with no line the name row
        // moves to 5. When both show, the layout's own positions stay.
        if (!f && a) {
            placeY(name, 20), placeY(price, 20), placeY(priceBg, 20), placeY(active, -20);
        } else if (f && !a) {
            placeY(name, 20), placeY(price, 20), placeY(priceBg, 20), placeY(first, -20);
        } else if (!f && !a) {
            placeY(name, 5), placeY(price, 5), placeY(priceBg, 5);
        }
        if (!pack.icon.empty()) {
            engine::Node* item = toolkit::findWidget(c, "item");
            if (engine::Node* img = item ? toolkit::findWidget(item, "img") : nullptr) {
                FileManager::Image icon = FileManager::loadImg(std::string(Config::RES_ICON_PATH) + pack.icon +
                                                               std::string(Config::RES_FORMAT));
                if (icon.sprite) img->addChild(icon.sprite);
            }
        }
        // The first card's size sets the grid for all. With a list 400 high and cards 200 by 100,
        // the first row lies at 145 and the next at 40.
        if (placed == 0) {
            // The card's size is its background's: the text boxes inside may reach past it.
            engine::Node* bg = toolkit::findWidget(c, "bg");
            const engine::Size size = bg ? bg->contentSize() : c->cascadeBoundingBox().size;
            w = size.width;
            h = size.height;
            rowY = listHeight / 2 - h / 2 - 5;
        } else if (placed % 2 == 0) {
            rowY -= h + 5;
        }
        const bool left = placed % 2 == 0;
        // Even positions go left and odd ones right: for a width of 200, x is -108 or 115. Skipped
        // packs do not raise placed, so they leave no hole.
        card->setPosition(left ? -w / 2 - 8 : w / 2 + 15, rowY);
        card->setTag(pack.id);
        m_list->addChild(card);
        m_cards.push_back(card);
        ++placed;
    }
    m_list->setPositionY(0);
    utils::SliderOwner owner;
    owner.onTap = [this](float x, float y) { onTap(x, y); };
    owner.setHuadongPosition = [this](float x, float y) { setHuadongPosition(x, y); };
    utils::registerContentSlider(m_list->shared_from_this(), 100, 2, owner);
}

void VipPayPanel::setHuadongPosition(float x, float y) { m_scroll = {x, y}; }

void VipPayPanel::onTap(float x, float y) {
    LoadingFrame_NoImg_Hide();
    if (!m_list) return;
    // Touch points and card boxes are both in world space.
    for (const engine::Node::Ptr& card : m_cards) {
        // The first card that contains the point ends the search; a tap between cards starts
        // nothing.
        if (!card->cascadeBoundingBox().containsPoint({x, y})) continue;
        if (const CashRow* pack = CashDataLib::getDataById(card->tag())) {
            // The row is copied, so the payment does not lean on a pointer into the table.
            const CashRow chosen = *pack;
            ChannelPay::start(chosen);
        }
        return;
    }
}

void VipPayPanel::closing() {
    if (m_list) m_list->removeAllChildren();
    // m_cards shares ownership of the cards, so emptying the list alone would not free them.
    m_cards.clear();
    m_bar.reset();
}

void VipPayPanel::closed() {
    // The event screen shows the recharge the server has counted since.
    if (ActivitySystem::getCJZJOpen()) {
        ActivitySystem::setCJZJData(false, true);
        SocketSender::ActivityData();
    }
}
