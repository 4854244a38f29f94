#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <vector>

class Parser;

// The format-independent view of one chromatogram file as it was read. A
// Chromat of this class itself (no parser) is the chromatogram of a file of
// unrecognised type: "Unknown", and every operation yields nothing.
//
// The output operations add to what the caller passes in; callers pass empty
// containers. Texts are the bytes the file holds.
class Chromat
{
public:
    Chromat();
    explicit Chromat(Parser* parser); // takes ownership
    virtual ~Chromat();

    Chromat(const Chromat&) = delete;
    Chromat& operator=(const Chromat&) = delete;

    bool isValid() const { return mValid; }

    virtual QByteArray getTypeName() const;
    virtual void getTraceA(std::vector<unsigned short>& out) const;
    virtual void getTraceG(std::vector<unsigned short>& out) const;
    virtual void getTraceC(std::vector<unsigned short>& out) const;
    virtual void getTraceT(std::vector<unsigned short>& out) const;
    virtual void getRawTraceA(std::vector<short>& out) const;
    virtual void getRawTraceG(std::vector<short>& out) const;
    virtual void getRawTraceC(std::vector<short>& out) const;
    virtual void getRawTraceT(std::vector<short>& out) const;
    virtual void getBases(QByteArray& out) const;
    virtual void getPeakLocations(std::vector<int>& out) const;
    virtual void getQualities(std::vector<unsigned char>& out) const;
    virtual void getAllParameters(std::map<QByteArray, QByteArray>& out) const;
    virtual QString getFileName() const;
    virtual QByteArray getMachineName() const;
    virtual QByteArray getModel() const;
    virtual QByteArray getSampleName() const;
    virtual QByteArray getTube() const;
    virtual QByteArray getGelName() const;
    virtual QByteArray getComment() const;
    virtual QByteArray getMobility() const;
    virtual QByteArray getMatrix() const;
    virtual QByteArray getSignalStrengths() const;
    virtual QByteArray getSpacing() const;
    virtual QByteArray getLane() const;
    virtual QByteArray getNumLanes() const;
    virtual QByteArray getRunStart() const;
    virtual QByteArray getRunStop() const;

    // The bytes the chromatogram was read from (decompressed); empty without a parser.
    QByteArray sourceData() const;

protected:
    bool mValid;
    Parser* mParser;
};
