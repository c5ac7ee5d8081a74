#pragma once
// Reply handlers of the app frame's modules. The frame stands below the game connection, whose
// handler table they go into, so the module list loads such a module through here: its own load,
// then its rows.

// Fills the DseFuncSwich handler row and the player record's step "ModelManager.updateOnline".
void registerFeatureSwitchHandlers();

// The feature switches' module: ModelManager::load, then registerFeatureSwitchHandlers.
void loadFeatureSwitches();
