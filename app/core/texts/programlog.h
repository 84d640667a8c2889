#pragma once
// The program log moved to app/core/log/, below the data and the texts; this header keeps the
// files that still include it from here building until they include it from there.
#include "app/core/log/programlog.h"
