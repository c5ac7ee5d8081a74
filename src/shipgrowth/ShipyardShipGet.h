#pragma once
// The new-ship popup: the ship a blueprint builds, a random name for it (a dice draws another),
// the check of the name the player types and the build request. It has no cancel: the reply to
// its build request closes it.

#include "login/LoginValidators.h"
#include "toolkit/BasePanel.h"

#include <memory>
#include <string>

struct ShipRow;

namespace engine {
class EditBox;
}

class ShipyardShipGet : public BasePanel {
public:
    static constexpr const char* LAYOUT = "shipyard_ship_get";
    // The dice draws at most this many names looking for a new one, then keeps the name it has.
    static constexpr int DICE_TRIES = 20;

    // Nothing while one is open, or for a blueprint without a ship.
    static void open(int paperId);
    static void close();
    static void repeat_name_check();
    static ShipyardShipGet* instance() { return s_open; }
    static void load();

    void closePanel() override;
    engine::EditBox* editBox() const { return m_edit.get(); }
    LoginSystem::NameCheck nameState() const { return m_state; }
    void onConfirm();

private:
    ShipyardShipGet(const ShipRow& ship);
    void drawCard();
    void addParticles();

    static ShipyardShipGet* s_open;
    const ShipRow* m_ship = nullptr;
    std::shared_ptr<engine::EditBox> m_edit;
    std::string m_randomName;
    LoginSystem::NameCheck m_state = LoginSystem::NameCheck::Ok;
};
