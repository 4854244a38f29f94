/*
 * Gives the fake an 11-point font, and counts each raw-data close before running the optional
 * onClose hook.
 */
#include "fakeservices.h"

FakeServices::FakeServices()
{
    font.setPointSize(11);
}

FakeServices::~FakeServices() = default;

void FakeServices::onRawDataClose()
{
    ++rawDataCloses;
    if (onClose)
        onClose();
}
