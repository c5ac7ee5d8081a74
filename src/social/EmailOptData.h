#pragma once
// The player's two mail lists as the server last sent them: the system list (template mails,
// battle reports, letters, free-text mails) and the attachment list (mails carrying items). Each
// list message rebuilds its list; single mails are appended or replaced in place; the client
// never removes one. Letters from black-listed senders are left out of the system list as they
// arrive (a later update of a listed letter still replaces it).

#include <string>
#include <vector>

class MailData;

struct MailProp {
    int id = 0;
    int count = 0;
};

// One mail as the mail screen shows it.
struct MailRecord {
    static constexpr int LETTER = 49;

    std::string id;
    int mailid = 0;
    long long time = 0;  // raw server clock
    std::vector<MailProp> proplist;
    std::string title;
    std::vector<std::string> content;  // template pieces, or the free text's one body piece
    std::string letter;                // a letter's text
    std::vector<std::string> color;    // RRGGBB of parameter n at entry n
    std::vector<std::string> pkgParam;
    std::string uid, uname;            // a letter's sender
    bool isreplay = false;             // set by the mail screen on its ten newest battle reports

    bool isLetter() const { return mailid == LETTER; }
};

namespace EmailOptData {

inline constexpr int TYPE_SYS = 1;
inline constexpr int TYPE_PROP = 2;

void load();

void AddsysData(const std::vector<const MailData*>& list);
void AddporpData(const std::vector<const MailData*>& list);
void AddsysItemData(const MailData& mail);
void AddpropItemData(const MailData& mail);
void AltersysData(const MailData& mail);
void AlterpropData(const MailData& mail);

// The lists themselves (the screen marks battle reports on them).
std::vector<MailRecord>& GetsysData();
std::vector<MailRecord>& GetporpData();

// The toast of a DseSendMail result.
void sentEmailResult(int result);

}  // namespace EmailOptData
