// The panel's commands that change the set of pages or their files: adding pages through the
// add-pages wizard, copying a page with or without its shapes, deleting and replacing a page,
// and deleting one set's shapes on a page.
#include "BusiModel/components/unCaLayersItem.h"
#include "BusiModel/foundation/unAtomicWrite.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaXMLDocFile.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/foundation/ui/unMsgForm.h"
#include "BusiModel/geometry/unCaShapeList.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaFloor.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaNoteList.h"
#include "BusiModel/shapes/unCaRegionShape.h"
#include "BusiModel/shapes/unCaShadowShape.h"
#include "Drawing/controller/base/unCaBaseCommand.h"
#include "Drawing/cad/unCaCadBuffer.h"
#include "Drawing/controller/unCaClipBoard.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Drawing/view/fmImage.h"
#include "Shell/forms/fmAddPage.h"
#include "Shell/forms/fmPagesAdmin.h"
#include "Shell/forms/unCaPagesAdminView.h"
#include "Shell/forms/unCaDrawingFilesPicker.h"
#include "Shell/pages/fmPages.h"
#include "Shell/pages/unCaBluePrintPageView.h"
#include "Shell/pages/unCaCopyBluePrint.h"
#include <QAction>
#include <QApplication>
#include <QDomDocument>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>
#include <cmath>

namespace {

// Shown by the busy window while SavePagesProject writes the project itself.
const QString SavingText = QStringLiteral("正在保存工程，请稍候....");
const QString ModelLayout = QStringLiteral("模型");
// Exclusive limit: copying 150 shapes shows no progress window, copying 151 does.
constexpr int ProgressShapeLimit = 150;

void Inform(const QString& AText, TMsgDlgType AType = mtInformation)
{
    (void)MessageDlg(AText, AType, MsgDlgButtons({mbOK}));
}

bool AskYesNo(const QString& AText)
{
    // Only an explicit yes counts; any other result is taken as a refusal.
    return MessageDlg(AText, mtConfirmation, MsgDlgButtons({mbYes, mbNo})) == mrYes;
}

// Compares exactly, so the extension must be in lower case and include the dot, which is the form
// LowerExt returns.
bool IsCadExt(const QString& AExt) { return AExt == QStringLiteral(".dwg") || AExt == QStringLiteral(".dxf"); }

QString LowerExt(const QString& APath)
{
    // suffix() is the part after the last dot, so "plan.v2.DWG" gives ".dwg". A name without a
    // suffix gives an empty text and not a lone dot.
    const QString suffix = QFileInfo(APath).suffix();
    return suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix.toLower();
}

// The page's own file beside the others: save folder + "图纸/" + GUID + ".xml".
QString PageSubFile(const TCaBluePrint* APage)
{
    return GetDocSavePath() + CaConsts::BluePrintDir + APage->GetGUID() + QStringLiteral(".xml");
}

// The forms are enabled again on every way out.
class TFormsDisabled {
public:
    // Meant to be held as a local variable, so that leaving the scope by return or by exception
    // re-enables the forms.
    TFormsDisabled() { EnableAllForms(false); }
    ~TFormsDisabled() { EnableAllForms(true); }
    // A copy would run the destructor a second time and enable the forms while the first object is
    // still meant to hold them disabled.
    TFormsDisabled(const TFormsDisabled&) = delete;
    TFormsDisabled& operator=(const TFormsDisabled&) = delete;
};

} // namespace

TCaCopyBluePrint* TfrmPages::CopyBluePrint()
{
    // Created on first use and then kept. CopyPageShapes and PastePageShapes both fetch their
    // clipboard from here, and pasting works only because both get the same object.
    if (!FCaCopyBluePrint)
        FCaCopyBluePrint = std::make_unique<TCaCopyBluePrint>(&TCaImageMediator::GetInstance());
    return FCaCopyBluePrint.get();
}

