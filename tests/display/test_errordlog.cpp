// The warning box: its look, and the seam through which tests read it.

#include "errordlog.h"
#include "viewharness.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTest>

class TestErrorDlog : public QObject
{
    Q_OBJECT

private slots:
    void look();
    void sinkReceivesTheText();
};

void TestErrorDlog::look()
{
    ErrorDlog box(QStringLiteral("Something went wrong."));
    QCOMPARE(box.windowTitle(), QStringLiteral("Morvane"));
    QCOMPARE(box.text(), QStringLiteral("Something went wrong."));
    QCOMPARE(box.icon(), QMessageBox::Warning);
    QCOMPARE(box.buttons().size(), 1);
    QCOMPARE(box.standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    // defaultButton returns a QPushButton pointer; the cast gives QCOMPARE the same pointer type
    // that button() returns.
    QCOMPARE(static_cast<QAbstractButton*>(box.defaultButton()), box.button(QMessageBox::Ok));
    QVERIFY(box.isModal());
    QVERIFY(!box.parentWidget());
    QVERIFY(box.objectName().isEmpty());

    // Rich text is taken as such.
    ErrorDlog rich(QStringLiteral("<b>Unknown</b> file type"));
    QCOMPARE(rich.textFormat(), Qt::AutoText);
}

void TestErrorDlog::sinkReceivesTheText()
{
    // Made before both boxes, so the catcher's sink receives each text and exec returns without
    // waiting for a click.
    viewtest::MessageCatcher catcher;
    {
        ErrorDlog box(QStringLiteral("first"));
        QCOMPARE(box.exec(), int(QMessageBox::Ok));
        QVERIFY(!box.isVisible());
    }
    // A temporary box reaches the sink too, and texts arrive in the order their boxes ran exec.
    ErrorDlog(QStringLiteral("second")).exec();
    QCOMPARE(catcher.messages, (std::vector<QString>{"first", "second"}));
}

QTEST_MAIN(TestErrorDlog)
#include "test_errordlog.moc"
