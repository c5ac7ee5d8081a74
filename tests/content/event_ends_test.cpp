// Every event of EventDefines has both ends in src/: a file that sends it and one that listens to
// it. An event with an end missing is either a leftover (a listener waiting for nothing, a sender
// nobody hears) or a behaviour kept on purpose; the ones kept are listed with why in
// event_ends_allowed.txt beside this test, and a listed event that gains its missing end loses
// its line.
//
// Each mention of `EventDefines::NAME` is placed by the call it is an argument of (the nearest
// enclosing one the reader knows): dispatchGameEvent, or a function of the same file that hands
// its one name on to it, sends; addEventListener listens; the removals count as neither. A name
// in a braced list (a table of names and listeners, a loop over names) is what the rest of the
// block around the list does with it: listens when that block adds listeners, sends when it
// dispatches. A mention the reader cannot place fails, so that no new way of sending or
// listening is passed over unseen.

#include "content/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Ends {
    std::set<std::string> senders, listeners;  // files relative to src/
};

struct EventUse {
    std::vector<std::string> declared;  // in EventDefines.h's order
    std::map<std::string, Ends> ends;
    std::vector<std::string> unplaced;  // "file: NAME" of each mention read as neither
};

std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool identChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// R"delim(...)delim", also with an encoding prefix; not the R that ends a name before a string.
bool rawStringAt(const std::string& t, std::size_t i) {
    if (t.compare(i, 2, "R\"") != 0) return false;
    std::size_t b = i;
    while (b > 0 && identChar(t[b - 1])) --b;
    const std::string prefix = t.substr(b, i - b);
    return prefix.empty() || prefix == "u8" || prefix == "u" || prefix == "U" || prefix == "L";
}

// The text with comments and the insides of string and character literals blanked out (lines and
// offsets kept), so that only code is read.
std::string codeOnly(const std::string& t) {
    std::string out = t;
    const std::size_t n = t.size();
    auto blank = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to && k < n; ++k)
            if (out[k] != '\n') out[k] = ' ';
    };
    for (std::size_t i = 0; i < n;) {
        if (t.compare(i, 2, "//") == 0) {
            const std::size_t end = t.find('\n', i);
            blank(i, end == std::string::npos ? n : end);
            i = end == std::string::npos ? n : end;
        } else if (t.compare(i, 2, "/*") == 0) {
            const std::size_t end = t.find("*/", i + 2);
            const std::size_t stop = end == std::string::npos ? n : end + 2;
            blank(i, stop);
            i = stop;
        } else if (rawStringAt(t, i)) {
            const std::size_t open = t.find('(', i);
            if (open == std::string::npos) break;
            const std::string close = ")" + t.substr(i + 2, open - i - 2) + "\"";
            const std::size_t end = t.find(close, open);
            const std::size_t stop = end == std::string::npos ? n : end + close.size();
            blank(i + 2, stop - 1);
            i = stop;
        } else if (t[i] == '"' || t[i] == '\'') {
            if (t[i] == '\'') {
                // A digit separator (1'000) is no literal.
                std::size_t k = i;
                while (k > 0 && identChar(t[k - 1])) --k;
                if (k < i && std::isdigit(static_cast<unsigned char>(t[k]))) {
                    ++i;
                    continue;
                }
            }
            const char q = t[i];
            std::size_t k = i + 1;
            while (k < n && t[k] != q && t[k] != '\n') k += t[k] == '\\' ? 2 : 1;
            blank(i + 1, k);
            i = k + 1;
        } else {
            ++i;
        }
    }
    return out;
}

// The identifier that ends right before `at` (spaces skipped), or "".
std::string wordBefore(const std::string& t, std::size_t at) {
    std::size_t e = at;
    while (e > 0 && std::isspace(static_cast<unsigned char>(t[e - 1]))) --e;
    std::size_t b = e;
    while (b > 0 && identChar(t[b - 1])) --b;
    return t.substr(b, e - b);
}

