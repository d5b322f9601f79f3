#include "Forms/online/forms/unFrmCloudFileList.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "CommForm/data/unPlainDataView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/online/forms/unCloudFormParts.h"
#include "Forms/online/unCaCloudAccount.h"
#include "Forms/online/unCaSocketObject.h"
#include "Forms/online/unCloudResult.h"
#include "Forms/online/unDllImp.h"
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

QPushButton* NewButton(const QString& ACaption, const char* AName, QWidget* AParent)
{
    auto* button = new QPushButton(ACaption, AParent);
    button->setObjectName(QString::fromLatin1(AName));
    // Enter in the search name must not start a download.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TfrmCloudFileList::TfrmCloudFileList(QWidget* AParent)
    : QDialog(AParent), FCloudFileList(std::make_unique<TCaCloudFileList>()),
      zdpCloudFileList(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpCloudFileList"), QStringLiteral("frmCloudFileList"))),
      FDataView(std::make_unique<TPlainDataView>()),
      FDownloadDir(std::make_unique<QTemporaryDir>(IncludeTrailingPathDelimiter(AppTempPath()) + QStringLiteral("cloud-XXXXXX"))),
      FSocketCLient(std::make_unique<TCaSocketClient>())
{
    setObjectName(QStringLiteral("frmCloudFileList"));
    setWindowTitle(QStringLiteral("文件列表"));
    FDirectoryPath = FDownloadDir->isValid() ? FDownloadDir->path() : QString();

    auto* layout = new QVBoxLayout(this);
    auto* search = new QHBoxLayout;
    edtName = NewCaptionedEdit(this, QStringLiteral("文件名称："), "edtName", true, lblName);
    edtDescription = NewCaptionedEdit(this, QStringLiteral("描述："), "edtDescription", false, lblDescription);
    btnSearch = NewButton(QStringLiteral("搜索"), "btnSearch", this);
    search->addWidget(lblName);
    search->addWidget(edtName, 1);
    search->addWidget(lblDescription);
    search->addWidget(edtDescription, 1);
    search->addWidget(btnSearch);
    layout->addLayout(search);

    zqgCloudFileList = new TZephraGrid(this);
    zqgCloudFileList->setObjectName(QStringLiteral("zqgCloudFileList"));
    zqgCloudFileList->SetFixedCols(0);
    zqgCloudFileList->SetOptions(zqgCloudFileList->Options() | goColSizing);
    const std::pair<const char*, const char*> columns[] = {
        {"Index", "序号"}, {"Name", "文件名称"}, {"FileSize", "文件大小"}, {"ModifyDate", "修改日期"},
        {"UserName", "上传者"}, {"Description", "描述"}, {"DownLoadCount", "下载次数"}};
    for (const auto& [field, title] : columns) {
        zdpCloudFileList->AddField(QString::fromLatin1(field));
        TZephraColumn* column = zqgCloudFileList->AddColumn(QString::fromLatin1(field), QString::fromUtf8(title),
                                                            field == std::string_view("Name") ? 220 : 90);
        column->SetReadOnly(true);
        column->SetCanEdit(false);
    }
    zdpCloudFileList->OnGetProviderText = [](TObject* ASender, int ARow, const QString& AField, QString& AValue, int& ACode) {
        if (AField != QStringLiteral("Index"))
            return;
        AValue = static_cast<TZephraDataProvider*>(ASender)->GetRowDataObj(ARow) ? IntToStr(ARow + 1) : QString();
        ACode = 0;
    };
    LinkGridToView(zqgCloudFileList, zdpCloudFileList.get(), FDataView.get());
    zqgCloudFileList->OnSelectCell = [this](TZephraGrid*, int, int ARow, bool&) { FSelectRow = ARow; };
    zqgCloudFileList->OnDblClick = [this](TZephraBaseGrid*) { DownloadSelected(); };
    layout->addWidget(zqgCloudFileList, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOK = NewButton(QStringLiteral("确定"), "btnOK", this);
    btnCancel = NewButton(QStringLiteral("取消"), "btnCancel", this);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    connect(btnSearch, &QPushButton::clicked, this, [this] { btnSearchClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { DownloadSelected(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(800, 420);
}

TfrmCloudFileList::~TfrmCloudFileList()
{
    UnlinkGridFromView(zqgCloudFileList, zdpCloudFileList.get(), FDataView.get());
}

void TfrmCloudFileList::Tell(const QString& AText, bool AWarning)
{
    MessageDlgOwned(AText, AWarning ? mtWarning : mtInformation, MsgDlgButtons({mbOK}), this);
}

bool TfrmCloudFileList::InitData(TCloudFileType ACloudFileType)
{
    FCloudFileType = ACloudFileType;
    return List(QString());
}

bool TfrmCloudFileList::List(const QString& ASearchName)
{
    FInited = true;
    FCloudFileList->Clear();
    const auto rebind = [this] {
        (void)FDataView->SetDataObject(FCloudFileList.get());
        (void)zdpCloudFileList->DataBind();
        zqgCloudFileList->RefreshView();
    };
    const TCaCloudAccount& account = TCaCloudAccount::Instance();
    if (account.UserID().isEmpty()) {
        rebind();
        return FInited;
    }
    try {
        TCaDllHolder_ZelAliyunOSS holder;
        const qint32 code = holder.Init(CloudHostUrl(), account.HomeID(), account.Token(), CloudSpecialityFolder);
        if (code != 0) {
            FInited = false;
            Tell(TCaDllHolder_ZelAliyunOSS::GetErrMsgByID(code));
        } else {
            const QString folder = CloudListFolderPath(FCloudFileType);
            const QString ext = CloudFileExtension(FCloudFileType);
            const bool listed = ASearchName.isEmpty() ? holder.ListResources(folder)
                                                      : holder.FindResourcesByName(folder, ASearchName, ext);
            if (listed)
                AddCloudReplyFiles(*FCloudFileList, TakeCloudReplyLine(), folder, ext);
        }
    } catch (...) {
        rebind();
        throw;
    }
    rebind();
    return FInited;
}

void TfrmCloudFileList::btnSearchClick()
{
    const QString name = Trim(edtName->text());
    if (HasForbiddenCloudChar(name)) {
        Tell(ForbiddenCloudCharsWarning(FileNameCharsPrefix), true);
        return;
    }
    const QString description = Trim(edtDescription->text());
    if (!description.isEmpty() && HasForbiddenCloudChar(description)) {
        Tell(ForbiddenCloudCharsWarning(DescriptionCharsPrefix), true);
        return;
    }
    try {
        (void)List(name);
    } catch (const ECaException& e) {
        MessageDlgOwned(e.Message(), mtError, MsgDlgButtons({mbOK}), this);
    }
}

void TfrmCloudFileList::DownloadSelected()
{
    auto* item = dynamic_cast<TCaCloudFileItem*>(zdpCloudFileList->GetRowDataObj(zqgCloudFileList->RawToProviderRow(FSelectRow)));
    if (!item || FDirectoryPath.isEmpty())
        return;
    try {
        const TCaCloudAccount& account = TCaCloudAccount::Instance();
        TCaDllHolder_ZelAliyunOSS holder;
        const qint32 code = holder.Init(CloudHostUrl(), account.HomeID(), account.Token(), CloudSpecialityFolder);
        if (code != 0) {
            Tell(TCaDllHolder_ZelAliyunOSS::GetErrMsgByID(code));
            return;
        }
        const QString name = item->GetName();
        if (!holder.DownloadFile(name, QDir(FDirectoryPath).filePath(name))) {
            Tell(QStringLiteral("下载失败!"));
            return;
        }
        const QStringList found = QDir(FDirectoryPath).entryList(QDir::Files, QDir::Name);
        FFullFileName = QDir(FDirectoryPath).filePath(found.isEmpty() ? name : found.first());
        accept();
    } catch (const ECaException& e) {
        MessageDlgOwned(e.Message(), mtError, MsgDlgButtons({mbOK}), this);
    }
}
