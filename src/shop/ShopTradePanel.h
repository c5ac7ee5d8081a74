#pragma once
// The goods quantity dialog that every shop selling goods rows shares: the quantity from 0 to 999
// within the row's purchase limit and the player's balance in the pay kind (diamonds, guild points
// or prestige), its total, and the purchase of that many.

#include "toolkit/SinglePanel.h"

#include <functional>

struct ShopRow;
class ShopBuyData;

class ShopTradePanel : public SinglePanel<ShopTradePanel> {
public:
    static constexpr const char* LAYOUT = "alert_shop_buy";
    static constexpr int MAX_QUANTITY = 999;
    enum Pay { DIAMONDS, GUILD_POINTS, PRESTIGE };
    // Refusal codes of a step.
    enum Check { PASS = 0, SHORT = 1, LIMIT = 2, ONLY_ONE = 3 };

    // Nothing while one is open.
    static void open(const ShopRow& row, bool guildPoints = false, bool prestige = false);
    void Wind_Words(int code) const;
    int quantity() const { return m_quantity; }
    Pay pay() const { return m_pay; }

private:
    friend SinglePanel;
    ShopTradePanel(const ShopRow& row, Pay pay);
    long long balance() const;
    void addOne();
    void addTen();
    void sub(int n);
    void show();
    void buy();

    const ShopRow* m_row;
    Pay m_pay;
    int m_boughtToday = 0;
    bool m_hasToday = false;
    int m_quantity = 1;
};
