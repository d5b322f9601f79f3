/*
 * Guides the user through creating a project: name, folder and libraries, survey data, templates,
 * drawing files and floor elevations. Leaving the first page validates the input and writes it
 * into the document set by InitDoc; the project folder is created and filled at Finish, and a
 * failed copy removes it again. Page entry work sits in initializePage and page exit checks in
 * validateCurrentPage. The work folder list is shared with the reader and edited in place, while
 * the path label holds the target path that the checks and the document use. AddModelToProject
 * then carries the chosen templates into a project.
 */
#include "Shell/forms/fmNewProject.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaCompSpeciality.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/expressions/unCaSpecialityResvLenRule.h"
#include "BusiModel/expressions/unCondSet.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unCaPrjSurvey.h"
#include "BusiModel/foundation/unCaWorkDirReader.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/ui/unFrmFloorSetting.h"
#include "BusiModel/project/unCaDocument.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/systems/unCaLoop.h"
#include "CommForm/data/unObjPropDataView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/view/fmLinkImageError.h"
#include "Forms/library_forms/unFrmLibraryPanels.h"
#include "Shell/forms/fmNewProjectHistory.h"
#include "Shell/forms/unCaDrawingFilesPicker.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

// This text is an entry of the work folder box as well as a command. Handlers recognise it by
// comparing text, so it must never be treated as a folder.
const QString TfrmNewProject::ClearWorkDirItem = QStringLiteral("清除工作目录历史记录...");

namespace {

const QString FieldIndex = QStringLiteral("Index");
const QString FieldCaption = QStringLiteral("Caption");
const QString FieldValue = QStringLiteral("PropValue");

struct TSurveyRow {
    const char* PropName;
    const char* Caption;
};
// The order here is the order of the grid rows and of their numbers. PropName selects the survey
// property and also drives special cases: PrjType is read-only and BzDate is edited as a date, so
// renaming either one here silently drops its handling.
const TSurveyRow SurveyRows[] = {
    {"PrjName", "工程名称"}, {"PrjType", "工程文件版本"}, {"PrjAddress", "工程地点"}, {"JsCorp", "建设单位"},
    {"SjCorp", "设计单位"},  {"SgCorp", "施工单位"},      {"BzCorp", "编制单位"},   {"BzMan", "造价工程师"},
    {"BzNo", "注册证号"},    {"BzDate", "编制日期"},      {"Remark", "备注"},
};

QString DefaultFolder() { return IncludeTrailingPathDelimiter(TCaWorkDirReader::GetMyDocumentDir()); }

// Returns the first match regardless of letter case, or -1. The overload below does the same for a
// plain string list.
int IndexOfText(const QComboBox* ABox, const QString& AText)
{
    for (int i = 0; i < ABox->count(); ++i)
        if (SameText(ABox->itemText(i), AText))
            return i;
    return -1;
}

int IndexOfText(const QStringList& AList, const QString& AText)
{
    for (int i = 0; i < AList.size(); ++i)
        if (SameText(AList[i], AText))
            return i;
    return -1;
}

} // namespace

// Sizes the popup list, not the box, so long folder names can be read in full. With a widest text
// of 300 pixels and a box of 200 the list becomes 340 wide; it is never set narrower than the box.
void WidenDropDown(QComboBox* ABox)
{
    int widest = 0;
    const QFontMetrics metrics(ABox->view()->font());
    for (int i = 0; i < ABox->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(ABox->itemText(i)));
    ABox->view()->setMinimumWidth(std::max(widest + 40, ABox->width()));
}

TfrmNewProject::TfrmNewProject(QWidget* AParent) : QWizard(AParent)
{
    setWindowTitle(QStringLiteral("新建工程向导"));
    setWizardStyle(QWizard::ClassicStyle);
    setOption(QWizard::NoBackButtonOnStartPage, false);
    setButtonText(QWizard::BackButton, QStringLiteral("<上一步"));
    setButtonText(QWizard::NextButton, QStringLiteral("下一步>"));
    setButtonText(QWizard::FinishButton, QStringLiteral("完成"));
    setButtonText(QWizard::CancelButton, QStringLiteral("取消"));
    resize(581, 480);

    // Uses the shared reader when present; otherwise a private one, owned by FOwnReader, takes its
    // place. FWorkDirList below points into that reader, so the reader must outlive its use here.
    FReader = WorkDirReader.get();
    if (!FReader) {
        FOwnReader = std::make_unique<TCaWorkDirReader>();
        FReader = FOwnReader.get();
    }
    FWorkDirList = &FReader->WorkDirList();

    // addPage numbers pages in the order they are added, and the switches on page ids depend on
    // that numbering. Moving one of these calls would run the entry and exit code of another page.
    BuildJobInfoPage();
    BuildSurveyPage();
    BuildImportModelPage();
    FPicker = std::make_unique<TCaDrawingFilesPicker>(this);
    BuildLoadFilesPage();
    BuildSelectFilesPage();
    BuildFloorPage();

    // The first page is entered while the form is made, before the lists are filled.
    restart();
    lblDefaultPath->setText(DefaultFolder());
    // The restart has already run initializePage for page 1, which put the bare folder into this
    // label. It is emptied until a project name is typed.
    lblProjectPath->clear();
    lblInvalidFileNameChar->setText(QStringLiteral("工程名称：(不能包含以下字符 ") +
                                    QStringList({"\\", "/", ":", "*", "?", "\"", "<", ">", "|"}).join(QLatin1Char(',')) +
                                    QLatin1Char(')'));
    // The rule box must be filled before the quota libraries, because FillQuotaLibList ends by
    // selecting the rule that matches the library.
    FillRuleList();
    FillQuotaLibList();
    FrmLinkImageError = new TFrmLinkImageError(this);
    LoadSourceDirHistory();
}

