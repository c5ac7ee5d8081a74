/*
 * Checks the game's code against its resources by text alone: the sources are cut into tokens, not
 * compiled, and the literals found are compared with the layouts, locale files and data tables
 * under res/normal. tokens() feeds uses(), which records for every string or number the call and
 * argument it stands in; check() decides from that context whether a literal is a layout, widget,
 * key, file or column. The resources are read first, since the later passes look names up in them,
 * and the code passes share maps keyed by unit. Mismatches and counts gather in one Report, which
 * format() turns into text.
 */
#include "ContentCheck.h"

#include "frame/LayoutParser.h"
#include "frame/LibraryManager.h"
#include "platform/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace contentcheck {

namespace {

namespace fs = std::filesystem;

// Reads in binary mode, so a "\r" before a line end stays in the text and readTable has to strip
// it. A file that cannot be opened gives an empty string, the same as an empty file.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// --- the code as tokens ---------------------------------------------------------------------------

enum class Tok { Ident, String, Number, Punct };

// One lexical piece. For a string, text is the content without quotes and with escapes resolved,
// and line is where the literal starts, even when a raw string runs over several lines.
struct Token {
    Tok kind;
    std::string text;
    int line;
};

// The cast to unsigned char matters: the bytes of UTF-8 text can be negative as plain char, and
// passing a negative value to std::isalpha or std::isalnum is undefined.
bool identStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool identPart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Comments and preprocessor lines are left out; adjacent string literals are joined.
std::vector<Token> tokens(const std::string& s) {
    std::vector<Token> out;
    int line = 1;
    size_t i = 0;
    // True until something other than white space is met on the line, so an indented "#" still
    // opens a preprocessor line while a "#" later in a line does not.
    bool lineStart = true;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '\n') {
            ++line;
            ++i;
            lineStart = true;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (lineStart && c == '#') {  // to the end of the line, continuations included
            while (i < s.size() && s[i] != '\n') {
                // A backslash before the line end carries the directive on: both characters are
                // skipped and the line is counted here. The final line end is left for the main
                // loop, which counts it and sets lineStart again.
                if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == '\n') ++line, ++i;
                ++i;
            }
            continue;
        }
        lineStart = false;
        if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
            while (i < s.size() && s[i] != '\n') ++i;
            continue;
        }
        if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            // Line ends inside the comment are added to the count, so the lines reported after it
            // stay right. For a comment that is not closed, i ends up past the text and the main
            // loop stops.
            i += 2;
            while (i + 1 < s.size() && !(s[i] == '*' && s[i + 1] == '/')) line += s[i++] == '\n';
            i += 2;
            continue;
        }
        const int at = line;
        if (c == 'R' && i + 1 < s.size() && s[i + 1] == '"') {  // raw string
            const size_t open = s.find('(', i + 2);
            if (open == std::string::npos) break;
            // The end mark is built from the delimiter between the quote and the bracket: for
            // R"x(a)x" the delimiter is "x", the mark is )x" and the text is "a". A quote or
            // bracket inside the raw text therefore does not end it.
            const std::string close = ")" + s.substr(i + 2, open - i - 2) + "\"";
            const size_t end = s.find(close, open + 1);
            if (end == std::string::npos) break;
            std::string text = s.substr(open + 1, end - open - 1);
            // The token keeps its starting line in at, while line moves on by the line ends inside
            // the text. The count has to come before text is moved into the token.
            line += static_cast<int>(std::count(text.begin(), text.end(), '\n'));
            out.push_back({Tok::String, std::move(text), at});
            i = end + close.size();
            continue;
        }
        if (c == '"' || c == '\'') {
            std::string text;
            size_t j = i + 1;
            // A line end also stops the literal, so a stray quote cannot swallow the rest of the
            // file.
            while (j < s.size() && s[j] != c && s[j] != '\n') {
                if (s[j] == '\\' && j + 1 < s.size()) {
                    const char e = s[j + 1];
                    // "\n" and "\t" become their characters; for another escape the character
                    // after the backslash is kept, so \" gives a plain quote and does not end the
                    // literal.
                    text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                    j += 2;
                } else {
                    text += s[j++];
                }
            }
            i = j + 1;
            if (c == '\'') {
                // A character literal is stored as a Number with a fixed text. That keeps it from
                // being joined to a neighbouring string and from being tested as a name, because
                // the name checks skip numbers.
                out.push_back({Tok::Number, "'", at});
                continue;
            }
            // Joining works on the last token pushed. Comments and line ends push none, so a
            // literal split over several lines becomes one text, reported at the line of its first
            // piece.
            if (!out.empty() && out.back().kind == Tok::String) out.back().text += text;
            else out.push_back({Tok::String, std::move(text), at});
            continue;
        }
        if (identStart(c)) {
            size_t j = i;
            while (j < s.size() && identPart(s[j])) ++j;
            out.push_back({Tok::Ident, s.substr(i, j - i), at});
            i = j;
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(c))) {
            // The apostrophe is accepted inside a number so that the digit separator in 1'000 does
            // not open a character literal. Suffixes and points are taken along as well, as in
            // 1.5f.
            size_t j = i;
            while (j < s.size() && (identPart(s[j]) || s[j] == '.' || s[j] == '\'')) ++j;
            out.push_back({Tok::Number, s.substr(i, j - i), at});
            i = j;
            continue;
        }
        // Punctuation is cut into single characters: "->" gives two tokens and ">>" gives two
        // closing brackets, which is what the template search in uses() counts on.
        out.push_back({Tok::Punct, std::string(1, c), at});
        ++i;
    }
    return out;
}

