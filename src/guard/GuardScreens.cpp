/*
 * Runs the static load of each guard screen in turn, so a single call puts their module state back
 * to its start.
 */
#include "guard/GuardScreens.h"

#include "guard/GuardOilFieldPanel.h"
#include "guard/GuardOilFieldPopups.h"
#include "guard/GuardOilRankShowPanel.h"
#include "guard/GuardPiratePanel.h"
#include "guard/GuardQuestionPanel.h"
#include "guard/GuardQuestionShowPanel.h"
#include "guard/GuardRewardPreviews.h"

namespace GuardScreens {

void load() {
    GuardOilFieldPanel::load();
    GuardoilfieldshowPanel::load();
    GuardPiratePanel::load();
    GuardOilRankShowPanel::load();
    GuardQuestionPanel::load();
    GuardQuestionShowPanel::load();
    ItemsShowPanel::load();
    // This class declares no load of its own; the call reaches the one inherited from SinglePanel.
    GuradOilShowPanel::load();
}

}  // namespace GuardScreens
