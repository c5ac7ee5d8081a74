#pragma once
// Request builders of the guild. Those marked "overlay" show the busy overlay in its silent 3 s
// mode after sending; the others leave it alone. Guild ids travel in the field `uid` of the apply
// and cancel requests.

#include <string>

namespace SocketSender {

// DceGuildData, no fields (the guild building shows the overlay first).
void getGuildData();
// DceGuildList with page; overlay.
void getGuildList(int page);
// DceSearchGuild with the id as typed.
void searchGuild(const std::string& id);
// DceApplyList, no fields; no flow sends it.
void getApplyList();
// DceGuildMemberList with page 1; overlay.
void getMemberList();
// DceGuildApplyList with page 1; overlay.
void getGuildApplyList();
// DceGuildApply / DceGuildCancelApply with the guild's id; overlay.
void setGuildApply(const std::string& guildId);
void cancelApply(const std::string& guildId);
// DceCreateGuild with name and badge; overlay.
void setCreateGuild(const std::string& name, int medal);
// DceGuildApproval: 0 accept, 1 refuse one applicant, 2 refuse all (uid "0"); overlay.
void setGuildApproval(const std::string& uid, int type);
// DceSetVerifyOptions: 0 approval needed, 1 free join.
void GuildSetVerifyOptions(int option);
// DceGuildBuyGift; no flow sends it.
void GuildBuyGift(int type);
void GuildDemise(const std::string& uid);
void GuildDimiss();
// DceGuildDismissCancel; no flow sends it.
void GuildDimissCancel();
void GuildDonate(int type);
void GuildExpel(const std::string& uid);
void GuildSetDeputy(const std::string& uid);
void GuildFireDeputy(const std::string& uid);
void guildSetMedal(int id);
// DceGuildInvite; no flow sends it.
void GuildInvite(const std::string& uid);
void GuildQuit();
void guildUpgrade();
void ModifyNotify(const std::string& text);
void ModifyDeclaration(const std::string& text);

}  // namespace SocketSender
