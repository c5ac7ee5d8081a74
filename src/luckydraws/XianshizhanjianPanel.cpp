/*
 * Builds the event screen from the activity's parameter fields and the featured ship's rows, then
 * keeps its left side current. The constructor does the one-off work and calls drawLeft, which
 * Refresh runs again from the values the system holds. Between refreshes a per-second tick redraws
 * just the free-draw label, so the countdown moves without a server message. Draw results enter
 * through wind_word, where code 0 leads to Refresh and the other codes to toasts. Static entry
 * points look up the open instance first and do nothing to the screen without one.
 */
#include "luckydraws/XianshizhanjianPanel.h"

#include "channels/VipPayPanel.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/MainSystem.h"
#include "frame/Convert.h"
#include "frame/FileManager.h"
#include "frame/TimeText.h"
#include "frame/Toasts.h"
#include "luckydraws/ShipActivityDataLib.h"
#include "luckydraws/XianshizhanjianDescPanel.h"
#include "luckydraws/XianshizhanjianShipGet.h"
#include "luckydraws/XianshizhanjianSystem.h"
#include "player/PlayerOptData.h"
#include "shipgrowth/PaperPanel.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipViews.h"
#include "ships/ShopSpyShipDitlPanel.h"
#include "timedevents/YYActivitySystem.h"
#include "toolkit/Amount.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/TouchRules.h"
#include "welfare/ActivitySystem.h"
#include "welfare/RewardCell.h"

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {
constexpr engine::Color3B kHighlight{255, 204, 0};
}  // namespace

// The tick row is registered once here and not per screen, so secondFresh has to find the open
// instance itself on each tick.
void XianshizhanjianPanel::load() {
    SinglePanel::load();
    MainSystem::setTickRow("XianshizhanjianPanel.secondFresh", [] { secondFresh(); });
}

// Reads the record anew on each call, so the result dialog can use it without this screen's copy.
// Without a record the list is empty; callers must check its size before indexing.
std::vector<std::string> XianshizhanjianPanel::para() {
    const auto record = ModelManager::getModelDataByID(YYActivitySystem::XIANSHIZHANJIAN);
    return record ? YYActivitySystem::splitPara(record->para) : std::vector<std::string>{};
}

XianshizhanjianPanel::XianshizhanjianPanel()
    : SinglePanel(LAYOUT, 0,
                {"marine_item/marine_item", "panel_tanbao/panel_tanbao", "w_tanbao/w_tanbao", "shop_spy_hav_one/shop_spy_hav_one"}) {
    const auto record = ModelManager::getModelDataByID(YYActivitySystem::XIANSHIZHANJIAN);
    m_para = record ? YYActivitySystem::splitPara(record->para) : std::vector<std::string>{};
    // The first field is the ship's id as text. An empty field list gives 0, and the rows looked
    // up with it are checked for null before they are used.
    const int shipId = m_para.empty() ? 0 : Convert::intOr(m_para[0]);
    const ShipActivityRow* event = ShipActivityDataLib::getDataBtShipID(shipId);

    onClicked(need<engine::Button>("close"), [this] { closePanel(); });
    if (engine::Node* title = need("title")) {
        // The layout's own title children go even when the event row is missing, which leaves the
        // title blank.
        title->removeAllChildren();
        if (event) {
            auto img = FileManager::loadImg(event->titleicon);
            sizePlaceholder(img.get(), {360, 60});
            title->addChild(img.sprite);
        }
    }
    setText(need("right_title"), lang("panel_xianshizhanjian_right_title"));
    setText(need("bottom_comment"), lang("panel_xianshizhanjian_right_bottom"));
    // The three coloured pieces form one centred line; without a record the date in the middle is
    // empty and the words around it stay.
    RewardCell::centred(need("activity_time"), 560, 30, 18,
                          {{lang("panel_tanbao_comment_1"), kWhite},
                           {record ? YYActivitySystem::getActivityDateString(*record) : "", {102, 255, 102}},
                           {lang("panel_xianshizhanjian_bottom_comment_1"), kWhite}});
    setText(need("comment_2"), event ? event->name : "");
    engine::Node* left = need("left");
    RewardCell::centred(at(left, "left_title"), 330, 30, 18,
                          {{lang("panel_xianshizhanjian_left_title_1"), kWhite},
                           {lang("panel_xianshizhanjian_left_title_2"), kHighlight},
                           {lang("panel_xianshizhanjian_left_title_3"), kWhite}});
    engine::Node* desc = need("btn_desc");
    setText(desc, "txt_name", lang("panel_xianshizhanjian_left_btn_desc"));
    onClicked(toolkit::findWidget<engine::Button>(desc, "btn_yello"), [] { XianshizhanjianDescPanel::open(); });
    for (int i = 1; i <= 3; ++i)
        setText(at(left, "comment_" + std::to_string(i)), lang("panel_xianshizhanjian_left_comment_" + std::to_string(i)));

    // The featured ship's card.
    engine::Node* card = at(left, "ship");
    if (const ShipRow* ship = ShipDataLib::getShipDataById(shipId)) {
        // A quality without a colour falls back to white, for both the light box and the name.
        const auto colour = QualitySystem::getColorByQuality(ship->quality).value_or(kWhite);
        setColor(at(card, "light_box"), colour);
        if (auto* name = toolkit::findWidget<engine::Label>(at(card, "top_ui"), "ship_name")) {
            name->setString(ship->name);
            name->setColor(colour);
        }
        if (auto type = PaperPanel::getShipPaperType(ship->shipType)) replaceIn(at(at(card, "top_ui"), "ship_type"), type->second);
        if (auto back = PaperPanel::getImgByQuality(ship->quality)) {
            sizePlaceholder(back.get(), {380, 160});
            replaceIn(at(card, "ship_bg_img"), back);
        }
        engine::Node* picture = at(card, "ship_img");
        putShipPicture(picture, ShipModelDataLib::getModelById(ship->modelId), 400);
        // The ship id is captured by value because the tap comes long after the constructor has
        // ended. The instance check makes a tap that arrives once the screen is closed do nothing.
        toolkit::onTapped(picture, [shipId] {
            if (instance()) ShopSpyShipDitlPanel::open(shipId);
        });
    }
    drawLeft();
    // The list is given a function that reaches the system's stored ranking, not a copy taken now.
    // The spelled-out reference return type matters: without it the lambda would return the whole
    // vector by value.
    m_list = TanbaoItemCell::makeList(need("huadong"), []() -> const std::vector<TanbaoItemCell::Entry>& {
        return XianshizhanjianSystem::getRankData();
    }, 2, "panel_xianshizhanjian_right_count");
}

