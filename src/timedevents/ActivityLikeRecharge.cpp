/*
 * Runs the daily recharge screen, from the server's replies to the widgets. Both replies land in
 * the one Stored object, and storing new data rebuilds the rows of a screen that is already open.
 * The constructor builds the fixed parts from the same object, then refrePanelList turns the event
 * table and the stored day states into DayRecords, which the list draws through bindRow. Claims
 * from a row and from the final prize share claim(), and onClaim handles the answer to both.
 * load() must run first, since it registers the reply handlers and the countdown tick.
 */
#include "timedevents/ActivityLikeRecharge.h"

#include "channels/VipPayPanel.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/FileManager.h"
#include "frame/MainSystem.h"
#include "frame/SpriteHelpers.h"
#include "frame/Toasts.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "platform/Log.h"
#include "player/GiftDataLib.h"
#include "player/ItemsShowPanel.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipViews.h"
#include "ships/ShopSpyShipDitlPanel.h"
#include "timedevents/RechargeEveryDayDataLib.h"
#include "timedevents/TimedEventRequests.h"
#include "toolkit/List.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/RulesPopup.h"
#include "toolkit/TouchRules.h"
#include "welfare/ActivityPanel.h"
#include "welfare/ActivityShowPanel.h"
#include "welfare/ActivitySystem.h"
#include "welfare/RewardCell.h"

#include <any>
#include <utility>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

constexpr engine::Color3B kGold{255, 204, 51};
constexpr int kRulesKind = 3;
// Day states that end a row with a stamp in place of its button. The other states are 0 (still to
// recharge), 1 (ready to claim) and NO_STATE.
constexpr int kClaimedAll = 2, kMissed = 3;
// The stamp's comment, turned and lowered once per row widget.
constexpr int kStampMoved = 15;
// The rewards popup of this event's claims.
constexpr int kShowPanelId = 1000;
constexpr int kLuckyCatFrames = 16, kGlowFrames = 15;

// The last state received from the server: the day states with the final-prize mark, and the
// number of recharged days that applyFinalRule compares with 7.
struct Stored {
    RechargeSevenDayData data;
    int continueday = 0;
};
// A function-local static, built on first use and shared by the reply handlers and the screen, so
// it is there whether or not a screen is open.
Stored& stored() {
    static Stored s;
    return s;
}

// The looping glow of the claim buttons.
std::shared_ptr<engine::Sprite> buttonGlow() {
    const std::string base = std::string(Config::RES_ZHAOCAIMAO_PATH) + "zhaocaimao_btn";
    auto glow = GlobalSystem::loopAnimationByPics(base, "zhaocaimao_btn_", kLuckyCatFrames, 1);
    if (glow) glow->setName("glow");
    return glow;
}

// The glow on the button, or none.
void setGlow(engine::Node* button, bool on) {
    // Safe to repeat: the child's name "glow" tells whether one is already there, so a button
    // bound many times carries a single glow. If the animation can't be made, the button simply
    // stays without one.
    if (!button) return;
    engine::Node* glow = button->getChildByName("glow");
    if (on && !glow) {
        if (auto g = buttonGlow()) {
            g->setPosition(button->contentSize().width / 2, button->contentSize().height / 2);
            // Under the caption.
            button->addChild(g, -1, 0);
        }
    } else if (!on && glow) {
        glow->removeFromParent();
    }
}

// Falls back to white for a quality without a colour. bindRow passes 0 when its item can't be
// resolved.
engine::Color3B qualityColour(int quality) { return QualitySystem::getColorByQuality(quality).value_or(kWhite); }

void onData(const DseRechargeSevenDayRequestData& msg) {
    LoadingFrame_Hide();
    ActivityLikeRecharge::setRechargeData(msg.data());
    ActivityLikeRecharge::setRechargeflag(msg.continueday());
    // Comes after both setters, because a screen opened here is built from the stored state and
    // day count.
    ActivitySystem::ShowRechargeEvery();
}

// Result 0 means the claim went through: the new state redraws the rows before the rewards popup
// opens over them. Another result picks its message by number, so 2 shows the text
// "panel_activity_like_recharge_show_txt_2", and lowers the flag that claim() raised, since no
// popup follows.
void onClaim(const DseRechargeSevenDayRequest& msg) {
    LoadingFrame_Hide();
    if (msg.result() == 0) {
        ActivityLikeRecharge::setRechargeData(msg.data());
        ActivitySystem::openActivityShowPanel(kShowPanelId);
        return;
    }
    GlobalSystem::toastKey("panel_activity_like_recharge_show_txt_" + std::to_string(msg.result()));
    ActivitySystem::setActivityShowPanelFlag(false);
}

}  // namespace

