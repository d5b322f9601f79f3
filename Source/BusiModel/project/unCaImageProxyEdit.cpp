// The edits of the current page's picture: invert, mirror, turn, level, notes, and the page
// and file steps they share.
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unBitmap32.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "Drawing/cad/unCaCadImage.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaNoteList.h"
#include "BusiModel/shapes/unCaShapeNote.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace {

// The cast gives null when there is no open document or it is of another type, so callers test the
// result before using it.
TCaProject* OpenProject() { return dynamic_cast<TCaProject*>(GetDocProject()); }

TCaBluePrintList* OpenBluePrintList()
{
    TCaProject* project = OpenProject();
    return project ? dynamic_cast<TCaBluePrintList*>(project->GetBluePrintList()) : nullptr;
}

TCaBluePrint* CurrentPage()
{
    TCaBluePrintList* list = OpenBluePrintList();
    return list ? dynamic_cast<TCaBluePrint*>(list->GetCurBluePrint()) : nullptr;
}

// Both paths are made absolute with one kind of separator before the comparison, so two spellings
// of one location match. An empty A matches nothing, which keeps pages without a picture from
// counting as sharing one.
bool SameFile(const QString& A, const QString& B)
{
    return !A.isEmpty() && QFileInfo(NormalizePathSeparators(A)).absoluteFilePath() ==
                               QFileInfo(NormalizePathSeparators(B)).absoluteFilePath();
}

} // namespace

// Asking for the folder can change the project: one without a name gets a default name before the
// save path is read. The result ends with a slash, so callers append a file name directly.
QString TCaImageProxy::GetImagePath()
{
    if (TCaProject* project = OpenProject(); project && project->GetName().isEmpty())
        project->SetName(QStringLiteral("工程"));
    return GetDocSavePath() + QStringLiteral("图纸/");
}

void TCaImageProxy::SetCurrentBluePrint(TCaBluePrint* ABluePrint)
{
    TCaBluePrintList* list = OpenBluePrintList();
    if (!list || !ABluePrint)
        return;
    // The old selection is cleared before this page is marked; the other way round, the clearing
    // could take the new mark away too.
    list->SetCurrentID(ABluePrint->GetID());
    list->ClearSelectState();
    ABluePrint->SetSelected(true);
}

// The file goes before the page. If it exists and can't be removed, the page stays in the list and
// the answer is false; a file that is already gone doesn't stop the deletion.
bool TCaImageProxy::DeleteBluePrint(TCaBluePrint* ACaBluePrint)
{
    TCaBluePrintList* list = OpenBluePrintList();
    if (!list || !ACaBluePrint)
        return false;
    // A copied page shows its source's picture; the file stays while another page uses it.
    bool shared = false;
    for (int i = 0; i < list->Count() && !shared; ++i) {
        auto* other = dynamic_cast<TCaBluePrint*>(list->GetItem(i));
        // The page itself is skipped, since it would match its own file and the picture would then
        // never be removed.
        shared = other && other != ACaBluePrint && SameFile(other->GetImageFile(), ACaBluePrint->GetImageFile());
    }
    const QString file = NormalizePathSeparators(ACaBluePrint->GetImageFile());
    if (!shared && QFileInfo::exists(file) && !QFile::remove(file))
        return false;
    list->Remove(ACaBluePrint);
    return true;
}

bool TCaImageProxy::RenameImageFile(TCaBluePrint* ACaBluePrint, const QString& ANewName)
{
    if (!ACaBluePrint)
        return false;
    const QString ext = ExtractFileExt(ACaBluePrint->GetImageFile());
    const QString newFile = GetImagePath() + ANewName + ext;
    // QFile::rename doesn't overwrite, so a name already taken in the folder gives false. The
    // page's fields change only after the file has moved, so a failure leaves the page pointing at
    // its old file.
    if (!QFile::rename(NormalizePathSeparators(ACaBluePrint->GetImageFile()), newFile))
        return false;
    ACaBluePrint->SetName(ANewName);
    ACaBluePrint->SetImageFile(newFile);
    ACaBluePrint->SetBluePrintFileName(ANewName + ext);
    return true;
}

bool TCaImageProxy::SaveProject()
{
    TCaProject* project = OpenProject();
    // Saving is refused with false, not with an exception, when no project is open or it isn't in
    // the running state.
    if (!project || project->GetPrjStatus() != psRunning)
        return false;
    try {
        return DocSaveProject() == 0;
    } catch (const std::exception&) {
        throw ECaException(QStringLiteral("保存工程失败！"));
    }
}

