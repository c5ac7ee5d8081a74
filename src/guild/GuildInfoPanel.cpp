/*
 * Shows the own guild's details in a popup and lets the player choose a badge from a grid. The
 * popup keeps no copy of the guild's data: draw() reads GuildOptData afresh, both on opening and
 * whenever updateUi() is called by a data event or a changed badge. The picker serves two callers,
 * told apart by the mode it is opened with. In change mode a choice is confirmed, sent to the
 * server and written to the model by changeSuccess(); in pick mode it goes straight back to the
 * join screen and nothing is sent.
 */
#include "guild/GuildInfoPanel.h"

#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/LayoutLoader.h"
#include "guild/GuildJoinPanel.h"
#include "guild/GuildOptData.h"
#include "guild/GuildRequests.h"
#include "guild/GuildTables.h"
#include "toolkit/AlertFrame.h"
#include "toolkit/List.h"
#include "toolkit/TextBox.h"

using Config_LocaleText::lang;

// The badge last confirmed in change mode. It is static because the request and changeSuccess()
// share it, so it does not depend on which picker instance is open.
int GuildIconPanel::s_asked = 0;

namespace {

constexpr float kCellW = 110, kCellH = 70, kCellGap = 6.5f;

engine::Button* buttonIn(BasePanel& p, std::string_view group, std::string_view button) {
    engine::Node* g = p.getChild(group);
    return g ? toolkit::findWidget<engine::Button>(g, button) : nullptr;
}

// The next level's exp as text; empty at the top level.
std::string expNeed(int level) {
    const auto exp = GuildDataLib::getExpByLevel(level);
    return exp ? std::to_string(*exp) : std::string();
}

class BadgeCell : public ListItem {
public:
    BadgeCell() {
        auto group = LayoutLoader::load(std::string(Config::LAYOUT_PATH) + GuildIconPanel::ITEM_LAYOUT);
        group->setContentSize({kCellW, kCellH});
        m_root = group;
    }
    engine::Node::Ptr view() override { return m_root; }
    int getIndex() const override { return m_badge; }
    void setData(const std::any& record, int) override {
        const auto* badge = std::any_cast<int>(&record);
        // A record of another type gives a null pointer here, and the cell keeps the badge it had.
        if (!badge) return;
        m_badge = *badge;
        GuildJoinPanel::showBadge(toolkit::findWidget(m_root.get(), "icon"), m_badge);
    }

private:
    engine::Node::Ptr m_root;
    int m_badge = 0;
};

}  // namespace

void GuildInfoPanel::open() { openOne(); }

void GuildInfoPanel::onCloseBtnClicked() { close(); }

void GuildInfoPanel::updateUi() {
    if (instance()) instance()->draw();
}

GuildInfoPanel::GuildInfoPanel() : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3) {
    toolkit::setCaption(need("changeIconBt"), lang("panel_guild_changeIcon"));
    toolkit::setCaption(need("levelUpBt"), lang("panel_guild_levelUpBt"));
    if (auto* b = buttonIn(*this, "changeIconBt", "btn_blue")) {
        // The third image is the one for the disabled state, which draw() sets from the player's
        // position.
        b->setImages("#Discharge-blue-button_03.png", "#Discharge-the-blue-button_03.png", "#the_gray_button.png");
        onClicked(b, [this] { changeIcon(); });
    }
    if (auto* b = buttonIn(*this, "levelUpBt", "btn_red")) {
        b->setImages("#Normal-discharge-red-button_03.png", "#Press-the-red-button_03.png", "#the_gray_button.png");
        onClicked(b, [this] { levelUpBt(); });
    }
    onClicked(need<engine::Button>("closeBt"), [] { onCloseBtnClicked(); });
    draw();
    GuildOptData::setInfoIsOpen(true);
}

void GuildInfoPanel::closing() {
    GuildOptData::setInfoIsOpen(false);
}

void GuildInfoPanel::draw() {
    auto set = [this](std::string_view name, const std::string& text) {
        if (auto* l = getChild<engine::Label>(name)) l->setString(text);
    };
    const int level = GuildOptData::getGuildLevel();
    // A level without a table row leaves the part after the slash empty: 12 members with a limit
    // of 30 read "12/30", without a limit "12/".
    const auto limit = GuildDataLib::getCountByLevel(level);
    TextBox::set(getChild<engine::Label>("name"), GuildOptData::getGuildName().value_or(""));
    set("level", lang("panel_guild_infoLevel"));
    set("levelV", std::to_string(level));
    set("active", lang("panel_guild_infoActive"));
    set("activeV", std::to_string(GuildOptData::getGuildExp()));
    set("expNeed", lang("panel_guild_infoExp"));
    set("expNeedV", expNeed(level));
    set("member", lang("panel_guild_infoMember"));
    set("memberV", std::to_string(GuildOptData::getGuildMembercount()) + "/" + (limit ? std::to_string(*limit) : std::string()));
    set("id", lang("panel_guild_infoId"));
    set("idV", GuildOptData::getGuildId().value_or(""));
    // Position 1 may upgrade but not change the badge, and position 2 may do neither. Any other
    // value enables both buttons.
    const int pos = GuildOptData::getGuildPos();
    if (auto* b = buttonIn(*this, "changeIconBt", "btn_blue")) b->setEnabled(pos != 1 && pos != 2);
    if (auto* b = buttonIn(*this, "levelUpBt", "btn_red")) b->setEnabled(pos != 2);
    if (engine::Node* icon = getChild("icon")) {
        // draw() runs again on each update, so the old badge goes first or the sprites would pile
        // up.
        icon->removeAllChildren();
        auto s = engine::Sprite::createWithFrame(engine::SpriteFrameCache::instance().getOrPlaceholder(
            "badge_B_" + std::to_string(GuildOptData::getGuildMedal()) + ".png", icon->contentSize()));
        s->setName("badge");
        s->setScale(0.8f);
        icon->addChild(s);
    }
}

