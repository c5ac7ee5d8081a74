#pragma once
// The plate over a ship on the battle scene: ship-type icon, the name in its quality colour and
// an HP bar that runs to the ship's share of hit points.

#include "battle/BattleShipOptData.h"
#include "engine/Label.h"
#include "engine/Widgets.h"

#include <memory>
#include <string>

class ViewUnitTitle : public std::enable_shared_from_this<ViewUnitTitle> {
public:
    using Ptr = std::shared_ptr<ViewUnitTitle>;
    static constexpr int NAME_TAG = 111;

    // Builds the plate, transparent for 1 s, then fading in while its bar fills. A plate that the
    // opening's zoom still holds past the window's edge then waits until it stands within it.
    static Ptr create(BattleShipOptData::Ptr data);
    ViewUnitTitle(const ViewUnitTitle&) = delete;
    ViewUnitTitle& operator=(const ViewUnitTitle&) = delete;

    // Runs the bar from the last shown percentage to the new one.
    void updateHP(int hp, int maxhp);
    // Shows or hides the ship-type icon only.
    void setNameVisible(bool show);
    // Players' ships: true shows the player's own ship name, false the class name.
    void ChangeShipName(bool flag);

    const std::shared_ptr<engine::Node>& container() const { return m_container; }
    const BattleShipOptData::Ptr& data() const { return m_data; }
    engine::Node* shipTypeIcon() const { return m_shipTypeIcon.get(); }
    engine::Label* nameLabel() const;
    engine::ProgressBar* progress() const { return m_progress.get(); }
    int progressTo() const { return m_progressTo; }

private:
    explicit ViewUnitTitle(BattleShipOptData::Ptr data);
    void build();
    std::string captainWrapped(const std::string& name) const;
    void replaceName(const std::string& text);
    // The plate's name and bar lie within the window (or the plate is on no running scene).
    bool inWindow();
    void fadeIn();

    BattleShipOptData::Ptr m_data;
    std::shared_ptr<engine::Node> m_container;
    std::shared_ptr<engine::Label> m_name;  // tagged NAME_TAG, in the clip of its box
    std::shared_ptr<engine::Node> m_shipTypeIcon;
    std::shared_ptr<engine::ProgressBar> m_progress;
    int m_progressTo = 0;
};
