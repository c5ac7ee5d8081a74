#include "login/LoginValidators.h"

#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/Config_LocaleText.h"
#include "frame/StringUtils.h"
#include "login/LoginScramble.h"
#include "player/NameCheckDataLib.h"

#include <algorithm>

namespace {

std::string without(std::string_view text, char c) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text)
        if (ch != c) out += ch;
    return out;
}

bool isAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool allAlnum(std::string_view text) { return std::all_of(text.begin(), text.end(), isAlnum); }

constexpr engine::Color3B kHint{155, 163, 163};
constexpr engine::Color3B kError{255, 0, 0};
constexpr const char* kErrorKey = "panel_passwordlogin_txt_error_comment";

void comment(engine::EditBox& box, std::string_view key, engine::Color3B color) {
    engine::Node* row = box.parent() ? box.parent()->parent() : nullptr;
    auto* label = row ? row->getChildByName<engine::Label>("txt_comment") : nullptr;
    if (!label) return;
    label->setString(Config_LocaleText::lang(key));
    label->setTextColor(color);
}

bool refusedCharacter(std::string_view text) {
    return text.find_first_of(" [,!]$?()*^%") != std::string_view::npos;
}

// The shared steps of the name checks. A role name is emptied when too wide; a ship name gets
// the box's placeholder back whenever it is too short, too wide or empty.
LoginSystem::NameCheck checkNameBox(engine::EditBox& box, bool ship) {
    const std::string placeholder = box.placeholder();
    bool valid = true;
    if (String::length(box.text()) == 1) {
        valid = false;
        if (ship) box.setText(placeholder);
    }
    if (LoginSystem::nameDisplayWidth(box.text()) > 16) {
        box.setText(ship ? placeholder : std::string());
        valid = false;
    }
    if (box.text().empty()) {
        if (ship) box.setText(placeholder);
        valid = false;
    }
    if (refusedCharacter(box.text())) valid = false;
    if (!valid) return LoginSystem::NameCheck::Malformed;
    return NameCheckDataLib::check(box.text()) ? LoginSystem::NameCheck::Forbidden : LoginSystem::NameCheck::Ok;
}

}  // namespace

std::string SpaceTrim(std::string_view text) { return without(text, ' '); }
std::string UnderlineTrim(std::string_view text) { return without(text, '_'); }
std::string CommaTrim(std::string_view text) { return without(text, ','); }
std::string Comma_2Trim(std::string_view text) { return without(text, '&'); }
std::string QuestionLimit(std::string_view text) { return without(text, '?'); }
std::string CountLimit(std::string_view text) { return std::string(text.substr(0, 20)); }

namespace LoginSystem {

std::optional<bool> checkAccountText(std::string_view text) {
    if (text.empty()) return std::nullopt;
    return text.size() > 5 && allAlnum(text);
}

std::optional<bool> checkEmailText(std::string_view text) {
    if (text.size() > 50) return false;
    if (text.empty()) return std::nullopt;
    std::size_t at = text.find('@');
    if (at == std::string_view::npos) return false;
    return allAlnum(text.substr(0, at)) && allAlnum(without(text.substr(at + 1), '.'));
}

double nameDisplayWidth(std::string_view text) {
    int high = 0;
    for (char c : text) {
        auto b = static_cast<unsigned char>(c);
        if (b >= 128 && b <= 254) ++high;
    }
    return static_cast<double>(text.size()) - high / 3.0;
}

NameCheck checkNameText(std::string_view text) {
    if (String::length(text) == 1 || nameDisplayWidth(text) > 16 || text.empty() || refusedCharacter(text))
        return NameCheck::Malformed;
    return NameCheckDataLib::check(text) ? NameCheck::Forbidden : NameCheck::Ok;
}

std::optional<bool> EditBoxStrNumCheck(engine::EditBox& box) {
    std::optional<bool> r = checkAccountText(box.text());
    if (r.value_or(true)) comment(box, "panel_passwordlogin_txt_account_comment", kHint);
    else comment(box, kErrorKey, kError);
    return r;
}

std::optional<bool> EditBoxPhoneNumCheck(engine::EditBox& box) {
    std::optional<bool> r = checkEmailText(box.text());
    if (r.value_or(true)) comment(box, "panel_registerlogin_txt_phone_comment", kHint);
    else comment(box, kErrorKey, kError);
    return r;
}

NameCheck EditBoxPersonNameCheck(engine::EditBox& box) { return checkNameBox(box, false); }
NameCheck EditBoxShipNameCheck(engine::EditBox& box) { return checkNameBox(box, true); }

std::string Encryption(std::string_view password) { return LoginScramble::scramble(password); }
std::string Decryption(std::string_view scrambled) { return LoginScramble::unscramble(scrambled); }

}  // namespace LoginSystem
