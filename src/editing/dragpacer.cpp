/*
 * Implements waiting, waking and step timing. A file-level clock pointer replaces real time and
 * the tick timer in every pacer made while it is set. A file-level pointer tracks the innermost
 * pacer whose wait is running.
 */
#include "dragpacer.h"

#include <QElapsedTimer>

namespace {

DragPacer::Clock* gClock = nullptr;
DragPacer* gWaiting = nullptr;

qint64 steadyMs()
{
    // One monotonic timer serves all pacers; it starts on first use, so times are milliseconds
    // since then.
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

} // namespace

DragPacer::DragPacer(int tickMs) : mClock(gClock), mTickMs(tickMs), mLastStep(now())
{
    if (mClock)
        return;
    mTick.setTimerType(Qt::PreciseTimer);
    mTick.setInterval(tickMs);
    QObject::connect(&mTick, &QTimer::timeout, &mLoop, &QEventLoop::quit);
    mTick.start();
}

DragPacer::~DragPacer() = default;

void DragPacer::wait()
{
    // The previous waiter is saved and restored, so a nested wait hands waiting() back to the
    // outer pacer when it ends.
    DragPacer* outer = gWaiting;
    gWaiting = this;
    mWaiting = true;
    mLoop.exec();
    mWaiting = false;
    gWaiting = outer;
    if (mClock)
        ++mClock->wakeUps;
}

void DragPacer::wake()
{
    if (mWaiting)
        mLoop.quit();
}

bool DragPacer::stepDue()
{
    const qint64 t = now();
    if (t - mLastStep < mTickMs)
        return false;
    mLastStep = t;
    return true;
}

DragPacer* DragPacer::waiting()
{
    return gWaiting;
}

void DragPacer::setClock(Clock* clock)
{
    gClock = clock;
}

qint64 DragPacer::now() const
{
    return mClock ? mClock->now : steadyMs();
}
