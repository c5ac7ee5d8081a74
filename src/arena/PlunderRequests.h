#pragma once
// Request builders of plunder; PlunderSystem shows the busy overlay before each.

namespace SocketSender {

void GetPlunderList();                 // DcePartPieceList
void GetRobberyList(int partpieceid);  // DceRobberyList
void DceComposeParts(int id);          // DceComposeParts

}  // namespace SocketSender
