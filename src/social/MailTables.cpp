/*
 * Keeps the text tables of mails and awards and answers lookups by id. The row constructors
 * translate texts as rows are read. Mail templates have a second layer: getContent splits all rows
 * on its first call and serves later calls from that cache, which processData and load empty.
 */
#include "social/MailTables.h"

#include "frame/Config_LocaleText.h"
#include "social/BroadcastTables.h"

#include <map>

using LibraryManager::intAt;
using LibraryManager::listAt;
using LibraryManager::textAt;

TitleAndBody splitTitle(const std::string& text) {
    // Only the first bar counts: "Hi|a|b" gives title "Hi" and body "a|b", and "Hi|" gives an
    // empty body.
    const size_t bar = text.find('|');
    if (bar == std::string::npos) return {text, text};
    return {text.substr(0, bar), text.substr(bar + 1)};
}

MailRow::MailRow(const LibraryManager::Fields& f, const std::string& table) {
    id = intAt(f, 1);
    key = id;
    // Field 1 also holds the row's id; its raw text is the key under which column 3 is translated.
    conent = Config_LocaleText::transConfig(table, 3, textAt(f, 1));
    color = listAt(f, 10);
}

AwardRow::AwardRow(const LibraryManager::Fields& f, const std::string& table) {
    id = intAt(f, 1);
    key = id;
    name = Config_LocaleText::transConfig(table, 2, textAt(f, 1));
    desc = Config_LocaleText::transConfig(table, 3, textAt(f, 1));
}

namespace {

struct MailState {
    DataTable<MailRow> table;
    bool split = false;
    std::map<int, MailDataLib::Content> contents;
};
MailState& mail() {
    static MailState s;
    return s;
}

}  // namespace

namespace MailDataLib {

void processData(const std::string& folder, const std::string& fileName) {
    mail().table.processData(folder, fileName);
    // Without this reset getContent would go on serving the pieces of the previous rows.
    mail().split = false;
    mail().contents.clear();
}

void load() {
    mail() = MailState{};
    LibraryManager::registerTable("mailData.txt", processData);
}

const MailRow* getDataById(int id) { return mail().table.find(id); }

const Content& getContent(int id) {
    MailState& s = mail();
    if (!s.split) {
        s.split = true;
        for (const auto& [key, row] : s.table.rows()) {
            const TitleAndBody tb = splitTitle(row.conent);
            s.contents[key] = Content{tb.title, splitPieces(tb.body)};
        }
    }
    // Lets the function return a reference for unknown ids too. References into contents last only
    // until processData or load clears the map.
    static const Content none;
    auto it = s.contents.find(id);
    return it == s.contents.end() ? none : it->second;
}

}  // namespace MailDataLib

namespace AwardDataLib {

using Table = ListedTable<AwardRow, "awardCenterData.txt">;

void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }

void load() { Table::load(); }

const AwardRow* getAwardDataById(int id) { return Table::find(id); }

}  // namespace AwardDataLib
