#pragma once

#include <QPoint>
#include <QString>
#include <QtGlobal>

#include <functional>

class QUrl;
class QWidget;

// What the main window asks of the windows and services built above it (notes
// editor, printing and information windows, the 3D viewer link, the online
// services, the custom-item editors, the developer tools). Start-up fills the
// entries before the main window is created; an entry left empty makes its
// command do nothing visible.
struct Window1Links
{
    // ---- notes, printing and information windows ----
    // Loads the note of the item (id, kind, custom flag) into the notes editor
    // and shows the editor modally.
    std::function<void(qint64 id, const QString &itemType, bool custom)> openNotesEditor;
    // The accessors of the print-options window, the About box and the legend
    // window (created on first use). The main window places and shows them.
    std::function<QWidget *()> printOptionsWindow;
    std::function<QWidget *()> aboutBox;
    std::function<QWidget *()> legendWindow;
    // Window1.DoPrinting: the picture only (False) or everything (True).
    std::function<void(bool everything)> doPrinting;
    // Developer tools: nudging the selected points and exporting every view.
    std::function<void(qint64 dx, qint64 dy)> movePoints;
    std::function<void()> dumpPoints;

    // ---- 3D viewer link ----
    // Hands the selected item to the viewer; true when a viewer started.
    std::function<bool()> launchQuorbit;
    std::function<void()> bring3DForward; // Bring3DForwardTimer's action
    // Ends the companion viewer this program started, and only that one.
    std::function<void()> killQuorbit;

    // ---- online services ----
    std::function<void()> updateCheckTimer;   // Timer1's action (2 s after the first activation)
    std::function<void()> checkForUpdates;    // File > Check For Updates
    std::function<void()> statusLabelClicked; // a press on the status line
    // DownloadUpdateProgress's action, with the two numbers of the last report.
    std::function<void(qint64 amountToDownload, qint64 amountDownloaded)> downloadProgress;
    std::function<void(const QString &appName)> startUsageStats;
    std::function<void(const QString &installationID)> finishUsageStats;

    // ---- custom-item commands ----
    // The add command's pop-up menu, shown at a global position.
    std::function<void(QPoint globalPosition)> addNewItem;
    std::function<void()> editThisItem;
    std::function<void()> deleteThisItem;

    // ---- platform ----
    // Opens an address in the default browser; empty: QDesktopServices.
    std::function<void(const QUrl &url)> openUrl;
    // Ends the application (App::shutdown when empty).
    std::function<void()> shutdown;
};
