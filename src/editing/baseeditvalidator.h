#pragma once

#include <QValidator>

class QChar;

// The check of what may be typed or pasted over a base: the accepted base
// letters (nucleotides, U, the IUPAC ambiguity codes, N and X) in either case.
class BaseEditValidator : public QValidator
{
    Q_OBJECT

public:
    explicit BaseEditValidator(QObject* parent = nullptr);
    ~BaseEditValidator() override;

    // At cursor position 1: Acceptable when the text stands exactly once in
    // the accepted letters, case aside (every single accepted letter, also a
    // run of them in their order, never the empty text); Invalid otherwise.
    // At position 0: Intermediate. Anywhere else: Invalid.
    State validate(QString& text, int& pos) const override;
};

// Whether a character is one accepted base letter, in either case.
bool isAcceptedBaseLetter(QChar c);
