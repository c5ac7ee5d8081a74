/*
 * Gives every caller the same hooks object, built on first use.
 */
#include "guild/GuildSeams.h"

namespace GuildSeams {

Hooks& hooks() {
    static Hooks h;
    return h;
}

}  // namespace GuildSeams