// The angle lies between -π/2 and π/2. For a sloping line the order of the ends doesn't matter:
// (0,0)-(10,10) and (10,10)-(0,0) both give π/4. A vertical line is handled apart to avoid
// dividing by zero, and there the order decides the sign.
double TCaImageProxy::LineAngle(int X1, int Y1, int X2, int Y2)
{
    if (X1 == X2)
        return Y2 > Y1 ? M_PI / 2 : -M_PI / 2;
    return std::atan(double(Y2 - Y1) / double(X2 - X1));
}

void TCaImageProxy::FlipObjectsByLine(const std::vector<TObject*>* AList, int X1, int Y1, int X2, int Y2)
{
    if (!AList)
        return;
    for (TObject* item : *AList) {
        auto* shape = dynamic_cast<TCaBaseShape*>(item);
        if (!shape)
            break;
        if (X1 == X2) {
            shape->RotateHorizontally(X1);
        } else {
            // The line is passed on as slope and intercept. Through (2,10) and (22,50) the slope
            // is 40 / 20 = 2 and the intercept 10 - 2 * 2 = 6. A vertical line has no slope, hence
            // the branch above.
            const double k = double(Y2 - Y1) / double(X2 - X1);
            shape->FlipByLine(k, Y1 - X1 * k);
        }
    }
}

// The corners may come in any order, but a rectangle without width or height makes no note. The
// note is in the list before the callback sees it, and stays only if the callback answers true.
bool TCaImageProxy::CreateNewNote(int X1, int Y1, int X2, int Y2, const TCreateNoteCallBack& CreateNoteCallBack)
{
    const int left = std::min(X1, X2);
    const int right = std::max(X1, X2);
    const int top = std::min(Y1, Y2);
    const int bottom = std::max(Y1, Y2);
    if (right - left <= 0 || bottom - top <= 0)
        return false;
    TCaBluePrint* page = OpenProject() ? CurrentPage() : nullptr;
    TCaNoteList* notes = page ? page->GetNoteList() : nullptr;
    if (!notes)
        return false;
    auto note = std::make_unique<TCaNote>();
    note->SetLocation(TFloatRect{float(left), float(top), float(right), float(bottom)});
    note->SetVisible(true);
    note->SetOwner(notes);
    // The list takes the ownership in Add, so the plain pointer is taken first for the callback
    // and for a later removal.
    TCaNote* raw = note.get();
    if (notes->Add(std::move(note)) < 0)
        return false;
    if (CreateNoteCallBack && CreateNoteCallBack(raw))
        return true;
    // Reached when the callback declines and also when none was given, so a call without a
    // callback leaves no note behind.
    notes->Remove(raw);
    return false;
}

void TCaImageProxy::ResetMaskAlpha(TBitmap32& ABitmap, quint32 AOldMask, quint32 ANewMask)
{
    // The top byte of a pixel is ignored in the comparison, but AOldMask is compared whole, so it
    // must come with a zero top byte: 0x00102030 matches the pixel 0xFF102030. The new value is
    // written with a zero top byte as well.
    for (int x = 0; x < ABitmap.Width(); ++x)
        for (int y = 0; y < ABitmap.Height(); ++y)
            if ((ABitmap.Pixel(x, y) & 0x00FFFFFFu) == AOldMask)
                ABitmap.SetPixel(x, y, ANewMask & 0x00FFFFFFu);
}

// --- Edits of the current page's picture ------------------------------------------------------

void TCaImageProxy::EditPageImage(const QString& ATooBig, const std::function<void(TCaBluePrint*)>& AEdit)
{
    // Without a current page the edit is silently skipped, so callers that do more afterwards
    // check for the page themselves.
    TCaBluePrint* page = CurrentPage();
    if (!page)
        return;
    try {
        AEdit(page);
    } catch (const std::exception&) {
        // Any std::exception from the edit becomes the caller's message, with the path of the
        // picture in place of %1.
        throw ECaException(ATooBig.arg(page->GetImageFile()));
    }
}

void TCaImageProxy::CreateInvertImage()
{
    if (!FIsLoaded)
        return;
    // The view is read before InvalidateLoad and the reload can disturb it, then stored for the
    // page ahead of LoadBluePrint.
    const double horz = GetOffsetHorz();
    const double vert = GetOffsetVert();
    const double scale = FScale;
    EditPageImage(QStringLiteral("图纸文件太大，目前版本不能反转!\r\n%1"), [&](TCaBluePrint* APage) {
        InvalidateLoad();
        if (!FCaBaseImage)
            return;
        FCaBaseImage->Invert();
        // The inverted picture must be in the page's file before LoadBluePrint is called for that
        // page.
        FCaBaseImage->SaveToFile(APage->GetImageFile());
        SaveBluePrintLoadParam(APage, scale, horz, vert);
        LoadBluePrint(APage);
    });
}

