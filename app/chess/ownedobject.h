#pragma once
// Setting an owned object through its holder.

// Deletes the held object (through its virtual destructor) when it differs from `object`,
// then the holder takes `object` (which may be null).
template <typename T> void ResetOwnedObject(T*& holder, T* object) {
    if (holder != object)
        delete holder;
    holder = object;
}
