/*
 * Turns the server answer into a sorted two-column list and stores the player's choice. The
 * constructor sorts the servers, refreshRecent() brings the stored recent ones up to date from
 * them, and build() lays out both sections from the top down with a running y. The cells' own
 * buttons are switched off: the content slider reports taps as points, and onTap() finds the cell
 * under the point. choose() writes the chosen server to the login store, refreshes the login
 * screen and closes the panel, and closing() makes that screen visible again.
 */
#include "login/ServerChoosePanel.h"

#include "engine/Label.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/ContentSlider.h"
#include "frame/Convert.h"
#include "frame/LayoutLoader.h"
#include "frame/Utils.h"
#include "login/LoginAccounts.h"
#include "login/LoginUI.h"
#include "platform/Log.h"

#include <algorithm>
#include <memory>
#include <string>

using Config_LocaleText::lang;

namespace {

// Id "12" and name "Harbour" give "12", the localized region word, a long dash and "Harbour".
std::string cellText(const std::string& id, const std::string& name) {
    return id + lang("panel_login_regeion") + "\u2014" + name;
}

}  // namespace

// --- cells ------------------------------------------------------------------------------------

namespace ServerCells {

// Goes through all three groups even after a match, because the other two have to be hidden. The
// result is null when the layout lacks the wanted group; state "3" or "" selects btn_noraml.
engine::Node* showOnly(engine::Node& cell, const std::string& state) {
    const char* shown = state == "1" ? "btn_green" : state == "2" ? "btn_red" : "btn_noraml";
    engine::Node* result = nullptr;
    for (const char* name : {"btn_green", "btn_red", "btn_noraml"}) {
        engine::Node* b = toolkit::findWidget(&cell, name);
        if (!b) continue;
        b->setVisible(std::string_view(name) == shown);
        if (std::string_view(name) == shown) result = b;
    }
    return result;
}

engine::Size cellSize() {
    auto cell = LayoutLoader::load(std::string(Config::LAYOUT_PATH) + "server_choose_item");
    engine::Node* b = toolkit::findWidget(cell.get(), "btn_noraml");
    engine::Size s = b ? b->contentSize() : engine::Size{};
    // A missing or empty button falls back to a usual size; with a height of 0 the rows would lie
    // only 10 apart, on top of each other.
    if (s.width <= 0 || s.height <= 0) s = {360, 70};
    return s;
}

// Two columns, even numbers left and odd ones right, 30 apart; the position is the middle of the
// cell's slot. With 360 x 70 cells, a width of 800 and top -40, cell 3 is in row 1 on the right: x
// = 400 + 195 = 595, y = -40 - 80 - 35 = -155.
void place(engine::Node& cell, int i, float top, float contentWidth) {
    const engine::Size s = cellSize();
    const float dx = s.width / 2 + 15;
    const int row = i / 2;
    const float x = contentWidth / 2 + (i % 2 == 0 ? -dx : dx);
    const float y = top - row * (s.height + 10) - s.height / 2;
    cell.setPosition(x, y);
}

// Uses the same row step as place(), and the two must change together or the next section overlaps
// this one. Five cells of height 70 take three rows, so 240.
float sectionHeight(size_t count) {
    if (count == 0) return 0;
    const engine::Size s = cellSize();
    const size_t rows = (count + 1) / 2;
    return rows * (s.height + 10);
}

engine::Node::Ptr title(const std::string& text, float top, float contentWidth) {
    auto l = engine::Label::create(text, std::string(Config::RES_FONT_UI_PATH), 18, {contentWidth, TITLE_HEIGHT},
                                   engine::TextAlign::Center, engine::VerticalAlign::Center);
    // Anchored at its upper left corner, so the label hangs down from top and fills exactly
    // TITLE_HEIGHT.
    l->setAnchorPoint({0, 1});
    l->setPosition(0, top);
    return l;
}

}  // namespace ServerCells

// --- the screen ---------------------------------------------------------------------------------

bool comps(const RegionRecord& a, const RegionRecord& b) { return a.regionId > b.regionId; }

