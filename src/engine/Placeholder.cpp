#include "engine/Placeholder.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

namespace engine {

namespace {

// The file name without its folder and extension.
std::string_view stem(const std::string& name) {
    std::string_view n = name;
    if (!n.empty() && n[0] == '#') n.remove_prefix(1);
    if (auto slash = n.find_last_of('/'); slash != std::string_view::npos) n.remove_prefix(slash + 1);
    if (auto dot = n.find('.'); dot != std::string_view::npos) n = n.substr(0, dot);
    return n;
}

// The file name in lower case without its folder, extension and digits.
std::string normalised(const std::string& name) {
    const std::string_view n = stem(name);
    std::string out;
    out.reserve(n.size());
    for (char c : n)
        if (!std::isdigit(static_cast<unsigned char>(c))) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Words of the file name: runs of letters, split also where a capital follows a small letter.
std::vector<std::string> allWords(std::string_view n) {
    std::vector<std::string> out;
    std::string cur;
    char prev = 0;
    for (char c : n) {
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalpha(u)) {
            if (!cur.empty()) out.push_back(std::move(cur));
            cur.clear();
        } else {
            if (std::isupper(u) && std::islower(static_cast<unsigned char>(prev)) && !cur.empty()) {
                out.push_back(std::move(cur));
                cur.clear();
            }
            cur += c;
        }
        prev = c;
    }
    if (!cur.empty()) out.push_back(std::move(cur));
    return out;
}

std::string lowerCase(std::string_view w) {
    std::string lower;
    for (char c : w) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The words that say what the picture is.
std::vector<std::string> words(const std::string& name) {
    std::vector<std::string> out = allWords(stem(name));
    // Words that say nothing about the picture ("btn_oil" reads "oil").
    static const std::string_view kFiller[] = {"btn", "button", "ui", "img", "icon", "bg", "the", "normal", "n"};
    std::vector<std::string> meaningful;
    for (auto& w : out)
        if (std::find(std::begin(kFiller), std::end(kFiller), lowerCase(w)) == std::end(kFiller)) meaningful.push_back(w);
    return meaningful.empty() ? out : meaningful;
}

// The word a button's picture reads: the first that says what the button does, past the words that
// name the screen or the atlas it belongs to ("battle_end_btn" of the battle reads "end",
// "atlas_filter_on" of the atlas "filter").
std::string buttonWord(const std::string& name) {
    static const std::string_view kPlace[] = {"battle", "atlas", "main", "panel", "common", "game"};
    const std::vector<std::string> ws = words(name);
    for (const std::string& w : ws)
        if (std::find(std::begin(kPlace), std::end(kPlace), lowerCase(w)) == std::end(kPlace)) return w;
    return ws.empty() ? std::string() : ws[0];
}

// What a button reads when the word its picture is named by says what it does: the battle's end
// button ("battle_end_btn") ends the fight, the prologue's skips the story, the dice draws a random
// name, the stage card's info button turns the card, the settings' switches show the state they
// are in, and the HUD's military-rank button ("btn_junxian") opens the rank.
std::string_view buttonReading(const std::string& word) {
    static constexpr std::pair<std::string_view, std::string_view> kReadings[] = {
        {"end", "End"}, {"skip", "Skip"}, {"dice", "Random"}, {"info", "Info"},
        {"on", "On"},   {"off", "Off"},   {"junxian", "Rank"},
    };
    const std::string w = lowerCase(word);
    for (const auto& [name, reads] : kReadings)
        if (w == name) return reads;
    return {};
}

// Pictures whose text the game's data gives, by file name without folder and extension.
std::map<std::string, std::string, std::less<>>& dataReadings() {
    static std::map<std::string, std::string, std::less<>> readings;
    return readings;
}

bool has(const std::string& n, std::initializer_list<std::string_view> parts) {
    return std::any_of(parts.begin(), parts.end(), [&](std::string_view p) { return n.find(p) != std::string::npos; });
}

// Whether a word of the file name is one of `of`: a whole run of letters, or a part of one where a
// capital follows a small letter ("QuanPing_BG" has "quanping", "quan", "ping" and "bg"). Letters
// inside a word do not count: "research_item" has no "sea".
bool hasWord(const std::string& name, std::initializer_list<std::string_view> of) {
    const std::string_view n = stem(name);
    std::vector<std::string> ws = allWords(n);
    std::string run;
    for (char c : n) {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            run += c;
        } else if (!run.empty()) {
            ws.push_back(std::move(run));
            run.clear();
        }
    }
    if (!run.empty()) ws.push_back(std::move(run));
    return std::any_of(ws.begin(), ws.end(), [&](const std::string& w) {
        return std::find(of.begin(), of.end(), lowerCase(w)) != of.end();
    });
}

uint32_t hashOf(const std::string& s) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

Color3B hsv(float hue, float s, float v) {
    const float c = v * s, x = c * (1 - std::fabs(std::fmod(hue / 60.0f, 2.0f) - 1)), m = v - c;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue / 60.0f) % 6) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    auto byte = [m](float f) { return static_cast<uint8_t>(std::lround(std::clamp(f + m, 0.0f, 1.0f) * 255)); };
    return {byte(r), byte(g), byte(b)};
}

