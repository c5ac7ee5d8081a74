#include "campaign/CampaignDataLib.h"

#include "frame/Config_LocaleText.h"

using LibraryManager::intAt;
using LibraryManager::listAt;
using LibraryManager::numberAt;
using LibraryManager::textAt;

namespace {
// The speaker marks of a talk: the list when the cell begins with "|"; none for an empty cell.
std::vector<std::string> speakerMarks(const LibraryManager::Fields& f, int column) {
    const LibraryManager::Field* field = LibraryManager::fieldAt(f, column);
    if (!field) return {};
    if (field->isList) return field->items;
    if (field->text.empty()) return {};
    // A plain cell is a talk without speaker marks: one empty mark, so every line is the player's.
    return {std::string()};
}
}  // namespace

CampaignRow::CampaignRow(const LibraryManager::Fields& f, const std::string& table) {
    id = intAt(f, 1);
    key = id;
    const std::string sid = std::to_string(id);
    name = Config_LocaleText::transConfig(table, 2, sid);
    team = Config_LocaleText::transConfig(table, 3, sid);
    icon = textAt(f, 4);
    desc = Config_LocaleText::transConfig(table, 5, sid);
    posX = numberAt(f, 6);
    posY = numberAt(f, 7);
    iconX = numberAt(f, 8);
    iconY = numberAt(f, 9);
    arrowIcon = textAt(f, 10);
    arrowIconX = numberAt(f, 11);
    arrowIconY = numberAt(f, 12);
    flipType = intAt(f, 13);
    angle = numberAt(f, 14);
    count = intAt(f, 15);
    unlockpicture = speakerMarks(f, 16);
    unlocktalk = Config_LocaleText::transConfig(table, 17, sid);
}

namespace CampaignDataLib {
using Table = ListedTable<CampaignRow, "campaignData.txt">;
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
void load() { Table::load(); }

const CampaignRow* getDataById(int id) { return Table::find(id); }

}  // namespace CampaignDataLib
