#pragma once

#include "layout/PointDescriptor.h"

#include <QtGlobal>

#include <vector>

class App;

// Keeps the main canvas's picture state while a picture is composed for
// another purpose (the background picture fetcher, printing, export, the
// editors): saves the application's `currImagePointDescriptors`,
// `imageIsFlipped`, `earBackgroundLeftEdge` and `currImageDrawX/Y/Width/Height`
// when made and puts them back when it goes, so the hit tests of the main
// window go on describing the picture the user can click.
//
//     {
//         PictureStateGuard keep;
//         Picture page = Composer::GetPicture(item, true, true, true, context);
//         ...
//     } // the main canvas's state is back
class PictureStateGuard
{
public:
    // Saves the state of app().
    PictureStateGuard();
    explicit PictureStateGuard(App &application);
    ~PictureStateGuard();
    PictureStateGuard(const PictureStateGuard &) = delete;
    PictureStateGuard &operator=(const PictureStateGuard &) = delete;

private:
    App &application_;
    std::vector<PointDescriptor> descriptors_;
    bool imageIsFlipped_ = false;
    qint64 earBackgroundLeftEdge_ = 0;
    qint64 drawX_ = 0;
    qint64 drawY_ = 0;
    qint64 drawWidth_ = 0;
    qint64 drawHeight_ = 0;
};
