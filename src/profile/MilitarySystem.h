#pragma once
// The military rank's controller: the HUD buttons ask for the rank info with the open flag
// armed; every info reply is kept and relights the HUD badge, and opens the rank screen only
// when the flag was armed. The salary claim and the promotion each hold the busy overlay, without
// a time-out, until their reply.
//
// A promotion's success reply may come before the player record with the new rank: the screen
// refreshes on the reply and once more on the next record, so the new rank shows either way.

#include "profile.pb.h"

#include <optional>

namespace MilitarySystem {

// Flag down, nothing kept; the three replies' handlers and the user-data refresh.
void load();

// The home and camp-battle HUDs' military button.
void open();

void setOpen(bool on);
bool isOpen();
// Opens the rank screen with the info when the flag is armed (and lowers it).
void OpenPanel(const DseMilitaryRankInfo& info);
const DseMilitaryRankInfo* getpkgdata();
void setpkgdata(const DseMilitaryRankInfo& info);
// Sets hasreward of the kept info (after a granted claim).
void markRewardTaken();

void GetDailyReward();
void DceMilitaryRankUpgrad();

// The badge's view of the kept info: its hasreward, nothing before the first reply.
std::optional<bool> hasReward();

}  // namespace MilitarySystem
