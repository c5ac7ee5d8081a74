#pragma once
// The claims of the welfare centre's tier tabs: the recharge rewards (claim 100) of the server's
// first seven days and the spending rebate (claim 10) while its event switch (12) runs, each
// tier once its threshold in gems is reached.

#include <optional>

class DseActivityData;

namespace standin {

class Server;

// The result code, with the tier added to the record's claimed list and its reward paid when it
// is taken (a recharge tier's gift; a rebate tier's gift box, an item, to the bag); nothing for a
// claim of another tab.
std::optional<int> claimTierTab(Server& server, DseActivityData& record, int id, int tier);

}  // namespace standin