// A failed save is said, never taken for a good one.
void TfrmPages::SavePagesProject()
{
    // When the callback is set it replaces the whole save, including the progress window and the
    // error message below.
    if (OnSaveProject) {
        (void)OnSaveProject();
        return;
    }
    ShowBusyProgress(SavingText, false, true);
    // Starts as a failure, and an exception sets it back to one, so only a returned 0 counts as
    // saved. Catching here also makes sure the progress window is hidden before the message
    // appears.
    int code = 1;
    try {
        code = DocSaveProject();
    } catch (const std::exception&) {
        code = 1;
    }
    HideBusyProgress(true);
    if (code != 0)
        (void)MessageDlg(QStringLiteral("保存出错！"), mtError, MsgDlgButtons({mbOK}));
}

// --- Adding ---------------------------------------------------------------------------------

void TfrmPages::actPageAddExecute()
{
    TCaProject* prj = Project();
    TCaBluePrintList* pages = Pages();
    if (!prj || !pages) {
        Inform(QStringLiteral("不能添加图纸，请新建工程或打开已存在的工程！"));
        return;
    }
    // Remembered before the wizard runs, because the wizard adds the pages itself. With 3 pages
    // before and 5 after, index 3 is the first new page.
    const int count = pages->Count();
    TfrmAddPages wizard(this);
    wizard.setFloorStr(FFloor);
    if (OnShowModal)
        OnShowModal(wizard);
    else
        wizard.exec();
    if (wizard.HaveAddImage()) {
        // Held in a local pointer until it is known that a page was really added. If not, it is
        // destroyed on leaving the block and no undo step appears.
        std::unique_ptr<TCaBaseUndoCommand> command =
            TCaUndoCommandFactory::GetInstance().CreateCommandByName(QStringLiteral("TCaAddPageUndoCommand"));
        bool added = true;
        if (pages->Count() > 0) {
            pages->ClearSelectState();
            // If the count did not grow there is no first new page; null then leads to the branch
            // that skips both the save and the undo entry.
            TCaBluePrint* first = count < pages->Count() ? pages->GetBluePrint(count) : nullptr;
            if (!first) {
                added = false;
            } else {
                // The first new page becomes the current one and is shown, unless it already is.
                // The list is rebuilt in either case to include the new pages.
                if (pages->GetCurrent() != first) {
                    pages->SetCurrentID(first->GetID());
                    first->SetSelected(true);
                    ShowBluePrint(first);
                }
                CreateListItem(true);
            }
        }
        if (added) {
            try {
                SavePagesProject();
                prj->SetDirty(true);
            } catch (const std::exception&) {
            }
            TCaUndoCommandList::GetInstance().AddCommand(std::move(command));
        }
    }
    // Observers are told even when the wizard was cancelled.
    prj->NotifyObservers(this);
}

// --- Deleting -------------------------------------------------------------------------------

void TfrmPages::DeleteOrphanImageFile(const QString& APath)
{
    // Several pages can name the same image file, so it is deleted only when no page in the list
    // names it any more. Callers must first remove the page or give it its new file, or the page
    // itself would keep the file alive.
    TCaBluePrintList* pages = Pages();
    for (int i = 0; pages && i < pages->Count(); ++i)
        if (pages->GetBluePrint(i)->GetImageFile() == APath)
            return;
    (void)ForceDeleteFile(APath);
}