void ActivityLikeRecharge::load() {
    SinglePanel::load();
    // Drops what an earlier session left. Until a reply arrives the day count is 0 and the list of
    // states is empty, so each day would read as NO_STATE.
    stored() = Stored{};
    BasicWatcher::setHandler(ID_DseRechargeSevenDayRequestData, [](google::protobuf::Message& m) {
        if (const auto* msg = as<DseRechargeSevenDayRequestData>(m)) onData(*msg);
    });
    BasicWatcher::setHandler(ID_DseRechargeSevenDayRequest, [](google::protobuf::Message& m) {
        if (const auto* msg = as<DseRechargeSevenDayRequest>(m)) onClaim(*msg);
    });
    // The tick stays registered while the screen is closed; refrePanelTitle returns at once when
    // there is no instance.
    MainSystem::setTickRow("ActivityLikeRecharge.refrePanelTitle", [] { refrePanelTitle(); });
}

void ActivityLikeRecharge::openFromHud() {
    // The flag goes up before the request leaves, so the reply finds the opening armed.
    ActivitySystem::SetRechargeEveryFlag(true);
    SocketSender::GetReChargeEveryData();
}

void ActivityLikeRecharge::setRechargeData(const RechargeSevenDayData& data) {
    stored().data = data;
    refrePanelList();
}
void ActivityLikeRecharge::setRechargeflag(int days) { stored().continueday = days; }
const RechargeSevenDayData& ActivityLikeRecharge::rechargeData() { return stored().data; }
int ActivityLikeRecharge::rechargeflag() { return stored().continueday; }

ActivityLikeRecharge::ActivityLikeRecharge()
    : SinglePanel(LAYOUT, 0, {"shop_goods/shop_goods", "paper_ship_item/paper_ship_item"}) {
    initPanel();
}

void ActivityLikeRecharge::initPanel() {
    initBtn();
    initLabel();
}

// Wires the close button and the final prize's button. The latter starts enabled and glowing, and
// applyFinalRule then switches it off if needed. That order matters, because applyFinalRule has no
// branch that switches the button on.
void ActivityLikeRecharge::initBtn() {
    onClicked(need<engine::Button>("btn_close"), [this] { closePanel(); });
    engine::Node* group = need("sevenday_btn");
    toolkit::setCaption(group, lang("panel_reward_txt_comment_vip_5"));
    if (auto* b = toolkit::findWidget<engine::Button>(group, "btn_red")) {
        b->setDisabledImage("#receive_btn_gray.png");
        b->setEnabled(true);
        setGlow(b, true);
        onClicked(b, [this] {
            // The row is looked up at the tap. Without one the claim is still sent, with gift 0
            // noted for the popup.
            const RechargeEveryDayRow* row = RechargeEveryDayDataLib::getItemById(RechargeEveryDayDataLib::FINAL_PRIZE);
            claim(RechargeEveryDayDataLib::FINAL_PRIZE, row ? row->giftid : 0);
        });
    }
    applyFinalRule();
}

void ActivityLikeRecharge::initLabel() {
    refrePanelTitle();
    initFinalPrize();
    initRulesLink();
    if (engine::Node* anchor = need("time_txt")) {
        anchor->removeAllChildren();
        // Three pieces make one line so that the number can have its own colour: with 3 days
        // recharged it shows a gold 4 between two white texts. Half the finished width is then
        // taken off to centre the line on its anchor.
        auto block = ColorLabel::create(490, 30, 22);
        const std::string font(Config::RES_FONT_UI_PATH);
        block->addString(lang("panel_activity_like_recharge_txt_1"), font, kWhite);
        block->addString(std::to_string(7 - stored().continueday), font, kGold);
        block->addString(lang("panel_activity_like_recharge_txt_2"), font, kWhite);
        block->layer()->setPosition(-block->width() / 2, 11);
        anchor->addChild(block->layer());
    }
    refrePanelList();
}