TfrmNewProject::~TfrmNewProject()
{
    // The folder field loses the focus while the wizard's widgets go: it must not call back.
    if (cbWorkDirList && cbWorkDirList->lineEdit())
        cbWorkDirList->lineEdit()->disconnect(this);
    SaveSourceDirHistory();
    // The provider and the view are members and go before the base class deletes its child
    // widgets, so the grid outlives them. Without the unlinking it would still refer to destroyed
    // objects.
    if (zdpSurvey && FodvSurVey)
        UnlinkGridFromView(zqgSurvey, zdpSurvey.get(), FodvSurVey.get());
}

// Borrows the document and takes the survey object from its project. Call it before the survey
// page is entered, since BindSurveyRows hands FPrjSurvey to the view; with no document or project
// the pointer is null.
void TfrmNewProject::InitDoc(TCaDocument* ADoc)
{
    FDoc = ADoc;
    FPrjSurvey = ADoc && ADoc->GetDataObj() ? ADoc->GetDataObj()->GetPrjSurvey() : nullptr;
}

// The wizard takes ownership of the page through addPage, which also gives it the next free id.
QWizardPage* TfrmNewProject::MakePage(const QString& ATitle, const QString& ASubTitle)
{
    auto* page = new QWizardPage;
    page->setTitle(ATitle);
    page->setSubTitle(ASubTitle);
    addPage(page);
    return page;
}

void TfrmNewProject::BuildJobInfoPage()
{
    QWizardPage* page = MakePage(QStringLiteral("新工程"), QStringLiteral("请输入工程名称和工程描述"));
    auto* grid = new QGridLayout(page);
    lblInvalidFileNameChar = new QLabel(page);
    JobName = new QLineEdit(page);
    rbDefaultPath = new QRadioButton(QStringLiteral("使用默认目录："), page);
    lblDefaultPath = new QLabel(page);
    lblDefaultPath->setWordWrap(true);
    rbCustomPath = new QRadioButton(QStringLiteral("自定义目录："), page);
    cbWorkDirList = new QComboBox(page);
    cbWorkDirList->setEditable(true);
    // Sizes the box by a minimum of 12 characters instead of its longest entry, so that a long
    // path in the history does not widen the form.
    cbWorkDirList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbWorkDirList->setMinimumContentsLength(12);
    btnBrowseWorkDir = new QPushButton(QStringLiteral("浏览"), page);
    lblProjectPath = new QLabel(page);
    lblProjectPath->setWordWrap(true);
    lblProjectPath->setAutoFillBackground(true);
    lblProjectPath->setStyleSheet(QStringLiteral("background-color: #d4d0c8"));
    cbbResvLenLib = new QComboBox(page);
    ccbResvLenRule = new QComboBox(page);
    cbbList = new QComboBox(page);
    // These captions are data too: the chosen text is stored as the project's list library and
    // passed to the component template frame.
    cbbList->addItems({QStringLiteral("2008版建设工程工程量清单"), QStringLiteral("2013版建设工程工程量清单")});
    cbbList->setCurrentIndex(1);

    // The counter advances with the last widget of a line, so widgets sharing a line use the same
    // row value before the increment.
    int row = 0;
    grid->addWidget(lblInvalidFileNameChar, row++, 0, 1, 3);
    grid->addWidget(JobName, row++, 0, 1, 3);
    auto* note = new QLabel(QStringLiteral("说明：程序将在工程文件目录下新建一个文件夹用来存储工程信息和图纸文件。"), page);
    note->setWordWrap(true);
    grid->addWidget(note, row++, 0, 1, 3);
    grid->addWidget(rbDefaultPath, row, 0);
    grid->addWidget(lblDefaultPath, row++, 1, 1, 2);
    grid->addWidget(rbCustomPath, row, 0);
    grid->addWidget(cbWorkDirList, row, 1);
    grid->addWidget(btnBrowseWorkDir, row++, 2);
    grid->addWidget(lblProjectPath, row++, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("定额库"), page), row, 0);
    grid->addWidget(cbbResvLenLib, row++, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("计算规则"), page), row, 0);
    grid->addWidget(ccbResvLenRule, row++, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("清单库"), page), row, 0);
    grid->addWidget(cbbList, row++, 1, 1, 2);
    grid->setRowStretch(row, 1);

    connect(JobName, &QLineEdit::textChanged, this, [this] { UpdateProjectPath(); });
    // Connected to clicked rather than toggled: UseDefaultPath sets both radio buttons itself, and
    // setChecked does not emit clicked, so it is not called again from within.
    connect(rbDefaultPath, &QRadioButton::clicked, this, [this] { UseDefaultPath(true); });
    connect(rbCustomPath, &QRadioButton::clicked, this, [this] { UseDefaultPath(false); });
    connect(btnBrowseWorkDir, &QPushButton::clicked, this, [this] { BrowseWorkDir(); });
    connect(cbWorkDirList, &QComboBox::textActivated, this, [this](const QString& AText) { WorkDirPicked(AText); });
    // Fires on Enter and on loss of focus. The result is dropped here on purpose of flow: a folder
    // that does not exist is reported when Next runs the same check.
    connect(cbWorkDirList->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (!FFilling && rbCustomPath->isChecked())
            (void)TakeTypedWorkDir();
    });
    // Unlike a user-only signal, currentIndexChanged also fires when code fills the box, hence the
    // FFilling test.
    connect(cbbResvLenLib, &QComboBox::currentIndexChanged, this, [this] {
        if (!FFilling)
            MatchRuleToQuotaLib();
    });
}

