// Item display and ear canvas of the main window.
//
// STAND-INS: the shell needs an item shown and a canvas drawn to run; the
// item-display engineer replaces this file with the real loading, renderer,
// zoom, pan and hit tests.

#include "mainwindow/Window1.h"

#include "mainwindow/controls/EventCanvas.h"
#include "mainwindow/controls/ListBox.h"
#include "mainwindow/controls/myIconCanvas.h"
#include "mainwindow/controls/myIconCanvasNoEvents.h"

#include "app/App.h"
#include "composer/Composer.h"
#include "i18n/Strings.h"
#include "resources/NamedPictures.h"

#include <QSlider>
#include <QTextBrowser>

// Stand-in: chooses the default view, composes, shows the description.
void Window1::loadCurrListItem()
{
    ListItem *item = selectedItem();
    if (!item)
        return;
    if (item->CurrPicture == -1) {
        if (item->PictureIDs[1] != 0) {
            item->CurrPicture = 1;
        } else {
            for (qint64 view = 0; view < 4; ++view) {
                if (item->PictureIDs[view] != 0) {
                    item->CurrPicture = view;
                    break;
                }
            }
        }
    }
    app().currImagePointDescriptors.clear();
    app().currImage = composeItemPicture(*item);
    updateAntPostButtonCaption(item->CurrPicture);

    // The buttons that apply to the item's kind.
    const ListItem::Kind kind = item->kind();
    const bool point = kind == ListItem::Kind::Point;
    const bool listed = kind == ListItem::Kind::Chart || kind == ListItem::Kind::Protocol || point;
    if (point) {
        AntPostIcon->setVisible(false);
        FlipButton->setVisible(true);
    } else {
        FlipButton->setVisible(kind == ListItem::Kind::Interactive || (item->HasAntLeft() && item->HasAntRight()) ||
                               (item->HasPostLeft() && item->HasPostRight()));
        AntPostIcon->setVisible((item->HasAntLeft() && item->HasPostLeft()) ||
                                (item->HasAntRight() && item->HasPostRight()));
    }
    const bool information = item->isInformationPage();
    zoomInIcon->setVisible(!information);
    zoomOutIcon->setVisible(!information);
    EarZoomSlider->setVisible(!information);
    NotesIcon->setVisible(listed);
    freqZoneIcon->setVisible(listed);
    if (!listed) {
        freqZoneNextIcon->setVisible(false);
        freqZonePrevIcon->setVisible(false);
    }
    const bool editable = kind == ListItem::Kind::Protocol || point;
    ViewQuorbitIcon->setVisible(editable && !item->isCustom);
    editThisItemIcon->setVisible(editable);
    AddNewItemIcon->setVisible(editable);
    deleteThisItemIcon->setVisible(item->isCustom);
    showLegendIconCanvas->setVisible(listed || kind == ListItem::Kind::Interactive);

    loadCurrListItemDescription();
    SetCurrMessage(*item);
    redrawEarCanvas();
}

// Stand-in: the page of the selected item.
void Window1::loadCurrListItemDescription()
{
    ListItem *item = selectedItem();
    if (!item)
        return;
    const QString page = item->GetText(true, descriptionContext());
    HandleResize();
    webViewer->setHtml(page);
}

void Window1::SetCurrMessage(ListItem &item)
{
    const qint64 view = item.CurrPicture;
    if ((view == 0 || view == 1) && (item.PictureIDs[2] != 0 || item.PictureIDs[3] != 0))
        app().currMessage = Strings::translate(QStringLiteral("SEE_ALSO_POSTERIOR_VIEW"));
    else if ((view == 2 || view == 3) && (item.PictureIDs[0] != 0 || item.PictureIDs[1] != 0))
        app().currMessage = Strings::translate(QStringLiteral("SEE_ALSO_ANTERIOR_VIEW"));
    else
        app().currMessage.clear();
}

// Stand-in.
void Window1::SetupOverlayImages() {}

// Stand-in.
void Window1::UnflipEverything() {}

Picture Window1::composeItemPicture(ListItem &item)
{
    Composer::CompositionContext context;
    context.overlayFreqZones = overlayFreqZones;
    return Composer::GetPicture(item, true, true, true, context);
}

// Stand-in: the picture fitted into the target.
void Window1::DrawPictureToGraphics(Picture &picture, Graphics &g, bool drawFrame, bool, bool, ZoomyWindow &, bool,
                                    bool, bool)
{
    g.setForeColor(Qt::white);
    g.fillRect(0, 0, g.width(), g.height());
    if (!picture.isNull() && picture.width() > 0 && picture.height() > 0) {
        const double scale = std::min(double(g.width()) / picture.width(), double(g.height()) / picture.height());
        const double w = picture.width() * scale;
        const double h = picture.height() * scale;
        const double x = (g.width() - w) / 2;
        const double y = (g.height() - h) / 2;
        g.drawPicture(picture, x, y, w, h, 0, 0, picture.width(), picture.height());
        App &application = app();
        application.currImageDrawX = qint64(x);
        application.currImageDrawY = qint64(y);
        application.currImageDrawWidth = qint64(w);
        application.currImageDrawHeight = qint64(h);
    }
    if (drawFrame) {
        g.setForeColor(QColor(160, 160, 160));
        g.drawRect(0, 0, g.width(), g.height());
    }
}

void Window1::drawCurrPictureToGraphicsWithPrintOption(Graphics &g, bool drawFrame, bool useOffscreen, bool printLayout)
{
    DrawPictureToGraphics(app().currImage, g, drawFrame, useOffscreen, printLayout, *this, true, true, true);
}

void Window1::drawCurrPictureToGraphics(Graphics &g, bool drawFrame, bool useOffscreen)
{
    drawCurrPictureToGraphicsWithPrintOption(g, drawFrame, useOffscreen, false);
}

void Window1::Canvas1_Paint(Graphics &g)
{
    drawCurrPictureToGraphics(g, true, true);
}

// Stand-ins.
bool Window1::Canvas1_MouseDown(qint64, qint64)
{
    return true;
}
void Window1::Canvas1_MouseDrag(qint64, qint64) {}
void Window1::Canvas1_MouseUp(qint64, qint64) {}
void Window1::Canvas1_MouseMove(qint64, qint64) {}

void Window1::EarZoomSlider_ValueChanged()
{
    redrawEarCanvas();
}

// Stand-in: the magnifier pictures.
void Window1::zoomOutIcon_Paint(Graphics &g)
{
    const Picture picture = NamedPictures::_x_magnifier_zoom_out();
    if (!picture.isNull())
        g.drawPicture(picture, 0, 0, g.width(), g.height(), 0, 0, picture.width(), picture.height());
}

bool Window1::zoomOutIcon_MouseDown(qint64, qint64)
{
    return false;
}

void Window1::zoomInIcon_Paint(Graphics &g)
{
    const Picture picture = NamedPictures::_x_magnifier_zoom_in();
    if (!picture.isNull())
        g.drawPicture(picture, 0, 0, g.width(), g.height(), 0, 0, picture.width(), picture.height());
}

bool Window1::zoomInIcon_MouseDown(qint64, qint64)
{
    return false;
}

qint64 Window1::getZoomLevel()
{
    return EarZoomSlider->value();
}

qint64 Window1::getCurrImageOffsetX()
{
    return currImageOffsetX;
}

qint64 Window1::getCurrImageOffsetY()
{
    return currImageOffsetY;
}

void Window1::setCurrImageOffsetX(qint64 value)
{
    currImageOffsetX = value;
}

void Window1::setCurrImageOffsetY(qint64 value)
{
    currImageOffsetY = value;
}
