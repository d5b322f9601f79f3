// Starting notes, the built-in note and virtual-pipe sets, continuing a component, sections
// and regions, the note-component rectangle, shadow placements and shadows turned into
// components.
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaShadowShape.h"
#include "BusiModel/shapes/unCaShapeNote.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmContinueWith.h"
#include "Drawing/view/fmImage.h"
#include "Forms/component_forms/unFrmComponentDialogs.h"
#include "Forms/component_forms/unFrmCurSysLoop.h"
#include <cmath>

namespace {

const QString KOther = QStringLiteral("其它");

// The built-in set of that name in speciality "其它", made on first use.
TCaComponentSet* BuiltInSet(TCaProject* APrj, const QString& AName, TDigitizerType AType, TColor AColor, bool ANote)
{
    // Null comes back when the project has no list of this type, or when the list refuses the new
    // set below. Both callers give up on null.
    auto* sets = dynamic_cast<TCaComponentSetList*>(APrj->GetComponentSetList());
    if (!sets)
        return nullptr;
    // An existing set is returned as it is; the type, colour and note flag matter only when the
    // set is first made.
    if (TCaComponentSet* found = sets->FindItemByNameAndSpec(AName, KOther))
        return found;
    auto set = std::make_unique<TCaComponentSet>();
    set->SetOwner(sets);
    auto temp = std::make_unique<TCaTemplateComponent>();
    temp->SetName(AName);
    // The flag selects the parameters of the template: those of a note, or those of a virtual
    // pipe.
    if (ANote)
        temp->GetParamList()->InitNoteCompParam();
    else
        temp->GetParamList()->InitVirtualPipeParam();
    // The set owns the template from here on, and temp is empty after the move.
    set->AddTemplateComponent(std::move(temp));
    set->SetName(AName);
    set->SetCompColor(AColor);
    set->SetDigitizerType(AType);
    set->SetCompSpec(KOther);
    set->SetCompCategory(KOther);
    set->SetCompSubClass(KOther);
    TCaComponentSet* raw = set.get();
    // Ownership passes to the list only when Add gives an index of 0 or more. On a negative index
    // the unique_ptr still holds the set and deletes it on return; after success it must be
    // released, or the set would be deleted while the list still holds it.
    if (sets->Add(raw) < 0)
        return nullptr;
    (void)set.release();
    APrj->GetCompBusiType()->AddCompSubClass(KOther, KOther, KOther);
    return raw;
}

} // namespace

// Shared last step of the methods that start a component from a set. Either panel may be absent.
void TfrmImage::ActivateAndRefreshPanes()
{
    SetCurrentActiveForm(this);
    if (FPageForm)
        FPageForm->UpdateFrm();
    if (FComponentSetForm)
        FComponentSetForm->UpdateFrm();
}

void TfrmImage::CreateNote()
{
    if (!IsLoadedBitmap())
        return;
    TCaImageMediator& m = CaImageMediator();
    // The project is marked as changed as soon as note creation starts, before the note's
    // rectangle is drawn.
    m.StartCreateNote();
    if (TCaProject* prj = m.GetDataObj())
        prj->SetDirty(true);
}

void TfrmImage::FinishCreateNote(int X, int Y)
{
    // The release point is converted from mouse to page coordinates, while FBitMapX and FBitMapY
    // are used without conversion as the other corner. Truncation goes towards zero: 12.9 becomes
    // 12 and -3.7 becomes -3.
    const int x2 = int(std::trunc(FCaImageProxy->MouseToBluePrintPointX(float(X))));
    const int y2 = int(std::trunc(FCaImageProxy->MouseToBluePrintPointY(float(Y))));
    // Without an edit hook the stand-by callback accepts every note, so the note is made without
    // asking.
    const TCreateNoteCallBack accept = OnEditNewNote ? OnEditNewNote : TCreateNoteCallBack([](TCaNote*) { return true; });
    if (FCaImageProxy->CreateNewNote(int(std::trunc(FBitMapX)), int(std::trunc(FBitMapY)), x2, y2, accept) && FPageForm)
        FPageForm->UpdateFrm();
}

void TfrmImage::CreateNoteComponent(TDigitizerType AComponentType)
{
    TCaImageMediator& m = CaImageMediator();
    TCaProject* prj = m.GetDataObj();
    if (AComponentType != tdtNote || !prj || !m.GetCurBluePrint())
        return;
    // The running drawing is stopped before the current set is changed, so that it ends under the
    // set it was begun with.
    StopDrawing(false);
    TCaComponentSet* set = BuiltInSet(prj, QStringLiteral("便签构件"), tdtNote, clYellow, true);
    if (!set)
        return;
    // The cast cannot give null here: BuiltInSet makes the same cast on the same list and returns
    // a set only when it succeeds.
    dynamic_cast<TCaComponentSetList*>(prj->GetComponentSetList())->SetCurrentCompSet(set);
    CreateNewComponent(true);
    ActivateAndRefreshPanes();
}

