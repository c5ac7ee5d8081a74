#pragma once
// The resource locations now live with the rest of the configuration.

#include "frame/Config.h"
