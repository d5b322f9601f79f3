// The view's tool bar layout: option panels moved between the option bag and the tool bar
// area, kept in "ToolSetting.tsf", and the tool bar slid out of sight and back.
#include "BusiModel/foundation/unMsgDlg.h"
#include "Drawing/view/fmGroupBox.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/unImgView32.h"
#include "Drawing/view/unToolSetting.h"
#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QEventLoop>
#include <QFileInfo>
#include <QMenu>
#include <QPropertyAnimation>
#include <QToolButton>

namespace {

constexpr int SlideMilliseconds = 300;
constexpr int ImageIndexHidden = 26;
constexpr int ImageIndexShown = 27;

// Slides the bar's width from AFrom to ATo and waits for the end, as a window animation does.
void Slide(QWidget* ABar, int AFrom, int ATo)
{
    // Only the upper width limit is animated, so the layout gives the bar less or more room step
    // by step.
    QPropertyAnimation animation(ABar, "maximumWidth");
    animation.setDuration(SlideMilliseconds);
    animation.setStartValue(AFrom);
    animation.setEndValue(ATo);
    QEventLoop loop;
    QObject::connect(&animation, &QPropertyAnimation::finished, &loop, &QEventLoop::quit);
    animation.start();
    // The local loop holds the caller until the animation ends, so code after Slide can rely on
    // the slide being over. User input is kept out, so no click can start a second slide
    // meanwhile.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The limit serves the slide alone. Left at ATo, it would hold the bar at 0, or at the old
    // view width after the window grows.
    ABar->setMaximumWidth(QWIDGETSIZE_MAX);
}

} // namespace

void TfrmImage::CreateToolSetting()
{
    // Each option panel is hinted with its option's text.
    for (QWidget* panel : ToolSettingChildren(pnlbag))
        if (auto* box = panel->findChild<QCheckBox*>())
            panel->setToolTip(box->text());
    pmToolSetting = new QMenu(this);
    pmToolSetting->setObjectName(QStringLiteral("pmToolSetting"));
    pmToolSetting->addAction(Action(QStringLiteral("actAddToToolBar")));
    pmToolSetting->addAction(Action(QStringLiteral("actDefaultToolSetting")));
    btnShowMore->setMenu(pmToolSetting);
    // The arrow opens the menu, while the button itself still emits clicked and so opens or closes
    // the bag.
    btnShowMore->setPopupMode(QToolButton::MenuButtonPopup);
    connect(btnShowMore, &QToolButton::clicked, this, [this] { btnShowMoreClick(); });
    pmRemove = new QMenu(this);
    pmRemove->setObjectName(QStringLiteral("pmRemove"));
    // The entry acts on ToolObjToBeRemoved, which has to be set before the trigger; otherwise the
    // handler returns at once.
    miRemoveToolObj = pmRemove->addAction(QStringLiteral("从工具栏移除该选项"));
    miRemoveToolObj->setObjectName(QStringLiteral("miRemoveToolObj"));
    connect(miRemoveToolObj, &QAction::triggered, this, [this] { miRemoveToolObjClick(); });
    if (QAction* toolbar = Action(QStringLiteral("actToobarSetting"))) {
        toolbar->setProperty("ImageIndex", ImageIndexShown);
        connect(btnShow, &QToolButton::clicked, toolbar, &QAction::trigger);
    }
}

void TfrmImage::LoadToolSetting()
{
    const QString file = ToolSettingFile();
    QStringList lines;
    // A missing or unreadable file leaves the panels where they are.
    if (QFileInfo::exists(file) && ReadToolSettingLines(file, lines))
        ApplyToolSetting(lines);
}

void TfrmImage::ApplyToolSetting(const QStringList& ANames) { ApplyToolSettingTo(pnlbag, pnlFTools, ANames); }

bool TfrmImage::SaveToolSetting()
{
    return WriteToolSettingLines(ToolSettingFile(), ToolSettingLinesOf(pnlbag, pnlFTools));
}

