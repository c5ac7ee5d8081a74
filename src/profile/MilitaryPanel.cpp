/*
 * Builds the rank screen from the player record, the rank table and the rank info kept by
 * MilitarySystem, and reworks it when a reply arrives. The constructor and refresh() follow one
 * order: labels, then the row snapshot m_rows, then the list, then the scroll. The list's
 * callbacks hold no pointer to the panel and read m_rows through instance(). Replies enter through
 * static functions that return at once while no screen is open. A promotion refreshes the screen
 * straight away and arms m_refreshOnRecord, so that the next EVENT_REFRESH_ITEM refreshes it once
 * more.
 */
#include "profile/MilitaryPanel.h"

#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/FileManager.h"
#include "frame/Toasts.h"
#include "player/PlayerOptData.h"
#include "profile/MilitaryPopups.h"
#include "profile/MilitaryRankDataLib.h"
#include "profile/MilitarySystem.h"
#include "ships/ShipViews.h"
#include "toolkit/List.h"
#include "toolkit/QualitySystem.h"

#include <algorithm>
#include <any>

using Config_LocaleText::lang;
using namespace ShipViews;
using MilitaryViews::badgeIn;
using MilitaryViews::nameIn;

namespace {

// Red marks a cost of a rank ahead that the player cannot cover; blue is for every other cost.
constexpr engine::Color3B kRed{255, 0, 0};
constexpr engine::Color3B kBlue{0, 153, 255};

// Fills one card of the strip. Visibility, colours and the click handler are set for every look,
// not just switched on, so a card that showed another rank before keeps nothing of it.
void fillCard(engine::Node* c, const MilitaryRankRow& row) {
    const int own = PlayerOptData::getMilitaryranktype();
    const MilitaryRankRow* cur = MilitaryRankDataLib::current();
    nameIn(at(c, "txt_name"), row);
    badgeIn(at(c, "img"), row, 0.7f);

    enum class Look { Current, Next, Held, Other };
    // The tests run in this order, so the next rank is recognised before ids are compared. With
    // own id 5 and nextrank 6, row 5 is Current, 6 is Next, 4 is Held and 7 is Other. With no
    // current row in the table, no card is Next.
    const Look look = row.id == own                    ? Look::Current
                      : cur && row.id == cur->nextrank ? Look::Next
                      : row.id < own                   ? Look::Held
                                                       : Look::Other;
    const bool yellowFrame = look == Look::Current || look == Look::Held;
    // Exactly one of light, bg_yellow and bg_gray is on: the current rank has the light in place
    // of a background, though it shares the yellow frame with the held ranks.
    show(at(c, "light"), look == Look::Current);
    show(at(c, "bg_yellow"), look == Look::Held);
    show(at(c, "bg_gray"), look == Look::Next || look == Look::Other);
    show(at(c, "img_bg"), !yellowFrame);
    show(at(c, "img_bg_yellow"), yellowFrame);

    setText(at(c, "comemnt_1"), lang("panel_Military_txt_comment_4"));
    setText(at(c, "xiaohao_1"), lang("panel_Military_txt_comment_6"));
    setText(at(c, "txt_rongyu"), std::to_string(row.honour));
    setText(at(c, "xiaohao_2"), lang("panel_Military_txt_comment_7"));
    setText(at(c, "txt_jinbi"), std::to_string(row.gold));
    // A cost of zero hides its caption, number and icon together.
    for (const char* n : {"xiaohao_1", "txt_rongyu", "img_rongyu"}) show(at(c, n), row.honour != 0);
    for (const char* n : {"xiaohao_2", "txt_jinbi", "img_jinbi"}) show(at(c, n), row.gold != 0);

    // Only ranks ahead are measured against the player's means, so the costs of held ranks stay
    // blue. A cost of 300 honour is short at 250 but not at exactly 300.
    const bool ahead = row.id > own;
    const bool honourShort = ahead && row.honour > PlayerOptData::getMilitaryrankhon();
    const bool goldShort = ahead && row.gold > PlayerOptData::getGold();
    setColor(at(c, "txt_rongyu"), honourShort ? kRed : kBlue);
    setColor(at(c, "txt_jinbi"), goldShort ? kRed : kBlue);

    if (engine::Node* g = at(c, "btn_red")) {
        show(g, look == Look::Next);
        toolkit::setCaption(g, lang("panel_Military_txt_comment_9"));
        if (auto* b = toolkit::findWidget<engine::Button>(g, "btn_red")) {
            // Drops the handler of an earlier fill first; only the next rank's card gets a new one
            // below.
            b->onClicked({});
            b->setDisabledImage(MilitaryPanel::GREY_BUTTON);
            b->setEnabled(!honourShort && !goldShort);
            if (look == Look::Next) b->onClicked([](engine::Button&) {
                // The handler captures nothing and looks for the open screen at click time, so a
                // click without one sends no request.
                if (MilitaryPanel::instance()) MilitarySystem::DceMilitaryRankUpgrad();
            });
        }
    }

    engine::Node* holder = at(c, "tequan");
    if (holder) holder->removeAllChildren();
    // shownRight() gives null when the rank lists no right or its last right is not in the rights
    // table; both cases get the fallback text.
    if (const MilitaryRightsRow* right = MilitaryRankDataLib::shownRight(row))
        MilitaryRights::drawInto(holder, right->rightname, MilitaryPanel::RIGHT_WIDTH);
    else
        MilitaryRights::drawInto(holder, lang("panel_Military_txt_comment_13"), MilitaryPanel::RIGHT_WIDTH);
}

}  // namespace