void TfrmNewProject::BuildSurveyPage()
{
    QWizardPage* page = MakePage(QStringLiteral("工程概况"), QStringLiteral("请填写工程概况"));
    auto* layout = new QVBoxLayout(page);
    zqgSurvey = new TZephraGrid(page);
    layout->addWidget(zqgSurvey);
    zdpSurvey = std::make_unique<TZephraDataProvider>(QStringLiteral("zdpSurvey"), QStringLiteral("frmNewProject"));
    FodvSurVey = std::make_unique<TObjPropDataView>();
    zdpSurvey->AddField(FieldIndex, FieldIndex, zdpInteger);
    zdpSurvey->AddField(FieldCaption, FieldCaption, zdpString);
    zdpSurvey->AddField(FieldValue, FieldValue, zdpString);
    zqgSurvey->AddColumn(FieldIndex, QStringLiteral("序号"), 0, tgbsNone);
    zqgSurvey->AddColumn(FieldCaption, QStringLiteral("名称"), 120, tgbsNone);
    zqgSurvey->AddColumn(FieldValue, QStringLiteral("内容"), 330);
    zqgSurvey->setColumnHidden(0, true);
    zqgSurvey->SetOptions(zqgSurvey->Options() | goEditing);

    // Gives the property name behind a provider row, or an empty string when the row is no
    // property row. The empty string matches none of the special names, so such rows get the plain
    // treatment.
    const auto propOf = [this](int ARow) {
        const auto* row = dynamic_cast<const TPropRowItem*>(FodvSurVey->GetItem(ARow));
        return row ? row->GetPropName() : QString();
    };
    // Serves both display and editing, so the editor opens with the text the cell shows. Row 0 is
    // numbered "1". A date is held as a number of days and turned into text here, provided the
    // value was fetched without error (AResult 0).
    const auto showText = [this, propOf](TObject*, int ARow, const QString& AField, QString& AValue, int& AResult) {
        if (AField == FieldIndex && ARow >= 0 && ARow < FodvSurVey->Count()) {
            AValue = QString::number(ARow + 1);
            AResult = 0;
        } else if (AField == FieldValue && AResult == 0 && SameText(propOf(ARow), QStringLiteral("BzDate"))) {
            if (auto* row = dynamic_cast<TPropRowItem*>(FodvSurVey->GetItem(ARow)))
                AValue = DateTimeToStr(DaysToDateTime(row->ReadPropValue().toDouble()));
        }
    };
    zdpSurvey->OnGetProviderText = showText;
    zdpSurvey->OnGetProviderEditText = showText;
    // The counterpart of showText: runs before the value is stored and replaces the typed date
    // with its number of days. Other properties pass through unchanged.
    zdpSurvey->OnBeforeSetProviderEidtText = [propOf](TObject*, int ARow, const QString& AField, QVariant& AValue,
                                                      int& AResult) {
        if (AField != FieldValue || AResult != 0)
            return;
        if (SameText(propOf(ARow), QStringLiteral("BzDate"))) {
            // A text that is no date is refused quietly; the old value stays.
            QDateTime when;
            if (!TryStrToDateTime(Trim(AValue.toString()), when))
                AResult = -4;
            else
                AValue = DateTimeToDays(when);
        }
    };
    // Grid callbacks receive raw grid rows, whereas propOf expects provider rows, hence
    // RawToProviderRow. The provider callbacks above already get provider rows.
    zqgSurvey->OnGetCellCanEdit = [propOf](TZephraGrid* Sender, int, int ARow, const QString& AField, bool& CanEdit) {
        if (AField != FieldValue || SameText(propOf(Sender->RawToProviderRow(ARow)), QStringLiteral("PrjType")))
            CanEdit = false;
    };
    zqgSurvey->OnGetCellIsReadOnly = [propOf](TZephraGrid* Sender, int, int ARow, const QString& AField, bool& AReadOnly) {
        if (AField == FieldValue && SameText(propOf(Sender->RawToProviderRow(ARow)), QStringLiteral("PrjType")))
            AReadOnly = true;
    };
    zqgSurvey->OnGetCellButtonStyle = [propOf](TZephraGrid* Sender, int, int ARow, const QString& AField,
                                               TZephraButtonStyle& AStyle) {
        if (AField == FieldValue && SameText(propOf(Sender->RawToProviderRow(ARow)), QStringLiteral("BzDate")))
            AStyle = tgbsDateTime;
    };
}

