#pragma once

#include "chromat.h"

class AbiParser;

// The chromatogram of an ABIF file, answered from named tags of its
// AbiParser. Tags are decoded each time an operation asks for them; data
// outside the file throw DataAccessException.
class AbiChromat : public Chromat
{
public:
    explicit AbiChromat(Parser* parser); // an AbiParser; takes ownership

    // More than 255 bytes with "ABIF" at offset 0 or 128.
    static bool isAbif(const QByteArray& data);

    QByteArray getTypeName() const override;
    void getTraceA(std::vector<unsigned short>& out) const override;
    void getTraceG(std::vector<unsigned short>& out) const override;
    void getTraceC(std::vector<unsigned short>& out) const override;
    void getTraceT(std::vector<unsigned short>& out) const override;
    void getRawTraceA(std::vector<short>& out) const override;
    void getRawTraceG(std::vector<short>& out) const override;
    void getRawTraceC(std::vector<short>& out) const override;
    void getRawTraceT(std::vector<short>& out) const override;
    void getBases(QByteArray& out) const override;
    void getPeakLocations(std::vector<int>& out) const override;
    void getQualities(std::vector<unsigned char>& out) const override;
    void getAllParameters(std::map<QByteArray, QByteArray>& out) const override;
    QByteArray getMachineName() const override;
    QByteArray getModel() const override;
    QByteArray getSampleName() const override;
    QByteArray getTube() const override;
    QByteArray getGelName() const override;
    QByteArray getComment() const override;
    QByteArray getMobility() const override;
    QByteArray getMatrix() const override;
    QByteArray getSignalStrengths() const override;
    QByteArray getSpacing() const override;
    QByteArray getLane() const override;
    QByteArray getNumLanes() const override;
    QByteArray getRunStart() const override;
    QByteArray getRunStop() const override;

    // Number of the DATA tag that holds a base's trace, from the dye order
    // "FWO_1": position + 9 for the analysed trace, + 1 for the raw one.
    // Empty for a letter the dye order lacks (or a file without "FWO_1"):
    // that base has no trace, analysed or raw (DATA8 and DATA0 are no
    // base's traces; in a sequencer's file DATA5 to DATA8 are the run's logs).
    QByteArray dataTagNumber(char base, bool analysed) const;

private:
    static constexpr int NO_TRACE = -1;
    const AbiParser* abi() const;
    QByteArray text(const char* key) const;
    int dataTagIndex(char base, bool analysed) const;
    void analysedTrace(char base, std::vector<unsigned short>& out) const;
    void rawTrace(char base, std::vector<short>& out) const;
    QByteArray runText(const char* dateKey, const char* timeKey) const;
};
