#pragma once

#include <exception>
#include <string>
#include <utility>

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

// A saved file could not be written: the target cannot be created or
// replaced, or the device refused data (a full disk, a read-only file
// system). The reason is the system's own text, for the message shown.
class FileWriteException : public std::exception
{
public:
    explicit FileWriteException(std::string reason = std::string()) : mReason(std::move(reason)) {}
    const char* what() const noexcept override { return "ChromatWriter couldn't write the file"; }
    const std::string& reason() const noexcept { return mReason; }

private:
    std::string mReason;
};

// Rethrows a caught exception as the reader exception with the same text, or as
// a plain std::exception when the text is none of them. Used by the parser
// constructors, which report failures by kind only.
[[noreturn]] void rethrowByText(const std::exception& e);
