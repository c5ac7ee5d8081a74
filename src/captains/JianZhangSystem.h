#pragma once
// The controller of the captains: the captain hall's opening in two steps, the captain-data record
// (souls, exchanges made, last free claims), one request per player action (each under the
// invisible busy overlay with its 10-second time-out), and the lookups every captain screen and
// several other features read: rank names and colours, quality pictures, country names and flags,
// the two skill texts and the ship-type mask.

#include "engine/Geometry.h"

#include "captains.pb.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "captains/JianZhangOptData.h"

namespace JianZhangSystem {

// Everything at its start value and the reply handlers registered (load time, restart, tests).
void load();

// --- opening the hall --------------------------------------------------------------------------
bool& Open();
// Sets Open and sends the ship list, the fleet, the captain list, the pieces and the captain data;
// the captain-data reply opens the hall. The harbour's command centre, the HUD's captain prompt
// and the end entry of the captain choice call it.
void openHall();
void setData(const DseCaptainData& message);
// The latest captain-data record; nothing before the first.
const std::optional<DseCaptainData>& pkgData();
void OpenPanel();

std::optional<int>& ZhaoMuType();
std::optional<int>& ExchangeCaptain();

// --- requests ----------------------------------------------------------------------------------
void DceUpgradeCaptain(int captainId, bool all);
void DceComposeCaptain(int pieceId, bool all);
void DceFireCaptain(const std::vector<JianZhangOptData::Ptr>& captains, int type);
void DcePromoteCaptain(int captainId);
void DceExchangeCaptain(int kind);
void DceRecruitCaptain(int kind, int mode);
void DceBuyRecruitItem(int id, int mode);
void DceEquipCaptain(int captainId, int pos);

// --- lookups -----------------------------------------------------------------------------------
std::optional<std::string> getJunxian(int rank);
std::optional<engine::Color3B> getJunxianCor(int rank);
std::optional<std::string> GetCountryName(int country);
std::optional<std::string> GetCountryBG(int country);
std::optional<std::string> GetCountryBG_Big(int country);
std::optional<std::string> GetQualityBG(int quality);
std::optional<std::string> GetQualityBG_Frame(int quality);
std::optional<std::string> GetQualityBG_Big(int quality);
std::optional<std::string> GetQualityBG_Big_Frame(int quality);
std::optional<std::string> GetQualityPiece(int quality);
std::optional<std::string> getBuffById_1(int captainId);
std::optional<std::string> getBuffById_2(int captainId);
bool IsCanEquip(int shipType, int mask);
// The number of ship types in the mask and their names as the parts name them, joined by "、" in
// the order CV, BB, SS, CB, CVL, CA, CL, DD (nothing for none).
std::pair<int, std::optional<std::string>> getEquipList(int mask);
double getBuffValue(int kind, double value);

// --- what the screens read of the player's holdings --------------------------------------------
// Bag count of an item, 0 when the bag has none or the item table does not know it.
int itemCount(int itemId);
// Tokens of a recruit kind: itemId plus freeItemId of its row.
int tokens(int kind);
// The token picture of a recruit kind 1..4 ("zml_lv_x.png" ...); "" otherwise.
std::string tokenIcon(int kind);

}  // namespace JianZhangSystem
