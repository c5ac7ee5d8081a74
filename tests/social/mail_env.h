#pragma once
// The chat tests' client and stand-in with the friends, mail and award centre of a scenario:
// friends and requests, stamina gifts, system and attachment mail with a battle report, a letter
// and a free-text mail, and two waiting awards. A test opens each screen from the home HUD.

#include "social_env.h"

#include "guild/GuildAlertInput.h"
#include "harbour/CanUseSystem.h"
#include "player/WarehouseOptData.h"
#include "social/AwardCenterPanel.h"
#include "social/AwardCenterSystem.h"
#include "social/EmailOptData.h"
#include "social/EmailPanel.h"
#include "social/EmailSystem.h"
#include "social/FriendSendMessage.h"
#include "social/FriendsPanel.h"
#include "social/FriendsShowBoxPanel.h"
#include "social/FriendsSystem.h"
#include "social/MailRequests.h"

#include <algorithm>

namespace socialtest {

class MailEnv : public SocialEnv {
protected:
    // 2025-12-15 12:00:00 in the server's zone (04:00:00 UTC).
    static constexpr long long kServerNoon = 1765771200;
    nlohmann::json chatScenario() const override {
        nlohmann::json s = SocialEnv::chatScenario();
        // The server's clock at noon of its own day (UTC+8), moving on with the client's: the ages
        // of the mails, requests and gifts below fall on that day whatever the machine's clock says.
        s["auth"]["time"] = kServerNoon;
        s["auth"]["clockRuns"] = true;
        s["chat"]["players"].push_back(
            {{"uid", "20004"}, {"name", "Wren Dalby"}, {"head", 4}, {"level", 9}, {"power", 900}});
        s["mail"] = nlohmann::json::parse(R"({
          "friends": ["20002"],
          "invitations": [{"uid": "20004", "ago": 600}],
          "gifts": [{"uid": "20001", "ago": 3600}, {"uid": "20002", "ago": 7200}],
          "drawnum": 0,
          "sys": [{"id": "m1", "mailid": 1, "ago": 90000, "param": ["Captain Ardent"]},
                  {"id": "m2", "mailid": 13, "ago": 5400, "param": ["Hale Everett", "7001"]},
                  {"id": "m3", "mailid": 49, "ago": 1800, "param": ["20001", "Isolde Marr", "Meet me tonight."]},
                  {"id": "m4", "mailid": 0, "ago": 300, "text": "Harbour notice|The regatta starts on Friday."}],
          "prop": [{"id": "p1", "mailid": 40, "ago": 600, "param": ["Captain Ardent", "1401"],
                    "props": [{"id": 1401, "count": 3}]},
                   {"id": "p2", "mailid": 26, "ago": 7200, "param": ["12", "1246"],
                    "props": [{"id": 1246, "count": 1}, {"id": 1401, "count": 2}]}],
          "reports": {"7001": {"attacker": "20003", "attackerWin": false}},
          "awards": [{"id": "a1", "awardid": 1, "ago": 3600,
                      "drops": [{"type": 3, "id": 0, "count": 5000}, {"type": 1, "id": 1401, "count": 5}]},
                     {"id": "a2", "awardid": 20, "ago": 600, "param": ["3"],
                      "drops": [{"type": 4, "id": 0, "count": 100}, {"type": 1, "id": 1402, "count": 2},
                                {"type": 1, "id": 1246, "count": 1}, {"type": 1, "id": 1401, "count": 10},
                                {"type": 1, "id": 1267, "count": 1}]}]
        })");
        return s;
    }

