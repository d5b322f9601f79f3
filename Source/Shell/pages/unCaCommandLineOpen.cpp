/*
 * Opens a project into a fresh document and makes it the program's current one, then points the
 * pages panel at it. The document is owned here, while the current project and save path are
 * shared program state that must stop naming it before it is freed.
 */
#include "Shell/pages/unCaCommandLineOpen.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaDocument.h"
#include "BusiModel/project/unCaProject.h"
#include "Shell/pages/fmPages.h"
#include <QFileInfo>

TCaCommandLineOpen::TCaCommandLineOpen() = default;

TCaCommandLineOpen::~TCaCommandLineOpen()
{
    // Another project may have become the current one since; then the shared settings are not ours
    // to clear.
    if (FDoc && GetDocProject() == FDoc->GetDataObj()) {
        if (FPages)
            FDoc->GetDataObj()->Detach(FPages);
        SetDocProject(nullptr);
        SetDocSavePath(QString());
    }
}

bool TCaCommandLineOpen::Open(const QString& AMainFile, TfrmPages* APages, QString& AMessage)
{
    // Opening into a separate object keeps the previous document intact on failure.
    auto doc = std::make_unique<TCaDocument>();
    // An unfinished save is not restored here: the live files are read as they are.
    if (OpenProjectDocument(*doc, AMainFile, QString(), nullptr, AMessage) != orOpened)
        return false;
    // The panel must leave the old project before the assignment below frees it.
    if (FDoc && FPages)
        FDoc->GetDataObj()->Detach(FPages);
    FDoc = std::move(doc);
    FPages = APages;
    TCaProject* prj = FDoc->GetDataObj();
    const QString folder = FDoc->GetSavePath();
    // Without a save path the main file's folder serves: "/jobs/Tower/main.xml" gives
    // "/jobs/Tower/".
    SetDocSavePath(folder.isEmpty() ? QFileInfo(AMainFile).absolutePath() + QLatin1Char('/') : folder);
    SetDocProject(prj);
    if (!APages)
        return true;
    prj->Attach(APages);
    APages->Clear();
    APages->GetDropDownList();
    auto* pages = dynamic_cast<TCaBluePrintList*>(prj->GetBluePrintList());
    TCaBluePrint* page = pages ? pages->GetCurrent() : nullptr;
    if (!page && pages && pages->Count() > 0) {
        page = pages->GetBluePrint(0);
        pages->SetCurrentID(page->GetID());
    }
    if (page) {
        page->SetSelected(true);
        APages->ShowBluePrint(page);
    }
    APages->UpdateFrm();
    // Showing the first page selects it and sets the current page: nothing the user changed.
    prj->SetDirty(false);
    return true;
}