// A literal (or a number) and where it stands: the call it is an argument of, which argument,
// and the tokens around it.
struct Use {
    std::string text;
    std::string file;
    int line = 0;
    std::string call;  // empty when not directly an argument of a call
    // Counted from 0, and -1 when the literal does not stand directly inside round brackets. In
    // setText("title", "x") the two literals have 0 and 1.
    int arg = -1;
    std::string outer;  // the call that call is an argument of
    std::string prev1, prev2, prev3, next, next2;
    // Set for character literals too, since tokens() files them as numbers.
    bool number = false;
};

// Walks the tokens once with a stack of open brackets. The top frame tells which call a literal
// belongs to and how many commas have passed at that level. For lang(std::string("x_") + n) the
// literal gets call "string", outer "lang", next ")" and next2 "+", which the key check relies on.
std::vector<Use> uses(const std::vector<Token>& t, const std::string& file) {
    struct Frame {
        std::string call;
        int arg = 0;
        // Tells a round bracket from a brace or square bracket; a literal directly inside one of
        // the latter gets no call and no argument number.
        bool paren;
    };
    std::vector<Frame> stack;
    std::vector<Use> out;
    // Gives an empty string past the last token, so looking ahead from the final literal needs no
    // check of its own.
    auto tok = [&](size_t i) -> std::string { return i < t.size() ? t[i].text : std::string(); };
    for (size_t i = 0; i < t.size(); ++i) {
        const Token& k = t[i];
        if (k.kind == Tok::Punct) {
            if (k.text == "(") {
                std::string call;
                // The bare name before the bracket is taken, without object or namespace: both
                // a->need( and x::need( give "need". The call sets further down hold bare names
                // for this reason.
                if (i > 0 && t[i - 1].kind == Tok::Ident) call = t[i - 1].text;
                else if (i > 0 && t[i - 1].text == ">") {  // a template call: name<...>(
                    int depth = 0;
                    // Searches back from the token before the closing ">". For need<List<A>>("x")
                    // the inner ">" raises depth to 1, the inner "<" brings it back to 0, and the
                    // next "<" is met at depth 0, so the name before it, "need", is the call.
                    for (size_t j = i - 1; j-- > 0;) {
                        if (t[j].text == ">") ++depth;
                        else if (t[j].text == "<" && depth-- == 0) {
                            if (j > 0 && t[j - 1].kind == Tok::Ident) call = t[j - 1].text;
                            break;
                        }
                    }
                }
                stack.push_back({call, 0, true});
            } else if (k.text == "{" || k.text == "[") {
                // The frame is pushed although it names no call, so that commas inside a braced
                // list or an index do not move the argument number of the call around it.
                stack.push_back({"", 0, false});
            } else if ((k.text == ")" || k.text == "}" || k.text == "]") && !stack.empty()) {
                stack.pop_back();
            } else if (k.text == "," && !stack.empty()) {
                ++stack.back().arg;
            } else if (k.text == ";") {
                while (!stack.empty() && stack.back().paren) stack.pop_back();
            }
            continue;
        }
        if (k.kind != Tok::String && k.kind != Tok::Number) continue;
        Use u;
        u.text = k.text;
        u.file = file;
        u.line = k.line;
        u.number = k.kind == Tok::Number;
        if (!stack.empty() && stack.back().paren) {
            u.call = stack.back().call;
            u.arg = stack.back().arg;
            // The outer call is recorded when the two innermost frames are both round brackets; a
            // brace between them leaves outer empty.
            if (stack.size() > 1 && stack[stack.size() - 2].paren) u.outer = stack[stack.size() - 2].call;
        }
        u.prev1 = i >= 1 ? tok(i - 1) : "";
        u.prev2 = i >= 2 ? tok(i - 2) : "";
        u.prev3 = i >= 3 ? tok(i - 3) : "";
        u.next = tok(i + 1);
        u.next2 = tok(i + 2);
        out.push_back(std::move(u));
    }
    return out;
}

// --- what res/ holds ------------------------------------------------------------------------------

