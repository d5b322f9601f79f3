#pragma once
// A frame of an upper and a lower panel split by a movable bar; the main window puts the
// component-set panel and its property panel into it.
#include <QWidget>

class QFrame;
class QSplitter;

class TfrmUpperAndLowerFrame : public QWidget {
    Q_OBJECT
public:
    explicit TfrmUpperAndLowerFrame(QWidget* AParent = nullptr);

    QFrame* pnlUpper = nullptr;
    QFrame* pnlLower = nullptr;
    QSplitter* splMiddle = nullptr;
};
