#pragma once
// The Valentine table's module: the table, and with it the Valentine and red-envelope screens and
// the replies that open them, which are not modules of their own.

namespace ValentineEvents {

void load();

}  // namespace ValentineEvents
