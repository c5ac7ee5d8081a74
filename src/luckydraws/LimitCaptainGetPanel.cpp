/*
 * Shows the outcome of a captain draw and offers another. The constructor sets the fixed texts and
 * buttons once, and updateUi fills in what differs between draws, so a repeat draw reuses the open
 * card. Total, rank and price are read from LimitCaptainPanel's stored state, while the captain,
 * piece and score come in as arguments.
 */
#include "luckydraws/LimitCaptainGetPanel.h"

#include "captains/CaptainTables.h"
#include "captains/CaptainViews.h"
#include "captains/JianZhangDetailPanel.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Toasts.h"
#include "luckydraws/LimitCaptainPanel.h"
#include "ships/ShipViews.h"
#include "welfare/RewardCell.h"

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {
constexpr engine::Color3B kHighlight{255, 204, 0};
}  // namespace

void LimitCaptainGetPanel::show(int captainId, bool owned, int pieceId, int score) {
    // An open card is refilled in place, so its buttons are not wired a second time.
    LimitCaptainGetPanel* p = instance();
    if (!p) p = openOne();
    p->updateUi(captainId, owned, pieceId, score);
}

LimitCaptainGetPanel::LimitCaptainGetPanel()
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, {"panel_jianzhang_DuiHuanGet/panel_jianzhang_DuiHuanGet"}) {
    setShadowClose(false);
    setText(need("title"), lang("panel_jianzhang_open_one_comment_1"));
    setText(need("txt_gem"), LimitCaptainPanel::getCost());
    engine::Node* closeBtn = need("btn_blue");
    setText(closeBtn, "txt_name", lang("panel_jianzhang_open_one_btn_1"));
    onClicked(toolkit::findWidget<engine::Button>(closeBtn, "btn_blue"), [this] { closePanel(); });
    engine::Node* look = need("btn_lood");
    setText(look, "txt_name", lang("panel_jianzhang_open_one_btn_2"));
    // m_captain is read at the click, not when the button is wired, so after a refill the button
    // opens the newest captain.
    onClicked(toolkit::findWidget<engine::Button>(look, "btn_red"), [this] { JianZhangDetailPanel::open(1, 1, 1, m_captain); });
    engine::Node* again = need("btn_red");
    setText(again, "txt_name", lang("panel_xianshizhanjian_shipget_btn_3"));
    // Sends the same mode 2 as the event screen's red button; the answer comes back through show
    // and refills this card.
    onClicked(toolkit::findWidget<engine::Button>(again, "btn_red"), [] { SocketSender::buyLimitCaptain(2); });
}

// The argument order matches the draw handler's call. Captain and piece are looked up separately,
// and either row may be missing.
void LimitCaptainGetPanel::updateUi(int captainId, bool owned, int pieceId, int score) {
    ++m_fills;
    m_captain = captainId;
    const CaptainRow* row = CaptainDataLib::getDataBtId(captainId);
    if (row) {
        CaptainViews::fillBigCard(need("item"), *row, 1, 1);
        setText(need("txt_own"), lang("panel_jianzhang_open_one_comment_3", row->turnPiece));
    }
    // Qualified because the class has its own show, which would hide the ShipViews function here.
    // The text needs the captain's row for its piece count, so without a row it stays hidden even
    // for an owned captain.
    ShipViews::show(need("txt_own"), owned && row);
    const CaptainPieceRow* piece = CaptainPieceDataDataLib::getDataBtId(pieceId);
    RewardCell::centred(need("getPiece"), 420, 28, 18,
                          {{lang("panel_limit_captain_txt_7"), kWhite},
                           {piece ? piece->name : "", kHighlight},
                           {lang("panel_limit_captain_txt_2"), kWhite}});
    RewardCell::centred(need("score"), 360, 28, 18,
                          {{lang("panel_xianshizhanjian_shipget_comment_1"), kWhite}, {std::to_string(score), kHighlight},
                           {lang("panel_xianshizhanjian_shipget_comment_2"), kWhite}});
    // Total and rank are what setValue last stored, not part of this draw's answer; the score
    // above is the draw's own.
    RewardCell::centred(need("total"), 360, 28, 18,
                          {{lang("panel_xianshizhanjian_shipget_comment_3"), kWhite},
                           {std::to_string(LimitCaptainPanel::getTotalScore()), kHighlight},
                           {lang("panel_xianshizhanjian_shipget_comment_4"), kWhite}});
    RewardCell::centred(need("rank"), 360, 28, 18,
                          {{lang("panel_xianshizhanjian_shipget_comment_5"), kWhite},
                           {std::to_string(LimitCaptainPanel::getRank()), kHighlight},
                           {lang("panel_xianshizhanjian_shipget_comment_6"), kWhite}});
    CaptainViews::playFlash(need("effect"));
}

// Codes 1 and 3 share one text. The default returns before the toast, so key is set whenever
// toastKey is reached.
void LimitCaptainGetPanel::Wind_Words(int res) {
    const char* key = nullptr;
    switch (res) {
    case 1:
    case 3: key = "panel_laohuji_wind_2"; break;
    case 2: key = "panel_shop_txt_windword_2"; break;
    case 4: key = "panel_dock_retired_txt_windword_8"; break;
    case 5: key = "panel_jianzhang_RecruitCaptain_wind_4"; break;
    default: return;
    }
    GlobalSystem::toastKey(key);
}
