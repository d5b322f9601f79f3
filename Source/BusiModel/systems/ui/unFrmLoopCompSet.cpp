/*
 * Runs a modal dialog that binds component sets as main materials to the loops of the project's
 * "电气" list and adds or deletes loops there. InitData supplies the project and must run before the
 * rest is useful: it fills the set frame and hands the loop list to the view, which feeds the
 * provider and then the tree grid. Each action takes its loop from the grid's current row, changes
 * the project's objects directly and then rebinds the grid. Nothing is buffered, so leaving the
 * dialog neither commits nor undoes anything.
 */
#include "BusiModel/systems/ui/unFrmLoopCompSet.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/systems/ui/unFrmLoopInfo.h"
#include "BusiModel/systems/ui/unFrmPrjSelCompSetFrame.h"
#include "BusiModel/systems/unCaLoop.h"
#include "CommForm/data/unCaPlCompDataView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

TfrmLoopCompSet::TfrmLoopCompSet(QWidget* AParent)
    : QDialog(AParent), zdpLoop(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpLoop"), QStringLiteral("frmLoopCompSet"))),
      FcdvLoopView(std::make_unique<TCaPlCompDataView>()), zqgLoop(new TZephraGrid(this)),
      frmPrjSelCompSetFrame1(new TfrmPrjSelCompSetFrame(this))
{
    setWindowTitle(QStringLiteral("编辑主材"));
    resize(777, 448);
    // The default really runs the dialog; a caller can replace this function to answer without
    // showing a window.
    OnShowModal = [](QDialog& ADialog) { return ADialog.exec(); };
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ActAddLoop = bar->addAction(QStringLiteral("增加同级回路"), this, [this] { ActAddLoopExecute(); });
    ActAddChildLoop = bar->addAction(QStringLiteral("增加子回路"), this, [this] { ActAddChildLoopExecute(); });
    ActDelLoop = bar->addAction(QStringLiteral("删除"), this, [this] { ActDelLoopExecute(); });
    layout->addWidget(bar);
    auto* middle = new QHBoxLayout;
    middle->addWidget(zqgLoop, 3);
    auto* group = new QGroupBox(this);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(frmPrjSelCompSetFrame1);
    middle->addWidget(group, 2);
    layout->addLayout(middle, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    auto* exit = new QPushButton(QStringLiteral("退出"), this);
    bottom->addWidget(exit);
    layout->addLayout(bottom);
    // Exit reports Accepted because changes are already in the project by then; there is no cancel
    // path to offer.
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);

    zdpLoop->AddField(QStringLiteral("Code"));
    zdpLoop->AddField(QStringLiteral("Index"), QStringLiteral("Index"), zdpInteger);
    zdpLoop->AddField(QStringLiteral("MainMaterial"));
    zdpLoop->AddField(QStringLiteral("SubMaterial"));
    // The index is computed from the provider row, which counts from 0: row 0 shows "1", row 4
    // shows "5". Negative rows and other fields are left untouched.
    zdpLoop->OnGetProviderText = [](TObject*, int ARow, const QString& AField, QString& AValue, int& AResult) {
        if (AField == QStringLiteral("Index") && ARow >= 0) {
            AValue = QString::number(ARow + 1);
            AResult = 0;
        }
    };
    zqgLoop->SetFixedCols(0);
    zqgLoop->SetGridViewState(gvTreeGrid);
    // Column names must match the provider fields added above. The cells are read-only, so loops
    // change only through the actions and the double click on a set.
    for (TZephraColumn* column : {zqgLoop->AddColumn(QStringLiteral("Code"), QStringLiteral("回路"), 150),
                                  zqgLoop->AddColumn(QStringLiteral("Index"), QStringLiteral("序号"), 40),
                                  zqgLoop->AddColumn(QStringLiteral("MainMaterial"), QStringLiteral("主材"), 130),
                                  zqgLoop->AddColumn(QStringLiteral("SubMaterial"), QStringLiteral("辅材"), 100)})
        column->SetCanEdit(false);
    LinkGridToView(zqgLoop, zdpLoop.get(), FcdvLoopView.get());
    connect(frmPrjSelCompSetFrame1, &TfrmPrjSelCompSetFrame::CompSetDoubleClicked, this, [this] { BindMaterial(); });
}

TfrmLoopCompSet::~TfrmLoopCompSet()
{
    // The provider and the view are members and die right after this body, while the grid is a
    // child widget that lives until the base class destructor. Unlinking here keeps the grid from
    // holding on to destroyed objects.
    UnlinkGridFromView(zqgLoop, zdpLoop.get(), FcdvLoopView.get());
}

void TfrmLoopCompSet::InitData(TCaProject* AProject)
{
    // A null project leaves the earlier project and list in place.
    if (!AProject)
        return;
    FProject = AProject;
    // The cast gives null when the project has no list of this type for the speciality, so later
    // code tests FLoopList before using it.
    FLoopList = dynamic_cast<TCaLoopList*>(AProject->GetLoopList(QStringLiteral("电气")));
    frmPrjSelCompSetFrame1->InitData(AProject);
    BindLoopList();
}

void TfrmLoopCompSet::BindLoopList()
{
    FcdvLoopView->SetDataObject(FLoopList);
    zdpLoop->DataBind();
    zqgLoop->RefreshView();
    // Only a fresh binding moves to row 1; RefreshLoopGrid does not set the row.
    zqgLoop->SetRow(1);
}

void TfrmLoopCompSet::RefreshLoopGrid()
{
    zdpLoop->DataBind();
    zqgLoop->RefreshView();
}

TCaLoop* TfrmLoopCompSet::GetLoopOfRow(int ARow) const
{
    // Grid rows are translated to provider rows first. The result is null when the row holds no
    // loop, so callers must test it.
    return dynamic_cast<TCaLoop*>(zdpLoop->GetRowDataObj(zqgLoop->RawToProviderRow(ARow)));
}

TCaLoop* TfrmLoopCompSet::GetCurLoop() const { return GetLoopOfRow(zqgLoop->Row()); }

// Only a loop without children qualifies: with one child, Count() is 1 and the answer is false
// before CanBindMaterial is asked. ALoop must not be null.
bool TfrmLoopCompSet::CanBindMainMaterial(const TCaLoop* ALoop) { return ALoop->Count() == 0 && ALoop->CanBindMaterial(); }

void TfrmLoopCompSet::Tell(const QString& AText) { MessageDlgOwned(AText, mtInformation, MsgDlgButtons({mbOK}), this); }

void TfrmLoopCompSet::BindMaterial()
{
    TCaComponentSet* set = frmPrjSelCompSetFrame1->GetCurSelCompSet();
    TCaLoop* loop = GetCurLoop();
    if (set && loop && CanBindMainMaterial(loop)) {
        loop->SetMainMaterial(set);
        // The link is kept on both sides, loop to set and set to loop. Removing first means that
        // binding the same set again does not add the loop on top of its earlier entry.
        set->RemoveLoop(loop);
        set->AddLoop(loop);
    }
    RefreshLoopGrid();
}

void TfrmLoopCompSet::ActAddChildLoopExecute()
{
    TCaLoop* loop = GetCurLoop();
    if (!loop) {
        Tell(QStringLiteral("请选择回路！"));
        return;
    }
    TfrmLoopInfo box(this);
    box.InitOwnerLoop(loop);
    box.InitCaption(QStringLiteral("新建电气工程子回路"), QStringLiteral("回路"), QString());
    if (OnShowModal(box) == QDialog::Accepted)
        loop->AddLoop(box.edtText->text().trimmed());
    RefreshLoopGrid();
}

void TfrmLoopCompSet::ActAddLoopExecute()
{
    TCaLoop* loop = GetCurLoop();
    if (!loop) {
        Tell(QStringLiteral("请选择同级回路！"));
        return;
    }
    // A sibling goes into whatever owns the current loop: another loop for a nested one, the list
    // for a top-level one. With any other owner nothing is added.
    TObject* owner = loop->GetOwner();
    TfrmLoopInfo box(this);
    box.InitOwnerLoop(owner);
    box.InitCaption(QStringLiteral("新建电气工程回路"), QStringLiteral("回路"), QString());
    if (OnShowModal(box) == QDialog::Accepted) {
        const QString code = box.edtText->text().trimmed();
        if (auto* parent = dynamic_cast<TCaLoop*>(owner)) {
            parent->AddLoop(code);
        } else if (auto* list = dynamic_cast<TCaLoopList*>(owner)) {
            auto added = std::make_unique<TCaLoop>();
            // Owner and code are set before the move, since the list takes ownership and the local
            // pointer is empty afterwards.
            added->SetOwner(list);
            added->SetCode(code);
            (void)list->IOwningList::Add(std::move(added));
        }
    }
    RefreshLoopGrid();
}

void TfrmLoopCompSet::ActDelLoopExecute()
{
    TCaLoop* loop = GetCurLoop();
    if (loop) {
        const QString word = TCaLoop::GetCaptionBySpec(QStringLiteral("电气"));
        // A refusal is told and ends the matter; the confirmation is asked only when there is
        // none, and any answer but Yes keeps the loop.
        if (const QString refusal = LoopDeleteRefusal(loop, word); !refusal.isEmpty())
            Tell(refusal);
        else if (MessageDlgOwned(QStringLiteral("确定删除该") + word + QStringLiteral("吗？"), mtConfirmation,
                                 MsgDlgButtons({mbYes, mbNo}), this) == mrYes)
            if (auto* owner = dynamic_cast<IList*>(loop->GetOwner())) {
                // The list's current loop is cleared before the removal, so that it does not go on
                // pointing at a loop that has left its owner.
                if (FLoopList && FLoopList->GetCurLoop() == loop)
                    FLoopList->SetCurLoop(nullptr);
                owner->Remove(loop);
            }
    }
    RefreshLoopGrid();
}
