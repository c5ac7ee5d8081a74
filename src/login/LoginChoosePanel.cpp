/*
 * Shows the roles of a login answer in the server list's layout: a title, then one cell per entry,
 * each button bound to the index of its entry. A press passes that entry to
 * LoginSystem::HefuFunction and closes the panel. Closing empties the list and makes the login
 * screen visible again.
 */
#include "login/LoginChoosePanel.h"

#include "engine/Label.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/ContentSlider.h"
#include "frame/LayoutLoader.h"
#include "login/LoginSystem.h"
#include "login/LoginUI.h"
#include "login/ServerChoosePanel.h"
#include "toolkit/LoadingFrame.h"

#include <memory>
#include <string>

using Config_LocaleText::lang;

namespace {

// Accepts an id sent as a number or as text: 7 and "7" both give "7", and 1.5 gives "1.5". A
// missing key or any other type gives "", so an odd entry still gets a cell.
std::string asText(const nlohmann::json& entry, const char* key) {
    auto it = entry.find(key);
    if (it == entry.end()) return "";
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<long long>());
    if (it->is_number()) return it->dump();
    return "";
}

}  // namespace

void LoginChoosePanel::open(const nlohmann::json& entries) {
    // Anything but an array becomes an empty list, which shows the title alone.
    openOne(entries.is_array() ? entries : nlohmann::json::array());
}

LoginChoosePanel::LoginChoosePanel(nlohmann::json entries)
    : SinglePanel("panel_server_choose", 0, {"server_choose_item/server_choose_item"}), m_entries(std::move(entries)) {
    setShadowClose(false);
    LoadingFrame_Hide();
    // The choice has no way out but a choice: the server list's close button stays hidden.
    if (engine::Node* close = getChild("btn_close")) close->setVisible(false);
    initPanel();
}

void LoginChoosePanel::initPanel() {
    engine::Node* content = need("huadong");
    if (!content || !content->parent()) return;
    // need gives a bare pointer, while m_content has to share ownership. The parent's child list
    // holds the owning pointer, so it is looked up there.
    for (const auto& c : content->parent()->children())
        if (c.get() == content) m_content = c;
    const float width = content->parent()->contentSize().width;

    m_content->addChild(ServerCells::title(lang("panel_LoginChoosePanel_title_1"), 0, width));
    // The cells count from below the title, hence the negative start.
    const float top = -ServerCells::TITLE_HEIGHT;
    const std::string cellPath = std::string(Config::LAYOUT_PATH) + "server_choose_item";
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const nlohmann::json& e = m_entries[i];
        auto cell = LayoutLoader::load(cellPath);
        engine::Node* shown = ServerCells::showOnly(*cell, "");
        if (shown) {
            if (auto* l = toolkit::findWidget<engine::Label>(shown, "txt_name"))
                l->setString(asText(e, "region") + lang("panel_LoginChoose_txt_1") + asText(e, "name"));
            if (auto* b = toolkit::findWidget<engine::Button>(shown, "btn"))
                onClicked(b, [this, i] { onChoose(i); });
        }
        ServerCells::place(*cell, static_cast<int>(i), top, width);
        m_content->addChild(cell);
        m_cells.push_back(cell);
    }

    m_content->setPosition(m_content->position().x, 0);
    // The guarded callback takes no arguments, so the slider's coordinates reach it through this
    // shared point: written first, then read by the call.
    auto point = std::make_shared<engine::Vec2>();
    auto rest = guard([this, point] { setHuadongPosition(point->x, point->y); });
    utils::SliderOwner owner;
    owner.setHuadongPosition = [point, rest](float x, float y) {
        *point = {x, y};
        rest();
    };
    utils::registerContentSlider(m_content, 30, 2, std::move(owner));
}

void LoginChoosePanel::onChoose(size_t index) {
    // closing replaces the entries with an empty array, so an index pressed after that is out of
    // range and ignored.
    if (index >= m_entries.size()) return;
    // A copy, since a reference into m_entries would dangle if the panel closed during the call
    // below.
    const nlohmann::json entry = m_entries[index];
    LoginSystem::HefuFunction(entry);
    closePanel();
}

void LoginChoosePanel::setHuadongPosition(float x, float y) {
    m_posX = x;
    m_posY = y;
}

void LoginChoosePanel::closing() {
    if (m_content) m_content->removeAllChildren();
    m_content.reset();
    m_cells.clear();
    m_entries = nlohmann::json::array();
    LoginUI::Visibale(true);
}
