#pragma once
// The core's few calls up into the features. The core (platform, engine, frame, net, toolkit)
// cannot include a feature's header, so each such call is a seam of its core module; this layer
// sees both and fills every one of them here, and nowhere else.

// Sets each core seam to its provider in the features; a seam whose provider is not built yet is
// set empty. includes() calls it once per run, after the module list, so no module's load has to
// fill a core seam and no old run's filling outlives a restart.
void connectCore();
