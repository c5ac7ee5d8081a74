/*
 * Groups the rows of giftData.txt by gift id and pays a gift out by passing each of its goods to
 * grantReward.
 */
#include "Gifts.h"

#include "Server.h"

#include "frame/Config.h"
#include "frame/LibraryManager.h"

#include <map>
#include <string>

namespace standin {

namespace {

using Table = std::map<int, std::vector<std::array<int, 3>>>;

Table readGifts() {
    using LibraryManager::intAt;
    Table t;
    // Column 2 is the gift id; rows sharing it add up to one gift, in file order.
    for (const auto& f : LibraryManager::parse(std::string(Config::CONFIG_PATH), "giftData.txt").rows)
        t[intAt(f, 2)].push_back({intAt(f, 3), intAt(f, 4), intAt(f, 5)});
    return t;
}

}  // namespace

const std::vector<std::array<int, 3>>& giftOf(Server& server, int giftId) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::vector<std::array<int, 3>> none;
    const Table& t = server.shared<Table>("gifts", readGifts);
    const auto it = t.find(giftId);
    return it != t.end() ? it->second : none;
}

void grantGift(Server& server, int giftId) {
    for (const auto& [type, id, count] : giftOf(server, giftId)) grantReward(server, type, id, count);
}

}  // namespace standin
