#pragma once
// The portrait and name of a new role: the camp's four portraits in a row that slides sideways,
// a random name the dice draws again, a typed name tested on the device, and the confirm that
// sends the role through the new-role controller.

#include "toolkit/SinglePanel.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class EditBox;
}

class ChoosePersonPanel : public SinglePanel<ChoosePersonPanel> {
public:
    // Opens the screen for the camp (a second request while it is open does nothing).
    static void open(int camp) { openOne(camp); }
    // The assigned-camp flag: true hides the back button and sends byweak true. Kept across
    // openings.
    static void setRandom(bool assigned);
    static bool random();
    static void Close() { close(); }
    // A tap on the portrait row at a screen point.
    static void onTap(float x, float y);

    // Result of the last name test.
    enum class NameState { Bad, Good, Banned };
    NameState nameState() const { return m_nameState; }
    const std::string& lastName() const { return m_lastName; }
    int headId() const { return m_head; }
    int camp() const { return m_camp; }
    engine::EditBox* nameBox() const { return m_box; }
    const std::vector<engine::Node::Ptr>& cells() const { return m_cells; }

    // Also clears the assigned-camp flag.
    static void load();

private:
    friend SinglePanel;
    explicit ChoosePersonPanel(int camp);
    void closing() override;
    void build();
    void buildRow();
    void drawName();
    void testTypedName();
    void select(size_t index);
    void confirm();

    int m_camp = 0;
    int m_head = 0;
    std::vector<engine::Node::Ptr> m_cells;
    NameState m_nameState = NameState::Bad;
    std::string m_lastName;
    engine::EditBox* m_box = nullptr;
    engine::Node::Ptr m_row;
};
