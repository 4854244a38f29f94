// The sequence search through the controller, in both directions: forward and
// backward with overlapping matches, a match across a deleted base, the end
// and beginning messages, a selection of deleted bases only, an invalid
// expression; messages read through the warning box's sink.

#include "constants.h"
#include "editfixture.h"
#include "pagecontrols.h"
#include "sequencesearch.h"
#include "viewharness.h"

#include <QRegularExpression>
#include <QTest>

using edittest::EditFixture;

namespace {

// Twelve bases, 8 and 11 deleted. Kept, forward: T T A A A A G A A C (the
// A at 7 and the A at 9 meet across the deleted 8). Shown reversed:
// G T T C T T T T A A, position 9 first and 7 third.
const QByteArray kBases = "TTAAAAGA_AC_";

} // namespace

// Qt data-driven tests of onSearchSequenceEntered and findBackward. Each slot with a _data partner
// runs once per row its partner adds, and the row's columns are read back with QFETCH.
class TestSequenceSearch : public QObject
{
    Q_OBJECT

private slots:
    void search_data();
    void search();
    void repeatedSearchesFindOverlappingMatches_data();
    void repeatedSearchesFindOverlappingMatches();
    void invalidExpressionKeepsTheSelection();
    void backwardSearchOverALongText();
};

// Each row gives the view direction, the selection to start from, the pattern, the search
// direction, and the expected selection text and warning; "-" in found means nothing ends up
// selected. In the kept forward order T T A A A A G A A C (positions 0-7, 9, 10), the first AA is
// 2..3, the last is 7..9 across the deleted 8, and the lower-case ga still finds G6 A7.
void TestSequenceSearch::search_data()
{
    QTest::addColumn<int>("dir");
    QTest::addColumn<int>("first"); // -1: nothing selected
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<QString>("found");
    QTest::addColumn<QString>("message");

    const int f = FORWARD, r = REVERSE_COMPLEMENT;
    const bool fwd = true, back = false;
    QTest::newRow("from nothing: first match") << f << -1 << -1 << "AA" << fwd << "2..3" << "";
    QTest::newRow("from nothing: last match") << f << -1 << -1 << "AA" << back << "7..9" << "";
    QTest::newRow("lower-case pattern") << f << -1 << -1 << "ga" << fwd << "6..7" << "";
    QTest::newRow("across a deleted base") << f << 5 << -1 << "AA" << fwd << "7..9" << "";
    // From 2, the next kept base is the A at 3, which \D matches. This shows the pattern is
    // upper-cased, escapes included.
    QTest::newRow("escape upper-cased: \\d is \\D") << f << 2 << -1 << "\\d" << fwd << "3" << "";
    QTest::newRow("from nothing: not found") << f << -1 << -1 << "GG" << fwd << "-"
                                             << "Pattern not found.";
    QTest::newRow("from nothing backward: not found") << f << -1 << -1 << "GG" << back << "-"
                                                      << "Pattern not found.";
    // The only TT is 0..1, behind a start at 3, so the forward search ends with the end-of-file
    // miss message. In the same way, AC at 9..10 lies ahead of 4 for the backward row.
    QTest::newRow("not found through the end") << f << 3 << -1 << "TT" << fwd << "-"
                                               << "Pattern not found through end of file.";
    QTest::newRow("not found through the beginning")
        << f << 4 << -1 << "AC" << back << "-" << "Pattern not found through beginning of file.";
    // A start on the last kept base, 10, or a range running to the deleted 11 leaves nothing
    // ahead. This gives the bare end message rather than the not-found one.
    QTest::newRow("last base on screen") << f << 10 << -1 << "A" << fwd << "-" << "End of file.";
    QTest::newRow("range reaching the end") << f << 7 << 11 << "A" << fwd << "-"
                                            << "End of file.";
    QTest::newRow("first base on screen") << f << 0 << -1 << "T" << back << "-"
                                          << "Beginning of file.";
    // X* matches the empty string, which leaves no selection and raises no message.
    QTest::newRow("empty match empties the selection") << f << 3 << -1 << "X*" << fwd << "-" << "";
    // Only deleted bases selected: the search starts from their place.
    QTest::newRow("deleted base, forward") << f << 8 << -1 << "A" << fwd << "9" << "";
    QTest::newRow("deleted base, backward") << f << 8 << -1 << "A" << back << "7" << "";
    QTest::newRow("deleted base at the end") << f << 11 << -1 << "A" << fwd << "-"
                                             << "End of file.";
    QTest::newRow("deleted base at the end, backward") << f << 11 << -1 << "A" << back << "9"
                                                       << "";

    // Reverse-complement rows use positions in the shown order 10 9 7 6 5 4 3 2 1 0, which read G
    // T T C T T T T A A. The first TT is at shown positions 9 and 7 and the last at 3 and 2. After
    // 9..7 the next TT starts at 5, because 6 shows C.
    QTest::newRow("R from nothing: first match") << r << -1 << -1 << "TT" << fwd << "9..7" << "";
    QTest::newRow("R from nothing: last match") << r << -1 << -1 << "TT" << back << "3..2" << "";
    QTest::newRow("R from a selection") << r << 9 << 7 << "TT" << fwd << "5..4" << "";
    QTest::newRow("R backward from a selection") << r << 4 << -1 << "GT" << back << "10..9" << "";
    QTest::newRow("R last base on screen") << r << 0 << -1 << "T" << fwd << "-" << "End of file.";
    QTest::newRow("R first base on screen") << r << 10 << -1 << "G" << back << "-"
                                            << "Beginning of file.";
    // In that order the deleted 8 sits between 9 and 7, so a forward search from it finds 7 first
    // and a backward one finds 9. The deleted 11 comes before 10, the first shown base.
    QTest::newRow("R deleted base, forward") << r << 8 << -1 << "T" << fwd << "7" << "";
    QTest::newRow("R deleted base, backward") << r << 8 << -1 << "T" << back << "9" << "";
    QTest::newRow("R deleted base first on screen") << r << 11 << -1 << "G" << back << "-"
                                                    << "Beginning of file.";
    QTest::newRow("R deleted base first on screen, forward") << r << 11 << -1 << "G" << fwd
                                                             << "10" << "";
}

