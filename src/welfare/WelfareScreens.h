#pragma once
// The welfare centre with its reward popup and the spending rebate's two popups, none a module of
// its own: the module list loads them with the welfare screen's row.

namespace WelfareScreens {

void load();

}  // namespace WelfareScreens
