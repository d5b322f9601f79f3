/*
 * Shows a floating window that compares the open project's quantities with those of a second
 * project file. InitData reads the file into the document passed in, makes the open project
 * current again, and only then builds the rows in FComparisonOutcomeList. Rows reach the grid
 * through FDataView and zdpComparisonOutcome, so a change to the list or the filter shows up after
 * BindGrid. A double click starts the reverse lookup and hides this window, with FIsLocateSummary
 * noting that FormAppear may bring it back. Closing the window empties the comparison.
 */
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/project/unCaDocument.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "CommForm/unZephraGridExport.h"
#include "Forms/reports/unCaComparisonOutcome.h"
#include "Forms/reports/unFrmLocateCompSummary.h"
#include "Forms/reports/unReportForms.h"
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

namespace {
TCaProject* OpenProject() { return dynamic_cast<TCaProject*>(GetDocProject()); }

// The index follows the order of the entries in cbbShowModel: 1 gives somSame, 2 gives
// somDifferent. Index 0, and -1 for no selection, give somAll.
TShowOutcomeMode ModeOfEntry(int AIndex) { return AIndex == 1 ? somSame : AIndex == 2 ? somDifferent : somAll; }
} // namespace

TfrmComparisonOutcome::TfrmComparisonOutcome(QWidget* AParent)
    : QWidget(AParent, Qt::Tool), FComparisonOutcomeList(std::make_unique<TCaComparisonOutcomeList>()),
      zdpComparisonOutcome(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpComparisonOutcome"),
                                                                 QStringLiteral("frmComparisonOutcome"))),
      FDataView(std::make_unique<TCompDataView>())
{
    setObjectName(QStringLiteral("TfrmComparisonOutcome"));
    setWindowTitle(QStringLiteral("工程比对结果展示"));
    resize(621, 500);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("pnlTop"));
    top->setFixedHeight(30);
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(4, 2, 4, 2);
    cbbShowModel = new QComboBox(top);
    cbbShowModel->setObjectName(QStringLiteral("cbbShowModel"));
    cbbShowModel->setFixedWidth(105);
    cbbShowModel->addItems({QStringLiteral("展示所有"), QStringLiteral("只展示一致"), QStringLiteral("只展示不一致")});
    cbbShowModel->setCurrentIndex(0);
    row->addWidget(cbbShowModel);
    actExportToExcel = new QAction(QStringLiteral("导出excel"), this);
    actExportToExcel->setObjectName(QStringLiteral("actExportToExcel"));
    actRefresh = new QAction(QStringLiteral("刷新"), this);
    actRefresh->setObjectName(QStringLiteral("actRefresh"));
    for (QAction* action : {actExportToExcel, actRefresh}) {
        auto* button = new QToolButton(top);
        // Drops the "act" prefix, so "actRefresh" gives a button named "btnRefresh".
        button->setObjectName(QStringLiteral("btn") + action->objectName().mid(3));
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        row->addWidget(button);
    }
    lblHint = new QLabel(QStringLiteral("双击对比记录可反查图元   "), top);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    lblHint->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette palette = lblHint->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    lblHint->setPalette(palette);
    row->addWidget(lblHint, 1);
    layout->addWidget(top);

    zqgComparisonOutcome = new TZephraGrid(this);
    zqgComparisonOutcome->setObjectName(QStringLiteral("zqgComparisonOutcome"));
    zqgComparisonOutcome->SetGridViewState(gvTreeGrid);
    zqgComparisonOutcome->SetFixedCols(0);
    zqgComparisonOutcome->SetDefaultRowHeight(18);
    AddGridColumns(zqgComparisonOutcome, zdpComparisonOutcome.get(),
                   {{"Index", "序号", 35},
                    {"Name", "汇总名称", 183},
                    {"SrcTotalQty", "本项目工程量", 165},
                    {"DstTotalQty", "对比项目工程量", 153},
                    {"DeviationRate", "偏差率", 72}});
    // The grid only displays results, so editing is switched off column by column; a field without
    // a column is passed over.
    for (const char* field : {"Index", "Name", "SrcTotalQty", "DstTotalQty", "DeviationRate"})
        if (TZephraColumn* column = FindGridColumn(zqgComparisonOutcome, QString::fromLatin1(field)))
            column->SetCanEdit(false);
    zqgComparisonOutcome->SetDrawExpandCellCol(1);
    layout->addWidget(zqgComparisonOutcome, 1);

    // "Index" is computed from the row and not read from the item: provider row 0 shows "1". Under
    // a filter the numbers therefore count the rows shown.
    zdpComparisonOutcome->OnGetProviderText = [](TObject*, int ARow, const QString& AField, QString& AValue, int&) {
        if (AField == QLatin1String("Index"))
            AValue = QString::number(ARow + 1);
    };
    // Applies the show mode while binding. SetCanBind on the list must run before DataBind,
    // because each item's GetCanBind is asked here; objects of another type are left out.
    FDataView->OnBeforeDataItemBind = [](TObject* AItem, bool& CanBind) {
        auto* item = dynamic_cast<TCaComparisonOutcomeItem*>(AItem);
        CanBind = item && item->GetCanBind();
    };
    FDataView->SetDataObject(FComparisonOutcomeList.get());
    LinkGridToView(zqgComparisonOutcome, zdpComparisonOutcome.get(), FDataView.get());
    zqgComparisonOutcome->OnDblClick = [this](TZephraBaseGrid*) { LocateRow(zqgComparisonOutcome->Row()); };
    connect(actExportToExcel, &QAction::triggered, this, &TfrmComparisonOutcome::actExportToExcelExecute);
    connect(actRefresh, &QAction::triggered, this, &TfrmComparisonOutcome::actRefreshExecute);
    // Connected after the entries and the start index are set, so filling the box does not trigger
    // a rebind during construction.
    connect(cbbShowModel, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { ApplyShowMode(); });
}

