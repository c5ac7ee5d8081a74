#pragma once
// The ship card by ship id: what a ship of a kind is like before the player owns it, filled from
// its table row alone as newly built at level 1, with a close button only. Opened over the
// screen that offers the ship (a reward, a prize, a build), which stays visible below it.

#include "toolkit/SinglePanel.h"

#include <memory>

struct ShipRow;
namespace LayoutLoader {
class Group;
}

class ShopSpyShipDitlPanel : public SinglePanel<ShopSpyShipDitlPanel> {
public:
    // Nothing while one is open, or for an id the ship table lacks (logged).
    static void open(int shipId);

    void update();
    void onTap(float x, float y);
    LayoutLoader::Group* sheet() const { return m_sheet.get(); }
    const ShipRow& row() const { return *m_row; }

private:
    friend SinglePanel;
    void closing() override;
    explicit ShopSpyShipDitlPanel(const ShipRow& row);

    const ShipRow* m_row;
    std::shared_ptr<LayoutLoader::Group> m_sheet;
};
