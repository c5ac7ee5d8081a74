#pragma once
// The limited-time captain draw (switch index 32), the twin of the ship draw for one featured
// captain, open to players of level 50 and up: a free draw 72000 s after the last free one (one
// at most), paid draws at the event's price, and a ranking (type 9). The event screen holds the
// event's state. The home screen's button arms the open flag and asks for the ranking, then the
// data; the data's reply opens the screen when the flag is armed.

#include "luckydraws/TanbaoItemCell.h"
#include "toolkit/SinglePanel.h"
#include "toolkit/List.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class LimitCaptainPanel : public SinglePanel<LimitCaptainPanel> {
public:
    static constexpr const char* LAYOUT = "panel_limitCaptain";
    static constexpr int LEVEL = 50;
    static constexpr long long FREE_INTERVAL = 72000;

    // Flag clear, values 0, no ranking, no cost; registers the switch, handlers and route.
    static void load();
    static void openFromHome();
    static void setNeedOpen(bool on);
    static bool getNeedOpen();
    static void setValue(int rank, int totalScore, int lastFreeTime);
    static void setRankData(std::vector<TanbaoItemCell::Entry> list);
    static const std::vector<TanbaoItemCell::Entry>& getRankData();
    static std::string getCost();
    static int getRank();
    static int getTotalScore();
    static int lastFreeTime();
    // 1 once FREE_INTERVAL has passed since the last free draw, else 0.
    static int freeCount();
    static long long freeWait();

    static void open() { openOne(); }
    // Rank, score, diamonds and the ranking; nothing while closed.
    static void Refresh();
    // The free-draw label, kept by the tick only; nothing while closed.
    static void secondFresh();
    List* rankList() const { return m_list.get(); }

    // Fills the rows of DseLimitCaptainData and DseLimitCaptain.
    static void registerLimitCaptainHandlers();

private:
    friend SinglePanel;
    void closing() override;
    LimitCaptainPanel();
    void drawValues();

    std::shared_ptr<List> m_list;
    int m_lastCount = -1;
};

namespace SocketSender {
// DceLimitCaptainData, then the busy overlay with its spinner (mode 1).
void getLimitCaptainData();
// Below level 50 the toast "panel_limit_captain_txt_6" and nothing sent; else DceLimitCaptain,
// then the busy overlay with its spinner (mode 1).
void buyLimitCaptain(int mode);
}  // namespace SocketSender