// Shows the first gift of the final prize's row. An item that can't be resolved hides the panel;
// one of another type leaves the panel visible but skips the ship parts. From there on a missing
// ship row is tolerated, with an empty model path for the picture and country 0 for the flag.
void ActivityLikeRecharge::initFinalPrize() {
    engine::Node* panel = need("ship_panel");
    const RechargeEveryDayRow* row = RechargeEveryDayDataLib::getItemById(RechargeEveryDayDataLib::FINAL_PRIZE);
    const auto gifts = GiftDataLib::getListByGiftId(row ? row->giftid : 0);
    const auto d = gifts.empty() || !gifts.front()
                       ? std::nullopt
                       : ActivityPanel::getItemByData(gifts.front()->type, gifts.front()->item, gifts.front()->count);
    // Only a blueprint has a ship to show.
    if (!panel || !d || d->type != 6) {
        if (panel && !d) platform::Log::write("ActivityLikeRecharge: the final prize is not a blueprint");
        show(panel, d.has_value());
        return;
    }
    const ShipRow* ship = ShipDataLib::getShipDataById(d->shipId);
    if (auto* name = dynamic_cast<engine::Label*>(at(panel, "ship_name"))) {
        name->setString(d->name + GlobalSystem::getShipType(d->shipType).value_or("") +
                        lang("panel_activity_like_recharge_txt_4", d->count));
        name->setColor(qualityColour(d->quality));
    }
    if (engine::Node* img = at(panel, "ship_img")) {
        img->removeAllChildren();
        if (auto back = QualitySystem::getShipBigBack(d->quality)) {
            sizePlaceholder(back.get(), kBigBack);
            // Scales the background to 255 units wide whatever its source size, so one of 510 gets
            // 0.5. The width test avoids dividing by zero for an image without a size; the ship
            // picture below gets the same treatment with 200.
            if (back->contentSize().width > 0) back->setScale(255 / back->contentSize().width);
            img->addChild(back);
        }
        const std::string glowBase = std::string(Config::UI_PATH) + "panel_activity_like_recharge/recharge_everyday_tx";
        if (auto glow = GlobalSystem::loopAnimationByPics(glowBase, "recharge_everyday_", kGlowFrames, 1))
            img->addChild(glow);
        const ShipModelRow* model = ship ? ShipDataLib::modelOf(*ship) : nullptr;
        auto picture = shipPicture(model ? model->url : std::string());
        if (picture->contentSize().width > 0) picture->setScale(200 / picture->contentSize().width);
        img->addChild(picture);
        // The ship id is copied into the handler because d is a local that is gone by the time of
        // a tap.
        toolkit::onTapped(img, [shipId = d->shipId] {
            if (instance()) ShopSpyShipDitlPanel::open(shipId);
        });
    }
    if (engine::Node* type = at(panel, "ship_type")) {
        type->removeAllChildren();
        if (auto icon = GlobalSystem::getShipTypeIcon(d->shipType)) {
            icon->setScale(0.5f);
            type->addChild(icon);
        }
    }
    if (engine::Node* country = at(panel, "country")) {
        country->removeAllChildren();
        auto flag = FileManager::loadImg(std::string(Config::RES_ICON_PATH) + "country_" +
                                         std::to_string(ship ? ship->country : 0) + std::string(Config::RES_FORMAT));
        flag->setScale(0.7f);
        country->addChild(flag.sprite);
    }
}

void ActivityLikeRecharge::initRulesLink() {
    engine::Node* holder = need("rules_link");
    if (!holder) return;
    holder->removeAllChildren();
    ActivityYaoQingDescPanel::addLink(*this, holder, kRulesKind, {0, 0}, {0, 0.5f}, "rules_1", "rules_2");
}

// Turns the final button off until 7 days are recharged and again once the prize is taken: 6 days
// switch it off, while 7 days with the prize untaken leave it alone. The caption changes only for
// a taken prize, so a button that is merely too early keeps its claim text.
void ActivityLikeRecharge::applyFinalRule() {
    engine::Node* group = getChild("sevenday_btn");
    auto* b = toolkit::findWidget<engine::Button>(group, "btn_red");
    const bool taken = stored().data.isultimatetake();
    if (stored().continueday < 7 || taken) {
        if (b) {
            b->setEnabled(false);
            setGlow(b, false);
        }
    }
    if (taken) toolkit::setCaption(group, lang("panel_mail_txt_porped"));
}

