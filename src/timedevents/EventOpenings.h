#pragma once
// The welfare controller's share of the Valentine gift event and the red envelopes: their HUD
// buttons arm a one-shot opening and ask for the event's data; the data reply opens the screen
// only when armed. Also the handlers of the four replies of these events.

class BonusFlyList;
class DseValentineDataRequest;

namespace ActivitySystem {

// The Valentine button: arms the opening and sends the data request.
void openValentinesDayPanel();
// Opens the Valentine screen with the reply when armed, and disarms; unarmed, nothing.
void ShowValentinesDayPanel(const DseValentineDataRequest& msg);

void SetRedBagPanelFlag(bool flag);
// The red-envelope button: arms the opening and asks for the envelopes.
void openRedBagPanel();
// Opens the envelope screen with the list when armed, and disarms; unarmed, nothing.
void ShowRedBagPanel(const BonusFlyList& list);

// Disarms both openings, resets the screens and fills the four reply rows.
void loadTimedEventOpenings();

}  // namespace ActivitySystem
