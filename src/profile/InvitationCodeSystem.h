#pragma once
// Entering the invitation code of the player who invited this one: the entry screen, kept
// single, and the confirmation before the welfare controller binds the code with the web
// service (which also marks the account on the device).

#include "toolkit/SinglePanel.h"

#include "engine/Widgets.h"

#include <memory>
#include <string>
#include <string_view>

namespace InvitationCodeSystem {

inline constexpr int kUnlockLevel = 10;
inline constexpr std::size_t kCodeBytes = 10;

bool unlock();
// Nothing while the screen is open.
void openPanel();
void onClosePanel();
// An empty text toasts; else the confirmation alert, whose OK binds the code.
void invitation(const std::string& text);
// The code waiting for confirmation.
const std::string& pendingCode();
// The longest run of whole UTF-8 characters from the start that fits in the bytes.
std::string cutToBytes(std::string_view text, std::size_t bytes);

void load();

}  // namespace InvitationCodeSystem

class InvitationCodePanel : public SinglePanel<InvitationCodePanel> {
public:
    static constexpr const char* LAYOUT = "panel_invitation_code";
    static constexpr int kGift = 331;
    static constexpr int kRewardKind = 222;

    // Nothing while one is open.
    static void create() { openOne(); }
    engine::EditBox* editBox() const { return m_edit.get(); }

private:
    friend SinglePanel;
    InvitationCodePanel();
    void closing() override;
    std::shared_ptr<engine::EditBox> m_edit;
};