// Builds a fresh fixture for each row and sets the direction before selecting. The message catcher
// is created before the search so that any warning it raises is recorded.
void TestSequenceSearch::search()
{
    QFETCH(int, dir);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QString, pattern);
    QFETCH(bool, forward);
    QFETCH(QString, found);
    QFETCH(QString, message);

    EditFixture fx(kBases);
    fx.manager.setDirection(dir);
    if (first >= 0)
        fx.select(first, last);
    SequenceSearchBox box;
    box.setText(pattern);
    viewtest::MessageCatcher catcher;
    // Cleared after setup so that log.first() below is the search's own first entry, not one left
    // by setDirection or select.
    fx.log.clear();
    fx.manager.onSearchSequenceEntered(&box, forward);
    QCOMPARE(edittest::selectionText(fx.manager.selection()), found);
    // A search raises at most one message: a row with a message expects exactly that one, and a
    // row without one expects none.
    QCOMPARE(catcher.messages,
             message.isEmpty() ? std::vector<QString>() : std::vector<QString>{message});
    // A hit is scrolled into view; a miss leaves nothing selected anywhere.
    if (found != QLatin1String("-"))
        QVERIFY(fx.log.first().endsWith(QLatin1String(" move 2")));
    else if (!message.isEmpty())
        QVERIFY(fx.log.contains(QStringLiteral("wrapped updateSelection none move 0")));
}

// Each row lists the selections after successive searches. Each search starts past the first base
// of the previous match, so the overlapping AA runs give 2..3, 3..4 and 4..5 before the
// cross-deletion 7..9, and the last search finds nothing.
void TestSequenceSearch::repeatedSearchesFindOverlappingMatches_data()
{
    QTest::addColumn<int>("dir");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<QStringList>("hits");

    QTest::newRow("forward") << int(FORWARD) << true
                             << QStringList{"2..3", "3..4", "4..5", "7..9", "-"};
    QTest::newRow("backward") << int(FORWARD) << false
                              << QStringList{"7..9", "4..5", "3..4", "2..3", "-"};
    QTest::newRow("R forward") << int(REVERSE_COMPLEMENT) << true
                               << QStringList{"9..7", "5..4", "4..3", "3..2", "-"};
    QTest::newRow("R backward") << int(REVERSE_COMPLEMENT) << false
                                << QStringList{"3..2", "4..3", "5..4", "9..7", "-"};
}

