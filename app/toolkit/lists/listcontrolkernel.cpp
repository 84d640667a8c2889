/*
 * Clones the base kernel as a fresh one with zero state.
 */
#include "app/toolkit/lists/listcontrolkernel.h"

std::unique_ptr<ListControlKernel> ListControlKernel::Clone() const {
    return std::make_unique<ListControlKernel>();
}
