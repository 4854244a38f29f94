// The selection operations as tables in both directions on a ten-base
// document with two deleted bases: presses, ranges, moves, extensions,
// conversions between the directions, and validity.

#include "constants.h"
#include "editfixture.h"
#include "selectionmodel.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// Peaks every 12 scans from scan 10, 127 scans: the forward cell of base b.
int forwardLeft(int b)
{
    // Base 0 starts at scan 2 instead of following the 12-scan step; a middle base such as 3 spans
    // scans 40 to 53.
    return b == 0 ? 2 : 12 * b + 4;
}

int forwardRight(int b)
{
    // Each middle right bound is 13 scans past its left one, so base 4 spans 52 to 65, while base
    // 9 is clipped to scan 126, the last of the 127.
    return b == 9 ? 126 : 12 * b + 17;
}

int screenLeft(int b, int dir)
{
    // In the reverse complement the two forward bounds trade roles, so base 4's screen left is 65
    // and its screen right is 52; screenRight below mirrors this.
    return dir == REVERSE_COMPLEMENT ? forwardRight(b) : forwardLeft(b);
}

int screenRight(int b, int dir)
{
    return dir == REVERSE_COMPLEMENT ? forwardLeft(b) : forwardRight(b);
}

// A selection written as "-" (empty), "F" (single base), "F=F" (single base
// with the last base equal to the first) or "F..L@A" (range with anchor A),
// in screen order of dir; its bounds are those of its end bases' cells.
SelectionData parse(const QString& text, int dir)
{
    SelectionData s;
    if (text == QLatin1String("-"))
        return s;
    // Capture 1 is the first base; capture 2 appears only in the F=F form, and captures 3 and 4
    // only in the range form, so a bare number leaves all three empty.
    static const QRegularExpression form(QStringLiteral("^(\\d+)(?:=(\\d+)|\\.\\.(\\d+)@(\\d+))?$"));
    const QRegularExpressionMatch m = form.match(text);
    // Text outside the four forms aborts the whole test run rather than failing a single row.
    if (!m.hasMatch())
        qFatal("bad selection %s", qPrintable(text));
    s.firstBase = short(m.captured(1).toInt());
    // A single base is its own anchor; the range form overwrites this below.
    s.anchorBase = s.firstBase;
    // last feeds only the right bound, so a bare number still covers its one cell while lastBase
    // keeps whatever value SelectionData starts with.
    int last = s.firstBase;
    if (!m.captured(2).isEmpty()) {
        s.lastBase = s.firstBase;
    } else if (!m.captured(3).isEmpty()) {
        last = m.captured(3).toInt();
        s.lastBase = short(last);
        s.anchorBase = short(m.captured(4).toInt());
    }
    // Bounds come from the first and last bases in screen order, so "6..3@6" in the reverse
    // complement gives selectionLeft 89, selectionRight 40 and an anchor cell of 89 to 76.
    s.selectionLeft = screenLeft(s.firstBase, dir);
    s.selectionRight = screenRight(last, dir);
    s.anchorCellLeft = screenLeft(s.anchorBase, dir);
    s.anchorCellRight = screenRight(s.anchorBase, dir);
    return s;
}

} // namespace

// Data-driven Qt test cases: each _data slot fills a table, and the matching slot runs once per
// row, fetching its columns by name and comparing the result with a selection built by parse.
class TestSelectionModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cellsAreTheDocumentsInScreenOrder();
    void movesAndExtensions_data();
    void movesAndExtensions();
    void presses_data();
    void presses();
    void ranges_data();
    void ranges();
    void conversions_data();
    void conversions();
    void validity_data();
    void validity();

private:
    // Built once in initTestCase and shared by every test; the unique_ptr owns it, and only raw
    // pointers are handed to the selection functions.
    std::unique_ptr<TraceData> mDocument;
};

void TestSelectionModel::initTestCase()
{
    // Ten bases whose underscores at indices 2 and 6 are the two deleted bases the tables step
    // over and onto.
    mDocument = edittest::makeDocument("AC_GTA_CGT");
}

