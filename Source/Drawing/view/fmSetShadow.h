#pragma once
// The two small dialogs of the shadow layouts: the spacing of a layout by spacing
// ("设置影子图形间距") and the rows and columns of a layout by number ("设置影子图形个数").
#include <QDialog>

class QAction;
class QKeyEvent;
class QLineEdit;
class QPushButton;

// Whether the character typed passes the edits' filter: digits, the point when AAllowPoint,
// Backspace, Enter and Ctrl+C, Ctrl+X, Ctrl+Z. Keys without a character (arrows) pass.
bool ShadowEditKeyPasses(const QKeyEvent* AKey, bool AAllowPoint);

class TfrmSetShadowInterval : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSetShadowInterval(QWidget* AParent = nullptr);
    void actOKExecute();
    void actCancelExecute();

    QLineEdit* edtHor;
    QLineEdit* edtVer;
    QAction* actOK;
    QAction* actCancel;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    // Millimetres; used only when the dialog closed with OK.
    float FHorInterval = 0;
    float FVerInterval = 0;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
};

class TfrmSetShadowNumber : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSetShadowNumber(QWidget* AParent = nullptr);
    void actOKExecute();
    void actCancelExecute();

    QLineEdit* edtRowNum;
    QLineEdit* edtColNum;
    QAction* actOK;
    QAction* actCancel;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    qint32 FRowNum = 0;
    qint32 FColNum = 0;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
};
