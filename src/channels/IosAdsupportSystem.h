#pragma once
// Install attribution of App Store builds: activation, registration and the click lookup at the
// operator's attribution service, the postback of the ad network that brought the install, and
// the download reward of the activity web service. Answers only set flags and values in the
// device store; nothing is shown and nothing is retried within a run.
//
// Addresses and the store app id are build settings ("attribution" of the build file); the
// domob signing key is a setting outside the repository, read from the environment
// (VELMORA_DOMOB_SIGNING_KEY), and is never sent, logged or stored.

#include <string>

namespace IosAdsupportSystem {

struct Settings {
    std::string service;  // attribution service, ending in "/"
    std::string appId;    // store app id
    std::string domob, dianru, adwo, wapwei;  // postback addresses
    std::string domobKey;
};
// The settings as read at load time.
const Settings& settings();

// Reads the settings; nothing held in memory besides them.
void load();

void Activate();
void GetClick();
void Register();
void MatRegister();
void SetRoleActivate();
void DMActivate();
void YMActivate();
void DRFirstActivate();
void AWActivate();
void LMActivate();
void WPActivate();
void GetDownAward();

}  // namespace IosAdsupportSystem