void MilitaryPanel::load() {
    SinglePanel::load();
    MilitaryDescPanel::forgetAll();
}

MilitaryPanel::MilitaryPanel()
    : SinglePanel(LAYOUT, 0, {"panel_science_center/panel_science_center", "science_center_science/science_center_science"}) {
    // There may be no rank info, which counts as a salary not yet taken.
    const DseMilitaryRankInfo* info = MilitarySystem::getpkgdata();
    const bool taken = info && info->hasreward();
    if (engine::Node* g = need("btn_red")) {
        if (auto* b = toolkit::findWidget<engine::Button>(g, "btn_red")) b->setDisabledImage(GREY_BUTTON);
        // A first state only: updateLabel() below sets the button again and also takes the size of
        // the salary into account.
        setSalaryButton(!taken, taken ? "panel_Military_btn_red_2" : "panel_Military_btn_red");
        onClicked(toolkit::findWidget<engine::Button>(g, "btn_red"), [] { MilitarySystem::GetDailyReward(); });
    }
    if (engine::Node* g = need("btn_blue")) {
        toolkit::setCaption(g, lang("panel_Military_btn_blue"));
        onClicked(toolkit::findWidget<engine::Button>(g, "btn_blue"), [] { MilitaryDescPanel::open(); });
    }
    onClicked(need<engine::Button>("top"), [this] { closePanel(); });
    setText(need("txt_rongyu_comment"), lang("panel_Military_txt_comment_1"));
    setText(need("txt_shuoming_bg"), lang("panel_Military_txt_comment_12"));
    if (engine::Node* link = need("txt_shuoming")) {
        setText(link, lang("panel_Military_txt_comment_11"));
        link->setTouchEnabled(true);
        // Only a touch that begins inside the text opens the rules.
        link->setTouchHandler([open = guard([] { MilitaryDescAlert::open(); })](engine::Node& self, const engine::Touch& t) {
            if (t.phase != engine::TouchPhase::Began || !self.hitTest(t.location)) return false;
            open();
            return true;
        });
    }
    updateLabel();
    // The rows are taken before the list is built, because its callbacks count and page m_rows,
    // and the scroll comes last because it needs m_list.
    m_rows = MilitaryRankDataLib::getShowData();
    addItemToList();
    scrollToRank();
    // The handler acts once per promotion: the flag is lowered before the refresh, and record
    // events that follow no promotion change nothing. The rank-up popup is filled again too, since
    // its ranks come from the same record.
    EventManager::addEventListener(EventDefines::EVENT_REFRESH_ITEM, this, [this] {
        if (!m_refreshOnRecord || instance() != this) return;
        m_refreshOnRecord = false;
        refresh();
        if (MilitaryUpgrade* up = MilitaryUpgrade::instance()) up->fill();
    });
}

// Sets caption and state together. The outer node and the button inside it share the name btn_red,
// hence the second look-up.
void MilitaryPanel::setSalaryButton(bool enabled, const char* key) {
    engine::Node* g = getChild("btn_red");
    if (!g) return;
    toolkit::setCaption(g, lang(key));
    if (auto* b = toolkit::findWidget<engine::Button>(g, "btn_red")) b->setEnabled(enabled);
}

// With no current row the badge and name stay as they were, the salary counts as 0 and the teaser
// is hidden.
void MilitaryPanel::updateLabel() {
    const MilitaryRankRow* cur = MilitaryRankDataLib::current();
    engine::Node* up = need("up_block");
    if (cur) {
        badgeIn(at(up, "img"), *cur, 0.5f);
        nameIn(at(up, "txt_junxian"), *cur);
    }
    setText(at(up, "txt_rongyu"), std::to_string(PlayerOptData::getMilitaryrankhon()));
    engine::Node* bottom = need("bottom");
    setText(at(bottom, "txt_comment_1"), lang("panel_Military_txt_comment_3"));
    const long long salary = cur ? cur->diamond : 0;
    setText(at(bottom, "txt_comment_2"), std::to_string(salary));

    const DseMilitaryRankInfo* info = MilitarySystem::getpkgdata();
    const bool taken = info && info->hasreward();
    // A rank without salary keeps the button off whatever the claim state, under the ordinary
    // caption.
    if (salary == 0) setSalaryButton(false, "panel_Military_btn_red");
    else setSalaryButton(!taken, taken ? "panel_Military_btn_red_2" : "panel_Military_btn_red");

    engine::Node* teaser = at(bottom, "txt_comment_3");
    const MilitaryRankRow* better = nullptr;
    if (cur)
        for (const auto& [index, row] : MilitaryRankDataLib::getData())
            if (index > cur->index && row.diamond != cur->diamond) {
                better = &row;
                break;
            }
    show(teaser, better != nullptr);
    if (better)
        setText(teaser, lang("panel_Military_txt_comment_19") + better->name + lang("panel_Military_txt_comment_20") +
                            std::to_string(better->diamond) + lang("panel_Military_txt_comment_21"));
}

