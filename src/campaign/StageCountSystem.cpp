/*
 * Decides whether a stage fight or sweep may go on when the day's attempts run out, and otherwise
 * opens a window that sells a refill. BuyCheck remembers the stage, the window's buy button sends
 * the request, and Result handles the server's answer. On success RefreshItem updates the
 * remembered stage in the sweep system's list before the window closes. The remembered record is
 * what ties a reply to its stage, so it must be set before the window opens.
 */
#include "campaign/StageCountSystem.h"

#include "campaign/BattleSweepSystem.h"
#include "campaign/CampaignRequests.h"
#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "frame/Toasts.h"
#include "net/NetServices.h"

#include <string>

using Config_LocaleText::lang;

namespace StageCountSystem {
namespace {
// What the open window was opened for: a copy of the record, so later changes to the list do not
// reach it until RefreshItem stores the new one.
struct State {
    std::optional<MainStageOptData> record;
    const CampaignRow* campaign = nullptr;
    std::optional<bool> fromBack;
};
State& st() {
    static State s;
    return s;
}
}  // namespace

void load() {
    st() = State{};
    BuyStageCountPanel::load();
}

bool BuyCheck(const MainStageOptData& record, const CampaignRow* campaign, std::optional<bool> fromBack) {
    // With no table row or no refills for sale there is nothing to offer, so the caller goes on
    // even if the attempts are used up.
    if (!record.baseData || record.baseData->resetCount == 0) return true;
    // Only an exact match of limit and count goes on to the offer: 5 allowed and 5 fought gives 0.
    // A limit of -1 with 5 fought gives -6, so unlimited stages pass.
    if (record.dayAtkCount() - record.todayCount() != 0) return true;
    // Every refill of the day bought (or more, should the server count past the table).
    if (record.todayBuyCount() >= record.baseData->resetCount) return true;
    // The success reply applies to the stage of the window the player bought from: a check of
    // another stage meanwhile (or while a window is up) must not redirect it.
    if (!BuyStageCountPanel::instance()) {
        st().record = record;
        st().campaign = campaign;
        st().fromBack = fromBack;
        BuyStageCountPanel::open(record);
    }
    // The caller must stop in both cases, whether the window has just opened or one was already
    // up.
    return false;
}

void BuyStageCount(int stageId) { SocketSender::DResetStageCount(stageId); }

// The stage id in the reply is ignored; the remembered record names the stage. The loading frame
// is hidden before the code is checked, so an unexpected code cannot leave it up.
void Result(int res, int) {
    NetServices::LoadingFrame_Hide();
    if (res < 0 || res > 3) return;
    GlobalSystem::toastKey("BuyStageCountPanel_txt_wind_" + std::to_string(res));
    if (res == 0) {
        RefreshItem();
        BuyStageCountPanel::close();
    }
}

void RefreshItem() {
    if (!st().record) return;
    const int id = st().record->id();
    auto& list = BattleSweepSystem::stageList();
    // Slot 0 is the campaign's description card; the stage cards follow.
    for (size_t pos = 1; pos < list.size(); ++pos) {
        MainStageOptData& r = list[pos];
        if (r.id() != id) continue;
        // A stage without server data starts from a blank record, which then ends up with its id,
        // no attempts used and one refill bought.
        StageData data = r.serverData.value_or(StageData{});
        data.set_stageid(id);
        data.set_todaycount(0);
        // The purchase is counted here without waiting for a new stage list, so the next window
        // moves on to the following price.
        data.set_todaybuycnt(data.todaybuycnt() + 1);
        r.serverData = data;
        r.isback = st().fromBack.value_or(false);
        st().record = r;
        BattleSweepSystem::redrawCard(static_cast<int>(pos));
        break;
    }
    // Runs even when the stage was not found in the list.
    BattleSweepSystem::updateResultCount();
}

}  // namespace StageCountSystem

namespace {
constexpr engine::Color3B kGreen{101, 229, 110};
constexpr engine::Color3B kWhite{255, 255, 255};

}  // namespace

BuyStageCountPanel::BuyStageCountPanel(const MainStageOptData& record)
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3), m_stageId(record.id()) {
    const StageRow* row = record.baseData;
    // The number bought doubles as the index of the next price: with 1 of 3 refills bought, the
    // window shows resetCost[1] and 2 left.
    const int bought = record.todayBuyCount();
    // The price of the next refill; a table with fewer prices than refills shows none.
    std::string price;
    if (row && bought >= 0 && static_cast<size_t>(bought) < row->resetCost.size()) price = row->resetCost[bought];
    if (auto* l = need<engine::Label>("txt_introduce_2")) l->setString(lang("BuyStageCountPanel_txt_comment_2"));
    m_price = ColorLabel::centredIn(need("txt_introduce_1"), 200, 30,
                                    {{lang("BuyStageCountPanel_txt_comment_1"), kWhite}, {price, kGreen}});
    m_left = ColorLabel::centredIn(need("txt_introduce_3"), 500, 30,
                                   {{lang("BuyStageCountPanel_txt_comment_3"), kWhite},
                                    {std::to_string((row ? row->resetCount : 0) - bought), kGreen},
                                    {lang("BuyStageCountPanel_txt_comment_4"), kWhite}});
    engine::Node* buy = need("btn_buy");
    engine::Node* cancel = need("btn_cancel");
    toolkit::setCaption(buy, lang("BuyStageCountPanel_btn_confirm"));
    toolkit::setCaption(cancel, lang("BuyStageCountPanel_btn_cancel"));
    // The handler captures a copy of the id, so it needs nothing from the panel when it runs.
    const int id = m_stageId;
    onClicked(buy ? toolkit::findWidget<engine::Button>(buy, "btn_red") : nullptr, [id] {
        // The frame stays up over the request until Result hides it.
        NetServices::LoadingFrame_SetCallback_falg(1);
        NetServices::LoadingFrame_Show();
        StageCountSystem::BuyStageCount(id);
    });
    onClicked(cancel ? toolkit::findWidget<engine::Button>(cancel, "btn_blue") : nullptr, [this] { closePanel(); });
}

// Drops the panel's own hold on both labels; price() and left() return null afterwards.
void BuyStageCountPanel::closing() {
    m_price.reset();
    m_left.reset();
}
