#pragma once
// A multi-line hint with a title in a window of its own: shown beside a screen rectangle after
// ShowDelay milliseconds and hidden again HideAfter milliseconds later.
#include <QFrame>
#include <QStringList>
#include <QTimer>

class QLabel;

class TCaCustomHint : public QFrame {
    Q_OBJECT
public:
    explicit TCaCustomHint(QWidget* AOwner);

    int GetShowDelay() const { return FShowTimer.interval(); }
    void SetShowDelay(int Value) { FShowTimer.setInterval(Value); }
    int GetHideAfter() const { return FHideTimer.interval(); }
    void SetHideAfter(int Value) { FHideTimer.setInterval(Value); }

    // Replaces a pending or shown hint.
    void ShowHint(const QRect& AScreenRect, const QStringList& ALines, const QString& ATitle = QString());
    void HideHint();
    QString GetTitle() const { return FTitle; }
    QStringList GetLines() const { return FLines; }

private:
    void ShowNow();

    QLabel* FText;
    QTimer FShowTimer;
    QTimer FHideTimer;
    QRect FRect;
    QStringList FLines;
    QString FTitle;
};
