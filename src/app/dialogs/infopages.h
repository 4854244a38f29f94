#pragma once

#include <QFont>
#include <QScrollArea>
#include <QString>
#include <QWidget>

class QGridLayout;
class QLabel;
class TraceData;

// The scroll view of an information page.
class CIScrollView : public QScrollArea
{
    Q_OBJECT

public:
    explicit CIScrollView(QWidget* parent = nullptr);
    ~CIScrollView() override;
};

// A page of the information dialog that lists (key, value) rows in two
// columns, every other row on a light ground.
class InfoPage : public QWidget
{
    Q_OBJECT

public:
    InfoPage(TraceData* data, const QFont& font, QWidget* parent = nullptr);
    ~InfoPage() override;

    // Lays the page out around the rows that fillRows makes.
    virtual void buildPage();

    // A value as shown: white space removed at both ends, "n/a" when
    // nothing is left.
    static QString shownValue(const QString& value);

    TraceData* mTraceData;
    CIScrollView* mScrollView;
    QWidget* mGrid;
    QFont mFont;

protected:
    virtual void fillRows() = 0;
    // One row: the key (stripped, then ":  ") in a label of the given width,
    // the value beside it.
    void addRow(const QString& key, const QString& value, int keyWidth);

private:
    QGridLayout* mGridLayout;
    int mRows = 0;
};

// The 16 run-information pairs of the document, all shown; the page scrolls
// only sideways.
class GeneralInfoPage : public InfoPage
{
    Q_OBJECT

public:
    using InfoPage::InfoPage;

protected:
    void fillRows() override;
};

// Every parameter the file holds, in key order.
class DetailsInfoPage : public InfoPage
{
    Q_OBJECT

public:
    using InfoPage::InfoPage;

protected:
    void fillRows() override;
};
