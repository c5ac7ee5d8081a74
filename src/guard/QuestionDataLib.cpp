/*
 * Builds each question row from its id alone: the id is the one column read as a number, and the
 * question and answers are fetched through the locale lookup by table, column and id.
 */
#include "guard/QuestionDataLib.h"

#include "frame/Config_LocaleText.h"


QuestionRow::QuestionRow(const LibraryManager::Fields& f, const std::string& table) {
    id = LibraryManager::roundedIntAt(f, 1);
    key = id;
    // The lookup key is the rounded id written as text.
    const std::string text = std::to_string(id);
    question = Config_LocaleText::transConfig(table, 2, text);
    answerA = Config_LocaleText::transConfig(table, 3, text);
    answerB = Config_LocaleText::transConfig(table, 4, text);
    answerC = Config_LocaleText::transConfig(table, 5, text);
}

namespace QuestionDataLib {
using Table = ListedTable<QuestionRow, "questionLibData.txt">;
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
void load() { Table::load(); }
const QuestionRow* getQuestionDataById(int id) { return Table::find(id); }
}  // namespace QuestionDataLib
