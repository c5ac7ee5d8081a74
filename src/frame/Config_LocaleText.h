#pragma once
// Locale texts by key, from "localText.txt" and then "configLocalText.txt" (whose entries
// replace the first file's) in LOCALLIZE_PATH, both in the data-table format: field 1 the key,
// field 2 the text.
//
// lang(key, args...) prepares a text: a key without an entry shows the key itself; "#0#",
// "#1#", ... take the arguments in order (only when the first argument is given and is neither
// nothing nor false; a placeholder whose argument is missing, nothing or false stays as it is);
// every "<...>" run is removed; and a text with "{n}" marks becomes its pieces, each followed by
// a line break. A list entry (a text beginning with "|") is returned as written.

#include "frame/Convert.h"
#include "frame/LibraryManager.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Config_LocaleText {

// One extra argument of lang: a text, a number, or nothing (nullptr, std::nullopt or false).
class Arg {
public:
    Arg(std::nullptr_t) {}
    Arg(std::nullopt_t) {}
    Arg(bool b) {
        if (b) m_text = "true";
    }
    Arg(const char* s) {
        if (s) m_text = s;
    }
    Arg(std::string_view s) : m_text(std::string(s)) {}
    Arg(const std::string& s) : m_text(s) {}
    template <class T>
        requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
    Arg(T v) {
        if constexpr (std::is_integral_v<T>) m_text = std::to_string(v);
        else m_text = Convert::numberText(static_cast<double>(v));
    }
    template <class T>
    Arg(const std::optional<T>& v) {
        if (v) m_text = Arg(*v).m_text;
    }

    const std::optional<std::string>& text() const { return m_text; }

private:
    std::optional<std::string> m_text;
};

// Empty table (load time, client restart, tests).
void load();
// Loads both locale files; a missing file logs an error and adds nothing.
void init();

std::string langArgs(std::string_view key, const std::vector<Arg>& args);

template <class... A>
std::string lang(std::string_view key, const A&... args) {
    return langArgs(key, std::vector<Arg>{Arg(args)...});
}

// The items of a list entry; empty for a text entry or a missing key.
std::vector<std::string> langList(std::string_view key);
bool hasKey(std::string_view key);

// "Config_" + table + "_" + (column - 1) + "_" + id, the id as written in the data file.
std::string getKey(std::string_view table, int column, std::string_view id);
// lang of getKey, without arguments.
std::string transConfig(std::string_view table, int column, std::string_view id);

// The text steps of lang on a given text (placeholders, markup, line breaks).
std::string prepare(std::string_view text, const std::vector<Arg>& args);

}  // namespace Config_LocaleText
