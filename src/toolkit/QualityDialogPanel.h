#pragma once
// The quality choice dialog ("alert_quality_resolve"), one for every screen that picks by quality
// (the parts' resolve by quality, the medal upgrade's choice, the shipyard's research filter): four
// check-box rows for the grades 4 to 1 (quality_a to quality_d), unticked when it opens. A touch
// that ends on a row toggles its box and plays the button sound. Confirm closes the dialog and
// hands on the ticked grades in the order 4, 3, 2, 1 (a list that may be empty); cancel closes it
// and hands on nothing. A level-3 popup: the screen below stays visible. One at a time.

#include "toolkit/SinglePanel.h"

#include <functional>
#include <vector>

namespace engine {
class CheckBox;
}

class QualityDialogPanel : public SinglePanel<QualityDialogPanel> {
public:
    static constexpr const char* LAYOUT = "alert_quality_resolve";

    // The locale keys of the title and the two buttons, which each opener gives.
    struct Texts {
        const char* introduce;
        const char* confirm;
        const char* cancel;
    };
    using Confirm = std::function<void(const std::vector<int>& qualities)>;
    // Asked on every toggle that would tick a grade; false leaves it unticked.
    using CanSelect = std::function<bool(int quality)>;

    static void open(Texts texts, Confirm onConfirm, CanSelect canSelect = {});
    // A touch on the row of the grade (4, 3, 2, 1).
    void toggleRow(int quality);
    bool checked(int quality) const;
    void confirm();

private:
    friend SinglePanel;
    QualityDialogPanel(Texts texts, Confirm onConfirm, CanSelect canSelect);
    void closing() override;
    engine::CheckBox* box(int quality) const;

    Confirm m_confirm;
    CanSelect m_canSelect;
};
