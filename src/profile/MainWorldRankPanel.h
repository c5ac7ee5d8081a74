#pragma once
// The campaign star ranking: the best players by stars won in the normal (type 2) or special
// (type 3) campaign, at most 50, under the player's own place and stars. The campaign map's rank
// button asks for a list and arms the open flag; every list of type 2 or 3 replaces the kept
// place, stars and rows, and opens the screen only while the flag is armed.

#include "toolkit/SinglePanel.h"

#include "common.pb.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class List;

class MainWorldRankPanel : public SinglePanel<MainWorldRankPanel> {
public:
    static constexpr const char* LAYOUT = "main_world_rank";
    static constexpr const char* ROW = "main_world_rank_item";
    static constexpr int LIMIT = 50;
    static constexpr int MEDAL_LEVEL = 35;
    static constexpr float ROW_WIDTH = 890, ROW_HEIGHT = 113;
    // A ranking row's place: the picture of places 1 to 10 in "level_img", else the number in
    // "level_comment"; the row background of places 1, 2, 3 and the rest. The oil-field ranking
    // draws its rows with it too.
    static void placeMark(engine::Node* row, int rank);

    // Nothing kept, flag down, nothing open; takes the two campaign rankings' routes.
    static void load();

    // The campaign map's rank button: DceRankList of the type, and the flag armed.
    static void request(int type);
    static void setOpenFlag(bool on);
    static bool openFlag();
    // The reply of type 2 or 3: keeps its place, stars and first 50 rows, then opens the screen
    // of its type when the flag is armed (and lowers it).
    static void onRankList(const DseRankList& reply);

    static void setRank(int rank);
    static void setScore(int score);
    static void setRankList(const google::protobuf::RepeatedPtrField<RankPlayer>& list);
    static int rank();
    static int score();
    static const std::vector<RankPlayer>& rankList();

    // Nothing while one is open.
    static void open(int type) { openOne(type); }
    static void closePanelOnClick() { close(); }

    int type() const { return m_type; }
    // The rows on show: the kept ones as they were when the screen opened.
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    List* list() const { return m_list.get(); }

private:
    friend SinglePanel;
    explicit MainWorldRankPanel(int type);
    void closing() override;
    void addItemToList();
    static void onMedal();

    int m_type = 0;
    std::vector<RankPlayer> m_rows;  // the kept rows as they were when the screen opened
    std::shared_ptr<List> m_list;
};
