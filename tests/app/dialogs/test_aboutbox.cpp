// The About box and the licence box it opens: texts, picture, buttons, and
// the scrolled licence text.

#include "aboutbox.h"
#include "constants.h"
#include "embeddedimages.h"
#include "licensebox.h"
#include "licensetext.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <vector>

namespace {

// Answers every box's exec() with the function given, and keeps the captions
// of the boxes in the order they ran.
class ExecCatcher
{
public:
    // The handler records each box's window title, then returns what the given function answers,
    // or QDialog::Rejected when none was given.
    explicit ExecCatcher(std::function<int(InfoBox&)> answer = {})
    {
        InfoBox::Seam::setHandler([this, answer](InfoBox& box) {
            captions.push_back(box.windowTitle());
            return answer ? answer(box) : int(QDialog::Rejected);
        });
    }
    // Resetting to an empty handler stops later boxes from reaching a lambda whose captured this
    // is gone. Copying is deleted because a copy would share the handler that still points at the
    // original's captions.
    ~ExecCatcher() { InfoBox::Seam::setHandler({}); }
    ExecCatcher(const ExecCatcher&) = delete;
    ExecCatcher& operator=(const ExecCatcher&) = delete;

    std::vector<QString> captions;
};

// A fixed family and 9-point size give every box the same known font, so font comparisons and the
// layout sizes below stay repeatable.
QFont testFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(9);
    return font;
}

} // namespace

class TestAboutBox : public QObject
{
    Q_OBJECT

private slots:
    void aboutBox();
    void okClosesTheAboutBox();
    void licenseBoxOpensFromTheAboutBox();
    void licenseTextScrollsWhole();
};

void TestAboutBox::aboutBox()
{
    QWidget window;
    QFont font = testFont();
    // The box gets the font by pointer. The check on mFont below expects the box to keep the
    // font's value.
    AboutBox box(&window, &font);

    QCOMPARE(box.windowTitle(), QStringLiteral("About Morvane"));
    QVERIFY(box.isModal());
    QVERIFY(box.objectName().isEmpty());
    QCOMPARE(box.parentWidget(), &window);
    QVERIFY(box.windowFlags() & Qt::WindowTitleHint);
    QVERIFY(box.windowFlags() & Qt::WindowSystemMenuHint);
    QCOMPARE(box.mFont, font);

    // The picture, by its key, framed.
    const QImage picture = imageFromMimeSource(QStringLiteral("mrv.PNG"));
    QCOMPARE(picture.size(), QSize(349, 235));
    // The pixmap is converted to the source image's format first, so that only the pixels are
    // compared.
    QCOMPARE(box.mPictureLabel->pixmap().toImage().convertToFormat(picture.format()), picture);
    QCOMPARE(box.mPictureLabel->lineWidth(), 2);
    QCOMPARE(box.mPictureLabel->frameStyle(), int(QFrame::Box | QFrame::Sunken));

    const QString title = box.mTitleLabel->text();
    QVERIFY(title.startsWith(QStringLiteral("Morvane Version 1.3.1\n\n")));
    QVERIFY(title.endsWith(QStringLiteral("\n\nDeveloped using Qt by Trolltech.")));
    // The 80-character floor only shows that something stands between the fixed opening and
    // closing lines.
    QVERIFY(title.size() > 80); // with the credits between
    QVERIFY(!box.mNoticeLabel->text().isEmpty());
    // The title and the notice must agree on wrapping, font and left, vertically centred
    // alignment.
    for (QLabel* label : {box.mTitleLabel, box.mNoticeLabel}) {
        QVERIFY(label->wordWrap());
        QCOMPARE(label->font(), font);
        QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    }

    QCOMPARE(box.mLicenseButton->text(), QStringLiteral("License Agreement"));
    QCOMPARE(box.mOkButton->text(), QStringLiteral("OK"));
    QCOMPARE(box.mLicenseButton->font(), font);
    QCOMPARE(box.mOkButton->font(), font);

    // The box takes the size of its layout and keeps it.
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // Equal minimum and maximum sizes mean the box cannot be resized away from its layout's hint.
    QCOMPARE(box.size(), box.sizeHint());
    QCOMPARE(box.minimumSize(), box.maximumSize());
    QVERIFY(box.width() <= 800 && box.height() <= 575);
    // Strict comparisons of edges: each pair lies side by side or one above the other, never
    // overlapping.
    QVERIFY(box.mLicenseButton->geometry().right() < box.mOkButton->geometry().left());
    QVERIFY(box.mPictureLabel->geometry().right() < box.mTitleLabel->geometry().left());
    QVERIFY(box.mTitleLabel->geometry().bottom() < box.mNoticeLabel->geometry().top());
    QVERIFY(box.mNoticeLabel->geometry().bottom() < box.mOkButton->geometry().top());
}