// Shows the number of free draws left, or else the time until the next one. The gem and price
// marks are hidden before the holder check, so they go even if the label's holder is missing.
void XianshizhanjianPanel::drawFreeLabel() {
    engine::Node* blue = at(getChild("left"), "blue");
    engine::Node* holder = at(blue, "today_last");
    show(at(blue, "gem"), false);
    show(at(blue, "price"), false);
    if (!holder) return;
    // With no extra draws, a count of 0 means freeWait is still above 0, so the other branch has a
    // positive time to format. When the wait reaches 0 the count becomes 1 and the next tick
    // changes the text.
    const int count = XianshizhanjianSystem::freeCount();
    if (count > 0)
        RewardCell::centred(holder, 220, 30, 18,
                              {{lang("panel_xianshizhanjian_left_freeTimes_1"), kWhite},
                               {std::to_string(count), kHighlight},
                               {lang("panel_xianshizhanjian_left_freeTimes_2"), kWhite}});
    else
        RewardCell::centred(holder, 220, 30, 18,
                              {{GlobalSystem::formatDate(XianshizhanjianSystem::freeWait()), kHighlight},
                               {lang("panel_xianshizhanjian_left_freeTimes_3"), kWhite}});
}

// Runs from the constructor before m_list exists and again from Refresh, so it must not touch the
// list.
void XianshizhanjianPanel::drawLeft() {
    engine::Node* left = getChild("left");
    engine::Node* blue = at(left, "blue");
    setText(blue, "txt_name", lang("panel_xianshizhanjian_left_btn_blue"));
    onClicked(toolkit::findWidget<engine::Button>(blue, "btn"), [] { XianshizhanjianSystem::blueClicked(); });
    engine::Node* red = at(left, "red");
    setText(red, "txt_name", lang("panel_xianshizhanjian_left_btn_red"));
    // The price is the fourth field of the copy taken when the screen was built; a shorter list
    // shows a blank price.
    setText(at(red, "price"), m_para.size() >= 4 ? m_para[3] : "");
    onClicked(toolkit::findWidget<engine::Button>(red, "btn"), [] { XianshizhanjianSystem::redClicked(); });
    drawFreeLabel();
    const int rank = XianshizhanjianSystem::rank();
    // Rank 0 is shown as a phrase in place of a number.
    setText(at(left, "value_1"), rank == 0 ? lang("panel_xianshizhanjian_left_comment_4") : std::to_string(rank));
    setText(at(left, "value_2"), std::to_string(XianshizhanjianSystem::totalScore()));
    Amount::set(at(left, "value_3"), std::to_string(PlayerOptData::getCash()));
}

void XianshizhanjianPanel::Refresh() {
    XianshizhanjianPanel* p = instance();
    if (!p) return;
    p->drawLeft();
    // The ranking is reset after the left side is redrawn; the null check covers a screen that has
    // no list.
    if (p->m_list) p->m_list->reset();
}

void XianshizhanjianPanel::secondFresh() {
    if (instance()) instance()->drawFreeLabel();
}

void XianshizhanjianPanel::wind_word(int res) {
    switch (res) {
    case 0: Refresh(); break;
    case 1: GlobalSystem::toastKey("panel_tanbao_wind_word_2"); break;
    case 2: GlobalSystem::toastKey("panel_xianshizhanjian_wind_2"); break;
    case 4:
        // This refusal can also answer the draw-again button of the result dialog, so that dialog
        // is closed before the recharge screen opens.
        GlobalSystem::toastKey("panel_xianshizhanjian_wind_3");
        XianshizhanjianShipGet::close();
        VipPayPanel::open();
        break;
    default: GlobalSystem::toastKey("panel_tanbao_wind_word_8"); break;
    }
}

// Clearing the flag keeps a ranking reply that is still on its way from opening the screen again
// after the player has closed it.
void XianshizhanjianPanel::closing() {
    XianshizhanjianSystem::setOpen(false);
    dropList(m_list);
}