void namesOf(const std::vector<LayoutParser::Record>& records, std::set<std::string>& names, std::set<std::string>& frames) {
    // Collects over the whole tree of records: children are visited by recursion, and both sets
    // are added to, so the caller can pass the same frames set for every layout. A leading "#" is
    // cut from an image name, so a frame written with and without it counts once.
    for (const auto& r : records) {
        if (r.hasName) names.insert(r.name);
        for (const std::string* f : {&r.img, &r.imgNormal, &r.imgDown, &r.imgOn, &r.imgOff, &r.imgDisable})
            if (!f->empty()) frames.insert(f->front() == '#' ? f->substr(1) : *f);
        namesOf(r.children, names, frames);
    }
}

struct Table {
    std::vector<std::string> header;
    std::vector<LibraryManager::Fields> rows;
    // Positions count from 1, leaving 0 free to mean that there is no such column. Callers test
    // for 0 and subtract 1 before indexing a row.
    int column(const std::string& name) const {
        for (size_t i = 0; i < header.size(); ++i)
            if (header[i] == name) return static_cast<int>(i) + 1;
        return 0;
    }
};

// The rows come from the client's own reader, while the header is cut from the first line of the
// raw text, because the column names are needed to find columns by name. Nothing is returned when
// the reader refuses the text.
std::optional<Table> readTable(const fs::path& p) {
    const std::string text = slurp(p);
    auto rows = LibraryManager::parseText(text, p.filename().string());
    if (!rows) return std::nullopt;
    Table t;
    t.rows = std::move(*rows);
    std::string first = text.substr(0, text.find('\n'));
    // Without this the last column name of a file with "\r\n" line ends would carry the "\r" and
    // column() would not find it.
    if (!first.empty() && first.back() == '\r') first.pop_back();
    std::stringstream ss(first);
    for (std::string h; std::getline(ss, h, '\t');) t.header.push_back(h);
    return t;
}

// The data tables' text columns the client shows through the locale texts, by table; each row of
// such a table needs the key "Config_" table "_" (column - 1) "_" id.
const std::map<std::string, std::vector<int>>& textColumns() {
    // Built once, on the first call. The numbers are column positions counted from 1; check()
    // subtracts 1 when it forms the key.
    static const std::map<std::string, std::vector<int>> m = {
        {"activityitem", {2, 12}}, {"AdvancedbuffData", {4}}, {"areaData", {2, 4}}, {"arenaExchangeData", {2, 10}},
        {"arenaNPCData", {3}}, {"awardCenterData", {2, 3}}, {"broadcast", {3, 6}}, {"building", {2, 3}},
        {"campBattleMapData", {2}}, {"campBattleNPCData", {4}}, {"campaignData", {2, 3, 5, 17}},
        {"captainData", {2, 28}}, {"captainPieceData", {2, 6, 7}}, {"CaptainRecruitData", {2}}, {"cashData", {2}},
        {"FakeBroadcastName", {2}}, {"globalCampBattleBuffData", {2}}, {"globalCampBattleMapData", {2}},
        {"item", {2, 17}}, {"sevengoals", {2}}, {"mailData", {3}}, {"manual", {2, 7, 12, 14, 15}},
        {"manualstar", {2}}, {"decoration", {2}}, {"medalData", {2, 10, 14}}, {"MilitaryRank", {4}},
        {"MilitaryRights", {5}}, {"npcData", {3}}, {"paperData", {2}}, {"paperPieceData", {2, 6, 7}},
        {"parts", {2, 13}}, {"partspieces", {3, 7}}, {"namePlayerData", {2}}, {"questionLibData", {2, 3, 4, 5}},
        {"science", {2, 3}}, {"shipActivityData", {6}}, {"shipCollectData", {15, 16, 17, 18}}, {"shipData", {2, 39}},
        {"shipName", {2}}, {"skillData", {2, 3}}, {"stageData", {2, 16, 26}}, {"stageSpecialData", {17, 20}},
        {"systembroadcast", {2, 3}}, {"trainData", {2}}, {"exp", {11}}, {"vip", {11}},
        {"virtualBattleShipData", {3}}, {"virtualData", {2, 7}}, {"captainActivityData", {6}}, {"robNPCData", {2}},
    };
    return m;
}

// Rows one table names of another, by column name: (table, column, table named, its key
// column, and the rows it holds for). 0, -1 and an empty field name nothing; a list column
// names each of its items.
struct Reference {
    // The names are plain pointers, so they must point to text that outlives the list;
    // references() fills them with string literals. An empty holds means that the reference
    // applies to every row.
    const char *table, *column, *target, *key;
    std::function<bool(const Table&, const LibraryManager::Fields&)> holds;
};

std::string field(const Table& t, const LibraryManager::Fields& row, const char* column) {
    // An unknown column and a row too short to reach it both give an empty string. The conditions
    // in references() build on that: an empty "type" is not "1", so the row is left out, while an
    // empty "id" becomes 0 and falls below 200000.
    const int c = t.column(column);
    return c && static_cast<int>(row.size()) >= c ? row[c - 1].text : std::string();
}

