#pragma once
// The atlas opening: a caller raises the open flag and asks for the collection with its tab; the
// collection reply then opens the atlas screen on that tab, once.

#include "campaign.pb.h"


namespace AtlasSystem {

// Flag false, tab 1 (load time, restart, tests). Fills the home HUD's "AtlasSystem.open" action.
void load();
// Every way into the atlas: raise the flag, then ask for the collection on that tab.
void open(int tab);
void setAtlasPanelFlag(bool open);
bool getAtlasPanelFlag();
// 1 ships, 2 medals.
void setAtlasPanelType(int type);
int getAtlasPanelType();
// With the flag up: opens the atlas screen on the stored tab and lowers the flag; otherwise nothing.
void openAtlasPanel(const DseOwnedPaper& reply);

}  // namespace AtlasSystem
