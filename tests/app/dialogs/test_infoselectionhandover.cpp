// The information dialog and the edit controller together: bases selected
// in the trace come up selected in the sequence text, and text selected
// there becomes the same bases selected in the views, in both directions and
// around deleted bases.

#include "chromatinfodlog.h"
#include "editfixture.h"
#include "sequenceinfopage.h"

#include <QTest>
#include <QTextCursor>

namespace {

// 60 bases and 5 deleted ones, some at the ends of blocks.
const QByteArray kBases = "ACGTTGCA_CGGATCCTA__GCATGCAACGTTTAAACCCGGG_TTAGCTAGCATGCATCAGT_AC";

// The letters the text shows for the forward positions low .. high, in
// screen order.
QString shownLetters(const TraceData& doc, int direction, int low, int high)
{
    const int n = int(doc.mBases.size());
    QByteArray letters = direction == 0 ? doc.mBases.mid(low, high - low + 1)
                                        : doc.mReverseBases.mid(n - 1 - high, high - low + 1);
    letters.replace('_', QByteArray());
    return QString::fromLatin1(letters);
}

QString withoutSpaces(QString text)
{
    text.remove(QLatin1Char(' '));
    return text;
}

} // namespace

class TestInfoSelectionHandOver : public QObject
{
    Q_OBJECT

private slots:
    void textToViews_data();
    void textToViews();
    void viewsToText_data();
    void viewsToText();
};

void TestInfoSelectionHandOver::textToViews_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("start"); // character indexes of the text
    QTest::addColumn<int>("end");

    for (int direction : {0, 1}) {
        const char* dir = direction == 0 ? "native" : "reverse";
        QTest::addRow("%s, first base", dir) << direction << 0 << 1;
        QTest::addRow("%s, one block", dir) << direction << 0 << 10;
        QTest::addRow("%s, across a block", dir) << direction << 7 << 14;
        QTest::addRow("%s, across a line", dir) << direction << 38 << 52;
        QTest::addRow("%s, starting on a space", dir) << direction << 10 << 13;
        QTest::addRow("%s, to the end", dir) << direction << 50 << 70;
    }
}

void TestInfoSelectionHandOver::textToViews()
{
    QFETCH(int, direction);
    QFETCH(int, start);
    QFETCH(int, end);

    edittest::EditFixture fx(kBases);
    fx.manager.setDirection(direction);
    ChromatInfoDlog dialog(fx.document.get(), &fx.services, -1, -1, fx.manager.direction());
    connect(&dialog, &ChromatInfoDlog::sequenceTextSelected, &fx.manager,
            &EditManager::onSequenceTextSelected);
    SequenceTextBox* box = dialog.mSequencePage->mTextBox;
    QTextCursor cursor(box->document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);

    const SelectionData selection = fx.manager.selection();
    QVERIFY(!selection.isEmpty());
    // In screen order: the first base is the larger position in reverse.
    if (selection.isRange())
        QCOMPARE(selection.firstBase > selection.lastBase, direction == 1);
    const QString selected = withoutSpaces(cursor.selectedText());
    QCOMPARE(shownLetters(*fx.document, direction, selection.lowBase(), selection.highBase()),
             selected);

    // Emptied in the text, emptied in the views.
    cursor.clearSelection();
    box->setTextCursor(cursor);
    QVERIFY(fx.manager.selection().isEmpty());
}

void TestInfoSelectionHandOver::viewsToText_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("low"); // forward positions
    QTest::addColumn<int>("high");

    for (int direction : {0, 1}) {
        const char* dir = direction == 0 ? "native" : "reverse";
        QTest::addRow("%s, one base", dir) << direction << 5 << 5;
        QTest::addRow("%s, around a deleted base", dir) << direction << 6 << 10;
        QTest::addRow("%s, deleted ends", dir) << direction << 18 << 43;
        QTest::addRow("%s, everything", dir) << direction << 0 << 64;
    }
}

// The selection of the trace, as the window's command passes it, comes up
// selected in the text; selecting that text again gives the views the same
// bases.
void TestInfoSelectionHandOver::viewsToText()
{
    QFETCH(int, direction);
    QFETCH(int, low);
    QFETCH(int, high);

    edittest::EditFixture fx(kBases);
    fx.manager.setDirection(direction);
    if (direction == 0)
        fx.select(low, high == low ? -1 : high);
    else
        fx.select(high, high == low ? -1 : low);
    short firstPos, firstNumber, lastPos, lastNumber;
    QVERIFY(fx.manager.getSelectedRange(firstPos, firstNumber, lastPos, lastNumber));
    ChromatInfoDlog dialog(fx.document.get(), &fx.services, firstNumber - 1, lastNumber - 1,
                           fx.manager.direction());
    connect(&dialog, &ChromatInfoDlog::sequenceTextSelected, &fx.manager,
            &EditManager::onSequenceTextSelected);
    SequenceTextBox* box = dialog.mSequencePage->mTextBox;
    const QString selected = withoutSpaces(box->textCursor().selectedText());
    QCOMPARE(selected, shownLetters(*fx.document, direction, low, high));

    // Handed back: the same bases, without the deleted ones at the ends.
    fx.manager.clearSelection();
    const QTextCursor preselected = box->textCursor();
    QTextCursor cursor(box->document());
    cursor.setPosition(preselected.selectionStart());
    cursor.setPosition(preselected.selectionEnd(), QTextCursor::KeepAnchor);
    box->setTextCursor(QTextCursor(box->document()));
    box->setTextCursor(cursor);
    const SelectionData back = fx.manager.selection();
    QCOMPARE(back.lowBase(), std::min(firstPos, lastPos));
    QCOMPARE(back.highBase(), std::max(firstPos, lastPos));
}

QTEST_MAIN(TestInfoSelectionHandOver)
#include "test_infoselectionhandover.moc"
