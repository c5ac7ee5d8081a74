#pragma once
// The delivery-address form of the ship-model recharge event: the name, mobile number, QQ number
// and postal address the physical model is sent to, posted to the activity web service and kept
// in the device store once the service has taken them.

#include "toolkit/SinglePanel.h"

#include <array>
#include <string>

namespace engine {
class EditBox;
}

class PayInfoModelPanel : public SinglePanel<PayInfoModelPanel> {
public:
    // Device keys of the four entries (not tied to the account).
    static constexpr std::array<const char*, 4> kKeys{"userName", "userMobile", "userQQ", "userAddress"};

    // Does nothing while one is open.
    static void open() { openOne(); }

    bool editMode() const { return m_edit; }
    engine::EditBox* box(int i) const { return m_boxes[static_cast<size_t>(i)]; }

private:
    friend SinglePanel;
    PayInfoModelPanel();
    void showEdit();
    void showInfo();
    void onButton();
    void send();

    std::array<engine::EditBox*, 4> m_boxes{};
    std::array<std::string, 4> m_entries;
    bool m_edit = true;
};