// Creates two empty group boxes with layouts. EnterImportModel adds the template frames to these
// layouts on first entry, so the layouts must exist by then.
void TfrmNewProject::BuildImportModelPage()
{
    QWizardPage* page = MakePage(QStringLiteral("导入系统编号和工程构件"), QStringLiteral("选择要导入的系统编号模板和工程构件模板"));
    auto* layout = new QVBoxLayout(page);
    gbLoopModel = new QGroupBox(QStringLiteral("选择系统编号模板"), page);
    gbCompSetModel = new QGroupBox(QStringLiteral("选择工程构件模板"), page);
    new QVBoxLayout(gbLoopModel);
    new QVBoxLayout(gbCompSetModel);
    layout->addWidget(gbLoopModel);
    layout->addWidget(gbCompSetModel);
}

void TfrmNewProject::BuildFloorPage()
{
    QWizardPage* page = MakePage(QStringLiteral("楼层设置"), QString());
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // The page is shown 777 pixels wide; the narrower form of the other pages must not be held
    // wider by the floor frame.
    auto* scroll = new QScrollArea(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Made without a parent because setWidget hands it over to the scroll area.
    FrmFloorSetting = new TfrmFloorSetting;
    scroll->setWidget(FrmFloorSetting);
    layout->addWidget(scroll);
}

// --- Lists of the first page ----------------------------------------------------------------

void TfrmNewProject::FillRuleList()
{
    const QString folder = SysDataPath() + CaConsts::ResvLenRuleDir;
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.rul")}, QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo& file : files) {
        const QString name = file.fileName();
        // Cuts the extension in whatever case it is written: "Rule1.RUL" is shown as "Rule1".
        const int cut = name.indexOf(QStringLiteral(".rul"), 0, Qt::CaseInsensitive);
        const QString shown = name.left(cut);
        FOptions.push_back(std::make_unique<TOptionItem>(file.absoluteFilePath(), shown));
        // The full path rides along as item data. The default search below takes the file name
        // from it, and CopyRuleFile uses it as the source file.
        ccbResvLenRule->addItem(shown, file.absoluteFilePath());
    }
    QString defaultName;
    if (!ReadSelectedRuleName(folder + CaConsts::SelectRuleFile, defaultName)) {
        MessageDlg(QStringLiteral("读取默认计算规则文件出错！"), mtInformation, MsgDlgButtons({mbOK}));
        defaultName.clear();
    }
    // Starts from the first rule, so an unreadable or unknown default name still leaves a valid
    // selection. An empty box gets -1.
    int index = 0;
    for (int i = 0; i < ccbResvLenRule->count(); ++i)
        if (SameText(QFileInfo(ccbResvLenRule->itemData(i).toString()).fileName(), defaultName))
            index = i;
    ccbResvLenRule->setCurrentIndex(ccbResvLenRule->count() ? index : -1);
}

void TfrmNewProject::FillQuotaLibList()
{
    // Holds back the change handler while entries are added; otherwise the first added item would
    // already trigger rule matching. The match is made once, after the flag is cleared.
    FFilling = true;
    QStringList folders;
    const QString libRoot = AppPath() + CaConsts::ListQuotaLibDir + CaConsts::QuotaLibDir;
    ListSubFolderNames(libRoot, folders);
    for (const QString& folder : folders) {
        // A subfolder counts as a library when it has this file, and its CODE entry becomes the
        // shown name. If two folders carry the same code, the first one listed stays and the other
        // is skipped.
        const QString ini = libRoot + folder + QStringLiteral("/Default.INI");
        if (!QFileInfo::exists(ini))
            continue;
        const QString code = ReadIniText(ini, QStringLiteral("Default"), QStringLiteral("CODE"));
        if (IndexOfText(cbbResvLenLib, code) >= 0)
            continue;
        FOptions.push_back(std::make_unique<TOptionItem>(ini, code.isEmpty() ? ini : code));
        cbbResvLenLib->addItem(code, ini);
    }
    // Tries the library remembered from the last project, then a fixed standard one, then the
    // first in the box. With neither name found, index is -1 and max turns it into 0; an empty box
    // keeps -1.
    FDELibName = ReadHistoryLibValue(TCaWorkDirReader::FileName(), QStringLiteral("ResvLenDELib"));
    int index = IndexOfText(cbbResvLenLib, FDELibName);
    if (index < 0)
        index = IndexOfText(cbbResvLenLib, QStringLiteral("闽安装2002"));
    cbbResvLenLib->setCurrentIndex(cbbResvLenLib->count() ? std::max(index, 0) : -1);
    FFilling = false;
    MatchRuleToQuotaLib();
}

