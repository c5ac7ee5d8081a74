#pragma once
// Builds and keeps the one packet-type registry of the run. The ids themselves are in
// net/PacketIds.h and exist without a registry.

#include "net/PacketIds.h"
#include "net/PkgMap.h"

#include <cstdint>
#include <span>

namespace ProtocolMgr {

// One registered type: its id and its message name as on the wire.
struct PkgType {
    std::uint16_t id;
    const char* name;
};

// Module load and client restart: drops the registry and every prototype.
void load();

// Makes a new registry, keeps it as the one of the run and fills it (InitPkgMap).
PkgMap& create();

// The registry made by create(), or null before it.
PkgMap* GetPkgMap();

// Registers a prototype of every packet type, client-to-server types first, in their fixed order.
void InitPkgMap(PkgMap& map);

// Every registered type in registration order.
std::span<const PkgType> types();

}  // namespace ProtocolMgr
