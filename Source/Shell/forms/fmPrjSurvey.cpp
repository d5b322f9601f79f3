/*
 * Shows the project's survey data as a grid with one row per property and edits it in place.
 * Values pass from the grid through the provider to FodvSurVey, which reads and writes the survey
 * object. Hooks on the provider convert and check the text, hooks on the grid choose the editor,
 * and both find out what a row is by its property name. A new value takes effect when its cell is
 * accepted, so the exit button only closes the dialog.
 */
#include "Shell/forms/fmPrjSurvey.h"
#include "Forms/component_forms/unCaGridColorRules.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaPrjSurvey.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaProject.h"
#include "CommForm/data/unObjPropDataView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// These names link the provider's fields, the grid's columns and the tests in the hooks, so all
// three must use the same ones.
const QString FieldIndex = QStringLiteral("Index");
const QString FieldCaption = QStringLiteral("Caption");
const QString FieldValue = QStringLiteral("PropValue");

struct TSurveyRow {
    const char* PropName;
    const char* Caption;
};
// The order here is the order of the rows. PropName is also what the IsProp tests look for, so a
// renamed property must be changed there as well.
const TSurveyRow SurveyRows[] = {
    {"PrjName", "工程名称"},   {"PrjType", "工程文件版本"}, {"ListLib", "清单库"},     {"ResvLenLib", "定额库"},
    {"PrjAddress", "工程地点"}, {"JsCorp", "建设单位"},      {"SjCorp", "设计单位"},    {"SgCorp", "施工单位"},
    {"BzCorp", "编制单位"},    {"BzMan", "造价工程师"},     {"BzNo", "注册证号"},      {"BzDate", "编制日期"},
    {"Remark", "备注"},
};

bool IsProp(const QString& AName, const char* AProp) { return SameText(AName, QLatin1String(AProp)); }

} // namespace

