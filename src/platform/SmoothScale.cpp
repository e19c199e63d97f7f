#include "SmoothScale.h"

#include "PoolSlices.h"

#include <algorithm>
#include <atomic>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VINTORAL_SCALE_SSE41 1
#endif

// The reduction averages, for each scaled pixel, the source pixels under it:
// in each direction the first source pixel weighs what of it lies under the
// scaled pixel, the pixels after it a whole share each, the last the rest;
// weights are 14-bit fixed point, a row's sum kept to 18 bits before the
// column weights apply, the result cut to 8 bits. Positions step through the
// source in 16.16 fixed point from 0. This is the arithmetic of Qt's smooth
// scaling, so that the pixels are the same.

namespace SmoothScale {

namespace {

constexpr int WeightBits = 14;

// Where each scaled column (or row) of [from, to) starts in the source, and
// its weights: the first pixel's weight in the low 16 bits, the share of
// each whole pixel above.
struct Axis
{
    std::vector<int> start;
    std::vector<int> weights;
};

Axis axisFor(int source, int scaled, int from, int to)
{
    Axis axis;
    const qint64 step = (qint64(source) << 16) / scaled;
    const int share = ((scaled << WeightBits) + source - 1) / source;
    axis.start.reserve(size_t(to - from));
    axis.weights.reserve(size_t(to - from));
    for (int i = from; i < to; ++i) {
        const qint64 position = step * i;
        axis.start.push_back(int(position >> 16));
        const int first = int(((0x10000 - (position & 0xffff)) * share) >> 16);
        axis.weights.push_back(first | (share << 16));
    }
    return axis;
}

// Where the rows of the scaled picture lie in memory. The slices write through
// this, taken once before they start: QImage's scanLine() and bits() keep
// bookkeeping that only one thread at a time may touch.
struct Target
{
    uchar *pixels;
    qsizetype stride;
};

// One output pixel, four channels at a time in 32-bit lanes.
struct Channels
{
    quint32 c[4] = {0, 0, 0, 0};
};

inline void addPixel(Channels &sum, quint32 pixel, quint32 weight)
{
    sum.c[0] += (pixel & 0xff) * weight;
    sum.c[1] += ((pixel >> 8) & 0xff) * weight;
    sum.c[2] += ((pixel >> 16) & 0xff) * weight;
    sum.c[3] += (pixel >> 24) * weight;
}

// The weighted sum of a run of pixels `step` apart.
inline Channels runSum(const quint32 *pixel, int first, int share, qsizetype step)
{
    Channels sum;
    addPixel(sum, *pixel, quint32(first));
    int rest = (1 << WeightBits) - first;
    for (; rest > share; rest -= share) {
        pixel += step;
        addPixel(sum, *pixel, quint32(share));
    }
    pixel += step;
    addPixel(sum, *pixel, quint32(rest));
    return sum;
}

void reduceRowsPlain(const QImage &picture, const Axis &columns, const Axis &rows, const Target &out, int rowFrom,
                     int rowTo)
{
    const qsizetype stride = picture.bytesPerLine() / 4;
    const auto *source = reinterpret_cast<const quint32 *>(picture.constBits());
    for (int y = rowFrom; y < rowTo; ++y) {
        const int yShare = rows.weights[size_t(y)] >> 16;
        const int yFirst = rows.weights[size_t(y)] & 0xffff;
        auto *target = reinterpret_cast<quint32 *>(out.pixels + y * out.stride);
        for (size_t x = 0; x < columns.start.size(); ++x) {
            const int xShare = columns.weights[x] >> 16;
            const int xFirst = columns.weights[x] & 0xffff;
            const quint32 *pixel = source + rows.start[size_t(y)] * stride + columns.start[x];
            Channels row = runSum(pixel, xFirst, xShare, 1);
            Channels sum;
            for (int c = 0; c < 4; ++c)
                sum.c[c] = (row.c[c] >> 4) * quint32(yFirst);
            int rest = (1 << WeightBits) - yFirst;
            for (; rest > yShare; rest -= yShare) {
                pixel += stride;
                row = runSum(pixel, xFirst, xShare, 1);
                for (int c = 0; c < 4; ++c)
                    sum.c[c] += (row.c[c] >> 4) * quint32(yShare);
            }
            pixel += stride;
            row = runSum(pixel, xFirst, xShare, 1);
            quint32 result = 0;
            for (int c = 0; c < 4; ++c)
                result |= std::min<quint32>(255, (sum.c[c] + (row.c[c] >> 4) * quint32(rest)) >> 24) << (8 * c);
            target[x] = result;
        }
    }
}

#if defined(VINTORAL_SCALE_SSE41)
__attribute__((target("sse4.1"))) inline __m128i runSumX4(const quint32 *pixel, int first, int share, __m128i vFirst,
                                                          __m128i vShare)
{
    __m128i sum = _mm_mullo_epi32(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(int(*pixel))), vFirst);
    int rest = (1 << WeightBits) - first;
    for (; rest > share; rest -= share) {
        ++pixel;
        sum = _mm_add_epi32(sum, _mm_mullo_epi32(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(int(*pixel))), vShare));
    }
    ++pixel;
    return _mm_add_epi32(sum, _mm_mullo_epi32(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(int(*pixel))), _mm_set1_epi32(rest)));
}

