/*
 * Resets a variable's integer in place, finding it by dynamic_cast.
 */
#include "app/game/direct3d/interpretervalue.h"

void ControllerVariable::ResetToDefault() {
    if (auto* integer = dynamic_cast<IntegerValue*>(GetValue()))
        integer->Set(defaultValue);
}
