/*
 * Decides whether the store-review popup is due, shows it over the level-up popup, and requests
 * the reward when the player agrees. setNeedShow marks the invitation and doJudge uses the mark
 * up, opening AlertComment if the channel fits and no reward is confirmed yet. Its comment button
 * leads to requestCommentReward, whose reply handler can store the confirmation that stops later
 * invitations. The mark lives in memory, the confirmation in the key-value store.
 */
#include "profile/IosCommentSystem.h"

#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/IODefines.h"
#include "frame/LayoutLoader.h"
#include "frame/StartUp.h"
#include "frame/Toasts.h"
#include "platform/HostBridge.h"
#include "platform/Http.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "profile/PlayerLevelUpPanel.h"
#include "profile/WebReward.h"
#include "shipgrowth/PaperDataLib.h"
#include "shipgrowth/PaperPanel.h"
#include "ships/ShopSpyShipDitlPanel.h"
#include "shop/ShopViews.h"
#include "toolkit/LoadingFrame.h"

#include <nlohmann/json.hpp>

using Config_LocaleText::lang;

namespace IosCommentSystem {

namespace {

struct State {
    bool needShow = false;
};

State& st() {
    static State s;
    return s;
}

namespace kv = platform::KeyValueStore;

constexpr const char* kReviewPage = "https://apps.apple.com/app/velmora?action=write-review";
constexpr const char* kStorePage = "https://apps.apple.com/app/velmora";

// The open id is part of the key, so accounts sharing a device are kept apart: open id "abc" gives
// "abcIOSComment".
std::string confirmedKey() { return IODefines::values().openid + "IOSComment"; }

bool eligibleChannel() {
    const int c = StartUp::globals().LOGIN_CHANNEL;
    return c == StartUp::APPSTORE_SERVER || c == StartUp::QQ_IOS_SERVER || c == StartUp::WX_IOS_SERVER ||
           c == StartUp::SINA_IOS_SERVER;
}

void rewardCallBack(const platform::HttpResponse& r) {
    // The confirmation is written only if rewardReply runs the function passed to it; until then a
    // later mark can bring the popup up again.
    ProfileWeb::rewardReply(r, [] { kv::setBool(confirmedKey(), true); });
}

}  // namespace

// The review popup and the level-up popup it lies over have no module row of their own.
void load() {
    // Drops a mark left from before; the stored confirmation is not touched.
    st() = State{};
    AlertComment::load();
    PlayerLevelUpPanel::load();
}

bool needShow() { return st().needShow; }
void setNeedShow(bool due) { st().needShow = due; }

bool rewardConfirmed() { return kv::getBool(confirmedKey(), false); }

bool doJudge() {
    // Evaluated before the mark is cleared, as the next line would otherwise make it false every
    // time. A mark on another channel, or after a confirmed reward, is used up without a popup.
    const bool due = st().needShow && eligibleChannel() && !rewardConfirmed();
    st().needShow = false;
    if (due) {
        platform::Log::write("need show IOSComment alert");
        AlertComment::create();
    }
    return due;
}

void requestCommentReward() {
    platform::HostBridge::callClassMethod("IOSPayUtil", "jumpToCommentArea",
                                          {{"ios6url", kReviewPage}, {"ios7url", kStorePage}});
    // The path already ends in the question mark, so the query is appended without one.
    const std::string url = StartUp::activeUrl("/review?") +
                            platform::Http::buildQuery({{"uid", IODefines::values().uid},
                                                        {"openid", IODefines::values().openid}});
    platform::Http::post(url, {}, "", rewardCallBack);
    LoadingFrame_Show();
}

}  // namespace IosCommentSystem

AlertComment::AlertComment()
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, {"shop_spy_hav_one/shop_spy_hav_one", "alert_comment/alert_comment"}) {
    setShadowClose(false);
    // Paired with closing, which sets it back to true; a new way out of this panel must still pass
    // through closing.
    PlayerLevelUpPanel::setSwallow(false);
    if (auto* l = need<engine::Label>("title")) l->setString(lang("Alert_Comment_title"));
    // May be null. The popup then opens with an empty ship name and without card or type icon,
    // while the gold amount is still shown.
    const PaperRow* paper = PaperDataLib::getDataByPaperId(IosCommentSystem::kRewardPaper);
    if (engine::Node* line = need("txt1")) {
        static constexpr std::pair<const char*, const char*> kLines[] = {
            {"txt_1", "Alert_Comment_txt1"}, {"txt_2", "Alert_Comment_txt2"}, {"txt_3", "Alert_Comment_txt3"},
            {"txt_4", "Alert_Comment_txt4"}, {"txt_5", "Alert_Comment_txt5"}};
        for (const auto& [name, key] : kLines)
            if (auto* l = dynamic_cast<engine::Label*>(toolkit::findWidget(line, name))) l->setString(lang(key));
        if (auto* l = dynamic_cast<engine::Label*>(toolkit::findWidget(line, "shipnametxt")))
            l->setString(paper ? paper->name : "");
        if (auto* l = dynamic_cast<engine::Label*>(toolkit::findWidget(line, "coincounttxt")))
            l->setString(std::to_string(IosCommentSystem::kRewardGold));
    }
    if (engine::Node* box = need("shipbox"); box && paper) {
        auto card = LayoutLoader::load(std::string(Config::LAYOUT_PATH) + "shop_spy_hav_paper_item");
        if (card) {
            card->setScale(0.75f);
            // The card is filled before the background is looked up, so the button is placed by
            // the position the finished card gives it.
            ShopViews::fillPaperCard(card.get(), *paper);
            box->addChild(card);
            // A button over the card's background opens the ship's read-only card.
            if (engine::Node* bg = toolkit::findWidget(card.get(), "ship_bg_img")) {
                auto over = engine::Button::create("#paper_card_btn.png");
                over->setName("ship_card");
                over->setPlaceholderSize({420, 240});
                over->setPosition(bg->position());
                // Fully transparent: the button is there for its touch area, and the card's
                // picture stays visible beneath it.
                over->setOpacity(0);
                bg->parent()->addChild(over);
                // The handler keeps a copy of the id and so does not depend on the table row
                // later.
                const int shipId = paper->shipId;
                onClicked(over.get(), [shipId] { ShopSpyShipDitlPanel::open(shipId); });
            }
        }
    }
    if (engine::Node* type = need("shiptype"); type && paper) {
        if (auto icon = PaperPanel::getShipPaperType(paper->shipType)) {
            icon->second->setScale(0.5f);
            type->addChild(icon->second);
        }
    }
    if (engine::Node* g = need("btn_red")) {
        toolkit::setCaption(g, lang("Alert_Comment_btn"));
        onClicked(toolkit::findWidget<engine::Button>(g, "btn_comment"), [this] {
            // Closing first restores the level-up popup's touch setting before the store page
            // opens; the request itself uses nothing of this panel.
            closePanel();
            IosCommentSystem::requestCommentReward();
        });
    }
    onClicked(need<engine::Button>("btn_close"), [this] { closePanel(); });
}

void AlertComment::closing() { PlayerLevelUpPanel::setSwallow(true); }