TfrmPrjSurvey::TfrmPrjSurvey(QWidget* AParent)
    : QDialog(AParent), zdpSurvey(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpSurvey"), QStringLiteral("frmPrjSurvey"))),
      zqgSurvey(new TZephraGrid(this)), CostTime(new QLabel(this)), btnExit(new QPushButton(QStringLiteral("退出"), this))
{
    setWindowTitle(QStringLiteral("工程概况"));
    resize(460, 420);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(zqgSurvey, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(CostTime);
    bottom->addStretch();
    bottom->addWidget(btnExit);
    layout->addLayout(bottom);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::accept);

    zdpSurvey->AddField(FieldIndex, FieldIndex, zdpInteger);
    zdpSurvey->AddField(FieldCaption, FieldCaption, zdpString);
    zdpSurvey->AddField(FieldValue, FieldValue, zdpString);
    zqgSurvey->AddColumn(FieldIndex, QStringLiteral("序号"), 40, tgbsNone);
    zqgSurvey->AddColumn(FieldCaption, QStringLiteral("项目"), 110, tgbsNone);
    zqgSurvey->AddColumn(FieldValue, QStringLiteral("内容"), 260);
    zqgSurvey->SetFixedCols(1);
    zqgSurvey->SetOptions(zqgSurvey->Options() | goEditing);

    // The date is held as a number of days; this turns it into text for display.
    const auto dateText = [](const QVariant& AValue) { return DateTimeToStr(DaysToDateTime(AValue.toDouble())); };
    // The row number is no property of the survey, so it is made here: provider row 0 shows "1".
    // The same function serves display and editor, so a date opens for editing as text and not as
    // a day count.
    const auto showText = [this, dateText](TObject*, int ARow, const QString& AField, QString& AValue, int& AResult) {
        if (AField == FieldIndex && ARow >= 0 && ARow < FodvSurVey->Count()) {
            AValue = QString::number(ARow + 1);
            AResult = 0;
        } else if (AField == FieldValue && AResult == 0 && IsProp(RowPropName(ARow), "BzDate")) {
            // Reads the property again because AValue is text by now, while the conversion needs
            // the number.
            if (auto* row = dynamic_cast<TPropRowItem*>(FodvSurVey->GetItem(ARow)))
                AValue = dateText(row->ReadPropValue());
        }
    };
    zdpSurvey->OnGetProviderText = showText;
    zdpSurvey->OnGetProviderEditText = showText;
    zdpSurvey->OnBeforeSetProviderEidtText = [this](TObject*, int ARow, const QString& AField, QVariant& AValue,
                                                    int& AResult) { BeforeSetValue(ARow, AField, AValue, AResult); };
    zdpSurvey->OnAfterSetProviderEidtText = [this](TObject*, int ARow, const QString& AField, QVariant&, int& AResult) {
        AfterSetValue(ARow, AField, AResult);
    };

    // Grid hooks get raw grid rows, while the view counts provider rows, hence the conversion
    // before each lookup. Captions and the two library names stay fixed.
    zqgSurvey->OnGetCellCanEdit = [this](TZephraGrid* Sender, int, int ARow, const QString& AField, bool& CanEdit) {
        const QString prop = RowPropName(Sender->RawToProviderRow(ARow));
        if (AField == FieldCaption || IsProp(prop, "ListLib") || IsProp(prop, "ResvLenLib"))
            CanEdit = false;
    };
    zqgSurvey->OnGetCellButtonStyle = [this](TZephraGrid* Sender, int, int ARow, const QString& AField,
                                             TZephraButtonStyle& AStyle) {
        if (AField != FieldValue)
            return;
        const QString prop = RowPropName(Sender->RawToProviderRow(ARow));
        if (IsProp(prop, "PrjType"))
            AStyle = tgbsDropDown;
        else if (IsProp(prop, "BzDate"))
            AStyle = tgbsDateTime;
    };
    // The file version may only be picked from the list: the cell is read-only, and the hook below
    // turns down typed keys too.
    zqgSurvey->OnGetCellIsReadOnly = [this](TZephraGrid* Sender, int, int ARow, const QString& AField, bool& AReadOnly) {
        if (AField == FieldValue && IsProp(RowPropName(Sender->RawToProviderRow(ARow)), "PrjType"))
            AReadOnly = true;
    };
    zqgSurvey->OnGetCanEditAcceptKey = [this](TZephraGrid* Sender, int, int ARow, const QString& AField, QChar,
                                              bool& CanAccept) {
        if (AField == FieldValue && IsProp(RowPropName(Sender->RawToProviderRow(ARow)), "PrjType"))
            CanAccept = false;
    };
    // Needs no test of the row, because only the "PrjType" cell gets the drop-down button.
    zqgSurvey->OnPickListGetOption = [](TZephraGrid*, int, int, const QString&, QStringList& APickList, quint32&) {
        APickList = QStringList({PrjTypeFrom270, PrjTypeBefore270});
    };
    zqgSurvey->OnGetCellParams = ApplyGridColorRules;

    // Opening the dialog.
    FodvSurVey = std::make_unique<TObjPropDataView>();
    // Without an open project no rows are added, and the dialog comes up with an empty grid.
    FProject = dynamic_cast<TCaProject*>(GetDocProject());
    if (FProject) {
        // Seconds become hours with two decimals: 5000 / 3600 = 1.3888... is shown as 1.39.
        const double hours = RoundTo(FProject->GetCostTime() / 3600.0, -2);
        CostTime->setText(QStringLiteral("工程耗时：") + FloatToStr(hours) + QStringLiteral(" 小时"));
        for (const TSurveyRow& row : SurveyRows)
            FodvSurVey->AddPropRow(QString::fromLatin1(row.PropName), QString::fromUtf8(row.Caption), -1);
        FodvSurVey->SetDataObject(FProject->GetPrjSurvey());
    }
    // FodvSurVey has to exist by now: linking and refreshing may call the hooks, and some of them
    // use it without a test.
    LinkGridToView(zqgSurvey, zdpSurvey.get(), FodvSurVey.get());
    zqgSurvey->RefreshData();
    zqgSurvey->MoveColRow(2, zqgSurvey->ProviderToRawRow(0), true, true);
}

// The grid is a child widget and is deleted only by the base class, after the provider and the
// view are gone. Unlinking first keeps it from holding pointers to them.
TfrmPrjSurvey::~TfrmPrjSurvey() { UnlinkGridFromView(zqgSurvey, zdpSurvey.get(), FodvSurVey.get()); }

QString TfrmPrjSurvey::RowPropName(int ARow) const
{
    // A missing view or a row of another kind gives an empty name, which equals none of the tested
    // properties, so the hooks leave such a row alone.
    const auto* row = dynamic_cast<const TPropRowItem*>(FodvSurVey ? FodvSurVey->GetItem(ARow) : nullptr);
    return row ? row->GetPropName() : QString();
}

void TfrmPrjSurvey::BeforeSetValue(int ARow, const QString& AFieldName, QVariant& AValue, int& AResult)
{
    // A value that is already refused keeps its earlier result code.
    if (AFieldName != FieldValue || AResult != 0)
        return;
    const QString text = Trim(AValue.toString());
    const QString prop = RowPropName(ARow);
    if (IsProp(prop, "BzDate")) {
        QDateTime when;
        // Text that is no date is refused with -4, and AValue keeps what was typed.
        if (!TryStrToDateTime(text, when)) {
            AResult = -4;
            return;
        }
        // Back to the day count the property holds, the reverse of what the display does.
        AValue = DateTimeToDays(when);
        return;
    }
    AValue = text;
    // Asked before the value is written, so a "no" sets -1 and AfterSetValue then starts no
    // update.
    if (IsProp(prop, "PrjType") &&
        MessageDlg(QStringLiteral("修改工程文件版本后，部分构件需重新套清单及定额，是否修改？"), mtConfirmation,
                   MsgDlgButtons({mbYes, mbNo})) != mrYes)
        AResult = -1;
}

void TfrmPrjSurvey::AfterSetValue(int ARow, const QString& AFieldName, int AResult)
{
    // Only an accepted value counts as a change; a refused one must not mark the project as
    // modified.
    if (AFieldName != FieldValue || AResult != 0 || !FProject)
        return;
    if (IsProp(RowPropName(ARow), "PrjType")) {
        ShowBusyProgress(QStringLiteral("工程文件版本已变化，正在更新汇总构件..."), false, true);
        // The new version is already in the survey when the update starts. If the update throws,
        // the progress display still has to go and the change still has to be marked, because the
        // lines at the end are not reached.
        try {
            FProject->UpdateAllComponentSummary();
        } catch (...) {
            HideBusyProgress(true);
            FProject->GetPrjSurvey()->SetModified(true);
            FProject->SetDirty(true);
            throw;
        }
        HideBusyProgress(true);
        // Observers are told after the update, so they see the new summaries.
        FProject->NotifyObservers(nullptr);
    }
    // Reached for each accepted property, not only for the file version: both the survey and the
    // project are marked as changed.
    FProject->GetPrjSurvey()->SetModified(true);
    FProject->SetDirty(true);
}
