#pragma once
// The two shared rules popups that feature screens open from their help buttons. Both are
// level-3 stacked panels (the calling screen stays visible beneath) that close with their
// close button or a tap outside; one open instance per class, a second open is ignored.
//   ActivityYaoQingDescPanel: kinds 1 to 7, a title and several paragraphs at fixed offsets,
//                             dragged vertically and springing back.
//   ChristmasTreeDesPanel:    kinds 1 to 8, a title and one long text in a scrolling list.
// A kind outside its range shows the layout's placeholder title and no text.

#include "engine/Label.h"
#include "toolkit/List.h"
#include "toolkit/SinglePanel.h"

#include <memory>
#include <string>
#include <vector>

class ActivityYaoQingDescPanel : public SinglePanel<ActivityYaoQingDescPanel> {
public:
    struct Paragraph {
        const char* key;
        float offset;
    };
    struct Kind {
        const char* title;
        std::vector<Paragraph> paragraphs;
    };
    // The texts of a kind, or null outside 1 to 7.
    static const Kind* kind(int kind);

    // The new popup, or null while one is open.
    static ActivityYaoQingDescPanel* open(int kind) { return openOne(kind); }
    // A screen's rules link (toolkit/TextLink.h): the text "panel_atlas_main_panel_desc_show_text_1"
    // in light blue, underlined 2 below by "_2"; a touch released on the text opens the kind while
    // the owner is open. Returns the text.
    static engine::Node* addLink(const BasePanel& owner, engine::Node* parent, int kind, engine::Vec2 at,
                                 engine::Vec2 anchor = {0.5f, 0.5f}, const char* firstName = "rules_link",
                                 const char* secondName = "rules_line", int z = 0);
    // The node holding the paragraph blocks.
    engine::Node* holder() const { return m_holder.get(); }

private:
    friend SinglePanel;
    explicit ActivityYaoQingDescPanel(int kind);
    std::shared_ptr<engine::Node> m_holder;
};

class ChristmasTreeDesPanel : public SinglePanel<ChristmasTreeDesPanel> {
public:
    struct Kind {
        const char* title;
        const char* text;
        float cellHeight;
    };
    // The texts of a kind, or null outside 1 to 8.
    static const Kind* kind(int kind);

    // The new popup, or null while one is open.
    static ChristmasTreeDesPanel* open(int kind) { return openOne(kind); }
    List* list() const { return m_list.get(); }
    int kindCode() const { return m_kind; }

private:
    friend SinglePanel;
    explicit ChristmasTreeDesPanel(int kind);
    void closing() override;
    int m_kind;
    std::vector<std::string> m_texts;
    std::shared_ptr<List> m_list;
};

// The paragraph popup is not a listed module: it shares its file and its load time with the
// scrolling one, whose row of the module list loads both.
namespace RulesPopups {
void load();
// Places the text label of a one-text cell (the layouts "campBattleDescLite" and
// "globalCampBattleDescLite") so that its text reads from the top of a cell `cellHeight` high,
// whose centre is the cell's origin.
void readFromTop(engine::Label* label, float cellHeight);
// The height of such a cell of the layout that shows `text`: the text's own, at least a line. A
// cell taller than its text lets its list rest at an end that shows nothing of it, and a cell
// shorter than its text leaves the text's foot out of reach.
float textCellHeight(const std::string& layout, const std::string& text, float fallback);
}  // namespace RulesPopups
