/*
 * Keeps the list of data files with the loader registered for each, and turns tab-separated text
 * into rows of fields. Control has a fixed order: load empties the registrations, registerTable
 * fills them, and init walks the list and calls the loaders it finds with the folder and the file
 * name. Rows can be read through parse, which splits and copies every field, or through
 * forEachTableRow, which hands on views of the first two. Both go through forEachRowLine, so
 * header, '#' lines and the end of the table follow the same rules. The functions that read one
 * column fall back to an empty or zero value.
 */
#include "frame/LibraryManager.h"

#include "frame/Convert.h"
#include "frame/Config.h"
#include "frame/Utils.h"

#include <algorithm>

namespace LibraryManager {

namespace {

struct State {
    // The transparent std::less<> lets find take a string_view without building a std::string.
    std::map<std::string, Loader, std::less<>> loaders;  // by listed file name
};

State& state() {
    static State s;
    return s;
}

// Empty pieces are kept: splitting "a||b" at '|' gives a, an empty text and b. An empty input
// gives one empty piece, so the result has at least one entry.
std::vector<std::string> splitOn(std::string_view s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t p = s.find(sep, start);
        if (p == std::string_view::npos) {
            out.emplace_back(s.substr(start));
            return out;
        }
        out.emplace_back(s.substr(start, p - start));
        start = p + 1;
    }
}

}  // namespace

// A leading '|' marks a list: "|10|20" gives the items 10 and 20, and "|" alone gives one empty
// item. A '|' further on, as in "10|20", leaves a plain field. The text keeps the whole input in
// either case.
Field makeField(std::string_view text) {
    Field f;
    f.text = std::string(text);
    if (!text.empty() && text.front() == '|') {
        f.isList = true;
        f.items = splitOn(text.substr(1), '|');
    }
    return f;
}

// Columns count from 1, so column 3 is fields[2]. The test against 1 comes first, so a negative
// column never reaches the cast to size_t. The pointer is valid only while fields stays unchanged.
const Field* fieldAt(const Fields& fields, int column) {
    if (column < 1 || static_cast<size_t>(column) > fields.size()) return nullptr;
    return &fields[static_cast<size_t>(column - 1)];
}

// A list comes back as its raw text with the bars. A missing column and an empty field look the
// same to the caller.
std::string textAt(const Fields& fields, int column) {
    const Field* f = fieldAt(fields, column);
    return f ? f->text : std::string();
}

// A list and a missing column both give 0, as does the fallback handed to Convert, so the caller
// cannot tell these from a real zero.
long long wholeAt(const Fields& fields, int column) {
    const Field* f = fieldAt(fields, column);
    if (!f || f->isList) return 0;
    return Convert::wholeOr(f->text, 0);
}

int intAt(const Fields& fields, int column) {
    const Field* f = fieldAt(fields, column);
    if (!f || f->isList) return 0;
    return Convert::intOr(f->text, 0);
}

// Reads the text as a number first and then asks for the nearest int; 0 comes back when either
// step yields nothing.
int roundedIntAt(const Fields& fields, int column) {
    const Field* f = fieldAt(fields, column);
    if (!f || f->isList) return 0;
    const auto v = Convert::asNumber(f->text);
    return v ? Convert::nearestInt(*v).value_or(0) : 0;
}

double numberAt(const Fields& fields, int column) {
    const Field* f = fieldAt(fields, column);
    if (!f || f->isList) return 0;
    return Convert::numberOr(f->text, 0);
}

// A plain field gives an empty list, not a list of one.
std::vector<std::string> listAt(const Fields& fields, int column) {
    const Field* f = fieldAt(fields, column);
    return f && f->isList ? f->items : std::vector<std::string>{};
}

// Cuts the last four characters whatever they are: item.txt gives item. A name shorter than four
// gives an empty text, since the subtraction would otherwise wrap round.
std::string tableName(std::string_view fileName) {
    return std::string(fileName.substr(0, fileName.size() >= 4 ? fileName.size() - 4 : 0));
}

