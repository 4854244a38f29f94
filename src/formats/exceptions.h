#pragma once

#include <exception>

// The failures of the chromatogram readers and writers. Each class carries one
// fixed text; callers tell them apart by what() (the open and save commands
// choose their messages by it), so the texts must not change.

class DataAccessException : public std::exception
{
public:
    const char* what() const noexcept override
    {
        return "DByteParser encountered an invalid data access";
    }
};

class InvalidChromatException : public std::exception
{
public:
    const char* what() const noexcept override { return "Invalid Chromat"; }
};

class UnexpectedDataTypeException : public std::exception
{
public:
    const char* what() const noexcept override { return "Unexpected Data Type"; }
};

class OriginFileException : public std::exception
{
public:
    const char* what() const noexcept override
    {
        return "AbiWriter couldn't open the original file";
    }
};

// Rethrows a caught exception as the reader exception with the same text, or as
// a plain std::exception when the text is none of them. Used by the parser
// constructors, which report failures by kind only.
[[noreturn]] void rethrowByText(const std::exception& e);
