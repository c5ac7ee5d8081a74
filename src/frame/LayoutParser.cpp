/*
 * Reads the text of a layout in one forward pass and gives its records ready to build, or nothing
 * when the text is malformed. A recursive-descent reader gathers the fields of a record as
 * optionals; when the record's brace closes, make picks the kind, fills in defaults and logs what
 * is missing. The reading methods share one position, one line count and one stored error, and
 * report failure by returning false up the call chain. A syntax fault therefore ends the whole
 * reading, while a missing field costs a log line and an unknown type only that record with what
 * it holds.
 */
#include "frame/LayoutParser.h"

#include "frame/SpriteHelpers.h"
#include "platform/Log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace LayoutParser {

namespace {

// What a record's fields held before they are read by type.
struct Fields {
    // Optionals keep an absent field apart from one given as 0 or as an empty text; the warnings
    // and defaults of make depend on this.
    std::optional<std::string> type, name, img, text, align, imgNormal, imgDown, imgOn, imgOff, imgDisable;
    std::optional<double> x, y, alpha, width, height, scale9, maxw, maxh, size, color, shadow;
    std::optional<std::vector<Record>> children;
};

// One reader serves one text, as position, line and error are not reset. It holds the text as a
// view and the path by reference, so both must outlive it.
class Parser {
public:
    Parser(std::string_view text, const std::string& path) : m_text(text), m_path(path) {
        if (m_text.substr(0, 3) == "\xEF\xBB\xBF") m_pos = 3;  // byte-order mark of some editors
    }

    // The error is copied out only when the caller gave a place for it. Warnings about single
    // records are logged as they are met, even if a later syntax fault leaves the whole result
    // empty.
    std::optional<Layout> run(Error* error) {
        Layout layout;
        layout.path = m_path;
        if (!layoutRecord(layout)) {
            if (error) *error = {m_errorLine, m_error};
            return std::nullopt;
        }
        return layout;
    }

private:
    // --- characters ------------------------------------------------------------------------
    void skipSpace() {
        // Line feeds are counted here and nowhere else, so no other method may read on past one. A
        // comment is skipped up to its line feed, which the next turn counts. A single '-' is left
        // in place because it can start a number.
        while (m_pos < m_text.size()) {
            char c = m_text[m_pos];
            if (c == '\n') {
                ++m_line;
                ++m_pos;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++m_pos;
            } else if (c == '-' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '-') {
                while (m_pos < m_text.size() && m_text[m_pos] != '\n') ++m_pos;
            } else {
                break;
            }
        }
    }

    bool atEnd() {
        skipSpace();
        return m_pos >= m_text.size();
    }

    // Gives '\0' at the end of the text. That differs from '}', so a loop waiting for '}' must
    // also test atEnd to report the unclosed brace.
    char peek() {
        skipSpace();
        return m_pos < m_text.size() ? m_text[m_pos] : '\0';
    }

    // Keeps the first message and its line: a further call while the failure travels up does not
    // replace them.
    bool fail(std::string message) {
        if (m_error.empty()) {
            m_error = std::move(message);
            m_errorLine = m_line;
        }
        return false;
    }

    std::string describeHere() {
        skipSpace();
        if (m_pos >= m_text.size()) return "the end of the file";
        char c = m_text[m_pos];
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) return "a stray character";
        return fmt::format("'{}'", c);
    }

    bool expect(char c, std::string_view what) {
        if (peek() == c) {
            ++m_pos;
            return true;
        }
        return fail(fmt::format("expected {} but found {}", what, describeHere()));
    }

    // --- values ----------------------------------------------------------------------------
    bool identifier(std::string& out) {
        skipSpace();
        size_t start = m_pos;
        // Plain ASCII ranges, independent of the locale, with no digit in front: img_normal is a
        // name, 9slice is not.
        auto isStart = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
        auto isPart = [&](char c) { return isStart(c) || (c >= '0' && c <= '9'); };
        if (m_pos >= m_text.size() || !isStart(m_text[m_pos]))
            return fail(fmt::format("expected a field name but found {}", describeHere()));
        while (m_pos < m_text.size() && isPart(m_text[m_pos])) ++m_pos;
        out.assign(m_text.substr(start, m_pos - start));
        return true;
    }

