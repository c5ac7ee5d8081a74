/*
 * Fills the rows of the quit dialog with what the player still has waiting and keeps the oil and
 * electric countdowns running. fillRows runs once per panel, hands out the row slots in order and
 * remembers the two time labels. The constructor and the tick registered in load both call
 * refreshTime, which rewrites just those labels, so the amounts and counts stay as they were when
 * the panel opened.
 */
#include "profile/ExitGamePanel.h"

#include "arena/ArenaTables.h"
#include "engine/Label.h"
#include "engine/Widgets.h"
#include "toolkit/Alerts.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/MainSystem.h"
#include "frame/TimeText.h"
#include "net/SocketSender.h"
#include "player/PlayerOptData.h"

using Config_LocaleText::lang;

namespace {

constexpr engine::Color3B kWhite{255, 255, 255}, kGreen{92, 237, 47}, kRed{255, 0, 0};
// One slot for each possible row: oil, electric and the five counts. A further row needs a further
// item_ node in the layout and a higher number here.
constexpr int kSlots = 7;
// Play modes whose first stage gates the pirate raids and the transport line.
constexpr int kPirates = 1, kTransport = 4;

engine::Label* timeLabel(engine::Node* slot) { return dynamic_cast<engine::Label*>(toolkit::findWidget(slot, "text_time")); }

}  // namespace

void ExitGamePanel::load() {
    // The tick row is registered once and not per panel; refreshTime returns at once while no
    // panel is open.
    SinglePanel::load();
    MainSystem::setTickRow("ExitGamePanel.refreshTime", [] { refreshTime(); });
}

std::string ExitGamePanel::timeUntilFull(int value, int max, long long sinceRecovery, int unit) {
    if (value >= max) return "00:00:00";
    // Time for all missing units less the part of the current one already elapsed. With value 8,
    // max 10, unit 300 and 100 seconds since the last recovery, 300 * 2 - 100 leaves 500 seconds.
    // The cast makes the product long long, so it cannot overflow int.
    const long long left = static_cast<long long>(unit) * (max - value) - sinceRecovery;
    // Past this test sinceRecovery is at most one unit and at least one unit is missing, so the
    // time left cannot be negative.
    if (unit - sinceRecovery < 0) return "00:00:00";
    return GlobalSystem::formatDate(left);
}

ExitGamePanel::ExitGamePanel()
    : SinglePanel(LAYOUT, 0, {"alert_shop_buy/alert_shop_buy", "ui_frames/ui_frames"}) {
    if (auto* l = need<engine::Label>("txt_title")) l->setString(lang("alert_title"));
    if (auto* l = need<engine::Label>("txt_til")) l->setString(lang("panel_exit_game_comment_11"));
    if (engine::Node* g = need("btn_ok")) {
        toolkit::setCaption(g, lang("BuyStageCountPanel_btn_confirm"));
        onClicked(toolkit::findWidget<engine::Button>(g, "btn_red"), [this] {
            closePanel();
            GlobalSystem::exit();
        });
    }
    if (engine::Node* g = need("btn_cancel")) {
        toolkit::setCaption(g, lang("BuyStageCountPanel_btn_cancel"));
        onClicked(toolkit::findWidget<engine::Button>(g, "btn_blue"), [this] { closePanel(); });
    }
    // fillRows comes first because it finds the labels that refreshTime writes to.
    fillRows();
    refreshTime();
}

