#pragma once
// Handlers of the new role's server messages: DseGetWeakCamp, DseSetRole, DseCheckPlayerName.

void registerLoginHandlers();