namespace {

// Each row line of a file's text (carriage returns already dropped), in file order; false (logged)
// when the text has no complete header.
template <class Each>
bool forEachRowLine(std::string_view text, std::string_view where, Each&& each) {
    // The header is the first two lines, and the second must end in a line feed too. A text with
    // only its header is valid and has no rows.
    const size_t first = text.find('\n');
    const size_t second = first == std::string_view::npos ? std::string_view::npos : text.find('\n', first + 1);
    if (second == std::string_view::npos) {
        utils::errorLog(fmt::format("Data file has no complete header: {}", where));
        return false;
    }

    size_t pos = second + 1;
    for (;;) {
        const size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) break;  // a last line without a line feed is not a row
        const std::string_view line = text.substr(pos, end - pos);
        // An empty line ends the table, so rows below it are not read, whereas a '#' line is
        // passed over and reading goes on.
        if (line.empty()) break;
        // Moved on before the '#' test, or the continue would find the same line for ever.
        pos = end + 1;
        if (line.front() == '#') continue;
        each(line);
    }
    return true;
}

}  // namespace

std::optional<std::vector<Fields>> parseText(std::string_view raw, std::string_view where) {
    // Declared outside the block because raw is made to point into it and is read below. The copy
    // is made only when there is a carriage return to drop.
    std::string stripped;
    if (raw.find('\r') != std::string_view::npos) {
        stripped.assign(raw);
        std::erase(stripped, '\r');
        raw = stripped;
    }
    std::vector<Fields> rows;
    const bool ok = forEachRowLine(raw, where, [&rows](std::string_view line) {
        Fields fields;
        // A row of 7, Gun and |1|2 between tabs becomes three fields, the third a list. Rows may
        // differ in length, which fieldAt allows for.
        for (auto& piece : splitOn(line, '\t')) fields.push_back(makeField(piece));
        rows.push_back(std::move(fields));
    });
    if (!ok) return std::nullopt;
    return rows;
}

// Folder and file name are joined as they are, so the folder must end in a slash. When reading or
// parsing fails the name is still set, no rows are assigned and the cause has been logged.
Parsed parse(const std::string& folder, const std::string& fileName) {
    Parsed out;
    out.name = tableName(fileName);
    const std::string path = folder + fileName;
    auto text = utils::readFileByCryto(path);
    if (!text) {
        utils::errorLog(fmt::format("Data file missing or unreadable: {}", path));
        return out;
    }
    if (auto rows = parseText(*text, path)) out.rows = std::move(*rows);
    return out;
}

void logRepeatedKey(std::string_view table, std::string_view key) {
    platform::Log::writef("##########Error:Key is not only, fileName:{}, id:{}", table, key);
}

// The caller owns text, and key and value are views into it: they may be kept after the call only
// while text lives on unchanged. A failed read empties text.
bool forEachTableRow(const std::string& folder, const std::string& fileName, std::string& text,
                     const std::function<void(std::string_view key, std::string_view value)>& take) {
    const std::string path = folder + fileName;
    auto read = utils::readFile(path);
    if (!read) {
        utils::errorLog(fmt::format("Text file missing or unreadable: {}", path));
        text.clear();
        return false;
    }
    text = std::move(*read);
    std::erase(text, '\r');
    // Only the first two fields of a row are wanted: the rest is not split.
    return forEachRowLine(text, path, [&take](std::string_view line) {
        // Of 5, a and b between tabs, take gets 5 and a. Without a tab the whole line is the key
        // and the value is empty.
        const size_t tab = line.find('\t');
        std::string_view value;
        if (tab != std::string_view::npos) {
            value = line.substr(tab + 1);
            value = value.substr(0, value.find('\t'));
        }
        take(line.substr(0, tab), value);
    });
}

std::map<std::string, Field> loadTable(const std::string& folder, const std::string& fileName) {
    std::map<std::string, Field> out;
    std::string text;
    forEachTableRow(folder, fileName, text, [&](std::string_view key, std::string_view value) {
        // Key and value point into the local text, so both are copied into the map. A repeated key
        // keeps its last row, without a log line.
        out.insert_or_assign(std::string(key), makeField(value));
    });
    return out;
}

