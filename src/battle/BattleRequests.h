#pragma once
// Builders of DceBattleStart, the one request of every fight and sweep. Each fills the shared
// prototype, so a field a builder leaves alone keeps the value of the previous request.

#include <optional>
#include <string>

namespace SocketSender {

// A fight to be replayed: sweep 0, partpieceid 0.
void enterBattle(int type, const std::string& targetID, int rank, int selfrank = 0);
// A stage sweep; targetID, rank and sweep are set only when given.
void enterSweepBattle(int type, std::optional<std::string> targetID = std::nullopt, std::optional<int> rank = std::nullopt,
                      std::optional<int> sweep = std::nullopt);
// The oil-field stage: type 9, everything else empty; busy overlay mode 2 after sending.
void enterOilBattle();
// A plunder of one part piece; the ten-times form sets sweep 1.
void enterRobbertyBattle(int type, const std::string& targetID, double partpieceid);
void enterRobbertyTenBattle(int type, const std::string& targetID, double partpieceid);

}  // namespace SocketSender