// The provider and the view are members and die before the QWidget base deletes the child grid.
// Both links are cut here so that the grid does not keep pointers to destroyed objects.
TfrmComparisonOutcome::~TfrmComparisonOutcome()
{
    UnlinkGridFromView(zqgComparisonOutcome, zdpComparisonOutcome.get(), FDataView.get());
    zqgComparisonOutcome->SetProvider(nullptr);
}

bool TfrmComparisonOutcome::InitData(TCaDocument* ADoc, const QString& APrjFilePath)
{
    if (!ADoc)
        return false;
    if (!QFileInfo(APrjFilePath).isFile()) {
        MessageDlgOwned(QStringLiteral("该工程文件不存在！"), mtInformation, MsgDlgButtons({mbOK}), this);
        return false;
    }
    // Reading makes the second document the model's open one for a while.
    auto reenter = qScopeGuard([this] {
        // Covers an exit by an exception that the handlers below do not catch. The normal paths
        // dismiss the guard and call the handler themselves, at the point where the order matters.
        if (OnReenterDocument)
            OnReenterDocument();
    });
    QString copy;
    bool read = false;
    try {
        ShowBusyProgress(QStringLiteral("正在打开工程，请稍候...."), false, true);
        ADoc->MakeSAXFile(APrjFilePath, copy);
        int code = -1;
        // Reads the file that MakeSAXFile produced, or the chosen one when copy stayed empty. The
        // directory passed is in both cases that of the chosen project.
        ADoc->ReadFromSAXXMLFile(copy.isEmpty() ? APrjFilePath : copy, code,
                                 QFileInfo(APrjFilePath).absolutePath());
        // Only code 0 counts as success. After a caught exception read stays false, so a thrown
        // error and an error code end in the same message.
        read = code == 0;
    } catch (const ECaException&) {
    } catch (const std::exception&) {
    }
    // An empty copy means the user's own file was read, so there is nothing to delete.
    if (!copy.isEmpty())
        QFile::remove(copy);
    HideBusyProgress(true);
    if (!read) {
        // The half-read document is closed before the open project is made current again, and both
        // happen before the message is shown.
        ADoc->Close();
        reenter.dismiss();
        if (OnReenterDocument)
            OnReenterDocument();
        MessageDlgOwned(QStringLiteral("工程文件已损坏，打开失败！"), mtError, MsgDlgButtons({mbOK}), this);
        return false;
    }
    // OpenProject() below asks for the current document's project. Without re-entering first it
    // could return the project just read, which would then be compared with itself.
    reenter.dismiss();
    if (OnReenterDocument)
        OnReenterDocument();
    TCaProject* source = OpenProject();
    TCaProject* target = ADoc->GetDataObj();
    if (!source || !target)
        return false;
    if (source->GetListLib() != target->GetListLib()) {
        MessageDlgOwned(QStringLiteral("清单版本不一致，不能比对！"), mtInformation, MsgDlgButtons({mbOK}), this);
        return false;
    }
    FComparisonOutcomeList->BuildData(source, target);
    // Clear() detaches the view from the list, so the list is attached again for each comparison.
    FDataView->SetDataObject(FComparisonOutcomeList.get());
    FComparisonOutcomeList->SetCanBind(ModeOfEntry(cbbShowModel->currentIndex()));
    BindGrid();
    // Centres the window on its owner: with the owner's centre at (800, 450) and a size of 621 x
    // 500, the corner goes to (490, 200).
    if (QWidget* owner = parentWidget())
        move(owner->mapToGlobal(owner->rect().center()) - QPoint(width() / 2, height() / 2));
    return true;
}

