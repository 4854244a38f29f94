#pragma once

#include "chromat.h"
#include "scfparser.h"

#include <QByteArray>

// The chromatogram of an SCF file, answered from the arrays and the comment
// block its ScfParser decoded. SCF files have no raw traces.
class ScfChromat : public Chromat
{
public:
    explicit ScfChromat(Parser* parser); // takes ownership; an ScfParser

    // Whether the data hold an SCF file, plain or behind a 128-byte wrapper.
    static bool isScf(const QByteArray& data);

    QByteArray getTypeName() const override;
    void getTraceA(std::vector<unsigned short>& out) const override;
    void getTraceG(std::vector<unsigned short>& out) const override;
    void getTraceC(std::vector<unsigned short>& out) const override;
    void getTraceT(std::vector<unsigned short>& out) const override;
    void getBases(QByteArray& out) const override;
    void getPeakLocations(std::vector<int>& out) const override;
    void getQualities(std::vector<unsigned char>& out) const override;
    void getAllParameters(std::map<QByteArray, QByteArray>& out) const override;
    QByteArray getMachineName() const override;
    QByteArray getModel() const override;
    QByteArray getSampleName() const override;
    QByteArray getGelName() const override;
    QByteArray getComment() const override;
    QByteArray getMobility() const override;
    QByteArray getSignalStrengths() const override;
    QByteArray getSpacing() const override;
    QByteArray getLane() const override;
    QByteArray getRunStart() const override;
    QByteArray getRunStop() const override;

private:
    const ScfParser* scf() const { return static_cast<const ScfParser*>(mParser); }
    QByteArray firstComment(std::initializer_list<const char*> keys) const;
};
