#pragma once
// The captain hall with the screens it and the captain card open, none a module of its own: the
// module list loads them with the hall's row.

namespace CaptainScreens {

void load();

}  // namespace CaptainScreens
