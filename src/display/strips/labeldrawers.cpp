#include "labeldrawers.h"

#include "drawcolors.h"
#include "rasterpixels.h"
#include "tracedata.h"
#include "tracestripdrawer.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QString>

#include <algorithm>

namespace {

// Qt 3's alignment 100: centred horizontally; of the vertical flags the
// bottom one wins.
constexpr Qt::Alignment kLabelAlignment = Qt::AlignHCenter | Qt::AlignVCenter | Qt::AlignBottom;

void setSolidPen(QPainter* painter, const QColor& colour)
{
    painter->setPen(linePen(colour, 0));
}

} // namespace

bool LabelBand::haveTraces() const
{
    return mTraceData && !mTraceData->mAnalyzedTraceA.empty();
}

void LabelBand::labelOffsets(int x, int w, int& first, int& last) const
{
    visibleOffsets(x, w, true, first, last);
    if (!mOwner)
        return;
    // A label before the strip's first offset is drawn at it.
    if (first == 0)
        first = std::min(0, mOwner->labelBegin());
    last = std::min(last, mOwner->labelEnd() - 1);
}

QRect LabelBand::labelRect(int offset, int textWidth, int xOffset, int yOffset, int dy) const
{
    const QPoint pt = getSamplePoint(offset, 0, xOffset);
    return QRect(pt.x() - textWidth / 2, pt.y() - mHeight - yOffset + dy, textWidth, mHeight);
}

void LabelBand::drawLabel(QPainter* painter, const QRect& rect, const QString& text)
{
    painter->drawText(rect, int(kLabelAlignment), text);
}

bool LabelBand::beginLabels(QPainter* painter)
{
    return mTexts.begin(painter, int(kLabelAlignment));
}

void LabelBand::drawBlackLabel(QPainter* painter, bool direct, const QRect& rect,
                               const QString& text)
{
    if (!direct || !mTexts.draw(rect, text, qRgb(0, 0, 0)))
        drawLabel(painter, rect, text);
}

BaseCallDrawer::BaseCallDrawer(TraceStripDrawer* owner) : LabelBand(owner)
{
    for (int c = 0; c < 256; ++c)
        mLetterColours[size_t(c)] = baseLetterColor(char(c)).rgba();
}

void BaseCallDrawer::draw(QPainter* painter, int x, int /*y*/, int w, int /*h*/, int yOffset)
{
    const QFont kept = painter->font();
    QFont editedFont = kept;
    editedFont.setBold(true);
    editedFont.setUnderline(true);
    if (!haveTraces())
        return;

    int first, last;
    labelOffsets(x, w, first, last);
    const TraceData& d = *mTraceData;
    const QByteArray& shown = reversed() ? d.mReverseBases : d.mBases;
    const int n = int(d.mBases.size());
    const int count = std::min(n, int(shown.size()));
    const int placeable = placeableBases();
    const int tw = QFontMetrics(kept, painter->device()).horizontalAdvance(QLatin1Char('W'));

    // Letters of unedited bases are written directly where the painter
    // allows it. For the others the font and the pen change only when a
    // letter needs others than the one before: setting them costs more than
    // drawing a cached letter.
    const bool direct = beginLabels(painter);
    int fontSet = -1; // none yet, else whether the edited-base font is set
    QRgb penSet = 0;
    bool havePen = false;
    for (int i = 0; i < count; ++i) {
        const int b = baseAtScreenIndex(i, n);
        if (b >= placeable) {
            // Bases without a peak have no place; in the reverse orientation
            // they come first.
            if (reversed())
                continue;
            break;
        }
        const int o = labelOffset(b);
        if (o > last)
            break;
        if (o < first)
            continue;
        const char status = size_t(b) < d.mEditStatus.size() ? d.mEditStatus[b].status : ' ';
        const bool edited = status == 'R' || status == 'I';
        const QRect r = labelRect(o, tw, x, yOffset, 1);
        if (status == 'I')
            painter->fillRect(QRect((r.left() + r.right()) / 2, r.top() - 1, 2, 2), Qt::black);
        const QRgb rgb = mLetterColours[quint8(shown[i])];
        if (!edited && direct && mTexts.draw(r, shown[i], rgb))
            continue;
        const QColor colour = QColor::fromRgba(rgb);
        if (fontSet != int(edited)) {
            painter->setFont(edited ? editedFont : kept);
            fontSet = int(edited);
        }
        if (!havePen || colour.rgba() != penSet) {
            setSolidPen(painter, colour);
            penSet = colour.rgba();
            havePen = true;
        }
        if (edited || !mStamps.draw(painter, r, shown[i]))
            drawLabel(painter, r, QString(QLatin1Char(shown[i])));
    }
    painter->setFont(kept);
}

