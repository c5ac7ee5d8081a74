#pragma once
// The login controller with its account screens, which are not modules of their own: the module
// list loads them with the controller's row.

namespace LoginScreens {

void load();

}  // namespace LoginScreens