void TfrmNewProject::MatchRuleToQuotaLib()
{
    const QString lib = Trim(cbbResvLenLib->currentText());
    if (lib.isEmpty())
        return;
    const QString file = SysDataPath() + CaConsts::ResvLenMatchFile;
    // The first section naming the library decides. If its rule is not in the box, the current
    // rule stays selected, and later sections are not tried.
    for (const auto& section : ReadIniSections(file)) {
        if (!SameText(section.value(QStringLiteral("resvlenname")), lib))
            continue;
        const int index = IndexOfText(ccbResvLenRule, section.value(QStringLiteral("resvlenrulename")));
        if (index >= 0)
            ccbResvLenRule->setCurrentIndex(index);
        return;
    }
}

// --- Work folders ---------------------------------------------------------------------------

QString TfrmNewProject::GetWorkDir() const
{
    // Goes by the radio button, not by FUseDefaultPath. In custom mode it is the first folder of
    // the list, or empty when there is none.
    if (rbDefaultPath->isChecked())
        return DefaultFolder();
    return FWorkDirList->isEmpty() ? QString() : FWorkDirList->first();
}

// The label is the place where the target path is kept, so whatever changes its text changes the
// folder the project is created in.
QString TfrmNewProject::FullProjectPath() const { return lblProjectPath->text(); }

// Joins the two parts without a separator and so needs folders that end in one: "D:/Jobs/" and
// "Site1" give "D:/Jobs/Site1".
void TfrmNewProject::UpdateProjectPath() { lblProjectPath->setText(GetWorkDir() + Trim(JobName->text())); }

void TfrmNewProject::LoadWorkDirSetting() { FUseDefaultPath = FReader->UseDefaultPath(); }

void TfrmNewProject::SaveWorkDirSetting()
{
    FReader->SetUseDefaultPath(FUseDefaultPath);
    (void)FReader->Save();
}

void TfrmNewProject::FillWorkDirCombo()
{
    // The former value is put back at the end instead of false, so a caller that has set the flag
    // itself keeps its protection.
    const bool filling = FFilling;
    FFilling = true;
    cbWorkDirList->clear();
    cbWorkDirList->addItems(*FWorkDirList);
    // The clearing command is appended after the folders. WorkDirPicked expects it to be the last
    // entry.
    if (!FWorkDirList->isEmpty())
        cbWorkDirList->addItem(ClearWorkDirItem);
    cbWorkDirList->setCurrentIndex(cbWorkDirList->count() ? 0 : -1);
    WidenDropDown(cbWorkDirList);
    FFilling = filling;
}

void TfrmNewProject::UseDefaultPath(bool AUseDefault)
{
    FUseDefaultPath = AUseDefault;
    rbDefaultPath->setChecked(AUseDefault);
    rbCustomPath->setChecked(!AUseDefault);
    lblDefaultPath->setEnabled(AUseDefault);
    cbWorkDirList->setEnabled(!AUseDefault);
    btnBrowseWorkDir->setEnabled(!AUseDefault);
    // Takes the text of the box rather than the first list entry. The box must therefore be filled
    // before this is called, as initializePage does.
    lblProjectPath->setText((AUseDefault ? DefaultFolder() : cbWorkDirList->currentText()) + Trim(JobName->text()));
}

void TfrmNewProject::AddWorkDir(const QString& AFolder)
{
    // A known folder moves to the front and is not added twice. A new one pushes out the last when
    // five are present, so the list stays at five at most.
    const int at = IndexOfText(*FWorkDirList, AFolder);
    if (at >= 0) {
        FWorkDirList->move(at, 0);
        return;
    }
    if (FWorkDirList->size() > 4)
        FWorkDirList->removeLast();
    FWorkDirList->prepend(AFolder);
}

void TfrmNewProject::BrowseWorkDir()
{
    const QString start = cbWorkDirList->currentText();
    const QString folder = OnSelectDirectory ? OnSelectDirectory(QStringLiteral("请选择目录"), start)
                                             : QFileDialog::getExistingDirectory(this, QStringLiteral("请选择目录"), start);
    if (folder.isEmpty())
        return;
    // The trailing delimiter keeps the entry in the same form as the others, so the lookup finds
    // duplicates and UpdateProjectPath can append the name.
    AddWorkDir(IncludeTrailingPathDelimiter(folder));
    FillWorkDirCombo();
    UpdateProjectPath();
}

void TfrmNewProject::ClearWorkDirHistory()
{
    // Must be read before the list is cleared, since in custom mode it is the list's first entry.
    // Afterwards the list holds the current folder and the default one, or a single entry when
    // they are the same.
    const QString current = GetWorkDir();
    FWorkDirList->clear();
    if (!current.isEmpty())
        FWorkDirList->append(current);
    if (IndexOfText(*FWorkDirList, DefaultFolder()) < 0)
        FWorkDirList->append(DefaultFolder());
    FillWorkDirCombo();
}

