#include "player/NameCheckDataLib.h"

using LibraryManager::intAt;
using LibraryManager::textAt;

namespace {

DataTable<NameCheckRow>& table() {
    static DataTable<NameCheckRow> t;
    return t;
}

// A word that is empty or only "*" would match every text or its own mask; such words are never
// looked for, so the masking always ends.
bool usable(const std::string& word) { return word.find_first_not_of('*') != std::string::npos; }

// The first word, in word order (ids 1, 2, ... up to the first missing id), that occurs in the text.
const NameCheckRow* firstFound(std::string_view text) {
    for (int id = 1;; ++id) {
        const NameCheckRow* row = table().find(id);
        if (!row) return nullptr;
        if (usable(row->name) && text.find(row->name) != std::string_view::npos) return row;
    }
}

}  // namespace

NameCheckRow::NameCheckRow(const LibraryManager::Fields& f, const std::string&) : id(intAt(f, 1)), name(textAt(f, 2)) {
    key = id;
}

namespace NameCheckDataLib {

void processData(const std::string& folder, const std::string& fileName) { table().processData(folder, fileName); }

void load() {
    table().clear();
    LibraryManager::registerTable("CheckNameData.txt", processData);
}

bool check(std::string_view text) { return firstFound(text) != nullptr; }

bool FakeCheck(std::string_view text) {
    const NameCheckRow* row = firstFound(text);
    const int id = row ? row->id : 1;
    return id >= FAKE_FIRST && id <= FAKE_LAST;
}

std::string replace(std::string_view text) {
    // Words are matched as plain bytes, never as patterns. Each pass masks one word and turns
    // at least one byte that is not "*" into "*", so the loop ends.
    std::string out(text);
    while (const NameCheckRow* row = firstFound(out)) {
        const std::string& word = row->name;
        const std::string mask(tab_cutText(word), '*');
        std::string next;
        next.reserve(out.size());
        std::size_t from = 0;
        for (std::size_t at = out.find(word); at != std::string::npos; at = out.find(word, from)) {
            next.append(out, from, at - from);
            next += mask;
            from = at + word.size();
        }
        next.append(out, from, std::string::npos);
        out = std::move(next);
    }
    return out;
}

std::size_t tab_cutText(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t take = 1;
        if (lead >= 192 && lead <= 223)
            take = 2;
        else if (lead >= 224 && lead <= 239)
            take = 3;
        else if (lead >= 240 && lead <= 247)
            take = 4;
        i += take;
        ++count;
    }
    return count;
}

}  // namespace NameCheckDataLib