void TfrmComparisonOutcome::Clear()
{
    // Reset before the lookup is stopped: its close steps call ComparisonAppear, and with the flag
    // still set FormAppear would show this window again.
    FIsLocateSummary = false;
    if (TCaLocateCompSummaryCommand* command = LocateCompSummaryCommand())
        (void)command->Stop();
    FComparisonOutcomeList->Clear();
    FDataView->SetDataObject(nullptr);
    BindGrid();
    // Without the blocker, going back to the first entry would run ApplyShowMode and bind a second
    // time.
    const QSignalBlocker quiet(cbbShowModel);
    cbbShowModel->setCurrentIndex(0);
}

void TfrmComparisonOutcome::FormAppear()
{
    // The lookup's close steps may run when this window was not hidden for a lookup; then it stays
    // as it is.
    if (!FIsLocateSummary)
        return;
    show();
    FIsLocateSummary = false;
}

void TfrmComparisonOutcome::BindGrid()
{
    zdpComparisonOutcome->DataBind();
    zqgComparisonOutcome->RefreshData();
}

void TfrmComparisonOutcome::ApplyShowMode()
{
    FComparisonOutcomeList->SetCanBind(ModeOfEntry(cbbShowModel->currentIndex()));
    BindGrid();
}

void TfrmComparisonOutcome::actRefreshExecute()
{
    // Takes the project open now, then goes through ApplyShowMode so that the refreshed rows are
    // filtered by the chosen entry before they are bound.
    FComparisonOutcomeList->RefreshData(OpenProject());
    ApplyShowMode();
}

void TfrmComparisonOutcome::actExportToExcelExecute()
{
    (void)ExportGridToExcel(zqgComparisonOutcome, QStringLiteral("工程数据比对"), true, true, true, true);
}

void TfrmComparisonOutcome::LocateRow(int ARow)
{
    if (ARow < zqgComparisonOutcome->TitleRows())
        return;
    auto* item = dynamic_cast<TCaComparisonOutcomeItem*>(
        zdpComparisonOutcome->GetRowDataObj(zqgComparisonOutcome->RawToProviderRow(ARow)));
    // A row without a source path has no summary in the open project to look up.
    if (!item || item->GetSrcSummaryIdPath().isEmpty())
        return;
    TCaProject* project = OpenProject();
    // The summary is searched by its path on each double click, so one deleted since the
    // comparison ends in the message below.
    auto* summary = project ? dynamic_cast<TCaCompSummary*>(project->FindItemByIDPath(item->GetSrcSummaryIdPath()))
                            : nullptr;
    if (!summary) {
        MessageDlgOwned(QStringLiteral("没有找到相关构件，可能已被删除，请刷新列表！"), mtInformation,
                        MsgDlgButtons({mbOK}), this);
        return;
    }
    const std::shared_ptr<const TCaLocateSummaryServices> services = FLocateServices.lock();
    if (services)
        services->ShowImageDock();
    // The window is hidden and the flag set only once the lookup has started; otherwise it stays
    // visible with its rows.
    if (!StartLocateCompSummary(summary, FImageForm, false, FLocateServices))
        return;
    hide();
    FIsLocateSummary = true;
}

void TfrmComparisonOutcome::closeEvent(QCloseEvent* AEvent)
{
    // Runs on a real close only. The hide() in LocateRow sends no close event, so the rows survive
    // a lookup.
    Clear();
    AEvent->accept();
}
