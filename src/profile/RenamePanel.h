#pragma once
// The rename popup: the player types or draws a new name for an owned ship (mode 1) or for the
// role (mode 2) and confirms. The name's form is checked here; the server decides, takes a name
// card or diamonds, and answers with a result code that becomes a toast.

#include "ships/ShipOptData.h"
#include "toolkit/SinglePanel.h"

#include "engine/Widgets.h"

#include <memory>
#include <optional>
#include <string>

class RenamePanel : public SinglePanel<RenamePanel> {
public:
    static constexpr const char* LAYOUT = "panel_rename";
    static constexpr int MODE_SHIP = 1;
    static constexpr int MODE_ROLE = 2;  // any mode but 1 behaves as this one
    static constexpr int SHIP_CARD = 1011;
    static constexpr int ROLE_CARD = 1145;
    static constexpr int kNameLength = 16;
    // A role name list that gives one name would redraw it forever: the dice gives up after
    // this many draws and keeps the repeated name.
    static constexpr int DICE_TRIES = 20;

    // What the last check or draw made of the box's text.
    enum class Verdict { Unfit, Ok, Forbidden };

    // Nothing while one is open; a ship screen without its ship does not open.
    static void open(ShipOptData::Ptr ship, int mode);
    // The toast of a reply's result code (code 0 also closes the open screen), open or not.
    static void Wind_Words(int res);
    // The toast of the open screen's own verdict.
    static void Wind_Words();
    // The dice.
    static void repeat_name_check();

    engine::EditBox* editBox() const { return m_edit.get(); }
    Verdict verdict() const { return m_verdict; }
    int mode() const { return m_mode; }
    const std::string& lastDrawn() const { return m_lastDrawn; }

private:
    friend SinglePanel;
    void closing() override;
    RenamePanel(ShipOptData::Ptr ship, int mode);
    bool shipMode() const { return m_mode == MODE_SHIP; }
    void fillLines();
    void onConfirm();
    std::string draw() const;

    ShipOptData::Ptr m_ship;
    int m_mode = MODE_ROLE;
    std::shared_ptr<engine::EditBox> m_edit;
    Verdict m_verdict = Verdict::Unfit;
    std::string m_lastDrawn;
};
