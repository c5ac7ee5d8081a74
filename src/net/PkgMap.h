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

class PkgMap {
public:
    PkgMap() = default;
    PkgMap(const PkgMap&) = delete;
    PkgMap& operator=(const PkgMap&) = delete;

    // Takes ownership of the prototype. Refused (false, logged) when the id already has one or
    // the prototype is missing; the first registration stays and a refused object is dropped.
    bool AddPkg(std::uint16_t id, std::unique_ptr<google::protobuf::Message> prototype);

    // The prototype of the id, or null.
    google::protobuf::Message* GetPkg(std::uint16_t id) const;
    // The same lookup under the name the receive path uses.
    google::protobuf::Message* GetPkgByType(std::uint16_t id) const { return GetPkg(id); }
    // The id of a registered prototype. Keyed by the object itself: any other instance of the
    // same message class has no id.
    std::optional<std::uint16_t> GetPkgType(const google::protobuf::Message& message) const;

    // Refused (false, logged) when the id already has a handler; the first stays.
    bool SetPkgHandler(std::uint16_t id, PkgHandler handler);
    // The handler of the id, or null.
    const PkgHandler* GetPkgHandler(std::uint16_t id) const;

    // Registered ids, in registration order.
    const std::vector<std::uint16_t>& ids() const { return m_order; }
    std::size_t size() const { return m_order.size(); }

private:
    std::unordered_map<std::uint16_t, std::unique_ptr<google::protobuf::Message>> m_arrIndex;
    std::unordered_map<const google::protobuf::Message*, std::uint16_t> m_arrTypes;
    std::unordered_map<std::uint16_t, PkgHandler> m_arrHandler;
    std::vector<std::uint16_t> m_order;
};