int BaseNumDrawer::labelStep(double samplesPerPixel)
{
    if (samplesPerPixel <= 3)
        return 10;
    if (samplesPerPixel <= 8)
        return 25;
    if (samplesPerPixel <= 12.5)
        return 50;
    if (samplesPerPixel <= 25)
        return 100;
    return 200;
}

QRect BaseNumDrawer::keptInside(QRect rect, int textWidth, int xOffset) const
{
    // A number wider than the template takes its own width about the same
    // centre.
    const int extra = textWidth - rect.width();
    if (extra > 0)
        rect.adjust(-extra / 2, 0, extra - extra / 2, 0);
    // The strip runs from the x of its first offset over its width.
    const int left = getSamplePoint(0, 0, xOffset).x();
    const int right = left + mWidth; // the first column past the strip
    if (rect.right() >= right)
        rect.moveRight(right - 1);
    if (rect.left() < left)
        rect.moveLeft(left);
    return rect;
}

void BaseNumDrawer::draw(QPainter* painter, int x, int /*y*/, int w, int /*h*/, int yOffset)
{
    if (!haveTraces())
        return;
    int first, last;
    labelOffsets(x, w, first, last);
    setSolidPen(painter, Qt::black);
    const int step = labelStep(mHScale);
    const QFontMetrics metrics(painter->font(), painter->device());
    const int tw = metrics.horizontalAdvance(QStringLiteral("8888"));
    const bool inside = mOwner && mOwner->keepsNumbersInside();

    const QByteArray& bases = mTraceData->mBases;
    const int n = int(bases.size());
    const int placeable = placeableBases();
    const bool direct = beginLabels(painter);
    int number = 0;
    for (int i = 0; i < n; ++i) {
        const int b = baseAtScreenIndex(i, n);
        const bool deleted = bases[b] == DELETED_BASE;
        if (!deleted)
            ++number;
        if (b >= placeable) {
            // No peak: counted (in the reverse orientation these bases come
            // first) but not placed.
            if (reversed())
                continue;
            break;
        }
        if (deleted || number % step != 0)
            continue;
        const int o = labelOffset(b);
        if (o > last)
            break;
        if (o < first)
            continue;
        const QString text = QString::number(number);
        QRect rect = labelRect(o, tw, x, yOffset, 0);
        if (inside)
            rect = keptInside(rect, metrics.horizontalAdvance(text), x);
        drawBlackLabel(painter, direct, rect, text);
    }
}

int PointNumDrawer::labelStep(double samplesPerPixel)
{
    // Scans lie ten times as close as bases: the same scales, ten times the
    // step.
    return 10 * BaseNumDrawer::labelStep(samplesPerPixel);
}

