#pragma once
// One building's view in the harbour: the node that takes its touches and the highlight picture
// shown while it is pressed. Without the harbour art the highlight's placeholder also stands in
// for the building at rest (standIn), over the box a touch opens it from.

#include "harbour/BuildingOptData.h"

#include "engine/Node.h"
#include "engine/Sprite.h"

class BaseBuildingDIO {
public:
    explicit BaseBuildingDIO(const BuildingRecord& record);

    const BuildingRecord& optData() const { return m_optData; }
    engine::Node* dio() const { return m_dio.get(); }
    const engine::Node::Ptr& dioPtr() const { return m_dio; }
    engine::Sprite* img() const { return m_img.get(); }
    // The building drawn at rest without art; null when the art is there.
    engine::Sprite* standIn() const { return m_standIn.get(); }
    engine::Node* bracket() const { return m_bracket.get(); }
    void resetContentSize();

private:
    BuildingRecord m_optData;
    engine::Node::Ptr m_dio;
    std::shared_ptr<engine::Sprite> m_img;
    std::shared_ptr<engine::Sprite> m_standIn;
    engine::Node::Ptr m_bracket;
};
