#pragma once
// The start-up flow: it runs once per run of the client, from the app's run (the app hook
// `startup`): the run's settings, the temporary loading screen, the version request, the CDN
// choice and the notice, and it hands over to the resource update when the notice is closed.
// Its settings and state are the app frame's (frame/StartUp.h).

namespace StartUp {

// The module's load: readSettings, then the loading screen and the version request.
void load();

}  // namespace StartUp

// Builds and sends the version request and handles its reply.
void startup_versionSend();
// Reports "lookNotice" and opens the notice.
void startup_localstartup();
// Starts the resource update.
void startup_startup();