    // The caller must have seen the opening quote, because it is stepped over unchecked.
    // Characters are then taken raw, so "--" inside a text does not start a comment. On failure
    // the output may hold part of the text.
    bool string(std::string& out) {
        skipSpace();
        ++m_pos;  // opening quote
        out.clear();
        while (m_pos < m_text.size()) {
            char c = m_text[m_pos++];
            if (c == '"') return true;
            // This line feed is not added to m_line, so the error names the line on which the text
            // stands.
            if (c == '\n') return fail("text not closed before the end of the line");
            if (c == '\\') {
                if (m_pos >= m_text.size()) break;
                char e = m_text[m_pos++];
                switch (e) {
                    case 'n': out.push_back('\n'); break;
                    case 't': out.push_back('\t'); break;
                    case '"': out.push_back('"'); break;
                    case '\\': out.push_back('\\'); break;
                    default: return fail(fmt::format("unknown escape '\\{}' in a text", e));
                }
                continue;
            }
            out.push_back(c);
        }
        return fail("text not closed before the end of the file");
    }

    bool number(double& out) {
        skipSpace();
        size_t start = m_pos;
        bool negative = false;
        // The sign is taken here because from_chars accepts no leading '+', and because a '-' in
        // front would hide a following 0x from the test below.
        if (m_pos < m_text.size() && (m_text[m_pos] == '-' || m_text[m_pos] == '+')) negative = m_text[m_pos++] == '-';
        const char* first = m_text.data() + m_pos;
        const char* last = m_text.data() + m_text.size();
        if (last - first > 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X')) {
            uint64_t v = 0;
            auto [p, ec] = std::from_chars(first + 2, last, v, 16);
            if (ec != std::errc() || p == first + 2) return badNumber(start);
            m_pos = static_cast<size_t>(p - m_text.data());
            // A 32-bit colour fits a double exactly: 0xFFA736ff becomes 4289148671.
            out = negative ? -static_cast<double>(v) : static_cast<double>(v);
        } else {
            double v = 0;
            auto [p, ec] = std::from_chars(first, last, v, std::chars_format::fixed | std::chars_format::scientific);
            // from_chars also understands inf and nan, which a signed value such as -inf can bring
            // this far; isfinite turns them away.
            if (ec != std::errc() || p == first || !std::isfinite(v)) return badNumber(start);
            m_pos = static_cast<size_t>(p - m_text.data());
            out = negative ? -v : v;
        }
        // The number must end where its digits end: 12px stops at the p and 1.2.3 at the second
        // dot, and both are refused instead of being read in part.
        if (m_pos < m_text.size()) {
            char c = m_text[m_pos];
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '.') return badNumber(start);
        }
        return true;
    }

    bool badNumber(size_t start) {
        size_t end = start;
        while (end < m_text.size() && m_text[end] != ',' && m_text[end] != '}' && m_text[end] != '\n' &&
               m_text[end] != ' ')
            ++end;
        return fail(fmt::format("'{}' is not a number", m_text.substr(start, end - start)));
    }

    // Any value of a field the reader does not use; it still has to be well formed.
    bool skipValue(int depth = 0) {
        char c = peek();
        if (c == '"') {
            std::string ignored;
            return string(ignored);
        }
        if (c == '{') {
            if (depth > 64) return fail("lists nested too deeply");
            ++m_pos;
            while (peek() != '}') {
                if (atEnd()) return fail("list not closed before the end of the file");
                // An element is a value, or a field: name = value.
                size_t save = m_pos;
                // The line goes back together with the position, or line feeds after the name
                // would be counted twice.
                int saveLine = m_line;
                std::string name;
                // The isIdentStart test comes first so that identifier cannot fail here and leave
                // a stored error behind. In { a = 1, 2 } the first element is read as a field and
                // the second as a value. A bare word is rewound and then refused as a value.
                if (isIdentStart(peek()) && identifier(name) && peek() == '=') {
                    ++m_pos;
                } else {
                    m_pos = save;
                    m_line = saveLine;
                }
                if (!skipValue(depth + 1)) return false;
                if (peek() == ',') {
                    ++m_pos;
                } else if (peek() != '}') {
                    return fail(fmt::format("expected ',' or '}}' but found {}", describeHere()));
                }
            }
            ++m_pos;
            return true;
        }
        double ignored = 0;
        if (c == '-' || c == '+' || c == '.' || (c >= '0' && c <= '9')) return number(ignored);
        return fail(fmt::format("expected a value but found {}", describeHere()));
    }

    static bool isIdentStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

    // --- records ---------------------------------------------------------------------------
    bool layoutRecord(Layout& layout) {
        if (!expect('{', "'{' to open the layout")) return false;
        // An empty children list is valid, so the presence of the field is noted apart from its
        // contents.
        bool sawChildren = false;
        while (peek() != '}') {
            if (atEnd()) return fail("layout not closed before the end of the file");
            std::string field;
            if (!identifier(field) || !expect('=', fmt::format("'=' after '{}'", field))) return false;
            if (field == "children") {
                // recordList appends, so a second children field of the layout adds to the first;
                // inside a record the later list replaces the earlier one.
                if (!recordList(layout.children, 0)) return false;
                sawChildren = true;
            } else if (!skipValue()) {
                return false;
            }
            if (!separator()) return false;
        }
        ++m_pos;
        if (!atEnd()) return fail(fmt::format("unexpected {} after the layout", describeHere()));
        if (!sawChildren) return fail("the layout has no 'children'");
        // make has counted nested records as well, so this can exceed the size of layout.children.
        layout.nodeCount = m_records;
        return true;
    }

    // The closing brace is seen but not taken, because the caller's loop ends on it. A comma after
    // the last entry is therefore allowed but not needed, while two commas in a row fail when the
    // next entry is read.
    bool separator() {
        if (peek() == ',') {
            ++m_pos;
            return true;
        }
        if (peek() == '}') return true;
        return fail(fmt::format("expected ',' or '}}' but found {}", describeHere()));
    }

    bool recordList(std::vector<Record>& out, int depth) {
        // The layout starts at 0 and each children field inside a record adds one, which bounds
        // the recursion through record and back.
        if (depth > 64) return fail("nodes nested too deeply");
        if (peek() != '{') return fail(fmt::format("'children' takes a list of records in braces, found {}", describeHere()));
        ++m_pos;
        while (peek() != '}') {
            if (atEnd()) return fail("list not closed before the end of the file");
            if (peek() != '{') return fail(fmt::format("expected '{{' to open a record but found {}", describeHere()));
            // A record that is well formed but left out by make comes back as true with r empty,
            // so it does not stop the list.
            std::optional<Record> r;
            if (!record(r, depth)) return false;
            if (r) out.push_back(std::move(*r));
            if (!separator()) return false;
        }
        ++m_pos;
        return true;
    }

    bool textField(std::optional<std::string>& slot, const std::string& field) {
        if (peek() != '"') return fail(fmt::format("'{}' takes a text in double quotes", field));
        std::string s;
        if (!string(s)) return false;
        slot = std::move(s);
        return true;
    }

    bool numberField(std::optional<double>& slot, const std::string& field) {
        char c = peek();
        if (!(c == '-' || c == '+' || c == '.' || (c >= '0' && c <= '9')))
            return fail(fmt::format("'{}' takes a number", field));
        double v = 0;
        if (!number(v)) return false;
        slot = v;
        return true;
    }

    bool record(std::optional<Record>& out, int depth) {
        // The caller has peeked the '{', so m_line is still the line of that brace; it is saved
        // now because reading the fields moves it on.
        const int line = m_line;
        ++m_pos;  // '{'
        Fields f;
        while (peek() != '}') {
            if (atEnd()) return fail("record not closed before the end of the file");
            std::string field;
            if (!identifier(field) || !expect('=', fmt::format("'=' after '{}'", field))) return false;
            bool ok = true;
            if (field == "type") ok = textField(f.type, field);
            else if (field == "name") ok = textField(f.name, field);
            else if (field == "img") ok = textField(f.img, field);
            else if (field == "text") ok = textField(f.text, field);
            else if (field == "align") ok = textField(f.align, field);
            else if (field == "img_normal") ok = textField(f.imgNormal, field);
            else if (field == "img_down") ok = textField(f.imgDown, field);
            else if (field == "img_on") ok = textField(f.imgOn, field);
            else if (field == "img_off") ok = textField(f.imgOff, field);
            else if (field == "img_disable") ok = textField(f.imgDisable, field);
            else if (field == "x") ok = numberField(f.x, field);
            else if (field == "y") ok = numberField(f.y, field);
            else if (field == "alpha") ok = numberField(f.alpha, field);
            else if (field == "width") ok = numberField(f.width, field);
            else if (field == "height") ok = numberField(f.height, field);
            else if (field == "scale9") ok = numberField(f.scale9, field);
            else if (field == "maxw") ok = numberField(f.maxw, field);
            else if (field == "maxh") ok = numberField(f.maxh, field);
            else if (field == "size") ok = numberField(f.size, field);
            else if (field == "color") ok = numberField(f.color, field);
            else if (field == "shadow") ok = numberField(f.shadow, field);
            else if (field == "children") {
                std::vector<Record> kids;
                ok = recordList(kids, depth + 1);
                f.children = std::move(kids);
            } else {
                ok = skipValue();
            }
            if (!ok || !separator()) return false;
        }
        ++m_pos;  // '}'
        out = make(std::move(f), line);
        return true;
    }

    // --- records by type -------------------------------------------------------------------
    void warn(int line, std::string_view message) {
        platform::Log::write(fmt::format("##########Error:Layout {}:{}: {}", m_path, line, message));
    }

    // Missing fields are only reported: the record is still built, with the defaults of make.
    void require(bool present, int line, std::string_view type, std::string_view field) {
        if (!present) warn(line, fmt::format("{} record without '{}'", type, field));
    }

    // A colour is a 32-bit 0xRRGGBBAA; a value outside that range (negative, huge) is the
    // layout's fault and is held at the range's ends rather than converted out of range.
    static uint32_t colorValue(double v) {
        // Written as !(v > 0) so that NaN would end here too. Within the range a fraction is cut
        // off: 16.9 gives 16.
        if (!(v > 0)) return 0;
        if (v >= 4294967295.0) return 0xFFFFFFFFu;
        return static_cast<uint32_t>(v);
    }

    static std::string frameRef(const std::optional<std::string>& path) {
        return path ? GlobalSystem::translatePicResType(*path, true) : std::string();
    }

    // Takes the fields by value so that texts and children can be moved into the record. An empty
    // result means that the record is left out, not that the text is malformed.
    std::optional<Record> make(Fields f, int line) {
        Record r;
        r.line = line;
        if (!f.type) {
            warn(line, "record without 'type' skipped");
            return std::nullopt;
        }
        const std::string& t = *f.type;
        if (t == "node") r.kind = Kind::Node;
        else if (t == "sprite") r.kind = Kind::Sprite;
        else if (t == "label") r.kind = Kind::Label;
        else if (t == "btn") r.kind = Kind::Button;
        else if (t == "list") r.kind = Kind::List;
        else if (t == "ckb") r.kind = Kind::CheckBox;
        else {
            warn(line, fmt::format("record of unknown type \"{}\" skipped", t));
            return std::nullopt;
        }
        ++m_records;
        if (f.name) {
            r.name = std::move(*f.name);
            r.hasName = true;
        }
        r.x = static_cast<float>(f.x.value_or(0));
        r.y = static_cast<float>(f.y.value_or(0));
        // Rounded, then held between 0 and 255: 127.5 gives 128, 300 gives 255, -5 gives 0 and an
        // absent alpha gives 255.
        r.alpha = static_cast<uint8_t>(std::clamp(std::lround(f.alpha.value_or(255)), 0L, 255L));
        // The flags tell a width given as 0 from none at all, since both leave 0 in width.
        r.hasWidth = f.width.has_value();
        r.hasHeight = f.height.has_value();
        r.width = static_cast<float>(f.width.value_or(0));
        r.height = static_cast<float>(f.height.value_or(0));

        // Only a group and a button (its caption) build what they hold; records under any other
        // widget would be lost unseen.
        if (f.children && r.kind != Kind::Node && r.kind != Kind::Button && !f.children->empty())
            warn(line, fmt::format("{} record with 'children': they are not built (only a \"node\" or a \"btn\" holds others)", t));
        switch (r.kind) {
            case Kind::Node:
                if (f.children) r.children = std::move(*f.children);
                break;
            case Kind::Sprite:
                require(f.img.has_value(), line, t, "img");
                r.img = frameRef(f.img);
                r.scale9 = f.scale9.value_or(0) == 1;
                r.maxw = static_cast<float>(f.maxw.value_or(0));
                r.maxh = static_cast<float>(f.maxh.value_or(0));
                break;
            case Kind::Label: {
                for (auto [present, field] : {std::pair{f.text.has_value(), "text"}, {f.size.has_value(), "size"},
                                              {f.align.has_value(), "align"}, {f.color.has_value(), "color"},
                                              {f.width.has_value(), "width"}, {f.height.has_value(), "height"}})
                    require(present, line, t, field);
                r.text = f.text.value_or("");
                r.size = static_cast<float>(f.size.value_or(0));
                const std::string align = f.align.value_or("left");
                // A text other than "right" or "center" falls to Left without a warning.
                r.align = align == "right" ? engine::TextAlign::Right
                          : align == "center" ? engine::TextAlign::Center
                                              : engine::TextAlign::Left;
                // For 0xFFA736ff the shifts give red 0xFF, green 0xA7 and blue 0x36; the lowest
                // byte is dropped. Without a colour the label is white.
                const auto c = colorValue(f.color.value_or(0xFFFFFFFF));
                r.color = {static_cast<uint8_t>(c >> 24), static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8)};
                r.shadow = f.shadow.value_or(0) == 1;
                break;
            }
            case Kind::Button:
                require(f.imgNormal.has_value(), line, t, "img_normal");
                require(f.imgDown.has_value(), line, t, "img_down");
                r.imgNormal = frameRef(f.imgNormal);
                r.imgDown = frameRef(f.imgDown);
                // Compared after frameRef, so these are frame references and not paths as a layout
                // writes them. A missing img_normal is an empty text here, which gives closeKind
                // false and pressSound true.
                r.closeKind = r.imgNormal == "#Close-button_03.png" || r.imgNormal == "#push_-figure_up_clouse_btn.png";
                r.pressSound = r.imgNormal != "#QuanPing_BG.png";
                if (f.children) r.children = std::move(*f.children);  // its caption
                break;
            case Kind::List:
                require(f.width.has_value(), line, t, "width");
                require(f.height.has_value(), line, t, "height");
                break;
            case Kind::CheckBox:
                require(f.imgOn.has_value(), line, t, "img_on");
                require(f.imgOff.has_value(), line, t, "img_off");
                r.imgOn = frameRef(f.imgOn);
                r.imgOff = frameRef(f.imgOff);
                // Not checked with require, because a check box may go without this image; the
                // reference is then empty.
                r.imgDisable = frameRef(f.imgDisable);
                break;
        }
        return r;
    }

    std::string_view m_text;
    const std::string& m_path;
    size_t m_pos = 0;
    int m_line = 1;
    // Empty stands for no failure so far, which fail relies on, so a message must not be empty.
    std::string m_error;
    int m_errorLine = 0;
    size_t m_records = 0;
};

}  // namespace

// The Parser lives only within this expression, so its view and its reference to the arguments
// stay valid.
std::optional<Layout> parse(std::string_view text, const std::string& path, Error* error) {
    return Parser(text, path).run(error);
}

}  // namespace LayoutParser