// Content that is no array still opens the panel, with no servers, and returns true. Entries that
// are no objects are skipped.
bool ServerChoosePanel::open(const nlohmann::json& content) {
    std::vector<RegionRecord> servers;
    bool bad = false;
    if (content.is_array()) {
        for (const auto& e : content) {
            if (!e.is_object()) continue;
            RegionRecord r;
            // Reads one member as an int. Absent members and other kinds give 0, and text is
            // converted; only a number that does not fit an int raises the flag.
            auto num = [&](const char* k) -> int {
                auto it = e.find(k);
                if (it == e.end()) return 0;
                if (it->is_number()) {
                    const std::optional<int> v = utils::jsonInt(*it);
                    if (!v) bad = true;
                    return v.value_or(0);
                }
                if (it->is_string()) return Convert::intOr(it->get<std::string>());
                return 0;
            };
            r.regionId = num("regionId");
            r.regionState = num("regionState");
            if (auto it = e.find("regionName"); it != e.end() && it->is_string()) r.regionName = it->get<std::string>();
            servers.push_back(std::move(r));
        }
    }
    // Tested after the loop, so one such number rejects the whole list, including the entries that
    // were read well.
    if (bad) {
        platform::Log::write("login: the server list holds a number out of range");
        return false;
    }
    open(std::move(servers));
    return true;
}

void ServerChoosePanel::open(std::vector<RegionRecord> servers) { openOne(std::move(servers)); }

ServerChoosePanel::ServerChoosePanel(std::vector<RegionRecord> servers)
    : SinglePanel("panel_server_choose", 0, {"server_choose_item/server_choose_item"}), m_servers(std::move(servers)) {
    setShadowClose(false);
    // Must precede initPanel(), which lays the cells out in this order. Being stable, the sort
    // keeps servers with equal ids in the order of the answer.
    std::stable_sort(m_servers.begin(), m_servers.end(), comps);
    initPanel();
    // Only a choice closes a list of servers; one with nothing to choose would hold the player
    // for good, so it closes as panels do: by its close button or a tap outside it.
    const bool nothingToChoose = m_recentCells.empty() && m_serverCells.empty();
    setShadowClose(nothingToChoose);
    if (auto* close = need<engine::Button>("btn_close")) {
        close->setVisible(nothingToChoose);
        onClicked(close, [this] { closePanel(); });
    }
}

void ServerChoosePanel::initPanel() {
    engine::Node* content = need("huadong");
    // need() gives a plain pointer, but the panel wants to share ownership of the content node, so
    // the owning pointer is looked up among the parent's children.
    if (content && content->parent()) {
        for (const auto& c : content->parent()->children())
            if (c.get() == content) m_content = c;
    }
    // Before build(), which draws m_recent.
    refreshRecent();
    build();
}

// Takes name and state for each recent server from the current list and saves the result. A stored
// "7" named "Old" with state "1" becomes "New" and "2" if the list now says so; a server absent
// from the list, or an id that is no whole number, keeps its stored values.
void ServerChoosePanel::refreshRecent() {
    m_recent.clear();
    std::vector<LoginSystem::ServerRecord> stored = LoginSystem::recentServers();
    // Pads a short list with blank records, or cuts a long one, to the fixed length; build() skips
    // the blank ones.
    stored.resize(LoginSystem::RECENT_SERVERS);
    for (auto& r : stored) {
        if (const auto id = Convert::asWhole(r.id)) {
            auto it = std::find_if(m_servers.begin(), m_servers.end(),
                                   [&](const RegionRecord& s) { return s.regionId == *id; });
            if (it != m_servers.end()) {
                r.name = it->regionName;
                r.state = std::to_string(it->regionState);
            }
        }
        m_recent.push_back({r.id, r.name, r.state});
    }
    LoginSystem::writeRecentServers(stored);
}

