#pragma once
// The mail template table ("mailData.txt") and the award text table ("awardCenterData.txt").
//
// A mail template reads title "|" body; the body is pieces separated by "#", a piece that is a
// whole number n standing for parameter n. Title and pieces of every row are split once, at the
// first use, and kept.

#include "frame/DataTable.h"

#include <string>
#include <vector>

struct MailRow {
    MailRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int id = 0;
    std::string conent;              // locale text of column 3
    std::vector<std::string> color;  // RRGGBB of parameter n at entry n, column 10
};

struct AwardRow {
    AwardRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int id = 0;
    std::string name;  // locale text of column 2
    std::string desc;  // locale text of column 3
};

// Title and body of a text: split at its first "|"; without one both are the whole text.
struct TitleAndBody {
    std::string title;
    std::string body;
};
TitleAndBody splitTitle(const std::string& text);

namespace MailDataLib {

void load();
void processData(const std::string& folder, const std::string& fileName);
const MailRow* getDataById(int id);
struct Content {
    std::string title;
    std::vector<std::string> pieces;
};
// The template's title and body pieces; empty for an unknown id.
const Content& getContent(int id);

}  // namespace MailDataLib

namespace AwardDataLib {

void load();
void processData(const std::string& folder, const std::string& fileName);
const AwardRow* getAwardDataById(int id);

}  // namespace AwardDataLib