const std::vector<ListedFile>& dataFiles() {
    // Built once, then shared. init follows this order, so moving an entry changes when its table
    // is loaded. The file name is the key; a class name may occur twice, as ConsumeExchangeDataLib
    // does.
    static const std::vector<ListedFile> files = {
        {"building.txt", "BuildingLib"},
        {"exp.txt", "UserExpDataLib"},
        {"namePlayerData.txt", "PlayerNameDataLib"},
        {"buffData.txt", "BuffDataLib"},
        {"skillData.txt", "SkillDataLib"},
        {"item.txt", "ItemDataLib"},
        {"activityitem.txt", "ActivityitemLib"},
        {"giftData.txt", "GiftDataLib"},
        {"shipUpgrade.txt", "ShipUpgradeLib"},
        {"shipModelData.txt", "ShipModelDataLib"},
        {"shipData.txt", "ShipDataLib"},
        {"shipCollectData.txt", "ShipCollectDataLib"},
        {"scienceData.txt", "ScienceDataLib"},
        {"science.txt", "ScienceLib"},
        {"trainData.txt", "TrainDataLib"},
        {"partsUpgradeData.txt", "PartsUpgradeDataLib"},
        {"parts.txt", "PartDataLib"},
        {"areaData.txt", "AreaDataLib"},
        {"campaignData.txt", "CampaignDataLib"},
        {"stageData.txt", "StageDataLib"},
        {"npcData.txt", "NpcDataLib"},
        {"stageSpecialData.txt", "StageSpecialDataLib"},
        {"playGameStageData.txt", "PlayGameStageDataLib"},
        {"rechargeReward.txt", "RechargeRewardDataLib"},
        {"valentine.txt", "ValentineDataLib"},
        {"valentineDisplay.txt", "ValentineDisplayDataLib"},
        {"costReward.txt", "CostRewardDataLib"},
        {"growUpPlan.txt", "GrowUpDataLib"},
        {"shopData.txt", "ShopDataLib"},
        {"broadcast.txt", "BroadCastDataLib"},
        {"systembroadcast.txt", "SystemCastDataLib"},
        {"arenaExchangeData.txt", "ArenaExchangeDataLib"},
        {"arenaNPCData.txt", "ArenaNPCDataLib"},
        {"spyData.txt", "SpyDataLib"},
        {"mailData.txt", "MailDataLib"},
        {"defenceStageRewardData.txt", "DefenceStageRewardData"},
        {"defenceStageData.txt", "DefenceStageData"},
        {"questionLibData.txt", "QuestionDataLib"},
        {"paperPieceData.txt", "PaperPieceDataLib"},
        {"paperData.txt", "PaperDataLib"},
        {"paperChargeData.txt", "PaperChargeDataLib"},
        {"paperSaleData.txt", "PaperSaleDataLib"},
        {"paperChargeCount.txt", "PaperChargeCountDataLib"},
        {"levelReward.txt", "LevelRewardDataLib"},
        {"monthReward.txt", "MonthRewardDataLib"},
        {"signInReward.txt", "SignInRewardDataLib"},
        {"vipReward.txt", "VipRewardDataLib"},
        {"ConsumeExchange.txt", "ConsumeExchangeDataLib"},
        {"ChristmasExchange.txt", "ConsumeExchangeDataLib"},
        {"Consumptionexchange.txt", "ConsumptionexchangeDataLib"},
        {"Sevendaysexchange.txt", "SevendaysexchangeDataLib"},
        {"GlobalArenaReward.txt", "GlobalArenaRewardDataLib"},
        {"GlobalArenaWorship.txt", "GlobalArenaWorshipDataLib"},
        {"buyOilData.txt", "BuyOilDataLib"},
        {"vip.txt", "ViplDataLib"},
        {"cashData.txt", "CashDataLib"},
        {"shipName.txt", "ShipNamelDataLib"},
        {"CheckNameData.txt", "NameCheckDataLib"},
        {"virtualData.txt", "VirtualDataLib"},
        {"centerAddData.txt", "CenterAddDataLib"},
        {"sevengoals.txt", "LimitDataLib"},
        {"InvitersPointsReward.txt", "InvitersPointsRewardDataLib"},
        {"guild.txt", "GuildDataLib"},
        {"guildContribute.txt", "GuildContributeDataLib"},
        {"manualstar.txt", "ManualstarDataLib"},
        {"manual.txt", "ManualDataLib"},
        {"manualupdate.txt", "ManualUpdateDataLib"},
        {"decoration.txt", "MedalDataLib"},
        {"partspieces.txt", "PartspiecesDataLib"},
        {"robNPCData.txt", "robNPCDataLib"},
        {"rechargeEveryday.txt", "RechargeEveryDayDataLib"},
        {"campBattleBaseData.txt", "CampBattleBaseDataLib"},
        {"campBattleMapData.txt", "CampBattleMapDataLib"},
        {"campBattleScoreData.txt", "CampBattleScoreDataLib"},
        {"campBattleLimitScoreData.txt", "CampBattleLimitScoreDataLib"},
        {"campBattleNPCData.txt", "CampBattleNPCDataLib"},
        {"globalCampBattleBaseData.txt", "GlobalCampBattleBaseDataLib"},
        {"globalCampBattleMapData.txt", "GlobalCampBattleMapDataLib"},
        {"globalCampBattleScoreData.txt", "GlobalCampBattleScoreDataLib"},
        {"globalCampBattleLimitScoreData.txt", "GlobalCampBattleLimitScoreDataLib"},
        {"globalCampBattleBuffData.txt", "GlobalCampBattleBuffDataLib"},
        {"globalCampBattleLevel.txt", "GlobalCampBattleLevelDataLib"},
        {"awardCenterData.txt", "AwardDataLib"},
        {"LuckyWheelReward.txt", "LuckyWheelRewardDataLib"},
        {"ClientDropData.txt", "ClientDropDataLib"},
        {"medalData.txt", "MedalDecDataLib"},
        {"medaldropData.txt", "MedalDecDropDataLib"},
        {"medalexpData.txt", "MedalDecExpDataLib"},
        {"medalsalvageData.txt", "MedalDecSalvageDataLib"},
        {"shipActivityData.txt", "ShipActivityDataLib"},
        {"captainActivityData.txt", "captainActivityDataLib"},
        {"misteryShopDropData.txt", "MisteryShopDropLib"},
        {"ChristmasShop.txt", "ChristmasShopDataLib"},
        {"AdvancedbuffData.txt", "AdvancedBuffLib"},
        {"monthSignIn.txt", "MonthSignInLib"},
        {"FakeBroadcastName.txt", "FakeBroadcastNameDataLib"},
        {"MilitaryRights.txt", "MilitaryRightsDataLib"},
        {"MilitaryRank.txt", "MilitaryRankDataLib"},
        {"arenaScoreData.txt", "ArenaScoreDataLib"},
        {"Ladyluck.txt", "LadyLuckDataLib"},
        {"vipGiftBlingBling.txt", "VipGiftBlingBlingLib"},
        {"ChestExchange.txt", "ChestExchangeDataLib"},
        {"OnearmBanditClientDrop.txt", "OnearmBanditClientDropLib"},
        {"captainData.txt", "CaptainDataLib"},
        {"captainPieceData.txt", "CaptainPieceDataDataLib"},
        {"captainUpgradeData.txt", "CaptainUpgradeData"},
        {"captainRetireData.txt", "CaptainRetireDataLib"},
        {"captainExchangePrice.txt", "CaptainExchangePriceDataLib"},
        {"CaptainRecruitData.txt", "CaptainRecruitDataLib"},
    };
    return files;
}

