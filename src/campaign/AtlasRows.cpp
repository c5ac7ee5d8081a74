#include "campaign/AtlasRows.h"

namespace AtlasRows {

Sources& sources() {
    static Sources s;
    return s;
}

void load() { sources() = {}; }

}  // namespace AtlasRows
