#pragma once
// The award centre controller: rewards the server keeps for the player until he accepts them.
// Every award list shows or hides the home screen's award button; while the screen is wanted
// (opened from that button until it closes) each list opens or refreshes it.

#include <string>
#include <vector>

class AwardData;
class DseAwardCenter;
class DseGetAward;

namespace AwardCenterSystem {

void load();

// The home screen's award button: sets the open flag and asks for the awards.
void openPanel();
bool isOpen();
void awardCenterRequest();
void awardCenterResponse(const DseAwardCenter& msg);
void refreshPanle(const std::vector<AwardData>& list);
// The screen closed.
void onClosePanel();
// The popup of rewards received closed: the screen closes too when its list is empty.
void onAwardAcceptPanelClose();
void acceptAward(const std::string& id);
void acceptAllAward();
void acceptResponse(const DseGetAward& msg);

}  // namespace AwardCenterSystem