    // --- moves ---------------------------------------------------------------------------------
    static engine::Node* hud(std::string_view path) {
        BaseUI* ui = BaseUI::current();
        return ui ? ui->widget("bottomRight", path) : nullptr;
    }
    // The home menu, which shows the mail button; the screen opens on the first list.
    void openMail() {
        press(hud("sys_btn/open_btn/btn"));
        press(hud("gongneng_btn/mail_btn/btn"));
        ASSERT_TRUE(playUntil([] { return EmailPanel::instance() != nullptr; }));
        play(10);
    }
    void openFriends() {
        press(hud("sys_btn/open_btn/btn"));
        press(hud("sys_btn/friends_btn/btn"));
        ASSERT_TRUE(playUntil([] { return FriendsPanel::instance() != nullptr; }));
        play(10);
    }
    // A button of a group inside a node.
    void pressIn(engine::Node* root, std::string_view group, std::string_view button) {
        engine::Node* g = root ? toolkit::findWidget(root, group) : nullptr;
        press(g ? toolkit::findWidget(g, button) : nullptr);
    }
    void answerAlert(bool ok) {
        ASSERT_NE(AlertFrame::instance(), nullptr);
        press(toolkit::findWidget(AlertFrame::instance()->getChild(ok ? "btn_ok" : "btn_cancel"), ok ? "btn_red" : "btn_blue"));
    }
    static std::string alertText() {
        auto* l = AlertFrame::instance() ? AlertFrame::instance()->getChild<engine::Label>("txt_desc") : nullptr;
        return l ? l->string() : "";
    }
    // Waits for the toast, then for the busy overlay to be gone (it leaves 0.3 s after its hide
    // and swallows touches until then).
    bool toasted(const std::string& text) {
        const bool ok = playUntil([&] { return lastToast() == text; });
        settle();
        return ok;
    }
    void settle() { playUntil([] { return LoadingFrame::overlay() == nullptr; }); }

    // --- what the player sees ------------------------------------------------------------------
    static std::string topLayout() {
        BasePanel* p = BasePanel::topPanel();
        return p ? p->layoutName() : "";
    }
    static std::vector<ListItem*> cells(List* list) {
        std::vector<ListItem*> out;
        if (!list) return out;
        for (const auto& d : list->getDisplayItems())
            if (d.item) out.push_back(d.item);
        return out;
    }
    static std::vector<std::string> column(List* list, std::string_view label) {
        std::vector<std::string> out;
        for (ListItem* c : cells(list)) out.push_back(text(c->view().get(), label));
        return out;
    }
    static ListItem* cellWith(List* list, std::string_view label, const std::string& value) {
        for (ListItem* c : cells(list))
            if (text(c->view().get(), label) == value) return c;
        return nullptr;
    }
    static bool enabled(engine::Node* root, std::string_view group, std::string_view button) {
        engine::Node* g = root ? toolkit::findWidget(root, group) : nullptr;
        auto* b = g ? toolkit::findWidget<engine::Button>(g, button) : nullptr;
        return b && b->isEnabled();
    }
    // The coloured pieces of a body label, joined.
    // The lines of a mail's body as the last walk drew them, top first: each run's text and
    // whether its clip cut part of it.
    struct DrawnLine {
        std::string text;
        bool cut = false;
    };
    static std::vector<DrawnLine> drawnLines(engine::Node* cell) {
        engine::Director::instance().measureDrawn();
        std::vector<std::pair<float, DrawnLine>> found;
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            if (!n->isVisible()) return;
            if (auto* l = dynamic_cast<engine::Label*>(n); l && !dynamic_cast<engine::Label*>(n->parent())) {
                const auto drawn = engine::Director::instance().drawnRect(*l);
                if (!drawn) return;
                const engine::Rect whole = l->nodeToWorldTransform().applyToRect(
                    {0, 0, l->contentSize().width, l->contentSize().height});
                const bool cut = drawn->size.width < whole.size.width - 0.5f;
                found.push_back({drawn->maxY(), {l->string(), cut}});
                return;
            }
            for (const auto& c : n->children()) walk(c.get());
        };
        walk(cell ? toolkit::findWidget(cell, "comment") : nullptr);
        std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<DrawnLine> out;
        for (auto& [y, line] : found) out.push_back(std::move(line));
        return out;
    }
    static std::string body(engine::Node* cell) {
        engine::Node* holder = cell ? toolkit::findWidget(cell, "comment") : nullptr;
        std::string out;
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            // A label's own shadow is a label under it: the text counts once.
            if (auto* l = dynamic_cast<engine::Label*>(n)) {
                out += l->string();
                return;
            }
            for (const auto& c : n->children()) walk(c.get());
        };
        if (holder) walk(holder);
        return out;
    }
};

}  // namespace socialtest
