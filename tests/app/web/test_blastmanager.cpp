// The BLAST query: which bases, in which direction, under which title, and
// the address it is sent to.

#include "blastmanager.h"
#include "browserlauncher.h"
#include "editmanager.h"
#include "fakechromat.h"
#include "fakeservices.h"
#include "tracedata.h"
#include "tracedataeditor.h"

#include <QTest>
#include <QUrlQuery>

#include <memory>

namespace {

// "AACGTTC" with its G (position 3) deleted: "AAC_TTC" as read, "GAA_GTT"
// reverse-complemented.
std::unique_ptr<TraceData> makeDocument()
{
    auto chromat = FakeChromat::make("AACGTTC");
    auto data = std::make_unique<TraceData>(chromat.get());
    // Overwriting the one base at position 3 with "_" marks it deleted; every expected query below
    // leaves that position out.
    TraceDataEditor(data.get()).replaceBases(3, 1, QStringLiteral("_"), false);
    return data;
}

// The items of a URL's query as a web service reads them: the query is what
// the browser sends (no fragment), split at '&', each name and value decoded
// as a form field ('+' is a space).
QList<std::pair<QString, QString>> serviceQueryItems(const QString& url)
{
    // The query is taken fully encoded, so it holds only ASCII and toLatin1 loses nothing, and '+'
    // and "%XX" stay exactly as the address carries them.
    const QByteArray query = QUrl(url).query(QUrl::FullyEncoded).toLatin1();
    QList<std::pair<QString, QString>> items;
    for (QByteArray item : query.split('&')) {
        // '+' becomes a space before percent-decoding, so an encoded "%2B" still comes out as a
        // literal '+': "b%2Bc+d" gives "b%2Bc d", then "b+c d".
        item.replace('+', ' ');
        // An item with no '=' gives -1 here; left(-1) then returns the whole item as the name and
        // mid(0) returns it again as the value.
        const int equals = item.indexOf('=');
        items.append({QString::fromUtf8(QByteArray::fromPercentEncoding(item.left(equals))),
                      QString::fromUtf8(QByteArray::fromPercentEncoding(item.mid(equals + 1)))});
    }
    return items;
}

} // namespace

class TestBlastManager : public QObject
{
    Q_OBJECT

private slots:
    void query_data();
    void query();
    void pagePerProgram_data();
    void pagePerProgram();
    void basesReachTheServiceAsRead_data();
    void basesReachTheServiceAsRead();
    void nothingOpensWithoutWindowEditorOrDocument();
};

// Direction 0 is as read and 1 is reverse complement. First and last are document positions, with
// -1 for none. Expected queries are percent-encoded: %3E is '>', %20 a space, %0a the line break.
void TestBlastManager::query_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("query");

    QTest::newRow("as read, no selection") << 0 << -1 << -1 << "%3Esample%0aAACTTC";
    QTest::newRow("reverse, no selection")
        << 1 << -1 << -1 << "%3Esample%20Reverse%20Complement%0aGAAGTT";
    QTest::newRow("one base") << 0 << 1 << -1 << "%3Esample%0aA";
    QTest::newRow("last equal to first") << 0 << 4 << 4 << "%3Esample%0aT";
    QTest::newRow("range over a deleted base") << 0 << 1 << 4 << "%3Esample%0aACT";
    QTest::newRow("reverse, one base")
        << 1 << 0 << -1 << "%3Esample%20Reverse%20Complement%0aT";
    // In reverse, first may lie past last in the document. Positions 2..5 hold C,_,T,T; read
    // backwards they are T,T,_,C, and complemented and without the deleted base they give "AAG".
    QTest::newRow("reverse, range over a deleted base")
        << 1 << 5 << 2 << "%3Esample%20Reverse%20Complement%0aAAG";
    // Positions 0..1 hold A,A, which complement to "TT"; row "reverse, one base" takes position 0
    // alone, A, giving "T".
    QTest::newRow("reverse, last base shown") << 1 << 1 << 0
                                              << "%3Esample%20Reverse%20Complement%0aTT";
    // A selection holding only the deleted base still yields the title line, with no bases after
    // it.
    QTest::newRow("only a deleted base") << 0 << 3 << -1 << "%3Esample%0a";
    QTest::newRow("reverse, only a deleted base")
        << 1 << 3 << -1 << "%3Esample%20Reverse%20Complement%0a";
}

// buildQuery is static, so the query is checked without a window or an edit manager.
void TestBlastManager::query()
{
    QFETCH(int, direction);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QString, query);

    const auto document = makeDocument();
    QCOMPARE(document->mBases, QByteArray("AAC_TTC"));
    QCOMPARE(document->mReverseBases, QByteArray("GAA_GTT"));
    SelectionData selection;
    selection.firstBase = short(first);
    selection.lastBase = short(last);
    QCOMPARE(BlastManager::buildQuery(QStringLiteral("sample"), *document, selection, direction),
             query);
}

void TestBlastManager::pagePerProgram_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("parameters");
    QTest::addColumn<QString>("baseName");
    QTest::addColumn<QString>("encodedName");

    // The program column names the slot that pagePerProgram invokes by name. The name's '#', '&',
    // '=', '+', '%' and space are percent-encoded, so they cannot end the QUERY field; non-ASCII
    // goes as UTF-8 bytes, for example é as %C3%A9.
    QTest::newRow("blastn") << "onBlastN" << "PAGE=Nucleotides&PROGRAM=blastn"
                            << "my sample #2" << "my%20sample%20%232";
    QTest::newRow("blastx") << "onBlastX" << "PAGE=Translations&PROGRAM=blastx"
                            << QString::fromUtf8("séquence α") << "s%C3%A9quence%20%CE%B1";
    QTest::newRow("tblastx") << "onTBlastX" << "PAGE=Translations&PROGRAM=tblastx"
                             << "a&QUERY=b+c%" << "a%26QUERY%3Db%2Bc%25";
    QTest::newRow("megablast") << "onMegaBlast" << "PAGE=MegaBlast" << "plain-name_1.x"
                               << "plain-name_1.x";
}

