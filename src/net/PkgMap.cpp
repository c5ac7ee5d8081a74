#include "net/PkgMap.h"

#include "platform/Log.h"

#include <string>

bool PkgMap::AddPkg(std::uint16_t id, std::unique_ptr<google::protobuf::Message> prototype) {
    if (m_arrIndex.count(id) != 0) {
        platform::Log::write("Already register Pakcage Type for " + std::to_string(id));
        return false;
    }
    if (!prototype) {
        platform::Log::write("cls is nil for type: " + std::to_string(id));
        return false;
    }
    m_arrTypes.emplace(prototype.get(), id);
    m_arrIndex.emplace(id, std::move(prototype));
    m_order.push_back(id);
    return true;
}

google::protobuf::Message* PkgMap::GetPkg(std::uint16_t id) const {
    auto it = m_arrIndex.find(id);
    return it == m_arrIndex.end() ? nullptr : it->second.get();
}

std::optional<std::uint16_t> PkgMap::GetPkgType(const google::protobuf::Message& message) const {
    auto it = m_arrTypes.find(&message);
    if (it == m_arrTypes.end()) return std::nullopt;
    return it->second;
}

bool PkgMap::SetPkgHandler(std::uint16_t id, PkgHandler handler) {
    if (m_arrHandler.count(id) != 0) {
        platform::Log::write("Already register Handler for Package " + std::to_string(id));
        return false;
    }
    m_arrHandler.emplace(id, std::move(handler));
    return true;
}

const PkgHandler* PkgMap::GetPkgHandler(std::uint16_t id) const {
    auto it = m_arrHandler.find(id);
    return it == m_arrHandler.end() ? nullptr : &it->second;
}
