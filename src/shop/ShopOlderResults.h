#pragma once
// The draw results of shop versions 1 and 2. One draw: the blueprint won (version 1 as a card,
// version 2 as one line), what one more draw of the tier costs and what the player holds, "again"
// in the tier's current mode and the blueprint's ship card. Ten draws, one screen per tier: ten
// cards that fly out one after another (version 2 first lists the names behind a box and reveals
// the cards on its button), with one-more and ten-more buttons that act once the reveal is done
// (version 2: also while the box shows).

#include "shop/ShopResultViews.h"
#include "toolkit/SinglePanel.h"

#include <memory>
#include <string>
#include <vector>

namespace ShopOlderResults {
inline constexpr const char* ONE_V1_LAYOUT = "shop_spy_hav_one";
inline constexpr const char* ONE_V2_LAYOUT = "shop_spy_hav_one_for_type_2";
inline constexpr const char* TEN_V1_LAYOUT = "shop_spy_hav_ten";
inline constexpr const char* TEN_DJ_V1_LAYOUT = "shop_spy_hav_ten_for_dj";
inline constexpr const char* TEN_V2_LAYOUT = "shop_spy_hav_ten_for_type_2";
inline constexpr const char* TEN_DJ_V2_LAYOUT = "shop_spy_hav_ten_for_dj_for_type_2";
void load();
}  // namespace ShopOlderResults

template <int V>
class ShopSpyHavOneOlder : public SinglePanel<ShopSpyHavOneOlder<V>> {
    using Single = SinglePanel<ShopSpyHavOneOlder>;

public:
    // The base's members, named here as the base depends on V.
    using Single::getChild, Single::need, Single::onClicked, Single::layout, Single::isOpen, Single::instance,
        Single::closePanel;

    static const char* layoutName();
    static void load();
    static void setIdList(const std::vector<int>& ids);
    static void setSpyType(int tier);
    static int spyType();
    static void open();
    static void RefreshPanel();
    int shipId() const { return m_shipId; }
    int cardEffects() const { return m_cardEffects; }
    static const std::string& shareText();

private:
    friend Single;
    void closing() override;
    void closed() override;
    ShopSpyHavOneOlder();
    void refresh();
    void showShipPaper(int paperId);
    int m_shipId = 0;
    int m_cardEffects = 0;
    bool m_bgEffects = false;
};

using ShopSpyHavOnePanel = ShopSpyHavOneOlder<1>;
using ShopSpyHavOneForType2Panel = ShopSpyHavOneOlder<2>;

template <int V, int Tier>
class ShopSpyHavTenOlder : public SinglePanel<ShopSpyHavTenOlder<V, Tier>> {
    using Single = SinglePanel<ShopSpyHavTenOlder>;

public:
    // The base's members, named here as the base depends on V and Tier.
    using Single::getChild, Single::need, Single::onClicked, Single::layout, Single::isOpen, Single::instance,
        Single::closePanel;

    static constexpr const char* CARD = ShopResultViews::CARD;
    static const char* layoutName();
    static void load();
    // Version 2 lists the blueprints by quality, highest first.
    static void setIdList(const std::vector<int>& ids);
    static const std::vector<int>& idList();
    static void open();
    static void RefreshPanel();
    bool ready() const;
    // Version 2's box button: the reveal of the ten cards.
    void ShowAll();

private:
    friend Single;
    void closing() override;
    ShopSpyHavTenOlder();
    void refresh();
    void startAnimation();
    void fillStock();
    void showShipPaper(int slot);
    void ShowShipName();
    void onOneMore();
    void onTenMore();
    bool m_bgEffects = false;
    std::vector<engine::Vec2> m_homes;
};

using ShopSpyHavTenPanel = ShopSpyHavTenOlder<1, 3>;
using ShopSpyHavTenForDjPanel = ShopSpyHavTenOlder<1, 1>;
using ShopSpyHavTenForType2Panel = ShopSpyHavTenOlder<2, 3>;
using ShopSpyHavTenForDjForType2Panel = ShopSpyHavTenOlder<2, 1>;
