// The ribbon drawn in a colour scheme. Which element is which part number:
//   top frame area (application button, quick-access bar, document name)  rpTopFrameBack
//   its separator from the tabs                  DrawFrameSeparator (rpFrameSeparatorTop, rpFrameSeparator)
//   tabs: face by state, border, text             rpTab, rpTabBorder, rpTabText
//   page of groups                                rpPageBack
//   tool buttons: border normal, face hot/pressed  rpButton
//   group captions and borders                     rpGroupCaptionText, rpGroupCaptionBack, rpGroupBorder
//   disabled text                                  rpDisabledText
//   document name                                  rpDocumentName
#include "Shell/unCaRibbon.h"
#include "Shell/unCaRibbonSkin.h"
#include <QPainter>
#include <QVBoxLayout>

namespace {

class TCaRibbonFrameSeparator : public QWidget {
public:
    explicit TCaRibbonFrameSeparator(TCaRibbon* ARibbon) : QWidget(ARibbon), FRibbon(ARibbon)
    {
        setObjectName(QStringLiteral("FrameSeparator"));
        setFixedHeight(3);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (const TCaRibbonColorScheme* scheme = FRibbon->ColorScheme())
            scheme->DrawFrameSeparator(painter, rect());
        else
            TCaRibbonColorScheme().DrawFrameSeparator(painter, rect());
    }

private:
    TCaRibbon* FRibbon;
};

QString Hex(const QColor& AColor) { return AColor.name(QColor::HexRgb); }

}

void TCaRibbon::CreateFrameSeparator(QVBoxLayout* AColumn)
{
    FFrameSeparator = new TCaRibbonFrameSeparator(this);
    AColumn->addWidget(FFrameSeparator);
}

void TCaRibbon::SetColorScheme(const TCaRibbonColorScheme* AScheme)
{
    FColorScheme = AScheme;
    if (!AScheme) {
        setStyleSheet(QString());
        return;
    }
    const auto c = [AScheme](qint32 APart, qint32 AState = rsNormal) { return Hex(AScheme->GetPartColor(APart, AState)); };
    setAttribute(Qt::WA_StyledBackground, true);
    // Plain pages and groups draw a style sheet's background only when asked to.
    for (QWidget* page : FPageList)
        page->setAttribute(Qt::WA_StyledBackground, true);
    for (const QList<TCaRibbonGroup*>& groups : FGroups)
        for (TCaRibbonGroup* group : groups)
            group->setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral(
                      "TCaRibbon { background: %1; }"
                      "QTabBar::tab { background: %2; border: 1px solid %3; color: %4; padding: 3px 12px; }"
                      "QTabBar::tab:hover { background: %5; border-color: %6; }"
                      "QTabBar::tab:selected { background: %7; border-color: %6; border-bottom-color: %7; }"
                      "QStackedWidget, QStackedWidget > QWidget { background: %8; }"
                      "TCaRibbonGroup { background: %8; border: 1px solid %9; }"
                      "QToolButton { border: 1px solid transparent; color: %10; }"
                      "QToolButton:hover { background: %11; border-color: %12; }"
                      "QToolButton:pressed { background: %13; }"
                      "QToolButton:disabled { color: %14; }"
                      "QLabel { color: %15; }")
                      .arg(c(rpTopFrameBack), c(rpTab), c(rpTabBorder), c(rpTabText), c(rpTab, rsHot), c(rpTabBorder, rsHot),
                           c(rpTab, rsSelected), c(rpPageBack), c(rpGroupBorder))
                      .arg(c(rpGroupCaptionText), c(rpButton, rsHot), c(rpButton), c(rpButton, rsPressed), c(rpDisabledText, rsDisabled),
                           c(rpDocumentName)));
    FFrameSeparator->update();
}
