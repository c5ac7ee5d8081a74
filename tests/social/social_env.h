#pragma once
// The whole client in the harbour against the in-process stand-in game server, with a chat
// scenario: other players, a world and camp history, a black list. A test opens the chat from the
// home HUD as the player does, types and taps, lets the server answer, and reads the lists.
// Server messages the scenario does not make come from the server itself (sendToAll), as if it
// had sent them.

#include "support/ClientStandinEnv.h"
#include "support/ScreenEnv.h"
#include "support/TapCheck.h"

#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/Config_LocaleText.h"
#include "frame/IODefines.h"
#include "harbour/BaseUI.h"
#include "net/PacketIds.h"
#include "social/ChatLines.h"
#include "social/ChatMenuPanel.h"
#include "social/ChatOptData.h"
#include "social/ChatPanel.h"
#include "social/RadioSystem.h"
#include "social/ShieldSystem.h"
#include "toolkit/AlertFrame.h"
#include "toolkit/BasePanel.h"
#include "toolkit/List.h"
#include "toolkit/LoadingFrame.h"

#include "social.pb.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace socialtest {

class SocialEnv : public testsupport::ClientStandinEnv {
protected:
    // The scenario of the chat tests; a test fixture changes it before SetUp.
    virtual nlohmann::json chatScenario() const {
        return {
            {"auth", {{"pass", true}, {"zone", 8}}},
            {"player", {{"name", "Captain Ardent"}, {"level", 25}, {"viplevel", 0}, {"head", 2}, {"camp", 1}}},
            {"chat",
             {{"players",
               {{{"uid", "20001"}, {"name", "Isolde Marr"}, {"head", 3}, {"level", 24}, {"viplevel", 2},
                 {"power", 5200}, {"friend", true}, {"reply", "Fair winds, captain!"}},
                {{"uid", "20002"}, {"name", "Tobin Crane"}, {"head", 5}, {"level", 16}, {"power", 2100},
                 {"sameguild", true}},
                {{"uid", "20003"}, {"name", "Hale Everett"}, {"head", 1}, {"level", 31}, {"online", false}}}},
              {"history",
               {{"world",
                 {{{"from", "20001"}, {"content", "Anyone up for the third campaign?"}},
                  {{"from", "20002"}, {"content", "The research centre is worth it."}}}},
                {"camp", {{{"from", "20002"}, {"content", "Justice holds the north!"}}}}}},
              {"guild", true}}}};
    }
    std::string scenario() const override { return chatScenario().dump(); }

    // Whole seconds of the client's clock, the server answering all along.
    void playSeconds(double s) { play(static_cast<int>(s * 30)); }