void GuildInfoPanel::changeIcon() { GuildIconPanel::open(true); }

// Asks before upgrading: the request leaves from the alert's OK, and cancelling sends nothing. The
// exp in the question comes from the same expNeed() that fills the popup.
void GuildInfoPanel::levelUpBt() {
    AlertFrame::Options o;
    o.text = lang("panel_guild_upgradeDes", expNeed(GuildOptData::getGuildLevel()));
    o.okText = lang("alert_ok");
    o.cancelText = lang("alert_cancel");
    o.title = lang("panel_guild_levelUpBt");
    o.panelType = Config::PANELTYPE_LVL_3;
    o.onOk = [] { SocketSender::guildUpgrade(); };
    AlertFrame::open(std::move(o));
}

// --- the badge picker --------------------------------------------------------------------

void GuildInfoPanel::load() {
    SinglePanel::load();
    // Registered at load and not per popup, so it also fires while the popup is closed; the open
    // flag filters those calls.
    EventManager::addEventListener(EventDefines::EVENT_GUILD_DATA_FLAG, [](const GuildOptData::GuildNews& news) {
        if (news == GuildOptData::GuildNews::Data && GuildOptData::getInfoIsOpen()) updateUi();
    });
}

void GuildIconPanel::load() {
    SinglePanel::load();
    s_asked = 0;
}

void GuildIconPanel::open(bool changeMode) { openOne(changeMode); }

void GuildIconPanel::onCloseBtnClicked() { close(); }

// The medal is stored before the popup is refreshed, since draw() reads it back from GuildOptData.
// The other order would draw the old badge again.
void GuildIconPanel::changeSuccess() {
    GuildOptData::setGuildMedal(s_asked);
    if (GuildOptData::getInfoIsOpen()) GuildInfoPanel::updateUi();
    onCloseBtnClicked();
}

GuildIconPanel::GuildIconPanel(bool changeMode) : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3), m_change(changeMode) {
    setShadowClose(false);
    if (auto* t = need<engine::Label>("title")) t->setString(lang("panel_guild_selectIcon"));
    if (engine::Node* area = need("scroll")) {
        List::Options o;
        o.container = area;
        o.direction = List::DIRECTION_V;
        o.cowCount = 5;
        o.gap = kCellGap;
        o.item_width = kCellW;
        o.item_height = kCellH;
        o.max_display = BADGES;
        o.inertial = true;
        o.donot_play = true;
        o.create_item_func = [] { return std::make_shared<BadgeCell>(); };
        o.get_data = [](int from, int to) {
            std::vector<std::any> out;
            // Positions count from 1 and each record is its own position, so the index a tap
            // reports is also the badge number. Requests past either end are clipped: 0 to 5 gives
            // 1 to 5, and 18 to 25 gives 18, 19, 20.
            for (int i = std::max(1, from); i <= to && i <= BADGES; ++i) out.emplace_back(i);
            return out;
        };
        o.get_data_count = [] { return BADGES; };
        o.onTap = [this](ListItem& item, int index, float, float) {
            if (instance() != this) return;
            engine::Node::Ptr v = item.view();
            // Stopping the earlier actions also drops a pick still waiting from a previous tap on
            // this cell, so a quick double tap picks once. The cell swells, the pick follows after
            // 0.1 seconds, then it shrinks back.
            v->stopAllActions();
            v->setScale(1.1f);
            v->runAction(engine::Sequence::create(engine::DelayTime::create(0.1),
                                                  engine::CallFunc::create([this, index] {
                                                      // The picker may have been closed or replaced during
                                                      // the delay, so the check is made again.
                                                      if (instance() == this) pick(index);
                                                  }),
                                                  engine::ScaleTo::create(0.1, 1.0f)));
        };
        m_grid = List::create(o);
    }
    onClicked(need<engine::Button>("closeBt"), [] { onCloseBtnClicked(); });
}

void GuildIconPanel::closing() {
    dropList(m_grid);
}

// In pick mode the picker closes first and then hands the badge over. In change mode the current
// badge is ignored, and any other one raises an alert while the picker stays open until
// changeSuccess() closes it.
void GuildIconPanel::pick(int badge) {
    if (!m_change) {
        onCloseBtnClicked();
        GuildJoinPanel::changeIconByIndex(badge);
        return;
    }
    if (badge == GuildOptData::getGuildMedal()) return;
    AlertFrame::Options o;
    o.text = lang("panel_guild_changeIconDes");
    o.okText = lang("alert_ok");
    o.cancelText = lang("alert_cancel");
    o.title = lang("panel_guild_changeIcon");
    // Captures the badge by value and not the picker, so the answer does not depend on the picker
    // still existing. The badge is noted before the request goes out because changeSuccess() reads
    // it.
    o.onOk = [badge] {
        s_asked = badge;
        SocketSender::guildSetMedal(badge);
    };
    AlertFrame::open(std::move(o));
}
