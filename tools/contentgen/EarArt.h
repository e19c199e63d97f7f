#pragma once

// Drawings of the sample ear: the two backgrounds, the frequency-zone overlay,
// the area pictures of area points, and small renderings for icons.

#include "platform/Picture.h"

#include <QColor>
#include <QPainterPath>

namespace EarArt {

// The anterior and posterior ear backgrounds (EarGeometry::Width x Height),
// transparent around the ear.
Picture anterior();
Picture posterior();

// The frequency zones over the anterior ear, transparent elsewhere (same size
// as the anterior background). The seven zones and their colours are those of
// the frequency legends.
struct Zone
{
    char letter;
    QColor colour;
};
const std::vector<Zone> &zones();
Picture frequencyZones();
// The same zones for a chart picture: mirrored for the right ear, with upright letters.
Picture frequencyZoneChart(bool mirrored, bool withLetters = true);

// An area picture: the area filled and outlined over a transparent picture of
// the background's size (the composer stretches it over the ear).
Picture areaPicture(const QPainterPath &area, const QColor &colour);

// The ear turned about its vertical axis by `degrees` (0: the front seen
// straight on, 180: the back), drawn into a picture of the given size.
Picture turningEar(double degrees, int width, int height);

// Blurs an image in place with three box passes of the given radius.
void blur(QImage &image, int radius);

} // namespace EarArt
