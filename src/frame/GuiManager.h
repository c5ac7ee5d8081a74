#pragma once
// Explicit lists of atlases, by base path (frame list base + ".plist", texture base + RES_FORMAT):
// the common atlases at game entry, and each screen's atlases while it is open. Screens use the
// calls in pairs: what a screen loads when it opens it releases, exactly, when it closes.

#include <string>
#include <vector>

namespace GuiManager {

// Loads each atlas of the list in order; one whose frame list or texture is missing is skipped,
// and logged with "##############Error:Plist/Resource is not exist, url:" the first time in the run.
void addResource(const std::vector<std::string>& bases);
// Releases each atlas of the list (frames and texture), with the same check.
void removeResourceCache(const std::vector<std::string>& bases);
// Loads the common atlases (Config::commonAtlases), which stay for the rest of the run.
void init();
// Fills the main loop's init row "GuiManager.init": the common atlases load at game entry.
void load();

}  // namespace GuiManager
