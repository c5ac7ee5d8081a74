#pragma once
// The server list: the player's recent servers (up to six, from the device store) and every
// server of the "region/find" answer, greatest id first. A tap on a server makes it the chosen
// one, refreshes the login screen and closes the list.

#include "toolkit/SinglePanel.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

struct RegionRecord {
    int regionId = 0;
    std::string regionName;
    int regionState = 0;
};

// True when a has the greater regionId.
bool comps(const RegionRecord& a, const RegionRecord& b);

class ServerChoosePanel : public SinglePanel<ServerChoosePanel> {
public:
    // Opens the list unless it is open already.
    static void open(std::vector<RegionRecord> servers);
    // The `content` list of the answer: objects with regionId, regionName and regionState; a
    // member of the wrong kind reads as 0 or "". A number that is no int (1e30, 2.5) makes the
    // answer a bad one: false, and nothing opens.
    static bool open(const nlohmann::json& content);

    // Chooses the server under a screen point, if any.
    void onTap(float x, float y);
    void setHuadongPosition(float x, float y);

    struct Cell {
        engine::Node::Ptr node;
        engine::Node* button = nullptr;  // the shown one of the three
        std::string id, name, state;
    };
    const std::vector<Cell>& recentCells() const { return m_recentCells; }
    const std::vector<Cell>& serverCells() const { return m_serverCells; }

private:
    friend SinglePanel;
    explicit ServerChoosePanel(std::vector<RegionRecord> servers);
    void closing() override;
    void initPanel();
    void refreshRecent();
    void build();
    void choose(const Cell& cell);

    std::vector<RegionRecord> m_servers;
    struct Recent {
        std::string id, name, state;
    };
    std::vector<Recent> m_recent;
    engine::Node::Ptr m_content;
    std::vector<Cell> m_recentCells, m_serverCells;
    std::vector<engine::Node::Ptr> m_titles;
    float m_posX = 0, m_posY = 0;
};

// Helpers shared with the account choice: a cell of "server_choose_item" with one button shown.
namespace ServerCells {
// "1" green, "2" red, anything else the normal button. Returns the shown button group.
engine::Node* showOnly(engine::Node& cell, const std::string& state);
// Cell size from the layout.
engine::Size cellSize();
// Places cell number i (0-based within its section) of a section starting at top y; returns the
// y below the section.
void place(engine::Node& cell, int i, float top, float contentWidth);
float sectionHeight(size_t count);
// An 18-point title label at the top y.
engine::Node::Ptr title(const std::string& text, float top, float contentWidth);
inline constexpr float TITLE_HEIGHT = 40;
}  // namespace ServerCells