void TfrmImage::actAddToToolBarExecute()
{
    TfrmGroupBox dialog;
    dialog.SetGroupBoxCaption(QStringLiteral("图板设置功能"));
    dialog.SetItemClass(TfrmGroupBox::CheckBoxClass());
    QStringList lines;
    for (QWidget* child : ToolSettingChildren(pnlbag)) {
        if (child->isHidden())
            continue;
        // A button supplies its own text; another panel is described by the hint that
        // CreateToolSetting took from its check box, so that method has to run first. A line reads
        // name=text, with the text cut to 255 characters.
        const auto* button = qobject_cast<QAbstractButton*>(child);
        const QString text = button ? button->text() : child->toolTip();
        lines << child->objectName() + QLatin1Char('=') + text.left(255);
    }
    if (lines.isEmpty()) {
        MessageDlg(QStringLiteral("所有选项已添加到工具栏中！"), mtInformation, MsgDlgButtons({mbOK}));
        return;
    }
    if (dialog.ShowWithInit(lines))
        ApplyToolSetting(dialog.ResultList());
}

void TfrmImage::actDefaultToolSettingExecute()
{
    const QList<QWidget*> tools = ToolSettingChildren(pnlFTools);
    // Walks a list taken beforehand, since addWidget moves each panel out of pnlFTools. The
    // reverse order appends tools A, B, C to the bag as C, B, A.
    for (auto it = tools.rbegin(); it != tools.rend(); ++it) {
        // A change of parent can alter the hidden flag, so it is noted before the move and put
        // back after it.
        const bool hidden = (*it)->isHidden();
        pnlbag->layout()->addWidget(*it);
        (*it)->setHidden(hidden);
    }
    pnlFTools->setMinimumWidth(0);
    pnlFTools->hide();
    pnlbag->hide();
}

void TfrmImage::miRemoveToolObjClick()
{
    if (!ToolObjToBeRemoved)
        return;
    MoveToolToBag(ToolObjToBeRemoved, pnlbag, pnlFTools);
    // Cleared so that a second trigger cannot move the same panel again.
    ToolObjToBeRemoved = nullptr;
    if (!pnlbag->isHidden())
        pnlbag->setMinimumWidth(GetVisibleChildWidth(pnlbag));
}

void TfrmImage::btnShowMoreClick()
{
    // An empty bag is closed instead of toggled. isHidden reads the bag's own flag, so the result
    // does not depend on whether its parent is on screen.
    if (!ToolSettingChildren(pnlbag).isEmpty())
        pnlbag->setVisible(pnlbag->isHidden());
    else
        pnlbag->hide();
    if (!pnlbag->isHidden())
        pnlbag->setMinimumWidth(GetVisibleChildWidth(pnlbag));
}

void TfrmImage::actToobarSettingExecute()
{
    QAction* action = Action(QStringLiteral("actToobarSetting"));
    if (!rzStatusRoolbar->isHidden()) {
        Slide(rzStatusRoolbar, rzStatusRoolbar->width(), 0);
        // Slide has just lifted the width limit, so the hide must follow directly or the bar would
        // spring back to full width.
        rzStatusRoolbar->hide();
        action->setProperty("ImageIndex", ImageIndexHidden);
        FToolbarHidden = true;
    } else {
        // The limit goes to 0 before the show, so the bar does not flash at full width ahead of
        // the slide.
        rzStatusRoolbar->setMaximumWidth(0);
        rzStatusRoolbar->show();
        Slide(rzStatusRoolbar, 0, width());
        action->setProperty("ImageIndex", ImageIndexShown);
        FToolbarHidden = false;
    }
    auto* bar = static_cast<QBoxLayout*>(rzStatusRoolbar->layout());
    if (!rzStatusRoolbar->isHidden()) {
        if (bar->indexOf(btnShow) < 0)
            bar->insertWidget(0, btnShow);
        btnShow->setToolTip(QStringLiteral("隐藏工具栏"));
        btnShow->show();
    } else {
        // The button would vanish with its hidden parent, so it moves onto the picture at the
        // bottom left: with a picture 600 high and a button 24 high it sits at y = 576.
        bar->removeWidget(btnShow);
        btnShow->setParent(Image);
        btnShow->move(0, Image->height() - btnShow->sizeHint().height());
        btnShow->resize(btnShow->sizeHint());
        btnShow->setToolTip(QStringLiteral("显示工具栏"));
        btnShow->show();
        btnShow->raise();
    }
}
