/*
 * Copies seven drawing fields of the application on construction and writes them back on
 * destruction, so nested guards unwind to the outermost saved state.
 */
#include "PictureStateGuard.h"

#include "app/App.h"

PictureStateGuard::PictureStateGuard() : PictureStateGuard(app()) {}

// The application is held by reference and must outlive the guard.
PictureStateGuard::PictureStateGuard(App &application)
    : application_(application), descriptors_(application.currImagePointDescriptors),
      imageIsFlipped_(application.imageIsFlipped), earBackgroundLeftEdge_(application.earBackgroundLeftEdge),
      drawX_(application.currImageDrawX), drawY_(application.currImageDrawY),
      drawWidth_(application.currImageDrawWidth), drawHeight_(application.currImageDrawHeight)
{}

PictureStateGuard::~PictureStateGuard()
{
    // Moved rather than copied, since the guard ends here.
    application_.currImagePointDescriptors = std::move(descriptors_);
    application_.imageIsFlipped = imageIsFlipped_;
    application_.earBackgroundLeftEdge = earBackgroundLeftEdge_;
    application_.currImageDrawX = drawX_;
    application_.currImageDrawY = drawY_;
    application_.currImageDrawWidth = drawWidth_;
    application_.currImageDrawHeight = drawHeight_;
}
