#pragma once
// Fixture of the account screens: the screen harness, the account screens loaded afresh, and
// the login controller's side played by the test: a device store in memory, and every web
// request recorded with its callback so that the test answers it.

#include "support/ScreenEnv.h"

#include "engine/Widgets.h"
#include "frame/EventManager.h"
#include "login/AccountForm.h"
#include "login/BindEmailPanel.h"
#include "login/PasswordChangePanel.h"
#include "login/PasswordFindBackpanel.h"
#include "login/RegistBindEmailPanel.h"
#include "login/UserCenterPanel.h"
#include "toolkit/BasePanel.h"

#include <map>
#include <string>
#include <vector>

namespace formstest {

struct Sent {
    std::string what;
    std::vector<std::string> args;
    platform::HttpCallback done;
};

struct Added {
    std::string openId, account;
    bool visitor;
    std::string channel, bind;
};

class FormsTest : public testsupport::ScreenEnv {
protected:
    void SetUp() override {
        ScreenEnv::SetUp();
        AccountForm::load();
        UserCenterPanel::load();
        PasswordChangePanel::load();
        PasswordFindBackpanel::load();
        BindEmailPanel::load();
        BindEmailPanelInfo::load();
        RegistBindEmailPanel::load();
        auto& l = AccountForm::login();
        auto rec = [this](std::string what, std::vector<std::string> args, platform::HttpCallback done) {
            sent.push_back({std::move(what), std::move(args), std::move(done)});
        };
        l.accountChangePwd = [rec](auto a, auto o, auto n, auto d) { rec("password/modify", {a, o, n}, d); };
        l.accountFindBack = [rec](auto a, auto m, auto d) { rec("password/find", {a, m}, d); };
        l.accountBindEmail = [rec](auto a, auto p, auto m, auto d) { rec("mail/bind", {a, p, m}, d); };
        l.registBindEmail = [rec](auto a, auto p, auto m, auto d) { rec("accountAndMail/bind", {a, p, m}, d); };
        l.checkBindMail = [rec](auto a, auto d) { rec("mail/bind/check", {a}, d); };
        l.account = [this] { return store["ACCOUNT"]; };
        l.openId = [this] { return store["OPENID"]; };
        l.visitorOpenId = [this] { return store["OPENID_VISITOR"]; };
        l.checkVisitor = [this] { return store["OPENID_VISITOR"] == store["OPENID"]; };
        l.addOpenIdToUserList = [this](auto o, auto a, bool v, auto c, auto b) {
            added.push_back({o, a, v, c, b});
            store["OPENID"] = o;
            store["ACCOUNT"] = a;
        };
        l.uniqueCode = [] { return std::string("device-7"); };
        l.setUniqueCode = [this](auto c) { store["UNIQUECODE"] = c; };
        l.setAccount = [this](auto a) { store["ACCOUNT"] = a; };
        l.setVisitorOpenId = [this](auto o) { store["OPENID_VISITOR"] = o; };
    }

    void TearDown() override {
        BasePanel::CloseAllPanel();
        BasePanel::flushClosed();
        AccountForm::load();
        ScreenEnv::TearDown();
    }

    void namedAccount() {
        store["OPENID"] = "oid-42";
        store["ACCOUNT"] = "captain7";
    }
    void guestAccount() {
        store["OPENID"] = "guest-9";
        store["OPENID_VISITOR"] = "guest-9";
    }

    // The edit box of a field group of the top panel.
    static engine::EditBox* field(std::string_view group) {
        engine::Node* g = widget(group);
        return g ? g->getChildByName<engine::EditBox>("editbox") : nullptr;
    }
    // The player types into a field and leaves it.
    void type(std::string_view group, const std::string& text) {
        auto* box = field(group);
        ASSERT_NE(box, nullptr) << group;
        box->enterText(text);
    }
    std::string fieldText(std::string_view group) {
        auto* box = field(group);
        return box ? box->text() : "<none>";
    }

    // Answers the oldest unanswered request.
    void answer(const std::string& body, int error = 0) {
        ASSERT_LT(answered, sent.size());
        platform::HttpResponse r;
        r.error = error;
        r.status = error ? 0 : 200;
        r.body = body;
        sent[answered++].done(r);
        frames(1);
    }

    std::map<std::string, std::string> store;
    std::vector<Sent> sent;
    std::vector<Added> added;
    size_t answered = 0;
};

}  // namespace formstest