Color3B scaled(Color3B c, float k) {
    auto f = [k](uint8_t v) { return static_cast<uint8_t>(std::clamp(std::lround(v * k), 0L, 255L)); };
    return {f(c.r), f(c.g), f(c.b)};
}

Color3B lighter(Color3B c, int by) {
    auto f = [by](uint8_t v) { return static_cast<uint8_t>(std::min(255, v + by)); };
    return {f(c.r), f(c.g), f(c.b)};
}

// A button's colour by the colour word in its name; a slate blue-grey without one.
Color3B buttonColour(const std::string& n) {
    if (has(n, {"red"})) return {150, 66, 62};
    if (has(n, {"blue"})) return {56, 96, 150};
    if (has(n, {"green"})) return {60, 122, 80};
    if (has(n, {"yellow", "gold", "orange"})) return {164, 126, 58};
    if (has(n, {"purple"})) return {108, 80, 142};
    return {72, 84, 102};
}

std::string initials(const std::string& name) {
    std::string out;
    for (const std::string& w : words(name)) {
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(w[0])));
        if (out.size() == 2) break;
    }
    return out;
}

constexpr std::string_view kStar = "\xE2\x98\x85", kEmptyStar = "\xE2\x98\x86";  // U+2605, U+2606
constexpr std::string_view kMinus = "\xE2\x88\x92";                                   // U+2212

// The red-dot badges: the marks of the home screen and the screens that tell the player something
// waits there ("ui_common/Indication-marks_03.png", "red_dot", the chat's "chat_flag_1" ...).
bool badgeName(const std::string& n) {
    return has(n, {"indication-marks", "red_dot", "reddot", "red_tips", "chat_flag", "hongdian"});
}

// What a picture reads, and whether it is the locked look of it ("arrow_right_l").
struct Symbol {
    Symbol(std::string t = {}, bool l = false) : text(std::move(t)), locked(l) {}
    Symbol(const char* t) : text(t), locked(false) {}
    std::string text;
    bool locked;
};

constexpr std::string_view kLeft = "\xE2\x86\x90", kUp = "\xE2\x86\x91", kRight = "\xE2\x86\x92",
                           kDown = "\xE2\x86\x93";  // U+2190 to U+2193
constexpr std::string_view kCheck = "\xE2\x9C\x93";   // U+2713

bool isArrow(std::string_view s) { return s == kLeft || s == kUp || s == kRight || s == kDown; }

// Marks whose picture is a sign or a word no name of theirs spells: the tick of a ticked box, the
// talk box's mark that a touch turns the page, the events toggle's mark that its grid is folded
// out, and the battle HUD's mark of a replay.
std::string_view markOf(std::string_view stem) {
    static constexpr std::pair<std::string_view, std::string_view> kMarks[] = {
        {"check-the-number", kCheck}, {"talk_next", kRight}, {"open_mark", kMinus}, {"battle_replay", "Replay"},
    };
    const std::string s = lowerCase(stem);
    for (const auto& [picture, reads] : kMarks)
        if (s == picture) return reads;
    return {};
}