const std::vector<Reference>& references() {
    static const std::vector<Reference> list = {
        {"npcData", "modelId", "shipModelData", "id", {}},
        {"npcData", "normalSkill", "skillData", "id", {}},
        {"npcData", "activeSkill", "skillData", "id", {}},
        {"shipData", "normalSkill", "skillData", "id", {}},
        {"paperData", "shipId", "shipData", "id", {}},
        {"stageData", "reqStage", "stageData", "id", {}},
        // A campaign stage's needs a won stage; a challenge-hub target's (ids from 200000) is a level.
        {"stageSpecialData", "reqStage", "stageData", "id",
         [](const Table& t, const LibraryManager::Fields& row) { return std::atoi(field(t, row, "id").c_str()) < 200000; }},
        {"stageSpecialData", "modelId", "shipModelData", "id", {}},
        {"virtualBattleShipData", "modelId", "shipModelData", "id", {}},
        {"virtualBattleRoundData", "skill", "skillData", "id", {}},
        // Reward kind 1 is an item of the item table.
        {"ClientDropData", "item", "item", "id",
         [](const Table& t, const LibraryManager::Fields& row) { return field(t, row, "type") == "1"; }},
        {"giftData", "item", "item", "id",
         [](const Table& t, const LibraryManager::Fields& row) { return field(t, row, "type") == "1"; }},
    };
    return list;
}

bool namesNothing(const std::string& v) { return v.empty() || v == "0" || v == "-1"; }

// A literal that can be a name: letters, digits, "_" and "/" or "." inside.
bool nameLike(const std::string& s) {
    // Keeps sentences and format strings out of the widget and key checks: "Not enough oil" fails
    // at its first space.
    if (s.empty() || s.size() > 120) return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return identPart(c) || c == '/' || c == '.' || c == '-'; });
}

// Calls whose first or second argument is taken as a widget name. A new lookup helper has to be
// added here before its names are checked.
const std::set<std::string> kWidgetCalls = {"need", "findWidget", "getChild", "getChildByName", "child", "widget",
                                            "setText", "setShown", "button", "part", "w", "label"};
// Calls whose first argument is a locale key.
const std::set<std::string> kKeyCalls = {"lang", "langArgs", "langList", "hasKey", "toastKey"};
// Calls whose second argument is a column number, as the 3 in intAt(row, 3).
const std::set<std::string> kColumnCalls = {"intAt", "textAt", "wholeAt", "numberAt", "listAt", "fieldAt"};

// Drops the extension, so src/x/Panel.h and src/x/Panel.cpp share the unit "src/x/Panel" and are
// judged together.
std::string unitOf(const fs::path& p) { return (p.parent_path() / p.stem()).string(); }

}  // namespace

