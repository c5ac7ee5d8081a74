#pragma once
// What the account screens share: the input field they build from a layout group, the two field
// tests run when the player leaves a field and the common reading of an account web-service
// answer. The screens send their requests and keep the device's account through the login
// controller (LoginSystem).

#include "engine/Node.h"
#include "engine/Widgets.h"
#include "platform/Http.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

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

// A white toast on the alert layer, unless a live toast reads the same: leaving box after empty
// box would stack one rule again and again over the form's own boxes.
void toast(const std::string& text);
void toastKey(std::string_view key);

// Sets a label's text; nothing for a null node or one that is no label.
void setLabel(engine::Node* node, const std::string& text);

}  // namespace AccountForm
