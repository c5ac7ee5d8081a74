#pragma once
// The content check: every name the client's code gives as a literal (layouts, the widgets a
// screen looks up in them, locale keys, data files and their columns, sounds, atlas frames) is
// held against what res/ ships; the keys the data tables' text columns need and the rows one table
// names of another are checked too, and the locale keys no code uses are listed.
//
// The code is read as text: every string literal with the call it stands in and the tokens
// before it. Names built at run time (a key from a code number) are checked for the values the
// tables give; what a literal names but the client cannot ship yet (art, sounds) is listed only.

#include <string>
#include <vector>

namespace contentcheck {

struct Finding {
    std::string kind;   // "layout", "widget", "key", "table", "column", "row", "sound"
    std::string where;  // file:line of the code, or the data file and row
    std::string what;
};

struct Report {
    std::vector<Finding> faults;           // a name that does not exist: the check fails
    std::vector<std::string> frames;       // atlas frames named (no art ships): listed
    std::vector<std::string> sounds;       // sound files named (no sound ships): listed
    std::vector<std::string> unusedKeys;   // locale keys no code uses: listed
    std::vector<std::string> builtKeys;    // key prefixes completed at run time, with their keys
    int layouts = 0, widgets = 0, keys = 0, tables = 0, columns = 0, references = 0;  // names checked
};

// Checks the repository at root (its src/ against its res/normal/).
Report check(const std::string& root);
// The report as the program prints it.
std::string format(const Report& r);

}  // namespace contentcheck