void TfrmImage::CreateVirtualPipeComponent()
{
    TCaImageMediator& m = CaImageMediator();
    TCaProject* prj = m.GetDataObj();
    if (!prj || !m.GetCurBluePrint())
        return;
    StopDrawing(false);
    TCaComponentSet* set = BuiltInSet(prj, QStringLiteral("虚拟管道"), tdtLines, clRed, false);
    if (!set)
        return;
    dynamic_cast<TCaComponentSetList*>(prj->GetComponentSetList())->SetCurrentCompSet(set);
    // With false, CreateNewComponent does not send its own assistant notification; the call below
    // sends one with false instead.
    CreateNewComponent(false);
    m.NotifyAssitantFrm(false);
    ActivateAndRefreshPanes();
}

// Gives the current note shape its rectangle from the drag that began at FBitMapX, FBitMapY. True
// means that the location was set.
bool TfrmImage::FitNoteShape(int X, int Y)
{
    TCaImageMediator& m = CaImageMediator();
    TCaBaseShape* shape = m.GetCurBaseShape();
    if (!shape)
        return false;
    auto* digitizer = dynamic_cast<TCaDigitizerShape*>(shape);
    auto* note = digitizer ? dynamic_cast<TCaShapeNote*>(digitizer->ShapeGraphic()) : nullptr;
    if (!note) {
        // A current shape that is not a note is cancelled here, whereas a drag that is too small
        // leaves the shape as it was.
        CancelShape(shape);
        return false;
    }
    const TGPointF up = ScreenToDrawing(X, Y);
    // Sorting the corners lets the drag run in any direction.
    const double left = std::min(FBitMapX, up.x);
    const double right = std::max(FBitMapX, up.x);
    const double top = std::min(FBitMapY, up.y);
    const double bottom = std::max(FBitMapY, up.y);
    const double noteScale = TCaShapeNote::GetNoteScale(FCaImageProxy->GetScale());
    // The size is measured on the screen and then divided by the note scale, while the centre
    // stays in drawing coordinates. A drag of 200 by 100 pixels at note scale 2 gives 100 by 50;
    // around a centre of (300, 200) the note covers 250 to 350 and 175 to 225.
    const QPoint topLeft = DrawingToScreen(left, top);
    const QPoint bottomRight = DrawingToScreen(right, bottom);
    double width = bottomRight.x() - topLeft.x();
    double height = bottomRight.y() - topLeft.y();
    if (noteScale > 0) {
        width /= noteScale;
        height /= noteScale;
    }
    // The limit applies to the divided size: 40 pixels at note scale 2 come to 20 and are refused.
    if (width <= 20 || height <= 20)
        return false;
    const double cx = (left + right) / 2;
    const double cy = (top + bottom) / 2;
    const double l = cx - width / 2;
    const double t = cy - height / 2;
    note->SetLocation(TFloatRect{float(l), float(t), float(l + width), float(t + height)});
    return true;
}

void TfrmImage::PicDigitizerExecute()
{
    TCaImageMediator& m = CaImageMediator();
    auto* shape = dynamic_cast<TCaDigitizerShape*>(m.GetCurBaseShape());
    // A point shape of a slanted component is finished through PauseDrawing, which starts the next
    // one. In other cases picking starts, provided there is a current component and no drawing is
    // running.
    ICaComponent* comp = shape ? shape->GetOwnerComponentIntf() : nullptr;
    if (shape && m.IsShapePoint(shape) && comp && comp->GetIsSlantComp())
        PauseDrawing();
    else if (m.GetCurCaComponet() && !m.GetInDrawing())
        m.StartPicDigitizer();
    SetCurrentActiveForm(this);
}

void TfrmImage::actNewSectionExecute()
{
    CaImageMediator().StartNewSection();
    SetCurrentActiveForm(this);
}

void TfrmImage::actSubstractSectionExecute()
{
    CaImageMediator().StartSubstractSection();
    SetCurrentActiveForm(this);
}

void TfrmImage::actNewRegionShapeExecute()
{
    CaImageMediator().StartRegionShape();
    SetCurrentActiveForm(this);
}

void TfrmImage::actContinueWithExecute()
{
    TCaImageMediator& m = CaImageMediator();
    TCaProject* prj = m.GetDataObj();
    if (!prj || !m.GetCurBluePrint())
        return;
    auto dialog = std::make_unique<TfrmContinueWith>(this);
    // InitData can refuse, and then no dialog appears. This comes before BeforeModalDialog, so
    // that call stays paired with AfterModalDialog.
    if (!dialog->InitData(prj))
        return;
    BeforeModalDialog();
    const int result = dialog->exec();
    AfterModalDialog();
    // Accepting without a selected component does nothing.
    if (result == QDialog::Accepted && dialog->GetCurSelect())
        ContinueWith(dialog->GetCurSelect());
}

