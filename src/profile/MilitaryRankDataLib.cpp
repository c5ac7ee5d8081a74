/*
 * Keeps the rank table and the rights table, and answers from them what the player's rank gives
 * and how its rights read. Each load() empties its table and registers the parser, so look-ups
 * find nothing until processData() has run. The player record supplies only a rank id: current()
 * turns it into a row, the row's privilege ids lead to rights rows, and rawBonus() adds those up.
 * Rows are handed out as pointers into the tables. The last part splits a right's text into
 * coloured pieces and draws them.
 */
#include "profile/MilitaryRankDataLib.h"

#include "engine/Placeholder.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "player/PlayerOptData.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using LibraryManager::intAt;
using LibraryManager::listAt;
using LibraryManager::textAt;
using LibraryManager::wholeAt;

// A rank has two numbers: rows are filed and ordered by index, while the player record and
// nextrank speak of id. The name comes from the locale texts under the index, not straight from
// the fields.
MilitaryRankRow::MilitaryRankRow(const LibraryManager::Fields& f, const std::string& table) {
    index = intAt(f, 1);
    key = index;
    id = intAt(f, 2);
    nextrank = intAt(f, 3);
    name = Config_LocaleText::transConfig(table, 4, std::to_string(index));
    picture = textAt(f, 5);
    pic_ch = textAt(f, 6);
    pic_ch_s = textAt(f, 7);
    honour = wholeAt(f, 8);
    gold = wholeAt(f, 9);
    diamond = wholeAt(f, 10);
    quality = intAt(f, 11);
    // Empty items are skipped, so an empty cell means no rights. The order is kept, because
    // shownRight() takes the last one.
    for (const std::string& item : listAt(f, 12))
        if (!item.empty()) privilege.push_back(Convert::intOr(item));
}

MilitaryRightsRow::MilitaryRightsRow(const LibraryManager::Fields& f, const std::string& table) {
    id = intAt(f, 1);
    // Rights are filed by id, so getDataByid() is a direct look-up here, unlike for ranks.
    key = id;
    righttype = textAt(f, 2);
    numtype = intAt(f, 3);
    num = wholeAt(f, 4);
    rightname = Config_LocaleText::transConfig(table, 5, std::to_string(id));
}

namespace MilitaryRankDataLib {
namespace {
// Built on first use, so it exists however early another part asks for it.
DataTable<MilitaryRankRow>& table() {
    static DataTable<MilitaryRankRow> t;
    return t;
}
}  // namespace

void processData(const std::string& folder, const std::string& fileName) {
    table().processData(folder, fileName);
    // The pictures of a rank's name read that name while the build has no art for them.
    for (const auto& [index, row] : table().rows())
        for (const std::string* picture : {&row.pic_ch, &row.pic_ch_s})
            if (!picture->empty()) engine::setPictureReading(*picture, row.name);
}

void load() {
    // Pointers taken from the rows must not be used beyond this point.
    table().clear();
    LibraryManager::registerTable("MilitaryRank.txt", processData);
}

// The table is filed by index, so an id needs a walk through the rows; if two rows had the same
// id, the lower index would win.
const MilitaryRankRow* getDataByid(int id) {
    for (const auto& [index, row] : table().rows())
        if (row.id == id) return &row;
    return nullptr;
}

const MilitaryRankRow* getDataByindex(int index) { return table().find(index); }

const std::map<int, MilitaryRankRow>& getData() { return table().rows(); }

// Null while the table is empty or lacks the player's rank id, so callers have to test it.
const MilitaryRankRow* current() { return getDataByid(PlayerOptData::getMilitaryranktype()); }

std::vector<const MilitaryRankRow*> getShowData() {
    std::vector<const MilitaryRankRow*> out;
    const MilitaryRankRow* cur = current();
    // Shows every rank up to two indexes past the current one: at index 5 the rows up to 7, and
    // with no current rank those up to 2.
    const int last = (cur ? cur->index : 0) + 2;
    for (const auto& [index, row] : table().rows())
        if (index <= last) out.push_back(&row);
    return out;
}

const MilitaryRightsRow* shownRight(const MilitaryRankRow& row) {
    return row.privilege.empty() ? nullptr : MilitaryRightsDataLib::getDataByid(row.privilege.back());
}

}  // namespace MilitaryRankDataLib