void TfrmPages::actPageDeleteExecute()
{
    // The command works on the selected row, and a component set row yields no page and ends it
    // here.
    auto* row = dynamic_cast<TCaBluePrintPageViewItem*>(FBluePrintView->GetPageItem(lbList->currentRow()));
    TCaBluePrint* page = row ? row->BluePrint() : nullptr;
    if (!page)
        return;
    if (!AskYesNo(QStringLiteral("是否确定删除当前图纸？\r\n") + page->GetName() + QStringLiteral("\r\n") +
                  QStringLiteral("所有该图纸下面的图形元件都将一起被删除且不可恢复！")))
        return;
    if (OnToImageDock)
        OnToImageDock();
    TCaProject* prj = Project();
    TCaBluePrintList* pages = Pages();
    try {
        if (prj && pages) {
            // The drawing view is emptied while the page is still in the list, so it does not go
            // on showing a page that has been removed.
            if (FImageForm)
                FImageForm->Clear(false, true, false);
            RemovePageWithFiles(page);
            if (OnPrincipleRefresh)
                OnPrincipleRefresh();
            prj->NotifyObservers(this);
            // Leaves no row selected, which disables the page commands until the user picks
            // another page.
            lbList->setCurrentRow(-1);
        }
        // Undo steps recorded earlier may refer to the deleted page, so the whole list goes. That
        // matches the question above, which says the deletion cannot be undone.
        TCaUndoCommandList::GetInstance().Clear();
    } catch (const std::exception&) {
        // The list is rebuilt on the next refresh.
    }
}

// --- Replacing ------------------------------------------------------------------------------

bool TfrmPages::IsReplaceFormatCompatible(const QString& AOldExt, const QString& ANewExt)
{
    const QString oldExt = AOldExt.toLower();
    const QString newExt = ANewExt.toLower();
    // Compatibility goes by family: .dwg and .dxf replace each other, and any other old format
    // accepts .jpg, .bmp or .png. A .jpeg file is refused because just these three spellings are
    // compared. The user is told of a refusal here, so callers simply stop.
    if (IsCadExt(oldExt)) {
        if (IsCadExt(newExt))
            return true;
        Inform(QStringLiteral("您选择替换的图纸格式与当前图纸格式不可相互替换,请选择格式为*.dxf;*.dwg的图纸！"));
        return false;
    }
    if (newExt == QStringLiteral(".jpg") || newExt == QStringLiteral(".bmp") || newExt == QStringLiteral(".png"))
        return true;
    Inform(QStringLiteral("您选择替换的图纸格式与当前图纸格式不可相互替换,请选择格式为*.jpg;*.bmp;*.png的图纸！"));
    return false;
}