// The position of the bracket that closes the one opened at `open`, or the end of the text.
std::size_t closing(const std::string& t, std::size_t open) {
    int depth = 0;
    for (std::size_t k = open; k < t.size(); ++k) {
        if (t[k] == '(' || t[k] == '[' || t[k] == '{') ++depth;
        else if ((t[k] == ')' || t[k] == ']' || t[k] == '}') && --depth == 0) return k;
    }
    return t.size();
}

enum class End { Sends, Listens, Removes, Unplaced };

bool calls(const std::string& text, const std::string& fn) {
    return std::regex_search(text, std::regex("\\b" + fn + "\\s*\\("));
}

// What the code does with the mention at `at`, given the file's functions that hand a name on.
End place(const std::string& t, std::size_t at, const std::set<std::string>& sendWrappers,
          const std::set<std::string>& listenWrappers) {
    int depth = 0;
    bool inList = false;
    for (std::size_t k = at; k-- > 0;) {
        const char c = t[k];
        if (c == ')' || c == ']' || c == '}') {
            ++depth;
            continue;
        }
        if (c != '(' && c != '[' && c != '{') continue;
        if (depth > 0) {
            --depth;
            continue;
        }
        if (c == '[') return End::Unplaced;
        if (c == '(' && !inList) {
            const std::string fn = wordBefore(t, k);
            if (fn == "dispatchGameEvent" || sendWrappers.count(fn)) return End::Sends;
            if (fn == "addEventListener" || listenWrappers.count(fn)) return End::Listens;
            if (fn == "removeEventListener" || fn == "removeEventListenerList") return End::Removes;
            continue;  // a call that only passes the name on: the one around it tells
        }
        if (c == '{') {
            std::size_t before = k;
            while (before > 0 && std::isspace(static_cast<unsigned char>(t[before - 1]))) --before;
            const std::string word = wordBefore(t, k);
            const bool block = (before > 0 && t[before - 1] == ')') || word == "const" || word == "override" ||
                               word == "noexcept" || word == "mutable" || word == "else" || word == "do" || word == "try";
            if (!block) {
                inList = true;
                continue;
            }
            if (!inList) return End::Unplaced;  // a name standing alone in a block
            const std::string rest = t.substr(at, closing(t, k) - at);
            if (calls(rest, "addEventListener")) return End::Listens;
            if (calls(rest, "dispatchGameEvent")) return End::Sends;
            if (calls(rest, "removeEventListener") || calls(rest, "removeEventListenerList")) return End::Removes;
            return End::Unplaced;
        }
    }
    return End::Unplaced;
}

// A function of the file whose one parameter, an event, it hands to `target`:
//     void dispatch(const Event<void>& event) { EventManager::dispatchGameEvent(event); }
std::set<std::string> wrappers(const std::string& t, const std::string& target) {
    std::set<std::string> found;
    if (t.find("Event<") == std::string::npos || t.find(target) == std::string::npos) return found;
    const std::regex fn(R"re((\w+)\s*\(\s*const\s+Event<[^(){};]*>\s*&\s*(\w+)\s*\)\s*\{([^{}]*)\})re");
    for (auto it = std::sregex_iterator(t.begin(), t.end(), fn); it != std::sregex_iterator(); ++it) {
        const std::regex hands("\\b" + target + "\\s*\\(\\s*" + (*it)[2].str() + "\\b");
        if (std::regex_search((*it)[3].str(), hands)) found.insert((*it)[1].str());
    }
    return found;
}

