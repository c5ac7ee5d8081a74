#pragma once
// The shop's controller. It holds the shop's deferred open (an opener asks for the scouting state,
// the bag and the shop data; the shop-data reply opens the shop screen of the active version, on
// its VIP goods tab when asked), the open requests of the draw results (a successful draw reply
// creates the result screen when one was asked for and otherwise redraws the open one), opens the
// goods quantity dialog for every shop that sells goods rows, and runs the shop's per-second step.

#include <optional>
#include <vector>

struct ShopRow;

namespace ShopSystem {

// Opening kinds.
inline constexpr int OPEN_NORMAL = 1;
inline constexpr int OPEN_VIP = 3;

void load();

// The opening sequence every opener runs: the scouting state, the bag, the open request (on the
// VIP goods tab with OPEN_VIP) and the shop data whose reply opens the screen.
void openShop(int kind = OPEN_NORMAL);

// Stores the open request; the kind too when given. No argument clears the request.
void SetShopSystem_Open(std::optional<bool> open = std::nullopt, std::optional<int> kind = std::nullopt);
bool shopOpenRequested();
int ShopSystem_Type();
void setShopSystem_Type(int kind);
// The deferred open, run by the shop-data reply.
void openPanel();

void SetShopSpyHavOnePanel_Open(bool on);
void SetShopSpyHavTenPanel_Open(bool on);
bool oneRequested();
bool tenRequested();
void SetShopSpyHavOnePaperList(const std::vector<int>& ids);
void SetShopSpyHavTenPaperList(const std::vector<int>& ids);
void SetShopSpyHavTenPaperListForDj(const std::vector<int>& ids);
void openShopSpyHavOnePanel(int tier);
void openShopSpyHavTenPanel(int tier);

void ShopItemBuyById(int id, int count);
// The quantity dialog for a goods row: diamonds, or guild points, or prestige.
void OpenShopTradePanel(const ShopRow& row, bool guildPoints = false, bool prestige = false);

// The high-tier chooser of versions 1 and 2.
void OpenShopSpyPanel();

void resveSpyShow();

}  // namespace ShopSystem
