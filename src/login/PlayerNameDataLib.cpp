#include "login/PlayerNameDataLib.h"

#include "frame/Config_LocaleText.h"
#include "frame/DataTable.h"

using LibraryManager::intAt;
using LibraryManager::textAt;

namespace {

std::map<int, PlayerNameRow>& rows() {
    static std::map<int, PlayerNameRow> r;
    return r;
}

}  // namespace

PlayerNameRow::PlayerNameRow(const LibraryManager::Fields& f, const std::string&)
    : id(intAt(f, 1)),
      key(id),
      name(Config_LocaleText::transConfig("namePlayerData", 2, textAt(f, 1))),
      nametype(intAt(f, 3)),
      wordnumber(intAt(f, 4)),
      sex(intAt(f, 5)),
      firstmatch(intAt(f, 6)) {}

namespace PlayerNameDataLib {

void processData(const std::string& folder, const std::string& file) {
    DataTable<PlayerNameRow> table;
    table.processData(folder, file);
    rows() = table.rows();
}

void load() {
    rows().clear();
    LibraryManager::registerTable(FILE, processData);
}

const PlayerNameRow* getNameDataById(int id) {
    auto it = rows().find(id);
    return it == rows().end() ? nullptr : &it->second;
}

const std::map<int, PlayerNameRow>& getNameDataList() { return rows(); }

void setRows(std::map<int, PlayerNameRow> r) { rows() = std::move(r); }

}  // namespace PlayerNameDataLib
