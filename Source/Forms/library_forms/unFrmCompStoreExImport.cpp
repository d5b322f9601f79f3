#include "Forms/library_forms/unFrmCompStoreExImport.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/components/unCaCompSummaryIntf.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/zip/unZipper.h"
#include "BusiModel/project/unCaProject.h"
#include "Forms/library_forms/unFrmComponentStoreTreeFrame.h"
#include "Forms/online/forms/unCaQueryFileService.h"
#include "Forms/online/forms/unFrmCloudFileList.h"
#include "Forms/online/forms/unFrmCloudUpload.h"
#include "Forms/online/unCaCloudAccount.h"
#include "Forms/online/unDllImp.h"
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <functional>

namespace {

const QString PackFilter = QStringLiteral("Norvex构件包|*.AZGJK");
const QString ExportBusy = QStringLiteral("正在导出构件库，请稍候....");

ICaSysCompSummaryList* SummaryListOf(const TCaComponentStore* AStore)
{
    return AStore ? Supports<ICaSysCompSummaryList>(AStore->GetSysCompSummaryList()) : nullptr;
}

// The file's name with ".AZGJK" cut off when it ends exactly so.
QString WithoutPackExt(const QString& AFileName)
{
    return AFileName.endsWith(CompStorePackExt, Qt::CaseSensitive) ? AFileName.chopped(CompStorePackExt.size())
                                                                    : AFileName;
}

QString WithPackExt(const QString& AName)
{
    const QFileInfo info(AName);
    const QString base = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    return QDir(info.path()).filePath(base + CompStorePackExt);
}

} // namespace

TPackageReadResult ReadComponentPackage(const QString& AFileName, const QString& AFolder, const QString& AStoreFile,
                                        TCaComponentStore& AStore, QString& AError)
{
    try {
        if (Zipper().UnZipFile(AFileName, AFolder) != 0)
            return prUnzipError;
    } catch (const ECaException&) {
        return prUnzipError;
    }
    QString root = AFolder;
    if (!QFileInfo(root + QStringLiteral("文件/") + AStoreFile).isFile())
        root = AFolder + QFileInfo(AFileName).completeBaseName() + QLatin1Char('/');
    const QString file = root + QStringLiteral("文件/") + AStoreFile;
    if (!QFileInfo(file).isFile())
        return prNoStoreFile;
    AStore.SetRootPath(root);
    AStore.SetStorageFileName(AStoreFile);
    try {
        if (AStore.LoadFromFile(file) == 0)
            return prOk;
        AError = QDir::toNativeSeparators(file);
    } catch (const ECaException& e) {
        AError = QDir::toNativeSeparators(file) + QLatin1Char('\n') + e.Message();
    } catch (const std::exception&) {
        AError = QDir::toNativeSeparators(file);
    }
    AStore.Clear();
    return prDamagedStore;
}

QString PackageStoreFileFor(const QString& AListLib, const QString& AResvLenLib)
{
    if (AListLib == QStringLiteral("2013版建设工程工程量清单"))
        return CompStoreFileName(AResvLenLib == QStringLiteral("福建版安装2017定额库") ? seEdition1317 : seEditionPlain);
    return CompStoreFileName(seEdition08);
}

