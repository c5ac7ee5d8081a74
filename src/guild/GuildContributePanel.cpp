/*
 * Shows the three donation tiers and the guild's donation log, and carries a donation from the tap
 * to the server's reply. A tap sends the tier and remembers it in a static, because the reply is
 * handled by a static step that may run after the popup has closed. Prices and gains come from the
 * contribution table, while the log and today's count come from GuildOptData. A change in the
 * guild data redraws the popup while its open flag is set.
 */
#include "guild/GuildContributePanel.h"

#include "engine/Label.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/Toasts.h"
#include "guild/GuildManagePanel.h"
#include "guild/GuildOptData.h"
#include "guild/GuildRequests.h"
#include "guild/GuildTables.h"
#include "toolkit/List.h"

#include "guild.pb.h"

using Config_LocaleText::lang;

// The tier of the latest donate() call, or 0 before the first; success() looks up its texts by it.
int GuildContributePanel::s_lastTier = 0;

namespace {

constexpr float kLogW = 570, kLogH = 20, kGap = 5;
constexpr const char* kButtons[] = {"10Bt", "100Bt", "1000Bt"};
constexpr engine::Color3B kWhite{255, 255, 255}, kDonor{255, 255, 77}, kAmount{20, 255, 20};

// The time, the donor, what was given and the guild exp it brought, one line 570 wide.
std::shared_ptr<engine::Node> donationLine(const GuildLogData& l) {
    // A log entry without parameters still gives a line, with the amount left blank.
    const std::string exp = l.param_size() > 0 ? l.param(0) : std::string();
    return GuildManagePanel::logLine(kLogW, {{GuildManagePanel::logTime(l), kWhite},
                                             {" " + l.name() + " ", kDonor},
                                             {lang("panel_guild_contributeA"), kWhite},
                                             {" " + exp + " ", kAmount},
                                             {lang("panel_guild_contributeB"), kWhite}});
}

// Only log entries of type 0 are donations. The list is filtered anew at each call, so callers see
// the current log.
std::vector<GuildLogData> donations() {
    std::vector<GuildLogData> out;
    for (const GuildLogData& l : GuildOptData::getLogList())
        if (l.type() == 0) out.push_back(l);
    return out;
}

class DonationRow : public ListItem {
public:
    DonationRow() {
        m_root = std::make_shared<engine::Node>();
        m_root->setContentSize({kLogW, kLogH});
    }
    engine::Node::Ptr view() override { return m_root; }
    void setData(const std::any& record, int) override {
        // A record of another type gives null here, and the row keeps what it showed.
        const auto* l = std::any_cast<GuildLogData>(&record);
        if (!l) return;
        // Clearing first keeps a single line in the row when it is given another record.
        m_root->removeAllChildren();
        auto line = donationLine(*l);
        line->setName("line");
        m_root->addChild(line);
    }

private:
    engine::Node::Ptr m_root;
};

}  // namespace

void GuildContributePanel::load() {
    SinglePanel::load();
    // The listener is registered at load and not by the popup, so it must check that the popup is
    // open before it redraws.
    EventManager::addEventListener(EventDefines::EVENT_GUILD_DATA_FLAG, [](const GuildOptData::GuildNews& news) {
        if (news == GuildOptData::GuildNews::Data && GuildOptData::getContriIsOpen()) updateUi();
    });
    s_lastTier = 0;
}

void GuildContributePanel::open() { openOne(); }

void GuildContributePanel::onReturnBtnClicked() { close(); }

