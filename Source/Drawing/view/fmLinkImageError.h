#pragma once
// The box shown when a drawing cannot be loaded: an icon, the message, the link to the way out
// and an OK button, laid out to the width of the message. The caller shows it modally.
#include <QDialog>

class QLabel;
class QPushButton;

class TFrmLinkImageError : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLinkImageError(QWidget* AParent = nullptr);
    // Lays the box out for the text and shows it in Label1.
    void InitData(const QString& AText);
    // The layout for a text of that width in pixels.
    void LayOut(int ATextWidth);
    // The box's text for a drawing that could not be loaded: with the reason the reader gave
    // (a damaged or unreadable file) that reason; without one the advice to restart.
    static QString LoadFailureText(const QString& AName, const QString& AReason);
    // The help file the link opens, in the program's folder; the link shows only when it is there.
    static QString HelpFile();
    // The link's click: the help file opened, or said to be missing; the box closes either way.
    void lblLinkClick();

    QLabel* Image1;
    QLabel* Label1;
    QPushButton* btnOk;
    // "点此查看解决方法", under the message.
    QLabel* lblLink;

protected:
    void showEvent(QShowEvent* AEvent) override;

private:
    void DefaultLayout();
    void PlaceLink();
};
