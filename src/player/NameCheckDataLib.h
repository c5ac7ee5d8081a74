#pragma once
// Forbidden words, "CheckNameData.txt", keyed by id. Words are visited by id from 1 upward up
// to the first missing id; a row behind a gap in the numbering is never used. Ids 1682 to 2286
// are the fake words of FakeCheck.

#include "frame/DataTable.h"

#include <cstddef>
#include <string>
#include <string_view>

struct NameCheckRow {
    NameCheckRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int id = 0;
    std::string name;  // the word, UTF-8
};

namespace NameCheckDataLib {

inline constexpr int FAKE_FIRST = 1682;
inline constexpr int FAKE_LAST = 2286;

void load();
void processData(const std::string& folder, const std::string& fileName);

// At least one word occurs in the text.
bool check(std::string_view text);
// The first word (in word order) that occurs is a fake word.
bool FakeCheck(std::string_view text);
// Every occurrence of every word masked with one "*" per character.
std::string replace(std::string_view text);
// Characters of a UTF-8 text, one per lead byte.
std::size_t tab_cutText(std::string_view text);

}  // namespace NameCheckDataLib
