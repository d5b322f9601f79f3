// Pages 4 and 5 of the new-project wizard: the drawing files of a source folder, the model
// spaces and layouts of the chosen CAD drawings, the pages made of them and the copies.
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unCaWorkDirReader.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "BusiModel/project/ui/unFrmFloorSetting.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaDocument.h"
#include "BusiModel/project/unCaProject.h"
#include "Drawing/cad/kit/unsgCADdxfImage.h"
#include "Drawing/cad/kit/unsgDWGImage.h"
#include "Drawing/view/fmLinkImageError.h"
#include "Shell/forms/fmNewProject.h"
#include "Shell/forms/fmNewProjectHistory.h"
#include "Shell/forms/unCaDrawingFilesPicker.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

// The picker creates the widgets and the wizard's members only point at them, so they can be taken
// over only after BuildLoadFilesTab has run.
void TfrmNewProject::BuildLoadFilesPage()
{
    QWizardPage* page = MakePage(QStringLiteral("导入图纸"), QStringLiteral("选择要添加到工程中的图纸"));
    FPicker->BuildLoadFilesTab(page, QString());
    cbWorkList = FPicker->cbWorkList;
    btnBrowseSource = FPicker->btnBrowse;
    LoadFileTree = FPicker->LoadFileTree;
    btnFilesAll = FPicker->btnSelectAll;
    btnFilesNone = FPicker->btnUnSelectAll;
    // OnSelectDirectory is looked up when the picker asks for a folder, not when the page is
    // built, so a handler assigned later still answers. Without one, the standard folder dialog
    // opens over the wizard.
    FPicker->OnSelectDirectory = [this](const QString& ATitle, const QString& AStart) {
        return OnSelectDirectory ? OnSelectDirectory(ATitle, AStart) : QFileDialog::getExistingDirectory(this, ATitle, AStart);
    };
    FPicker->OnShowModal = [this](QDialog& ADialog) { return OnShowModal ? OnShowModal(ADialog) : ADialog.exec(); };
}

// Works on the same FPicker as page 4. RzCheckTree is the picker's own tree, so
// wpSelectFilesNextButtonClick and CopyDrawingFiles read the user's check marks straight from it.
void TfrmNewProject::BuildSelectFilesPage()
{
    QWizardPage* page = MakePage(QStringLiteral("导入布局"), QStringLiteral("选择要添加到工程中的模型或布局"));
    FPicker->BuildSelectFilesTab(page);
    RzCheckTree = FPicker->RzCheckTree;
    btnLayoutsAll = FPicker->btnCheckAll;
    btnLayoutsNone = FPicker->btnUncheckAll;
    btnAllModels = FPicker->btnSelModel;
    btnAllLayouts = FPicker->btnSelLayout;
}

// --- Source folders -------------------------------------------------------------------------

void TfrmNewProject::LoadSourceDirHistory()
{
    // Handed over before LoadHistory, so the picker already has the frame for whatever that call
    // does.
    FPicker->FrmLinkImageError = FrmLinkImageError;
    FPicker->LoadHistory();
}

void TfrmNewProject::SaveSourceDirHistory() { FPicker->SaveHistory(); }

void TfrmNewProject::FillFileTree(const QString& AFolder) { FPicker->FillFileTree(AFolder); }

void TfrmNewProject::SetSourceFolder(const QString& AFolder) { FPicker->SetSourceFolder(AFolder); }

// --- Layouts and pages ----------------------------------------------------------------------

QString TfrmNewProject::BluePrintDir() const { return FDoc ? FDoc->GetSavePath() + CaConsts::BluePrintDir : QString(); }

void TfrmNewProject::GenLayoutTree() { FPicker->GenLayoutTree(); }