void TCaImageProxy::FlipPageImage(bool AVertically)
{
    // The page is checked here too because EditPageImage returns quietly without one, and the
    // project would then be saved for nothing.
    if (!FIsLoaded || !CurrentPage())
        return;
    EditPageImage(QStringLiteral("图纸文件太大，目前版本不能镜像!\r\n%1"), [this, AVertically](TCaBluePrint* APage) {
        InvalidateLoad();
        if (AVertically)
            APage->FlipVertically(FCaBaseImage.get());
        else
            APage->FlipHorizontally(FCaBaseImage.get());
        // The picture has just changed, so the page is marked as not loaded before it is loaded
        // again.
        APage->SetIsLoaded(false);
        LoadBluePrint(APage);
    });
    // An exception from the edit leaves the method before this point, so a failed edit doesn't
    // save the project.
    SaveProject();
}

void TCaImageProxy::FlipHorzImage() { FlipPageImage(false); }

void TCaImageProxy::FlipVertImage() { FlipPageImage(true); }

void TCaImageProxy::RotatePageImage(TImageRotateOption AOption)
{
    // CAD drawings are left out of turning, while FlipPageImage accepts them.
    if (IsCAD() || !FIsLoaded || !CurrentPage())
        return;
    EditPageImage(QStringLiteral("图纸文件太大，目前版本不能旋转!\r\n%1"), [this, AOption](TCaBluePrint* APage) {
        InvalidateLoad();
        APage->RotateImageByCentre(FCaBaseImage.get(), AOption);
        APage->SetIsLoaded(false);
        LoadBluePrint(APage);
    });
    SaveProject();
}

void TCaImageProxy::RotateImage180() { RotatePageImage(iro180); }

void TCaImageProxy::RotateImageLeft() { RotatePageImage(iroLeft); }

void TCaImageProxy::RotateImageRight() { RotatePageImage(iroRight); }

void TCaImageProxy::CreateLevelImage(int X1, int Y1, int X2, int Y2, const TLevelCallBack& QuerySaveLevel)
{
    TCaBluePrint* page = CurrentPage();
    if (!page || !FCaBaseImage)
        return;
    // The picture is turned against the slope of the drawn line. From (0,0) to (100,10) the line's
    // angle is about 0.1 radian, so LevelImage gets about -0.1.
    const double angle = -LineAngle(X1, Y1, X2, Y2);
    EditPageImage(QStringLiteral("图纸文件太大，目前版本不能校准!\r\n%1"), [this, angle](TCaBluePrint*) {
        InvalidateLoad();
        FCaBaseImage->LevelImage(angle);
        ResetLoadParam();
        if (FCaBaseImageLoad)
            FCaBaseImageLoad->Load();
    });
    // Up to here only the picture in memory was levelled. The file is written when the callback
    // agrees; otherwise, or without a callback, the page is loaded again from its untouched file.
    if (QuerySaveLevel && QuerySaveLevel(page)) {
        FCaBaseImage->SaveToFile(page->GetImageFile());
        SaveProject();
    } else {
        LoadBluePrint(page);
    }
}

// --- Crops -----------------------------------------------------------------------------------

bool TCaImageProxy::PrepareCropRect(int X1, int Y1, int X2, int Y2, QRect& ARect) const
{
    auto clamp = [](double AValue, double AMax) { return std::max(0.0, std::min(AValue, AMax)); };
    // The ends are ordered first and then kept within the picture: with a width of 100, ends 120
    // and -10 become 0 and 100. A rectangle wholly outside collapses to zero size and is refused,
    // with ARect unchanged.
    const double left = clamp(std::min(X1, X2), FWidth);
    const double right = clamp(std::max(X1, X2), FWidth);
    const double top = clamp(std::min(Y1, Y2), FHeight);
    const double bottom = clamp(std::max(Y1, Y2), FHeight);
    if (right - left <= 0 || bottom - top <= 0)
        return false;
    // QRect built from two points includes both, hence the -1: ends 10 and 30 give the columns 10
    // to 29, a width of 20.
    ARect = QRect(QPoint(int(left), int(top)), QPoint(int(right) - 1, int(bottom) - 1));
    return true;
}

