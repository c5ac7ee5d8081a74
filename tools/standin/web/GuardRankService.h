#pragma once
// The stand-in's weekly oil-field ranking: POST "top/defendoilfield/week/all" answers the week's
// list and "top/defendoilfield/week/personal" the asking player's own line, both as plain text:
// records ended by ";", their fields (the name, the place, Monday to Sunday, the total) each
// ended by ",". A test may script a path's status or whole body.

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace standin {

class GuardRankService {
public:
    struct Row {
        std::string name;
        int place = 0;
        std::vector<int> days;  // Monday to Sunday
        int total() const;
    };
    struct Reply {
        int status = 200;
        std::string body;
    };

    GuardRankService();
    // The week's rows in the order they are sent; the own line is the row of the uid's name, or
    // "not ranked" (place 0) when none is that player's.
    void setRows(std::vector<Row> rows);
    void setOwnName(std::string name);
    // A scripted status for one path ("/top/defendoilfield/week/all"); nothing: 200.
    void forceStatus(const std::string& path, std::optional<int> status);
    // A scripted whole body for one path; nothing: the rows decide.
    void forceBody(const std::string& path, std::optional<std::string> body);

    Reply reply(const std::string& path);

private:
    mutable std::mutex m_mutex;
    std::vector<Row> m_rows;
    std::string m_ownName;
    std::map<std::string, int> m_status;
    std::map<std::string, std::string> m_bodies;
};

}  // namespace standin
