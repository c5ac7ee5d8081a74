#pragma once
// What the guild's messages, model and join screen call of the guild screens not built yet: the
// guild screen, the info popup, the badge picker, the join-setting popup, the member card and the
// donation popup. Each hook is named after the call it stands for; the screen that lands replaces
// its hooks with direct calls and deletes them here. An unset hook does nothing (a name reads
// empty); the modules' load() leave the hooks as they are.

#include <functional>
#include <string>

namespace GuildSeams {

struct Hooks {
    // GuildManagePanel: new, onCloseBtnClicked, addGuildData, onTabBtnList, showSearchResult,
    // updateUI, onTabMember, onTabCheck.
    std::function<void()> manageOpen;
    std::function<void()> manageClose;
    std::function<void()> manageAddGuildData;
    std::function<void()> manageOnTabBtnList;
    std::function<void()> manageShowSearchResult;
    std::function<void()> manageUpdateUI;
    std::function<void()> manageOnTabMember;
    std::function<void()> manageOnTabCheck;
    // GuildInfoPanel.updateUi, GuildContributePanel.updateUi and .success, GuildMemberPanel.updateUI
    // and .getTargetName, GuildCheckSettingPanel.setSuccess, GuildIconPanel.changeSuccess and
    // GuildIconPanel.new (false: pick mode, for the join screen's create tab).
    std::function<void()> infoUpdateUi;
    std::function<void()> contributeUpdateUi;
    std::function<void()> contributeSuccess;
    std::function<void()> memberUpdateUI;
    std::function<std::string()> memberTargetName;
    std::function<void()> checkSettingSuccess;
    std::function<void()> iconChangeSuccess;
    std::function<void(bool changeMode)> iconOpen;
};
Hooks& hooks();

// Calls the hook when it is set.
inline void call(const std::function<void()>& f) {
    if (f) f();
}

}  // namespace GuildSeams
