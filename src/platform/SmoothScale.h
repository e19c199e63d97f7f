#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

// Smooth (area-averaging) reduction of a picture, giving a part of the
// scaled picture without scaling the rest: the pixels are those of
// QImage::scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation) in
// that part. A zoomed canvas shows a small part of a large scaled picture;
// scaling only that part costs a fraction of the whole. Pure picture work,
// safe on any thread; spreads over Qt's thread pool as QImage's scaling does.
namespace SmoothScale {

// Whether scaledPart can make `picture` at `size`: a premultiplied 32-bit
// picture reduced in both directions (other cases are left to QImage).
bool handles(const QImage &picture, QSize size);

// The part `part` (in pixels of the picture scaled to `size`, within them)
// of the scaled picture; null when !handles(picture, size) or the part is
// empty or outside.
QImage scaledPart(const QImage &picture, QSize size, QRect part);

// The whole picture smoothly scaled to `size`: as QImage::scaled(size,
// Qt::IgnoreAspectRatio, Qt::SmoothTransformation), made as scaledPart makes
// it where it can (in fewer slices than QImage).
QImage scaled(const QImage &picture, QSize size);

// Whether the processor's vector instructions are used where it has them
// (the default); the plain arithmetic gives the same pixels (tests compare).
void useVectorInstructions(bool on);

} // namespace SmoothScale