void PointNumDrawer::draw(QPainter* painter, int x, int /*y*/, int w, int /*h*/, int yOffset)
{
    if (!haveTraces())
        return;
    int first, last;
    visibleOffsets(x, w, false, first, last);
    setSolidPen(painter, Qt::black);
    const int step = labelStep(mHScale);
    const int tw = QFontMetrics(painter->font(), painter->device())
                       .horizontalAdvance(QStringLiteral("88888"));

    // Scan k stands at offset k - 1; the first label is the smallest multiple
    // of the step not below first + 1.
    const int from = std::max(first + 1, 1);
    const bool direct = beginLabels(painter);
    for (int k = (from + step - 1) / step * step; k < last - 1; k += step)
        drawBlackLabel(painter, direct, labelRect(k - 1, tw, x, yOffset, 0), QString::number(k));
}

void QualHistDrawer::draw(QPainter* painter, int x, int /*y*/, int w, int /*h*/, int yOffset)
{
    if (!mTraceData || mTraceData->mScaledQualities.empty())
        return;
    int first, last;
    visibleOffsets(x, w, true, first, last);
    // Bars only where the strip lets labels stand; the quality-20 line runs
    // on over the whole request, as the traces do.
    int barFirst, barLast;
    labelOffsets(x, w, barFirst, barLast);
    const int barMax = int(mHeight * 0.87);
    const int barWidth = int(barMax * 0.25);

    const TraceData& d = *mTraceData;
    const std::vector<int>& peaks = d.mPeakPositions;
    const int n = int(d.mBases.size());
    const int placeable = placeableBases();
    const int limit = std::min(placeable, int(d.mScaledQualities.size()));
    int firstPeak = -1, firstOffset = -1, lastPeak = -1, lastOffset = -1, nextOffset = -1;
    auto record = [&](int peak, int offset) {
        if (firstPeak == -1) {
            firstPeak = peak;
            firstOffset = offset;
        }
        lastPeak = peak;
        lastOffset = offset;
    };

    const QColor barColour = argbColor(QUALITY_BAR_COLOR);
    // A bar per base: at a coarse scale two thousand small rectangles, filled
    // directly where the painter allows it.
    const RasterPixels pixels(painter);
    for (int i = 0; i < n; ++i) {
        const int b = baseAtScreenIndex(i, n);
        if (b >= limit) {
            if (reversed())
                continue;
            break;
        }
        const int p = peaks[b];
        const int o = labelOffset(b);
        if (!reversed() && b + 1 < placeable)
            nextOffset = peaks[b + 1] - mFirstSample;
        else if (reversed() && b > 0)
            nextOffset = mFirstSample - peaks[b - 1] - 1;

        if (barFirst <= o && o <= barLast) {
            record(p, o);
            const int barH = d.mScaledQualities[b] * barMax / 20;
            const QPoint pt = getSamplePoint(o, 0, x);
            const QRect bar(pt.x() - barWidth / 2, pt.y() - barH - yOffset - 1, barWidth, barH);
            if (!pixels.isValid() || !pixels.fill(bar, barColour.rgb()))
                painter->fillRect(bar, barColour);
        } else if (nextOffset != -1 && o < first && first < nextOffset && o < last
                   && last < nextOffset) {
            // The whole request lies between this base and the next.
            record(p, o);
            break;
        } else if (o > last) {
            break;
        }
    }
    if (lastOffset == -1)
        return;

    // The quality-20 line stays within the sequence.
    painter->setPen(linePen(argbColor(QUALITY_MARK_COLOR), 1, Qt::DotLine));
    const int leftmostPeak = reversed() ? peaks[limit - 1] : peaks[0];
    const int rightmostPeak = reversed() ? peaks[0] : peaks[limit - 1];
    if (lastPeak == rightmostPeak && lastOffset < last)
        last = lastOffset;
    if (firstPeak == leftmostPeak && first < firstOffset)
        first = firstOffset;
    const int markH = d.mQualityMark * barMax / 20;
    const QPoint p1 = getSamplePoint(first, 0, x);
    const QPoint p2 = getSamplePoint(last, 0, x);
    painter->drawLine(p1.x(), p1.y() - markH - yOffset - 1, p2.x(), p2.y() - markH - yOffset - 1);
}
