// The pool threads of a smooth reduction fill one shared picture. QImage's
// mutable accessors (scanLine, bits) keep detach bookkeeping that is not
// thread safe, so the threads must write through a pointer the caller took
// before handing out the rows. This executable puts a counting wrapper in
// front of those two accessors: every call from a thread other than the
// scaling one is a call that races with the others.

#include "platform/SmoothScale.h"

#include <QImage>
#include <QPainter>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

#include <dlfcn.h>

namespace {

std::atomic<Qt::HANDLE> scalingThread{nullptr};
std::atomic<int> callsFromOtherThreads{0};

void noteCall()
{
    const Qt::HANDLE scaling = scalingThread.load();
    if (scaling && QThread::currentThreadId() != scaling)
        ++callsFromOtherThreads;
}

// Qt's own accessor, found after this executable in the lookup order.
template <typename Function> Function qtAccessor(const char *symbol)
{
    void *found = dlsym(RTLD_NEXT, symbol);
    if (!found)
        std::abort();
    Function function;
    static_assert(sizeof function == sizeof found);
    std::memcpy(&function, &found, sizeof function);
    return function;
}

// Counts the calls made from other threads while `work` runs.
template <typename Work> int callsFromOtherThreadsDuring(Work work)
{
    callsFromOtherThreads = 0;
    scalingThread = QThread::currentThreadId();
    work();
    scalingThread = nullptr;
    return callsFromOtherThreads.load();
}

} // namespace

uchar *QImage::scanLine(int line)
{
    noteCall();
    static const auto qt = qtAccessor<uchar *(*)(QImage *, int)>("_ZN6QImage8scanLineEi");
    return qt(this, line);
}

uchar *QImage::bits()
{
    noteCall();
    static const auto qt = qtAccessor<uchar *(*)(QImage *)>("_ZN6QImage4bitsEv");
    return qt(this);
}

namespace {

TEST(SmoothScaleThreadsTest, TheWrapperSeesAnotherThreadsAccess)
{
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    const int calls = callsFromOtherThreadsDuring([&] {
        std::thread([&] {
            image.scanLine(3)[0] = 1;
            image.bits()[0] = 1;
        }).join();
        image.scanLine(0);
    });
    EXPECT_EQ(calls, 2);
}

TEST(SmoothScaleThreadsTest, PoolThreadsWriteThroughAPointerTakenBeforeTheyStart)
{
    QThreadPool::globalInstance()->setMaxThreadCount(4);
    QImage source(1600, 1500, QImage::Format_ARGB32_Premultiplied);
    source.fill(Qt::transparent);
    {
        QPainter p(&source);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(120, 60, 30, 200), 7));
        for (int i = 0; i < 40; ++i)
            p.drawLine(i * 40, 0, 1600 - i * 37, 1500);
    }
    const QSize size(700, 650);
    const QImage expected = source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (const bool vectors : {true, false}) {
        SCOPED_TRACE(vectors ? "vector instructions" : "plain arithmetic");
        SmoothScale::useVectorInstructions(vectors);
        for (const QRect part : {QRect(QPoint(0, 0), size), QRect(100, 40, 500, 600)}) {
            QImage scaled;
            const int calls =
                callsFromOtherThreadsDuring([&] { scaled = SmoothScale::scaledPart(source, size, part); });
            EXPECT_EQ(calls, 0) << "rows " << part.top() << " to " << part.bottom();
            EXPECT_TRUE(scaled == expected.copy(part));
        }
    }
    SmoothScale::useVectorInstructions(true);
}

} // namespace
