#pragma once
// Request builders of the harbour: buildings, science, gold supply and oil. None shows the busy
// overlay.

namespace SocketSender {

// DceUpgradeBuild: id.
void buildingUpgrade(int id);
// DceScienceList, no fields.
void getScienceList();
// DceUpgradeScience: id (science index).
void UpgradeScience(int id);
// DceGetCenterGold: type (1 free supply, 2 paid).
void supplyByType(int type);
// DceCenterRecovery, no fields, no reply type.
void getCenterRecovery();
// DceBuyOil, no fields.
void BuyOil();

}  // namespace SocketSender