// Things the player knows by a word, each read by that one word wherever its picture stands, and
// the names their pictures go by on the screens and sheets that draw them. A picture is a thing
// when its words (past those that only say it is an icon or a button, and past its digits) are
// all single names of that thing, or together one of its longer names: "jinbi", "gold_icon",
// "Gold-COINS" and "btn_gold" are gold; "zuanshi5", "Diamonds_03", "gem_icon" and a recharge pack's
// "cash_3" are diamonds; but "gem_bg" is the plate behind a count of them and "chest_lucky_gold"
// a chest. Each kind of chest has a word of its own: a bronze chest is not read "CB", the
// cruiser's mark.
std::string_view thingOf(std::string_view stem) {
    // Each name with the word of its thing; "_" joins the words of a longer name.
    static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
        {"gold", "Gold"},
        {"coin", "Gold"},
        {"coins", "Gold"},
        {"jinbi", "Gold"},
        {"gem", "Gems"},
        {"gems", "Gems"},
        {"germs", "Gems"},
        {"germ_activity", "Gems"},
        {"diamond", "Gems"},
        {"diamonds", "Gems"},
        {"zuanshi", "Gems"},
        {"cash", "Gems"},
        {"oil", "Oil"},
        {"yuanyou", "Oil"},
        {"crude_oil", "Oil"},
        {"exciting_activities_oil", "Oil"},
        {"exciting_activities_oil_no", "No oil"},
        {"science", "Research"},
        {"kejidianshu", "Research"},
        {"prestige", "Prestige"},
        {"guard_biwu_prestige", "Duel prestige"},
        {"honor", "Honour"},
        {"honour", "Honour"},
        {"exciting_activities_girl", "Guide"},
        {"chest", "Chest"},
        {"gameover_xiangzi", "Chest"},
        {"chest_bronze", "Bronze chest"},
        {"chest_iron", "Iron chest"},
        {"chest_lucky", "Lucky chest"},
        {"chest_lucky_gold", "Golden chest"},
        {"key_bronze", "Bronze key"},
        {"gift_vip", "VIP gift"},
    };
    static constexpr std::string_view kPlain[] = {"icon", "img", "btn", "button", "ui", "down", "normal", "n"};
    const auto wordOf = [](std::string_view name) {
        for (const auto& [n, word] : kNames)
            if (n == name) return word;
        return std::string_view();
    };
    std::vector<std::string> ws;
    for (const std::string& w : allWords(stem)) {
        std::string lower = lowerCase(w);
        if (std::find(std::begin(kPlain), std::end(kPlain), lower) == std::end(kPlain)) ws.push_back(std::move(lower));
    }
    if (ws.empty()) return {};
    std::string joined;
    for (const std::string& w : ws) joined += (joined.empty() ? "" : "_") + w;
    if (const std::string_view word = wordOf(joined); !word.empty()) return word;
    const std::string_view first = wordOf(ws.front());
    if (first.empty()) return {};
    for (const std::string& w : ws)
        if (wordOf(w) != first) return {};
    return first;
}

// The arrow mark of an arrow picture whose name says no way ("arrow.png", "Blue-arrow_03", the camp
// battle's "opt_up"): the way its art points unturned; "" for any other picture.
std::string_view unturnedArrow(std::string_view stem) {
    const std::string s = lowerCase(stem);
    static constexpr std::pair<std::string_view, std::string_view> kUnturned[] = {
        // The tutorial's pointer points left unturned; the welfare centre's and the line-up's list
        // arrows and the ten-chest popup's marks point up; the tip's arrow points down at what it
        // tells of.
        {"the-yellow-arrow_03", kLeft}, {"arrow_activity", kUp}, {"blue-arrow_03", kUp}, {"blue_arrow", kUp},
        {"guard_biwu_arrow", kLeft},    {"tips_arrow", kDown},   {"opt_up", kUp},        {"opt_down", kDown},
    };
    for (const auto& [picture, way] : kUnturned)
        if (s == picture) return way;
    // The plain "arrow" is one picture in the one frame namespace: a page's "previous" arrow,
    // turned for "next", and the HUD menu's, turned when the menu has folded out to the left.
    return s == "arrow" ? kLeft : std::string_view();
}

