#pragma once
// The small text tools of the login and naming screens: the trims that make the device name
// safe to send, the checks behind the account, e-mail, role-name and ship-name boxes, and the
// scramble every password goes through before it leaves the device.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {
class EditBox;
}

std::string SpaceTrim(std::string_view text);
std::string UnderlineTrim(std::string_view text);
std::string CommaTrim(std::string_view text);
std::string Comma_2Trim(std::string_view text);
std::string QuestionLimit(std::string_view text);
// The first 20 bytes (may split a multi-byte character).
std::string CountLimit(std::string_view text);

namespace LoginSystem {

// Result of the role-name and ship-name checks.
enum class NameCheck {
    Malformed,  // too short, too wide, empty or holding a refused character
    Ok,
    Forbidden,  // well formed, but holding a word of the forbidden-name table
};

// Text-only forms of the checks (no widget touched).
// nullopt: empty; false: wrong; true: acceptable.
std::optional<bool> checkAccountText(std::string_view text);
std::optional<bool> checkEmailText(std::string_view text);
// Bytes minus a third of the bytes in 128..254: a three-byte character counts 2.
double nameDisplayWidth(std::string_view text);
NameCheck checkNameText(std::string_view text);

// Box forms. The account and e-mail checks write their hint into `txt_comment` of the box's
// grandparent (grey hint, red error).
std::optional<bool> EditBoxStrNumCheck(engine::EditBox& box);
std::optional<bool> EditBoxPhoneNumCheck(engine::EditBox& box);
// Empties the box when the name is too wide.
NameCheck EditBoxPersonNameCheck(engine::EditBox& box);
// Puts the placeholder back when the name is one character, too wide or empty.
NameCheck EditBoxShipNameCheck(engine::EditBox& box);

// Password scramble shared with the web service: a one-to-one map of the 62 ASCII letters and
// digits; any other byte passes unchanged.
std::string Encryption(std::string_view password);
std::string Decryption(std::string_view scrambled);

}  // namespace LoginSystem
