#pragma once
// The earlier form of the scrolling list: one item per line, no visible-region test, no
// programmatic scrolling, a looser tap rule and a slower elastic spring at the ends. Built on the
// scrolling list and differing from it where noted.

#include "toolkit/List.h"

namespace components {

class List : public ::List {
public:
    // The options of the scrolling list; cowCount and bottomEvent are not used.
    static std::shared_ptr<List> create(const ::List::Options& options);

    void initItems(int from, int to) override;
    // Binds the given item (else a pooled or new one) to the given record and places it on the
    // scroll axis; the other coordinate stays as the view has it.
    void setItem(std::shared_ptr<ListItem> item, const std::any& record, int index, bool atHead);
    // Re-binds the slots in place: nothing is removed and nothing settles.
    void updateCurrentItems() override;
    void updateItemAt(int index) override;
    // Changes the shown count; the page size stays.
    void setMaxDisplay(int n) override;
    bool onMoveEnd(bool force = false) override;
    void onTap(float x, float y) override;
    bool onTouch(engine::TouchPhase event, float x, float y, bool cancelled = false) override;
    void moveItem(float delta) override;

private:
    List() = default;
    float restCoordinate(int index) const;
};

}  // namespace components
