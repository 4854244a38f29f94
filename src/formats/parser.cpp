/*
 * Keeps a parser's file bytes and name; validity stays false here.
 */
#include "parser.h"

Parser::Parser(const QByteArray& data, const QString& fileName)
    : mData(data), mFileName(fileName)
{
}

Parser::~Parser() = default;