bool registerTable(std::string_view fileName, Loader loader) {
    const auto& files = dataFiles();
    const bool listed = std::any_of(files.begin(), files.end(), [&](const ListedFile& f) { return f.file == fileName; });
    if (!listed || !loader) {
        platform::Log::writef("LibraryManager: {} is not a listed data file, not registered", fileName);
        return false;
    }
    // Registering a file again replaces its loader.
    state().loaders.insert_or_assign(std::string(fileName), std::move(loader));
    return true;
}

bool isRegistered(std::string_view fileName) {
    const auto& loaders = state().loaders;
    return loaders.find(fileName) != loaders.end();
}

// Drops every registration, so tables have to register again before init can load them.
void load() { state() = State{}; }

void init() {
    const std::string folder = std::string(Config::RES_ROOT) + "config/";
    std::string missing;
    int missingCount = 0;
    // Each file is looked up when its turn comes: a loader registered by another loader still runs
    // in this pass if its file stands later in the list, but not if it stands earlier.
    for (const ListedFile& f : dataFiles()) {
        auto& loaders = state().loaders;
        auto it = loaders.find(f.file);
        if (it == loaders.end()) {
            // The names are collected for a single log line, and a file without a loader does not
            // hold up the rest.
            missing += missing.empty() ? "" : ", ";
            missing += f.file;
            ++missingCount;
            continue;
        }
        Loader loader = it->second;  // a loader may register others while it runs
        loader(folder, std::string(f.file));
    }
    if (missingCount > 0)
        platform::Log::writef("LibraryManager.init: {} data files have no table class yet: {}", missingCount, missing);
}

}  // namespace LibraryManager
