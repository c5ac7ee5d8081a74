#pragma once
// Static data tables: text files of tab-separated rows under RES_ROOT "config/".
//
// Format: carriage returns are dropped; lines 1 and 2 are headers; from line 3 each line that
// ends with a line feed is a row, up to the first empty line; a line beginning with "#" is a
// comment. Fields are split at tabs and stay text; a field beginning with "|" is a list of the
// pieces between the bars ("|3|5|9" gives 3, 5, 9; empty pieces inside are kept, so parallel
// list columns stay aligned).
//
// A row class is constructed from (fields, table name) and sets its `key`. A repeated key is
// logged and the later row wins. A missing or unreadable file, or one without two complete
// header lines, is logged as an error and gives an empty table.

#include "platform/Log.h"

#include <fmt/format.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace LibraryManager {

struct Field {
    std::string text;                // the field as written
    std::vector<std::string> items;  // the pieces of a list field
    bool isList = false;
};
using Fields = std::vector<Field>;

Field makeField(std::string_view text);

// Column access for row constructors; columns are 1-based as in the file. A column the row
// does not have is "nothing": no field, empty text, 0, no items.
const Field* fieldAt(const Fields& fields, int column);
std::string textAt(const Fields& fields, int column);
// Whole number of a column; 0 for a list, a missing column or a text that is not a number.
long long wholeAt(const Fields& fields, int column);
int intAt(const Fields& fields, int column);
// The number of a column rounded to the nearest whole, halves upward; 0 as intAt gives it, also
// for a value that an int does not hold.
int roundedIntAt(const Fields& fields, int column);
double numberAt(const Fields& fields, int column);
std::vector<std::string> listAt(const Fields& fields, int column);

// The file name without its last four characters ("building.txt" gives "building").
std::string tableName(std::string_view fileName);

struct Parsed {
    std::string name;
    std::vector<Fields> rows;  // in file order
};
// Reads folder + fileName as a protected data file and splits it into rows.
Parsed parse(const std::string& folder, const std::string& fileName);
// The row splitting alone, on a file's text; `where` names the file in error lines. Nothing
// when the text has no complete header.
std::optional<std::vector<Fields>> parseText(std::string_view text, std::string_view where);

void logRepeatedKey(std::string_view table, std::string_view key);

template <class Row>
using KeyOf = std::remove_cvref_t<decltype(std::declval<Row&>().key)>;

template <class Row>
struct Table {
    std::string name;
    std::map<KeyOf<Row>, Row> rows;
};

// One row object per row, in file order, stored under its key. `each` (if given) also sees
// every row's fields in file order, for a table class that keeps more than the map (an order,
// a second index), so that the file is read and split once.
template <class Row>
Table<Row> load(const std::string& folder, const std::string& fileName,
                const std::function<void(const Fields&)>& each = {}) {
    Parsed parsed = parse(folder, fileName);
    Table<Row> table;
    table.name = parsed.name;
    for (const Fields& fields : parsed.rows) {
        if (each) each(fields);
        Row row(fields, table.name);
        auto key = row.key;
        auto it = table.rows.find(key);
        if (it != table.rows.end()) {
            logRepeatedKey(table.name, fmt::format("{}", key));
            it->second = std::move(row);
        } else {
            table.rows.emplace(std::move(key), std::move(row));
        }
    }
    return table;
}

// Reads a plain text file in the same format into `text`, carriage returns dropped, and gives
// field 1 and field 2 of each row ("" for a row with one field) in file order, as views into
// `text`. False (logged) when the file is missing or unreadable or has no complete header.
bool forEachTableRow(const std::string& folder, const std::string& fileName, std::string& text,
                     const std::function<void(std::string_view key, std::string_view value)>& take);
// Field 1 to field 2 of each row of a plain text file in the same format; the later of two
// rows with the same field 1 wins without a message.
std::map<std::string, Field> loadTable(const std::string& folder, const std::string& fileName);

// Loads one listed file: called with the data folder and the file name.
using Loader = std::function<void(const std::string& folder, const std::string& fileName)>;

struct ListedFile {
    std::string_view file;
    std::string_view owner;  // the table class that reads it
};
// The data files that init loads, in their fixed order.
const std::vector<ListedFile>& dataFiles();

// Fills the row of a listed file with its table class's loader. Each table class calls it from
// its own load(), which runs after LibraryManager::load(). False (and a log line) for a file
// that is not listed.
bool registerTable(std::string_view fileName, Loader loader);
bool isRegistered(std::string_view fileName);

// Forgets every registration (load time, client restart, tests).
void load();

// Loads every listed file that has a table class, in list order, from RES_ROOT "config/",
// and names in one log line the listed files that have none yet.
void init();

}  // namespace LibraryManager
