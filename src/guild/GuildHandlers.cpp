/*
 * Turns the server's guild replies into model updates, toasts and screen changes. Data replies are
 * stored in GuildOptData, while replies to an action carry a result code that mostly selects a
 * toast. Two flags in GuildOptData link requests to the screens they should open: the reply with
 * the own guild opens the guild screen or, without a guild, asks for the guild list, whose reply
 * opens the join screen. Creating a guild, or joining one at once, from the join screen leads back
 * to the first of these steps.
 */
#include "guild/GuildHandlers.h"

#include "frame/Config_LocaleText.h"
#include "frame/Toasts.h"
#include "guild/GuildContributePanel.h"
#include "guild/GuildCtrlPanel.h"
#include "guild/GuildInfoPanel.h"
#include "guild/GuildJoinPanel.h"
#include "guild/GuildManagePanel.h"
#include "guild/GuildMemberPanel.h"
#include "guild/GuildOptData.h"
#include "guild/GuildRequests.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "net/SocketSender.h"
#include "platform/Log.h"
#include "toolkit/LoadingFrame.h"

#include "guild.pb.h"

using Config_LocaleText::lang;

namespace {

using GlobalSystem::toastKey;

// The member last shown on the member card, as the rank and expel toasts quote him.
std::string targetName() { return GlobalSystem::quotedName(GuildMemberPanel::getTargetName()); }

// The key of a result code by its table; `other` for a code the table does not name.
struct Code {
    int res;
    const char* key;
};
// The first entry with the code wins. The keys are string literals, so the returned pointer stays
// valid after the table is gone.
const char* keyOf(int res, std::initializer_list<Code> codes, const char* other) {
    for (const Code& c : codes)
        if (c.res == res) return c.key;
    return other;
}

// Casts the message and logs its result code. When the cast fails it returns null and logs
// nothing, so callers test the result before using it. M must have a res() field.
template <class M>
const M* logged(google::protobuf::Message& m, const char* name) {
    const M* msg = as<M>(m);
    if (msg) platform::Log::writef("{}: res {}", name, msg->res());
    return msg;
}

void onGuildData(google::protobuf::Message& m) {
    platform::Log::write("DseGuildData");
    const auto* msg = as<DseGuildData>(m);
    if (!msg) return;
    // The data is stored whether or not a screen waits for it; without the open request the reply
    // ends here.
    GuildOptData::processData(*msg);
    if (!GuildOptData::getIsToOpenManage()) return;
    // The request is used up before anything opens, so the next guild data reply does not open a
    // screen again.
    GuildOptData::setIsToOpenManage(false);
    // A missing id and an empty one both mean that the player has no guild.
    if (!GuildOptData::getGuildId().value_or("").empty()) {
        GuildManagePanel::open();
        LoadingFrame_Hide();
        return;
    }
    // Without a guild the join screen is wanted, but it needs the guild list first. The flag and
    // the page are set before the request, and the loading frame is left alone here because
    // onGuildList() hides it.
    GuildOptData::setIsToOpenJoin(true);
    GuildOptData::setIsAllData(false);
    GuildOptData::setGuildListPage(1);
    SocketSender::getGuildList(1);
}

void onGuildList(google::protobuf::Message& m) {
    platform::Log::write("DseGuildList");
    const auto* msg = as<DseGuildList>(m);
    if (!msg) return;
    // The quit time, the applications and the list are all stored before the join screen opens.
    GuildOptData::setQuitTime(msg->quittime());
    GuildOptData::processApplyData(msg->applylist().guildlist());
    GuildOptData::processListData(msg->guildlist().guildlist());
    // A list reply that arrives without this flag only updates the model.
    if (GuildOptData::getIsToOpenJoin()) {
        GuildOptData::setIsToOpenJoin(false);
        GuildJoinPanel::open();
    }
    LoadingFrame_Hide();
}

void onSearchGuild(google::protobuf::Message& m) {
    platform::Log::write("DseSearchGuild");
    // Search results go to the model only; this handler neither opens a screen nor shows a toast.
    if (const auto* msg = as<DseSearchGuild>(m)) GuildOptData::processSearchData(*msg);
}

// The join screen hands over to the guild screen: it closes and the own guild is fetched again
// with the open-manage request set.
void joinedFromJoinScreen() {
    GuildJoinPanel::onCloseBtnClicked();
    // onGuildData() opens the guild screen only when this flag is set, so it is set before the
    // request goes out.
    GuildOptData::setIsToOpenManage(true);
    SocketSender::getGuildData();
}

void onCreateGuild(google::protobuf::Message& m) {
    const auto* msg = logged<DseCreateGuild>(m, "DseCreateGuild");
    if (!msg) return;
    // A code outside the table gets the general failure text: 2, for example, gives
    // "panel_guild_createFail".
    toastKey(keyOf(msg->res(),
                   {{0, "panel_guild_createSuccess"},
                    {1, "panel_guild_createFail1"},
                    {3, "panel_guild_createFail5"},
                    {4, "panel_guild_createFail2"}},
                   "panel_guild_createFail"));
    // With the join screen already closed, a success shows only its toast.
    if (msg->res() == 0 && GuildOptData::getJoinIsOpen()) joinedFromJoinScreen();
    LoadingFrame_Hide();
}

void onGuildApply(google::protobuf::Message& m) {
    const auto* msg = logged<DseGuildApply>(m, "DseGuildApply");
    if (!msg) return;
    toastKey(keyOf(msg->res(),
                   {{0, "panel_guild_joinRes"},
                    {3, "panel_guild_joinFail3"},
                    {4, "panel_guild_joinFail1"},
                    {5, "panel_guild_joinFail2"},
                    {6, "panel_guild_joinFail5"},
                    {7, "panel_guild_joinFail4"}},
                   "panel_guild_joinFail"));
    if (msg->res() == 0) {
        // A verified application makes the player a member at once, so the join screen gives way
        // to the guild screen. Otherwise the application is still pending, and the guild's uid is
        // recorded among those applied to.
        if (msg->isverified()) {
            if (GuildOptData::getJoinIsOpen()) {
                SocketSender::overlay(SocketSender::Overlay::Mode2);
                joinedFromJoinScreen();
            }
        } else {
            GuildOptData::insertDataById(msg->uid());
        }
    }
    LoadingFrame_Hide();
}

void onGuildCancelApply(google::protobuf::Message& m) {
    const auto* msg = logged<DseGuildCancelApply>(m, "DseGuildCancelApply");
    if (!msg) return;
    if (msg->res() == 0) {
        // Takes back the entry that onGuildApply() recorded for a pending application. On failure
        // the entry stays.
        GuildOptData::removeDataById(msg->uid());
        toastKey("panel_guild_joinCancelSuccess");
    } else {
        toastKey("panel_guild_joinCancelFail");
    }
    LoadingFrame_Hide();
}

void onGuildMemberList(google::protobuf::Message& m) {
    platform::Log::write("DseGuildMemberList");
    if (const auto* msg = as<DseGuildMemberList>(m)) GuildOptData::processMemberList(msg->memberlist());
    // Runs even when the cast fails, so the loading frame does not stay up.
    LoadingFrame_Hide();
}

void onGuildApplyList(google::protobuf::Message& m) {
    platform::Log::write("DseGuildApplyList");
    if (const auto* msg = as<DseGuildApplyList>(m)) GuildOptData::processApprovalList(msg->applylist());
    LoadingFrame_Hide();
}

void onGuildApproval(google::protobuf::Message& m) {
    const auto* msg = logged<DseGuildApproval>(m, "DseGuildApproval");
    if (!msg) return;
    // A null key means no toast. Type 0 reports every result, types 1 and 2 report success only,
    // and an unknown type stays silent. The loading frame is hidden in all these cases.
    const char* key = nullptr;
    switch (msg->type()) {
        case 0:
            key = keyOf(msg->res(),
                        {{0, "panel_guild_approvalSuccess"},
                         {3, "panel_guild_approvalFail2"},
                         {6, "panel_guild_approvalFail1"},
                         {8, "panel_guild_approvalFail3"}},
                        "panel_guild_approvalFail");
            break;
        case 1: key = msg->res() == 0 ? "panel_guild_refuseSuccess" : nullptr; break;
        case 2: key = msg->res() == 0 ? "panel_guild_refuseAllSuccess" : nullptr; break;
        default: break;
    }
    if (key) toastKey(key);
    LoadingFrame_Hide();
}

void onSetVerifyOptions(google::protobuf::Message& m) {
    const auto* msg = logged<DseSetVerifyOptions>(m, "DseSetVerifyOptions");
    if (!msg) return;
    if (msg->res() == 0) {
        toastKey("panel_guild_checkSettingSuccess");
        // The popup stores its option and closes itself. On failure it is left open with the
        // player's choice.
        GuildCheckSettingPanel::setSuccess();
    } else {
        toastKey("panel_guild_checkSettingFail");
    }
}

void onGuildDonate(google::protobuf::Message& m) {
    const auto* msg = logged<DseGuildDonate>(m, "DseGuildDonate");
    if (!msg) return;
    if (msg->res() == 0) {
        // The success step shows its own toast, with the price and gains of the tier, so the table
        // below serves failures only. There codes 1 and 2 share one text.
        GuildContributePanel::success();
        return;
    }
    toastKey(keyOf(msg->res(), {{1, "panel_guild_noInGuild"}, {2, "panel_guild_noInGuild"}, {5, "panel_guild_contributeFail1"}},
                   "panel_guild_contributeFail"));
}

void onGuildUpgrade(google::protobuf::Message& m) {
    const auto* msg = logged<DseGuildUpgrade>(m, "DseGuildUpgrade");
    if (!msg) return;
    // Only the toast is shown here; the guild's level in the model is not touched.
    toastKey(keyOf(msg->res(),
                   {{0, "panel_guild_upgradeSuccess"}, {4, "panel_guild_upgradeFail4"}, {6, "panel_guild_upgradeFail6"}},
                   "panel_guild_upgradeFail"));
}

void onGuildSetMedal(google::protobuf::Message& m) {
    const auto* msg = logged<DseGuildSetMedal>(m, "DseGuildSetMedal");
    if (!msg) return;
    if (msg->res() == 0) {
        toastKey("panel_guild_changeIconSuccess");
        // The icon panel finishes the change itself, and only after the server has accepted it.
        GuildIconPanel::changeSuccess();
    } else {
        toastKey("panel_guild_changeIconFail");
    }
}

// The replies to a changed notice or declaration are only logged; the player sees no toast from
// here.
void onModifyNotify(google::protobuf::Message& m) { logged<DseModifyNotify>(m, "DseModifyNotify"); }
void onModifyDeclaration(google::protobuf::Message& m) { logged<DseModifyDeclaration>(m, "DseModifyDeclaration"); }

void onGuildSetDeputy(google::protobuf::Message& m) {
    const auto* msg = logged<DseGuildSetDeputy>(m, "DseGuildSetDeputy");
    if (!msg) return;
    // Only the success text is given the member's name. Among the failures, code 4 has a text of
    // its own.
    if (msg->res() == 0)
        toastKey("panel_guild_setDeputySuccess", targetName());
    else
        toastKey(msg->res() == 4 ? "panel_guild_setDeputyFail1" : "panel_guild_setDeputyFail");
}

void onGuildFireDeputy(google::protobuf::Message& m) {
    const auto* msg = logged<DseGuildFireDeputy>(m, "DseGuildFireDeputy");
    if (!msg) return;
    // Both texts are given the member's name.
    toastKey(msg->res() == 0 ? "panel_guild_fireDeputySuccess" : "panel_guild_fireDeputyFail", targetName());
}

void onGuildDemise(google::protobuf::Message& m) {
    const auto* msg = logged<DseGuildDemise>(m, "DseGuildDemise");
    if (!msg) return;
    toastKey(msg->res() == 0 ? "panel_guild_demiseSuccess" : "panel_guild_demiseFail");
}

void onGuildExpel(google::protobuf::Message& m) {
    const auto* msg = logged<DseGuildExpel>(m, "DseGuildExpel");
    if (!msg) return;
    // Code 3 shares its text with the same code in onGuildApproval() and is given no name; every
    // other result quotes the member.
    if (msg->res() == 3)
        toastKey("panel_guild_approvalFail2");
    else
        toastKey(msg->res() == 0 ? "panel_guild_expelSuccess" : "panel_guild_expelFail", targetName());
}

// Leaving the guild closes the open guild screen.
void leftGuild(int res, const char* success, const char* failure) {
    // Any code other than 0 shows the failure text and leaves the guild screen as it is.
    if (res != 0) {
        toastKey(failure);
        return;
    }
    toastKey(success);
    // The reply may come after the player has closed the screen, so the open flag is checked
    // first.
    if (GuildOptData::getManageIsOpen()) GuildManagePanel::onCloseBtnClicked();
}

void onGuildQuit(google::protobuf::Message& m) {
    if (const auto* msg = logged<DseGuildQuit>(m, "DseGuildQuit"))
        leftGuild(msg->res(), "panel_guild_exitSuccess", "panel_guild_exitFail");
}

void onGuildDismiss(google::protobuf::Message& m) {
    if (const auto* msg = logged<DseGuildDismiss>(m, "DseGuildDismiss"))
        leftGuild(msg->res(), "panel_guild_dismissSuccess", "panel_guild_dismissFail");
}

}  // namespace

