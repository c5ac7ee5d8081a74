/*
 * Parses lines of two exchange tables into one row form and serves each table by id or as a whole
 * map. load comes first, since it registers the parser that fills each table.
 */
#include "timedevents/ConsumeExchangeDataLib.h"

#include "frame/DataTable.h"

using LibraryManager::intAt;

// Columns are read from 1 on; column 0 is left unread.
ConsumeExchangeRow::ConsumeExchangeRow(const LibraryManager::Fields& f, const std::string&)
    : id(intAt(f, 1)),
      money(intAt(f, 2)),
      type(intAt(f, 3)),
      propid(intAt(f, 4)),
      propcount(intAt(f, 5)),
      timeslimit(intAt(f, 6)) {
    key = id;
}

namespace ConsumeExchangeDataLib {

namespace {
struct Tables {
    DataTable<ConsumeExchangeRow> super, christmas;
};
// Built on first use, so a call made during static initialisation still finds both tables
// constructed.
Tables& tables() {
    static Tables t;
    return t;
}
}  // namespace

// Both tables are emptied before their parsers are registered, so a repeated load does not mix old
// rows with new.
void load() {
    tables().super.clear();
    tables().christmas.clear();
    LibraryManager::registerTable("ConsumeExchange.txt", processData);
    LibraryManager::registerTable("ChristmasExchange.txt", processChristmas);
}

void processData(const std::string& folder, const std::string& fileName) { tables().super.processData(folder, fileName); }
void processChristmas(const std::string& folder, const std::string& fileName) {
    tables().christmas.processData(folder, fileName);
}
const ConsumeExchangeRow* getListById(int id) { return tables().super.find(id); }
const std::map<int, ConsumeExchangeRow>& getDataList() { return tables().super.rows(); }
const ConsumeExchangeRow* getChristmasById(int id) { return tables().christmas.find(id); }
const std::map<int, ConsumeExchangeRow>& getChristmasList() { return tables().christmas.rows(); }

}  // namespace ConsumeExchangeDataLib
