/*
 * Defines the interface's virtual destructor out of line, with nothing to do.
 */
#include "filecommandhost.h"

FileCommandHost::~FileCommandHost() = default;
