/*
 * Holds the mail model as two lists in one function-local state, system mail and attachment mail.
 * Wire mails become records through EmailSystem::addMail on each way in: a whole list rebuilt, a
 * single mail appended or a listed mail replaced. The getters hand out the stored lists
 * themselves, so a change made through them stays until that record is next replaced.
 */
#include "social/EmailOptData.h"

#include "frame/Config_LocaleText.h"
#include "frame/Toasts.h"
#include "social/EmailSystem.h"
#include "social/ShieldSystem.h"

#include "social.pb.h"

#include <algorithm>

namespace EmailOptData {

namespace {

struct State {
    std::vector<MailRecord> sys;
    std::vector<MailRecord> prop;
};
State& st() {
    static State s;
    return s;
}

// The first wire parameter of a letter is its sender's uid, which is what the shield check takes.
// A letter without parameters counts as not blocked.
bool blockedLetter(const MailData& m) {
    return m.mailid() == MailRecord::LETTER && m.paramlist_size() > 0 && ShieldSystem::checkShield(m.paramlist(0));
}

bool listed(const std::vector<MailRecord>& list, const std::string& id) {
    return std::any_of(list.begin(), list.end(), [&](const MailRecord& r) { return r.id == id; });
}

// Builds each matching record anew, so isreplay falls back to false until the mail screen sets it
// again. An id that is not listed changes nothing.
void alter(std::vector<MailRecord>& list, const MailData& mail) {
    for (MailRecord& r : list)
        if (r.id == mail.id()) r = EmailSystem::addMail(mail);
}

}  // namespace

void load() { st() = State{}; }

void AddsysData(const std::vector<const MailData*>& list) {
    st().sys.clear();
    for (const MailData* m : list)
        if (m && !blockedLetter(*m)) st().sys.push_back(EmailSystem::addMail(*m));
}

void AddporpData(const std::vector<const MailData*>& list) {
    st().prop.clear();
    for (const MailData* m : list)
        if (m) st().prop.push_back(EmailSystem::addMail(*m));
}

// A mail whose id is already listed is dropped and the stored record stays as it was.
void AddsysItemData(const MailData& mail) {
    if (listed(st().sys, mail.id()) || blockedLetter(mail)) return;
    st().sys.push_back(EmailSystem::addMail(mail));
}

void AddpropItemData(const MailData& mail) {
    if (listed(st().prop, mail.id())) return;
    st().prop.push_back(EmailSystem::addMail(mail));
}

void AltersysData(const MailData& mail) { alter(st().sys, mail); }
void AlterpropData(const MailData& mail) { alter(st().prop, mail); }

std::vector<MailRecord>& GetsysData() { return st().sys; }
std::vector<MailRecord>& GetporpData() { return st().prop; }

// Codes 0 and 6 show the same text.
void sentEmailResult(int result) {
    static const char* const keys[] = {"ui_main_mail_send",    "ui_main_mail_no_friend", "ui_main_mail_content_long",
                                       "ui_main_mail_no_player", "ui_main_mail_fail",    "ui_main_mail_send_to_self",
                                       "ui_main_mail_send"};
    // An unknown code says nothing rather than an empty toast.
    if (result < 0 || result > 6) return;
    GlobalSystem::globalWindWords(Config_LocaleText::lang(keys[result]));
}

}  // namespace EmailOptData
