#pragma once
// The docking layout file: what the main window's docks look like, so that an arrangement
// survives a restart. A small versioned binary file of our own:
//   "CADLAYT" + '\n' (8 bytes), version (quint16, big-endian), record count (quint32),
//   then per record a tag (quint8), a length (quint32) and that many bytes.
// Tags: 1 the window geometry (QWidget::saveGeometry), 2 the dock state
// (QMainWindow::saveState), 3 one auto-hidden dock (side as quint8, then its object name in
// UTF-8). The records nest nothing; the reader checks every count and length against the
// bytes that are left and refuses anything it does not know.
#include "BusiModel/foundation/unCaExceptions.h"
#include <QByteArray>
#include <QList>
#include <QString>

class EDockLayoutError : public ECaException { using ECaException::ECaException; };

struct TCaAutoHideEntry {
    QString DockName;
    quint8 Side = 0; // Qt::DockWidgetArea: 1 left, 2 right, 4 top, 8 bottom
    bool operator==(const TCaAutoHideEntry&) const = default;
};

struct TCaDockLayoutData {
    QByteArray Geometry;
    QByteArray State;
    QList<TCaAutoHideEntry> AutoHide;
    bool operator==(const TCaDockLayoutData&) const = default;
};

inline constexpr quint16 DockLayoutVersion = 1;

QByteArray WriteDockLayout(const TCaDockLayoutData& AData);
// Raises EDockLayoutError with a message naming the fault when the bytes are no layout file.
TCaDockLayoutData ReadDockLayout(const QByteArray& ABytes);

// File forms of the two. Saving replaces the file whole or leaves it; false on failure.
bool SaveDockLayoutFile(const QString& AFileName, const TCaDockLayoutData& AData, QString* AError = nullptr);
// Raises EDockLayoutError when the file cannot be read or is damaged.
TCaDockLayoutData LoadDockLayoutFile(const QString& AFileName);
