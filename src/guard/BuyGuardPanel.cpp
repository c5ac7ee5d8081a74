#include "guard/BuyGuardPanel.h"

#include "channels/ViplDataLib.h"
#include "channels/VipPayPanel.h"
#include "engine/Label.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "guard/GuardOilFieldPanel.h"
#include "guard/GuardOptData.h"
#include "guard/GuardRequests.h"
#include "player/PlayerOptData.h"

#include <string>
#include <utility>
#include <vector>

using Config_LocaleText::lang;

namespace {
constexpr engine::Color3B kGreen{101, 229, 110};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kOrange{255, 153, 0};
constexpr float kWidth = 500;
constexpr float kLine = 24;
constexpr float kRowGap = 12;

using Piece = std::pair<std::string, engine::Color3B>;

// A rich-text line (or two rows, split where `rows` says) centred on its holder.
std::shared_ptr<ColorLabel> block(engine::Node* holder, const std::vector<std::vector<Piece>>& rows) {
    auto b = ColorLabel::create(kWidth, kLine, 24);
    const std::string font(Config::RES_FONT_UI_PATH);
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t i = 0; i < rows[r].size(); ++i) {
            const bool last = i + 1 == rows[r].size() && r + 1 < rows.size();
            b->addString(rows[r][i].first, font, rows[r][i].second, last, kRowGap);
        }
    }
    if (holder) {
        holder->removeAllChildren();
        b->layer()->setPosition(-b->width() / 2, kLine / 2);
        holder->addChild(b->layer());
    }
    return b;
}

std::string num(int v) { return std::to_string(v); }
}  // namespace

int BuyGuardPanel::price(int mode) {
    const GuardOptData* r = GuardOptData::getGuardData();
    if (!r) return 0;
    switch (mode) {
        case MODE_RESET: return GuardOilFieldPanel::resetPrice(r->data.buyresetcount());
        case MODE_BATTLE: return (r->data.buychangecnt() + 1) * 10;
        case MODE_FINISH: return r->data.sweepend() - r->data.curstage();
        default: return 0;
    }
}

BuyGuardPanel::BuyGuardPanel(int mode, int dayVip) : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3), m_mode(mode) {
    engine::Node* buy = need("btn_buy");
    engine::Node* cancel = need("btn_cancel");
    toolkit::setCaption(buy, lang(mode == MODE_FINISH        ? "panel_guild_confirm"
                                  : mode == MODE_SIGN_IN_VIP ? "panel_monthSignIn_btn_pay"
                                                             : "panel_oilfiled_buy_bt"));
    toolkit::setCaption(cancel, lang("panel_guild_cancel"));
    onClicked(buy ? toolkit::findWidget<engine::Button>(buy, "btn_red") : nullptr, [this] { onConfirm(); });
    onClicked(cancel ? toolkit::findWidget<engine::Button>(cancel, "btn_blue") : nullptr, [this] { closePanel(); });
    if (auto* title = need<engine::Label>("txt_title")) title->setString(mode == MODE_SIGN_IN_VIP ? "" : lang("alert_title"));

    const GuardOptData* r = GuardOptData::getGuardData();
    const DseEnterGuard d = r ? r->data : DseEnterGuard();
    const VipLevelRow* vip = ViplDataLib::getDataBylevel(PlayerOptData::getViplevel());
    const std::string cost = lang("panel_oilfiled_buy_cost");
    engine::Node* intro = need("txt_introduce");
    engine::Node* times = need("txt_times");
    switch (mode) {
        case MODE_RESET:
            m_introduce = block(intro, {{{cost, kWhite}, {num(price(mode)), kGreen}, {lang("panel_oilfiled_buy_1"), kWhite}}});
            m_times = block(times, {{{lang("panel_oilfiled_buy_1_1"), kWhite},
                                     {num(d.buyresetcount()), kGreen},
                                     {lang("panel_oilfiled_txt_btn_9_1"), kWhite}},
                                    {{lang("panel_oilfiled_buy_1_2"), kWhite},
                                     {"VIP" + num(PlayerOptData::getViplevel()), kGreen},
                                     {lang("panel_oilfiled_buy_1_3"), kWhite},
                                     {num(vip ? vip->buyRefresh : 0), kGreen},
                                     {lang("panel_oilfiled_txt_btn_9_1"), kWhite}}});
            break;
        case MODE_BATTLE:
            m_introduce = block(intro, {{{cost, kWhite}, {num(price(mode)), kGreen}, {lang("panel_oilfiled_buy_3"), kWhite}}});
            m_times = block(times, {{{lang("panel_oilfiled_buy_2"), kWhite},
                                     {num((vip ? vip->buyChance : 0) - d.buychangecnt()), kGreen},
                                     {lang("panel_oilfiled_txt_btn_9_1"), kWhite}}});
            break;
        case MODE_FINISH:
            m_introduce = block(intro, {{{cost, kWhite},
                                         {num(price(mode)), kGreen},
                                         {lang("panel_oilfiled_buy_4"), kWhite},
                                         {num(d.sweepend()), kGreen},
                                         {lang("panel_oilfiled_buy_5"), kWhite}}});
            m_times = block(times, {{{lang("panel_oilfiled_buy_6"), kWhite}}});
            break;
        case MODE_SIGN_IN_VIP:
            m_introduce = block(intro, {{{lang("panel_monthSignIn_des1"), kWhite}}});
            m_times = block(times, {{{lang("panel_monthSignIn_des2"), kWhite},
                                     {" VIP" + num(dayVip) + " ", kOrange},
                                     {lang("panel_monthSignIn_des3"), kWhite},
                                     {lang("panel_monthSignIn_des4"), kOrange},
                                     {lang("panel_monthSignIn_des5"), kWhite}}});
            break;
        default: break;
    }
}

void BuyGuardPanel::onConfirm() {
    const int mode = m_mode;
    closePanel();
    switch (mode) {
        case MODE_RESET: SocketSender::resetGuard(); break;
        case MODE_BATTLE: SocketSender::buyGuard(2); break;
        case MODE_FINISH: SocketSender::buyGuard(3); break;
        case MODE_SIGN_IN_VIP: VipPayPanel::open(); break;
        default: break;
    }
}

