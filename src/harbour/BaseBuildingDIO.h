#pragma once
// One building's view in the harbour: the node that takes its touches and the highlight picture
// shown while it is pressed.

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
    engine::Node* bracket() const { return m_bracket.get(); }
    void resetContentSize();

private:
    BuildingRecord m_optData;
    engine::Node::Ptr m_dio;
    std::shared_ptr<engine::Sprite> m_img;
    engine::Node::Ptr m_bracket;
};
