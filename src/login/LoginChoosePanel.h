#pragma once
// The role choice after servers were merged: one button per role of the login answer; the
// pressed one logs in. Nothing else closes it.

#include "toolkit/SinglePanel.h"

#include <nlohmann/json.hpp>

#include <vector>

class LoginChoosePanel : public SinglePanel<LoginChoosePanel> {
public:
    // The `content` list of a login answer. Opens unless the screen is open already.
    static void open(const nlohmann::json& entries);

    void setHuadongPosition(float x, float y);

    // The role buttons, in the order of the answer.
    const std::vector<engine::Node::Ptr>& cells() const { return m_cells; }

private:
    friend SinglePanel;
    explicit LoginChoosePanel(nlohmann::json entries);
    void closing() override;
    void initPanel();
    void onChoose(size_t index);

    nlohmann::json m_entries;
    engine::Node::Ptr m_content;
    std::vector<engine::Node::Ptr> m_cells;
    float m_posX = 0, m_posY = 0;
};
