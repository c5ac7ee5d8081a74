/*
 * Turns attribute kinds into locale keys, display names and printed amounts. load() empties both
 * name tables and hands init to the main loop; init fills them from the locale texts, and the two
 * lookups read them. The key and number functions use no state, so they work before init too.
 */
#include "ships/BuffSystem.h"

#include "frame/Config_LocaleText.h"
#include "frame/MainSystem.h"

#include <array>
#include <cstdlib>
#include <vector>

namespace BuffSystem {

namespace {

// Kind k is read at index k - 1, so the order must follow the constants in the header. A new kind
// needs its text here as well as a higher KIND_COUNT, or keyOf would build a string from a null
// pointer.
constexpr std::array<const char*, KIND_COUNT> kConstants = {
    "FIRE_ATK_CON", "FIRE_ATK_PER", "EXPL_ATK_CON", "EXPL_ATK_PER", "FIER_DEF_CON", "FIRE_DEF_PER",
    "EXPL_DEF_CON", "EXPL_DEF_PER", "HP_CON",       "HP_PER",       "SPD_CON",      "SPD_PER",
    "HIT_CON",      "HIT_PER",      "EVA_CON",      "EVA_PER",      "CRI_CON",      "CRI_PER",
    "DECRI_CON",    "DECRI_PER",    "CRI_DMG_PER",  "SKILL_USE_PER", "SKILL_DMG_PER", "SKILL_HIT_PER",
};

struct State {
    std::vector<BuffName> normal;
    std::vector<BuffName> remould;
};
State& st() {
    static State s;
    return s;
}

std::optional<BuffName> lookup(const std::vector<BuffName>& table, int kind) {
    // Tested against the table's real size, so an empty table gives nothing for every kind.
    if (kind < 1 || kind > static_cast<int>(table.size())) return std::nullopt;
    return table[static_cast<size_t>(kind - 1)];
}

}  // namespace

void load() {
    st() = State{};
    MainSystem::setInitRow("BuffSystem.init", init);
}

std::string keyOf(int kind, bool remould) {
    if (kind < 1 || kind > KIND_COUNT) return {};
    return std::string("BUFFSYSTEM_") + kConstants[static_cast<size_t>(kind - 1)] + (remould ? "_2" : "");
}

void init() {
    State& s = st();
    // Emptied first, so that a second run replaces the names instead of appending 24 more.
    s.normal.clear();
    s.remould.clear();
    for (int kind = 1; kind <= KIND_COUNT; ++kind) {
        s.normal.push_back({Config_LocaleText::lang(keyOf(kind))});
        s.remould.push_back({Config_LocaleText::lang(keyOf(kind, true))});
    }
}

std::optional<BuffName> getBuffNameById(int kind) { return lookup(st().normal, kind); }

std::optional<BuffName> getBuffNameByIdForRemould(int kind) { return lookup(st().remould, kind); }

std::string shortDecimal(long long value, int places) {
    long long scale = 1;
    for (int i = 0; i < places; ++i) scale *= 10;
    // The sign is kept apart because the whole part can be 0: -50 with two places gives "-0.5".
    const bool negative = value < 0;
    const long long v = std::llabs(value);
    std::string out = (negative ? "-" : "") + std::to_string(v / scale);
    long long rest = v % scale;
    if (rest == 0) return out;
    std::string digits = std::to_string(rest);
    // Restores the zeros the remainder lost: 505 with two places leaves 5, padded to "05", giving
    // "5.05". For 350 the remainder "50" is trimmed to "5", giving "3.5".
    digits.insert(0, static_cast<size_t>(places) - digits.size(), '0');
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    return out + "." + digits;
}

std::string formatAmount(int kind, int value) {
    switch (kind) {
        case FIRE_ATK_PER: case EXPL_ATK_PER: case FIRE_DEF_PER: case EXPL_DEF_PER: case HP_PER:
        case CRI_DMG_PER: case SKILL_USE_PER:
            return shortDecimal(value, 2) + "%";
        case HIT_CON: case EVA_CON: case CRI_CON: case DECRI_CON: case SKILL_DMG_PER:
            return shortDecimal(value, 1) + "%";
        default:
            return std::to_string(value);
    }
}

}  // namespace BuffSystem
