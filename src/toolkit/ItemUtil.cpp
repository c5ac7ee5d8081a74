/*
 * Turns an item kind and a number into a display record with name, description and icon, and
 * orders equipment lists. Only the kinds in the local amount table yield a record; the rest give
 * nullopt. Rows hold their fields as text, and numbers are parsed on each read.
 */
#include "toolkit/ItemUtil.h"

#include "frame/Convert.h"
#include "platform/Log.h"

#include <algorithm>
#include <array>

namespace ItemUtil {

namespace {

struct AmountKind {
    int kind;
    const char* name;
    const char* des;
    const char* image;
};

constexpr std::array<AmountKind, 5> kAmountKinds = {{
    {GOLD, "金币", "获得金币", "#resource_icon_80_g"},
    {FOOD, "食物", "获得食物", "#resource_icon_80_f"},
    {MOJING, "魔晶", "获得魔晶", "#resource_icon_80_c"},
    {LONGHUN, "龙魂", "获得龙魂", "#resource_icon_80_h"},
    {NEW_ENHANCED_STONE, "强化石", "获得强化石", "#shangcheng_huobi_qhs"},
}};

constexpr std::array<const char*, 9> kAttributes = {"攻击力", "防御力", "生命值", "命中", "闪避",
                                                    "暴击",   "免爆",   "抗性",   "破抗"};

// The star is read from the `data` row, unlike quality and grade, which come from `info`; any_cast
// on a pointer gives null instead of throwing when `data` holds something else.
long long starOf(const Record& r) {
    if (const Row* row = std::any_cast<Row>(&r.data)) return row->number("star");
    return 0;
}

}  // namespace

std::string Row::text(const std::string& key) const {
    auto it = fields.find(key);
    return it == fields.end() ? std::string() : it->second;
}

long long Row::number(const std::string& key) const { return Convert::wholeOr(text(key), 0); }

std::optional<Record> getItemData(int kind, long long a, std::any extra) {
    Record r;
    r.type = kind;
    for (const auto& k : kAmountKinds) {
        if (k.kind != kind) continue;
        r.name = k.name;
        r.des = k.des;
        r.image = k.image;
        r.id = kind == GOLD ? a : 0;
        r.num = a;
        r.data = std::move(extra);
        r.isshownum = true;
        return r;
    }
    switch (kind) {
        case PROP:
        case EGG:
        case RUNE:
        case EQUIP:
        case EQUIPPACK:
            return std::nullopt;  // no source table to find the row in
        default:
            platform::Log::writef("no such item :type-{}", kind);
            return std::nullopt;
    }
}

// Only the count is replaced: for GOLD with a = 5 and num = 200 the record keeps id 5 and has num
// 200.
std::optional<Record> getItemData2(int kind, long long a, long long num, std::any extra) {
    auto r = getItemData(kind, a, std::move(extra));
    if (r) r->num = num;
    return r;
}

// Counts from 1: 1 gives the first name and 9 the last, while 0, 10 or no value gives nullopt.
std::optional<std::string> getAtomStringFromInt(std::optional<int> i) {
    if (!i || *i < 1 || *i > static_cast<int>(kAttributes.size())) return std::nullopt;
    return std::string(kAttributes[static_cast<size_t>(*i - 1)]);
}

void sortEquip(std::vector<Record>& list) {
    auto key = [](const Record& r) {
        const long long q = r.info ? r.info->number("quality") : 0;
        const long long g = r.info ? r.info->number("grade") : 0;
        return std::array<long long, 3>{q, starOf(r), g};
    };
    // Arrays compare element by element, so {3, 1, 0} comes before {3, 0, 9}; equal keys keep
    // their input order.
    std::stable_sort(list.begin(), list.end(), [&](const Record& x, const Record& y) { return key(x) > key(y); });
}

}  // namespace ItemUtil