void TfrmImage::ContinueWith(TCaComponent* AComponent)
{
    TCaImageMediator& m = CaImageMediator();
    TCaProject* prj = m.GetDataObj();
    TCaBluePrint* page = m.GetCurBluePrint();
    if (!prj || !page || !AComponent)
        return;
    TCaComponentList* comps = prj->GetCaComponentList();
    // The list holds the top-level components, so a negative index marks a sub-component.
    if (comps->IndexOf(AComponent) < 0) {
        // A sub-component goes on as a top-level copy of its own.
        TCaComponent* copy = m.CreateCaComponent(prj, page, AComponent);
        if (!copy)
            return;
        m.AddCompTypeToProject(prj, copy);
        TfrmZudProperties properties(this);
        // The dialog's result is not looked at: the copy is continued whether the user accepts or
        // cancels the properties.
        if (properties.InitData(copy)) {
            BeforeModalDialog();
            properties.exec();
            AfterModalDialog();
        }
        AComponent = copy;
    }
    m.ContinueWithComponent(AComponent);
    SetCurrentActiveForm(this);
    if (FPageForm)
        FPageForm->UpdateFrm();
}

void TfrmImage::PlaceShadowAt(int X, int Y)
{
    const double x = std::trunc(FCaImageProxy->MouseToBluePrintPointX(float(X)));
    const double y = std::trunc(FCaImageProxy->MouseToBluePrintPointY(float(Y)));
    CaImageMediator().CreateShadowShape(x, y);
}

void TfrmImage::actChangeToDigitizerExecute()
{
    TCaImageMediator& m = CaImageMediator();
    TCaBluePrint* page = m.GetCurBluePrint();
    if (!page)
        return;
    // Converting creates new shapes and changes the current one, so the shadows are taken from a
    // local list and removed only after the loop. A shadow that could not be converted stays on
    // the page.
    const TCaShapeRefList selected = page->CurSelectedShadowShapeList();
    std::vector<TCaBaseShape*> converted;
    for (TCaBaseShape* shape : selected)
        if (auto* shadow = dynamic_cast<TCaShadowShape*>(shape); shadow && ShadowToComponent(shadow))
            converted.push_back(shadow);
    for (auto it = converted.rbegin(); it != converted.rend(); ++it)
        page->RemoveShape(*it);
    m.CalcProject();
}

bool TfrmImage::ShadowToComponent(TCaShadowShape* AShadow)
{
    TCaImageMediator& m = CaImageMediator();
    // The shadow leads to its template shape, that shape to its component, and the component's
    // shape to the set. If a link is missing, nothing has been changed yet and the shadow is kept.
    auto* templet = dynamic_cast<TCaDigitizerShape*>(AShadow->GetShadowShapeTemplet());
    auto* source = templet ? dynamic_cast<TCaComponent*>(templet->GetOwnerComponent()) : nullptr;
    TCaComponentSet* set = source ? m.GetComponentSet(templet) : nullptr;
    if (!set || !m.GetDataObj() || !m.GetCurBluePrint())
        return false;
    // NewComponent builds from the current set, so the template's set has to be selected first. It
    // stays the current set afterwards.
    m.SetCurComponentSet(set);
    QString msg;
    if (!m.NewComponent(msg)) {
        if (!msg.isEmpty())
            MessageDlg(msg, mtWarning, MsgDlgButtons({mbOK}));
        return false;
    }
    // NewComponent hands back no object; the new shape is picked up as the controller's current
    // shape.
    auto* shape = dynamic_cast<TCaDigitizerShape*>(m.GetCurBaseShape());
    auto* comp = shape ? dynamic_cast<TCaComponent*>(shape->GetOwnerComponent()) : nullptr;
    if (!comp)
        return false;
    // The new component takes its points from the shadow and its parameters from the template's
    // component. Calc comes last because it needs both, along with the updated region shapes.
    shape->GetPointList()->Assign(AShadow->GetPointList());
    comp->GetParamList()->Assign(source->GetParamList());
    comp->UpdateCompRegionShapeList();
    comp->Calc();
    return true;
}

void TfrmImage::SetCurLoopForm(TfrmCurSysLoop* AForm)
{
    // The previous form loses its hook first, so it can no longer pause this view. Passing the
    // same form again clears the hook and sets it anew.
    if (FCurSysLoop)
        FCurSysLoop->OnSetPauseDrawState = nullptr;
    FCurSysLoop = AForm;
    // The hook holds a QPointer instead of a plain this, so a form that outlives the view calls
    // nothing.
    if (AForm)
        AForm->OnSetPauseDrawState = [view = QPointer<TfrmImage>(this)] {
            if (view)
                view->PauseDrawing();
        };
}

bool TfrmImage::GetIsUseLineLoop() { return FCurSysLoop && FCurSysLoop->GetIsUseLineLoop(); }

TfrmCurSysLoop* TfrmImage::CurSysLoop() const { return FCurSysLoop.data(); }
