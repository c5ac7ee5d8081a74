#pragma once
// Request builders of the medal chain and the decorations ("soul" on the wire). The search, the
// absorb and the equip show the busy overlay without a time-out: their replies hide it, and a
// dropped connection's reconnect does; the others show none.

#include <string>
#include <vector>

namespace SocketSender {

// DceMedalData, no fields: the chain's stars and lit count.
void getMedalData();
// DceGetMedal, no fields: lights the next medal.
void costMedal();
// DceSoulList, no fields: the owned decorations.
void DecList();
// DceSoul: type = the search mode.
void DecGenerate(int type);
// DceSoulEat: cleared, id, then every fed id in order.
void DecUpgrade(const std::string& id, const std::vector<std::string>& ids);
// DceEquipSoul: soulid, soldierpos, pos.
void DecChange(const std::string& soulid, int soldierpos, int pos);
// DceUnEquipSoul: soulid, pos. No flow sends it: a decoration leaves a slot only when replaced.
void DecUnEquip(const std::string& soulid, int pos);

}  // namespace SocketSender