EventUse readEvents(const fs::path& src) {
    EventUse use;
    const std::string defines = codeOnly(readFile(src / "frame/EventDefines.h"));
    const std::string raw = readFile(src / "frame/EventDefines.h");
    const std::regex decl(R"re(\bEvent<[^;{}]*>\s+(\w+)\s*\{)re");
    for (auto it = std::sregex_iterator(raw.begin(), raw.end(), decl); it != std::sregex_iterator(); ++it)
        if (defines.compare(it->position(), 6, "Event<") == 0) use.declared.push_back((*it)[1].str());

    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string rel = fs::relative(entry.path(), src).generic_string();
        if (rel == "frame/EventDefines.h" || rel.rfind("frame/EventManager.", 0) == 0) continue;
        const std::string t = codeOnly(readFile(entry.path()));
        const auto sendWrappers = wrappers(t, "dispatchGameEvent");
        const auto listenWrappers = wrappers(t, "addEventListener");
        const std::string_view scope = "EventDefines::";
        for (std::size_t at = t.find(scope); at != std::string::npos; at = t.find(scope, at + scope.size())) {
            if (at > 0 && identChar(t[at - 1])) continue;
            std::size_t end = at + scope.size();
            while (end < t.size() && identChar(t[end])) ++end;
            const std::string name = t.substr(at + scope.size(), end - at - scope.size());
            switch (place(t, at, sendWrappers, listenWrappers)) {
                case End::Sends: use.ends[name].senders.insert(rel); break;
                case End::Listens: use.ends[name].listeners.insert(rel); break;
                case End::Removes: break;
                case End::Unplaced: use.unplaced.push_back(rel + ": " + name); break;
            }
        }
    }
    return use;
}

// The allow-list: "NAME: why" per line; '#' lines and blank ones are comments.
std::map<std::string, std::string> allowed(const fs::path& file, std::string& bad) {
    std::map<std::string, std::string> out;
    std::ifstream in(file);
    if (!in) bad += "cannot read " + file.string() + "\n";
    const std::regex line(R"re(^(\w+):\s*(\S.*)$)re");
    for (std::string l; std::getline(in, l);) {
        if (l.empty() || l[0] == '#') continue;
        std::smatch m;
        if (!std::regex_match(l, m, line)) bad += "not \"NAME: why\": " + l + "\n";
        else if (!out.emplace(m[1].str(), m[2].str()).second) bad += "listed twice: " + m[1].str() + "\n";
    }
    return out;
}

std::string joined(const std::set<std::string>& files) {
    std::string text;
    for (const std::string& f : files) text += (text.empty() ? "" : ", ") + f;
    return text;
}

// One line per fault; "" when every event has both ends or its line.
std::string faults(const fs::path& src, const fs::path& allowList) {
    std::string text;
    const EventUse use = readEvents(src);
    const auto listed = allowed(allowList, text);
    if (use.declared.empty()) text += "no event read from " + (src / "frame/EventDefines.h").string() + "\n";
    const std::set<std::string> declared(use.declared.begin(), use.declared.end());
    for (const std::string& name : use.declared) {
        const auto it = use.ends.find(name);
        const Ends ends = it == use.ends.end() ? Ends{} : it->second;
        const bool both = !ends.senders.empty() && !ends.listeners.empty();
        if (listed.count(name)) {
            if (both)
                text += name + " is listed but now has both ends (sent by " + joined(ends.senders) + ", listened to by " +
                        joined(ends.listeners) + "): remove its line\n";
            continue;
        }
        if (ends.senders.empty() && ends.listeners.empty()) text += name + " is neither sent nor listened to\n";
        else if (ends.senders.empty()) text += name + " is listened to by " + joined(ends.listeners) + " and sent by nothing\n";
        else if (ends.listeners.empty()) text += name + " is sent by " + joined(ends.senders) + " and listened to by nothing\n";
    }
    for (const auto& [name, why] : listed)
        if (!declared.count(name)) text += name + " is listed but is no event of EventDefines\n";
    for (const std::string& u : use.unplaced) text += u + " is neither sent nor listened to in a way this check reads\n";
    return text;
}

TEST(EventEndsTest, EveryEventIsSentAndListenedToOrListedWithWhy) {
    const fs::path src = fs::path(VELMORA_SOURCE_DIR) / "src";
    ASSERT_TRUE(fs::is_regular_file(src / "frame/EventDefines.h")) << "no source under " << VELMORA_SOURCE_DIR;
    EXPECT_EQ(faults(src, fs::path(VELMORA_SOURCE_DIR) / "tests/content/event_ends_allowed.txt"), "");
}