void ExitGamePanel::fillRows() {
    const int level = PlayerOptData::getLevel();
    const auto open = [level](int mode) {
        const auto gate = PlayGameStageDataLib::levelGate(mode);
        // A mode for which levelGate gives nothing counts as closed, and its row is left out.
        return gate && level >= *gate;
    };
    int next = 1;
    const auto slot = [this, &next]() -> engine::Node* {
        // The number advances even when the layout lacks that item, so a missing node costs its
        // row and the later ones keep their places.
        return next <= kSlots ? getChild("item_" + std::to_string(next++)) : nullptr;
    };
    const auto text = [](engine::Node* s, std::vector<std::pair<std::string, engine::Color3B>> pieces,
                         const std::string& icon = "") {
        engine::Node* at = toolkit::findWidget(s, "str_note");
        if (!at) return;
        at->removeAllChildren();
        auto block = ColorLabel::create(410, 50, 20);
        const std::string font(Config::RES_FONT_UI_PATH);
        // Expects at least one piece: the first goes before the icon, the others after it.
        block->addString(pieces[0].first, font, pieces[0].second);
        if (!icon.empty()) block->addStarImg(icon, 0.5f);
        for (std::size_t i = 1; i < pieces.size(); ++i) block->addString(pieces[i].first, font, pieces[i].second);
        at->addChild(block->layer());
    };
    const auto count = [&](const char* key, int n) {
        engine::Node* s = slot();
        if (!s) return;
        text(s, {{lang(key), kWhite}, {std::to_string(n), n > 0 ? kGreen : kRed}, {lang("panel_exit_game_comment_10"), kWhite}});
        // A count has no countdown, so the row's time label is hidden.
        if (engine::Label* t = timeLabel(s)) t->setVisible(false);
    };

    if (engine::Node* s = slot()) {
        text(s, {{lang("panel_exit_game_comment_1"), kWhite},
                 {std::to_string(PlayerOptData::getOil()) + "/" + std::to_string(PlayerOptData::getOilMax()), kGreen}},
             "Crude-oil.png");
        m_oilTime = timeLabel(s);
    }
    // Rows close up when one is left out. At level 10 there is no electric row, so the gold count
    // takes item_2 right after the oil.
    if (level >= 19) {
        if (engine::Node* s = slot()) {
            text(s, {{lang("panel_exit_game_comment_3"), kWhite},
                     {std::to_string(PlayerOptData::getElectric()) + "/" + std::to_string(PlayerOptData::getElectricMax()),
                      kGreen}},
                 "shinning_1.png");
            m_electricTime = timeLabel(s);
        }
    }
    if (level >= 9) count("panel_exit_game_comment_5", PlayerOptData::getCentergoldcount());
    if (level >= 15) count("panel_exit_game_comment_6", PlayerOptData::getArenaremaincount());
    if (level >= 25) count("panel_exit_game_comment_7", PlayerOptData::getGuardcount());
    if (open(kPirates)) count("panel_exit_game_comment_8", PlayerOptData::getTreasureremaincount());
    if (open(kTransport)) count("panel_exit_game_comment_9", PlayerOptData::getCarriageremaincount());
    // Goes on from the first slot not handed out and hides the unused rest.
    for (; next <= kSlots; ++next)
        if (engine::Node* s = getChild("item_" + std::to_string(next))) s->setVisible(false);
}

void ExitGamePanel::refreshTime() {
    ExitGamePanel* p = instance();
    if (!p) return;
    const long long now = PlayerOptData::getOldServerTime();
    if (auto* l = dynamic_cast<engine::Label*>(p->m_oilTime)) {
        const int oil = PlayerOptData::getOil(), max = PlayerOptData::getOilMax();
        const long long since = now - PlayerOptData::getLastRecoverTime();
        // The client's clock lags behind the server's last recovery: the heartbeat's reply sets it.
        if (oil != max && since < 0) SocketSender::sendOnTimer(SocketSender::heartBeat);
        l->setString(lang("panel_exit_game_comment_2") + timeUntilFull(oil, max, since, kOilUnitSeconds));
    }
    // Stays null below the electric level, and the cast of a null pointer is null, so the block is
    // skipped.
    if (auto* l = dynamic_cast<engine::Label*>(p->m_electricTime)) {
        const long long since = now - PlayerOptData::getElectricLastRecoverTime();
        l->setString(lang("panel_exit_game_comment_4") +
                     timeUntilFull(PlayerOptData::getElectric(), PlayerOptData::getElectricMax(), since,
                                   kElectricUnitSeconds));
    }
}

void ExitGamePanel::closing() {
    // These pointers do not own their labels; clearing them keeps a later refresh from writing to
    // nodes of a closed panel.
    m_oilTime = m_electricTime = nullptr;
}
