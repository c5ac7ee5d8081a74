#include "profile/MilitarySystem.h"

#include "campaign/MainWorldStageSelectNormalPanel.h"
#include "campaign/MainWorldStageSelectSpecialPanel.h"
#include "harbour/SupplySystem.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "platform/Log.h"
#include "player/WarehouseOptData.h"
#include "profile/MilitaryPanel.h"
#include "profile/MilitaryRankDataLib.h"
#include "profile/ProfileRequests.h"
#include "social/SocialSeams.h"
#include "toolkit/LoadingFrame.h"
#include "welfare/ActivityTabs.h"

#include <vector>

namespace MilitarySystem {
namespace {

struct State {
    bool open = false;
    std::optional<DseMilitaryRankInfo> info;
};
State& st() {
    static State s;
    return s;
}

template <class M>
const M* as(google::protobuf::Message& m) {
    return dynamic_cast<const M*>(&m);
}

}  // namespace

namespace {
// The rights of the player's rank, in the shape each rewarding screen reads them.
template <class Right>
std::vector<Right> rightsOfRank() {
    std::vector<Right> out;
    if (const MilitaryRankRow* row = MilitaryRankDataLib::current())
        for (int id : row->privilege)
            if (const MilitaryRightsRow* r = MilitaryRightsDataLib::getDataByid(id))
                out.push_back(Right{r->righttype, r->numtype, static_cast<double>(r->num)});
    return out;
}

std::optional<SupplySystem::MilitaryRow> supplyRow(int id) {
    const MilitaryRankRow* row = MilitaryRankDataLib::getDataByid(id);
    if (!row) return std::nullopt;
    SupplySystem::MilitaryRow out{row->id, row->picture, row->pic_ch_s, row->name, std::to_string(row->quality), {}};
    for (int p : row->privilege)
        if (const MilitaryRightsRow* r = MilitaryRightsDataLib::getDataByid(p); r && r->righttype == "3")
            out.goldPrivileges.emplace_back(r->numtype, static_cast<int>(r->num));
    return out;
}

std::optional<WarehouseOptData::MilitaryRank> badgeRow(const MilitaryRankRow* r) {
    if (!r) return std::nullopt;
    return WarehouseOptData::MilitaryRank{r->index, r->gold, r->honour, r->diamond};
}
}  // namespace

void load() {
    st() = State{};
    WarehouseOptData::Hooks badge;
    badge.rankById = [](int id) { return badgeRow(MilitaryRankDataLib::getDataByid(id)); };
    badge.rankByIndex = [](int index) { return badgeRow(MilitaryRankDataLib::getDataByindex(index)); };
    badge.militaryHasReward = [] { return hasReward(); };
    WarehouseOptData::setHooks(std::move(badge));
    MainWorldStageSelectNormalPanel::hooks().militaryRankRights = [] {
        return rightsOfRank<MainWorldStageSelectNormalPanel::Right>();
    };
    MainWorldStageSelectSpecialPanel::hooks().militaryRankRights = [] {
        return rightsOfRank<MainWorldStageSelectSpecialPanel::Right>();
    };
    ActivityTabs::sources().militaryRankRights = [] { return rightsOfRank<ActivityTabs::MilitaryRight>(); };
    SocialSeams::hooks().militaryRank = [](int id) -> std::optional<SocialSeams::MilitaryRank> {
        const MilitaryRankRow* row = MilitaryRankDataLib::getDataByid(id);
        if (!row) return std::nullopt;
        return SocialSeams::MilitaryRank{row->picture, row->name, row->quality};
    };
    SupplySystem::sources().militaryRow = supplyRow;
    SupplySystem::sources().militaryFirstId = [] {
        const MilitaryRankRow* first = MilitaryRankDataLib::getDataByindex(1);
        return first ? first->id : 0;
    };
    BasicWatcher::setHandler(ID_DseMilitaryRankInfo, [](google::protobuf::Message& m) {
        const auto* msg = as<DseMilitaryRankInfo>(m);
        if (!msg) return;
        setpkgdata(*msg);
        WarehouseOptData::MilitaryTips();
        OpenPanel(*msg);
    });
    BasicWatcher::setHandler(ID_DseMilitaryRankGetDailyReward, [](google::protobuf::Message& m) {
        const auto* msg = as<DseMilitaryRankGetDailyReward>(m);
        if (!msg) return;
        LoadingFrame_Hide();
        MilitaryPanel::DailyRewardWind(*msg);
    });
    BasicWatcher::setHandler(ID_DseMilitaryRankUpgrad, [](google::protobuf::Message& m) {
        const auto* msg = as<DseMilitaryRankUpgrad>(m);
        if (!msg) return;
        LoadingFrame_NoImg_Hide();
        platform::Log::writef("{} {}", msg->GetTypeName(), msg->ShortDebugString());
        if (msg->issucess()) MilitaryPanel::updatePanel();
        else MilitaryPanel::UpgradeWind(*msg);
    });
}

void open() {
    st().open = true;
    SocketSender::DceMilitaryRankInfo();
}

void setOpen(bool on) { st().open = on; }
bool isOpen() { return st().open; }

void OpenPanel(const DseMilitaryRankInfo& info) {
    if (!st().open) return;
    setpkgdata(info);
    st().open = false;
    MilitaryPanel::open();
}

const DseMilitaryRankInfo* getpkgdata() { return st().info ? &*st().info : nullptr; }
void setpkgdata(const DseMilitaryRankInfo& info) { st().info = info; }

void markRewardTaken() {
    if (st().info) st().info->set_hasreward(true);
}

std::optional<bool> hasReward() {
    if (!st().info) return std::nullopt;
    return st().info->hasreward();
}

void GetDailyReward() {
    LoadingFrame_SetCallback_falg(1);
    LoadingFrame_Show();
    SocketSender::DceMilitaryRankGetDailyReward();
}

void DceMilitaryRankUpgrad() {
    LoadingFrame_SetCallback_falg(1);
    LoadingFrame_NoImg_Show();
    SocketSender::DceMilitaryRankUpgrad();
}

}  // namespace MilitarySystem