    // --- moves ---------------------------------------------------------------------------------
    // A touch at the centre of the node's box, then a few frames with the server answering.
    void press(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(node->isVisibleInTree());
        const engine::Vec2 at = testsupport::boxCentre(node);
        auto& touch = engine::Director::instance().touchDispatcher();
        touch.began(at);
        touch.ended(at);
        play(3);
    }
    // A finger drag from the middle of the channel's list by dy points, in steps; then the list
    // settles.
    void dragList(ChatOptData::Channel c, float dy) {
        auto* clip = dynamic_cast<engine::ClippingNode*>(listArea(c));
        ASSERT_NE(clip, nullptr);
        const engine::Rect r = clip->worldClippingRegion();
        const engine::Vec2 from{r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
        auto& touch = engine::Director::instance().touchDispatcher();
        touch.began(from);
        for (int i = 1; i <= 10; ++i) {
            touch.moved({from.x, from.y + dy * static_cast<float>(i) / 10});
            play(1);
        }
        touch.ended({from.x, from.y + dy});
        play(60);
    }
    // The clipped area of a channel's list.
    static engine::Node* listArea(ChatOptData::Channel c) {
        engine::Node* area = chatWidget(contentOf(c), "chatList");
        return area ? area->parent() : nullptr;
    }
    // The home HUD's chat button.
    void openChat() {
        press(hudButton("btn_chat/btn_chat"));
        ASSERT_NE(ChatPanel::instance(), nullptr);
    }
    static engine::Node* hudButton(std::string_view path) {
        BaseUI* ui = BaseUI::current();
        return ui ? ui->widget("bottomLeft", path) : nullptr;
    }
    static engine::Node* chatWidget(std::string_view group, std::string_view name) {
        ChatPanel* p = ChatPanel::instance();
        engine::Node* g = p ? p->getChild(group) : nullptr;
        return g ? toolkit::findWidget(g, name) : nullptr;
    }
    // The tab button of a tab code.
    static engine::Node* tabButton(int tab) {
        static const char* nodes[] = {"btn_1", "btn_2", "btn_3", "btn_4", "btn_5"};
        return chatWidget(nodes[tab], "btn");
    }
    static const char* contentOf(ChatOptData::Channel c) {
        switch (c) {
            case ChatOptData::GUILD: return "guildChat";
            case ChatOptData::PERSONAL: return "personalChat";
            case ChatOptData::CAMP: return "campChat";
            case ChatOptData::GLOBAL_CAMP: return "globalCampChat";
            default: return "worldChat";
        }
    }
    // Types into the channel's message box and presses its send button.
    void say(ChatOptData::Channel c, const std::string& text) {
        ChatPanel* p = ChatPanel::instance();
        ASSERT_NE(p, nullptr);
        ASSERT_NE(p->messageBox(c), nullptr);
        p->messageBox(c)->enterText(text);
        press(toolkit::findWidget(chatWidget(contentOf(c), "sendBt"), "btn_red"));
    }
    void typeName(const std::string& name) {
        ASSERT_NE(ChatPanel::instance()->nameBox(), nullptr);
        ChatPanel::instance()->nameBox()->enterText(name);
    }
    // Frames with the server answering until it has read `n` more requests of that type.
    bool serverRead(const std::string& message, int before, int n = 1) {
        return playUntil([&] { return received(message) >= before + n; });
    }

    // Text far longer than any box: 20,000 characters of words, and 400 lines.
    static std::string longWords() {
        std::string out;
        for (int i = 0; i < 4000; ++i) out += "word ";
        return out;
    }
    static std::string manyLines() {
        std::string out;
        for (int i = 0; i < 400; ++i) out += "row " + std::to_string(i) + "\n";
        return out;
    }

    // --- the server's messages -----------------------------------------------------------------
    static DseChatMsg line(int type, const std::string& uid, const std::string& name, const std::string& content) {
        DseChatMsg m;
        m.set_type(type);
        m.set_uid(uid);
        m.set_name(name);
        m.set_head(3);
        m.set_level(20);
        m.set_time(1767225600);
        m.set_content(content);
        return m;
    }
    void serverSends(const google::protobuf::Message& m) {
        server().sendToAll(m);
        play(6);
    }
    void blackListed(std::vector<std::string> uids) {
        DseBlackList list;
        for (const auto& uid : uids) {
            BlackListData* d = list.add_blacklist();
            d->set_uid(uid);
            d->set_name("Player " + uid);
        }
        serverSends(list);
    }

    // --- what the player sees ------------------------------------------------------------------
    // The records shown by the channel's list, in cell order, by their content or broadcast text.
    static std::vector<std::string> shownLines(ChatOptData::Channel c) {
        std::vector<std::string> out;
        List* list = ChatPanel::list(c);
        if (!list) return out;
        for (const auto& d : list->getDisplayItems())
            if (d.item) out.push_back(text(d.item->view().get(), "content"));
        return out;
    }
    static ListItem* cellOf(ChatOptData::Channel c, int index) {
        List* list = ChatPanel::list(c);
        if (!list) return nullptr;
        for (const auto& d : list->getDisplayItems())
            if (d.item && d.index == index) return d.item;
        return nullptr;
    }
    static std::string text(engine::Node* root, std::string_view name) {
        auto* l = root ? dynamic_cast<engine::Label*>(toolkit::findWidget(root, name)) : nullptr;
        return l ? l->string() : std::string("<none>");
    }
    static bool shown(engine::Node* root, std::string_view name) {
        engine::Node* n = root ? toolkit::findWidget(root, name) : nullptr;
        return n && n->isVisible();
    }
    // The labels of a list cell drawn outside the cell's box (its size about its centre, where
    // the list places it), one line each with the start of the text and where it was drawn.
    static std::vector<std::string> drawnOutside(ListItem* cell, engine::Size size) {
        if (!cell) return {"no cell"};
        engine::Director::instance().measureDrawn();
        engine::Node* root = cell->view().get();
        const engine::Rect box =
            root->nodeToWorldTransform().applyToRect({-size.width / 2, -size.height / 2, size.width, size.height});
        std::vector<std::string> out;
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            if (!n->isVisible()) return;
            if (auto* l = dynamic_cast<engine::Label*>(n))
                if (const auto r = testsupport::drawnBox(l)) {
                    constexpr float e = 0.5f;
                    if (r->origin.x < box.origin.x - e || r->origin.y < box.origin.y - e ||
                        r->origin.x + r->size.width > box.origin.x + box.size.width + e ||
                        r->origin.y + r->size.height > box.origin.y + box.size.height + e)
                        out.push_back(l->name() + " \"" + l->string().substr(0, 16) + "\" drawn at y " +
                                      std::to_string(r->origin.y) + " to " + std::to_string(r->origin.y + r->size.height) +
                                      ", its line " + std::to_string(box.origin.y) + " to " +
                                      std::to_string(box.origin.y + box.size.height));
                }
            for (const auto& c : n->children()) walk(c.get());
        };
        walk(root);
        return out;
    }
    static bool badge(int tab) {
        static const char* nodes[] = {"btn_1", "btn_2", "btn_3", "btn_4", "btn_5"};
        engine::Node* flag = chatWidget(nodes[tab], "flag");
        return flag && flag->isVisible();
    }
    static std::string lastToast() { return testsupport::newestToast(); }
    template <class... A>
    static std::string lang(std::string_view key, const A&... args) {
        return Config_LocaleText::lang(key, args...);
    }
    static int received(const std::string& message) {
        return platform::Log::count("standin: <- " + message);
    }
    // The uid the stand-in gave the player.
    static const std::string& ownUid() { return IODefines::uid(); }
};

}  // namespace socialtest
