#pragma once
// The cells of the chat screen's lists, on the layout "panel_chat_item": world, camp and
// cross-server camp lines (which may be broadcasts), guild lines (the sender's name with the
// guild position) and private lines (an own line names its recipient). A cell filled again keeps
// nothing of the record it showed before.

#include "frame/LayoutLoader.h"
#include "social/ChatOptData.h"
#include "toolkit/List.h"

#include <memory>
#include <string>

class ChatLineItem : public ListItem {
public:
    static constexpr const char* LAYOUT = "panel_chat_item";
    enum class Kind { Open, Guild, Personal };

    static Kind kindOf(ChatOptData::Channel channel);
    explicit ChatLineItem(Kind kind);

    engine::Node::Ptr view() override { return m_root; }
    void setData(const std::any& record, int index) override;
    int getIndex() const override { return m_index; }

    // Who a tap on the portrait is about; the tap does something only on another player's line.
    struct Target {
        std::string uid, name;
        bool tappable = false;
    };

    // "%H:%M " of a time in the device's zone.
    static std::string timeText(long long seconds);
    // The colour of a sender's name: own, VIP, other.
    static engine::Color3B nameColor(const ChatRecord& record);

private:
    engine::Node* w(std::string_view name) const { return m_root->getChild(name); }
    void setText(std::string_view name, const std::string& text, engine::Color3B color = {255, 255, 255});
    void show(std::string_view name, bool on);
    void rank(std::string_view picture, std::string_view label, int rankId);
    void portrait(const ChatRecord& record);
    void fillOpen(const ChatRecord& record);
    void fillBroadcast(const BroadcastEntry& entry);
    void fillGuild(const ChatRecord& record);
    void fillPersonal(const ChatRecord& record);

    Kind m_kind;
    std::shared_ptr<LayoutLoader::Group> m_root;
    std::shared_ptr<Target> m_target = std::make_shared<Target>();
    int m_index = 0;
    float m_tonameX = 0;  // the recipient's place when a rank stands before it
};
