#pragma once
// The HTML generator that the start-up creates for the publishing of running games.
#include "app/publishing/htmlmanager.h"
