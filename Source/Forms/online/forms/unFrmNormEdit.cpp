/*
 * Edits the process-wide indicator list one speciality at a time. Each change of tab collects the
 * shared items of that speciality into a list of the window's own, and the grid shows and edits
 * those same objects. OK writes the whole shared list to its file, Cancel throws the shared list
 * away and reads the file again, and the upload saves first and then sends a copy of the file. The
 * grid has to let go of the items before the shared list frees them.
 */
#include "Forms/online/forms/unFrmNormEdit.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "CommForm/data/unPlainDataView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/online/forms/unCaNormEditTreeView.h"
#include "Forms/online/forms/unFrmCloudUpload.h"
#include "Forms/online/forms/unFrmNormContrast.h"
#include "Forms/online/unCaCloudAccount.h"
#include "Forms/online/unCaNormItem.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QVBoxLayout>

TfrmNormEdit::TfrmNormEdit(QWidget* AParent)
    : QDialog(AParent),
      zdpNormEdit(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpNormEdit"), QStringLiteral("frmNormEdit"))),
      FDataView(std::make_unique<TPlainDataView>()), FSpecNormItemList(std::make_unique<TCaSpecNormItemList>())
{
    setObjectName(QStringLiteral("frmNormEdit"));
    setWindowTitle(QStringLiteral("指标维护"));
    auto* layout = new QVBoxLayout(this);
    RzTabControl1 = NewNormHeader(this, layout, lbTitle);

    zqgNormEdit = new TZephraGrid(this);
    zqgNormEdit->setObjectName(QStringLiteral("zqgNormEdit"));
    zqgNormEdit->SetFixedCols(0);
    // The names are those of the item's properties. Spec has no column, because all rows shown
    // share the speciality of the current tab.
    AddGridColumns(zqgNormEdit, zdpNormEdit.get(),
                   {{"Code", "指标名称", 140}, {"Units", "单位", 70}, {"Character", "工程类别", 140}, {"Value", "指标值", 90}});
    // The item keeps its value as text, so the field is told here that it holds a number.
    if (TZephraProvField* value = zdpNormEdit->GetFieldByName(QStringLiteral("Value")))
        value->SetDataType(zdpFloat);
    LinkGridToView(zqgNormEdit, zdpNormEdit.get(), FDataView.get());
    layout->addWidget(zqgNormEdit, 1);

    auto* buttons = new QHBoxLayout;
    const auto button = [this, buttons](const char* ACaption, const char* AName) {
        return NewNormButton(this, buttons, ACaption, AName);
    };
    btnToCloud = button("指标上传", "btnToCloud");
    btnToCloud->setToolTip(QStringLiteral("指标分享"));
    // The state is taken once, when the window is built; actToCloudExecute asks the account again.
    btnToCloud->setEnabled(TCaCloudAccount::Instance().CloudActionsOffered());
    buttons->addStretch();
    btnOK = button("确    定", "btnOK");
    btnCancel = button("取    消", "btnCancel");
    layout->addLayout(buttons);

    // Connected after the tabs are made, so signals sent while the header was built start no
    // loading.
    connect(RzTabControl1, &QTabBar::currentChanged, this, [this] { RzTabControl1Change(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { actOKExecute(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { actCancelExecute(); });
    connect(btnToCloud, &QPushButton::clicked, this, [this] { actToCloudExecute(); });
    resize(620, 420);
}

// The grid is a child widget, which the base class deletes after this class's members are gone.
// Without the unlinking it would outlive its provider and view.
TfrmNormEdit::~TfrmNormEdit() { UnlinkGridFromView(zqgNormEdit, zdpNormEdit.get(), FDataView.get()); }

void TfrmNormEdit::Tell(const QString& AText) { MessageDlgOwned(AText, mtInformation, MsgDlgButtons({mbOK}), this); }

void TfrmNormEdit::InitData()
{
    TCaNormItemList* norms = TCaNormItemList::GetInstance();
    FSpecNormItemList->Clear();
    // LoadFile appends, so it is called only for an empty list; otherwise each change of tab would
    // double the items. A missing file just leaves the grid empty.
    if (norms->Count() == 0)
        (void)norms->LoadFile();
    for (int i = 0; i < norms->Count(); ++i)
        if (norms->GetItem(i)->GetSpec() == FSpec)
            (void)FSpecNormItemList->Add(norms->GetItem(i));
    // The list stays filled while it is shown: the grid binds again after each edit.
    (void)FDataView->SetDataObject(FSpecNormItemList.get());
    (void)zdpNormEdit->DataBind();
    zqgNormEdit->RefreshView();
}

void TfrmNormEdit::RzTabControl1Change()
{
    // The caption itself is the filter value: it must equal the Spec text of the items exactly.
    FSpec = RzTabControl1->tabText(RzTabControl1->currentIndex());
    zqgNormEdit->setEnabled(false);
    try {
        InitData();
    } catch (const ECaException& e) {
        // Told here, so that the grid is enabled again after a damaged file.
        Tell(e.Message());
    }
    zqgNormEdit->setEnabled(true);
}

bool TfrmNormEdit::Save()
{
    TCaNormItemList* norms = TCaNormItemList::GetInstance();
    // Code and character are part of an item's key, and an edit in the grid changes them without
    // touching the table.
    norms->RebuildHashTable();
    QString error;
    try {
        // Failure comes in two ways, a result other than 0 or an exception; only the exception
        // adds a second line to the message.
        if (norms->SaveFile() == 0)
            return true;
    } catch (const ECaException& e) {
        error = e.Message();
    }
    Tell(QStringLiteral("指标文件保存失败：") + QDir::toNativeSeparators(TCaNormItemList::GetFilePath()) +
         (error.isEmpty() ? QString() : QLatin1Char('\n') + error));
    return false;
}

void TfrmNormEdit::actOKExecute()
{
    // After a failed save the window stays open with the edits still in the list.
    if (Save())
        accept();
}

void TfrmNormEdit::actCancelExecute()
{
    // The grid shows the list's objects: it lets go of them before they are freed.
    FSpecNormItemList->Clear();
    (void)FDataView->SetDataObject(nullptr);
    (void)zdpNormEdit->DataBind();
    TCaNormItemList* norms = TCaNormItemList::GetInstance();
    // Pointers to shared items taken before this are dead afterwards. Edits already saved by
    // actToCloudExecute come back with the file, so Cancel does not undo them.
    norms->Clear();
    try {
        (void)norms->LoadFile();
    } catch (const ECaException& e) {
        Tell(e.Message());
    }
    reject();
}

void TfrmNormEdit::actToCloudExecute()
{
    const TCaCloudAccount& account = TCaCloudAccount::Instance();
    // Evaluated from left to right: nothing is saved unless the cloud actions are offered, and a
    // failed save ends the upload.
    if (!account.CloudActionsOffered() || !Save() || account.UserID().isEmpty())
        return;
    const QString listFile = TCaNormItemList::GetFilePath();
    if (!QFileInfo::exists(listFile))
        return;
    TfrmCloudUpload upload(this);
    upload.InitData(QStringLiteral("指标"), QStringLiteral("工程指标文件"));
    // The check gets the name by reference and may change it: "a" becomes "a.xml".
    upload.SetCheckFileNameEvent([this](QString& AName) { return CheckUploadName(this, AName); });
    if (upload.exec() != QDialog::Accepted)
        return;
    const QString name = upload.FileName();
    // A folder of its own for this upload, gone when it is done.
    QTemporaryDir folder(IncludeTrailingPathDelimiter(AppTempPath()) + QStringLiteral("upload-XXXXXX"));
    // An invalid folder gives an empty path, so both failures share one message. QFile::copy
    // refuses an existing target, which cannot occur in a folder just made.
    const QString copy = folder.isValid() ? QDir(folder.path()).filePath(name) : QString();
    if (copy.isEmpty() || !QFile::copy(listFile, copy)) {
        Tell(QStringLiteral("创建文件失败!"));
        return;
    }
    UploadNormFile(this, copy, name);
}
