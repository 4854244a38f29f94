/*
 * Reads the process's virtual size from /proc and, outside AddressSanitizer builds, lowers the
 * soft address-space limit to that size plus the margin. The destructor restores the saved soft
 * limit, and only when the constructor managed to set one.
 */
#include "memorycap.h"

#include <QFile>

#include <sys/resource.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVANE_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define MORVANE_ASAN 1
#endif

#ifndef MORVANE_ASAN
namespace {

// The process's virtual size in bytes, or 0 when it cannot be read.
quint64 virtualSize()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const quint64 pages = statm.readLine().split(' ').value(0).toULongLong();
    // The first field of statm counts pages, so 1000 pages of 4096 bytes give 4096000 bytes.
    return pages * quint64(sysconf(_SC_PAGESIZE));
}

} // namespace
#endif

AddressSpaceCap::AddressSpaceCap(qint64 marginBytes)
{
#ifndef MORVANE_ASAN
    rlimit limit{};
    const quint64 size = virtualSize();
    if (size == 0 || getrlimit(RLIMIT_AS, &limit) != 0)
        return;
    mSoftLimit = limit.rlim_cur;
    const quint64 cap = size + quint64(marginBytes);
    // A soft limit above the hard one would make setrlimit fail, so the cap is left off and
    // active() stays false.
    if (limit.rlim_max != RLIM_INFINITY && cap > limit.rlim_max)
        return;
    limit.rlim_cur = cap;
    mActive = setrlimit(RLIMIT_AS, &limit) == 0;
#else
    Q_UNUSED(marginBytes);
#endif
}

AddressSpaceCap::~AddressSpaceCap()
{
    if (!mActive)
        return;
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = mSoftLimit;
    setrlimit(RLIMIT_AS, &limit);
}
