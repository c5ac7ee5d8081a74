/*
 * Writes the weekly ranking as text from a list of rows that starts with built-in defaults.
 * reply() takes status and body separately: a scripted status does not replace the body, and a
 * scripted body keeps status 200 unless that is scripted too. The mutex guards the rows, the own
 * name and both script maps.
 */
#include "GuardRankService.h"

#include <numeric>

namespace standin {

namespace {
constexpr const char* kAll = "/top/defendoilfield/week/all";

// Missing days are written as 0. Keep days to at most seven values, since total() adds up the
// whole vector while seven are printed.
std::string line(const GuardRankService::Row& r) {
    std::string out = r.name + "," + std::to_string(r.place) + ",";
    for (int d = 0; d < 7; ++d) out += std::to_string(d < static_cast<int>(r.days.size()) ? r.days[static_cast<std::size_t>(d)] : 0) + ",";
    return out + std::to_string(r.total()) + ",";
}
}  // namespace

int GuardRankService::Row::total() const { return std::accumulate(days.begin(), days.end(), 0); }

GuardRankService::GuardRankService() {
    // Eight defenders, sent best last so that the client's own ordering shows.
    const char* names[] = {"Mira Vance", "Old Harlan", "Juno Reyes", "Tess Marlow", "Ivo Brandt", "Lena Ortiz", "Silas Crane", "Rook Adler"};
    for (int i = 8; i >= 1; --i) {
        Row r;
        r.name = names[i - 1];
        r.place = i;
        // Place 1 gets 29 down to 23, a total of 182; place 8 gets 22 down to 16, a total of 133.
        for (int d = 0; d < 7; ++d) r.days.push_back(30 - i - d);
        m_rows.push_back(r);
    }
}

void GuardRankService::setRows(std::vector<Row> rows) {
    std::lock_guard lock(m_mutex);
    m_rows = std::move(rows);
}

void GuardRankService::setOwnName(std::string name) {
    std::lock_guard lock(m_mutex);
    m_ownName = std::move(name);
}

void GuardRankService::forceStatus(const std::string& path, std::optional<int> status) {
    std::lock_guard lock(m_mutex);
    if (status) m_status[path] = *status;
    else m_status.erase(path);
}

void GuardRankService::forceBody(const std::string& path, std::optional<std::string> body) {
    std::lock_guard lock(m_mutex);
    if (body) m_bodies[path] = std::move(*body);
    else m_bodies.erase(path);
}

GuardRankService::Reply GuardRankService::reply(const std::string& path) {
    std::lock_guard lock(m_mutex);
    Reply out;
    if (auto it = m_status.find(path); it != m_status.end()) out.status = it->second;
    if (auto it = m_bodies.find(path); it != m_bodies.end()) {
        out.body = it->second;
        return out;
    }
    // Any other path gets the own line.
    if (path == kAll) {
        for (const Row& r : m_rows) out.body += line(r) + ";";
        return out;
    }
    Row own;
    own.name = m_ownName;
    // The loop runs on after a match, so the last row with the name counts. Without a match the
    // fresh row stays: the name, place 0 and zeros throughout.
    for (const Row& r : m_rows)
        if (!m_ownName.empty() && r.name == m_ownName) own = r;
    out.body = line(own);
    return out;
}

}  // namespace standin