TfrmCompStoreExImport::TfrmCompStoreExImport(QWidget* AParent)
    : QDialog(AParent), FCustomCompStore(std::make_unique<TCaComponentStore>()),
      FImportCompStore(std::make_unique<TCaComponentStore>())
{
    setObjectName(QStringLiteral("frmCompStoreExImport"));
    setWindowTitle(QStringLiteral("构件库导入导出"));
    resize(820, 560);

    const auto half = [this](const QString& ATitle, TfrmComponentStoreTreeFrame*& AFrame, QCheckBox*& ABox) {
        auto* group = new QGroupBox(ATitle, this);
        AFrame = new TfrmComponentStoreTreeFrame(group);
        ABox = new QCheckBox(QStringLiteral("全选/全不选"), group);
        auto* layout = new QVBoxLayout(group);
        layout->addWidget(AFrame, 1);
        layout->addWidget(ABox);
        return group;
    };
    QGroupBox* left = half(QStringLiteral("当前构件库"), frmSysComponentStoreFrame, chkLeftAll);
    frmSysComponentStoreFrame->setObjectName(QStringLiteral("frmSysComponentStoreFrame"));
    QGroupBox* right = half(QStringLiteral("导入构件库"), frmCustomComponentStoreFrame, chkRightAll);
    frmCustomComponentStoreFrame->setObjectName(QStringLiteral("frmCustomComponentStoreFrame"));

    const auto button = [this](const QString& AText, const char* AName) {
        auto* b = new QPushButton(AText, this);
        b->setObjectName(QString::fromLatin1(AName));
        return b;
    };
    btnExport = button(QStringLiteral("导出保存"), "btnExport");
    btnExport->setToolTip(QStringLiteral("导出压缩包保存"));
    btnUpload = button(QStringLiteral("上传到云端"), "btnUpload");
    btnOpen = button(QStringLiteral("打开"), "btnOpen");
    btnOpen->setToolTip(QStringLiteral("外部导入浏览"));
    btnCloudOpen = button(QStringLiteral("云端构件包"), "btnCloudOpen");
    btnImport = button(QStringLiteral("导入"), "btnImport");
    btnExit = button(QStringLiteral("退出"), "btnExit");

    auto* way = new QGroupBox(QStringLiteral("重名处理方式"), this);
    rbOverwrite = new QRadioButton(QStringLiteral("覆盖"), way);
    rbIgnore = new QRadioButton(QStringLiteral("忽略"), way);
    rbRename = new QRadioButton(QStringLiteral("重命名"), way);
    rbRename->setChecked(true);
    auto* wayLayout = new QVBoxLayout(way);
    for (QRadioButton* rb : {rbOverwrite, rbIgnore, rbRename})
        wayLayout->addWidget(rb);

    auto* leftButtons = new QHBoxLayout;
    leftButtons->addWidget(btnExport);
    leftButtons->addWidget(btnUpload);
    leftButtons->addStretch(1);
    auto* rightButtons = new QHBoxLayout;
    rightButtons->addWidget(btnOpen);
    rightButtons->addWidget(btnCloudOpen);
    rightButtons->addStretch(1);
    auto* leftColumn = new QVBoxLayout;
    leftColumn->addWidget(left, 1);
    leftColumn->addLayout(leftButtons);
    auto* rightColumn = new QVBoxLayout;
    rightColumn->addWidget(right, 1);
    rightColumn->addLayout(rightButtons);
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(btnImport);
    middle->addWidget(way);
    middle->addStretch(1);
    auto* halves = new QHBoxLayout;
    halves->addLayout(leftColumn, 1);
    halves->addLayout(middle);
    halves->addLayout(rightColumn, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(btnExit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(halves, 1);
    layout->addLayout(bottom);

    connect(chkLeftAll, &QCheckBox::clicked, this, [this](bool on) { frmSysComponentStoreFrame->CheckAll(on); });
    connect(chkRightAll, &QCheckBox::clicked, this, [this](bool on) { frmCustomComponentStoreFrame->CheckAll(on); });
    connect(btnExport, &QPushButton::clicked, this, &TfrmCompStoreExImport::actExportExecute);
    connect(btnUpload, &QPushButton::clicked, this, &TfrmCompStoreExImport::actUploadExecute);
    connect(btnOpen, &QPushButton::clicked, this, &TfrmCompStoreExImport::actOpenExecute);
    connect(btnCloudOpen, &QPushButton::clicked, this, &TfrmCompStoreExImport::actCloudOpenExecute);
    connect(btnImport, &QPushButton::clicked, this, &TfrmCompStoreExImport::actImportExecute);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::accept);
    UpdateCloudButtons();
}

// The owned stores go before the folders their files lie in.
TfrmCompStoreExImport::~TfrmCompStoreExImport()
{
    FImportCompStore.reset();
    FCustomCompStore.reset();
}

void TfrmCompStoreExImport::SetCompSource(TCompSetSoure ASource)
{
    FCompSource = ASource;
    UpdateCloudButtons();
}

void TfrmCompStoreExImport::UpdateCloudButtons()
{
    const bool offered = FCompSource == ctCustomStore && TCaCloudAccount::Instance().CloudActionsOffered();
    btnUpload->setVisible(offered);
    btnCloudOpen->setVisible(offered);
}

void TfrmCompStoreExImport::InitData(TCaComponentStore* AStore)
{
    FLeftCompStore = AStore;
    UpdateCloudButtons();
    (void)frmSysComponentStoreFrame->InitData(AStore);
}

void TfrmCompStoreExImport::Tell(const QString& AText, int AType)
{
    MessageDlgOwned(AText, TMsgDlgType(AType), MsgDlgButtons({mbOK}), this);
}

TfrmCompStoreExImport::TSameNameWay TfrmCompStoreExImport::SameNameWay() const
{
    return rbOverwrite->isChecked() ? snOverwrite : rbIgnore->isChecked() ? snIgnore : snRename;
}

QStringList TfrmCompStoreExImport::TempDirs() const
{
    QStringList dirs;
    for (const auto& dir : FTempDirList)
        dirs << dir->path();
    return dirs;
}

QString TfrmCompStoreExImport::AskFileName(bool ASave)
{
    QFileDialog dialog(this);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(ASave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(PackFilter.section(QLatin1Char('|'), 0, 0) + QStringLiteral(" (")
                         + PackFilter.section(QLatin1Char('|'), 1) + QLatin1Char(')'));
    dialog.setDefaultSuffix(CompStorePackExt.mid(1));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

// --- Copies --------------------------------------------------------------------------------------

std::unique_ptr<TCaSysComponentSet> TfrmCompStoreExImport::CopySet(const TCaSysComponentSet* S,
                                                                   TCaComponentStore* ATarget) const
{
    auto set = std::make_unique<TCaSysComponentSet>();
    set->SetOwner(ATarget);
    set->Assign(S);
    return set;
}

void TfrmCompStoreExImport::PlaceCopy(TCaSysComponentSet* ACopy, const TCaSysComponentSet* ASource,
                                      TCaComponentStore* ASourceStore, TCaComponentStore* ATarget)
{
    for (int i = 0; i < ACopy->Count(); ++i)
        if (TCaSysComponent* comp = ACopy->GetSysComp(i))
            comp->UpdateToSysCompSummary(true);
    ICaSysCompSummaryList* from = SummaryListOf(ASourceStore);
    ICaSysCompSummaryList* to = SummaryListOf(ATarget);
    if (!from || !to || ASource->Count() == 0 || !ASource->GetSysComp(0) || !ACopy->GetSysComp(0))
        return;
    std::function<void(TCaSysComponent*, TCaSysComponent*)> pair = [&](TCaSysComponent* AFrom, TCaSysComponent* ATo) {
        for (int i = 0; i < AFrom->Count() && i < ATo->Count(); ++i) {
            auto* subFrom = dynamic_cast<TCaSysComponent*>(AFrom->GetSubComp(i));
            auto* subTo = dynamic_cast<TCaSysComponent*>(ATo->GetSubComp(i));
            if (subFrom && subTo)
                pair(subFrom, subTo);
        }
        auto* fromSummary = Supports<ICaSysCompSummary>(from->MatchSummary(AFrom));
        auto* toSummary = Supports<ICaSysCompSummary>(to->MatchSummary(ATo));
        auto* fromItems = fromSummary ? Supports<TCaBaseItem>(fromSummary->GetGuidItemList()) : nullptr;
        auto* toItems = toSummary ? Supports<TCaBaseItem>(toSummary->GetGuidItemList()) : nullptr;
        if (fromItems && toItems)
            toItems->Assign(fromItems);
    };
    pair(ASource->GetSysComp(0), ACopy->GetSysComp(0));
}

// --- Export --------------------------------------------------------------------------------------

void TfrmCompStoreExImport::BuildPackage(const QString& AFolder)
{
    FCustomCompStore->Clear();
    FCustomCompStore->SetRootPath(AFolder);
    const QList<TCaSysComponentSet*> sets = frmSysComponentStoreFrame->GetSelectedCompSetList();
    for (int i = 0; i < sets.size(); ++i) {
        std::unique_ptr<TCaSysComponentSet> copy = CopySet(sets[i], FCustomCompStore.get());
        ShowMsgWithProgress(ExportBusy, 100 * (i + 1) / int(sets.size()), 100);
        TCaSysComponentSet* raw = copy.get();
        if (FCustomCompStore->IOwningList::Add(std::move(copy)) < 0)
            throw ECaException(QStringLiteral("导出构件库异常错误，终止导出！"));
        PlaceCopy(raw, sets[i], FLeftCompStore, FCustomCompStore.get());
    }
    if (FCustomCompStore->Save() != 0)
        throw ECaException(QStringLiteral("导出构件库异常错误，终止导出！"));
}

void TfrmCompStoreExImport::WritePackage(const QString& AFileName)
{
    // Built in a folder of its own, never beside the chosen file: a folder of the user's
    // there is neither packed nor removed.
    QTemporaryDir folder;
    if (!folder.isValid())
        throw ECaException(folder.errorString());
    const auto cleared = qScopeGuard([this] { FCustomCompStore->Clear(); });
    BuildPackage(folder.path() + QLatin1Char('/'));
    if (Zipper().ZipDir(AFileName, folder.path()) != 1)
        throw EArchiveError(AFileName);
}

void TfrmCompStoreExImport::actExportExecute()
{
    if (!frmSysComponentStoreFrame->HasChecked() || frmSysComponentStoreFrame->GetSelectedCompSetList().isEmpty()) {
        Tell(QStringLiteral("没有选择构件,请选择要导出的数据"), mtInformation);
        return;
    }
    for (;;) {
        const QString chosen = AskFileName(true);
        if (chosen.isEmpty())
            return;
        const QString package = WithPackExt(WithoutPackExt(chosen));
        if (QFileInfo::exists(package)
            && MessageDlgOwned(QStringLiteral("已存在该文件，是否覆盖？"), mtConfirmation, MsgDlgButtons({mbYes, mbNo}), this)
                   != mrYes)
            continue;
        ShowMsgWithProgress(ExportBusy, 0, 100);
        try {
            WritePackage(package);
        } catch (const std::exception&) {
            HideMsgForm(true);
            Tell(QStringLiteral("导出构件库异常错误，终止导出！"), mtError);
            return;
        }
        HideMsgForm(true);
        Tell(QStringLiteral("构件库导出成功！"), mtInformation);
        return;
    }
}

// --- Reading -------------------------------------------------------------------------------------

void TfrmCompStoreExImport::actOpenExecute()
{
    for (;;) {
        QString chosen = AskFileName(false);
        if (chosen.isEmpty())
            return;
        if (QFileInfo(chosen).suffix() != CompStorePackExt.mid(1))
            chosen += CompStorePackExt;
        if (QFileInfo(chosen).isFile()) {
            (void)ReadPackage(chosen);
            return;
        }
        Tell(QStringLiteral("不存在此构件包，请重新选择！"), mtWarning);
    }
}

bool TfrmCompStoreExImport::ReadPackage(const QString& AFileName)
{
    ShowMsgWithProgress(QStringLiteral("正在解压构件库，请稍候...."), 0, 100);
    const auto hidden = qScopeGuard([] { HideMsgForm(true); });
    const auto emptied = [this] {
        HideMsgForm(true);
        (void)frmCustomComponentStoreFrame->InitData(nullptr);
        FImportCompStore = std::make_unique<TCaComponentStore>();
    };
    // Each package gets a folder of its own; a name like another package's takes nothing of it.
    auto dir = std::make_unique<QTemporaryDir>();
    if (!dir->isValid()) {
        HideMsgForm(true);
        Tell(QStringLiteral("解压错误，请确认是") + CompStorePackExt + QStringLiteral("压缩包！"), mtWarning);
        return false;
    }
    const QString folder = dir->path() + QLatin1Char('/');
    FTempDirList.push_back(std::move(dir));
    auto* project = dynamic_cast<TCaProject*>(GetDocProject());
    const QString listLib = project ? project->GetListLib() : QString();
    const QString storeFile = PackageStoreFileFor(listLib, project ? project->GetResvLenLib() : QString());
    auto store = std::make_unique<TCaComponentStore>();
    QString error;
    switch (ReadComponentPackage(AFileName, folder, storeFile, *store, error)) {
    case prUnzipError:
        emptied();
        Tell(QStringLiteral("解压错误，请确认是") + CompStorePackExt + QStringLiteral("压缩包！"), mtWarning);
        return false;
    case prNoStoreFile:
        emptied();
        if (listLib == QStringLiteral("2013版建设工程工程量清单"))
            Tell(storeFile == CompStoreFileName(seEdition1317) ? QStringLiteral("不是13清单17定额对应的构件库!")
                                                               : QStringLiteral("不是13清单对应的构件库!"),
                 mtWarning);
        else
            Tell(QStringLiteral("不是08清单对应的构件库！"), mtWarning);
        return false;
    case prDamagedStore:
        emptied();
        Tell(QStringLiteral("构件库文件无法读取：") + error, mtWarning);
        return false;
    case prOk: break;
    }
    (void)frmCustomComponentStoreFrame->InitData(nullptr);
    FImportCompStore = std::move(store);
    (void)frmCustomComponentStoreFrame->InitData(FImportCompStore.get());
    chkRightAll->setChecked(true);
    frmCustomComponentStoreFrame->CheckAll(true);
    HideMsgForm(true);
    Tell(QStringLiteral("解压构件库完毕！"), mtInformation);
    return true;
}

// --- Import --------------------------------------------------------------------------------------

void TfrmCompStoreExImport::actImportExecute()
{
    const QList<TCaSysComponentSet*> sets = frmCustomComponentStoreFrame->GetSelectedCompSetList();
    if (!FLeftCompStore || sets.isEmpty()) {
        Tell(QStringLiteral("没有选择构件,请选择要导入的构件！"), mtInformation);
        return;
    }
    const TSameNameWay way = SameNameWay();
    // Every copy is made before the library changes: a failure leaves it as it was.
    struct TPlan {
        const TCaSysComponentSet* Source;
        std::unique_ptr<TCaSysComponentSet> Copy;
        bool Overwrite;
        bool Rename;
    };
    std::vector<TPlan> plans;
    // A set clashes with the library and with the sets imported before it.
    QSet<QString> coming;
    try {
        for (const TCaSysComponentSet* source : sets) {
            const bool clash = FLeftCompStore->IndexOfName(source->GetName()) >= 0 || coming.contains(source->GetName());
            coming.insert(source->GetName());
            if (clash && way == snIgnore)
                continue;
            std::unique_ptr<TCaSysComponentSet> copy = CopySet(source, FLeftCompStore);
            if (FLeftCompStore == CurUserCompStore())
                copy->SetCompSetSoure(ctCustomStore);
            plans.push_back({source, std::move(copy), clash && way == snOverwrite, clash && way == snRename});
        }
    } catch (const ECaException& e) {
        Tell(e.Message(), mtError);
        return;
    }
    FStoreChanged = FStoreChanged || !plans.empty();
    for (TPlan& plan : plans) {
        if (plan.Overwrite)
            for (int i = FLeftCompStore->Count() - 1; i >= 0; --i)
                if (FLeftCompStore->GetSet(i) && FLeftCompStore->GetSet(i)->GetName() == plan.Source->GetName()) {
                    FLeftCompStore->Delete(i);
                    break;
                }
        if (plan.Rename) {
            const QString name = FLeftCompStore->GetUniqueCompSetName(plan.Copy->GetName(), plan.Copy->GetCompSpec());
            plan.Copy->SetName(name);
            for (int i = 0; i < plan.Copy->Count(); ++i)
                if (TCaSysComponent* comp = plan.Copy->GetSysComp(i))
                    comp->SetFName(name);
        }
        TCaSysComponentSet* raw = plan.Copy.get();
        if (FLeftCompStore->IOwningList::Add(std::move(plan.Copy)) >= 0)
            PlaceCopy(raw, plan.Source, FImportCompStore.get(), FLeftCompStore);
    }
    frmSysComponentStoreFrame->RefreshView();
    if (FLeftCompStore->Save() != 0)
        Tell(QStringLiteral("构件库保存失败：")
                 + QDir::toNativeSeparators(FLeftCompStore->GetLoadSavePath() + FLeftCompStore->GetStorageFileName()),
             mtError);
}

// --- Cloud ---------------------------------------------------------------------------------------

void TfrmCompStoreExImport::actCloudOpenExecute()
{
    auto list = std::make_unique<TfrmCloudFileList>(this);
    try {
        if (!list->InitData(cftCompStore))
            return;
    } catch (const ECaException& e) {
        Tell(e.Message(), mtWarning);
        return;
    }
    if (list->Count() == 0) {
        Tell(QStringLiteral("云端不存在对应的数据文件！"), mtInformation);
        return;
    }
    if (list->exec() == QDialog::Accepted && !list->FullFileName().isEmpty())
        (void)ReadPackage(list->FullFileName());
}

void TfrmCompStoreExImport::actUploadExecute()
{
    const TCaCloudAccount& account = TCaCloudAccount::Instance();
    if (account.UserID().isEmpty())
        return;
    if (frmSysComponentStoreFrame->GetSelectedCompSetList().isEmpty()) {
        Tell(QStringLiteral("没有选择构件,请选择要导出的数据"), mtInformation);
        return;
    }
    TfrmCloudUpload upload(this);
    upload.InitData(CloudFileKindName(cftCompStore), QString());
    upload.SetCheckFileNameEvent([this](QString& AName) {
        AName = QFileInfo(AName).completeBaseName() + CompStorePackExt;
        if (CloudResourceNameExists(cftCompStore, AName)) {
            Tell(QStringLiteral("云服务器上已存在同名文件，请修改名称！"), mtInformation);
            return false;
        }
        return true;
    });
    if (upload.exec() != QDialog::Accepted)
        return;
    const QString name = upload.FileName();
    // A working folder of its own, gone with the upload.
    QTemporaryDir work;
    if (!work.isValid())
        return;
    const QString package = QDir(work.path()).filePath(name);
    ShowMsgWithProgress(ExportBusy, 0, 100);
    try {
        WritePackage(package);
    } catch (const std::exception&) {
        HideMsgForm(true);
        return;
    }
    HideMsgForm(true);
    TCaDllHolder_ZelAliyunOSS oss;
    qint32 result = -1;
    try {
        result = oss.Init(CloudHostUrl(), account.HomeID(), account.Token(), CloudSpecialityFolder);
    } catch (const ECaException& e) {
        Tell(e.Message(), mtInformation);
        return;
    }
    if (result != 0) {
        Tell(TCaDllHolder_ZelAliyunOSS::GetErrMsgByID(result), mtInformation);
        return;
    }
    const bool done = oss.UploadFile(package, CloudFileKindName(cftCompStore) + QLatin1Char('/') + name);
    Tell(done ? QStringLiteral("上传成功!") : QStringLiteral("上传失败!"), mtInformation);
}