void ServerChoosePanel::build() {
    if (!m_content) return;
    const float width = m_content->parent()->contentSize().width;
    const std::string cellPath = std::string(Config::LAYOUT_PATH) + "server_choose_item";
    // The y where the next item starts. It falls from 0: with a recent title and two recent cells
    // of height 70 it goes 0, -40, -120, and after the second title -160.
    float top = 0;

    // Captures top by reference, so each cell is placed from the section start in force at the
    // time of the call.
    auto addCell = [&](std::vector<Cell>& into, int index, const std::string& id, const std::string& name,
                       const std::string& state) {
        auto cell = LayoutLoader::load(cellPath);
        engine::Node* shown = ServerCells::showOnly(*cell, state);
        if (shown) {
            if (auto* l = toolkit::findWidget<engine::Label>(shown, "txt_name")) l->setString(cellText(id, name));
            // The slider handles touches, so the inner button serves as a picture only.
            if (auto* b = toolkit::findWidget<engine::Button>(shown, "btn")) b->setEnabled(false);
        }
        ServerCells::place(*cell, index, top, width);
        m_content->addChild(cell);
        into.push_back({cell, shown, id, name, state});
    };

    if (!m_recent.empty() && !m_recent.front().id.empty()) {
        auto t = ServerCells::title(lang("panel_serverchoose_title_1"), top, width);
        m_content->addChild(t);
        m_titles.push_back(t);
        top -= ServerCells::TITLE_HEIGHT;
    }
    int n = 0;
    // The counter advances only for cells that are drawn, so blank records leave no holes in the
    // grid.
    for (const Recent& r : m_recent) {
        if (r.id.empty()) continue;
        addCell(m_recentCells, n++, r.id, r.name, r.state);
    }
    top -= ServerCells::sectionHeight(m_recentCells.size());

    auto t = ServerCells::title(lang("panel_serverchoose_title_2"), top, width);
    m_content->addChild(t);
    m_titles.push_back(t);
    top -= ServerCells::TITLE_HEIGHT;
    n = 0;
    for (const RegionRecord& s : m_servers)
        addCell(m_serverCells, n++, std::to_string(s.regionId), s.regionName, std::to_string(s.regionState));

    m_content->setPosition(m_content->position().x, 0);
    // The slider's calls are cut when the screen closes.
    auto point = std::make_shared<engine::Vec2>();
    auto tap = guard([this, point] { onTap(point->x, point->y); });
    auto rest = guard([this, point] { setHuadongPosition(point->x, point->y); });
    utils::SliderOwner owner;
    owner.onTap = [point, tap](float x, float y) {
        *point = {x, y};
        tap();
    };
    owner.setHuadongPosition = [point, rest](float x, float y) {
        *point = {x, y};
        rest();
    };
    utils::registerContentSlider(m_content, 30, 2, std::move(owner));
}

// Recent cells are searched first, and the first hit ends the search. A point between cells, or
// over a cell with no shown button, does nothing.
void ServerChoosePanel::onTap(float x, float y) {
    const engine::Vec2 p{x, y};
    for (const auto* list : {&m_recentCells, &m_serverCells}) {
        for (const Cell& c : *list) {
            if (!c.button) continue;
            if (c.button->cascadeBoundingBox().containsPoint(p)) {
                const Cell chosen = c;  // closing clears the lists
                choose(chosen);
                return;
            }
        }
    }
}

void ServerChoosePanel::setHuadongPosition(float x, float y) {
    m_posX = x;
    m_posY = y;
}

void ServerChoosePanel::choose(const Cell& cell) {
    LoginSystem::set(LoginSystem::REGION, cell.id);
    LoginSystem::set(LoginSystem::REGIONNAME, cell.name);
    LoginSystem::set(LoginSystem::REGIONSTATE, cell.state);
    // After the three values are stored, so the login screen shows the new server and not a mix of
    // old and new.
    LoginUI::refresh();
    closePanel();
}

// Runs however the panel closes, with or without a choice. The cells hold plain button pointers
// into the removed nodes, so the lists are emptied together with the content.
void ServerChoosePanel::closing() {
    if (m_content) m_content->removeAllChildren();
    m_content.reset();
    m_recentCells.clear();
    m_serverCells.clear();
    m_titles.clear();
    m_recent.clear();
    m_servers.clear();
    LoginUI::Visibale(true);
}
