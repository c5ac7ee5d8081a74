/*
 * Turns one fleet of a battle message into the read-only record a fight is shown from. The current
 * battle type picks a case that settles the side, the kind of ships and the name;
 * BattleShipOptData::processData then builds the ships, and all of it goes into one shared record.
 * The type is read from BattleSystem and not passed in, so the same message gives another record
 * under another type.
 */
#include "battle/BattleTeamOptData.h"

#include "arena/ArenaTables.h"
#include "battle/BattleSystem.h"
#include "battle/NpcDataLib.h"
#include "campaign/MainWorldSystem.h"
#include "campaign/StageSpecialDataLib.h"
#include "guard/GuardOptData.h"
#include "guard/GuardTables.h"
#include "player/PlayerOptData.h"

#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "frame/IODefines.h"
#include "frame/Utils.h"

BattleTeamOptData::BattleTeamOptData(std::string uid_, std::string name_, int speed_,
                                     std::vector<BattleShipOptData::Ptr> list_, BattleShipOptData::Ptr captain,
                                     bool left)
    : uid(std::move(uid_)), name(std::move(name_)), speed(speed_), list(std::move(list_)),
      captainOptData(std::move(captain)), isLeft(left) {}

namespace {

std::string playerName() { return PlayerOptData::getName(); }

// The enemy fleet of a normal stage is named after the campaign opened last.
std::string campaignTeamName() {
    const CampaignRow* campaign = MainWorldSystem::campaign();
    return campaign ? campaign->team : std::string();
}

int uidNumber(const std::string& uid) { return Convert::intOr(uid, 0); }

// Arena and plunder opponents: a uid shorter than 10 characters is a computer fleet.
int opponentKind(const std::string& uid) {
    // Only the length counts: "10023" has 5 characters and is a computer fleet, a uid of 10
    // characters is a player, and an empty uid is a computer fleet too.
    return uid.size() < 10 ? BattleShipOptData::TYPE_NPC : BattleShipOptData::TYPE_PLAYER;
}

}  // namespace

BattleTeamOptData::Ptr BattleTeamOptData::processDataByTacticInfo(const TacticInfo& tactic) {
    using S = BattleShipOptData;
    const bool own = tactic.uid() == IODefines::uid();
    // These defaults stand where a case sets nothing: the global arena keeps the player kind, and
    // an unknown type is logged but still yields a record, not left, with an empty name.
    bool flag = false;
    int kind = S::TYPE_PLAYER;
    std::string fleetName;

    switch (BattleSystem::getBattleType()) {
        case BattleSystem::BATTLE_TYPE_MAIN_PVE:
            flag = own;
            kind = own ? S::TYPE_PLAYER : S::TYPE_NPC;
            fleetName = own ? playerName() : campaignTeamName();
            break;
        case BattleSystem::BATTLE_TYPE_MAIN_SPECIAL: {
            flag = own;
            kind = own ? S::TYPE_PLAYER : S::TYPE_NPC;
            if (own) {
                fleetName = playerName();
            } else if (const StageSpecialRow* row = MainWorldSystem::bakeSpecialData()) {
                fleetName = row->name;
            }
            break;
        }
        case BattleSystem::BATTLE_TYPE_PRESSURE:
        case BattleSystem::BATTLE_TYPE_TRANSPORT:
            flag = own;
            kind = own ? S::TYPE_PLAYER : S::TYPE_NPC;
            // The enemy's uid doubles as the id of a special stage row, so uid "37" takes its name
            // from row 37. Without a row the name stays empty.
            if (own) {
                fleetName = playerName();
            } else if (const StageSpecialRow* row = StageSpecialDataLib::getDataById(uidNumber(tactic.uid()))) {
                fleetName = row->name;
            }
            break;
        case BattleSystem::BATTLE_TYPE_GUARD_OIL:
            flag = own;
            kind = own ? S::TYPE_PLAYER : S::TYPE_NPC;
            // The enemy's name takes two lookups, from the next defence stage to its boss and from
            // the boss to its NPC row; if either fails the name stays empty. The enemy's uid plays
            // no part in it.
            if (own) {
                fleetName = playerName();
            } else if (const DefenceStageRow* stage = DefenceStageData::getDataById(GuardOptData::nextStage())) {
                if (const NpcRow* boss = NpcDataLib::getDataById(stage->boss)) fleetName = boss->name;
            }
            break;
        case BattleSystem::BATTLE_TYPE_ARENA:
        case BattleSystem::BATTLE_TYPE_ROBBERY: {
            flag = own;
            if (own) {
                fleetName = playerName();
                break;
            }
            kind = opponentKind(tactic.uid());
            // Unset means no row was found, and only then is the message's name used; a row with
            // an empty name still wins. The arena searches its table whatever the uid's length,
            // robbery only for a computer fleet.
            std::optional<std::string> npc;
            if (BattleSystem::getBattleType() == BattleSystem::BATTLE_TYPE_ARENA) {
                if (const ArenaNpcRow* row = ArenaNPCDataLib::getDataById(uidNumber(tactic.uid()))) npc = row->name;
            } else if (kind == S::TYPE_NPC) {
                if (const RobNpcRow* row = robNPCDataLib::getDataByid(uidNumber(tactic.uid()))) npc = row->name;
            }
            fleetName = npc ? *npc : tactic.name();
            break;
        }
        case BattleSystem::BATTLE_TYPE_VIRTUAL:
            flag = own;
            // Both fleets get the virtual kind, the player's own included, so here own decides
            // only the side and the title.
            kind = S::TYPE_VIRTUAL;
            fleetName = Config_LocaleText::lang(own ? "virtualBattleTitleLeft" : "virtualBattleTitleRight");
            break;
        case BattleSystem::BATTLE_TYPE_GLOBALARENA:
            flag = own;
            fleetName = own ? playerName() : tactic.name();
            break;
        // BATTLE_TYPE_CAMP has the same value, 10, so a case of its own beside this one would not
        // compile.
        case BattleSystem::BATTLE_TYPE_EMAIL_REPLAY:
            // The report's attacker is drawn on the left whoever it is.
            flag = !own;
            fleetName = own ? playerName() : tactic.name();
            break;
        default:
            utils::errorLog("BattleTeamOptData not Init !!!");
            break;
    }

    S::Fleet fleet = S::processData(tactic.shiplist(), flag, tactic.captionid(), kind);
    return std::make_shared<const BattleTeamOptData>(tactic.uid(), std::move(fleetName), fleet.speed,
                                                     std::move(fleet.list), std::move(fleet.captain), flag);
}