// Checks that the document's cells match the helper arithmetic for every base in both directions,
// so the tables below can be written in base indices alone.
void TestSelectionModel::cellsAreTheDocumentsInScreenOrder()
{
    for (int b = 0; b < 10; ++b) {
        for (int dir : {int(FORWARD), int(REVERSE_COMPLEMENT)}) {
            int left, right;
            screenCell(mDocument.get(), short(b), dir, left, right);
            QCOMPARE(left, screenLeft(b, dir));
            QCOMPARE(right, screenRight(b, dir));
        }
    }
    // Both outputs start at 0, so the -1 pair can only come from screenCell's handling of index
    // 10, one past the last base.
    int left = 0, right = 0;
    screenCell(mDocument.get(), 10, FORWARD, left, right);
    QCOMPARE(left, -1);
    QCOMPARE(right, -1);
}

void TestSelectionModel::movesAndExtensions_data()
{
    QTest::addColumn<int>("dir");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    const int f = FORWARD, r = REVERSE_COMPLEMENT;
    struct Row { const char* name; int dir; const char* op; const char* in; const char* out; };
    // Each row names one operation, a starting selection and the expected result; F rows read in
    // index order, and R rows read in screen order, where index 9 is on the left.
    const Row rows[] = {
        {"empty moved right", f, "moveRight", "-", "-"},
        {"empty moved left", r, "moveLeft", "-", "-"},
        {"empty extended right", f, "extendRight", "-", "-"},
        {"empty extended left", r, "extendLeft", "-", "-"},
        // Forward: index order.
        {"F last base moved right stays", f, "moveRight", "9", "9"},
        {"F base moved right", f, "moveRight", "4", "5"},
        {"F onto a deleted base", f, "moveRight", "1", "2"},
        {"F first base moved left stays", f, "moveLeft", "0", "0"},
        {"F base moved left", f, "moveLeft", "4", "3"},
        {"F range moved right collapses to its last", f, "moveRight", "3..6@3", "6"},
        {"F range moved left collapses to its first", f, "moveLeft", "3..6@3", "3"},
        {"F range at the start moved left stays", f, "moveLeft", "0..4@0", "0..4@0"},
        {"F last equal to first moves as a single base", f, "moveRight", "4=4", "5"},
        {"F single extended right", f, "extendRight", "4", "4..5@4"},
        {"F over a deleted base", f, "extendRight", "4..5@4", "4..6@4"},
        {"F anchor on the right: left end shrinks", f, "extendRight", "3..5@5", "4..5@5"},
        {"F back onto the anchor", f, "extendRight", "4..5@5", "5"},
        {"F right end at the last base stays", f, "extendRight", "6..9@6", "6..9@6"},
        {"F single extended left", f, "extendLeft", "4", "3..4@4"},
        {"F anchor on the left: right end shrinks", f, "extendLeft", "4..6@4", "4..5@4"},
        {"F shrunk back to the anchor", f, "extendLeft", "4..5@4", "4"},
        {"F anchor on the right: left end grows", f, "extendLeft", "3..5@5", "2..5@5"},
        {"F left end at the first base stays", f, "extendLeft", "0..3@3", "0..3@3"},
        {"F last equal to first extended left", f, "extendLeft", "4=4", "3..4@4"},
        // Reverse complement: the first base on screen is index 9.
        {"R first on screen moved left stays", r, "moveLeft", "9", "9"},
        {"R first on screen moved right", r, "moveRight", "9", "8"},
        {"R last on screen moved right stays", r, "moveRight", "0", "0"},
        {"R onto a deleted base", r, "moveLeft", "1", "2"},
        {"R range moved right collapses to its last", r, "moveRight", "6..3@6", "3"},
        {"R range moved left collapses to its first", r, "moveLeft", "6..3@6", "6"},
        {"R range at the start moved left stays", r, "moveLeft", "9..5@9", "9..5@9"},
        {"R single extended right", r, "extendRight", "4", "4..3@4"},
        {"R single extended left", r, "extendLeft", "4", "5..4@4"},
        {"R shrunk back to the anchor on the left", r, "extendLeft", "4..3@4", "4"},
        {"R shrunk back to the anchor on the right", r, "extendRight", "5..4@4", "4"},
        {"R grows over a deleted base", r, "extendLeft", "5..4@4", "6..4@4"},
        {"R right end at the last base stays", r, "extendRight", "3..0@3", "3..0@3"},
        {"R left end at the first base stays", r, "extendLeft", "9..7@7", "9..7@7"},
    };
    for (const Row& row : rows)
        QTest::newRow(row.name) << row.dir << row.op << row.in << row.out;
}

