#include "chromatcontents.h"
#include "exceptions.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Inputs that once crashed or hung the readers (kept from fuzzing in
// tests/fuzz/regressions): each is read through createChromat and every
// getter and must end as a chromatogram or as one of the reader exceptions.
class TestFuzzRegressions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyInput_data()
    {
        QTest::addColumn<QString>("path");
        const QString dir = QFINDTESTDATA("../fuzz/regressions");
        int rows = 0;
        for (const QString& name : QDir(dir).entryList(QDir::Files, QDir::Name)) {
            if (!name.endsWith(QLatin1String(".md"))) {
                QTest::newRow(qPrintable(name)) << QDir(dir).filePath(name);
                ++rows;
            }
        }
        if (rows == 0)
            QTest::newRow("none") << QString();
    }

    void everyInput()
    {
        QFETCH(QString, path);
        if (path.isEmpty())
            QSKIP("no regression inputs kept");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray outcome = readOutcome(file);
        const QList<QByteArray> allowed = {"ABIF",
                                           "SCF",
                                           "Unknown",
                                           DataAccessException().what(),
                                           InvalidChromatException().what(),
                                           UnexpectedDataTypeException().what()};
        QVERIFY2(allowed.contains(outcome), outcome.constData());
    }
};

QTEST_GUILESS_MAIN(TestFuzzRegressions)
#include "test_fuzzregressions.moc"