void TfrmNewProject::WorkDirPicked(const QString& AText)
{
    if (FFilling)
        return;
    // A text that is neither the clearing command nor an existing folder is ignored, leaving list
    // and path as they were.
    if (AText != ClearWorkDirItem && !QFileInfo(AText).isDir())
        return;
    // The delimiter is added before the lookup, so "D:/Jobs" finds the stored "D:/Jobs/". The
    // command text is left alone because it has to match exactly.
    const QString text = AText == ClearWorkDirItem ? AText : IncludeTrailingPathDelimiter(AText);
    const int index = IndexOfText(cbWorkDirList, text);
    if (index < 0) {
        AddWorkDir(text);
        FillWorkDirCombo();
        UpdateProjectPath();
    } else if (index == cbWorkDirList->count() - 1 && text == ClearWorkDirItem) {
        // The path label needs no update here: clearing keeps the current folder at the front of
        // the list.
        ClearWorkDirHistory();
    } else {
        AddWorkDir(text);
        FillWorkDirCombo();
        UpdateProjectPath();
        lblProjectPath->setToolTip(lblProjectPath->text());
    }
}

bool TfrmNewProject::TakeTypedWorkDir()
{
    // Returns true when the text in the box can stand, either because it is already the current
    // folder or because it names an existing one, which is then taken over. An empty text or a
    // missing folder gives false, and the caller decides whether to report it.
    const QString typed = Trim(cbWorkDirList->currentText());
    if (typed == ClearWorkDirItem)
        return true;
    if (!typed.isEmpty() && SameText(IncludeTrailingPathDelimiter(typed), GetWorkDir()))
        return true;
    const QFileInfo folder(typed);
    if (typed.isEmpty() || !folder.isDir())
        return false;
    // The absolute form is passed on, so a relative path typed by the user does not enter the
    // history as such.
    WorkDirPicked(folder.absoluteFilePath());
    return true;
}

bool TfrmNewProject::wpJobInfoNextButtonClick()
{
    // Shows the message, puts the focus on the control concerned and returns false, so a failed
    // check can be left in a single return.
    const auto refuse = [](const QString& AText, QWidget* AControl) {
        MessageDlg(AText, mtInformation, MsgDlgButtons({mbOK}));
        AControl->setFocus();
        return false;
    };
    const QString name = Trim(JobName->text());
    if (name.isEmpty())
        return refuse(QStringLiteral("工程名称不能为空！"), JobName);
    // A folder typed into the box, not confirmed with Enter, is the one the user means.
    if (rbCustomPath->isChecked() && !TakeTypedWorkDir())
        return refuse(QStringLiteral("请选择工程文件目录！"), cbWorkDirList);
    if (GetWorkDir().isEmpty())
        return refuse(QStringLiteral("请选择工程文件目录！"), cbWorkDirList);
    if (!CheckFileNameValid(name))
        return refuse(QStringLiteral("工程名称中不能包含非法字符！"), JobName);
    // This check also protects existing data: when copying fails at Finish, the whole save path is
    // deleted, so a name whose folder already exists must not get through.
    if (QFileInfo(FullProjectPath()).isDir())
        return refuse(QStringLiteral("该名称的工程已经存在！"), JobName);
    if (cbbResvLenLib->currentText() == QStringLiteral("无")) {
        // The result of refuse is not returned at once because the list is opened as well, after
        // the box has the focus.
        refuse(QStringLiteral("定额库不可为\"无\"！"), cbbResvLenLib);
        cbbResvLenLib->showPopup();
        return false;
    }
    if (FDoc && FDoc->GetDataObj()) {
        TCaProject* prj = FDoc->GetDataObj();
        // Name, folder and library choices are all in the project before OnInitDBConnect runs, so
        // the handler can read them from it. The handler is optional.
        prj->SetSaveDirName(name);
        prj->SetName(name);
        FDoc->SetSavePath(IncludeTrailingPathDelimiter(FullProjectPath()));
        prj->SetResvLenLib(Trim(cbbResvLenLib->currentText()));
        prj->SetResvLenRuleName(Trim(ccbResvLenRule->currentText()));
        prj->SetDefResvLenRuleName(Trim(ccbResvLenRule->currentText()));
        prj->SetListLib(Trim(cbbList->currentText()));
        FDELibName = Trim(cbbResvLenLib->currentText());
        if (OnInitDBConnect)
            OnInitDBConnect(prj);
    } else {
        FDELibName = Trim(cbbResvLenLib->currentText());
    }
    SaveWorkDirSetting();
    SaveDefaultQuotaLib();
    return true;
}

void TfrmNewProject::SaveDefaultQuotaLib()
{
    // Writes the same key that FillQuotaLibList reads, which makes this library the preselected
    // one next time.
    WriteHistoryLibValue(TCaWorkDirReader::FileName(), QStringLiteral("ResvLenDELib"), FDELibName);
}

// --- Pages ----------------------------------------------------------------------------------

void TfrmNewProject::BindSurveyRows()
{
    // The page can be entered more than once. Unlinking and clearing first means the rows are
    // built anew instead of being added to those already there.
    UnlinkGridFromView(zqgSurvey, zdpSurvey.get(), FodvSurVey.get());
    FodvSurVey->Clear();
    for (const TSurveyRow& row : SurveyRows)
        FodvSurVey->AddPropRow(QString::fromLatin1(row.PropName), QString::fromUtf8(row.Caption), -1);
    // The data object is attached before the grid is linked, so the grid is first filled with the
    // project's values.
    FodvSurVey->SetDataObject(FPrjSurvey);
    LinkGridToView(zqgSurvey, zdpSurvey.get(), FodvSurVey.get());
    zqgSurvey->RefreshData();
    // Puts the cursor into the first property's value: column 2 follows the hidden number and the
    // caption. The provider row is converted because the call expects a raw grid row.
    zqgSurvey->MoveColRow(2, zqgSurvey->ProviderToRawRow(0), true, true);
}

