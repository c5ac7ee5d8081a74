#pragma once
// The super exchange: the event's period and rules, the player's spy score and the exchange rows
// with their price and remaining uses. Each row's button asks the server for one exchange (the
// server decides; its result comes back as a toast); a second button leads to the shop. The HUD
// button asks for the state with the opening armed; the reply opens the screen (YYActivitySystem).

#include "toolkit/ReplyLock.h"
#include "toolkit/SinglePanel.h"

#include <memory>
#include <vector>

class List;
struct ConsumeExchangeRow;

class SuperDHPanel : public SinglePanel<SuperDHPanel> {
public:
    static constexpr const char* LAYOUT = "panel_yy_daduihuan";
    static constexpr const char* ROW = "yy_daduihuan_item";
    static constexpr float ROW_WIDTH = 600, ROW_HEIGHT = 110;

    struct Entry {
        int type = 0;
        int item = 0;
        const ConsumeExchangeRow* data = nullptr;
    };

    static void load();
    // The HUD button: asks for the state, arms the opening.
    static void openFromHud();
    // Nothing while one is open.
    static void open() { openOne(); }
    // The result toast of an exchange, open or not.
    static void Wind_Words(int res);
    // The total and the visible rows from the stored state; nothing while closed.
    static void refreshDaDUiHuan();
    // An exchange of the open screen went out: its row locked until the result.
    static void exchangeSent();
    // A row's limit less its uses in the stored state.
    static int getDHCountById(int id);
    // One exchange row: reward, price, uses left and the exchange button, whose tap does nothing
    // once stillOpen says the screen holding it is gone, and calls sent (when given) after the
    // request. The event tab draws its rows with it too.
    static void bindExchangeCell(engine::Node* row, const ConsumeExchangeRow& data, bool (*stillOpen)(),
                                 void (*sent)() = nullptr);

    List* list() const { return m_list.get(); }

private:
    friend SinglePanel;
    void closing() override;
    SuperDHPanel();
    void initPanel();
    void initBtn();
    void CreateDaDUiHuan();
    void drawTotal();
    void addItemToDaDuiHuanList(engine::Node* layout, std::vector<Entry> entries);

    std::vector<Entry> m_entries;
    std::shared_ptr<List> m_list;
    // An exchange sent and not yet answered: its row's button stays disabled until the result
    // redraws the rows (or a connection made after the one it went out on, on which the result
    // can no longer come).
    toolkit::ReplyLock m_exchange;
};
