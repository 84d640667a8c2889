/*
 * Clones from the two stored fields, the object's whole state.
 */
#include "app/chess/correspondencedata.h"

#include <new>

std::unique_ptr<AnnoObject> CorrespondenceData::Clone() const {
    return std::unique_ptr<AnnoObject>(new (std::nothrow) CorrespondenceData(date_, time_));
}