// What a picture that stands for a number or a star reads: the digits of a digit frame
// ("activity_num_5"), the level of a VIP badge ("vip_12"), a star, or an empty star for the place of
// one ("game_success_star_bg"); "" for any other picture. A number with a leading zero ("_03",
// "_001") is an exporter's suffix or an animation frame, not what the picture says.
Symbol symbolOf(const std::string& name) {
    std::string_view n = stem(name);
    if (const auto it = dataReadings().find(n); it != dataReadings().end()) return it->second;
    if (const std::string_view mark = markOf(n); !mark.empty()) return std::string(mark);
    std::size_t digits = n.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(n[digits - 1]))) --digits;
    const std::string_view number = n.substr(digits);
    std::vector<std::string> ws = allWords(n.substr(0, digits));
    for (std::string& w : ws) w = lowerCase(w);
    auto any = [&ws](std::initializer_list<std::string_view> of) {
        return std::any_of(ws.begin(), ws.end(), [&](const std::string& w) { return std::find(of.begin(), of.end(), w) != of.end(); });
    };
    auto digitWord = [](const std::string& w) { return w == "num" || w == "number" || w == "digit" || w == "shuzi"; };
    if (!number.empty() && (number.size() == 1 || number[0] != '0') && !ws.empty()) {
        const std::string& last = ws.back();
        if (digitWord(last)) return std::string(number);
        if (last == "vip") return "VIP " + std::string(number);
        if (last == "speed") return "\xC3\x97" + std::string(number);  // the battle's speed toggle: "×2"
    }
    // The minus sign of a set of digit frames ("battle_damage_number_negative").
    if (number.empty() && ws.size() >= 2 && (ws.back() == "negative" || ws.back() == "minus") && digitWord(ws[ws.size() - 2]))
        return std::string(kMinus);
    // The "VS" between two fleets ("word_vs", the opening's "VS_001" of its animation), the mark
    // before a VIP level ("icon_vip", the chat's "VIP_03"): an exporter's or a frame's suffix is no
    // level.
    const bool suffix = number.size() > 1 && number[0] == '0';
    if ((number.empty() || suffix) && !ws.empty() && (ws.back() == "vs" || ws.back() == "vip"))
        return ws.back() == "vs" ? "VS" : "VIP";
    // The battle's mark over a ship a shot missed ("miss").
    if (number.empty() && ws.size() == 1 && ws[0] == "miss") return "Miss";
    // The fleet-power mark before a power figure ("word_zhan", the rank lists' and cards'
    // "icon_fight"), and the word that marks the camp the server recommends ("tuijian_text"; its
    // corner plate is a plate).
    if (ws.size() == 2 && ((ws[0] == "word" && ws[1] == "zhan") || (ws[0] == "icon" && ws[1] == "fight"))) return "Power";
    if (any({"tuijian"}) && !any({"bg", "back", "di"})) return "Recommended";
    // The mark of a stage not yet fought ("compaignNewTip2_", each frame of its animation).
    if (any({"new"}) && any({"tip"})) return "New";
    // The arrow between two steps of a level or grade line ("myBoat_train_icon_right"), and the
    // arrow at a side of a map, in its locked look too ("arrow_right_l").
    if (number.empty() && ws.size() >= 2 && any({"icon", "arrow"})) {
        const bool locked = ws.size() >= 3 && ws.back() == "l";
        const std::string& way = ws[ws.size() - (locked ? 2 : 1)];
        if (way == "right") return {std::string(kRight), locked};
        if (way == "left") return {std::string(kLeft), locked};
        if (way == "up") return {std::string(kUp), locked};
        if (way == "down") return {std::string(kDown), locked};
    }
    // An arrow whose picture name gives no way reads the arrow mark it draws, in the way its art
    // points unturned; the screen turns it where it stands (the menu's arrow by 180 degrees when
    // the menu is open, a page's "next" arrow by 180 degrees).
    if (const std::string_view way = unturnedArrow(n); !way.empty()) return std::string(way);
    if (any({"star", "stars", "xing"})) {
        if (any({"bg", "back", "off", "empty", "grey", "gray", "dark", "kong"})) return std::string(kEmptyStar);
        return std::string(kStar);
    }
    return {};
}

// A mark that draws as a tile without initials: the battle's speed mark stands on the faster
// fleet's title beside its name and speed, which tell all.
bool plainMark(std::string_view stem) { return stem == "battle_speed_show_words"; }

constexpr float kScreenArea = 960.0f * 640.0f;

}  // namespace

void setPictureReading(const std::string& name, const std::string& text) {
    const std::string key(stem(name));
    if (text.empty())
        dataReadings().erase(key);
    else
        dataReadings()[key] = text;
}

Color3B placeholderColor(const std::string& name) {
    return hsv(static_cast<float>(hashOf(normalised(name)) % 360), 0.32f, 0.42f);
}

