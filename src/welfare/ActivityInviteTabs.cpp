// The invitation tabs: the invitation service, outside the game server, keeps the player's code,
// score, invited friends and diamond rebate. Choosing a tab only asks for that record; the answer
// builds the tab (refresh ids 222 and 223), and the claims go to the service too.

#include "welfare/ActivityTabs.h"

#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/Config_LocaleText.h"
#include "ships/ShipViews.h"
#include "toolkit/BasePanel.h"
#include "toolkit/RulesPopup.h"
#include "welfare/ActivityWeb.h"
#include "welfare/WelfareTables.h"

#include <algorithm>
#include <string>
#include <vector>

namespace ActivityTabs {

namespace {

using Config_LocaleText::lang;

// This colour marks the two rebate figures that have no claim button.
constexpr engine::Color3B kGold{232, 200, 0};
// This colour marks the rebate figure that can be claimed.
constexpr engine::Color3B kGreen{0, 200, 0};
// The row layout "ActivityItem" is 179 high; the turned stamp reaches past it.
constexpr float kRowWidth = 750, kRowHeight = 179;

// One score tier as a row shows it. canUse and hav are never both true: a reached tier is either
// claimable or claimed, and an unreached one has both false.
struct ScoreRow {
    int giftId = 0;
    std::string title;
    long long score = 0;  // points needed
    // The tier's key in the data table, sent with the claim; giftId picks the reward cells
    // instead.
    int id = 0;
    bool canUse = false;
    bool hav = false;
};

using ShipViews::at;
using ShipViews::setText;
using ShipViews::show;

// A figure that has no value yet is shown as 0.
std::string number(const std::optional<long long>& v) { return std::to_string(v.value_or(0)); }

// A touch that ends on the label opens the rules of the kind.
void rulesLink(engine::Node* link, int kind) {
    onTapWhileOpen(link, [kind] { ActivityYaoQingDescPanel::open(kind); });
}

// Both invitation layouts get their "code" and "count" labels here. A missing code leaves the bare
// caption.
void fillHeader(engine::Node* tab) {
    const auto& web = ActivitySystem::getBrothersCodeData();
    setText(tab, "code", lang("ActivityInvitationFriendsPanel_code") + web.BrothersCode.value_or(""));
    setText(tab, "count", lang("ActivityInvitationFriendsPanel_count") + number(web.inviteNum));
}

// The stamp and the claim group exclude each other: a claimed tier shows the stamp, an unclaimed
// one shows the button, enabled when the score has reached the tier.
void fillScoreRow(ActivityRow& row, const ScoreRow& s) {
    engine::Node* cell = row.layout_.get();
    setText(cell, "title", s.title);
    engine::Node* group = at(cell, "btn");
    engine::Node* stamp = at(cell, "hav_flag");
    setClaimedStamp(stamp);
    show(stamp, s.hav);
    show(group, !s.hav);
    setClaimButton(group, s.canUse);
    if (auto* btn = dynamic_cast<engine::Button*>(at(group, "btn_red"))) {
        // The handler keeps a copy of the id, so it holds no reference to the row data once this
        // call has returned.
        const int id = s.id;
        // The busy overlay covers the screen until the answer rebuilds the tab.
        btn->onClicked([id](engine::Button&) { ActivitySystem::getGoodByScore(id); });
    }
    fillRewardCells(cell, s.giftId);
}

// Copies the tiers into a shared vector of std::any, the form in which the row filler gets them
// back. A scrollTo of 0 means no roll.
void addItemToYQZYList(ActivityPanel& panel, engine::Node* tab, const std::vector<ScoreRow>& rows, int scrollTo) {
    auto entries = std::make_shared<std::vector<std::any>>();
    for (const ScoreRow& r : rows) entries->emplace_back(r);
    auto options = listOptions(at(tab, "scroll"), entries, "ActivityItem", [](ActivityRow& row, const std::any& entry, int) {
        if (const auto* s = std::any_cast<ScoreRow>(&entry)) fillScoreRow(row, *s);
    });
    options.item_width = kRowWidth;
    options.item_height = kRowHeight;
    options.max_display = 3;
    auto list = List::create(options);
    panel.tabLists[12] = list;
    // The first row becomes the tutorial's target, which ActivityPanel::getGuidestep hands out;
    // without a list there is none.
    panel.guideRow = list ? list->getItemAt(1) : nullptr;
    if (list && scrollTo > 0) list->rollListByindex(scrollTo);
}

// Fills the friends tab from the kept web data, then turns the tier table into rows. It sends
// nothing itself, so it can run again for each answer.
void initYQZYLabel(ActivityPanel& panel, engine::Node* tab) {
    const auto& web = ActivitySystem::getBrothersCodeData();
    setText(tab, "title", lang("ActivityInvitationFriendsPanel_title"));
    fillHeader(tab);
    setText(tab, "score", lang("ActivityInvitationFriendsPanel_score") + number(web.score));
    setText(tab, "tips", lang("ActivityInvitationFriendsPanel_tips"));
    setText(tab, "descLabel", lang("DecGeneratePanel_txt_btn_desc"));
    rulesLink(at(tab, "descLabel"), 1);

    const long long score = web.score.value_or(0);
    const std::vector<int> taken = web.scoreRewards.value_or(std::vector<int>{});
    std::vector<ScoreRow> rows;
    int firstClaimable = 0;
    for (const auto& [id, tier] : InvitersPointsRewardDataLib::getDataList()) {
        ScoreRow r;
        r.giftId = tier.reward;
        r.title = lang("ActivityInvitationRebatePanel_item_point", tier.point);
        r.score = tier.point;
        r.id = id;
        // With a score of 50, a tier of 50 is reached and one of 60 is not. A reached tier whose
        // id is in the taken list gets the stamp, otherwise the enabled button.
        const bool reached = tier.point <= score;
        const bool isTaken = std::find(taken.begin(), taken.end(), id) != taken.end();
        r.canUse = reached && !isTaken;
        r.hav = reached && isTaken;
        // Stays 0 when nothing is claimable; otherwise it keeps the id of the first such tier in
        // table order.
        if (r.canUse && firstClaimable == 0) firstClaimable = id;
        rows.push_back(std::move(r));
    }
    addItemToYQZYList(panel, tab, rows, firstClaimable);
}

// Fills the rebate tab: the three diamond figures share one layout shape, and the third also
// carries the claim button.
void initZYFLLabel(engine::Node* tab) {
    const auto& web = ActivitySystem::getBrothersCodeData();
    setText(tab, "txt_title", lang("ActivityInvitationRebatePanel_title"));
    fillHeader(tab);
    setText(tab, "descLabel", lang("DecGeneratePanel_txt_btn_desc"));
    rulesLink(at(tab, "descLabel"), 2);

    struct Figure {
        const char* panel;
        const char* key;
        std::optional<long long> value;
    };
    // The order pairs each panel with its caption and its figure: accumulated, obtained and not
    // yet obtained.
    const Figure figures[] = {{"item_panel_1", "ActivityInvitationRebatePanel_item_panel_1_comment_1", web.cumulateDiamond},
                              {"item_panel_2", "ActivityInvitationRebatePanel_item_panel_2_comment_1", web.obtainDiamond},
                              {"item_panel_3", "ActivityInvitationRebatePanel_item_panel_3_comment_1", web.noObtainDiamond}};
    for (const Figure& f : figures) {
        engine::Node* panel = at(tab, f.panel);
        setText(panel, "comment_1", lang(f.key));
        setText(panel, "comment_2", number(f.value));
    }
    // The first two panels are for reading, so their claim groups are hidden.
    for (const char* name : {"item_panel_1", "item_panel_2"}) {
        engine::Node* panel = at(tab, name);
        for (const char* c : {"comment_1", "comment_2"})
            if (auto* l = toolkit::findWidget<engine::Label>(panel, c)) l->setColor(kGold);
        show(at(panel, "btn"), false);
    }
    engine::Node* take = at(tab, "item_panel_3");
    for (const char* c : {"comment_1", "comment_2"})
        if (auto* l = toolkit::findWidget<engine::Label>(take, c)) l->setColor(kGreen);
    engine::Node* group = at(take, "btn");
    show(group, true);
    // A missing amount counts as 0, so the button is disabled until the service has reported
    // diamonds to take.
    setClaimButton(group, web.noObtainDiamond.value_or(0) > 0);
    if (auto* btn = dynamic_cast<engine::Button*>(at(group, "btn_red")))
        btn->onClicked([](engine::Button&) { ActivitySystem::getDiamond(); });
}

}  // namespace

// Kind 1 is stored before the request goes out, so it is in place whenever the answer comes.
// Nothing is drawn here, which is why the panel argument has no name.
void createYQZYPanel(ActivityPanel&) {
    // The content area keeps the previous tab under the busy overlay until the answer builds this one.
    ActivityPanel::setDataTypeForYQ(1);
    ActivitySystem::getBrothersCode();
}

void createZYFLPanel(ActivityPanel&) {
    // Kind 2 stands for the rebate tab; both tabs send the same request and differ by this value.
    ActivityPanel::setDataTypeForYQ(2);
    ActivitySystem::getBrothersCode();
}

// Called by ActivityPanel::refreshPanel for id 222. It must build from the kept data and not go
// through createYQZYPanel, which would send the request again.
void refreshYQZYPanel(ActivityPanel& panel) {
    engine::Node* tab = panel.loadTab("panel_activity_invitation_friends");
    if (tab) initYQZYLabel(panel, tab);
}

void refresZYFLPanel(ActivityPanel& panel) {
    // loadTab gives null when the screen has no content area, and then nothing is filled.
    engine::Node* tab = panel.loadTab("panel_activity_invitation_rebate");
    if (tab) initZYFLLabel(tab);
}

}  // namespace ActivityTabs
