/*
 * Holds the small state behind the captain screens, sends the captain requests, and turns numbers
 * from the tables into names, pictures and texts. Opening the hall takes two steps: openHall sets
 * a flag and asks for the data, and OpenPanel shows the hall only if that flag is still set. The
 * request functions for player actions raise the busy overlay before they send. The name and
 * picture lookups return nothing for a number out of their range, except tokenIcon, which returns
 * an empty string. load has to run first, since it registers the reply handlers.
 */
#include "captains/JianZhangSystem.h"

#include "captains/CaptainHandlers.h"
#include "captains/CaptainRequests.h"
#include "captains/JianzhangPanel.h"
#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "parts/PartsSystem.h"
#include "lineup/LineupRequests.h"
#include "player/ItemDataLib.h"
#include "player/WarehouseOptData.h"
#include "ships/BuffSystem.h"
#include "ships/ShipRequests.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/QualitySystem.h"

#include <array>

using Config_LocaleText::lang;

namespace JianZhangSystem {
namespace {

struct State {
    bool open = false;
    std::optional<DseCaptainData> pkgData;
    std::optional<int> zhaoMuType;
    std::optional<int> exchangeCaptain;
};

// Built on first use. load assigns into the same object, so references handed out by Open,
// ZhaoMuType and ExchangeCaptain stay valid but read the start values again.
State& st() {
    static State s;
    return s;
}

// The busy overlay every action request waits under.
void busy() {
    LoadingFrame_SetCallback_falg(3);
    LoadingFrame_NoImg_Show();
}

// Indexed by country minus 1, and the two lists below by quality minus 1: country 2 with the
// suffix "_da" gives jianzhang_deguo_da.png.
constexpr std::array<const char*, 7> kFlags = {"meiguo", "deguo", "yingguo", "riben", "faguo", "yidali", "sulian"};
constexpr std::array<const char*, 5> kQualities = {"bai", "lv", "lan", "zi", "cheng"};
constexpr std::array<const char*, 5> kPieces = {"b", "lv", "lan", "zi", "c"};

std::optional<std::string> byCountry(int country, const char* suffix) {
    if (country < 1 || country > 7) return std::nullopt;
    return std::string("jianzhang_") + kFlags[static_cast<size_t>(country - 1)] + suffix + ".png";
}

std::optional<std::string> byQuality(int quality, const char* suffix) {
    if (quality < 1 || quality > 5) return std::nullopt;
    return std::string("jianzhang_") + kQualities[static_cast<size_t>(quality - 1)] + suffix + ".png";
}

std::string percentOf(int hundredths) { return BuffSystem::shortDecimal(hundredths, 2); }

std::string buffName(int kind) {
    const auto b = BuffSystem::getBuffNameById(kind);
    return b ? b->name : std::string();
}

}  // namespace

void load() {
    st() = State{};
    CaptainHandlers::registerCaptainsHandlers();
}

bool& Open() { return st().open; }

void openHall() {
    st().open = true;
    SocketSender::getShipList();
    SocketSender::getSoliderList();
    SocketSender::DceCaptainList();
    // Asked for after the captains, because addPieceData compares the pieces with the owned list.
    // The captain data follows last, as its reply is what opens the hall.
    SocketSender::DceCaptainPieceList();
    SocketSender::DceCaptainData();
}

void setData(const DseCaptainData& message) { st().pkgData = message; }
const std::optional<DseCaptainData>& pkgData() { return st().pkgData; }

void OpenPanel() {
    if (!st().open) return;
    // Cleared before opening, so another call does nothing until the flag is set again.
    st().open = false;
    JianzhangPanel::open();
}

std::optional<int>& ZhaoMuType() { return st().zhaoMuType; }
std::optional<int>& ExchangeCaptain() { return st().exchangeCaptain; }

void DceUpgradeCaptain(int captainId, bool all) {
    busy();
    SocketSender::DceUpgradeCaptain(captainId, all);
}

void DceComposeCaptain(int pieceId, bool all) {
    busy();
    SocketSender::DceComposeCaptain(pieceId, all);
}

void DceFireCaptain(const std::vector<JianZhangOptData::Ptr>& captains, int type) {
    std::vector<int> ids;
    // Null entries and records without a row are dropped, so the request may carry fewer ids than
    // the list had.
    for (const auto& c : captains)
        if (c && c->baseData) ids.push_back(c->baseData->id);
    busy();
    SocketSender::DceFireCaptain(ids, type);
}

void DcePromoteCaptain(int captainId) {
    busy();
    SocketSender::DcePromoteCaptain(captainId);
}

void DceExchangeCaptain(int kind) {
    busy();
    SocketSender::DceExchangeCaptain(kind);
}

void DceRecruitCaptain(int kind, int mode) {
    busy();
    // Remembered before sending, so the result popup can offer the same kind again when the answer
    // arrives.
    st().zhaoMuType = kind;
    SocketSender::DceRecruitCaptain(kind, mode);
}

void DceBuyRecruitItem(int id, int mode) {
    busy();
    SocketSender::DceBuyRecruitItem(id, mode);
}

void DceEquipCaptain(int captainId, int pos) {
    busy();
    SocketSender::DceEquipCaptain(captainId, pos);
}

std::optional<std::string> getJunxian(int rank) {
    if (rank < 1 || rank > 9) return std::nullopt;
    return lang("panel_jianzhang_junxian_" + std::to_string(rank));
}

std::optional<engine::Color3B> getJunxianCor(int rank) {
    // Ranks 4 and 5 share a colour. Names go up to rank 9 but colours stop at 6, so rank 7 has a
    // name and no colour.
    static constexpr int kQuality[] = {1, 2, 3, 4, 4, 5};
    if (rank < 1 || rank > 6) return std::nullopt;
    return QualitySystem::getColorByQuality(kQuality[rank - 1]);
}

std::optional<std::string> GetCountryName(int country) {
    if (country < 1 || country > 7) return std::nullopt;
    return lang("panel_jianzhang_detail_guojia_" + std::to_string(country));
}

std::optional<std::string> GetCountryBG(int country) { return byCountry(country, ""); }
std::optional<std::string> GetCountryBG_Big(int country) { return byCountry(country, "_da"); }
std::optional<std::string> GetQualityBG(int quality) { return byQuality(quality, ""); }
std::optional<std::string> GetQualityBG_Frame(int quality) { return byQuality(quality, "_frame"); }
std::optional<std::string> GetQualityBG_Big(int quality) { return byQuality(quality, "_da"); }
std::optional<std::string> GetQualityBG_Big_Frame(int quality) { return byQuality(quality, "_da_frame"); }
std::optional<std::string> GetQualityPiece(int quality) {
    if (quality < 1 || quality > 5) return std::nullopt;
    return std::string("jianzhang_piece_") + kPieces[static_cast<size_t>(quality - 1)] + ".png";
}

std::optional<std::string> getBuffById_1(int captainId) {
    const CaptainRow* row = CaptainDataLib::getDataBtId(captainId);
    if (!row) return std::nullopt;
    std::string out;
    // A country outside 1 to 7 drops the opening words and leaves just the buff name, a plus sign
    // and the percentage.
    if (row->country >= 1 && row->country <= 7)
        out = lang("panel_jianzhang_shuxing1_comment_1") +
              lang("panel_jianzhang_shuxing1_guojia_" + std::to_string(row->country)) +
              lang("panel_jianzhang_shuxing1_comment_2");
    return out + buffName(row->activeType1) + "+" + percentOf(row->activeValue1) + "%";
}

std::optional<std::string> getBuffById_2(int captainId) {
    const CaptainRow* row = CaptainDataLib::getDataBtId(captainId);
    if (!row) return std::nullopt;
    std::string out;
    if (row->country >= 1 && row->country <= 7)
        out = lang("panel_jianzhang_shuxing1_comment_3") + getEquipList(row->goodat).second.value_or("") +
              lang("panel_jianzhang_shuxing1_comment_4");
    return out + buffName(row->activeType2) + "+" + percentOf(row->activeValue2) + "%";
}

bool IsCanEquip(int shipType, int mask) {
    // Type 1 is the lowest bit, so mask 5 holds types 1 and 3. The range check also keeps the
    // shift amount from going negative.
    if (shipType < 1 || shipType > 8) return false;
    return (mask & (1 << (shipType - 1))) != 0;
}

std::pair<int, std::optional<std::string>> getEquipList(int mask) {
    // CV, BB, SS, CB, CVL, CA, CL, DD.
    static constexpr int kOrder[] = {3, 1, 8, 2, 4, 5, 6, 7};
    int count = 0;
    std::optional<std::string> names;
    // The order of kOrder, not of the bits, decides the text: mask 5 gives type 3, then type 1,
    // and a count of 2.
    for (int type : kOrder) {
        if (!IsCanEquip(type, mask)) continue;
        ++count;
        const std::string name = PartsSystem::getShipType(type).value_or("");
        names = names ? *names + "、" + name : name;
    }
    return {count, names};
}

double getBuffValue(int kind, double value) {
    // Four kinds are divided by 10 and the others by 100: 250 becomes 25 for kind 13 and 2.5 for
    // kind 14.
    return kind == 13 || kind == 15 || kind == 17 || kind == 19 ? value / 10 : value / 100;
}

int itemCount(int itemId) {
    const ItemRow* row = ItemDataLib::getItemById(itemId);
    if (!row) return 0;
    const WarehouseItem* held = WarehouseOptData::getBagitemById(itemId);
    return held ? held->serverData.count : 0;
}

int tokens(int kind) {
    const CaptainRecruitRow* row = CaptainRecruitDataLib::getDataBtId(kind);
    if (!row) return 0;
    // Free items count for kinds 2 and 3 only: with 3 of itemId and 4 of freeItemId, kind 2 has 7
    // tokens and kind 1 has 3.
    return itemCount(row->itemId) + (kind == 2 || kind == 3 ? itemCount(row->freeItemId) : 0);
}

std::string tokenIcon(int kind) {
    static constexpr const char* kIcons[] = {"zml_lv_x", "zml_lan_x", "zml_z_x", "zml_c_x"};
    if (kind < 1 || kind > 4) return {};
    return std::string(kIcons[kind - 1]) + ".png";
}

}  // namespace JianZhangSystem