PlaceholderStyle placeholderStyle(const std::string& name, Size size, bool pressable, const std::string& reading) {
    const std::string n = normalised(name);
    const float area = size.width * size.height, shorter = std::min(size.width, size.height),
                longer = std::max(size.width, size.height);
    PlaceholderStyle s;
    s.ink = {226, 230, 236};
    const bool buttonName = pressable || has(n, {"button", "btn"});
    const bool bgName = hasWord(name, {"background", "bg", "map", "sea", "sky", "quanping"});
    const bool plateName = !pressable && (has(n, {"frame", "panel", "plate", "board", "box", "content", "bar",
                                                  "line", "title"}) ||
                                          (has(n, {"back"}) && !has(n, {"background"})));
    const bool screenSized = area >= 0.4f * kScreenArea;
    // The translucent veil that panels and the skill cut-in lay over the screen: a dim layer darkens
    // everything under it, the dark included, so it is black whatever its size.
    if (has(n, {"translucent"})) {
        s.look = PlaceholderLook::Background;
        s.fill = s.fillBottom = s.border = {0, 0, 0};
        return s;
    }
    if (badgeName(n) && !pressable && size.width <= 150 && size.height <= 150) {
        s.look = PlaceholderLook::Dot;
        s.fill = s.fillBottom = {214, 52, 46};
        s.border = {150, 30, 28};
        return s;
    }
    // What the picture reads: the widget's own reading first, as its screen gives it.
    Symbol symbol = reading.empty() ? symbolOf(name) : Symbol(reading);
    // An arrow is the picture itself, a button's too: the arrow alone, whatever text stands by it
    // (the level a paging arrow leads to, under it), turned with its widget.
    const bool arrow = isArrow(symbol.text), tick = symbol.text == kCheck;
    const std::string_view thing = thingOf(stem(name));
    if ((screenSized && !plateName) || (bgName && !plateName && !buttonName && area >= 0.2f * kScreenArea)) {
        s.look = PlaceholderLook::Background;
        s.fill = {32, 44, 62};
        s.fillBottom = {16, 22, 32};
        s.border = s.fillBottom;
    } else if (!thing.empty() && !pressable) {
        // Its colour is the thing's too, so every picture of gold looks alike.
        s.look = PlaceholderLook::Icon;
        s.fill = placeholderColor(std::string(thing));
        s.fillBottom = s.fill;
        s.border = lighter(s.fill, 40);
        s.radius = std::min(6.0f, shorter / 5);
        s.caption = std::string(thing);
        s.reads = true;
    } else if (buttonName && !plateName && !arrow && !tick) {
        s.look = PlaceholderLook::Button;
        s.fill = buttonColour(n);
        if (has(n, {"press", "down", "disable"})) s.fill = scaled(s.fill, 0.8f);
        s.fillBottom = scaled(s.fill, 0.82f);
        s.border = lighter(s.fill, 46);
        s.radius = std::min(10.0f, shorter / 3);
        if (has(n, {"close", "clouse", "guanbi"})) {
            s.caption = "\xC3\x97";  // a multiplication sign reads as "close"
        } else if (!thing.empty()) {
            // A button that is the picture of a thing (the harbour's gold, the oil field's chest).
            s.caption = std::string(thing);
            s.reads = true;
        } else if (pressable && hasWord(name, {"box", "checkbox"})) {
            // A check box is a box: its ticked picture ("checkbox_on") holds a tick, its empty one
            // nothing.
            if (hasWord(name, {"on", "selected"})) {
                s.caption = std::string(kCheck);
                s.reads = true;
            }
        } else if (const std::string w = buttonWord(name); !w.empty()) {
            if (const std::string_view reads = buttonReading(w); !reads.empty()) {
                s.caption = std::string(reads);
                s.reads = true;
            } else {
                s.caption = w.size() > 8 ? w.substr(0, 8) : w;
            }
        }
    } else if (!symbol.text.empty() &&
               ((size.width <= 150 && size.height <= 150) || (!plateName && longer <= 2 * shorter))) {
        // No tile: the number or star alone, as its picture would show it. A star growing in at
        // three times its size is still a star; a long row of them is a plate.
        const std::string& text = symbol.text;
        s.look = PlaceholderLook::Symbol;
        s.fill = s.fillBottom = s.border = {0, 0, 0};
        if (text == kStar)
            s.ink = {255, 206, 72};
        else if (text == kEmptyStar || symbol.locked)
            s.ink = {150, 158, 172};
        else
            s.ink = {255, 226, 120};
        s.shape = text == kStar || text == kEmptyStar || arrow;
        s.caption = text;
        s.reads = true;
    } else if (plateName || bgName || size.width > 150 || size.height > 150) {
        s.look = PlaceholderLook::Plate;
        s.fill = {36, 42, 54};
        s.fillBottom = s.fill;
        s.border = {86, 98, 118};
        s.radius = std::min(8.0f, shorter / 6);
    } else {
        s.look = PlaceholderLook::Icon;
        s.fill = placeholderColor(name);
        s.fillBottom = s.fill;
        s.border = lighter(s.fill, 40);
        s.radius = std::min(6.0f, shorter / 5);
        if (!plainMark(stem(name))) s.caption = initials(name);
    }
    return s;
}

}  // namespace engine
