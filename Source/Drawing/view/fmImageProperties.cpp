// The property dialogs the view opens for what the user points at, the double click that
// opens them, and the guards around every modal dialog over the drawing.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/geometry/unCaShapeList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaRegionShape.h"
#include "BusiModel/shapes/unCaShadowShape.h"
#include "BusiModel/shapes/unCaShapeDimension.h"
#include "BusiModel/systems/ui/unFrmVerticalPipe.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaLineUponShape.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Drawing/fittings/unCaImageIntelligentce.h"
#include "Drawing/view/fmDimenProperties.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/fmImageModalGuard.h"
#include "Drawing/view/fmNoteShapeProperties.h"
#include "Drawing/view/fmRegionShapeProperty.h"
#include "Forms/checks/unFrmBatchForms.h"
#include "Forms/component_forms/unFrmComponentDialogs.h"
#include "Forms/component_forms/unFrmDrawingDialogs.h"
#include <QTableWidget>

namespace {

// The component that owns the list holding AItem.
TCaComponent* OwningComponent(TObject* AItem)
{
    // Climbs from owner to owner and gives the nearest component. AItem itself is not tested, only
    // what owns it; the loop ends with null when an owner is no base item.
    for (auto* item = dynamic_cast<TCaBaseItem*>(AItem); item; item = dynamic_cast<TCaBaseItem*>(item->GetOwner()))
        if (auto* comp = dynamic_cast<TCaComponent*>(item->GetOwner()))
            return comp;
    return nullptr;
}

// Null goes through both casts as null, so callers may pass a missing shape.
TCaShapeDimension* DimensionGraphic(TCaBaseShape* AShape)
{
    auto* assistant = dynamic_cast<TCaAssistantShape*>(AShape);
    return assistant ? dynamic_cast<TCaShapeDimension*>(assistant->ShapeGraphic()) : nullptr;
}

bool IsDimensionShape(TCaBaseShape* AShape) { return DimensionGraphic(AShape) != nullptr; }

} // namespace

// Ends a drag and repaints without the cross before the dialog covers the view. AfterModalDialog
// must follow, or the cross stays off.
void TfrmImage::BeforeModalDialog()
{
    TCaImageMediator& m = CaImageMediator();
    if (m.GetOpFunc() == opDragObject)
        m.SetOpFunc(opNone);
    FNeedDrawCross = false;
    RefreshView(true);
}

void TfrmImage::AfterModalDialog()
{
    FNeedDrawCross = true;
    RefreshView(true);
}

// One selected shape opens its own properties, where the current shape takes precedence over the
// selected one. Otherwise a current region or ruler is shown, and what remains goes to the dialog
// for several components.
void TfrmImage::actPropertyExecute()
{
    TCaImageMediator& m = CaImageMediator();
    TCaBluePrint* page = m.GetCurBluePrint();
    if (!page)
        return;
    const TCaShapeRefList selected = page->CurSelectedShapeList();
    TCaBaseShape* current = m.GetCurBaseShape();
    if (selected.size() == 1)
        ShowShapeProperties(current ? current : selected.front());
    else if (dynamic_cast<TCaRegionShape*>(current) || IsDimensionShape(current))
        // Neither a region nor a ruler is ever in the selection of drawn shapes.
        ShowShapeProperties(current);
    else
        ShowSelectedComponentsProperties(&selected);
}

// Picks the dialog by the shape's type. Each kind returns within its own branch, so a digitizer
// shape without a section opens nothing and is not tried as another kind.
void TfrmImage::ShowShapeProperties(TCaBaseShape* AShape)
{
    TCaImageMediator& m = CaImageMediator();
    if (!AShape || !IsLoadedBitmap())
        return;
    if (auto* digitizer = dynamic_cast<TCaDigitizerShape*>(AShape)) {
        TCaSectionShape* section = m.GetSectionShape(digitizer);
        if (!section)
            return;
        if (m.IsShapeNote(digitizer))
            ShowNoteComponentProperties(section);
        else
            ShowComponentProperties(section);
        return;
    }
    if (TCaShapeDimension* dimension = DimensionGraphic(AShape)) {
        TfrmDimenProperties dialog(this);
        // The guard is created only once the data has loaded, so a refused dialog causes no
        // repaint.
        if (dialog.InitData(dimension)) {
            TImageModalGuard guard(*this);
            dialog.exec();
        }
        return;
    }
    if (auto* shadow = dynamic_cast<TCaShadowShape*>(AShape)) {
        if (TCaShadowSectionShape* section = shadow->GetShadowSectionShape())
            ShowShadowComponentProperties(section);
        return;
    }
    if (dynamic_cast<TCaRegionShape*>(AShape))
        ShowRegionShapeProperties(AShape, false);
}