__attribute__((target("sse4.1"))) void reduceRowsSse41(const QImage &picture, const Axis &columns, const Axis &rows,
                                                       const Target &out, int rowFrom, int rowTo)
{
    const qsizetype stride = picture.bytesPerLine() / 4;
    const auto *source = reinterpret_cast<const quint32 *>(picture.constBits());
    for (int y = rowFrom; y < rowTo; ++y) {
        const int yShare = rows.weights[size_t(y)] >> 16;
        const int yFirst = rows.weights[size_t(y)] & 0xffff;
        const __m128i vyShare = _mm_set1_epi32(yShare);
        const __m128i vyFirst = _mm_set1_epi32(yFirst);
        auto *target = reinterpret_cast<quint32 *>(out.pixels + y * out.stride);
        for (size_t x = 0; x < columns.start.size(); ++x) {
            const int xShare = columns.weights[x] >> 16;
            const int xFirst = columns.weights[x] & 0xffff;
            const __m128i vxShare = _mm_set1_epi32(xShare);
            const __m128i vxFirst = _mm_set1_epi32(xFirst);
            const quint32 *pixel = source + rows.start[size_t(y)] * stride + columns.start[x];
            __m128i row = runSumX4(pixel, xFirst, xShare, vxFirst, vxShare);
            __m128i sum = _mm_mullo_epi32(_mm_srli_epi32(row, 4), vyFirst);
            int rest = (1 << WeightBits) - yFirst;
            for (; rest > yShare; rest -= yShare) {
                pixel += stride;
                row = runSumX4(pixel, xFirst, xShare, vxFirst, vxShare);
                sum = _mm_add_epi32(sum, _mm_mullo_epi32(_mm_srli_epi32(row, 4), vyShare));
            }
            pixel += stride;
            row = runSumX4(pixel, xFirst, xShare, vxFirst, vxShare);
            sum = _mm_add_epi32(sum, _mm_mullo_epi32(_mm_srli_epi32(row, 4), _mm_set1_epi32(rest)));
            sum = _mm_srli_epi32(sum, 24);
            sum = _mm_packus_epi32(sum, _mm_setzero_si128());
            sum = _mm_packus_epi16(sum, _mm_setzero_si128());
            target[x] = quint32(_mm_cvtsi128_si32(sum));
        }
    }
}
#endif

std::atomic<bool> &vectorInstructions()
{
    static std::atomic<bool> on{true};
    return on;
}

void reduceRows(const QImage &picture, const Axis &columns, const Axis &rows, const Target &out, int rowFrom, int rowTo)
{
#if defined(VINTORAL_SCALE_SSE41)
    static const bool sse41 = __builtin_cpu_supports("sse4.1");
    if (sse41 && vectorInstructions()) {
        reduceRowsSse41(picture, columns, rows, out, rowFrom, rowTo);
        return;
    }
#endif
    reduceRowsPlain(picture, columns, rows, out, rowFrom, rowTo);
}

} // namespace

QImage scaled(const QImage &picture, QSize size)
{
    if (handles(picture, size))
        return scaledPart(picture, size, QRect(QPoint(0, 0), size));
    return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void useVectorInstructions(bool on)
{
    vectorInstructions() = on;
}

bool handles(const QImage &picture, QSize size)
{
    return !picture.isNull() && picture.format() == QImage::Format_ARGB32_Premultiplied && size.width() >= 1 &&
           size.height() >= 1 && size.width() < picture.width() && size.height() < picture.height();
}

QImage scaledPart(const QImage &picture, QSize size, QRect part)
{
    if (!handles(picture, size))
        return QImage();
    part = part.intersected(QRect(QPoint(0, 0), size));
    if (part.isEmpty())
        return QImage();
    QImage out(part.size(), QImage::Format_ARGB32_Premultiplied);
    if (out.isNull())
        return out;
    const Axis columns = axisFor(picture.width(), size.width(), part.left(), part.right() + 1);
    const Axis rows = axisFor(picture.height(), size.height(), part.top(), part.bottom() + 1);

    // As many slices as the source pixels read make worth it.
    const qint64 read =
        qint64(part.width()) * part.height() * picture.width() / size.width() * picture.height() / size.height();
    const Target target{out.bits(), out.bytesPerLine()};
    PoolSlices::run(part.height(), int(std::min<qint64>(read >> 16, part.height())),
                    [&](int from, int to) { reduceRows(picture, columns, rows, target, from, to); });
    return out;
}

} // namespace SmoothScale