namespace MilitaryRightsDataLib {
namespace {
DataTable<MilitaryRightsRow>& table() {
    static DataTable<MilitaryRightsRow> t;
    return t;
}
}  // namespace

void processData(const std::string& folder, const std::string& fileName) { table().processData(folder, fileName); }

void load() {
    table().clear();
    LibraryManager::registerTable("MilitaryRights.txt", processData);
}

const MilitaryRightsRow* getDataByid(int id) { return table().find(id); }
const std::map<int, MilitaryRightsRow>& getData() { return table().rows(); }

}  // namespace MilitaryRightsDataLib

namespace MilitaryRights {

// Adds up the rights of one type listed on the current rank's own row; lower ranks add nothing.
// Type 1 is in thousandths of the base and type 2 a fixed amount, so with base 2000, a type 1
// right of 50 gives 100 and a type 2 right of 30 brings the sum to 130. Other types count as
// nothing.
double rawBonus(const std::string& righttype, double base) {
    const MilitaryRankRow* row = MilitaryRankDataLib::current();
    if (!row) return 0;
    double sum = 0;
    for (int id : row->privilege) {
        const MilitaryRightsRow* r = MilitaryRightsDataLib::getDataByid(id);
        if (!r || r->righttype != righttype) continue;
        if (r->numtype == 1) sum += base * static_cast<double>(r->num) / 1000.0;
        else if (r->numtype == 2) sum += static_cast<double>(r->num);
    }
    return sum;
}

// Fractions are rounded up: 50 thousandths of 150 is 7.5 and gives 8. A sum that does not convert
// to a whole number gives 0.
long long bonus(const std::string& righttype, double base) {
    return Convert::asWhole(std::ceil(rawBonus(righttype, base))).value_or(0);
}

namespace {

constexpr engine::Color3B kWhite{255, 255, 255};


// Splits one line into pieces. "Gain #00ff00+5%# ore" becomes "Gain " in white, "+5%" in green and
// " ore" in white, the last one marked as the line's end.
void line(const std::string& s, std::vector<Piece>& out) {
    const std::size_t first = out.size();
    std::string plain;
    std::size_t i = 0;
    while (i < s.size()) {
        // The search for the closing mark starts past the "#" and six colour digits. Near the end
        // of the text it finds nothing, so the substr calls are made only when those characters
        // exist.
        const std::size_t close = s[i] == '#' ? s.find('#', i + 7) : std::string::npos;
        const auto c = close != std::string::npos ? GlobalSystem::hexColour(std::string_view(s).substr(i + 1, 6))
                                                  : std::nullopt;
        // A "#" that opens no run (no colour after it or no closing mark) is drawn as itself.
        if (c) {
            if (!plain.empty()) out.push_back({std::move(plain), kWhite});
            // A moved-from string has no guaranteed content, so it is cleared before it collects
            // more text.
            plain.clear();
            out.push_back({s.substr(i + 7, close - i - 7), *c});
            i = close + 1;
        } else {
            plain += s[i++];
        }
    }
    if (!plain.empty()) out.push_back({std::move(plain), kWhite});
    // An empty line still needs one piece to carry the end mark. The count is compared with first
    // because out may already hold earlier lines.
    if (out.size() == first) out.push_back({std::string(), kWhite});
    out.back().eol = true;
}

}  // namespace

std::vector<Piece> pieces(const std::string& text) {
    std::vector<Piece> out;
    std::size_t at = 0;
    while (true) {
        // The break is the two characters backslash and n as written in the texts, not a newline,
        // hence the step of 2. A break at the very end gives a last empty line.
        const std::size_t br = text.find("\\n", at);
        line(text.substr(at, br == std::string::npos ? std::string::npos : br - at), out);
        if (br == std::string::npos) break;
        at = br + 2;
    }
    return out;
}

std::shared_ptr<ColorLabel> drawInto(engine::Node* holder, const std::string& text, float width) {
    auto block = ColorLabel::create(width, 50, 18);
    const std::string font(Config::RES_FONT_UI_PATH);
    for (const Piece& p : pieces(text)) block->addString(p.text, font, p.color, p.eol);
    if (holder) {
        // Clears the holder, so drawing again replaces the old text. Without a holder the block is
        // still built and returned.
        holder->removeAllChildren();
        holder->addChild(block->layer());
    }
    return block;
}

}  // namespace MilitaryRights