namespace {

// The strip shows whole cards, as many as the window's width holds (four at most): a card cut by
// the window's edge would put its texts past it.
void fitStripToWindow(engine::Node* area) {
    auto* clip = area ? dynamic_cast<engine::ClippingNode*>(area->parent()) : nullptr;
    if (!clip) return;
    constexpr float kMargin = 10;
    const float room = engine::Director::instance().visibleSize().width - 2 * kMargin;
    // In a window 800 wide the room is 780, which holds 2 cards of 275, so the strip is at most
    // 550 wide. A window narrower than one card still gets one.
    const int cards = std::clamp(static_cast<int>(room / MilitaryPanel::CARD_WIDTH), 1, 4);
    const engine::Rect region = clip->clippingRegion();
    // The strip is only ever narrowed, never made wider than its present region.
    const float width = std::min(region.size.width, static_cast<float>(cards) * MilitaryPanel::CARD_WIDTH);
    // Starting at minus half the width centres the region on the node's origin.
    clip->setClippingRegion({-width / 2, region.origin.y, width, region.size.height});
    clip->setContentSize({width, region.size.height});
}

}  // namespace

void MilitaryPanel::addItemToList() {
    engine::Node* area = need("huadong");
    if (!area) return;
    fitStripToWindow(area);
    sizeListRegion(area);
    List::Options o = listOptions(area, {CARD_WIDTH, CARD_HEIGHT}, 4);
    o.direction = List::DIRECTION_H;
    o.create_item_func = [] {
        return std::static_pointer_cast<ListItem>(std::make_shared<LayoutCell>(
            CARD, engine::Size{CARD_WIDTH, CARD_HEIGHT}, [](LayoutLoader::Group& card, const std::any& rec, int) {
                // any_cast matches the exact type, so the records must be const MilitaryRankRow*
                // as in m_rows; any other type leaves the card unfilled.
                if (const auto* row = std::any_cast<const MilitaryRankRow*>(&rec)) fillCard(&card, **row);
            }));
    };
    o.get_data_count = [] { return instance() ? static_cast<int>(instance()->m_rows.size()) : 0; };
    o.get_data = [](int from, int to) {
        return instance() ? listPage(instance()->m_rows, from, to) : std::vector<std::any>{};
    };
    m_list = List::create(o);
}

// Index 5 scrolls to 3, which leaves lower ranks in view; an index of 2 or less, or no current
// rank, leaves the strip alone.
void MilitaryPanel::scrollToRank() {
    const MilitaryRankRow* cur = MilitaryRankDataLib::current();
    if (m_list && cur && cur->index > 2) m_list->rollListByindexForHead(cur->index - 2);
}

void MilitaryPanel::refresh() {
    updateLabel();
    // Replaced before the reset, so that the list reads the new rows.
    m_rows = MilitaryRankDataLib::getShowData();
    if (m_list) m_list->reset();
    scrollToRank();
}

void MilitaryPanel::DailyRewardWind(const DseMilitaryRankGetDailyReward& reply) {
    MilitaryPanel* p = instance();
    if (!p) return;
    if (!reply.issucess()) {
        GlobalSystem::toastKey("panel_Military_txt_wind_3");
        return;
    }
    // updateLabel() works the button out again from MilitarySystem's info, so the claim is noted
    // there as well as shown on the button.
    MilitarySystem::markRewardTaken();
    p->setSalaryButton(false, "panel_Military_btn_red_2");
    GlobalSystem::Wind_Words(nullptr,
                             lang("panel_Military_txt_wind_1") + std::to_string(reply.num()) + lang("panel_Military_txt_wind_2"),
                             255, 255, 255);
}

void MilitaryPanel::UpgradeWind(const DseMilitaryRankUpgrad&) {
    if (!instance()) return;
    GlobalSystem::toastKey("panel_Military_txt_wind_5");
}

void MilitaryPanel::updatePanel() {
    MilitaryPanel* p = instance();
    if (!p) return;
    // The popup and the refresh both use the record as it stands, which may still hold the old
    // rank; the flag armed last lets the next record correct both.
    MilitaryUpgrade::open();
    p->refresh();
    p->m_refreshOnRecord = true;
}

// The listener captures this, so it must also go when the panel is destroyed without closing().
MilitaryPanel::~MilitaryPanel() { EventManager::removeEventListener(EventDefines::EVENT_REFRESH_ITEM, this); }

void MilitaryPanel::closing() {
    EventManager::removeEventListener(EventDefines::EVENT_REFRESH_ITEM, this);
    dropList(m_list, getChild("huadong"));
}
