#pragma once
// The new-ship popup: the ship a blueprint builds, a random name for it (a dice draws another),
// the check of the name the player types and the build request. It has no cancel: the reply to
// its build request closes it.

#include "login/LoginValidators.h"
#include "toolkit/SinglePanel.h"

#include <memory>
#include <string>

struct ShipRow;

namespace engine {
class EditBox;
}

class ShipyardShipGet : public SinglePanel<ShipyardShipGet> {
public:
    static constexpr const char* LAYOUT = "shipyard_ship_get";

    // Nothing while one is open, or for a blueprint without a ship.
    static void open(int paperId);
    static void repeat_name_check();

    engine::EditBox* editBox() const { return m_edit.get(); }
    LoginSystem::NameCheck nameState() const { return m_state; }
    void onConfirm();

private:
    friend SinglePanel;
    void closing() override;
    ShipyardShipGet(const ShipRow& ship);
    void drawCard();
    void addParticles();

    const ShipRow* m_ship = nullptr;
    std::shared_ptr<engine::EditBox> m_edit;
    std::string m_randomName;
    LoginSystem::NameCheck m_state = LoginSystem::NameCheck::Ok;
};
