#pragma once
// The banner over the drawing that tells the user a drawing was opened without some of its
// objects: a yellow strip across the top of the page with the warning and a close button.
#include <QFrame>

class QLabel;
class QToolButton;

class TCaLoadWarningBanner : public QFrame {
    Q_OBJECT
public:
    explicit TCaLoadWarningBanner(QWidget* AParent);
    QString Text() const;
    void SetText(const QString& AText);
    QToolButton* CloseButton() const { return FClose; }

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void FitToParent();
    QLabel* FLabel;
    QToolButton* FClose;
};

// Shows AWarning on the banner over APage (made on first use); an empty warning hides it.
void ShowCadLoadWarning(QWidget* APage, const QString& AWarning);
// The banner over APage; none before the first warning.
TCaLoadWarningBanner* CadLoadWarningBanner(QWidget* APage);
