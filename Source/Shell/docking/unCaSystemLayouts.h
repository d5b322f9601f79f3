#pragma once
// The system layouts the program ships ("布局文件/系统界面分辨率/"): written by laying out the
// real main window offscreen at each screen size and saving its docks, never by hand.
#include <QList>
#include <QSize>
#include <QString>

class TCaDockController;

struct TCaSystemLayoutSize {
    QString Name; // the file name without ".cfg"
    QSize Size;
};

// "1024 x 768", "1280 x 1024", "1366 x 768", "1920 x 1080" and "双屏" (laid out at the size
// of one 1920 x 1080 monitor; the drawing board moves to the second one when it is loaded).
QList<TCaSystemLayoutSize> SystemLayoutSizes();

// Resizes the controller's window to each size, lets it lay itself out and saves its layout
// as AFolder + name + ".cfg". Answers the files that could not be written (empty on success).
QStringList WriteSystemLayouts(TCaDockController& AController, const QString& AFolder);
