#pragma once
// The game's own accounts: play as a visitor, pick or delete a saved account, log in with name
// and password, register (for a visitor: bind the visitor account), or sign on through QQ or
// WeChat. It never enters the game itself: each success stores the current account and closes,
// and the login button of the login screen does the rest.

#include "toolkit/SinglePanel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class List;
namespace engine {
class EditBox;
class Sprite;
}  // namespace engine

class PasswordLoginPanel : public SinglePanel<PasswordLoginPanel> {
public:
    struct Entry {
        bool isVisitor = false;
        bool isbtn = false;  // the button for another account
        std::string openid, username;
        int channel = 0;
        int isBind = 0;
    };
    enum class Page { Main, Login, Register };

    static void open();
    static void setOutTimeFlag(bool flag);
    static bool outTimeFlag();
    static void onCloseBtnClicked();
    static void Close();

    // Input checks: true passes, false fails, nothing for an empty box.
    static std::optional<bool> EditBoxStrNumCheck(engine::EditBox& box);
    static std::optional<bool> EditBoxStrNumCheck_account(engine::EditBox& box);
    // An edit box in the holder's `edit` child (or the holder itself).
    static engine::EditBox* addTextField(engine::Node* holder, bool password, const std::string& placeholder);
    static engine::EditBox* addTextField_account(engine::Node* holder, const std::string& placeholder);
    // A new image for the account kind, or null.
    static std::shared_ptr<engine::Sprite> getIconByChannel(int channel);

    void CreateUserNameList();
    const std::vector<Entry>& entries() const { return m_entries; }
    Page page() const { return m_page; }
    void showPage(Page page);
    bool dropdownShown() const;
    // Taps of the dropdown: on an entry, and on the delete mark of an account entry.
    void tapEntry(size_t index, bool onDelete);

    static void load();

private:
    friend SinglePanel;
    void closing() override;
    PasswordLoginPanel();
    void initBtn();
    void initLoginForm();
    void initRegisterForm();
    void addItemToPanelForUser();
    void setBindLabels();
    void showCurrent(const Entry& e);
    void setDropdown(bool shown);
    void signOn(bool weixin);

    std::vector<Entry> m_entries;
    std::shared_ptr<List> m_list;
    Page m_page = Page::Main;
    engine::EditBox *m_loginName = nullptr, *m_loginPwd = nullptr;
    engine::EditBox *m_regName = nullptr, *m_regPwd = nullptr, *m_regRepwd = nullptr;
};
