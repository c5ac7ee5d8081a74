#pragma once
// The question table of the daily question round ("questionLibData.txt"): a question and its
// three answers by the id the server sends. The texts live in the locale files.

#include "frame/DataTable.h"

#include <string>

struct QuestionRow {
    QuestionRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int id = 0;
    std::string question;
    std::string answerA;
    std::string answerB;
    std::string answerC;
};

namespace QuestionDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
// Null for an id without a row.
const QuestionRow* getQuestionDataById(int id);
}  // namespace QuestionDataLib
