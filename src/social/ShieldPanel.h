#pragma once
// The black-list view of the chat screen's black-list tab: a list of the blocked players bound to
// the black list itself, each row with a button that asks to lift the block. It follows every
// change of the list ("ShieldData"). Not a panel of its own: it lives on the chat screen's
// "shieldContent" node while the chat screen is open.

#include "engine/Node.h"

#include <memory>

class List;

class ShieldPanel {
public:
    static constexpr const char* ITEM_LAYOUT = "panel_shield_item";

    // On the node's "chatList" area, with its "chatBg"; starts following the black list.
    explicit ShieldPanel(engine::Node* content);
    ~ShieldPanel();
    ShieldPanel(const ShieldPanel&) = delete;
    ShieldPanel& operator=(const ShieldPanel&) = delete;

    // Binds the list to the black list again and rebuilds it from its first row.
    void updateData();
    // Forgets the list and the node and stops following the black list.
    void close();

    List* list() const { return m_list.get(); }

private:
    void build();

    std::weak_ptr<engine::Node> m_area;
    std::shared_ptr<List> m_list;
    bool m_listening = false;
};
