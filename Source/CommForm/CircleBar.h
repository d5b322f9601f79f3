#pragma once
// A round progress control: a disc with a pie of the progress, the percentage in its centre
// and two message lines below.
#include <QColor>
#include <QString>
#include <QWidget>

class TCircleBar : public QWidget {
    Q_OBJECT
public:
    explicit TCircleBar(QWidget* AParent = nullptr);

    int Progress() const { return FProgress; }
    // Values above 100 show as 100; there is no lower bound.
    void SetProgress(int AValue);
    QColor BackColor() const { return FBackColor; }
    void SetBackColor(const QColor& AValue);
    QColor CircleColor() const { return FCircleColor; }
    void SetCircleColor(const QColor& AValue);
    QColor ProgressTextColor() const { return FProgressTextColor; }
    void SetProgressTextColor(const QColor& AValue);
    QColor MsgTextColor() const { return FMsgTextColor; }
    void SetMsgTextColor(const QColor& AValue);
    QColor Color() const { return FColor; }
    void SetColor(const QColor& AValue);
    QString BottomMessage1() const { return FMsg1; }
    // A message wider than the control widens it; the control never narrows.
    void SetBottomMessage1(const QString& AValue);
    QString BottomMessage2() const { return FMsg2; }
    void SetBottomMessage2(const QString& AValue);

    // The picture Paint draws, for the widget and for tests.
    QImage Render() const;

protected:
    void paintEvent(QPaintEvent* AEvent) override;

private:
    void SetMessage(QString& AField, const QString& AValue);
    QFont TextFont(int APointSize, bool ABold) const;

    int FProgress = 25;
    QColor FColor = Qt::white;
    QColor FBackColor = QColor(0xFF, 0xFF, 0xFF);
    // 15780518 as a BGR colour value: light blue.
    QColor FCircleColor = QColor(0xA6, 0xCA, 0xF0);
    QColor FProgressTextColor = Qt::black;
    QColor FMsgTextColor = Qt::black;
    QString FMsg1 = QStringLiteral("Message1");
    QString FMsg2 = QStringLiteral("Message2");
};
