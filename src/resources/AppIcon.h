#pragma once

#include <QIcon>
#include <QImage>

#include <array>

// The program's own icon: an ear with three point markers on the backdrop of
// the splash picture. It is drawn, not read from the resources folder, so
// every window has it even before (or without) the content; the build writes
// the same pictures for the desktop's icon theme.
namespace AppIcon {

// The name of the icon and of the desktop entry ("vintoral-3d.desktop").
inline constexpr const char *DesktopName = "vintoral-3d";

// The sizes drawn: those the desktop icon themes ask for.
inline constexpr std::array<int, 7> Sizes = {16, 24, 32, 48, 64, 128, 256};

// The icon drawn at `size` x `size` pixels (transparent corners).
QImage picture(int size);
// Every size of Sizes.
QIcon icon();

} // namespace AppIcon
