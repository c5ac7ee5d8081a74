#pragma once
// What the account screens share: the input field they build from a layout group, the two field
// tests run when the player leaves a field, the common reading of an account web-service answer,
// and the seam to the login controller that sends their requests and keeps the device's account.

#include "engine/Node.h"
#include "engine/Widgets.h"
#include "platform/Http.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace AccountForm {

enum class Input { Password, Sensitive };

// A field test: runs on the box when editing ends; false empties the box.
using FieldTest = std::function<bool(engine::EditBox&)>;

// Lays an edit box over the group (its origin, its size) on "#panel_input_field.png" and hides
// the group's `bg`. White 20-point text in the UI font, return key "done", one line. Null when
// the group is null.
engine::EditBox* addTextField(engine::Node* group, Input input, const std::string& placeholder, int maxLength,
                              FieldTest test);

// Account names and passwords: 6 or more bytes of ASCII letters and digits. A failure toasts the
// length text (empty or short) or the character text.
bool textTest(std::string_view text, std::string_view lengthKey, std::string_view charKey);
// E-mail addresses; some malformed ones fail without a toast.
bool emailTest(std::string_view text, std::string_view errorKey);

// The answer of an account web-service request, once it is known to be a JSON object.
struct Answer {
    int code = -1;  // -1 when the object has no whole-number "code"
    nlohmann::json content;
};
// A transport error toasts "login_txt_error" with the code, a body that is no JSON object toasts
// "login_txt_error_3"; both give nothing. Quiet: the same without the toasts.
std::optional<Answer> readAnswer(const platform::HttpResponse& response, bool quiet = false);

// A white toast on the alert layer.
void toast(const std::string& text);
void toastKey(std::string_view key);

// The login controller's side: its requests (the password members go out scrambled) and the
// device's account store. load() fills them with the controller; tests put stand-ins here.
struct Login {
    using Done = platform::HttpCallback;
    std::function<void(const std::string& account, const std::string& oldPwd, const std::string& newPwd, Done)>
        accountChangePwd;
    std::function<void(const std::string& account, const std::string& mail, Done)> accountFindBack;
    std::function<void(const std::string& account, const std::string& pwd, const std::string& mail, Done)>
        accountBindEmail;
    std::function<void(const std::string& account, const std::string& pwd, const std::string& mail, Done)>
        registBindEmail;
    std::function<void(const std::string& account, Done)> checkBindMail;
    std::function<void(const std::string& account, const std::string& pwd, const std::string& mail)>
        registerLoginRequest;
    std::function<void(const std::string& account, const std::string& pwd, const std::string& mail)>
        bindLoginRequest;
    // Register form checks: write their hint into the row's `txt_comment`; nothing for empty.
    std::function<std::optional<bool>(engine::EditBox&)> editBoxStrNumCheck;
    std::function<std::optional<bool>(engine::EditBox&)> editBoxPhoneNumCheck;

    // Device account store.
    std::function<std::string()> account;        // ACCOUNT
    std::function<std::string()> openId;         // OPENID
    std::function<std::string()> visitorOpenId;  // OPENID_VISITOR
    std::function<bool()> checkVisitor;
    std::function<void(const std::string& openId, const std::string& account, bool visitor,
                       const std::string& channel, const std::string& bind)>
        addOpenIdToUserList;
    std::function<std::string()> uniqueCode;
    std::function<void(const std::string&)> setUniqueCode;
    std::function<void(const std::string&)> setAccount;
    std::function<void(const std::string&)> setVisitorOpenId;
};
Login& login();
void useLoginSystem();

// Calls a hook when it is set; the value type's default otherwise.
template <class F, class... A>
auto call(const F& f, A&&... a) -> decltype(f(std::forward<A>(a)...)) {
    using R = decltype(f(std::forward<A>(a)...));
    if (!f) {
        if constexpr (std::is_void_v<R>) return;
        else return R{};
    }
    return f(std::forward<A>(a)...);
}

// The hooks back to the controller (load time, client restart, tests).
void load();

}  // namespace AccountForm

namespace AccountForm {
// Sets a label's text; nothing for a null node or one that is no label.
void setLabel(engine::Node* node, const std::string& text);
}  // namespace AccountForm
