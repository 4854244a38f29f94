/*
 * Answers the chromatogram queries of an SCF file from its ScfParser. Each getter checks that a
 * parser is present, then copies the decoded arrays or looks a text field up in the comment block
 * by a list of keys, where the first key found gives the value. Without a parser the array getters
 * leave out unchanged and the text getters return an empty string.
 */
#include "scfchromat.h"

#include "filetypes.h"

#include <cstring>

namespace {

bool hasMagicAt(const QByteArray& data, qsizetype position)
{
    return std::memcmp(data.constData() + position, ".scf", 4) == 0;
}

} // namespace

ScfChromat::ScfChromat(Parser* parser) : Chromat(parser) {}

bool ScfChromat::isScf(const QByteArray& data)
{
    // A plain file must hold the 128-byte header; behind the wrapper, 132 bytes are needed so that
    // the magic at 128 can be compared.
    return (data.size() >= 128 && hasMagicAt(data, 0))
        || (data.size() >= 132 && hasMagicAt(data, 128));
}

QByteArray ScfChromat::getTypeName() const { return FILE_TYPE_SCF; }

void ScfChromat::getTraceA(std::vector<unsigned short>& out) const
{
    if (mParser)
        out = scf()->samplesA();
}

void ScfChromat::getTraceG(std::vector<unsigned short>& out) const
{
    if (mParser)
        out = scf()->samplesG();
}

void ScfChromat::getTraceC(std::vector<unsigned short>& out) const
{
    if (mParser)
        out = scf()->samplesC();
}

void ScfChromat::getTraceT(std::vector<unsigned short>& out) const
{
    if (mParser)
        out = scf()->samplesT();
}

void ScfChromat::getBases(QByteArray& out) const
{
    if (mParser)
        out = scf()->bases();
}

void ScfChromat::getPeakLocations(std::vector<int>& out) const
{
    if (mParser)
        out = scf()->peakIndexes();
}

void ScfChromat::getQualities(std::vector<unsigned char>& out) const
{
    if (mParser)
        scf()->getQualities(out);
}

void ScfChromat::getAllParameters(std::map<QByteArray, QByteArray>& out) const
{
    if (mParser)
        out = scf()->comments();
}

QByteArray ScfChromat::firstComment(std::initializer_list<const char*> keys) const
{
    return mParser ? scf()->firstComment(keys) : QByteArray("");
}

// Each list tries the four-letter key first, then the longer spelling.
QByteArray ScfChromat::getMachineName() const { return firstComment({"MACH", "machine_name"}); }
QByteArray ScfChromat::getModel() const { return firstComment({"SRCE", "source"}); }
QByteArray ScfChromat::getSampleName() const { return firstComment({"NAME", "sample_name"}); }
QByteArray ScfChromat::getGelName() const { return firstComment({"GELN", "gel_name"}); }
QByteArray ScfChromat::getComment() const { return firstComment({"COMM", "cmnt", "NOTE"}); }
QByteArray ScfChromat::getMobility() const { return firstComment({"DYEP", "dye_primer"}); }
QByteArray ScfChromat::getSpacing() const { return firstComment({"SPAC", "avg_spacing"}); }
QByteArray ScfChromat::getLane() const { return firstComment({"LANE", "lane_number"}); }
QByteArray ScfChromat::getRunStart() const { return firstComment({"STRT"}); }
QByteArray ScfChromat::getRunStop() const { return firstComment({"STOP"}); }

QByteArray ScfChromat::getSignalStrengths() const
{
    QByteArray value = firstComment({"SIGN"});
    if (!value.isEmpty())
        value.replace('=', ':');
    return value;
}
