#include "platform/qel_tick.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace {

std::function<uint32_t()>& Source()
{
    static std::function<uint32_t()> source;
    return source;
}

int g_waitDepth = 0;

} // namespace

uint32_t QelGetTickCount()
{
    if (Source())
        return Source()();
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void QelSetTickSource(std::function<uint32_t()> source)
{
    Source() = std::move(source);
}

bool QelTickSourceReplaced()
{
    return static_cast<bool>(Source());
}

bool QelWaitUntil(const std::function<bool()>& done, uint32_t timeoutMs)
{
    const uint32_t start = QelGetTickCount();
    struct DepthGuard {
        DepthGuard() { ++g_waitDepth; }
        ~DepthGuard() { --g_waitDepth; }
    } depth;
    // One timer for the time-out, so that it is seen even when no other event
    // comes; between events the loop sleeps. A replaced tick source may run
    // faster than real time, and its time-out would then come late: there a
    // 1 ms heartbeat polls the clock instead.
    QTimer wake;
    wake.setTimerType(Qt::PreciseTimer);
    wake.setSingleShot(!QelTickSourceReplaced());
    while (!done()) {
        const uint32_t elapsed = QelTicksSince(start);
        if (QelIsTerminating() || elapsed >= timeoutMs)
            return false;
        if (!wake.isActive())
            wake.start(QelTickSourceReplaced() ? 1 : static_cast<int>(std::min<uint32_t>(timeoutMs - elapsed, INT32_MAX)));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

int QelWaitDepth()
{
    return g_waitDepth;
}

namespace {
bool g_terminating = false;
}

void QelSetTerminating(bool terminating)
{
    g_terminating = terminating;
}

bool QelIsTerminating()
{
    return g_terminating || QCoreApplication::closingDown();
}
