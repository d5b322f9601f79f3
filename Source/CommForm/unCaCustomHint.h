#pragma once
// The hint that lists and panels show under the mouse when an item's text does not fit: each
// showing gets a window of its own, shown after Delay milliseconds without taking the focus
// and taken down by HideHint or HideAfter milliseconds after it appeared. A newer showing
// replaces the older window at once.
#include <QObject>
#include <QRect>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <memory>

class TCaCustomHint;

class TCaHintWindow : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Title READ GetTitle WRITE SetTitle)
    Q_PROPERTY(QString Description READ GetDescription WRITE SetDescription)
public:
    explicit TCaHintWindow(TCaCustomHint* AHintParent);

    TCaCustomHint* HintParent() const { return FHintParent; }
    QString GetTitle() const { return FTitle; }
    void SetTitle(const QString& Value);
    QString GetDescription() const { return FDescription; }
    void SetDescription(const QString& Value) { FDescription = Value; }

protected:
    void paintEvent(QPaintEvent* AEvent) override;

private:
    TCaCustomHint* FHintParent;
    QString FTitle;
    QString FDescription;
};

class TCaCustomHint : public QObject {
    Q_OBJECT
public:
    explicit TCaCustomHint(QObject* AOwner = nullptr);
    ~TCaCustomHint() override;

    QString GetTitle() const { return FTitle; }
    void SetTitle(const QString& Value) { FTitle = Value; }
    int GetDelay() const { return FDelay; }
    void SetDelay(int Value) { FDelay = Value; }
    // -1: the window stays up until HideHint.
    int GetHideAfter() const { return FHideAfter; }
    void SetHideAfter(int Value) { FHideAfter = Value; }

    // A new window with the Title, placed at ARect's left and 25 pixels below its top, sized
    // by ALines (or by the Title without lines), ARect in screen coordinates.
    void ShowHint(const QRect& ARect, const QStringList& ALines = QStringList());
    void HideHint();

    // The window of the latest showing until it is taken down; nullptr afterwards.
    TCaHintWindow* HintWindow() const { return FCaHintWindow.get(); }
    // The screen rectangle the latest showing worked out.
    QRect Rect() const { return FCaRect; }
    bool ShowingHint() const { return FCaShow; }
    QStringList GetLines() const { return FLines; }

private:
    // What the current window is doing: waiting out the delay, fading in, up, fading out.
    enum TPhase : quint8 { phIdle, phDelay, phFadeIn, phShown, phFadeOut };

    void PhaseEnded();
    void ShowCurrent();
    void StartFadeOut();
    void FreeCurrent();

    QString FTitle;
    int FDelay = 500;
    int FHideAfter = -1;
    std::unique_ptr<TCaHintWindow> FCaHintWindow;
    QRect FCaRect;
    QStringList FLines;
    bool FCaShow = true;
    TPhase FPhase = phIdle;
    QTimer FPhaseTimer;
    QTimer FHideAfterTimer;
};