bool TCaImageProxy::CreateBitmapIcon(double X1, double Y1, double X2, double Y2, QImage& ABitmap)
{
    // Each end kept in the picture, without putting them in order.
    const auto clamp = [](double AValue, double AMax) { return std::max(std::min(AValue, AMax), 0.0); };
    X1 = clamp(X1, FWidth);
    X2 = clamp(X2, FWidth);
    Y1 = clamp(Y1, FHeight);
    Y2 = clamp(Y2, FHeight);
    const double w = X2 - X1, h = Y2 - Y1;
    // As the ends aren't reordered, a rectangle given from right to left or bottom to top is
    // refused here too.
    if (w <= 0 || h <= 0)
        return false;
    // A quarter of the size is added on each side: 100 to 200 becomes 75 to 225. This comes after
    // the limiting, so the margin may reach beyond the picture.
    const int left = int(X1 - w / 4), top = int(Y1 - h / 4), right = int(X2 + w / 4), bottom = int(Y2 + h / 4);
    auto* cad = dynamic_cast<TCaCadImage*>(FCaBaseImage.get());
    if (!cad)
        return false;
    const QString file = IncludeTrailingPathDelimiter(TempPath()) + QStringLiteral("NewBmp.bmp");
    cad->CreateBitmapIcon(QRect(left, top, right - left, bottom - top), file, ABitmap, 64, 30, false);
    return true;
}

void TCaImageProxy::CreateCropNewImage(int X1, int Y1, int X2, int Y2, const TCropCallBack& QuerySaveCrop,
                                       const TCadCropCallBack& ACadCropCallBack)
{
    QRect rect;
    if (!PrepareCropRect(X1, Y1, X2, Y2, rect) || !FCaBaseImage)
        return;
    TCaBluePrintList* list = OpenBluePrintList();
    TCaBluePrint* oldPage = CurrentPage();
    if (!list || !oldPage)
        return;
    QString ext = QStringLiteral(".jpg");
    QString name = list->GetNewPageName();
    const QString folder = GetImagePath();
    QDir().mkpath(folder);
    // The suffix is repeated until the name is free: Page, Page[1], Page[1][1].
    while (QFileInfo::exists(folder + name + ext))
        name += QStringLiteral("[1]");
    QString target = folder + name + ext;
    auto page = std::make_unique<TCaBluePrint>();
    page->SetOwner(list);
    const bool cad = IsCAD();
    if (cad) {
        // For a drawing, the new page is made current before the callback runs, although the list
        // doesn't hold it yet. If the callback fails, the old page becomes current again and the
        // new one is freed on return.
        SetCurrentBluePrint(page.get());
        if (!ACadCropCallBack || !ACadCropCallBack(FCaBaseImage.get(), FCaBaseImageLoad.get(), rect, oldPage, name, ext)) {
            SetCurrentBluePrint(oldPage);
            return;
        }
        // Built again because the callback was handed name and ext and may have changed them.
        target = folder + name + ext;
    } else {
        try {
            InvalidateLoad();
            FCaBaseImage->CreateCropNewImage(rect, target, 7022, 4967, false);
        } catch (const std::exception&) {
            throw ECaException(QStringLiteral("截取的图纸文件太大，目前版本无法完成!\r\n%1").arg(oldPage->GetImageFile()));
        }
    }
    page->SetImageFile(target);
    page->SetName(name);
    page->SetLayout(oldPage->GetLayout());
    page->SetBluePrintFileName(name + ext);
    // A .jpg result drops the layout copied just above; a crop in another format keeps the old
    // page's layout.
    if (SameText(ext, QStringLiteral(".jpg")))
        page->SetLayout(QString());
    TCaBluePrint* added = page.get();
    if (list->IOwningList::Add(std::move(page)) < 0)
        return;
    if (!cad)
        SetCurrentBluePrint(added);
    FBluePrintListChanged = true;
    // The destructor lowers the flag on every way out, exceptions included, so it stays raised
    // through the load, the question and a possible deletion.
    struct TEnd {
        bool& Changed;
        ~TEnd() { Changed = false; }
    } end{FBluePrintListChanged};
    LoadBluePrint(added);
    // A drawing's crop ends here, without the question below and without saving the project.
    if (cad)
        return;
    if (QuerySaveCrop && QuerySaveCrop(added)) {
        SaveProject();
    } else {
        // A declined crop is undone in full: its page and its file go, then the old page is made
        // current and loaded.
        DeleteBluePrint(added);
        SetCurrentBluePrint(oldPage);
        LoadBluePrint(oldPage);
    }
}

QString TCaImageProxy::CreateCropNewIcon(int X1, int Y1, int X2, int Y2, const TCropCallBack&)
{
    QRect rect;
    if (!PrepareCropRect(X1, Y1, X2, Y2, rect) || !FCaBaseImage)
        return QString();
    // The name is fixed, so each call writes to the same temporary file; use the icon before
    // asking for the next one. An empty result means that there was no usable rectangle or
    // picture.
    const QString file = IncludeTrailingPathDelimiter(TempPath()) + QStringLiteral("NewIcon.jpg");
    FCaBaseImage->CreateCropNewImage(rect, file, 32, 32, true);
    return file;
}