void TestSelectionModel::movesAndExtensions()
{
    QFETCH(int, dir);
    QFETCH(QString, operation);
    QFETCH(QString, input);
    QFETCH(QString, expected);

    using Op = SelectionData (*)(const SelectionData&, const TraceData*, int);
    // Any name other than the first three selects extendSelectionLeft, so a misspelt row would run
    // that operation instead of failing.
    const Op op = operation == QLatin1String("moveRight")     ? moveSelectionRight
                  : operation == QLatin1String("moveLeft")    ? moveSelectionLeft
                  : operation == QLatin1String("extendRight") ? extendSelectionRight
                                                              : extendSelectionLeft;
    const SelectionData in = parse(input, dir);
    // Both sides are parsed in the same direction, so in reverse rows "6..3@6" becoming "3" means
    // that moving right lands on the lower index.
    const SelectionData out = op(in, mDocument.get(), dir);
    QCOMPARE(out, parse(expected, dir));
    // Re-parsing the input confirms that the operation returned a new selection and left its
    // argument equal to what it was.
    QCOMPARE(in, parse(input, dir));
}

void TestSelectionModel::presses_data()
{
    QTest::addColumn<int>("dir");
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("base");
    QTest::addColumn<bool>("extend");
    QTest::addColumn<QString>("expected");

    const int f = FORWARD, r = REVERSE_COMPLEMENT;
    QTest::newRow("F press") << f << "3..6@3" << 4 << false << "4";
    QTest::newRow("F press on a deleted base") << f << "-" << 2 << false << "2";
    QTest::newRow("F shift right of the anchor") << f << "4" << 7 << true << "4..7@4";
    QTest::newRow("F shift left of the anchor") << f << "4..7@4" << 2 << true << "2..4@4";
    QTest::newRow("F shift on the anchor") << f << "2..4@4" << 4 << true << "4";
    QTest::newRow("R shift right of the anchor") << r << "4" << 2 << true << "4..2@4";
    QTest::newRow("R shift left of the anchor") << r << "4" << 7 << true << "7..4@4";
    QTest::newRow("R shift on the anchor") << r << "7..4@4" << 4 << true << "4";
}

void TestSelectionModel::presses()
{
    QFETCH(int, dir);
    QFETCH(QString, current);
    QFETCH(int, base);
    QFETCH(bool, extend);
    QFETCH(QString, expected);

    // The pressed base's cell is passed in screen order for dir. With extend false the current
    // selection is ignored, as "3..6@3" becoming "4" shows. With extend true the result runs from
    // the current anchor to the pressed base, collapsing to one base when the two coincide.
    const SelectionData out = makeSelection(parse(current, dir), short(base),
                                            screenLeft(base, dir), screenRight(base, dir),
                                            extend, dir);
    QCOMPARE(out, parse(expected, dir));
}

void TestSelectionModel::ranges_data()
{
    QTest::addColumn<int>("dir");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");

    // start is a base index and count walks in screen order, so reverse start 9 with count 3
    // covers 9, 8 and 7 and anchors at 9; a count of 0 yields the empty selection.
    QTest::newRow("F one base") << int(FORWARD) << 3 << 1 << "3";
    QTest::newRow("F four bases") << int(FORWARD) << 3 << 4 << "3..6@3";
    QTest::newRow("F all") << int(FORWARD) << 0 << 10 << "0..9@0";
    QTest::newRow("R one base") << int(REVERSE_COMPLEMENT) << 9 << 1 << "9";
    QTest::newRow("R three bases") << int(REVERSE_COMPLEMENT) << 9 << 3 << "9..7@9";
    QTest::newRow("R all") << int(REVERSE_COMPLEMENT) << 9 << 10 << "9..0@9";
    QTest::newRow("no bases") << int(FORWARD) << 3 << 0 << "-";
}