void TestBlastManager::pagePerProgram()
{
    QFETCH(QString, program);
    QFETCH(QString, parameters);
    QFETCH(QString, baseName);
    QFETCH(QString, encodedName);

    const auto document = makeDocument();
    FakeServices window;
    window.baseName = baseName;
    EditManager editManager(&window, nullptr, nullptr);
    editManager.setTraceData(document.get());
    // Direction 1, so every row expects the reverse-complement record "GAAGTT" with " Reverse
    // Complement" after the name.
    editManager.setDirection(1);
    BlastManager blast(&window, &editManager);
    // invokeMethod returns false when no invokable method has this name, which fails the row
    // instead of passing silently.
    QVERIFY(QMetaObject::invokeMethod(&blast, program.toLatin1().constData()));

    const QString url = QStringLiteral("https://www.ncbi.nlm.nih.gov/blast/Blast.cgi?CMD=Web&")
                        + parameters + "&QUERY=%3E" + encodedName
                        + "%20Reverse%20Complement%0aGAAGTT";
    QCOMPARE(window.urls, QStringList{url});

    // A browser is given it, and the query reads back as the FASTA record
    // whatever the name holds.
    QVERIFY(!browserArgument(url).isEmpty());
    const QUrlQuery items{QUrl(url)};
    QCOMPARE(items.queryItemValue(QStringLiteral("QUERY"), QUrl::FullyDecoded),
             ">" + baseName + " Reverse Complement\nGAAGTT");
}

void TestBlastManager::basesReachTheServiceAsRead_data()
{
    QTest::addColumn<QByteArray>("bases");
    QTest::addColumn<int>("direction");

    // Base calls are the file's text, letters or not.
    QTest::newRow("hash") << QByteArray("AC#GT") << 0;
    QTest::newRow("ampersand") << QByteArray("AC&QUERY=GT") << 0;
    QTest::newRow("escape") << QByteArray("AC%41GT") << 0;
    QTest::newRow("plus") << QByteArray("AC+GT") << 0;
    QTest::newRow("all of them, reversed") << QByteArray("#&%41+ACGT") << 1;
    // \xe9 is a Latin-1 letter; fromLatin1 in the expected value reads it the same way.
    QTest::newRow("space and a Latin-1 letter") << QByteArray("AC G\xe9T") << 0;
    QTest::newRow("plain bases") << QByteArray("ACGTNRYacgtn") << 0;
}

void TestBlastManager::basesReachTheServiceAsRead()
{
    QFETCH(QByteArray, bases);
    QFETCH(int, direction);

    auto chromat = FakeChromat::make(bases);
    TraceData document(chromat.get());
    FakeServices window;
    window.baseName = QStringLiteral("run #1");
    EditManager editManager(&window, nullptr, nullptr);
    editManager.setTraceData(&document);
    editManager.setDirection(direction);
    BlastManager blast(&window, &editManager);
    blast.onBlastN();
    QCOMPARE(window.urls.size(), 1);

    // The expected QUERY value is the whole strand shown, non-letters included.
    const QByteArray& shown = direction == 1 ? document.mReverseBases : document.mBases;
    const QString title = direction == 1 ? QStringLiteral(">run #1 Reverse Complement\n")
                                         : QStringLiteral(">run #1\n");
    const QList<std::pair<QString, QString>> expected = {
        {"CMD", "Web"},
        {"PAGE", "Nucleotides"},
        {"PROGRAM", "blastn"},
        {"QUERY", title + QString::fromLatin1(shown)}};
    // The parsed items are compared in order. A base such as '&' or '=' that escaped unencoded
    // would split off an extra item or change a name, and fail here.
    QCOMPARE(serviceQueryItems(window.urls.front()), expected);
    // The query's text decodes back whole with Qt's reader too.
    QCOMPARE(QUrlQuery(QUrl(window.urls.front()))
                 .queryItemValue(QStringLiteral("QUERY"), QUrl::FullyDecoded),
             title + QString::fromLatin1(shown));
}

void TestBlastManager::nothingOpensWithoutWindowEditorOrDocument()
{
    const auto document = makeDocument();
    auto window = std::make_unique<FakeServices>();
    auto editManager = std::make_unique<EditManager>(window.get(), nullptr, nullptr);
    BlastManager blast(window.get(), editManager.get());
    // Enabled explicitly, so the empty result of the first call comes only from the missing
    // document.
    blast.setEnabled(true);

    blast.onBlastN();
    QVERIFY(window->urls.isEmpty());
    editManager->setTraceData(document.get());
    blast.onBlastN();
    QCOMPARE(window->urls.size(), 1);

    // The edit manager is destroyed while blast still holds its pointer; the count staying at 1
    // shows no address was built.
    editManager.reset();
    blast.onMegaBlast();
    QCOMPARE(window->urls.size(), 1);

    EditManager otherEditor(window.get(), nullptr, nullptr);
    otherEditor.setTraceData(document.get());
    BlastManager orphan(window.get(), &otherEditor);
    // The window goes before the call, and the test passes only if onBlastX runs without touching
    // it.
    window.reset();
    orphan.onBlastX(); // the window is gone: nothing is asked of it
}

QTEST_MAIN(TestBlastManager)
#include "test_blastmanager.moc"
