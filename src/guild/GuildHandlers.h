#pragma once
// Reply handlers of the guild: each hands its reply to the guild model or to a toast.

namespace GuildHandlers {

// Fills the guild's rows of the handler table.
void registerGuildHandlers();

}  // namespace GuildHandlers
