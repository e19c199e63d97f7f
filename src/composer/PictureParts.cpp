/*
 * Cuts area pictures to their visible pixels, mirrors pictures, and keeps the results in one store
 * for the whole process. On a cache miss areaPicture reads the picture, runs cutOut and stores the
 * cut with its mirror image. A pointer it returns is good only until the next areaPicture or
 * forget call, since either may delete or overwrite the entry, so callers copy the images they
 * need later.
 */
#include "PictureParts.h"

#include "app/App.h"

#include <QCache>

#include <algorithm>
#include <memory>

namespace PictureParts {

namespace {

// Cut area pictures of a few dozen points stay; the least used go first.
constexpr qsizetype AreaPictureBytes = 24 * 1024 * 1024;

struct Kept
{
    QCache<QString, CutPicture> areas{AreaPictureBytes};
    qint64 overlayKey = 0;
    QImage mirroredOverlay;
    // Single slot for a picture too big for the cache; the next such picture overwrites it.
    CutPicture oversized;
};

Kept &kept()
{
    static Kept k;
    return k;
}

bool rowIsClear(const quint32 *row, int from, int to)
{
    for (int x = from; x < to; ++x) {
        if (row[x] != 0)
            return false;
    }
    return true;
}

} // namespace

CutPicture cutOut(const QImage &picture)
{
    CutPicture result;
    result.wholeSize = picture.size();
    // In premultiplied form every fully transparent pixel is 0, whatever colour it had, so whole
    // pixels can be compared with 0.
    const QImage image = picture.format() == QImage::Format_ARGB32_Premultiplied
                             ? picture
                             : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int width = image.width();
    int top = 0;
    int bottom = image.height();
    const auto row = [&image](int y) { return reinterpret_cast<const quint32 *>(image.constScanLine(y)); };
    while (top < bottom && rowIsClear(row(top), 0, width))
        ++top;
    while (bottom > top && rowIsClear(row(bottom - 1), 0, width))
        --bottom;
    if (top == bottom)
        return result;
    // The bounds start inverted and only widen; right is exclusive. In a width of 10, pixels 3 to
    // 6 give 3 and 7, and a later row with pixels 2 to 4 gives 2 and 7, a cut 5 wide.
    int left = width;
    int right = 0;
    for (int y = top; y < bottom; ++y) {
        const quint32 *pixels = row(y);
        int x = 0;
        while (x < left && pixels[x] == 0)
            ++x;
        left = std::min(left, x);
        int end = width;
        while (end > right && pixels[end - 1] == 0)
            --end;
        right = std::max(right, end);
    }
    result.offset = QPoint(left, top);
    result.cut = image.copy(left, top, right - left, bottom - top);
    result.mirroredCut = mirroredImage(result.cut);
    return result;
}

const CutPicture *areaPicture(const QString &id)
{
    Kept &k = kept();
    // The picture databases never change while they are open: a picture is
    // known by the files it can come from and its id.
    App &application = app();
    const QString key = application.imgDB.databaseFile() + QLatin1Char('|') +
                        application.imgDBLocalized.databaseFile() + QLatin1Char('|') + id;
    if (const CutPicture *cut = k.areas.object(key))
        return cut;
    const Picture whole = application.readImage(id);
    if (whole.isNull())
        return nullptr;
    auto cut = std::make_unique<CutPicture>(cutOut(whole.image()));
    const qsizetype bytes = cut->cut.sizeInBytes() + cut->mirroredCut.sizeInBytes() + qsizetype(sizeof(CutPicture));
    // QCache deletes at once an object that costs more than its limit, so inserting this one would
    // leave the returned pointer dangling.
    if (bytes > AreaPictureBytes) {
        // More than the whole budget: used for this composition only.
        k.oversized = std::move(*cut);
        return &k.oversized;
    }
    CutPicture *entry = cut.get();
    k.areas.insert(key, cut.release(), bytes); // the cache owns it from here
    return entry;
}

const QImage &mirroredOverlay(const Picture &overlay)
{
    Kept &k = kept();
    const qint64 key = overlay.image().cacheKey();
    // cacheKey changes when the overlay's pixels do; the null test covers the first call and the
    // one after forget.
    if (k.overlayKey != key || k.mirroredOverlay.isNull()) {
        k.mirroredOverlay = mirroredImage(overlay.image());
        k.overlayKey = key;
    }
    return k.mirroredOverlay;
}

QImage mirroredImage(const QImage &image)
{
    // copyPixelsMirrored moves 32-bit pixels, so other depths and null images go to Qt.
    if (image.isNull() || image.depth() != 32)
        return image.mirrored(true, false);
    QImage result(image.size(), image.format());
    if (result.isNull())
        return result;
    // A new QImage has a default resolution, so the source's is carried over.
    result.setDotsPerMeterX(image.dotsPerMeterX());
    result.setDotsPerMeterY(image.dotsPerMeterY());
    for (int y = 0; y < image.height(); ++y)
        copyPixelsMirrored(reinterpret_cast<quint32 *>(result.scanLine(y)),
                           reinterpret_cast<const quint32 *>(image.constScanLine(y)), image.width());
    return result;
}

void forget()
{
    Kept &k = kept();
    k.areas.clear();
    k.overlayKey = 0;
    k.mirroredOverlay = QImage();
    k.oversized = CutPicture();
}

} // namespace PictureParts