void TestAboutBox::okClosesTheAboutBox()
{
    QFont font = testFont();
    // Through the seam, exec() runs this lambda instead of a modal loop. It shows the box, clicks
    // OK and hands back the result that click set.
    ExecCatcher catcher([](InfoBox& box) {
        box.show();
        QTest::mouseClick(static_cast<AboutBox&>(box).mOkButton, Qt::LeftButton);
        return box.result();
    });
    AboutBox box(nullptr, &font);
    QCOMPARE(box.exec(), int(QDialog::Accepted));
    QVERIFY(!box.isVisible());
    QCOMPARE(catcher.captions, std::vector<QString>{"About Morvane"});
}

void TestAboutBox::licenseBoxOpensFromTheAboutBox()
{
    QFont font = testFont();
    AboutBox about(nullptr, &font);
    std::vector<QWidget*> parents;
    // dynamic_cast on a reference throws if the box is not a LicenseBox, so any other box run here
    // fails the test.
    ExecCatcher catcher([&](InfoBox& box) {
        auto& license = dynamic_cast<LicenseBox&>(box);
        parents.push_back(license.parentWidget());
        // QVERIFY and QCOMPARE return from their enclosing function on failure. The immediately
        // called void lambda lets them run inside a handler that must return int.
        [&] {
            QVERIFY(license.isModal());
            QCOMPARE(license.mTextLabel->text(), LICENSE_TEXT);
            QCOMPARE(license.mTextLabel->font(), font);
            QCOMPARE(license.mOkButton->text(), QStringLiteral("OK"));
            QCOMPARE(license.mOkButton->font(), font);
            QCOMPARE(license.layout()->objectName(), QStringLiteral("boxLayout"));
        }();
        license.show();
        QTest::mouseClick(license.mOkButton, Qt::LeftButton);
        return license.result();
    });

    // Any number of times while the About box is open.
    QTest::mouseClick(about.mLicenseButton, Qt::LeftButton);
    // Calling the slot directly, after the click, opens a second licence box. Both should be
    // parented to the About box.
    about.onLicenseAgreementClicked();
    QCOMPARE(catcher.captions, (std::vector<QString>{"License Agreement", "License Agreement"}));
    QCOMPARE(parents, (std::vector<QWidget*>{&about, &about}));
    // No LicenseBox child is left once exec() returns, so each box must be destroyed after it
    // runs.
    QVERIFY(about.findChildren<LicenseBox*>().isEmpty()); // each was let go
}

void TestAboutBox::licenseTextScrollsWhole()
{
    // A bold heading, then five sections, each a bold title and its text
    // closed by a double line break.
    static const QRegularExpression shape(QStringLiteral(
        "^<b>[^<]+</b><br><br>(<b>[^<]+</b><br>[^<]+<br><br>){5}$"));
    QVERIFY(shape.match(LICENSE_TEXT).hasMatch());
    // The length bounds catch a licence text that is cut short or doubled.
    QVERIFY(LICENSE_TEXT.size() > 3000 && LICENSE_TEXT.size() < 3800);

    QFont font = testFont();
    LicenseBox box(nullptr, &font);
    QCOMPARE(box.windowTitle(), QStringLiteral("License Agreement"));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // As with the About box, the licence box keeps a fixed size equal to its hint.
    QCOMPARE(box.minimumSize(), box.maximumSize());
    QCOMPARE(box.size(), box.sizeHint());

    QScrollArea* view = box.mScrollView;
    QCOMPARE(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY(view->height() >= 340);
    QCOMPARE(box.mTextLabel->width(), 400);
    QVERIFY(box.mTextLabel->autoFillBackground());
    QCOMPARE(box.mTextLabel->backgroundRole(), QPalette::Light);
    // The text fits across the view and every line can be scrolled to.
    QCOMPARE(view->viewport()->width(), box.mTextBox->width());
    // A label at least as tall as heightForWidth(400) means no wrapped line of the licence is cut
    // off.
    QVERIFY(box.mTextLabel->height() >= box.mTextLabel->heightForWidth(400));
    QVERIFY(view->verticalScrollBar()->maximum() > 0);
    // The scroll range equals the text box height minus the viewport height, so the last line can
    // be scrolled fully into view.
    QCOMPARE(view->verticalScrollBar()->maximum(),
             box.mTextBox->height() - view->viewport()->height());
    // OK sits in the middle of its row.
    const QRect ok = box.mOkButton->geometry();
    // A 2-pixel tolerance allows for odd widths and rounding when centring.
    QVERIFY(qAbs(ok.center().x() - box.width() / 2) <= 2);
}

// QTEST_MAIN creates the application object and runs the private slots in declaration order.
QTEST_MAIN(TestAboutBox)
#include "test_aboutbox.moc"