// Makes one page and selects it. FDoc and its project are used unchecked, so a caller must have
// tested them first, as wpSelectFilesNextButtonClick does. An empty ALayout stands for a file row
// that has no rows below it.
void TfrmNewProject::AddNewBluePrint(const QString& AImagePath, const QString& AName, const QString& ALayout)
{
    auto* pages = dynamic_cast<TCaBluePrintList*>(FDoc->GetDataObj()->GetBluePrintList());
    auto page = std::make_unique<TCaBluePrint>();
    page->SetName(pages->CheckBluePrintName(AName));
    page->SetImageFile(AImagePath);
    page->SetLayout(ALayout);
    page->SetBluePrintFileName(QFileInfo(AImagePath).fileName());
    page->SetOwner(pages);
    // The move empties the unique_ptr, so the raw pointer is taken beforehand. It is used only
    // when Add reports an index of 0 or more.
    TCaBluePrint* added = page.get();
    if (pages->Add(std::move(page)) >= 0)
        pages->SetCurrentID(added->GetID());
}

void TfrmNewProject::wpSelectFilesNextButtonClick()
{
    TCaProject* prj = FDoc ? FDoc->GetDataObj() : nullptr;
    if (!prj)
        return;
    // The page list is rebuilt from the check marks on every pass. Without the clearing, going
    // back and pressing Next again would add the same pages twice.
    dynamic_cast<TCaBluePrintList*>(prj->GetBluePrintList())->Clear();
    for (QTreeWidgetItem* row : TCaDrawingFilesPicker::AllRows(RzCheckTree)) {
        // Only checked rows without children become pages. A file row with layouts below it is
        // represented by those layouts.
        if (row->checkState(0) != Qt::Checked || row->childCount() > 0)
            continue;
        if (QTreeWidgetItem* parent = row->parent()) {
            const QString file = parent->text(0);
            // Layout "A1" under "plan.dwg" gives the image path BluePrintDir() + "plan.dwg", the
            // layout "A1" and a name built from the trimmed file name, "_" and "A1".
            AddNewBluePrint(BluePrintDir() + file, TrimFileExt(file) + QLatin1Char('_') + row->text(0), row->text(0));
        } else {
            AddNewBluePrint(BluePrintDir() + row->text(0), TrimFileExt(row->text(0)), QString());
        }
    }
    // The floor frame is set up once, on the first pass; later passes only refresh it, after the
    // new pages are in the list.
    if (!FIsInitFrmfirsting1) {
        FrmFloorSetting->InitFrame();
        FrmFloorSetting->InitFrameData(prj);
        FIsInitFrmfirsting1 = true;
    } else {
        FrmFloorSetting->DataRefresh(false);
    }
    resize(777, height());
}

// Brings the chosen files to the paths that the pages already carry, so the target name here must
// stay the same as the one passed to AddNewBluePrint.
bool TfrmNewProject::CopyDrawingFiles()
{
    const QString folder = IncludeTrailingPathDelimiter(cbWorkList->currentText());
    const QList<QTreeWidgetItem*> rows = TCaDrawingFilesPicker::AllRows(RzCheckTree);
    for (int i = 0; i < rows.size(); ++i) {
        QTreeWidgetItem* row = rows[i];
        // Only fully unchecked rows are passed over: a partly checked file row still has a layout
        // in use, so its file is needed.
        if (row->checkState(0) == Qt::Unchecked) {
            ShowMsgWithProgress(QStringLiteral("正在打开图纸......"), i + 5, 100);
            continue;
        }
        // Layout rows have no file of their own. The parent row copies the drawing once, however
        // many of its layouts are checked.
        if (row->parent())
            continue;
        const QString name = row->text(0);
        if (QFileInfo::exists(BluePrintDir() + name) || !QFile::copy(folder + name, BluePrintDir() + name)) {
            HideMsgForm(true);
            MessageDlg(QStringLiteral("磁盘空间不足！"), mtInformation, MsgDlgButtons({mbOK}));
            return false;
        }
        ShowMsgWithProgress(QStringLiteral("正在打开图纸......"), i + 5, 100);
    }
    return true;
}