// The dialog edits the component itself, and the steps after it bring loops, observers and
// fittings into line. They are skipped after a cancel and also after an accept without changes.
void TfrmImage::ShowComponentProperties(TCaSectionShape* ASectionShape)
{
    TCaImageMediator& m = CaImageMediator();
    TCaProject* prj = m.GetDataObj();
    if (!prj || !ASectionShape)
        return;
    TfrmZudProperties dialog(this);
    auto* comp = dynamic_cast<TCaComponent*>(ASectionShape->GetOwnerComponent());
    if (!comp)
        return;
    auto* root = dynamic_cast<TCaComponent*>(comp->GetRootComp());
    // Must be read before the dialog runs, since the comparison at the end needs the path from
    // before the edit.
    const QString oldLoopIDPath = comp->GetLoopIDPath();
    if (!dialog.InitData(comp))
        return;
    TImageModalGuard guard(*this);
    if (dialog.exec() != QDialog::Accepted || !dialog.FHasModified)
        return;
    if (root) {
        // The root's set becomes the current one, so the view goes on with the set of the
        // component just edited.
        auto* rootSet = dynamic_cast<TCaComponentSet*>(root->GetComponentSet());
        if (rootSet && m.GetCurCaComponetSet() != rootSet)
            m.SetCurComponentSet(rootSet);
    }
    m.ReCheckPrjLoop();
    prj->NotifyObservers(this);
    if (comp->GetLoopIDPath() != oldLoopIDPath) {
        // Created on the first change of a loop and kept for later ones.
        if (!FCaImageIntelligentce) {
            FCaImageIntelligentce = std::make_shared<TCaImageIntelligentce>();
            FCaImageIntelligentce->SetCaImageMediator(&m);
        }
        FCaImageIntelligentce->ChangeCircuitLoop(comp);
    }
}

// The section's component is found through its owners. The outcome of the dialog is not looked at,
// and no recalculation follows.
void TfrmImage::ShowShadowComponentProperties(TCaShadowSectionShape* AShadowSectionShape)
{
    if (!CaImageMediator().GetDataObj() || !AShadowSectionShape)
        return;
    TfrmZudProperties dialog(this);
    TCaComponent* comp = OwningComponent(AShadowSectionShape);
    if (!comp || !dialog.InitData(comp))
        return;
    TImageModalGuard guard(*this);
    dialog.exec();
}

// True only after an accepted edit, and only then are the view and the other forms refreshed.
// NeedSCale is handed to the dialog, which may refuse the region.
bool TfrmImage::ShowRegionShapeProperties(TCaBaseShape* ABaseShape, bool NeedSCale)
{
    auto* region = dynamic_cast<TCaRegionShape*>(ABaseShape);
    if (!region)
        return false;
    TfrmRegionShapeProperty dialog(this);
    if (!dialog.InitShapeDefineRegion(region->ShapeGraphic(), FCaImageProxy->GetScale(), NeedSCale))
        return false;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    RefreshView();
    UpdateAllRelativeForm();
    return true;
}

void TfrmImage::ShowRegionProperties(TCaBaseShape* AShape)
{
    ShowRegionShapeProperties(AShape, true);
}

