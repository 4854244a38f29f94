/*
 * Gives the abstract main-window interface its out-of-line virtual destructor.
 */
#include "appservices.h"

AppServices::~AppServices() = default;