void TestSelectionModel::ranges()
{
    QFETCH(int, dir);
    QFETCH(int, start);
    QFETCH(int, count);
    QFETCH(QString, expected);
    QCOMPARE(makeRangeSelection(mDocument.get(), short(start), short(count), dir),
             parse(expected, dir));
}

void TestSelectionModel::conversions_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    const int f = FORWARD, r = REVERSE_COMPLEMENT;
    // Converting keeps the anchor and the set of bases but swaps first and last, so first stays
    // leftmost on screen: forward 3..6@3, with bounds 40..89, becomes reverse 6..3@3, with bounds
    // 89..40.
    QTest::newRow("range to the reverse") << f << r << "3..6@3" << "6..3@3";
    QTest::newRow("range back forward") << r << f << "6..3@3" << "3..6@3";
    QTest::newRow("range anchored on its end") << f << r << "3..6@6" << "6..3@6";
    // A single base's cell changes sides too.
    QTest::newRow("single base to the reverse") << f << r << "4" << "4";
    QTest::newRow("single base back forward") << r << f << "4" << "4";
    QTest::newRow("last equal to first") << f << r << "4=4" << "4=4";
    QTest::newRow("empty") << f << r << "-" << "-";
}

void TestSelectionModel::conversions()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, input);
    QFETCH(QString, expected);

    // Expected values are parsed in the target direction, so a single base 4 must come out with
    // its cell bounds swapped from 52..65 to 65..52.
    const SelectionData in = parse(input, from);
    QCOMPARE(convertSelectionDirection(in, from, to), parse(expected, to));
    // A round trip must restore every field, the anchor cell included.
    QCOMPARE(convertSelectionDirection(convertSelectionDirection(in, from, to), to, from), in);
    // The same direction, or one that is none, changes nothing.
    QCOMPARE(convertSelectionDirection(in, from, from), in);
    QCOMPARE(convertSelectionDirection(in, from, 2), in);
}

void TestSelectionModel::validity_data()
{
    QTest::addColumn<bool>("withDocument");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<bool>("valid");

    // Only the two indices vary, and -1 marks an unused end; without a document, nothing but the
    // empty selection is accepted.
    QTest::newRow("empty without a document") << false << -1 << -1 << true;
    QTest::newRow("a base without a document") << false << 0 << -1 << false;
    QTest::newRow("empty") << true << -1 << -1 << true;
    QTest::newRow("last base") << true << 9 << -1 << true;
    QTest::newRow("range") << true << 0 << 9 << true;
    // Index 10 is one past the last base, so an end at 10 or below -1 is rejected, while lastBase
    // -1 with a valid first stands for a single base.
    QTest::newRow("first past the end") << true << 10 << -1 << false;
    QTest::newRow("last past the end") << true << 5 << 10 << false;
    QTest::newRow("first below -1") << true << -2 << -1 << false;
    QTest::newRow("last below -1") << true << 5 << -2 << false;
}

void TestSelectionModel::validity()
{
    QFETCH(bool, withDocument);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(bool, valid);
    // Fields other than the two indices keep their SelectionData defaults in every row.
    SelectionData s;
    s.firstBase = short(first);
    s.lastBase = short(last);
    QCOMPARE(isSelectionValid(s, withDocument ? mDocument.get() : nullptr), valid);
}

// QTEST_MAIN supplies main, which creates the application object and runs the private slots in
// declaration order, so initTestCase builds the document before any table runs.
QTEST_MAIN(TestSelectionModel)
#include "test_selectionmodel.moc"
