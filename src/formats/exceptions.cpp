/*
 * Restores an exception's specific type from its what() text by comparing it with a fresh instance
 * of each known type; unmatched text leaves as plain std::exception.
 */
#include "exceptions.h"

#include <cstring>

void rethrowByText(const std::exception& e)
{
    const char* text = e.what();
    if (std::strcmp(text, InvalidChromatException().what()) == 0)
        throw InvalidChromatException();
    if (std::strcmp(text, UnexpectedDataTypeException().what()) == 0)
        throw UnexpectedDataTypeException();
    if (std::strcmp(text, DataAccessException().what()) == 0)
        throw DataAccessException();
    throw std::exception();
}