// Changes the one attribute in the page's own file without saving the project. Returns false if
// the file is missing, cannot be parsed or has no such attribute.
bool TfrmPages::WriteBPFileName(const QString& AFile, const QString& AName)
{
    QDomDocument doc;
    if (!QFileInfo::exists(AFile) || !LoadXMLDocument(AFile, doc))
        return false;
    QDomElement root = doc.documentElement();
    // The attribute is updated but never added, so a file with another structure is left
    // untouched.
    if (!root.hasAttribute(QStringLiteral("BPFileName")))
        return false;
    root.setAttribute(QStringLiteral("BPFileName"), AName);
    // Written back in the encoding the file declares.
    QFile file(AFile);
    // The encoding is named in the XML declaration at the very start, so 100 bytes are enough.
    // Lowering the case lets "GB2312" match as well. If the file cannot be opened the text stays
    // empty and the other branch is taken.
    const QByteArray head = file.open(QIODevice::ReadOnly) ? file.read(100).toLower() : QByteArray();
    // Closed before writing, since the same path is about to be replaced.
    file.close();
    try {
        if (head.contains("gb2312") || head.contains("gbk")) {
            // The writer puts its own declaration before the root.
            QString text;
            QTextStream stream(&text);
            // An indent of -1 adds no white space, so the element's content keeps its form. Saving
            // the root instead of the document leaves out the old declaration, which would
            // otherwise appear twice.
            root.save(stream, -1);
            SaveXMLTextGB2312(text, AFile);
        }
        else if (!AtomicWriteFile(AFile, XMLDocumentBytes(doc, -1)))
            return false;
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void TfrmPages::actPageReplaceExecute()
{
    TCaBluePrintList* pages = Pages();
    TCaProject* prj = Project();
    // Acts on the project's current page, which need not be the selected row.
    TCaBluePrint* page = pages ? pages->GetCurrent() : nullptr;
    if (!page || !prj)
        return;
    if (!AskYesNo(QStringLiteral("更换图纸可能导致已绘制的构件位置发生偏移，确定继续？")))
        return;
    const QString oldImage = page->GetImageFile();
    const QString oldExt = LowerExt(oldImage);
    const bool cad = IsCadExt(oldExt);
    // The part before the bar is the label and the part after it the patterns. The callback
    // receives this form as it is; for Qt's file dialog it is converted below.
    const QString filter = cad ? QStringLiteral("CAD files (*.dxf;*.dwg;)|*.dxf;*.dwg")
                               : QStringLiteral("非CAD files (*.jpg;*.bmp;*.png;)|*.jpg;*.bmp;*.png");
    QString chosen;
    if (OnSelectReplaceFile) {
        chosen = OnSelectReplaceFile(filter);
    } else {
        // Qt wants the patterns in brackets and separated by spaces. "CAD files
        // (*.dxf;*.dwg;)|*.dxf;*.dwg" becomes "CAD files (*.dxf *.dwg)".
        const QStringList parts = filter.split(QLatin1Char('|'));
        chosen = QFileDialog::getOpenFileName(this, QString(), QFileInfo(oldImage).path(),
                                              parts[0].left(parts[0].indexOf(QLatin1Char('('))) + QLatin1Char('(') +
                                                  QString(parts[1]).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                                                  QLatin1Char(')'));
    }
    if (chosen.isEmpty())
        return;
    if (!QFileInfo::exists(chosen)) {
        Inform(QStringLiteral("您指定替换的图纸不存在,请重新选择！"));
        return;
    }
    // The dialog's filter is no guarantee, and the callback may return any path, so the extension
    // is checked again.
    if (!IsReplaceFormatCompatible(oldExt, LowerExt(chosen)))
        return;
    // The new file is placed beside the old image under its own name, and the page's XML file is
    // looked for in the same folder.
    const QString folder = IncludeTrailingPathDelimiter(QFileInfo(oldImage).path());
    QString name = QFileInfo(chosen).fileName();
    QString target = folder + name;
    // Tested before the copy, which would make the answer true in every case.
    const bool targetExists = QFileInfo::exists(target);
    const QString subFile = folder + page->GetGUID() + QStringLiteral(".xml");
    // Held until the method returns, so no other command can start while files and page are out of
    // step.
    TFormsDisabled disabled;
    if (cad) {
        // Counts the drawing spaces in the old file. A file that cannot be read counts as having
        // one.
        int layouts = 1;
        try {
            layouts = int(TCaDrawingFilesPicker::DrawingSpaces(oldImage).size());
        } catch (const std::exception&) {
            layouts = 1;
        }
        // With several layouts, other pages may be using a file of that name, so it is not
        // overwritten: "plan.dwg" becomes "plan(1).dwg". With a single layout the existing file is
        // replaced.
        if (layouts > 1 && targetExists) {
            name = TrimFileExt(name) + QStringLiteral("(1)") + name.mid(TrimFileExt(name).size());
            target = folder + name;
        }
        // The copy comes before any change to the page, so a failure leaves the page with its old
        // image.
        if (!CopyFileReplacing(chosen, target)) {
            Inform(QStringLiteral("磁盘空间不足！"), mtWarning);
            return;
        }
        if (FImageForm)
            FImageForm->Clear(true, true, false);
        (void)WriteBPFileName(subFile, name);
        page->SetImageFile(target);
        page->SetBluePrintFileName(name);
        // The layer list belongs to the old drawing and is emptied before the new one is shown.
        page->GetLayersItemList()->Clear();
        // The old scale has to be read before ClearScaleSetted and before the new drawing is
        // shown, or nothing would be left to compare with.
        const double oldScale = page->GetHorizontalScale();
        page->ClearScaleSetted();
        // The buffer is found by the page's ID path, not by its file, so after the swap it would
        // still stand for the old drawing. It must go before ShowBluePrint.
        if (TCaCadBufferList* buffers = prj->GetCadBufferListObj())
            buffers->DeleteCadBufferByIdPath(page->GetIDPath());
        ShowBluePrint(page);
        if (OnPrincipleReload)
            OnPrincipleReload();
        const double newScale = page->GetHorizontalScale();
        // Shape positions are multiplied by old over new: from scale 100 to 50 the factor is 2. A
        // scale of practically zero on either side skips the step, which also rules out a division
        // by zero.
        if (std::abs(oldScale) > 1e-10 && std::abs(newScale) > 1e-10)
            page->ResetPointListPosition(oldScale / newScale);
        // Safe to call at this point because the page already names the new file. If a file of the
        // same name was chosen from another folder, target equals the old path, the page still
        // names it, and it is kept.
        DeleteOrphanImageFile(oldImage);
    } else {
        if (!CopyFileReplacing(chosen, target)) {
            Inform(QStringLiteral("磁盘空间不足！"), mtWarning);
            return;
        }
        (void)WriteBPFileName(subFile, name);
        page->SetImageFile(target);
        page->SetBluePrintFileName(name);
        // A raster page keeps its scale and shape positions; the view is just fitted to the new
        // image.
        ShowBluePrint(page);
        if (FImageForm)
            FImageForm->ZoomToFit();
        DeleteOrphanImageFile(oldImage);
    }
    // The page's file, scales and shape positions changed: closing must ask to save.
    prj->SetDirty(true);
}

// --- A set's shapes -------------------------------------------------------------------------

void TfrmPages::actDeleteSectionExecute()
{
    auto* row = dynamic_cast<TCaComponentSetPageViewItem*>(FBluePrintView->GetPageItem(lbList->currentRow()));
    if (!row)
        return;
    if (!AskYesNo(QStringLiteral("是否确定删除当前图纸上该构件类别的所有图形？")))
        return;
    TCaProject* prj = Project();
    if (!prj)
        return;
    // The row does the deleting itself but needs the mediator for it, so this has to be set before
    // DeleteSectionShape.
    TCaImageMediator& mediator = TCaImageMediator::GetInstance();
    row->ImageMediator = &mediator;
    // A running locate command could still point at a shape about to be deleted, so it is ended
    // first. Other commands stay active.
    if (TCaBaseCommand* command = mediator.GetCommand();
        command && command->ClassName() == QStringLiteral("TCaLocateShapeCommand"))
        mediator.SetCommand(nullptr);
    row->DeleteSectionShape();
    prj->SetDirty(true);
    // Recalculated before the panel is refreshed, so the rows are rebuilt from quantities without
    // the deleted shapes.
    prj->Calc();
    UpdateFrm();
    prj->NotifyObservers(this);
}

// --- Copying --------------------------------------------------------------------------------

void TfrmPages::CopyPageShapes(TCaBluePrint* ASource)
{
    // First half of copying a page's content: fills the clipboard that PastePageShapes reads.
    // Whatever an earlier copy left there is cleared first.
    TCaClipBoard* clip = CopyBluePrint()->ClipBoard();
    clip->ClearInfo();
    // false means the list does not own its items, so the source page's shapes survive when the
    // list is destroyed.
    TObjectList items(false);
    // Accepts any list type with Count and GetItem; a null list adds nothing.
    const auto take = [&items](auto* AList) {
        for (int i = 0; AList && i < AList->Count(); ++i)
            items.Add(AList->GetItem(i));
    };
    // Digitizer shapes first, then notes, shadow shapes and region shapes.
    take(ASource->GetDigitizerShapeList());
    take(ASource->GetNoteList());
    take(ASource->GetShadowShapeList());
    take(ASource->GetRegionShapeList());
    (void)clip->CopyItems(&items);
}

// Second half, which relies on CopyPageShapes having filled the clipboard. It can end without
// pasting anything, and the target page then simply has no shapes.
void TfrmPages::PastePageShapes(TCaBluePrint* ATarget)
{
    TCaProject* prj = Project();
    TCaClipBoard* clip = CopyBluePrint()->ClipBoard();
    TCaImageMediator& mediator = TCaImageMediator::GetInstance();
    // One shape that needs a scale is enough, so the loop stops at the first.
    bool needScale = false;
    for (int i = 0; i < clip->CopyItemList().Count() && !needScale; ++i)
        if (auto* shape = dynamic_cast<TCaBaseShape*>(clip->CopyItemList().Items(i)))
            needScale = shape->GetIsNeedScale();
    // The mediator is asked about the target's scale only if a shape depends on it. A negative
    // answer ends the paste before the page is touched.
    if (needScale && !mediator.BluePrintIsScaleSetted(ATarget, opCopy, nullptr, tdtNone))
        return;
    ATarget->ClearSelectState();
    clip->PasteItems(prj, ATarget);
    const QString messages = clip->GetClipBoardMsg().trimmed();
    if (!messages.isEmpty()) {
        Inform(messages);
        // Cleared once shown, so the next paste does not repeat the same text.
        clip->ClearClipBoardMsg();
    }
    prj->ClearMark();
    mediator.CalcProject();
    // Label paths are emptied on every digitizer shape of the target before the mediator is asked
    // to show the labels.
    TCaDigitizerShapeList* shapes = ATarget->GetDigitizerShapeList();
    for (int i = 0; shapes && i < shapes->Count(); ++i)
        if (auto* shape = dynamic_cast<TCaDigitizerShape*>(shapes->GetItem(i)))
            shape->SetLabelIdPath(QString());
    mediator.ShowLabelAfterCADPick();
    mediator.DoSetWiringSituationVisible();
}

void TfrmPages::actCopyPasteExecute()
{
    auto* row = dynamic_cast<TCaBluePrintPageViewItem*>(FBluePrintView->GetPageItem(lbList->currentRow()));
    TCaBluePrint* source = row ? row->BluePrint() : nullptr;
    if (!source) {
        Inform(QStringLiteral("请先选择要复制的图纸！"));
        return;
    }
    // Disabled while the copy runs, so a second trigger cannot start another one in between. The
    // local object below enables it again on each return and on an exception.
    actCopyPaste->setEnabled(false);
    struct TEnableAgain {
        QAction* Action;
        ~TEnableAgain() { Action->setEnabled(true); }
    } enableAgain{actCopyPaste};
    TCaProject* prj = Project();
    TCaBluePrintList* pages = Pages();
    if (!prj || !pages) {
        Inform(QStringLiteral("不能复制图纸，请新建工程或打开已存在的工程！"));
        return;
    }
    bool withComponents = false;
    // The question appears only if the page has components. Cancelling or closing it leaves before
    // a page has been created.
    if (!source->GetComponentList().empty()) {
        const qint32 answer =
            MessageDlg(QStringLiteral("是否连同图纸上构件一起复制？"), mtConfirmation, MsgDlgButtons({mbYes, mbNo, mbCancel}));
        if (answer != mrYes && answer != mrNo)
            return;
        withComponents = answer == mrYes;
    }
    auto owned = std::make_unique<TCaBluePrint>();
    // Kept because owned is moved into the list below; the page is reached through this pointer
    // from then on.
    TCaBluePrint* copy = owned.get();
    copy->AssignPropertyOfFloorAndAssistantShape(source);
    copy->SetOwner(pages);
    // Made before the copy joins the list, so it is checked against the existing pages alone.
    const QString name = pages->getUniqueBluePrintName(source->GetName());
    // A negative index means the list refused the page, and nothing else has been changed by then.
    if (pages->Add(std::move(owned)) < 0)
        return;
    copy->GetAssistantShapeList()->Assign(source->GetAssistantShapeList());
    copy->SetName(name);
    const QString suffix = QFileInfo(source->GetImageFile()).suffix();
    // The image takes the page's new name and keeps its suffix: for the name "B" and a source
    // "x.dwg" the file is called "B.dwg".
    copy->SetBluePrintFileName(suffix.isEmpty() ? name : name + QLatin1Char('.') + suffix);
    // A page read without its file name still names its file: an empty text must not be
    // replaced between every character of the path.
    QString sourceFileName = source->GetBluePrintFileName();
    if (sourceFileName.isEmpty())
        sourceFileName = QFileInfo(source->GetImageFile()).fileName();
    // Builds the target path in the same folder, so "p/x.dwg" becomes "p/B.dwg". replace() works
    // in place, hence the temporary QString that leaves the source's path alone.
    copy->SetImageFile(QString(source->GetImageFile()).replace(sourceFileName, copy->GetBluePrintFileName()));
    if (!CopyFileReplacing(source->GetImageFile(), copy->GetImageFile())) {
        Inform(QStringLiteral("图纸源文件复制失败！"));
        return;
    }
    prj->SetDirty(true);
    if (pages->Count() > 0) {
        pages->ClearSelectState();
        // The name was made unique above, so the search finds the copy and no other page.
        if (TCaBluePrint* found = pages->GetBluePrintByName(copy->GetName())) {
            pages->SetCurrentID(found->GetID());
            found->SetSelected(true);
            if (ShowBluePrint(found))
                CreateListItem(true);
        }
    }
    if (withComponents) {
        // All four kinds of shape that CopyPageShapes takes are counted, so the limit measures the
        // real amount of work.
        const int shapes = source->GetDigitizerShapeList()->Count() + source->GetShadowShapeList()->Count() +
                           source->GetNoteList()->Count() + source->GetRegionShapeList()->Count();
        const bool progress = shapes > ProgressShapeLimit;
        if (progress) {
            ShowBusyProgress(QStringLiteral("正在复制构件，请稍候...."), false, true);
            // Three steps: one at the start, one after the copy and one after the paste.
            SetBusyProgressMax(3);
            StepBusyProgressBy(1);
        }
        CopyPageShapes(source);
        if (progress)
            StepBusyProgressBy(1);
        PastePageShapes(copy);
        if (progress) {
            StepBusyProgressBy(1);
            HideBusyProgress(true);
        }
        // The question is asked first, and a yes has an effect only if OnFloorSettings is set.
        if (AskYesNo(QStringLiteral("是否进行楼层设置？")) && OnFloorSettings)
            OnFloorSettings();
        TCaImageMediator::GetInstance().UpdateAllCompRegionShapeIDPathList();
    } else {
        // Without components no floor question is asked. The copy takes over the source's floors,
        // and its floor is given the copy's ID path so that both sides refer to each other.
        const QStringList floors = source->GetFloorList();
        copy->SetFloorList(&floors);
        if (TCaFloor* floor = dynamic_cast<TCaFloor*>(copy->GetFloor()))
            floor->AddBluePrint(copy->GetIDPath());
    }
    UpdateFrm();
    prj->NotifyObservers(this);
}

// --- Page administration --------------------------------------------------------------------

void TfrmPages::RemovePageWithFiles(TCaBluePrint* APage, bool AThenSave)
{
    // Order matters throughout. The image path and the page's XML file name come from the page, so
    // both are used before Remove. The image is deleted after it, when the page no longer counts
    // as a user of the file.
    TCaProject* prj = Project();
    TCaBluePrintList* pages = Pages();
    const QString image = APage->GetImageFile();
    (void)ClearReadOnly(image);
    // The page's XML path starts with the document's save folder, so it is used only while a
    // document is open.
    if (DocumentOpen())
        (void)QFile::remove(PageSubFile(APage));
    pages->Remove(APage);
    DeleteOrphanImageFile(image);
    // Lets a caller remove several pages and pay for one rebuild, one calculation and one save, by
    // passing true for the last page alone.
    if (!AThenSave)
        return;
    CreateListItem(true);
    UpdateFrm();
    prj->Calc();
    SavePagesProject();
}

void TfrmPages::actShowPagesAdminExecute()
{
    TCaProject* prj = Project();
    if (!prj)
        return;
    // The dialog is kept as a child of the panel and reused. It is found by its object name, so
    // renaming that object would create a new dialog on each call.
    auto* dialog = findChild<TfrmPagesAdmin*>(QStringLiteral("frmPagesAdmin"), Qt::FindDirectChildrenOnly);
    if (!dialog)
        dialog = new TfrmPagesAdmin(this);
    // Passed again on each call, since the panel's callback may have been changed after the dialog
    // was created.
    dialog->OnToImageDock = OnToImageDock;
    dialog->InitData(prj);
    const int result = OnShowModal ? OnShowModal(*dialog) : dialog->exec();
    // Accepting without a modification is treated like cancelling, which avoids a needless
    // calculation and save.
    if (result != QDialog::Accepted || !dialog->IsModified())
        return;
    QList<TObject*> items;
    dialog->GetAllObjectList(items);
    ApplyPagesAdmin(items);
}

void TfrmPages::ApplyPagesAdmin(const QList<TObject*>& AItems)
{
    TCaProject* prj = Project();
    TCaBluePrintList* pages = Pages();
    if (!prj || !pages)
        return;
    // Deletions are collected and carried out after the loop, so that names and positions are
    // applied to a list whose length does not change.
    std::vector<TCaBluePrint*> deleted;
    for (TObject* obj : AItems) {
        auto* item = dynamic_cast<TCaPagesListViewItem*>(obj);
        auto* page = item ? dynamic_cast<TCaBluePrint*>(item->GetDataObj()) : nullptr;
        // Looked up afresh for each entry because earlier moves shift the indexes. An entry that
        // is not a page, or whose page is no longer in the list, gives -1 and is skipped.
        const int at = page ? pages->IndexOf(page) : -1;
        if (at < 0)
            continue;
        page->SetName(item->GetName());
        // With 5 pages a wanted index of 9 becomes 4 and -1 becomes 0. The upper bound cannot fall
        // below 0, because the page just found makes the count at least 1.
        const int target = std::clamp(int(item->GetNewIndex()), 0, pages->Count() - 1);
        if (target != at)
            pages->Move(at, target);
        if (item->GetState() == stEdit && pages->GetCurrent() == page)
            SetFileNameStatus(page);
        if (item->GetState() == stDel)
            deleted.push_back(page);
    }
    bool currentDeleted = false;
    for (size_t i = 0; i < deleted.size(); ++i) {
        // Tested for each page right before its removal, because the drawing view has to be
        // cleared while the page still exists.
        if (pages->GetCurrent() == deleted[i]) {
            currentDeleted = true;
            if (FImageForm)
                FImageForm->Clear(false, true, false);
        }
        // True for the last one only: with 3 deleted pages the values are false, false, true, and
        // the list is rebuilt and saved once.
        RemovePageWithFiles(deleted[i], i + 1 == deleted.size());
    }
    // With nothing to delete, RemovePageWithFiles never runs, so its closing steps are done here
    // for the new names and order.
    if (deleted.empty()) {
        CreateListItem(true);
        UpdateFrm();
        prj->Calc();
        SavePagesProject();
    }
    // Comes after the rebuild, which could otherwise select a row again.
    if (currentDeleted)
        lbList->setCurrentRow(-1);
    prj->NotifyObservers(this);
}
