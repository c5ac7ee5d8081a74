/*
 * Walks a node tree and collects a line of text for each fault in its visible labels. Check::visit
 * goes down the tree, and for each label tests every drawn character against its font and compares
 * the wrapped lines with the label's whole text; between sibling labels it looks for a word
 * carried over. The word tests rest on a strict UTF-8 decoder, so a broken sequence counts as no
 * letter. Two further helpers read back what a node shows and how a text block is laid out.
 */
#include "support/TextCheck.h"

#include "engine/Director.h"
#include "engine/Font.h"
#include "engine/Label.h"
#include "frame/ColorLabel.h"

#include <fmt/format.h>

#include <functional>
#include <optional>
#include <string_view>

namespace testsupport {

namespace {

using engine::Label;
using engine::Node;

// The code point at `at` and its length in bytes; nothing for a broken or overlong sequence.
std::optional<char32_t> decode(std::string_view s, std::size_t at, std::size_t& length) {
    const auto b = static_cast<unsigned char>(s[at]);
    // Stays 1 on failure, so a caller that steps by it resumes at the very next byte.
    length = 1;
    if (b < 0x80) return b;
    // The lead byte gives the sequence length and, by the mask below, its payload bits. For E2 82
    // AC, n is 3 and the mask 0x0F leaves 2; the next bytes make it 0x82, then 0x20AC. A stray
    // continuation byte gets n = 0.
    const std::size_t n = (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || at + n > s.size()) return std::nullopt;
    char32_t c = b & (0xFF >> (n + 1));
    for (std::size_t k = 1; k < n; ++k) {
        const auto t = static_cast<unsigned char>(s[at + k]);
        if ((t & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (t & 0x3F);
    }
    // The least code point that needs n bytes, indexed by n: C0 80 decodes to 0, below 0x80, and
    // is refused as overlong.
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kLeast[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    length = n;
    return c;
}

// Drawn as nothing whatever the font: controls and the invisible format characters.
bool invisible(char32_t c) {
    return c < 0x20 || c == 0x7F || (c >= 0x200B && c <= 0x200F) || (c >= 0x2060 && c <= 0x206F) ||
           (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF;
}

// A letter or digit of Latin script (ASCII and the accented letters up to U+024F).
bool latinWordCharacter(char32_t c) {
    if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7;
}

std::optional<char32_t> first(std::string_view s) {
    std::size_t n = 0;
    return s.empty() ? std::nullopt : decode(s, 0, n);
}

std::optional<char32_t> last(std::string_view s) {
    if (s.empty()) return std::nullopt;
    // Steps back over continuation bytes (10xxxxxx) to the lead byte of the last character.
    std::size_t at = s.size() - 1;
    while (at > 0 && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) --at;
    std::size_t n = 0;
    return decode(s, at, n);
}

bool splitsAWord(std::string_view before, std::string_view after) {
    const auto a = last(before), b = first(after);
    return a && b && latinWordCharacter(*a) && latinWordCharacter(*b);
}

std::string pathOf(Node* n) {
    std::string out;
    // Climbs from the node to the root, putting each name in front; unnamed nodes leave no trace
    // in the path.
    for (Node* p = n; p; p = p->parent())
        if (!p->name().empty()) out = out.empty() ? p->name() : p->name() + "/" + out;
    return out.empty() ? "(unnamed)" : out;
}

std::string describe(Label& l) { return fmt::format("label {} \"{}\"", pathOf(&l), l.string()); }

class Check {
public:
    std::vector<std::string> faults;

    void visit(Node& n) {
        // Returning here skips the whole subtree, so nothing under a hidden or fully transparent
        // node is reported.
        if (!n.isVisible() || n.displayedOpacity() == 0) return;
        if (auto* l = dynamic_cast<Label*>(&n)) {
            glyphs(*l);
            wrapping(*l);
        }
        // The nearest label among the earlier siblings; children that are no labels leave it as it
        // is.
        Label* before = nullptr;
        for (const auto& child : n.children()) {
            auto* l = dynamic_cast<Label*>(child.get());
            if (l && before && l->name() == ColorLabel::kContinuedName && l->isVisible() &&
                splitsAWord(before->string(), l->string()))
                faults.push_back(fmt::format("{} carries on a word of \"{}\" on the next line", describe(*l),
                                             before->string()));
            if (l) before = l;
            visit(*child);
        }
    }

private:
    // Each character of each line, in the font of the run it is drawn in.
    void glyphs(Label& l) {
        for (const Label::Line& line : l.lines()) {
            engine::Font::runs(l.fontFile(), l.drawnFontSize(), line.text, m_runs);
            for (const engine::Font::Run& run : m_runs) {
                const std::string_view piece = std::string_view(line.text).substr(run.begin, run.length);
                // Positions count from the start of the run, so run.begin is added to report a
                // byte of the line. decode() sets n before either continue, which keeps the loop
                // moving.
                for (std::size_t i = 0, n = 1; i < piece.size(); i += n) {
                    const auto c = decode(piece, i, n);
                    if (!c) {
                        faults.push_back(fmt::format("{}: a broken character at byte {}", describe(l), run.begin + i));
                        continue;
                    }
                    if (invisible(*c)) continue;
                    if (!engine::Font::hasGlyph(run, *c))
                        faults.push_back(fmt::format("{}: \"{}\" (U+{:04X}) has no glyph in {}", describe(l),
                                                     piece.substr(i, n), static_cast<unsigned>(*c),
                                                     run.file ? *run.file : "no font"));
                }
            }
        }
    }

    // The label's lines against its text: where a line ends and the text goes on without a space or
    // a line break, the two characters at the break must not both be Latin letters.
    void wrapping(Label& l) {
        const std::string_view text = l.string();
        const auto& lines = l.lines();
        // Byte position in the text up to which the lines are matched. With "abcd" wrapped as "ab"
        // and "cd", it stands at 2 after the first line, where b meets c: a fault. With "ab cd" it
        // meets the space instead and moves to 3. It cannot pass the end of the text, since a line
        // must match there before its length is added.
        std::size_t pos = 0;
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            while (pos < text.size() && text[pos] == ' ') ++pos;
            if (text.compare(pos, lines[i].text.size(), lines[i].text) != 0) return;  // lines of another text
            pos += lines[i].text.size();
            if (pos >= text.size()) return;
            if (text[pos] == ' ' || text[pos] == '\r' || text[pos] == '\n' || lines[i].text.empty()) {
                while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\r')) ++pos;
                // One line break only: in "a\n\nb" the second one is left for the empty line
                // between a and b.
                if (pos < text.size() && text[pos] == '\n') ++pos;
                continue;
            }
            if (splitsAWord(lines[i].text, text.substr(pos)))
                faults.push_back(fmt::format("{}: line {} ends inside a word (\"{}|{}\")", describe(l), i + 1,
                                             lines[i].text, lines[i + 1].text));
        }
    }

    std::vector<engine::Font::Run> m_runs;
};

}  // namespace

std::vector<std::string> textFaults(Node* root) {
    if (!root) root = engine::Director::instance().runningScene();
    if (!root) return {};
    Check c;
    c.visit(*root);
    return c.faults;
}

std::string shownText(engine::Node* node) {
    if (!node) return {};
    // A label ends the descent: its own string is the answer, and its children are not asked.
    if (auto* l = dynamic_cast<engine::Label*>(node)) return l->isVisible() ? l->string() : std::string();
    std::string out;
    for (const auto& c : node->children())
        if (c->isVisible()) out += shownText(c.get());
    return out;
}

std::optional<TextBlock> textBlockIn(engine::Node* holder) {
    if (!holder || holder->children().size() != 1) return std::nullopt;
    const engine::Node& block = *holder->children().front();
    // Depth first, a node before its children, so the block may itself be the run.
    std::function<const engine::Label*(const engine::Node&)> firstRun = [&](const engine::Node& n) -> const engine::Label* {
        if (auto* l = dynamic_cast<const engine::Label*>(&n)) return l;
        for (const auto& c : n.children())
            if (const engine::Label* l = firstRun(*c)) return l;
        return nullptr;
    };
    const engine::Label* run = firstRun(block);
    if (!run) return std::nullopt;
    return TextBlock{block.contentSize(), block.position(), run->fontSize()};
}

}  // namespace testsupport
