#pragma once
// The profile's loads that the module list makes as one module.

namespace ProfileScreens {

// The rename controller with its screen; the campaign star ranking with it, as the oil-field
// guard's controller that is to own the ranking's open flag has no module yet.
void loadRenameAndRanking();

}  // namespace ProfileScreens
