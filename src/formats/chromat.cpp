/*
 * Base chromatogram that owns its parser and answers every query with nothing. Data getters leave
 * the caller's container as passed, text getters return empty bytes, and getTypeName reports
 * FILE_TYPE_UNKNOWN. Subclasses override the getters, while the file name and source bytes come
 * from the parser when there is one.
 */
#include "chromat.h"

#include "filetypes.h"
#include "parser.h"

Chromat::Chromat() : mValid(false), mParser(nullptr) {}

// Valid only with a parser that reports itself valid; the parser is owned even when it is not.
Chromat::Chromat(Parser* parser)
    : mValid(parser != nullptr && parser->isValid()), mParser(parser)
{
}

Chromat::~Chromat()
{
    // Copying is deleted, so this is the only delete of the parser; deleting a null mParser does
    // nothing.
    delete mParser;
}

QByteArray Chromat::getTypeName() const { return FILE_TYPE_UNKNOWN; }
void Chromat::getTraceA(std::vector<unsigned short>&) const {}
void Chromat::getTraceG(std::vector<unsigned short>&) const {}
void Chromat::getTraceC(std::vector<unsigned short>&) const {}
void Chromat::getTraceT(std::vector<unsigned short>&) const {}
void Chromat::getRawTraceA(std::vector<short>&) const {}
void Chromat::getRawTraceG(std::vector<short>&) const {}
void Chromat::getRawTraceC(std::vector<short>&) const {}
void Chromat::getRawTraceT(std::vector<short>&) const {}
void Chromat::getBases(QByteArray&) const {}
void Chromat::getPeakLocations(std::vector<int>&) const {}
void Chromat::getQualities(std::vector<unsigned char>&) const {}
void Chromat::getAllParameters(std::map<QByteArray, QByteArray>&) const {}

QString Chromat::getFileName() const
{
    return mParser ? mParser->fileName() : QString();
}

// QByteArray("") is empty but not null, unlike the QByteArray() that getFileName and sourceData
// return without a parser.
QByteArray Chromat::getMachineName() const { return QByteArray(""); }
QByteArray Chromat::getModel() const { return QByteArray(""); }
QByteArray Chromat::getSampleName() const { return QByteArray(""); }
QByteArray Chromat::getTube() const { return QByteArray(""); }
QByteArray Chromat::getGelName() const { return QByteArray(""); }
QByteArray Chromat::getComment() const { return QByteArray(""); }
QByteArray Chromat::getMobility() const { return QByteArray(""); }
QByteArray Chromat::getMatrix() const { return QByteArray(""); }
QByteArray Chromat::getSignalStrengths() const { return QByteArray(""); }
QByteArray Chromat::getSpacing() const { return QByteArray(""); }
QByteArray Chromat::getLane() const { return QByteArray(""); }
QByteArray Chromat::getNumLanes() const { return QByteArray(""); }
QByteArray Chromat::getRunStart() const { return QByteArray(""); }
QByteArray Chromat::getRunStop() const { return QByteArray(""); }

QByteArray Chromat::sourceData() const
{
    return mParser ? mParser->data() : QByteArray();
}
