#pragma once
// The product's layout settings (the engine-text and tutor fonts the panes keep), when the
// bound layout settings are the product's.
#include "app/settings/layoutparams.h"
#include "app/settings/settingssets.h"

inline QuarnLayoutParams* ProductLayoutSettings() {
    return dynamic_cast<QuarnLayoutParams*>(GetLayoutSettings());
}
