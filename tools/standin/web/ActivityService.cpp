/*
 * Answers activity requests from one record kept in memory. reply() looks first for a scripted
 * body, then for a scripted code, and lets the record decide only when the path has neither.
 * Claims change the record, so the same request can answer differently the second time. One mutex
 * guards the record and both script maps, and reply() holds it from the lookup to the change.
 */
#include "ActivityService.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace standin {

namespace {

std::optional<std::string> param(const ActivityService::Params& params, const std::string& key) {
    for (const auto& [k, v] : params)
        if (k == key) return v;
    return std::nullopt;
}

}  // namespace

void ActivityService::setRecord(Record r) {
    std::lock_guard lock(m_mutex);
    m_record = std::move(r);
}

ActivityService::Record ActivityService::record() const {
    std::lock_guard lock(m_mutex);
    return m_record;
}

void ActivityService::forceCode(const std::string& path, std::optional<int> code) {
    std::lock_guard lock(m_mutex);
    if (code) m_forced[path] = *code;
    else m_forced.erase(path);
}

void ActivityService::forceBody(const std::string& path, std::optional<std::string> body) {
    std::lock_guard lock(m_mutex);
    if (body) m_bodies[path] = *body;
    else m_bodies.erase(path);
}

std::string ActivityService::reply(const std::string& path, const Params& params) {
    std::lock_guard lock(m_mutex);
    Record& r = m_record;
    nlohmann::json j;
    // Reads the record at the moment of the call, so a branch that changes it must call this
    // afterwards for the reply to show the new values.
    const auto content = [&r] {
        return nlohmann::json{{"code", r.code},
                              {"cumulateDiamond", r.cumulateDiamond},
                              {"obtainDiamond", r.obtainDiamond},
                              {"noObtainDiamond", r.noObtainDiamond},
                              {"score", r.score},
                              {"scoreRewards", r.scoreRewards}};
    };
    if (const auto b = m_bodies.find(path); b != m_bodies.end()) return b->second;
    // A scripted code goes out without content and leaves the record as it was.
    if (const auto f = m_forced.find(path); f != m_forced.end()) {
        j["code"] = f->second;
        return j.dump();
    }
    if (path == "/inviteCode/get") {
        j["code"] = 0;
        j["content"] = content();
        j["content"]["inviteNum"] = r.inviteNum;
    } else if (path == "/inviteCode/bind") {
        // 0 bound; 24 the player's own or an empty code; 25 the account is bound already.
        const std::string code = param(params, "inviteCode").value_or("");
        if (r.bound) j["code"] = 25;
        else if (code.empty() || code == r.code) j["code"] = 24;
        else {
            r.bound = true;
            j["code"] = 0;
        }
    } else if (path == "/inviteCode/score") {
        // 0 taken; 26 taken before; 27 too few points or an unknown row.
        int id = 0;
        try {
            // Text that is no number throws and leaves id at 0, a row the default points table
            // lacks, so it answers 27.
            id = std::stoi(param(params, "scoreId").value_or("0"));
        } catch (...) {
        }
        const auto row = r.points.find(id);
        // With the default score of 120, rows 1 (50) and 2 (100) can be taken and row 3 (500)
        // answers 27. Taking a row spends no points.
        if (std::find(r.scoreRewards.begin(), r.scoreRewards.end(), id) != r.scoreRewards.end()) j["code"] = 26;
        else if (row == r.points.end() || row->second > r.score) j["code"] = 27;
        else {
            r.scoreRewards.push_back(id);
            j["code"] = 0;
            j["content"] = content();
        }
    } else if (path == "/inviteCode/diamond") {
        // 0 the rebate granted; 6 nothing to take.
        if (r.noObtainDiamond <= 0) j["code"] = 6;
        else {
            // Kept for the reply before the field is zeroed. By default 200 moves over:
            // obtainDiamond goes from 100 to 300 and nowObtainDiamond is the string "200".
            const long long now = r.noObtainDiamond;
            r.obtainDiamond += now;
            r.noObtainDiamond = 0;
            j["code"] = 0;
            j["content"] = content();
            j["content"]["nowObtainDiamond"] = std::to_string(now);
        }
    } else if (path == "/cdkey") {
        const std::string key = param(params, "key").value_or("");
        // The code is worked out before the insert; the other way round, the first use would
        // already answer 12.
        j["code"] = !r.giftCodes.count(key) ? 11 : r.redeemed.count(key) ? 12 : 0;
        if (r.giftCodes.count(key)) r.redeemed.insert(key);
    } else {
        j["code"] = 0;
    }
    return j.dump();
}

}  // namespace standin
