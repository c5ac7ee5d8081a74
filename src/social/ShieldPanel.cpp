/*
 * Shows the blocked players as a vertical list that reads ShieldSystem::shieldList() through its
 * data functions, so the panel holds no copy of its own. The constructor finds the area, builds
 * the list and then subscribes to the black list's event, which leads to updateData(). A row's
 * button opens a confirmation whose OK sends the unblock request; the row itself is not touched
 * until the changed list comes back through the event. close() ends the subscription and lets go
 * of the list and the area, and the destructor runs it too.
 */
#include "social/ShieldPanel.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventManager.h"
#include "frame/FileManager.h"
#include "frame/LayoutLoader.h"
#include "social/ChatPanel.h"
#include "social/ShieldSystem.h"
#include "toolkit/AlertFrame.h"
#include "toolkit/BasePanel.h"
#include "toolkit/List.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/TextBox.h"
#include "profile/MilitaryRankDataLib.h"

using Config_LocaleText::lang;

namespace {

constexpr engine::Color3B kWhite{255, 255, 255};

// One blocked player.
class ShieldItem : public ListItem {
public:
    ShieldItem() {
        m_root = LayoutLoader::load(std::string(Config::LAYOUT_PATH) + ShieldPanel::ITEM_LAYOUT);
        m_root->setContentSize({ChatPanel::CELL_WIDTH, ChatPanel::CELL_HEIGHT});
        engine::Node* del = m_root->getChild("deleteBt");
        toolkit::setCaption(del, lang("panel_guildLog_unduty"));
        if (auto* btn = del ? toolkit::findWidget<engine::Button>(del, "btn_blue") : nullptr) {
            // The callback holds the shared entry rather than the row. setData() overwrites that
            // same object in place, so a click always asks about the player the row shows at that
            // moment, and the callback needs no pointer to the row.
            std::shared_ptr<ShieldEntry> entry = m_entry;
            btn->onClicked([entry](engine::Button&) { confirmUnblock(*entry); });
        }
    }

    engine::Node::Ptr view() override { return m_root; }
    int getIndex() const override { return m_index; }

    void setData(const std::any& record, int index) override {
        m_index = index;
        // The pointer form of any_cast gives null for a record of another type instead of
        // throwing. The row then keeps its former contents, though its index has already moved on.
        const auto* e = std::any_cast<ShieldEntry>(&record);
        if (!e) return;
        *m_entry = *e;
        TextBox::set(dynamic_cast<engine::Label*>(m_root->getChild("name")), e->name);
        show("vip", e->viplevel > 0);
        text("level", lang("DecListPanel_txt_item_lvl") + std::to_string(e->level));
        text("content", lang("panel_guild_power") + std::to_string(e->battleNum));
        if (auto* head = dynamic_cast<engine::Sprite*>(m_root->getChild("head")))
            head->setSpriteFrame(
                engine::SpriteFrameCache::instance().getOrPlaceholder("chat-" + std::to_string(e->head) + ".png", {68, 66}));
        text("friend", lang("btn_friends"));
        show("friend", e->isfriend);
        text("team", lang("btn_guild"));
        show("team", e->issameguild);
        engine::Node* pic = m_root->getChild("junxian_img");
        // The rank picture is added as a child on each call, so the former one has to go first or
        // the pictures would pile up when a row gets new data.
        if (pic) pic->removeAllChildren();
        const MilitaryRankRow* rank = MilitaryRankDataLib::getDataByid(e->militaryranktype);
        // Visibility is set both ways, so a row that showed a ranked player before does not keep
        // that rank for a player without one.
        show("junxian_img", rank != nullptr);
        show("txt_junxian", rank != nullptr);
        if (rank) {
            if (pic) {
                pic->addChild(FileManager::loadImg(rank->picture).sprite);
                pic->setScale(0.4f);
            }
            text("txt_junxian", rank->name, QualitySystem::getColorByQuality(rank->quality).value_or(kWhite));
        }
    }

private:
    // The row stays until the server's reply removes the entry.
    static void confirmUnblock(const ShieldEntry& e) {
        AlertFrame::Options o;
        o.text = lang("panel_remove_shield_list", e.name, e.name);
        o.okText = lang("alert_ok");
        o.cancelText = lang("alert_cancel");
        o.panelType = Config::PANELTYPE_LVL_3;
        // The uid is copied into the callback because the dialog outlasts this call, and the entry
        // behind the reference can be overwritten with another player before OK is pressed.
        o.onOk = [uid = e.uid] { ShieldSystem::deleteShield(uid); };
        AlertFrame::open(std::move(o));
    }
    void text(std::string_view name, const std::string& s, engine::Color3B color = kWhite) {
        if (auto* l = dynamic_cast<engine::Label*>(m_root->getChild(name))) {
            l->setString(s);
            l->setColor(color);
        }
    }
    void show(std::string_view name, bool on) {
        if (engine::Node* n = m_root->getChild(name)) n->setVisible(on);
    }

    std::shared_ptr<LayoutLoader::Group> m_root;
    std::shared_ptr<ShieldEntry> m_entry = std::make_shared<ShieldEntry>();
    int m_index = 0;
};

}  // namespace

ShieldPanel::ShieldPanel(engine::Node* content) {
    // With a null node or no "chatList" in it, m_area stays empty, build() returns early and the
    // panel simply has no list.
    if (engine::Node* area = content ? toolkit::findWidget(content, "chatList") : nullptr)
        m_area = area->shared_from_this();
    build();
    EventManager::addEventListener(ShieldSystem::EVENT_SHIELD_DATA, this, [this] { updateData(); });
    m_listening = true;
}

ShieldPanel::~ShieldPanel() { close(); }

void ShieldPanel::build() {
    auto area = m_area.lock();
    if (!area || !area->parent()) return;
    List::Options o;
    o.container = area.get();
    o.direction = List::DIRECTION_V;
    o.inertial = true;
    o.gap = ChatPanel::CELL_GAP;
    o.item_width = ChatPanel::CELL_WIDTH;
    o.item_height = ChatPanel::CELL_HEIGHT;
    o.max_display = 5;
    o.donot_play = true;
    o.create_item_func = [] { return std::make_shared<ShieldItem>(); };
    // Positions are 1-based and both ends count, while the vector starts at 0. With two entries, a
    // request for 0 to 3 starts at 1, yields list[0] and list[1], and stops at 3.
    o.get_data = [](int from, int to) {
        const auto& list = ShieldSystem::shieldList();
        std::vector<std::any> out;
        for (int i = std::max(1, from); i <= to && static_cast<size_t>(i) <= list.size(); ++i)
            out.emplace_back(list[static_cast<size_t>(i - 1)]);
        return out;
    };
    o.get_data_count = [] { return static_cast<int>(ShieldSystem::shieldList().size()); };
    o.onTap = [](ListItem&, int, float, float) {};
    m_list = List::create(o);
}

void ShieldPanel::updateData() {
    if (!m_list) {
        // No list exists yet if the area had no parent at construction, so each change of the
        // black list tries again. After close() the area is empty and this does nothing.
        build();
        return;
    }
    m_list->reset();
}

void ShieldPanel::close() {
    // The subscription captures this object, so it must end before the object does. The flag makes
    // a second close(), such as the destructor's after an explicit one, skip the removal.
    if (m_listening) EventManager::removeEventListener(ShieldSystem::EVENT_SHIELD_DATA, this);
    m_listening = false;
    m_list.reset();
    m_area.reset();
}
