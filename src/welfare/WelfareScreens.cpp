/*
 * Passes a single load call on to four panels, one after the other.
 */
#include "welfare/WelfareScreens.h"

#include "welfare/ActivityPanel.h"
#include "welfare/ActivityShowPanel.h"
#include "welfare/XfflPanels.h"

namespace WelfareScreens {

void load() {
    ActivityPanel::load();
    ActivityShowPanel::load();
    XfflDescPanel::load();
    XfflItemIntPanel::load();
}

}  // namespace WelfareScreens
