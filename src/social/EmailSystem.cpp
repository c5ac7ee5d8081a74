/*
 * Turns wire mails into the records kept by EmailOptData and holds the controller's state between
 * requests and replies. open() sets a request flag and asks for both lists, and openPanel()
 * consumes that flag to show the screen. For a replay, setPkg() must store the report first;
 * StartEmailFight() then sets the battle up and StartEmailFight_step2() plays it.
 */
#include "social/EmailSystem.h"

#include "battle/BattleSystem.h"
#include "toolkit/Alerts.h"
#include "frame/Config_LocaleText.h"
#include "net/SocketSender.h"
#include "social/EmailPanel.h"
#include "social/MailRequests.h"
#include "social/MailTables.h"

namespace EmailSystem {

namespace {

struct State {
    bool openRequest = false;
    bool renameDone = false;
    std::optional<DseBattleReview> pkg;
    TacticInfo atk;
    TacticInfo def;
};
State& st() {
    static State s;
    return s;
}

// A template of id 1 to 12 takes only its first parameter.
constexpr int kFirstParamOnly = 12;

}  // namespace

void load() { st() = State{}; }

// With {a, b, c}, template 5 yields {a} and template 13 yields all three. The empty check protects
// front() and begin() + 1.
std::vector<std::string> getParam(const std::vector<std::string>& paramlist, int mailid) {
    std::vector<std::string> out;
    if (paramlist.empty()) return out;
    out.push_back(paramlist.front());
    if (mailid > kFirstParamOnly) out.insert(out.end(), paramlist.begin() + 1, paramlist.end());
    return out;
}

// The template id picks one of three forms: a letter is read from its parameters, another positive
// id from the mail table, and zero or below from the mail's free text.
MailRecord addMail(const MailData& m) {
    MailRecord r;
    r.id = m.id();
    r.mailid = m.mailid();
    r.time = m.time();
    for (const PropData& p : m.proplist()) r.proplist.push_back({p.id(), p.count()});
    const std::vector<std::string> params(m.paramlist().begin(), m.paramlist().end());
    // Counts from 1; a missing parameter reads as an empty string.
    auto param = [&](size_t n) { return n <= params.size() ? params[n - 1] : std::string(); };
    if (r.mailid == MailRecord::LETTER) {
        r.uid = param(1);
        r.uname = param(2);
        r.letter = param(3);
        r.title = Config_LocaleText::lang("ui_main_mail_title", r.uname);
        r.pkgParam = params;
    } else if (r.mailid > 0) {
        const MailDataLib::Content& c = MailDataLib::getContent(r.mailid);
        r.title = c.title;
        r.content = c.pieces;
        if (const MailRow* row = MailDataLib::getDataById(r.mailid)) r.color = row->color;
        r.pkgParam = getParam(params, r.mailid);
    } else {
        const TitleAndBody tb = splitTitle(m.text());
        r.title = tb.title;
        r.content = {tb.body};
    }
    return r;
}

void SetEmailSystem_Open(bool on) { st().openRequest = on; }
bool getEmailSystem_Open() { return st().openRequest; }

void open() {
    SetEmailSystem_Open(true);
    SocketSender::GetEmailList(EmailOptData::TYPE_SYS);
    SocketSender::GetEmailList(EmailOptData::TYPE_PROP);
}

void openPanel() {
    if (!st().openRequest) return;
    // Cleared before opening, so the reply for the second list, or a later list update, does not
    // open the screen again.
    st().openRequest = false;
    EmailPanel::open();
}

void RenameTips() {
    if (st().renameDone) return;
    // Set before the search, so the first call uses up the reminder even when no card is found.
    // The attachment list should be filled by then.
    st().renameDone = true;
    // An empty item list means the card was already claimed, so no alert is due.
    for (const MailRecord& r : EmailOptData::GetporpData())
        if (r.mailid == RENAME_CARD && !r.proplist.empty()) {
            GlobalSystem::alertCancel(Config_LocaleText::lang("panel_gengmingtip_txt"));
            return;
        }
}

void sendEmailToFriend(const std::string& uid, const std::string& text) { SocketSender::sendEmailToFriend(uid, text); }

void setPkg(const DseBattleReview& msg) { st().pkg = msg; }
const std::optional<DseBattleReview>& pkg() { return st().pkg; }

// Without a stored report, this and the second step do nothing.
void StartEmailFight() {
    if (!st().pkg) return;
    const DseBattleReview review = *st().pkg;  // the set-up may replace what it reads
    BattleSystem::EmailRepalybattleInit(review.atktac(), review.deftac());
}

void StartEmailFight_step2() {
    if (st().pkg) BattleSystem::battlePlay(st().pkg->info());
}

void setFightInfo(const TacticInfo& atk, const TacticInfo& def) {
    st().atk = atk;
    st().def = def;
}
const TacticInfo& atkInfo() { return st().atk; }
const TacticInfo& defInfo() { return st().def; }
bool attackerWin() { return st().pkg && st().pkg->attackerwin(); }

}  // namespace EmailSystem