class PlantedEventsTest : public ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        write("src/frame/EventDefines.h",
              "namespace EventDefines {\n"
              "inline constexpr Event<void> ALPHA{\"ALPHA\"};\n"
              "// Event<void> COMMENTED{\"not an event\"};\n"
              "inline constexpr Event<int> BETA{\"BETA\"};\n"
              "inline constexpr Event<std::shared_ptr<const Gamma>> GAMMA{\"GAMMA\"};\n"
              "}\n");
        // ALPHA through a wrapper and a table, BETA directly and through a loop of removals only.
        write("src/one/Sender.cpp",
              "namespace {\nvoid dispatch(const Event<void>& event) { EventManager::dispatchGameEvent(event); }\n}\n"
              "void onReply() { dispatch(EventDefines::ALPHA); }\n"
              "void later() { if (ready()) EventManager::dispatchGameEvent(EventDefines::BETA, 3); }\n");
        write("src/two/Listener.cpp",
              "void init() {\n"
              "    const std::pair<std::string_view, EventManager::Listener> rows[] = {\n"
              "        {EventDefines::ALPHA, onAlpha},\n"
              "    };\n"
              "    for (const auto& [name, fn] : rows) EventManager::addEventListener(name, fn);\n"
              "    EventManager::addEventListener(EventDefines::BETA, this, [this](const int&) { redraw(\"x\"); });\n"
              "}\n"
              "void clear() {\n"
              "    for (auto name : {EventDefines::ALPHA, EventDefines::BETA}) EventManager::removeEventListener(name, this);\n"
              "}\n");
    }
    std::string faultsWith(const std::string& allowList) {
        write("allowed.txt", allowList);
        return faults(fs::path(root) / "src", fs::path(root) / "allowed.txt");
    }
};

TEST_F(PlantedEventsTest, NamesAListenerWithNoSenderAndASenderWithNoListener) {
    EXPECT_EQ(faultsWith("# why\n"), "GAMMA is neither sent nor listened to\n");

    write("src/three/Panel.cpp",
          "// EventManager::dispatchGameEvent(EventDefines::GAMMA);\n"
          "const char* k = \"EventManager::dispatchGameEvent(EventDefines::GAMMA)\";\n"
          "const char* r = R\"x(\") EventManager::dispatchGameEvent(EventDefines::GAMMA);)x\"; char c = '}';\n"
          "void Panel::load() { EventManager::addEventListener(EventDefines::GAMMA, [](const std::shared_ptr<const Gamma>&) { refresh(); }); }\n");
    EXPECT_EQ(faultsWith("# why\n"), "GAMMA is listened to by three/Panel.cpp and sent by nothing\n");
    EXPECT_EQ(faultsWith("GAMMA: the panel waits for a reply the server no longer sends\n"), "");

    write("src/three/Panel.cpp", "void tell() { EventManager::dispatchGameEvent(EventDefines::GAMMA); }\n");
    EXPECT_EQ(faultsWith(""), "GAMMA is sent by three/Panel.cpp and listened to by nothing\n");
}

TEST_F(PlantedEventsTest, NamesAListedEventThatHasBothEndsAndLinesThatSayNothing) {
    EXPECT_EQ(faultsWith("GAMMA: kept\nALPHA: once without a sender\nDELTA: gone\nBETA\n"),
              "not \"NAME: why\": BETA\n"
              "ALPHA is listed but now has both ends (sent by one/Sender.cpp, listened to by two/Listener.cpp): "
              "remove its line\n"
              "DELTA is listed but is no event of EventDefines\n");
}

TEST_F(PlantedEventsTest, NamesAMentionItCannotPlace) {
    write("src/three/Alias.cpp",
          "constexpr auto kName = EventDefines::GAMMA;\n"
          "void tell() { EventManager::dispatchGameEvent(kName); seen[EventDefines::ALPHA] = true; }\n");
    EXPECT_EQ(faultsWith("GAMMA: kept\n"),
              "three/Alias.cpp: GAMMA is neither sent nor listened to in a way this check reads\n"
              "three/Alias.cpp: ALPHA is neither sent nor listened to in a way this check reads\n");
}

}  // namespace
