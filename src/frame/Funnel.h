#pragma once
// Funnel step reports: how far a device gets between launch and the first entry into the game.
// Each step is one fire-and-forget POST to the web service's "loss" endpoint, sent when the step
// happens; the reply, a failure included, is ignored and nothing is retried.

#include <string_view>

namespace GlobalSystem {

// Sends the report of any step name.
void checkNewUserStep(std::string_view step);

void checkLookNotice();       // "lookNotice"
void checkNewVersion();       // "checkVersionFile"
void checkLoadVersionFail();  // "loadVersionFileFail"
void checkNewVersionSucc();   // "checkVersionFileSucc"
void checkLoadVersionSucc();  // "loadVersionFileSucc"
void checkUpdateSucc();       // "updateSucc"
void checkUpdateFail();       // "updateFail"
void clickLogin();            // "clickLogin"
void checkEnterGame();        // "enterGame"

}  // namespace GlobalSystem