void TfrmNewProject::EnterImportModel()
{
    // The frames are built on the first entry and then kept, so the chosen templates survive
    // leaving the page and coming back.
    if (FrmImportLoopModel)
        return;
    FrmImportLoopModel = new TFrmImportLoopModel(gbLoopModel);
    gbLoopModel->layout()->addWidget(FrmImportLoopModel);
    FrmImportCompSetModel = new TFrmImportCompSetModel(gbCompSetModel);
    FrmImportCompSetModel->FListLib = cbbList->currentText();
    FrmImportCompSetModel->DoAfterComboxChange();
    gbCompSetModel->layout()->addWidget(FrmImportCompSetModel);
    FrmImportLoopModel->show();
    FrmImportCompSetModel->show();
}

void TfrmNewProject::initializePage(int AId)
{
    // QWizard calls this when a page is reached going forward or by a restart, not when it is
    // shown again through Back, so input on earlier pages is kept.
    QWizard::initializePage(AId);
    switch (AId) {
    case wpJobInfo:
        LoadWorkDirSetting();
        FillWorkDirCombo();
        UpdateProjectPath();
        // Comes last for two reasons: it sets the radio buttons from the loaded setting, and it
        // rewrites the path label from the box that has just been filled.
        UseDefaultPath(FUseDefaultPath);
        break;
    case wpPrjSurvey:
        BindSurveyRows();
        break;
    case wpImportModel:
        EnterImportModel();
        break;
    case wpSelectFiles:
        GenLayoutTree();
        break;
    default:
        break;
    }
}

void TfrmNewProject::cleanupPage(int AId)
{
    // cleanupPage runs when the user goes back from a page. The floor page is shown wider, so the
    // width set in the constructor is restored here.
    if (AId == wpFloorSeting1)
        resize(581, height());
    QWizard::cleanupPage(AId);
}

bool TfrmNewProject::event(QEvent* AEvent)
{
    // Everything but the speciality message goes to the base class. That message copies the
    // selected position from the loop frame to the component frame, so both boxes must list the
    // specialities in the same order. Before the frames exist it is consumed without effect.
    if (AEvent->type() != QEvent::Type(TFrmImportLoopModel::SpecChangedMessage))
        return QWizard::event(AEvent);
    if (FrmImportLoopModel && FrmImportCompSetModel) {
        FrmImportCompSetModel->FrmImportModelframe1->cbbSpec->setCurrentIndex(
            FrmImportLoopModel->FrmImportModelframe1->cbbSpec->currentIndex());
        FrmImportCompSetModel->DoAfterComboxChange();
    }
    return true;
}

bool TfrmNewProject::validateCurrentPage()
{
    // Called for Next, and by QWizard::done for Finish, which is how the last page comes to create
    // the project. False keeps the wizard on the page.
    switch (currentId()) {
    case wpJobInfo:
        return wpJobInfoNextButtonClick();
    case wpLoadFiles:
        // Set on leaving the load page, before initializePage enters the file selection page and
        // calls GenLayoutTree.
        FPicker->SetGenTree(true);
        return true;
    case wpSelectFiles:
        wpSelectFilesNextButtonClick();
        return true;
    case wpFloorSeting1:
        return JvWizard1FinishButtonClick();
    default:
        return true;
    }
}

// QWizard::done validates the page for every result but Rejected: a cancel must not.
void TfrmNewProject::reject() { QDialog::done(mrCancel); }

// --- Finish ---------------------------------------------------------------------------------

bool TfrmNewProject::JvWizard1FinishButtonClick()
{
    // Checks the elevations first and touches the disk afterwards, so a mistyped number leaves no
    // files behind. Each false keeps the wizard open on the floor page.
    TCaProject* prj = FDoc ? FDoc->GetDataObj() : nullptr;
    const auto readElevation = [](QLineEdit* AEdit, double& AValue) {
        if (TryStrToFloat(Trim(AEdit->text()), AValue))
            return true;
        MessageDlg(QStringLiteral("请输入数字！"), mtInformation, MsgDlgButtons({mbOK}));
        AEdit->setFocus();
        AEdit->selectAll();
        return false;
    };
    // The first elevation is already stored when the second turns out invalid. The next attempt
    // reads both again and overwrites it.
    double value = 0;
    if (!readElevation(FrmFloorSetting->edt1, value))
        return false;
    if (prj)
        prj->SetDesignElevation(value);
    if (!readElevation(FrmFloorSetting->edt2, value))
        return false;
    if (prj)
        prj->SetNaturalElevation(value);

    const QString savePath = FDoc ? FDoc->GetSavePath() : QString();
    if (savePath.isEmpty())
        return false;
    // mkpath also creates the missing parent folders and succeeds when the folder is already
    // there, so Finish can be tried again.
    if (!QDir().mkpath(BluePrintDir())) {
        MessageDlg(QStringLiteral("磁盘空间不足！"), mtInformation, MsgDlgButtons({mbOK}));
        return false;
    }
    // A failed copy removes the project folder, so no half-filled project remains and a second
    // Finish starts afresh.
    if (!CopyDrawingFiles()) {
        (void)ShellDeleteFolder(savePath);
        return false;
    }
    ShowMsgWithProgress(QStringLiteral("正在读取预留长度计算规则列表......"), 95, 100);
    CopyRuleFile();
    ShowMsgWithProgress(QStringLiteral("正在读取预留长度计算规则列表......"), 100, 100);
    if (!CopyHardwareManual()) {
        // The progress window is taken down before the message box is shown.
        HideMsgForm(true);
        MessageDlg(QStringLiteral("磁盘空间不足！"), mtInformation, MsgDlgButtons({mbOK}));
        (void)ShellDeleteFolder(savePath);
        return false;
    }
    return true;
}

