// What the edit box and paste accept over a base.

#include "baseeditvalidator.h"

#include <QTest>

// Each row checks two things on the same input: what BaseEditValidator::validate returns for the
// text and cursor position, and whether isAcceptedBaseLetter accepts the text's first character.
class TestBaseEditValidator : public QObject
{
    Q_OBJECT

private slots:
    void validate_data();
    void validate();
};

void TestBaseEditValidator::validate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("oneLetter"); // isAcceptedBaseLetter of the first character

    const int ok = QValidator::Acceptable, no = QValidator::Invalid;
    QTest::newRow("upper-case letter") << "G" << 1 << ok << true;
    QTest::newRow("lower-case letter") << "g" << 1 << ok << true;
    QTest::newRow("X") << "x" << 1 << ok << true;
    QTest::newRow("ambiguity code") << "Y" << 1 << ok << true;
    // These two rows differ only in the order and case of two accepted letters, yet they expect
    // different states, so a text of two letters is judged as a whole rather than letter by
    // letter.
    QTest::newRow("run of accepted letters in order") << "ac" << 1 << ok << true;
    QTest::newRow("accepted letters out of order") << "CA" << 1 << no << true;
    QTest::newRow("letter not accepted") << "Z" << 1 << no << false;
    QTest::newRow("digit") << "1" << 1 << no << false;
    QTest::newRow("blank") << " " << 1 << no << false;
    QTest::newRow("marker") << "_" << 1 << no << false;
    QTest::newRow("empty") << "" << 1 << no << false;
    // U+017F upper-cases to S, yet both checks reject it, so neither accepts a character just
    // because its upper-case form would be accepted.
    QTest::newRow("non-ASCII letter that upper-cases to S")
        << QString(QChar(0x17f)) << 1 << no << false;
    // The state also depends on pos. Empty text is Intermediate at position 0 but Invalid at
    // position 1, and one letter at position 2, past the end of the text, is Invalid.
    QTest::newRow("empty at position 0") << "" << 0 << int(QValidator::Intermediate) << false;
    QTest::newRow("letter at position 2") << "A" << 2 << no << true;
}

void TestBaseEditValidator::validate()
{
    QFETCH(QString, text);
    QFETCH(int, pos);
    QFETCH(int, state);
    QFETCH(bool, oneLetter);

    BaseEditValidator validator;
    QCOMPARE(int(validator.validate(text, pos)), state);
    // Empty text is passed on as a null QChar, so at(0) is never read out of range; the empty rows
    // expect that null character to be rejected.
    QCOMPARE(isAcceptedBaseLetter(text.isEmpty() ? QChar() : text.at(0)), oneLetter);
}

QTEST_MAIN(TestBaseEditValidator)
#include "test_baseeditvalidator.moc"
