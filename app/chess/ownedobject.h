#pragma once
// Setting and deleting an owned object through its holder.

// Deletes the held object (through its virtual destructor) when it differs from `object`,
// then the holder takes `object` (which may be null).
template <typename T> void ResetOwnedObject(T*& holder, T* object) {
    if (holder != object)
        delete holder;
    holder = object;
}

// Deletes the held object (through its virtual destructor) when there is one; the holder
// becomes null.
template <typename T> void DeleteOwnedObject(T*& holder) {
    delete holder;
    holder = nullptr;
}