bool TfrmNewProject::CopyRuleFile()
{
    const QString folder = FDoc->GetSavePath() + CaConsts::ResvLenRuleDir;
    QDir().mkpath(folder);
    const QString source = ccbResvLenRule->currentData().toString();
    // The chosen rule is copied twice, as the project's rule file and as its backup. The old file
    // is removed first because QFile::copy does not overwrite.
    for (const QString& name : {CaConsts::PrjResvLenRuleFile, CaConsts::PrjResvLenRuleBackupFile}) {
        QFile::remove(folder + name);
        (void)QFile::copy(source, folder + name);
    }
    TCaProject* prj = FDoc->GetDataObj();
    // The rules are loaded from the project's own copy, not from the shared source. A result of 0
    // counts as success, and a project without a rule list counts as success too.
    if (prj && prj->GetSpecResvLenRuleList())
        return prj->GetSpecResvLenRuleList()->LoadFromFile(folder + CaConsts::PrjResvLenRuleFile) == 0;
    return true;
}

bool TfrmNewProject::CopyHardwareManual()
{
    const QString target = FDoc->GetSavePath() + CaConsts::HardwareManualDir;
    if (!QDir().mkpath(target))
        return false;
    // The settings file is optional: the data ships the database only.
    for (const QString& name : {CaConsts::HardwareManualDBFile, CaConsts::HardwareManualIniFile}) {
        const QString source = SysDataPath() + name;
        if (name == CaConsts::HardwareManualIniFile && !QFileInfo::exists(source))
            continue;
        // An existing target counts as a failure just like a failed copy; the folder is expected
        // to be new.
        if (QFileInfo::exists(target + name) || !QFile::copy(source, target + name))
            return false;
    }
    return true;
}

void TfrmNewProject::AddModelToProject(TCaProject* AProject)
{
    // Does nothing if the template page was never entered, since the frames are created there.
    if (!AProject || !FrmImportLoopModel || !FrmImportCompSetModel)
        return;
    TCaLoopList* loops = FrmImportLoopModel->GetLoopList();
    const QString code = loops ? loops->GetLoopSpecCode() : QString();
    auto* busiType = dynamic_cast<TCaCompBusiType*>(AProject->GetCompTypeList());
    TCaCompSpecList* specs = busiType ? busiType->GetCompSpecListObj() : nullptr;
    if (specs) {
        // Emptied first, so that what remains are the imported loops and nothing from before. This
        // happens even when no loop template was chosen.
        specs->ClearLoopList();
        // A speciality of the filter keeps its own list ("其它" takes the unknown ones there);
        // any other becomes a speciality of the project.
        if (loops && !code.isEmpty()) {
            if (!TFrmImportModel::SpecFilters().contains(code)) {
                if (TCaCompSpec* spec = specs->AddItem(code); spec && spec->Looplist())
                    spec->Looplist()->Assign(loops);
            } else if (TCaBaseItemList* list = specs->GetLoopListBySpecCode(code))
                list->Assign(loops);
        }
    }
    auto* sets = dynamic_cast<TCaComponentSetList*>(AProject->GetComponentSetList());
    TCaComponentSetList* templateSets = FrmImportCompSetModel->GetComponentSetList();
    if (sets) {
        // The sets are replaced, not added to. Without a template list the project is left with
        // none, and the import switch is not touched.
        sets->Clear();
        if (templateSets)
            sets->Assign(templateSets);
        if (sets->Count() > 0)
            AProject->Switches.HasImportCompSet = true;
    }
    // Picks the current speciality in order of preference: that of the loops, then that of the
    // first component set, then a fixed default. A loop template with a code but no loops is
    // passed over, so with one component set present the set's speciality is used.
    if (loops && loops->Count() > 0 && !code.isEmpty())
        AProject->SetCurPrjSepc(code);
    else if (sets && sets->Count() > 0)
        AProject->SetCurPrjSepc(sets->GetSet(0)->GetCompSpec());
    else
        AProject->SetCurPrjSepc(QStringLiteral("电气"));
}
