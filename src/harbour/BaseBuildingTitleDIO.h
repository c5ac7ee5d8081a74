/*
 * Builds a plate node that carries a flag, hidden at first, and a name label, and hands out
 * pointers so that a scene can attach the plate and switch the flag.
 */
#pragma once
// A building's name plate with its red flag.

#include "harbour/BuildingOptData.h"

#include "engine/Label.h"
#include "engine/Node.h"

class BaseBuildingTitleDIO {
public:
    explicit BaseBuildingTitleDIO(const BuildingRecord& record);

    engine::Node* dio() const { return m_dio.get(); }
    const engine::Node::Ptr& dioPtr() const { return m_dio; }
    engine::Node* flagImg() const { return m_flag.get(); }
    engine::Label* txt() const { return m_txt.get(); }

private:
    engine::Node::Ptr m_dio;
    engine::Node::Ptr m_flag;
    std::shared_ptr<engine::Label> m_txt;
};
