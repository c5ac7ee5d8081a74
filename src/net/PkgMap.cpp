/*
 * Stores prototypes and handlers in a vector indexed by packet id, with a map from prototype
 * address back to id. The two registration calls keep what came first, and either may come first
 * for an id, since slot() makes the place on demand.
 */
#include "net/PkgMap.h"

#include "platform/Log.h"

#include <string>

// Grows the table to reach the id: id 300 in an empty table makes 301 slots. Growth invalidates
// Slot references but not the heap objects they own.
PkgMap::Slot& PkgMap::slot(std::uint16_t id) {
    if (id >= m_slots.size()) m_slots.resize(static_cast<std::size_t>(id) + 1);
    return m_slots[id];
}

bool PkgMap::AddPkg(std::uint16_t id, std::unique_ptr<google::protobuf::Message> prototype) {
    if (GetPkg(id)) {
        platform::Log::write("Already register Pakcage Type for " + std::to_string(id));
        return false;
    }
    if (!prototype) {
        platform::Log::write("cls is nil for type: " + std::to_string(id));
        return false;
    }
    // The raw pointer is taken as key before the move below, which leaves prototype null.
    m_arrTypes.emplace(prototype.get(), id);
    slot(id).prototype = std::move(prototype);
    m_order.push_back(id);
    return true;
}

std::optional<std::uint16_t> PkgMap::GetPkgType(const google::protobuf::Message& message) const {
    auto it = m_arrTypes.find(&message);
    if (it == m_arrTypes.end()) return std::nullopt;
    return it->second;
}

bool PkgMap::SetPkgHandler(std::uint16_t id, PkgHandler handler) {
    if (GetPkgHandler(id)) {
        platform::Log::write("Already register Handler for Package " + std::to_string(id));
        return false;
    }
    // The slot holds a pointer to the function, so even an empty handler counts as registered and
    // blocks a later one.
    slot(id).handler = std::make_unique<PkgHandler>(std::move(handler));
    return true;
}
