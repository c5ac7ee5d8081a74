#pragma once
// The packet-type registry: for each packet type id one prototype message, the reverse link from
// that prototype to its id, and the handler of the type. The prototype is the one instance of its
// type for the whole run: every send fills it and every receive decodes into it.

#include <google/protobuf/message.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

using PkgHandler = std::function<void(google::protobuf::Message&)>;

// A handler's message as the type it handles, or null for any other.
template <class M>
const M* as(const google::protobuf::Message& m) {
    return dynamic_cast<const M*>(&m);
}

class PkgMap {
public:
    PkgMap() = default;
    PkgMap(const PkgMap&) = delete;
    PkgMap& operator=(const PkgMap&) = delete;

    // Takes ownership of the prototype. Refused (false, logged) when the id already has one or
    // the prototype is missing; the first registration stays and a refused object is dropped.
    bool AddPkg(std::uint16_t id, std::unique_ptr<google::protobuf::Message> prototype);

    // The prototype of the id, or null.
    google::protobuf::Message* GetPkg(std::uint16_t id) const {
        return id < m_slots.size() ? m_slots[id].prototype.get() : nullptr;
    }
    // The same lookup under the name the receive path uses.
    google::protobuf::Message* GetPkgByType(std::uint16_t id) const { return GetPkg(id); }
    // The id of a registered prototype. Keyed by the object itself: any other instance of the
    // same message class has no id.
    std::optional<std::uint16_t> GetPkgType(const google::protobuf::Message& message) const;

    // Refused (false, logged) when the id already has a handler; the first stays.
    bool SetPkgHandler(std::uint16_t id, PkgHandler handler);
    // The handler of the id, or null.
    const PkgHandler* GetPkgHandler(std::uint16_t id) const {
        return id < m_slots.size() ? m_slots[id].handler.get() : nullptr;
    }

    // Registered ids, in registration order.
    const std::vector<std::uint16_t>& ids() const { return m_order; }
    std::size_t size() const { return m_order.size(); }

private:
    // Indexed by id (ids are small and dense), as every frame received looks up both. The
    // handler lives on the heap: a handler may register others while it runs.
    struct Slot {
        std::unique_ptr<google::protobuf::Message> prototype;
        std::unique_ptr<PkgHandler> handler;
    };
    Slot& slot(std::uint16_t id);

    std::vector<Slot> m_slots;
    std::unordered_map<const google::protobuf::Message*, std::uint16_t> m_arrTypes;
    std::vector<std::uint16_t> m_order;
};
