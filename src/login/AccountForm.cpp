/*
 * Builds and checks the input fields of the account forms and turns raw web replies into an
 * Answer. A field from addTextField runs its test when editing ends, and a failed test empties the
 * box, so a later submit finds an empty string instead of a bad value. The tests report through
 * toastKey, which ends in toast and its duplicate check. readAnswer sorts out transport errors
 * first, then unusable bodies, so callers are left with a code and its content.
 */
#include "login/AccountForm.h"

#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "engine/Label.h"
#include "frame/Toasts.h"
#include "frame/Utils.h"

#include <algorithm>

namespace AccountForm {

namespace {

// Plain ASCII ranges, independent of the locale: each byte of a multi-byte UTF-8 character fails.
bool isAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace


void toast(const std::string& text) {
    // Live toasts are compared by the text of their label child named "text"; one without such a
    // label never counts as a match.
    for (const auto& live : GlobalSystem::liveToasts()) {
        const auto* shown = dynamic_cast<const engine::Label*>(live->getChildByName("text"));
        if (shown && shown->string() == text) return;
    }
    GlobalSystem::toast(text);
}
void toastKey(std::string_view key) { toast(Config_LocaleText::lang(key)); }

// The group owns the box. The returned pointer is a plain one and is valid only as long as the box
// stays in the tree.
engine::EditBox* addTextField(engine::Node* group, Input input, const std::string& placeholder, int maxLength,
                              FieldTest test) {
    if (!group) return nullptr;
    const engine::Size size = group->contentSize();
    auto box = engine::EditBox::create(size, "#panel_input_field.png");
    box->setName("editbox");
    box->setAnchorPoint({0, 0});
    box->setPosition(0, 0);
    box->setFont(std::string(Config::RES_FONT_UI_PATH), 20);
    box->setFontColor(engine::Colors::White);
    box->setReturnKey(engine::ReturnKey::Done);
    box->setPasswordMode(input == Input::Password);
    box->setSensitive(input == Input::Sensitive);
    box->setMaxLength(maxLength);
    if (!placeholder.empty()) box->setPlaceholder(placeholder);
    if (engine::Node* bg = group->getChildByName("bg")) bg->setVisible(false);
    // An empty FieldTest accepts any input.
    box->onEvent([test = std::move(test)](engine::EditBox& b, engine::EditBox::Event e) {
        if (e != engine::EditBox::Event::Ended || !test) return;
        if (!test(b)) b.setText("");
    });
    engine::EditBox* raw = box.get();
    group->addChild(box);
    return raw;
}

// Length goes first, so "ab 1" gets the length text although its space is wrong too; "abc 12" has
// six bytes and gets the character text.
bool textTest(std::string_view text, std::string_view lengthKey, std::string_view charKey) {
    if (text.size() < 6) {
        toastKey(lengthKey);
        return false;
    }
    if (!std::all_of(text.begin(), text.end(), isAlnum)) {
        toastKey(charKey);
        return false;
    }
    return true;
}

bool emailTest(std::string_view text, std::string_view errorKey) {
    const auto at = text.find('@');
    if (text.size() < 6 || at == std::string_view::npos) {
        toastKey(errorKey);
        return false;
    }
    const std::string_view local = text.substr(0, at);
    const std::string_view domain = text.substr(at + 1);
    if (local.empty() || !std::all_of(local.begin(), local.end(), [](char c) { return isAlnum(c) || c == '_'; }))
        return false;
    if ((!domain.empty() && (domain.front() == '.' || domain.back() == '.')) ||
        domain.find("..") != std::string_view::npos || domain.find('@') != std::string_view::npos)
        return false;
    const auto dots = std::count(domain.begin(), domain.end(), '.');
    if (dots < 1 || dots > 3) {
        toastKey(errorKey);
        return false;
    }
    return true;
}

std::optional<Answer> readAnswer(const platform::HttpResponse& response, bool quiet) {
    if (response.error != 0) {
        if (!quiet) toast(Config_LocaleText::lang("login_txt_error", response.error));
        return std::nullopt;
    }
    // With exceptions turned off, a malformed body gives a discarded value, which is no object and
    // so fails the next test.
    nlohmann::json body = nlohmann::json::parse(response.body, nullptr, false);
    if (!body.is_object()) {
        if (!quiet) toastKey("login_txt_error_3");
        return std::nullopt;
    }
    Answer a;
    // A missing or non-numeric code, such as the string "0", keeps the default -1 and still counts
    // as an answer.
    if (auto it = body.find("code"); it != body.end() && it->is_number()) {
        // A code that no int holds (1e30, 2.5) is no code the service sends: a bad reply.
        const std::optional<int> code = utils::jsonInt(*it);
        if (!code) {
            if (!quiet) toastKey("login_txt_error_3");
            return std::nullopt;
        }
        a.code = *code;
    }
    // Without a "content" member the field stays JSON null, so callers must check its type before
    // reading it.
    if (auto it = body.find("content"); it != body.end()) a.content = *it;
    return a;
}

}  // namespace AccountForm

namespace AccountForm {

void setLabel(engine::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(node)) label->setString(text);
}

}  // namespace AccountForm