// Takes the project's root folder and returns all findings together instead of stopping at the
// first. The folders are walked without an error code, so a missing src, res/normal/layout or
// res/normal/config throws std::filesystem::filesystem_error and no report is made.
Report check(const std::string& rootText) {
    const fs::path root(rootText);
    const fs::path res = root / "res" / "normal";
    Report r;
    platform::Log::setEcho(false);
    auto fault = [&](std::string kind, std::string where, std::string what) {
        r.faults.push_back({std::move(kind), std::move(where), std::move(what)});
    };

    // --- res/ ---
    std::map<std::string, std::set<std::string>> layoutNames;  // layout -> widget names
    std::set<std::string> frames;
    for (const auto& e : fs::directory_iterator(res / "layout")) {
        if (e.path().extension() != ".layout") continue;
        const std::string name = e.path().stem().string();
        // The reader logs the faults of single records (a required field missing, children it
        // does not build); each is a fault of the layout.
        platform::Log::clear();
        LayoutParser::Error error;
        auto parsed = LayoutParser::parse(slurp(e.path()), "normal/layout/" + e.path().filename().string(), &error);
        // The entry is made even when parsing fails. The layout's name then counts as existing,
        // and the code that loads it does not add a fault that the layout is missing.
        auto& names = layoutNames[name];
        if (parsed) namesOf(parsed->children, names, frames);
        else fault("layout", fmt::format("res/normal/layout/{}:{}", e.path().filename().string(), error.line), error.message);
        // Has to run before the next file clears the log; that clearing is also what ties each
        // captured line to the layout just parsed.
        for (const std::string& line : platform::Log::captured()) {
            constexpr std::string_view mark = "##########Error:Layout ";
            // Cuts the line at its first ": ". A line holding the mark, then
            // "normal/layout/a.layout:12: no name", gives the place
            // "res/normal/layout/a.layout:12" and the message "no name". The mark itself has no
            // space after its colon, so it is not cut there.
            if (line.rfind(mark, 0) == 0) fault("layout", "res/" + line.substr(mark.size(), line.find(": ") - mark.size()), line.substr(line.find(": ") + 2));
        }
    }
    std::map<std::string, std::string> keys;  // key -> the file that holds it
    for (const char* file : {"localText.txt", "configLocalText.txt"}) {
        if (auto t = readTable(res / "localize" / file))
            for (const auto& row : t->rows)
                if (!row.empty()) keys.emplace(row[0].text, file);
    }
    // A table that cannot be read is left out, and the checks below pass over tables they do not
    // find here.
    std::map<std::string, Table> tables;  // table name -> rows
    for (const auto& e : fs::directory_iterator(res / "config"))
        if (e.path().extension() == ".txt")
            if (auto t = readTable(e.path())) tables.emplace(e.path().stem().string(), std::move(*t));

    // --- the code ---
    std::map<std::string, std::vector<Use>> units;  // "src/x/Panel" -> uses in Panel.h and Panel.cpp
    std::vector<fs::path> sources;
    for (const auto& e : fs::recursive_directory_iterator(root / "src"))
        if (e.path().extension() == ".cpp" || e.path().extension() == ".h") sources.push_back(e.path());
    // The order of a directory walk is unspecified; sorting makes the order of uses within a unit,
    // and so of the faults, the same on each run.
    std::sort(sources.begin(), sources.end());
    std::set<std::string> literals;  // every string literal of the client's code
    std::map<std::string, std::set<std::string>> includers;  // unit -> the units that include its header
    std::map<std::string, std::set<std::string>> headersOf;  // unit -> the units whose header it includes
    for (const fs::path& p : sources) {
        const std::string rel = fs::relative(p, root).string();
        const std::string unit = unitOf(fs::relative(p, root));
        const std::string text = slurp(p);
        for (Use& u : uses(tokens(text), rel)) {
            // The text is copied into literals before the next line moves the whole use away.
            if (!u.number) literals.insert(u.text);
            units[unit].push_back(std::move(u));
        }
        // Includes are read from the raw text in a second pass because tokens() drops preprocessor
        // lines. The 10 below is the length of #include and its opening quote. Angle-bracket
        // includes do not match.
        std::stringstream lines(text);
        for (std::string l; std::getline(lines, l);) {
            const size_t at = l.find("#include \"");
            if (at == std::string::npos) continue;
            const size_t end = l.find('"', at + 10);
            if (end == std::string::npos) continue;
            // Include paths are taken as relative to src, so "frame/Toasts.h" leads to the unit
            // "src/frame/Toasts", the form the units map uses.
            const fs::path header = fs::path("src") / l.substr(at + 10, end - at - 10);
            const std::string included = unitOf(header);
            // A source file's include of its own header is no link between units and is skipped.
            if (included != unit) {
                includers[included].insert(unit);
                headersOf[unit].insert(included);
            }
        }
    }

    // Layout names: LAYOUT_PATH + "x", loadLayout("x"), BasePanel("x") (also through the
    // one-instance base, SinglePanel("x")), and the constants a screen names its layout by.
    auto isLayoutUse = [](const Use& u) {
        if (u.number) return false;
        // Covers LAYOUT_PATH + "x" and also std::string(LAYOUT_PATH) + "x", where a closing
        // bracket stands between the constant and the plus.
        if (u.prev1 == "+" && (u.prev2 == "LAYOUT_PATH" || (u.prev2 == ")" && u.prev3 == "LAYOUT_PATH"))) return true;
        if ((u.call == "loadLayout" || u.call == "BasePanel" || u.call == "BasePanelLite" || u.call == "SinglePanel") &&
            u.arg == 0)
            return true;
        // Matches a constant by the end of its name, such as CELL_LAYOUT = "x".
        if (u.prev1 == "=" && (u.prev2.ends_with("LAYOUT") || u.prev2.ends_with("Layout"))) return true;
        return false;
    };
    // The layouts each unit names (a literal in a layout's place, or any literal that is the name
    // of a layout file, such as a cell layout's constant), and the names it gives widgets it makes.
    std::map<std::string, std::set<std::string>> namedBy, madeBy;
    std::map<std::string, std::set<std::string>> namedInHeader;  // unit -> the layouts its header names
    for (auto& [unit, list] : units) {
        for (const Use& u : list) {
            if (u.number) continue;
            if (isLayoutUse(u)) {
                ++r.layouts;
                if (!layoutNames.count(u.text))
                    fault("layout", fmt::format("{}:{}", u.file, u.line), "layout \"" + u.text + "\" is not in res/normal/layout");
            }
            // Wider than the test above: a literal after any "=" is accepted if it equals the name
            // of a layout file. An unknown name cannot get in here, so namedBy holds existing
            // layouts alone.
            if (layoutNames.count(u.text) && (isLayoutUse(u) || u.prev1 == "=" || u.call == "loadLayout")) {
                namedBy[unit].insert(u.text);
                if (u.file.ends_with(".h")) namedInHeader[unit].insert(u.text);
            }
            // Widgets named at run time are in no layout file; without this set a lookup of one
            // would be a fault.
            if (u.call == "setName" && u.arg == 0) madeBy[unit].insert(u.text);
        }
    }
    // Every unit that includes a unit's header, directly or through other headers.
    std::function<void(const std::string&, std::set<std::string>&)> usersOf = [&](const std::string& unit,
                                                                                  std::set<std::string>& out) {
        // The result set also marks what has been visited: a unit is followed when its insert
        // succeeds, so headers that include each other do not recurse for ever. Looking up
        // includers[unit] may add an entry, which leaves references into a std::map valid.
        for (const std::string& user : includers[unit])
            if (out.insert(user).second) usersOf(user, out);
    };
    for (auto& [unit, list] : units) {
        // The engine and the host services have no screens: their lookups are of other things.
        if (unit.rfind("src/engine/", 0) == 0 || unit.rfind("src/platform/", 0) == 0) continue;
        // Widgets: a name a unit looks up is in a layout it names, in one the units that include
        // its header name (the helpers of a family of screens), in one a header it includes names
        // (a helper that builds the sheet the unit fills), or one it makes itself.
        std::set<std::string> named = namedBy[unit];
        // Starts with the widgets the unit makes itself; those of its users and of all the layouts
        // in named are added before any lookup is judged.
        std::set<std::string> known = madeBy[unit];
        std::set<std::string> users;
        usersOf(unit, users);
        for (const std::string& user : users) {
            named.insert(namedBy[user].begin(), namedBy[user].end());
            known.insert(madeBy[user].begin(), madeBy[user].end());
        }
        // Without a layout of its own or of a user there is nothing to judge the lookups by. The
        // test stands before the headers are added, so including a helper that names a layout does
        // not by itself bring a unit into the check.
        if (named.empty()) continue;
        // Direct includes are enough here, unlike the users above, which are followed through
        // other headers.
        for (const std::string& helper : headersOf[unit]) named.insert(namedInHeader[helper].begin(), namedInHeader[helper].end());
        for (const std::string& l : named)
            if (auto it = layoutNames.find(l); it != layoutNames.end()) known.insert(it->second.begin(), it->second.end());
        for (const Use& u : list) {
            // The argument limit of 1 admits both need("x") and child(parent, "x"). Names with a
            // dot are taken as something other than widgets and left out.
            if (u.number || !kWidgetCalls.count(u.call) || u.arg > 1 || !nameLike(u.text) || u.text.find('.') != std::string::npos)
                continue;
            if (u.next == "+" || u.prev1 == "+") continue;  // a name built at run time
            std::stringstream path(u.text);
            // Each part of a path is looked up on its own: "list/cell/name" counts as three
            // lookups. The check shows that the parts exist, not that they are nested in that
            // order. Empty parts, as from a leading "/", are skipped.
            for (std::string part; std::getline(path, part, '/');) {
                if (part.empty()) continue;
                ++r.widgets;
                if (!known.count(part)) {
                    std::string in;
                    for (const std::string& l : namedBy[unit]) in += (in.empty() ? "" : ", ") + l;
                    // named began as a copy of namedBy[unit] and has only grown, so the
                    // subtraction cannot go below zero. With one own layout out of four, the
                    // message names that one and adds "and 3 more".
                    if (named.size() > namedBy[unit].size())
                        in += fmt::format("{}{} more through the screens that include it and the headers it includes", in.empty() ? "" : " and ",
                                          named.size() - namedBy[unit].size());
                    fault("widget", fmt::format("{}:{}", u.file, u.line), "widget \"" + part + "\" is in none of its layouts (" + in + ")");
                }
            }
        }
    }

    // Locale keys: the literal key of a lang call, and the literals that follow the key
    // convention (a layout's name, then "_"). A literal followed by "+" is a prefix completed at
    // run time.
    std::set<std::string> prefixes;
    // Holds key, file and line together, so a key repeated on one source line is counted and
    // reported once, while its use on another line is reported again.
    std::set<std::string> seenKeys;
    for (auto& [unit, list] : units) {
        for (const Use& u : list) {
            if (u.number || u.text.empty()) continue;
            const bool keyCall = kKeyCalls.count(u.call) && u.arg == 0;
            // A key's beginning completed at run time: lang("x_" + n), lang(std::string("x_") + n).
            const bool completed = u.next == "+" || (u.next == ")" && u.next2 == "+" && u.call == "string");
            // A literal counts as a prefix when it ends in "_"; it is then kept for the prefix
            // check further down and not looked up as a whole key. The second condition takes the
            // form with std::string inside a key call.
            if (completed && u.text.back() == '_' && nameLike(u.text) && (keyCall || (u.call == "string" && kKeyCalls.count(u.outer)))) {
                prefixes.insert(u.text);
                continue;
            }
            bool convention = false;
            // Finds keys that are passed around before they reach a key call. With a layout
            // "shop", the literal "shop_title" is taken as a key unless a layout or a widget of
            // "shop" has that name; "shop_" alone is too short.
            if (!keyCall && nameLike(u.text) && u.text.find('/') == std::string::npos && u.text.find('.') == std::string::npos) {
                for (const auto& [layout, names] : layoutNames)
                    if (u.text.size() > layout.size() + 1 && u.text.compare(0, layout.size() + 1, layout + "_") == 0 &&
                        !layoutNames.count(u.text) && !names.count(u.text)) {
                        convention = true;
                        break;
                    }
            }
            if (!keyCall && !convention) continue;
            if (!seenKeys.insert(u.text + "@" + u.file + ":" + std::to_string(u.line)).second) continue;
            ++r.keys;
            if (!keys.count(u.text))
                fault("key", fmt::format("{}:{}", u.file, u.line), "locale key \"" + u.text + "\" is in neither locale file");
        }
    }
    // Keys the data tables' text columns need.
    std::set<std::string> tableKeys;
    for (const auto& [name, columns] : textColumns()) {
        auto it = tables.find(name);
        if (it == tables.end()) continue;
        for (const auto& row : it->second.rows) {
            if (row.empty()) continue;
            for (int c : columns) {
                // For the table "item" with columns 2 and 17, the row with id 5 needs
                // "Config_item_1_5" and "Config_item_16_5".
                const std::string key = fmt::format("Config_{}_{}_{}", name, c - 1, row[0].text);
                // Recorded whether or not the key exists, because the search for unused keys below
                // needs the full set.
                tableKeys.insert(key);
                ++r.keys;
                if (!keys.count(key)) fault("key", "res/normal/config/" + name + ".txt, row " + row[0].text, "locale key \"" + key + "\" is missing");
            }
        }
    }
    for (const std::string& p : prefixes) {
        std::vector<std::string> completed;
        // The map is sorted, so the keys that share a prefix stand next to each other: lower_bound
        // finds the first and the loop ends at the first key that begins otherwise.
        for (auto it = keys.lower_bound(p); it != keys.end() && it->first.compare(0, p.size(), p) == 0; ++it)
            completed.push_back(it->first);
        std::string line = "\"" + p + "\" + ...: ";
        for (size_t i = 0; i < completed.size(); ++i) line += (i ? ", " : "") + completed[i];
        if (completed.empty()) fault("key", "code", "no locale key begins with \"" + p + "\", which the code completes at run time");
        // The line is added even when no key completes the prefix, so the report shows each prefix
        // along with the fault.
        r.builtKeys.push_back(line);
    }
    // Keys no code uses: not a literal of the code, not a table's text, not completing a prefix,
    // and not a value of a data table (columns that hold keys).
    std::set<std::string> cells;
    for (const auto& [name, t] : tables)
        for (const auto& row : t.rows)
            for (const auto& f : row) {
                cells.insert(f.text);
                // The items of a list cell are added one by one, so a key inside a list counts as
                // used too.
                for (const auto& item : f.items) cells.insert(item);
            }
    for (const auto& entry : keys) {
        const std::string& key = entry.first;
        // An equal literal anywhere in the code counts as a use, in a key call or not, because a
        // key may travel through variables first.
        if (literals.count(key) || tableKeys.count(key) || cells.count(key)) continue;
        if (std::any_of(prefixes.begin(), prefixes.end(), [&](const std::string& p) { return key.compare(0, p.size(), p) == 0; }))
            continue;
        // Listed for a reader to judge; an unused key is not a fault.
        r.unusedKeys.push_back(entry.second + ": " + key);
    }

    // Data files and their columns.
    for (auto& [unit, list] : units) {
        std::vector<std::string> files;
        int maxColumn = 0;
        std::map<std::string, int> byRow;  // row class -> its highest column
        std::string rowClass;
        for (size_t i = 0; i < list.size(); ++i) {
            const Use& u = list[i];
            if (!u.number && u.text.ends_with(".txt") &&
                ((u.call == "registerTable" && u.arg == 0) || (u.call == "processData" && u.arg == 1) ||
                 (u.call == "loadTable" && u.arg == 1) || (u.prev1 == "=" && u.prev2 == "FILE_NAME") ||
                 (u.prev1 == "," && u.next == ">"))) {  // ListedTable<Row, "file.txt">
                ++r.tables;
                const std::string stem = u.text.substr(0, u.text.size() - 4);
                const bool found = fs::exists(res / "config" / u.text) || fs::exists(res / "localize" / u.text);
                if (!found) fault("table", fmt::format("{}:{}", u.file, u.line), "data file \"" + u.text + "\" is not in res/normal");
                // loadTable is left out of files: its file is checked for existence but does not
                // take part in the column check of the unit. A file named twice is kept once, so
                // it still counts as a single table.
                if (u.call != "loadTable" && std::find(files.begin(), files.end(), stem) == files.end()) files.push_back(stem);
            }
            if (u.number && kColumnCalls.count(u.call) && u.arg == 1) {
                const int c = std::atoi(u.text.c_str());
                // The highest column is enough: if the table reaches it, it reaches the lower ones
                // too.
                maxColumn = std::max(maxColumn, c);
            }
        }
        // The row class of each column: the constructor "X::X(const LibraryManager::Fields&".
        (void)byRow;
        (void)rowClass;
        // Column numbers carry no table name, so they can be matched when the unit reads exactly
        // one table. With two or more it is unclear which table a number belongs to, and the unit
        // is passed over.
        if (files.size() == 1 && maxColumn > 0) {
            auto it = tables.find(files[0]);
            if (it != tables.end()) {
                ++r.columns;
                const int have = static_cast<int>(it->second.header.size());
                // Both sides count from 1, so equality passes: a table of 12 columns satisfies
                // code that reads column 12, and one of 11 does not.
                if (have < maxColumn)
                    fault("column", unit, fmt::format("{}.txt has {} columns; the code reads column {}", files[0], have, maxColumn));
            }
        }
    }
    // Rows one table names of another.
    for (const Reference& ref : references()) {
        auto from = tables.find(ref.table);
        auto to = tables.find(ref.target);
        if (from == tables.end() || to == tables.end()) continue;
        const int col = from->second.column(ref.column);
        const int keyCol = to->second.column(ref.key);
        // A missing column is reported once for the reference, and its rows are skipped; otherwise
        // a renamed column would end this check unnoticed.
        if (!col || !keyCol) {
            fault("row", std::string(ref.table) + ".txt", fmt::format("no column \"{}\" (or \"{}\" in {}.txt)", ref.column, ref.key, ref.target));
            continue;
        }
        std::set<std::string> ids;
        // Ids are kept and compared as text, so "7" and "07" are different rows.
        for (const auto& row : to->second.rows)
            if (static_cast<int>(row.size()) >= keyCol) ids.insert(row[keyCol - 1].text);
        for (const auto& row : from->second.rows) {
            // A row that ends before the column names nothing and is skipped, as is one the
            // reference does not hold for.
            if (static_cast<int>(row.size()) < col || (ref.holds && !ref.holds(from->second, row))) continue;
            const auto& f = row[col - 1];
            std::vector<std::string> values = f.isList ? f.items : std::vector<std::string>{f.text};
            for (const std::string& v : values) {
                if (namesNothing(v)) continue;
                // Counted after the empty, 0 and -1 values are dropped, so the total is of real
                // references.
                ++r.references;
                if (!ids.count(v))
                    fault("row", fmt::format("res/normal/config/{}.txt, row {}", ref.table, row.empty() ? "" : row[0].text),
                          fmt::format("{} {} names row {} of {}.txt, which does not exist", ref.column, v, v, ref.target));
            }
        }
    }

    // Frames and sounds: listed; the client ships neither art nor sounds yet.
    for (const auto& [unit, list] : units)
        for (const Use& u : list) {
            if (u.number) continue;
            if (u.text.ends_with(".png") || u.text.ends_with(".jpg")) frames.insert(u.text.front() == '#' ? u.text.substr(1) : u.text);
            // The length test drops a bare ".mp3", which is an ending to be joined to a name and
            // not a file.
            if (u.text.ends_with(".mp3") && u.text.size() > 4) r.sounds.push_back(u.text);
        }
    if (auto it = tables.find("skillData"); it != tables.end()) {
        // Gives 0 when the table has no "sound" column; the loop then adds nothing. The cells hold
        // names without an ending, so "boom" is listed as "boom.mp3" beside the names from the
        // code.
        const int col = it->second.column("sound");
        for (const auto& row : it->second.rows)
            if (col && static_cast<int>(row.size()) >= col && !row[col - 1].text.empty()) r.sounds.push_back(row[col - 1].text + ".mp3");
    }
    // std::unique removes equal neighbours, so the list has to be sorted first. The frames come
    // from a set and need neither step.
    std::sort(r.sounds.begin(), r.sounds.end());
    r.sounds.erase(std::unique(r.sounds.begin(), r.sounds.end()), r.sounds.end());
    r.frames.assign(frames.begin(), frames.end());
    return r;
}

// Builds the text from the report alone, in a fixed order: totals, faults, built and unused keys,
// frames, sounds. The number of faults comes last, so it stays in view at the end of a long
// listing, and it is written even when it is 0.
std::string format(const Report& r) {
    std::string out;
    out += fmt::format("content check: {} layout names, {} widget lookups, {} locale keys, {} data files, {} column sets, "
                       "{} row references checked\n",
                       r.layouts, r.widgets, r.keys, r.tables, r.columns, r.references);
    for (const Finding& f : r.faults) out += fmt::format("FAULT {}: {}: {}\n", f.kind, f.where, f.what);
    for (const std::string& b : r.builtKeys) out += "built key " + b + "\n";
    for (const std::string& k : r.unusedKeys) out += "unused key " + k + "\n";
    out += fmt::format("{} atlas frames named (no art ships; not checked):\n", r.frames.size());
    for (const std::string& f : r.frames) out += "  frame " + f + "\n";
    out += fmt::format("{} sound files named (no sound ships; not checked):\n", r.sounds.size());
    for (const std::string& s : r.sounds) out += "  sound " + s + "\n";
    out += fmt::format("{} faults\n", r.faults.size());
    return out;
}

}  // namespace contentcheck
