#pragma once
// The oil-field screen with its rules page and reward previews, and the pirate, question and
// question result screens, none a module of its own: the module list loads them with the
// oil-field screen's row.

namespace GuardScreens {

void load();

}  // namespace GuardScreens