GuildContributePanel::GuildContributePanel() : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3) {
    if (auto* t = need<engine::Label>("titel")) t->setString(lang("panel_guild_contribute"));
    onClicked(need<engine::Button>("returnBt"), [] { onReturnBtnClicked(); });
    // The tier is the row id of the table and, less one, the index into kButtons: tier 1 is
    // "10Bt". A tier without a row keeps its labels but shows no numbers, only the "+". Tier 1 is
    // priced in coins, the other two in diamonds.
    for (int tier = 1; tier <= 3; ++tier) {
        const std::string n = std::to_string(tier);
        const GuildContributeRow* row = GuildContributeDataLib::getDataById(tier);
        auto set = [this](const std::string& name, const std::string& text) {
            if (auto* l = need<engine::Label>(name)) l->setString(text);
        };
        set("contributeV" + n, "+" + (row ? std::to_string(row->addGuildExp) : std::string()));
        set("contribute" + n, lang("panel_guild_contributeB"));
        set("pointV" + n, "+" + (row ? std::to_string(row->addGuildPoint) : std::string()));
        set("point" + n, lang("panel_guild_contributeC"));
        engine::Node* g = need(kButtons[tier - 1]);
        toolkit::setCaption(g, (row ? std::to_string(row->costValue) : std::string()) +
                                   lang(tier == 1 ? "panel_bagchestopen_txt_coin" : "panel_bagchestopen_txt_diamond"));
        onClicked(g ? toolkit::findWidget<engine::Button>(g, "btn_red") : nullptr, [this, tier] { donate(tier); });
    }
    // The log list does not exist yet, so this call only greys the buttons if today's donation is
    // already made.
    refresh();
    if (engine::Node* area = need("logScorll")) {
        auto entries = std::make_shared<std::vector<GuildLogData>>(donations());
        List::Options o;
        o.container = area;
        o.direction = List::DIRECTION_V;
        o.gap = kGap;
        o.item_width = kLogW;
        o.item_height = kLogH;
        o.max_display = 8;
        o.inertial = true;
        o.donot_play = true;
        o.create_item_func = [] { return std::make_shared<DonationRow>(); };
        // Positions count from 1 and both ends are included. The range is clamped to the log:
        // asked for 0 to 8 with three donations, it returns entries 1 to 3.
        o.get_data = [](int from, int to) {
            const auto list = donations();
            std::vector<std::any> out;
            for (int i = std::max(1, from); i <= to && static_cast<std::size_t>(i) <= list.size(); ++i)
                out.emplace_back(list[static_cast<std::size_t>(i - 1)]);
            return out;
        };
        o.get_data_count = [] { return static_cast<int>(donations().size()); };
        o.onTap = [](ListItem&, int, float, float) {};
        m_log = List::create(o);
    }
    GuildOptData::setContriIsOpen(true);
}

void GuildContributePanel::closing() {
    dropList(m_log, getChild("logScorll"));
    // Cleared on closing, so that later guild news no longer redraws the popup.
    GuildOptData::setContriIsOpen(false);
}

void GuildContributePanel::updateUi() {
    if (instance()) instance()->refresh();
}

void GuildContributePanel::refresh() {
    // The buttons are only ever disabled here; nothing in this class enables them again while the
    // popup stays open.
    if (GuildOptData::getGuildDonatetimes() >= 1)
        for (const char* name : kButtons) {
            engine::Node* g = getChild(name);
            if (auto* b = g ? toolkit::findWidget<engine::Button>(g, "btn_red") : nullptr) {
                b->setDisabledImage("#the_gray_button.png");
                b->setEnabled(false);
            }
        }
    if (m_log) m_log->reset();
}

void GuildContributePanel::donate(int tier) {
    // Nothing is counted or greyed at this point; that waits for success().
    SocketSender::GuildDonate(tier);
    s_lastTier = tier;
}

void GuildContributePanel::success() {
    // With no row for the tier, the toast shows zeros.
    const GuildContributeRow* row = GuildContributeDataLib::getDataById(s_lastTier);
    const int cost = row ? row->costValue : 0, exp = row ? row->addGuildExp : 0, point = row ? row->addGuildPoint : 0;
    GlobalSystem::toastKey(s_lastTier == 1 ? "panel_guild_conSuccess1" : "panel_guild_conSuccess2", cost, exp, point);
    // The count is set before the redraw, because refresh() reads it to grey the buttons.
    GuildOptData::setGuildDonatetimes(1);
    updateUi();
}