void TfrmImage::ShowSelectedComponentsProperties(const TCaShapeRefList* AShapes)
{
    TCaImageMediator& m = CaImageMediator();
    TCaBluePrint* page = m.GetCurBluePrint();
    if (!AShapes || !page)
        return;
    TfrmEditeComps dialog(this);
    // A copy, so the loop below runs over the same shapes the dialog was given even if the
    // selection changes meanwhile.
    const TCaShapeRefList shapes = page->CurSelectedShapeList();
    if (!dialog.InitData(m.GetDataObj(), shapes))
        return;
    TImageModalGuard guard(*this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString loopIDPath = dialog.GetCompLoopIDPath();
    // Each shape is edited on its own, while the loop check and the calculation are done once for
    // all of them.
    for (TCaBaseShape* shape : shapes)
        ApplyBulkEdit(shape, dialog.GetIsNameChange(), dialog.GetIsLoopChange(), dialog.GetCompName(), loopIDPath);
    m.ReCheckPrjLoop();
    m.CalcProject();
}

// Writes the new name or loop to the shape's component and to those of its risers that bore the
// same name. Only the parts flagged as changed are touched; a shape without a component is passed
// over.
void TfrmImage::ApplyBulkEdit(TCaBaseShape* AShape, bool AIsNameChange, bool AIsLoopChange, const QString& ACompName,
                              const QString& ALoopIDPath)
{
    TCaProject* prj = CaImageMediator().GetDataObj();
    // Asked once per selected shape: the remembered casts, not a dynamic_cast each.
    auto* digitizer = Supports<ICaDigitizerShape>(AShape);
    if (!prj || !digitizer)
        return;
    auto* comp = Supports<TCaComponent>(prj->FindItemByIDPath(digitizer->GetComponentIdPath()));
    if (!comp)
        return;
    // The old name only matters to the risers, which most components have none of.
    const QString oldName = comp->GetVerticalSubCompList().isEmpty() ? QString() : Trim(comp->GetName());
    // From here on the component may bear the new name, which is why the old one was taken first.
    if (AIsNameChange)
        comp->SetName(ACompName);
    if (AIsLoopChange)
        comp->SetLoopIDPath(ALoopIDPath);
    for (const QString& path : comp->GetVerticalSubCompList()) {
        auto* sub = dynamic_cast<TCaComponent*>(prj->FindItemByIDPath(path));
        // A riser with a name of its own is left alone, for the loop as well as the name. If the
        // old name was "A1 ", a riser "A1" follows because blanks at the ends are trimmed, and
        // "A2" does not.
        if (!sub || Trim(sub->GetName()) != oldName)
            continue;
        if (AIsNameChange) {
            sub->SetName(ACompName);
            sub->ReGetResvlen();
        }
        if (AIsLoopChange)
            sub->SetLoopIDPath(ALoopIDPath);
    }
    // The template's results and the summary line follow the set, which only a new name changes,
    // and a system number only where it is one of the summary's characteristics.
    bool refile = AIsNameChange;
    // With only the loop changed, the two parameters are looked up in turn. The first that is a
    // summary characteristic sets refile and stops the second lookup; a missing one leaves it
    // false. After a name change neither is looked up.
    for (const QString& code : {ParamCodeSysNumber, ParamCodeLoop})
        if (TCaCompParam* param = AIsLoopChange && !refile ? comp->GetParamList()->GetItemByCode(code) : nullptr)
            refile = param->GetIsSumCharacter();
    auto* set = refile ? dynamic_cast<TCaComponentSet*>(comp->GetComponentSet()) : nullptr;
    if (set) {
        // Without a current template there are no result parameters to take over, so the summary
        // is left as it is too.
        if (TCaTemplateComponent* temp = set->GetCurrentTemplate()) {
            QList<TObject*> results;
            temp->GetParamList()->GetParamlistByGroup(QStringLiteral("计算结果"), &results, false);
            comp->UpdateParamList(results);
            comp->UpdateCompSummary(true, true);
        }
    }
    // The notice upwards passes everything the one downwards would, besides the owner and risers.
    comp->Notify(comp, upMsg);
}

// The order decides what a double click means: it first finishes a drawing in progress, and only
// when nothing is being drawn does it open properties.
void TfrmImage::DoubleClickAction()
{
    TCaImageMediator& m = CaImageMediator();
    HideCompHint();
    if (m.GetOpFunc() == opShear || m.GetInDrawing()) {
        StopDrawing(true);
        m.CalcProject();
        return;
    }
    // The region has to be finished before its dialog opens, as the dialog works on the current
    // shape.
    if (m.InDrawingRegionShape()) {
        StopDrawing(true);
        ShowRegionShapeProperties(m.GetCurBaseShape(), false);
        return;
    }
    // With several shapes selected it is not clear which one is meant, so nothing opens.
    if (m.IsMutiSelected())
        return;
    // The first test that holds wins: label, note, then shape. Zooming is left for a double click
    // that met none of them.
    if (m.AllowShowLabelProperty())
        ShowNoteEditDialog(m.GetPickNote(), true);
    else if (m.AllowShowNoteProperty())
        ShowNoteEditDialog(m.GetPickNote(), false);
    else if (m.AllowShowShapeProperty(m.GetCurBaseShape()))
        ShowShapeProperties(m.GetCurBaseShape());
    else if (FImageGoogleMode)
        ZoomToActualSize();
}

void TfrmImage::actVerticalLengthExecute()
{
    TCaImageMediator& m = CaImageMediator();
    TCaBaseShape* shape = m.GetCurBaseShape();
    // The current shape comes first, and the selected one is used only when there is none.
    if (!shape)
        shape = m.GetSelectBaseShape();
    if (dynamic_cast<TCaDigitizerShape*>(shape))
        ShowVerticalPipe(shape);
}

void TfrmImage::ShowVerticalPipe(TCaBaseShape* ABaseShape)
{
    TCaImageMediator& m = CaImageMediator();
    if (!ABaseShape || !m.AllowSetVerticalLength(ABaseShape))
        return;
    TCaPointList* points = ABaseShape->GetPointList();
    // A shape with a single point is tied to that point; a longer one uses the place where it was
    // last picked, which may be missing.
    TCaPoint* breakPoint = points && points->Count() == 1 ? points->GetPoint(0) : ABaseShape->GetLastPickPoint();
    const TCaShapeRefList pipes = m.PickAllPipeShape(ABaseShape, breakPoint);
    TCaComponent* comp = m.GetCaComponent(ABaseShape);
    // Existing risers are reason enough to open the dialog even when no pipe is connected; the
    // message appears only if both are lacking.
    if (pipes.empty() && comp && !comp->HasVerticalSubItem()) {
        MessageDlg(QStringLiteral("没有与当前构件设备相连的垂直立管或相连水平管线不能生成垂直立管！"), mtInformation, {mbOK});
        return;
    }
    TfrmVerticalPipe dialog(this);
    const std::vector<TObject*> pipeList(pipes.begin(), pipes.end());
    // Without a break point the dialog gets (0, 0).
    const QPointF point = breakPoint ? QPointF(breakPoint->GetX(), breakPoint->GetY()) : QPointF();
    if (!dialog.InitData(m.GetDataObj(), ABaseShape, point, pipeList, &m, FCaImageProxy.get()))
        return;
    TImageModalGuard guard(*this);
    // Counted after InitData has filled the table and before the user can change it.
    const int rows = dialog.zqgParamExpr->rowCount();
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Added or removed rows empty the undo list: 3 rows before and 4 after clear it, while edits
    // that leave 3 rows keep it.
    if (dialog.zqgParamExpr->rowCount() != rows)
        TCaUndoCommandList::GetInstance().Clear();
    m.CalcProject();
}

// The project is recalculated here only when the dialog was open and then cancelled, after its
// changes were rolled back. An accepted one has already notified the observers.
void TfrmImage::ShowNoteComponentProperties(TCaSectionShape* ASectionShape)
{
    TCaImageMediator& m = CaImageMediator();
    bool opened = false;
    if (!RunNoteShapeDialog(ASectionShape, dynamic_cast<TCaDigitizerShape*>(m.GetCurBaseShape()), opened) && opened)
        m.CalcProject();
}

// For a note just drawn, cancelling the dialog also takes the shape away again. If the dialog
// could not open, the shape stays.
void TfrmImage::ShowNewNoteShapeProperties()
{
    TCaImageMediator& m = CaImageMediator();
    auto* shape = dynamic_cast<TCaDigitizerShape*>(m.GetCurBaseShape());
    if (!shape || !IsLoadedBitmap() || !m.GetCurBluePrint())
        return;
    bool opened = false;
    if (RunNoteShapeDialog(m.GetSectionShape(shape), shape, opened) || !opened)
        return;
    CancelShape(shape);
    m.CalcProject();
}

// False has two meanings, not opened and cancelled; AOpened tells the callers which, because only
// a cancelled dialog needs work afterwards.
bool TfrmImage::RunNoteShapeDialog(TCaSectionShape* ASectionShape, TCaDigitizerShape* AShape, bool& AOpened)
{
    AOpened = false;
    TCaProject* prj = CaImageMediator().GetDataObj();
    if (!prj || !ASectionShape)
        return false;
    TfrmNoteShapeProperties dialog(this);
    auto* comp = dynamic_cast<TCaComponent*>(ASectionShape->GetOwnerComponent());
    // A null component is passed on to InitData, and both calls must succeed before the dialog
    // counts as opened.
    if (!dialog.InitData(comp, prj) || !dialog.InitNoteShape(AShape))
        return false;
    AOpened = true;
    TImageModalGuard guard(*this);
    if (dialog.exec() == QDialog::Accepted) {
        prj->NotifyObservers(this);
        return true;
    }
    // Undoes what the dialog changed before the callers recalculate.
    dialog.CancelRollBack();
    return false;
}

// Opens only while the view is idle: no pick mode, no drawing and no command under way.
void TfrmImage::ShowWiringSituation(TCaBaseShape* AShape)
{
    TCaImageMediator& m = CaImageMediator();
    if (!AShape || m.GetPickupMetafileState() != pmNone || m.GetInDrawing() || m.GetCommand())
        return;
    TfrmShowLineComp dialog(this);
    if (!dialog.InitData(GetAllLineUponShape(m, AShape), this))
        return;
    // The dialog locates the lines itself; it only ever closes with its exit button.
    dialog.exec();
}
