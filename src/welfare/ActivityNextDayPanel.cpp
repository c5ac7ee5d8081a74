/*
 * Shows the next-day gift screen and keeps the last answer code outside it, so that the code
 * outlasts each opening. The home button sends request 1, whose answer stores the code and opens
 * the screen; the claim button sends request 2 and then 1 again. A tick redraws the button from
 * the registration day and the stored code, and closes the screen when the gift's time is over.
 * The code must be stored before the screen is built, because the constructor already draws the
 * button from it.
 */
#include "welfare/ActivityNextDayPanel.h"

#include "engine/Director.h"
#include "frame/Config_LocaleText.h"
#include "frame/MainSystem.h"
#include "frame/SpriteHelpers.h"
#include "frame/StringUtils.h"
#include "frame/Toasts.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "platform/Clock.h"
#include "player/PlayerOptData.h"
#include "shipgrowth/PaperDataLib.h"
#include "ships/ShipViews.h"
#include "ships/ShopSpyShipDitlPanel.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/TouchRules.h"
#include "welfare/ActivityRequests.h"
#include "welfare/RewardCell.h"

#include "welfare.pb.h"

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

constexpr long long kDay = 86400;

int& storedCode() {
    static int code = 0;
    return code;
}

}  // namespace

void ActivityNextDayPanel::load() {
    SinglePanel::load();
    // A code left from earlier would show the gift as taken, so loading starts from 0.
    storedCode() = 0;
    // The tick runs without regard to the screen; refreshPanelComment returns at once when none is
    // open.
    MainSystem::setTickRow("ActivityNextDayPanel.refreshPanelComment", [] { refreshPanelComment(); });
    BasicWatcher::setHandler(ID_DseRegSecondDayGift, [](google::protobuf::Message& m) {
        if (const auto* msg = as<DseRegSecondDayGift>(m)) onRegSecondDayGift(*msg);
    });
}

void ActivityNextDayPanel::setBtnFlag(int res) { storedCode() = res; }
int ActivityNextDayPanel::btnFlag() { return storedCode(); }

void ActivityNextDayPanel::openFromHarbour() { SocketSender::getNextDay(1); }

ActivityNextDayPanel::ActivityNextDayPanel()
    : SinglePanel(LAYOUT, 0,
                {"panel_next_day_activity/panel_next_day_activity", "panel_password_login/panel_password_login"}) {
    if (auto* close = need<engine::Button>("close")) {
        const engine::Size size = engine::Director::instance().visibleSize();
        // Positions count from the centre of the screen, so this puts the button 40 points in from
        // the top right corner.
        close->setPosition(size.width / 2 - 40, size.height / 2 - 40);
        onClicked(close, [this] { closePanel(); });
    }
    engine::Node* btn = need("btn");
    onClicked(toolkit::findWidget<engine::Button>(btn, "btn"), [] {
        SocketSender::getNextDay(2);
        // Asks for the state right after the claim, so the stored code is brought up to date and
        // the next tick redraws the button.
        SocketSender::getNextDay(1);
    });
    refreshPanelComment();
    // The refresh above closes the screen from the third day on, and then there is nothing left to
    // fill.
    if (!isOpen()) return;
    for (int k = 1; k <= 3; ++k)
        setText(need("comment_" + std::to_string(k)), lang("panel_next_day_activity_comment_" + std::to_string(k)));
    initShipInfo(SHIP_PAPER);
}

void ActivityNextDayPanel::initShipInfo(int paperId) {
    engine::Node* holder = need("ship_panel");
    const PaperRow* paper = PaperDataLib::getDataByPaperId(paperId);
    if (!holder || !paper) return;
    if (auto* name = toolkit::findWidget<engine::Label>(holder, "ship_name")) {
        name->setString(paper->name);
        // A quality without a colour of its own falls back to white.
        name->setColor(QualitySystem::getColorByQuality(paper->quality).value_or(kWhite));
    }
    if (engine::Node* type = toolkit::findWidget(holder, "ship_type_img")) replaceIn(type, GlobalSystem::getShipTypeIcon(paper->shipType));
    // The id is copied so that the tap handler does not hold on to the table row.
    const int shipId = paper->shipId;
    toolkit::onTapped(holder, [shipId] {
        if (instance()) ShopSpyShipDitlPanel::open(shipId);
    });
}

void ActivityNextDayPanel::refreshPanelComment() {
    ActivityNextDayPanel* p = instance();
    if (!p) return;
    const int d = PlayerOptData::getRegDayCount();
    if (d > 2) {
        p->closePanel();
        return;
    }
    engine::Node* group = p->getChild("btn");
    auto* btn = toolkit::findWidget<engine::Button>(group, "btn");
    auto* name = toolkit::findWidget<engine::Label>(group, "name");
    if (d == 2) {
        const bool taken = storedCode() == TAKEN;
        setText(name, lang(taken ? "panel_next_day_activity_btn_name_2" : "panel_next_day_activity_btn_name_1"));
        setButtonEnabled(btn, !taken);
        return;
    }
    if (d != 1) return;
    const long long t = PlayerOptData::getServerTime();
    const long long local = t + platform::clock().utcOffsetSeconds(t);
    // The second remainder keeps the result between 0 and 86399 even for a negative local time.
    const long long into = ((local % kDay) + kDay) % kDay;
    if (into == 0) return;
    // At 14:05:10, into is 50710, which gives 9, 54 and 49. The last second of the day shows three
    // zeros.
    const long long h = 23 - into / 3600, m = 59 - into / 60 % 60, s = 59 - into % 60;
    setButtonEnabled(btn, false);
    setText(name, lang("panel_next_day_activity_btn_name_3", IntUtil::coverage(h), IntUtil::coverage(m), IntUtil::coverage(s)));
}

void ActivityNextDayPanel::onRegSecondDayGift(const DseRegSecondDayGift& msg) {
    LoadingFrame_Hide();
    // Stored for both kinds of answer and before open(), whose constructor reads it.
    setBtnFlag(msg.res());
    if (msg.id() == 1) {
        open();
        return;
    }
    GlobalSystem::toastKey("panel_next_day_activity_show_wind_" + std::to_string(msg.res()));
}