void ActivityLikeRecharge::refrePanelTitle() {
    if (!instance()) return;
    // Without a known end time the line shows four zeros instead of keeping an old countdown.
    const auto t = ActivitySystem::getRechargeEveryDayTime().value_or(ActivitySystem::Countdown{0, 0, 0, 0});
    setText(instance()->need("title"), lang("panel_activity_like_recharge_txt_3", t[0], t[1], t[2], t[3]));
}

// Rebuilds the records from the event table and the stored state, hands them to the list, then
// scrolls to the day that matters. The final prize has its own panel, so its table row is left
// out.
void ActivityLikeRecharge::refrePanelList() {
    ActivityLikeRecharge* self = instance();
    if (!self) return;
    self->applyFinalRule();
    const RechargeSevenDayData& data = stored().data;
    std::vector<DayRecord> records;
    for (const auto& [id, row] : RechargeEveryDayDataLib::getItemList()) {
        if (id == RechargeEveryDayDataLib::FINAL_PRIZE) continue;
        DayRecord r;
        r.id = id;
        r.title = lang("panel_activity_like_recharge_txt_5", id);
        r.connent = lang("panel_activity_like_recharge_txt_6");
        for (const GiftRow* g : GiftDataLib::getListByGiftId(row.giftid))
            if (g) r.itemData.push_back({g->type, g->item, g->count});
        r.score = row.giftid;
        // Day ids count from 1 and the server's list from 0. With five states, day 5 reads element
        // 4 and day 6 falls back to NO_STATE; the size test also keeps the index in range.
        r.canUse = id >= 1 && id <= data.everydaystate_size() ? data.everydaystate(id - 1) : NO_STATE;
        records.push_back(std::move(r));
    }
    // The first day still to recharge or claim; else the last day with a state.
    int target = 0;
    // Targets count from 1, and 0 means none found yet. States 2, 3, 1, 0, 4 give 3, the first day
    // with a 0 or 1. States 2, 3, 2, 4, 4 have neither, so the second loop walks back from the end
    // and also gives 3. If all are NO_STATE, the target stays 0 and the list isn't scrolled.
    for (std::size_t k = 0; k < records.size() && target == 0; ++k)
        if (records[k].canUse == 0 || records[k].canUse == 1) target = static_cast<int>(k) + 1;
    for (std::size_t k = records.size(); k > 0 && target == 0; --k)
        if (records[k - 1].canUse != NO_STATE) target = static_cast<int>(k);
    // Must precede the scroll, because on the first build this call is what creates m_list.
    self->addItemToRechargeList(self->need("list"), std::move(records));
    if (target > 0 && self->m_list) self->m_list->rollListByindex(target);
}

// Creates the list once and afterwards only resets it. The list reads m_records through a
// callback, so the new records have to be in place before either step.
void ActivityLikeRecharge::addItemToRechargeList(engine::Node* container, std::vector<DayRecord> records) {
    m_records = std::move(records);
    if (m_list) {
        m_list->reset();
        return;
    }
    if (!container) return;
    List::Options o = RewardCell::rowList(
        container, ROW, {ROW_WIDTH, ROW_HEIGHT}, 3, [](LayoutLoader::Group& row, const std::any& rec, int) {
            if (const auto* r = std::any_cast<DayRecord>(&rec); r && instance()) instance()->bindRow(&row, *r);
        });
    o.gap = 1;
    listEntries(o, [] { return instance() ? &instance()->m_records : nullptr; });
    // Opens the reward popup for a tap on the item's box; a tap elsewhere in the row does nothing
    // here. Indices count from 1 and are checked against the current records, which a rebuild may
    // have replaced.
    o.onTap = [](ListItem& item, int index, float x, float y) {
        if (!instance() || index < 1 || index > static_cast<int>(instance()->m_records.size())) return;
        const DayRecord& r = instance()->m_records[static_cast<std::size_t>(index - 1)];
        engine::Node* slot = at(item.view().get(), "panel_item_1");
        if (r.itemData.empty() || !slot || !slot->isVisible() || !slot->cascadeBoundingBox().containsPoint({x, y})) return;
        ActivityShowPanel::showEventRewards({r.itemData.front()});
    };
    m_list = List::create(o);
}

