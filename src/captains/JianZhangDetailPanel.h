#pragma once
// The captain card: one captain's portrait, rank and level, values, skills with their conditions,
// promotion bonuses, pieces toward the next promotion, the ship it serves on and its description.
// Mode 1 shows an owned captain with the buttons to promotion and level-up; any other mode shows
// the captain's row at rank 1 and level 1 with one button that closes.

#include "frame/LayoutLoader.h"
#include "toolkit/SinglePanel.h"

#include <memory>

namespace engine {
class ProgressBar;
}

class JianZhangDetailPanel : public SinglePanel<JianZhangDetailPanel> {
public:
    static constexpr const char* LAYOUT = "panel_jianzhangdetail";
    static constexpr const char* CONTENT = "jianzhangdetail_item";
    // The opener and the third value are accepted and not read.
    static void open(int opener, int mode, int third, int captainId);
    static void Fresh();
    static void CloseWindow();
    engine::Node* content() const { return m_content.get(); }
    // An owned-mode card whose captain the list does not hold yet draws the row at rank 1 and
    // level 1 with both growth buttons off, and asks for the list.
    bool waitingForList() const { return m_waiting; }

private:
    friend SinglePanel;
    void closing() override;
    JianZhangDetailPanel(int mode, int captainId);
    void draw();

    int m_mode;
    int m_id;
    bool m_waiting = false;
    std::shared_ptr<LayoutLoader::Group> m_content;
    std::shared_ptr<engine::Node> m_holder;  // what the scroll area drags; holds the content
    std::shared_ptr<engine::ProgressBar> m_bar;
};