namespace GuildHandlers {

// Each id must be paired with the handler that casts to its message type. With a wrong pairing the
// cast gives null and the content of the reply is ignored. Until this function has run, none of
// these handlers is set.
void registerGuildHandlers() {
    BasicWatcher::setHandler(ID_DseGuildData, onGuildData);
    BasicWatcher::setHandler(ID_DseGuildList, onGuildList);
    BasicWatcher::setHandler(ID_DseSearchGuild, onSearchGuild);
    BasicWatcher::setHandler(ID_DseCreateGuild, onCreateGuild);
    BasicWatcher::setHandler(ID_DseGuildApply, onGuildApply);
    BasicWatcher::setHandler(ID_DseGuildCancelApply, onGuildCancelApply);
    BasicWatcher::setHandler(ID_DseGuildMemberList, onGuildMemberList);
    BasicWatcher::setHandler(ID_DseGuildApplyList, onGuildApplyList);
    BasicWatcher::setHandler(ID_DseGuildApproval, onGuildApproval);
    BasicWatcher::setHandler(ID_DseSetVerifyOptions, onSetVerifyOptions);
    BasicWatcher::setHandler(ID_DseGuildDonate, onGuildDonate);
    BasicWatcher::setHandler(ID_DseGuildUpgrade, onGuildUpgrade);
    BasicWatcher::setHandler(ID_DseGuildSetMedal, onGuildSetMedal);
    BasicWatcher::setHandler(ID_DseModifyNotify, onModifyNotify);
    BasicWatcher::setHandler(ID_DseModifyDeclaration, onModifyDeclaration);
    BasicWatcher::setHandler(ID_DseGuildSetDeputy, onGuildSetDeputy);
    BasicWatcher::setHandler(ID_DseGuildFireDeputy, onGuildFireDeputy);
    BasicWatcher::setHandler(ID_DseGuildDemise, onGuildDemise);
    BasicWatcher::setHandler(ID_DseGuildExpel, onGuildExpel);
    BasicWatcher::setHandler(ID_DseGuildQuit, onGuildQuit);
    BasicWatcher::setHandler(ID_DseGuildDismiss, onGuildDismiss);
}

}  // namespace GuildHandlers