// Fills one row widget from its record. The same widget can be bound again for another day or
// state, so the button, stamp and icon are first put back to a known face and the state then
// changes what differs.
void ActivityLikeRecharge::bindRow(engine::Node* row, const DayRecord& r) {
    setText(at(row, "day_num"), r.title);
    setText(at(row, "connent"), r.connent);

    engine::Node* group = at(row, "btn");
    auto* button = toolkit::findWidget<engine::Button>(group, "btn_red");
    // The row's initial face, before its state's.
    show(group, true);
    toolkit::setCaption(group, lang("panel_reward_txt_comment_vip_5"));
    if (button) {
        button->setDisabledImage("#receive_btn_gray.png");
        button->setEnabled(true);
        setGlow(button, true);
        // Clears the handler of an earlier binding. Only states 0 and 1 set a new one, so an old
        // claim or recharge action would otherwise stay on the button.
        button->onClicked(nullptr);
    }
    engine::Node* stamp = at(row, "flag");
    show(stamp, false);
    // The tag marks a comment that has already been moved. Without it each binding would lower the
    // text by another 15.
    if (engine::Node* comment = at(stamp, "comment"); comment && comment->tag() != kStampMoved) {
        comment->setTag(kStampMoved);
        comment->setRotation(-15);
        comment->setPosition(comment->position().x, comment->position().y - 15);
    }
    // Swaps the button for the stamp, used by the two states in which nothing is left to tap.
    const auto stampWith = [&](const char* frame, const char* key, engine::Color3B colour) {
        show(group, false);
        show(stamp, true);
        setFrame(at(stamp, "bg"), frame);
        setText(at(stamp, "comment"), lang(key));
        setColor(at(stamp, "comment"), colour);
    };
    // Plain copies for the click handler, which can outlive the record: a rebuild replaces
    // m_records.
    const int day = r.id, gift = r.score;
    switch (r.canUse) {
    // Still to recharge: the button closes this screen first and then opens the payment panel.
    case 0:
        toolkit::setCaption(group, lang("panel_activity_like_recharge_txt_8"));
        if (button)
            button->onClicked([](engine::Button&) {
                if (!instance()) return;
                instance()->closePanel();
                VipPayPanel::open();
            });
        break;
    case 1:
        if (button)
            button->onClicked([day, gift](engine::Button&) {
                if (instance()) instance()->claim(day, gift);
            });
        break;
    case kClaimedAll: stampWith("#game_paper_change_stamp_blue.png", "panel_reward_txt_comment_vip_6", {0, 255, 0}); break;
    case kMissed: stampWith("#game_paper_change_stamp_red.png", "panel_activity_like_recharge_txt_7", {255, 0, 0}); break;
    // No state from the server: the same caption as state 0, but with the button greyed and its
    // glow removed.
    case NO_STATE:
        toolkit::setCaption(group, lang("panel_activity_like_recharge_txt_8"));
        if (button) {
            button->setEnabled(false);
            setGlow(button, false);
        }
        break;
    default: break;
    }

    engine::Node* slot = at(row, "panel_item_1");
    const auto d = r.itemData.empty()
                       ? std::nullopt
                       : ActivityPanel::getItemByData(r.itemData.front().type, r.itemData.front().id,
                                                      r.itemData.front().count);
    show(slot, !r.itemData.empty());
    if (auto* name = dynamic_cast<engine::Label*>(at(row, "name"))) {
        // Items of types 3 and 4 show the name alone; others get their count appended, so a count
        // of 5 ends in " X 5".
        const bool amountInName = d && (d->type == 3 || d->type == 4);
        name->setString(!d ? std::string() : amountInName ? d->name : d->name + " X " + std::to_string(d->count));
        name->setColor(qualityColour(d ? d->quality : 0));
    }
    setText(at(row, "show_txt"), d ? d->desc : std::string());
    if (d) RewardCell::putIcon(at(slot, "item_img"), *d);
    else if (engine::Node* img = at(slot, "item_img")) img->removeAllChildren();
}

// Shared by the rows and the final button. The flag and the gift id are left with ActivitySystem
// for the answer: on success onClaim opens the rewards popup there, on failure it lowers the flag.
void ActivityLikeRecharge::claim(int day, int gift) {
    SocketSender::GetReChargeEveryGift(day);
    ActivitySystem::setActivityShowPanelFlag(true);
    ActivitySystem::setActivityShowPanelItemId(gift);
}

// Releases the list only; the stored state stays for the next opening.
void ActivityLikeRecharge::closing() { dropList(m_list); }
