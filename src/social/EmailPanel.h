#pragma once
// The mail screen: the system mail and the attachment mail of the mail model under two tabs.
// System mail offers the replay of the ten newest battle reports and the reply to a letter;
// attachment mail the claim of its items. It opens on the list reply after the home button and
// follows every EVENT_REFRESH_ITEM while open.

#include "social/EmailOptData.h"
#include "toolkit/ReplyLock.h"
#include "toolkit/SinglePanel.h"

#include <memory>
#include <string>
#include <vector>

class List;

class EmailPanel : public SinglePanel<EmailPanel> {
public:
    static constexpr const char* LAYOUT = "panel_email";
    static constexpr const char* ITEM_LAYOUT = "email_item";
    static constexpr const char* PROP_ITEM_LAYOUT = "email_item_prop";
    enum Tab { TAB_SYS = 1, TAB_PROP = 2 };
    // Battle reports beyond the ten newest offer no replay.
    static constexpr int REPLAY_LIMIT = 10;

    // Opens on the system tab; nothing while one is open.
    static void open() { openOne(); }
    // EVENT_REFRESH_ITEM: rebuilds the current tab (the attachment tab keeps its scroll position)
    // and sets the attachment badge.
    static void refresh();
    // The claim button of an attachment mail: the claim goes out, and every claim button is locked
    // until its reply (or until the connection it went out on is gone), so that a second tap
    // sends no second claim.
    static void claim(const std::string& mailId);
    // A claim's reply came (the refresh that follows it draws the buttons again).
    static void claimAnswered();
    bool claiming() const { return m_claiming.held(); }
    // The toast of a claim reply, while the screen is open.
    static void Wind_Words(int res);
    // The age of a mail sent at t (raw server clock).
    static std::string getDays(long long t);
    // A battle report template, and the parameter holding its battle id (0 for other mails).
    static bool isReport(int mailid);
    static int battleIdParam(int mailid);

    Tab tab() const { return m_tab; }
    List* list() const { return m_list.get(); }
    const std::vector<MailRecord>& rows() const { return m_tab == TAB_SYS ? m_sys : m_prop; }
    void selectTab(Tab tab);

    // Forgets the screen; its refresh listener is added again at the next opening.
    static void load();

private:
    friend SinglePanel;
    void closing() override;
    EmailPanel();
    void buildSys();
    void buildProp(bool keepPosition);
    void showRows(bool keepPosition);
    void showTabLooks();
    void lockClaimButtons();

    Tab m_tab = TAB_SYS;
    std::vector<MailRecord> m_sys;
    std::vector<MailRecord> m_prop;
    std::shared_ptr<List> m_list;
    toolkit::ReplyLock m_claiming;
};
