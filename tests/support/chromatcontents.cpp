/*
 * Captures every answer of a Chromat in a plain struct so two reads can be compared, and turns
 * reading a file into one comparable outcome: the type name on success or the exception text on
 * failure.
 */
#include "chromatcontents.h"

#include "chromat.h"
#include "chromatfactory.h"

#include <QFile>

#include <exception>
#include <memory>

bool ChromatContents::sameData(const ChromatContents& o) const
{
    // Compares field by field except fileName; texts compare by position, so their order in
    // readContents matters.
    return typeName == o.typeName && traceA == o.traceA && traceC == o.traceC
           && traceG == o.traceG && traceT == o.traceT && rawA == o.rawA && rawC == o.rawC
           && rawG == o.rawG && rawT == o.rawT && bases == o.bases && peaks == o.peaks
           && qualities == o.qualities && texts == o.texts && parameters == o.parameters;
}

ChromatContents readContents(const Chromat& c)
{
    ChromatContents r;
    r.typeName = c.getTypeName();
    c.getTraceA(r.traceA);
    c.getTraceC(r.traceC);
    c.getTraceG(r.traceG);
    c.getTraceT(r.traceT);
    c.getRawTraceA(r.rawA);
    c.getRawTraceC(r.rawC);
    c.getRawTraceG(r.rawG);
    c.getRawTraceT(r.rawT);
    c.getBases(r.bases);
    c.getPeakLocations(r.peaks);
    c.getQualities(r.qualities);
    r.fileName = c.getFileName();
    r.texts = {c.getMachineName(), c.getModel(),    c.getSampleName(),      c.getTube(),
               c.getGelName(),     c.getComment(),  c.getMobility(),        c.getMatrix(),
               c.getSignalStrengths(), c.getSpacing(), c.getLane(),         c.getNumLanes(),
               c.getRunStart(),    c.getRunStop()};
    c.getAllParameters(r.parameters);
    return r;
}

QByteArray readOutcome(QFile& file, ChromatContents* contents)
{
    try {
        const std::unique_ptr<Chromat> chromat(createChromat(file));
        ChromatContents read = readContents(*chromat);
        // contents is assigned only once every getter has returned, so a read that throws leaves
        // it as it was.
        if (contents)
            *contents = std::move(read);
        return chromat->getTypeName();
    } catch (const std::exception& e) {
        return e.what();
    }
}
