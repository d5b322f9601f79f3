/*
 * Offers the system numbers of the project's loop list and hands the user's choice to the host
 * through three callbacks. InitData binds a project, fills the box and decides by the current
 * component set whether the line option applies. Filling happens with the box's signals blocked,
 * and the choice handler listens to user picks alone, so loading is not reported as a choice.
 */
#include "Forms/component_forms/unFrmCurSysLoop.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/systems/unCaLoop.h"
#include "Forms/component_forms/unCaDropDownComboBox.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>

TfrmCurSysLoop::TfrmCurSysLoop(QWidget* AParent)
    : QWidget(AParent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      Panel1(new QWidget(this)), Label1(new QLabel(QStringLiteral("系统编号："), Panel1)),
      cbbCurLoop(new TCaDropDownComboBox(Panel1)),
      chkIsUseLineLoop(new QCheckBox(QStringLiteral("相连点构件的系统编号自动随线构件"), Panel1))
{
    setObjectName(QStringLiteral("TfrmCurSysLoop"));
    setWindowTitle(QStringLiteral("当前系统编号"));
    resize(301, 50);
    Panel1->setGeometry(0, 0, 301, 50);
    Label1->setGeometry(6, 6, 70, 20);
    cbbCurLoop->setGeometry(76, 4, 219, 22);
    chkIsUseLineLoop->setGeometry(6, 30, 289, 18);
    cbbCurLoop->OnDropDown = [this] { cbbCurLoop->FitListToItems(); };
    // The hint shows while the mouse is over the box; it always holds the current text.
    connect(cbbCurLoop, &QComboBox::currentTextChanged, cbbCurLoop, &QWidget::setToolTip);
    // activated fires when the user picks an entry, even the same one again, but not when code
    // sets the index.
    connect(cbbCurLoop, &QComboBox::activated, this, [this] { cbbCurLoopChange(); });
    chkIsUseLineLoop->setChecked(true);
    connect(chkIsUseLineLoop, &QCheckBox::toggled, this, [this](bool AChecked) { FIsUseLineLoop = AChecked; });
}

// The toggled connection carries the value into FIsUseLineLoop. An unchanged value sends no signal
// and needs none.
void TfrmCurSysLoop::SetIsUseLineLoop(bool Value) { chkIsUseLineLoop->setChecked(Value); }

void TfrmCurSysLoop::SetClientHeight(int AHeight)
{
    resize(width(), AHeight);
    Panel1->setGeometry(0, 0, width(), AHeight);
}

void TfrmCurSysLoop::Clear()
{
    const QSignalBlocker block(cbbCurLoop);
    cbbCurLoop->clear();
    FProject = nullptr;
}

void TfrmCurSysLoop::InitData(TObject* AProject)
{
    ++FInitCount;
    Clear();
    auto* project = dynamic_cast<TCaProject*>(AProject);
    if (!project)
        return;
    FProject = project;
    LoadCurLoop();
    auto* sets = dynamic_cast<TCaComponentSetList*>(project->GetComponentSetList());
    TCaComponentSet* current = sets ? sets->GetCurrentCompSet() : nullptr;
    const QString subClass = current ? current->GetCompSubClass() : QString();
    const TCaCompDirection direct = current ? current->GetDirection() : cdNone;
    // A horizontal or slanted set digitized by lines has the option, unless its sub class contains
    // "线槽" or "桥架". Without a current set it is off.
    const bool line = current && current->GetDigitizerType() == tdtLines && (direct == cdHorizontal || direct == cdSlant) &&
                      !subClass.contains(QStringLiteral("线槽")) && !subClass.contains(QStringLiteral("桥架"));
    // The check box starts at y = 30, so a height of 30 cuts it off and 50 shows it.
    SetClientHeight(line ? 50 : 30);
    chkIsUseLineLoop->setEnabled(line);
}

void TfrmCurSysLoop::LoadCurLoop()
{
    auto* loops = dynamic_cast<TCaLoopList*>(FProject->CurLoopList());
    auto* cur = loops ? dynamic_cast<TCaLoop*>(loops->GetCurLoop()) : nullptr;
    if (!cur)
        return;
    FProject->SetCurPrjSepc(cur->GetDisplaySpec());
    // The list is fetched again because the speciality has just been set, and the entries should
    // come from the list that is current after that.
    if (auto* list = dynamic_cast<TCaLoopList*>(FProject->CurLoopList())) {
        QStringList codes, paths;
        list->GetRecordList(codes, paths);
        const QSignalBlocker block(cbbCurLoop);
        cbbCurLoop->addItems(codes);
        // Entries have the form speciality/full code. If the current loop is not among them the
        // index is -1 and the box shows no choice.
        FCurIndex = codes.indexOf(cur->GetDisplaySpec() + QLatin1Char('/') + cur->FullLoopCode());
        cbbCurLoop->setCurrentIndex(FCurIndex);
        // Blocked signals do not update the tool tip, so it is set by hand.
        cbbCurLoop->setToolTip(cbbCurLoop->currentText());
    }
}

void TfrmCurSysLoop::cbbCurLoopChange()
{
    const QString text = cbbCurLoop->currentText();
    if (text.isEmpty())
        return;
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    // Only the first slash separates: "电气/N1/2" gives "N1/2".
    const QString name = slash < 0 ? text : text.mid(slash + 1);
    // The host gets the new loop before it is told to pause drawing and to refresh. Each callback
    // may be unset.
    if (OnSetSysLoop)
        OnSetSysLoop(name);
    if (OnSetPauseDrawState)
        OnSetPauseDrawState();
    if (OnUpdateSysLoopForm)
        OnUpdateSysLoopForm();
    cbbCurLoop->setToolTip(text);
    FCurIndex = cbbCurLoop->currentIndex();
}

void TfrmCurSysLoop::ShowForm()
{
    FCanShow = true;
    show();
}

void TfrmCurSysLoop::HideForm()
{
    hide();
    FCanShow = false;
}

void TfrmCurSysLoop::closeEvent(QCloseEvent* AEvent)
{
    // Closing by the title bar has to clear the flag just as HideForm does.
    FCanShow = false;
    QWidget::closeEvent(AEvent);
}
