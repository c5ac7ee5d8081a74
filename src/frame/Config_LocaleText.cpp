/*
 * Keeps the locale entries of two table files in one map and turns an entry into display text on
 * request. init fills the map with views into file texts held by the same state, so entries and
 * texts have to be dropped together. A lookup goes through langArgs, which finds the entry or
 * falls back to the key itself; prepare then runs three passes in turn: placeholders, markup, line
 * breaks. List entries skip those passes.
 */
#include "frame/Config_LocaleText.h"

#include "frame/Config.h"
#include "platform/Log.h"

#include <cctype>
#include <deque>
#include <set>
#include <unordered_map>

namespace Config_LocaleText {

namespace {

struct Entry {
    std::string_view text;           // the text as written, in the file's text
    std::vector<std::string> items;  // the pieces of a list entry
    bool isList = false;
};

struct State {
    // The files' texts, which the keys and texts below are views into; a deque does not move
    // them as it grows.
    std::deque<std::string> files;
    std::unordered_map<std::string_view, Entry> data;
    std::set<std::string, std::less<>> reported;  // keys without a text, logged once
};

State& state() {
    static State s;
    return s;
}

// The cast matters for UTF-8 bytes above 127: where char is signed they would reach isdigit as
// negative values, which is undefined.
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Scans once from left to right and does not rescan what it inserted, so an argument that itself
// contains "#0#" keeps it. "Lv #0#/#1#" with 5 and 9 gives "Lv 5/9".
std::string fillPlaceholders(std::string_view text, const std::vector<Arg>& args) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '#') {
            size_t j = i + 1;
            while (j < text.size() && isDigit(text[j])) ++j;
            // Takes at least one digit and a closing '#'; a lone '#' or "##" falls through and is
            // copied as plain text.
            if (j > i + 1 && j < text.size() && text[j] == '#') {
                const std::string_view digits = text.substr(i + 1, j - i - 1);
                std::optional<std::string> value;
                // More digits than any argument list could reach keep the placeholder.
                if (digits.size() <= 9) {
                    const size_t index = std::stoul(std::string(digits));
                    if (index < args.size()) value = args[index].text();
                }
                if (value) out += *value;
                else out.append(text.substr(i, j - i + 1));
                i = j + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

// A '<' with no '>' after it is kept: "a<b>c" gives "ac", while "a<b" stays whole.
std::string removeMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                i = close + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

// Text without the mark comes back unchanged, with no break added. With it, the last piece gets a
// break too: "a{n}b" becomes "a\nb\n".
std::string lineBreaks(const std::string& text) {
    static constexpr std::string_view mark = "{n}";
    if (text.find(mark) == std::string::npos) return text;
    std::string out;
    size_t start = 0;
    for (;;) {
        const size_t p = text.find(mark, start);
        out.append(text, start, p == std::string::npos ? std::string::npos : p - start);
        out += '\n';
        if (p == std::string::npos) break;
        start = p + mark.size();
    }
    return out;
}

}  // namespace

// Also forgets which missing keys were logged; init keeps that record.
void load() { state() = State{}; }

void init() {
    State& s = state();
    // The views go before the texts they point into.
    s.data.clear();
    s.files.clear();
    const std::string folder(Config::LOCALLIZE_PATH);
    // Later rows and the second file win, as the texts are looked up.
    for (const char* file : {"localText.txt", "configLocalText.txt"}) {
        std::string& text = s.files.emplace_back();
        LibraryManager::forEachTableRow(folder, file, text, [&s](std::string_view key, std::string_view value) {
            Entry e;
            e.text = value;
            if (!value.empty() && value.front() == '|') {
                e.isList = true;
                e.items = LibraryManager::makeField(value).items;
            }
            // For a key already present only the entry is replaced: the stored key still views the
            // earlier text, so that text must stay in files.
            s.data.insert_or_assign(key, std::move(e));
        });
    }
}

// Arguments go in first, so markup and "{n}" inside an argument are treated like those of the text
// itself.
std::string prepare(std::string_view text, const std::vector<Arg>& args) {
    std::string s = !args.empty() && args.front().text() ? fillPlaceholders(text, args) : std::string(text);
    return lineBreaks(removeMarkup(s));
}

std::string langArgs(std::string_view key, const std::vector<Arg>& args) {
    if (key.empty()) return {};
    const auto& data = state().data;
    auto it = data.find(key);
    if (it == data.end()) {
        // The key shows in its place; the gap in the locale files is told once per key.
        if (state().reported.emplace(key).second)
            platform::Log::writef("Config_LocaleText: no text for the key {}", key);
        // The key goes through the same steps, so "Lv #0#" without an entry, given 5, shows "Lv
        // 5".
        return prepare(key, args);
    }
    if (it->second.isList) return std::string(it->second.text);
    return prepare(it->second.text, args);
}

std::vector<std::string> langList(std::string_view key) {
    const auto& data = state().data;
    auto it = data.find(key);
    return it != data.end() && it->second.isList ? it->second.items : std::vector<std::string>{};
}

bool hasKey(std::string_view key) {
    const auto& data = state().data;
    return data.find(key) != data.end();
}

// The key carries the column less one: table "ship", column 3, id "12" gives "Config_ship_2_12".
std::string getKey(std::string_view table, int column, std::string_view id) {
    return fmt::format("Config_{}_{}_{}", table, column - 1, id);
}

std::string transConfig(std::string_view table, int column, std::string_view id) {
    return langArgs(getKey(table, column, id), {});
}

}  // namespace Config_LocaleText
