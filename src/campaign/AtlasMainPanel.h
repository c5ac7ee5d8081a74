#pragma once
// The atlas's new-entry toasts and the queue that holds blueprint entries while a battle plays.
// These statics work whether or not the atlas screen is open.

#include "campaign.pb.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class AtlasMainPanel {
public:
    // What a toast shows of a blueprint or medal row: name, quality and collection bonus.
    struct EntryRow {
        std::string name;
        int quality = 0;
        int buffType = 0;   // blueprint buffType, medal collectbuff
        int buffValue = 0;  // blueprint buffValue, medal collectbuffvalue
    };
    // Row lookups of the blueprint and medal tables; an empty hook or no row raises no toast.
    struct Sources {
        std::function<std::optional<EntryRow>(int paperId)> paperRow;
        std::function<std::optional<EntryRow>(int medalId)> medalRow;
    };
    static Sources& sources();

    static void addPkg(const DseAddOwnedPaper& msg);
    static const std::vector<DseAddOwnedPaper>& getPkg();
    static void clearPkg();
    // Toasts every queued entry against the given power, then empties the queue.
    static void flushPkg(std::optional<long long> powerBefore);

    // The power before defaults to the player's last known power.
    static void showMsg(const DseAddOwnedPaper* msg, std::optional<long long> powerBefore = std::nullopt);
    static void showMedalMsg(const DseAddSoulOwnedPaper* msg, std::optional<long long> powerBefore = std::nullopt);
    // The collection bonus text of a blueprint row, its value scaled by the kind's unit.
    static std::string showBuffForShipByData(const EntryRow& row);

    // Empty queue and lookups; fills the battle controller's end-of-battle flush (load time,
    // restart, tests).
    static void load();
};
