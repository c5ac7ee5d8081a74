#pragma once
// The full-size ship picture: the model picture flies out of the card that was tapped to the
// centre of the screen and grows to its natural size while the backdrop fades in; the quality
// star and two particle effects decorate it. Any tap closes it and shows the card's picture
// again. One at a time, over the screen that opened it.

#include "engine/Geometry.h"
#include "toolkit/SinglePanel.h"

#include <memory>

struct ShipRow;

class BigShipPanel : public SinglePanel<BigShipPanel> {
public:
    static constexpr const char* LAYOUT = "panel_big_ship";
    static constexpr double FLIGHT_SECONDS = 0.5;

    // The ship row (its quality and model are read), the world position of the opener's picture
    // node, the offset from there to the screen centre (not used), the node itself (hidden by the
    // opener) and the scale of the opener's picture. Nothing while one is open.
    static void open(const ShipRow& ship, engine::Vec2 start, engine::Vec2 offset, engine::Node* source, float scale);
    static void ShowShipImg();
    static engine::Node* getPanel();

    // The flying picture (tests read its scale and place).
    engine::Sprite* picture() const { return m_picture; }

private:
    friend SinglePanel;
    void closing() override;
    BigShipPanel(const ShipRow& ship, engine::Vec2 start, float scale, engine::Node* source);
    void showSource();

    std::weak_ptr<engine::Node> m_source;
    engine::Sprite* m_picture = nullptr;
};
