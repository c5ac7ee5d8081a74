#pragma once
// Install attribution of App Store builds: activation, registration and the click lookup at the
// operator's attribution service, the postback of the ad network that brought the install, and
// the download reward of the activity web service. Answers only set flags and values in the
// device store; nothing is shown and nothing is retried within a run.
//
// Addresses, the store app id and the domob signing key are build settings ("attribution" of the
// build file: service, appId, domob, dianru, adwo, wapwei, domobKey). The environment's
// VELMORA_DOMOB_SIGNING_KEY, when set, takes the key's place, so a real key need not sit in the
// build file. The key is never sent, logged or stored; without one the domob postback is not sent.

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