void TestSequenceSearch::repeatedSearchesFindOverlappingMatches()
{
    QFETCH(int, dir);
    QFETCH(bool, forward);
    QFETCH(QStringList, hits);

    EditFixture fx(kBases);
    fx.manager.setDirection(dir);
    SequenceSearchBox box;
    // Under reverse complement the view shows A as T, so tt finds the same runs there. The lower
    // case also checks the case rule again.
    box.setText(dir == FORWARD ? QStringLiteral("aa") : QStringLiteral("tt"));
    viewtest::MessageCatcher catcher;
    QStringList seen;
    for (int i = 0; i < hits.size(); ++i) {
        fx.manager.onSearchSequenceEntered(&box, forward);
        seen << edittest::selectionText(fx.manager.selection());
    }
    QCOMPARE(seen, hits);
    // Only the final miss may raise a message; a warning during an earlier hit would push this
    // count above one.
    QCOMPARE(catcher.messages.size(), size_t(1));
}

// Each unbalanced pattern gets a fresh fixture with base 4 selected. The search must raise only
// the invalid-expression warning and leave the selection at 4.
void TestSequenceSearch::invalidExpressionKeepsTheSelection()
{
    for (const char* pattern : {"A[", "(AC", "A)"}) {
        EditFixture fx(kBases);
        fx.select(4);
        SequenceSearchBox box;
        box.setText(QString::fromLatin1(pattern));
        viewtest::MessageCatcher catcher;
        fx.manager.onSearchSequenceEntered(&box, true);
        QCOMPARE(catcher.messages, std::vector<QString>{
                                       "Sorry, your search expression is invalid.\n"
                                       "Please try again."});
        QCOMPARE(edittest::selectionText(fx.manager.selection()), QStringLiteral("4"));
    }
}

void TestSequenceSearch::backwardSearchOverALongText()
{
    // Every place a backward search can start from, against a plain scan of
    // every start (matches overlap, some run past the start).
    QString text;
    // The index (i * 7 + i / 5) % 8 walks the eight letters irregularly: i = 0 gives A, i = 1
    // gives C, and i = 5 gives index 4, A. Runs of A, AC pairs and GT therefore appear throughout.
    for (int i = 0; i < 700; ++i)
        text += QLatin1Char("ACGTAAAC"[(i * 7 + i / 5) % 8]);
    // The lookbehind needs the text before a match start, GT|GTA depends on which alternative the
    // engine takes, and X* matches empty everywhere. Each pattern thus tests a different way a
    // backward search can disagree with a forward match.
    for (const char* pattern : {"AA", "A+C", "GT|GTA", "(?<=C)A", "X*"}) {
        const QRegularExpression expression(QString::fromLatin1(pattern));
        // from runs to text.size() inclusive, so a start at the very end is tried too.
        for (int from = 0; from <= text.size(); ++from) {
            SearchHit expected;
            // The reference tries starts from from down to 0 and keeps the first anchored match it
            // finds, which may extend past from.
            for (int p = from; p >= 0 && expected.position < 0; --p) {
                const QRegularExpressionMatch m =
                    expression.match(text, p, QRegularExpression::NormalMatch,
                                     QRegularExpression::AnchorAtOffsetMatchOption);
                if (m.hasMatch())
                    expected = {p, int(m.capturedLength())};
            }
            const SearchHit hit = findBackward(expression, text, from);
            QVERIFY2(hit.position == expected.position && hit.length == expected.length,
                     qPrintable(QStringLiteral("%1 from %2").arg(pattern).arg(from)));
        }
    }
}

QTEST_MAIN(TestSequenceSearch)
#include "test_sequencesearch.moc"
