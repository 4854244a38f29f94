#pragma once

#include <QtGlobal>

// Caps the process's address space at its present size plus a margin while
// it lives, so that a reader which allocates from a size a file claims (before
// testing it against the file) fails with std::bad_alloc instead of quietly
// allocating gigabytes. Inactive under AddressSanitizer, which reserves a
// huge address space of its own.
class AddressSpaceCap
{
public:
    explicit AddressSpaceCap(qint64 marginBytes);
    ~AddressSpaceCap();

    AddressSpaceCap(const AddressSpaceCap&) = delete;
    AddressSpaceCap& operator=(const AddressSpaceCap&) = delete;

    bool active() const { return mActive; }

private:
    bool mActive = false;
    quint64 mSoftLimit = 0; // to restore
};
