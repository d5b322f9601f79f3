// "汇总为便签构件": the marked lines' total placed on a blueprint as a note component whose new
// sub-component carries it.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unObjectList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/quantities/forms/unFrmCompSubtotal.h"
#include "BusiModel/quantities/forms/unFrmSumAsNoteComp.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaShapeNote.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include "Drawing/controller/unCaImageMediator.h"
#include <cmath>

namespace {
// Sums the marked report lines into one quantity and places it on a blueprint as a note.
// actCustomSumExecute collects the page, name and total from a dialog and passes them to
// PlaceSumNote, which switches to the page and draws the note by sending the view a button press
// and release. Between the two, LinkSumNote hangs a sub-component with the quantity under the new
// note. The steps share the mediator's current base shape, so their order matters.
const QString NoteSetName = QStringLiteral("便签构件");
const QString NoteSetSpec = QStringLiteral("其它");

TCaComponentSetList* SetsOf(TCaProject* AProject)
{
    return AProject ? dynamic_cast<TCaComponentSetList*>(AProject->GetComponentSetList()) : nullptr;
}

// Re-enables the window however the page change ends.
struct TDisabledWindow {
    QWidget* Window;
    explicit TDisabledWindow(QWidget* AWindow) : Window(AWindow) { Window->setEnabled(false); }
    // Enables the window unconditionally; it does not restore an earlier disabled state.
    ~TDisabledWindow() { Window->setEnabled(true); }
};
} // namespace

void TfrmCompSubtotal::actCustomSumExecute()
{
    if (!FCaProject)
        return;
    TfrmSumAsNoteComp dialog(this);
    // A false result ends the action before the dialog is shown, so nothing in the project is
    // touched.
    if (!dialog.InitData(FCaProject, MarkedNodes()))
        return;
    if (dialog.exec() != QDialog::Accepted)
        return;
    PlaceSumNote(dialog.SelectedBluePrintID(), dialog.ComponentName(), dialog.TotalQty());
}

// Collects the screen start of each note on the named blueprint, then walks the diagonal until a
// point matches none of them. With notes starting at (0, 0) and (10, 10) the result is (20, 20).
// The match is exact, so a note starting at (3, 3) does not block (0, 0). Without a note set or an
// image proxy the answer is (0, 0).
QPoint TfrmCompSubtotal::FreeNotePoint(const QString& ABluePrintName) const
{
    QPoint candidate(0, 0);
    TCaComponentSetList* sets = SetsOf(FCaProject);
    TCaComponentSet* notes = sets ? sets->FindItemByNameAndSpec(NoteSetName, NoteSetSpec) : nullptr;
    TCaImageProxy* proxy = TCaImageMediator::GetInstance().GetImageProxy();
    if (!notes || !proxy)
        return candidate;
    const double scale = proxy->GetScale();
    std::vector<QPoint> taken;
    for (int i = 0; i < notes->Count(); ++i) {
        auto* comp = dynamic_cast<TCaComponent*>(notes->GetItem(i));
        if (!comp || comp->GetBluePrintNameStr() != ABluePrintName)
            continue;
        TObjectList shapes(false);
        comp->GetShapeList(&shapes);
        for (int s = 0; s < shapes.Count(); ++s) {
            auto* shape = dynamic_cast<TCaDigitizerShape*>(shapes.Items(s));
            auto* note = shape ? dynamic_cast<TCaShapeNote*>(shape->ShapeGraphic()) : nullptr;
            if (!note)
                continue;
            // The box as the view draws it at this scale: where the note starts on screen.
            const TFloatRect box = note->GetShapeRegionWithMagnification(scale);
            // The box and the original offset are scaled, while the view offset is already in
            // screen units: Left 50, scale 2, view offset 5 and original offset 10 give 50 * 2 + 5
            // + 10 * 2 = 125.
            taken.emplace_back(int(std::lround(box.Left * scale + proxy->GetOffsetHorz() + proxy->GetOriOffsetX() * scale)),
                               int(std::trunc(box.Top * scale + proxy->GetOffsetVert() + proxy->GetOriOffsetY() * scale)));
        }
    }
    // Each step moves past one note, so the walk ends after at most as many steps as notes.
    for (size_t step = 0; step <= taken.size(); ++step) {
        if (std::find(taken.begin(), taken.end(), candidate) == taken.end())
            break;
        candidate += QPoint(10, 10);
    }
    return candidate;
}

// Works on the mediator's current base shape, so the note must already have been started by the
// button press. If that shape has no component, nothing is linked.
void TfrmCompSubtotal::LinkSumNote(const QString& AName, const QString& AQty)
{
    TCaImageMediator& mediator = TCaImageMediator::GetInstance();
    auto* shape = dynamic_cast<TCaDigitizerShape*>(mediator.GetCurBaseShape());
    TCaComponent* note = shape ? mediator.GetCaComponent(shape) : nullptr;
    TCaComponentSetList* sets = SetsOf(FCaProject);
    if (!note || !sets)
        return;
    // Sets are matched by name and the note's spec, so a second sum with the same name and spec
    // adds its component to the existing set.
    TCaComponentSet* set = sets->FindItemByNameAndSpec(AName, note->GetCompSpec());
    if (!set) {
        auto made = std::make_unique<TCaComponentSet>();
        made->SetName(AName);
        made->SetOwner(sets);
        made->Clear();
        made->SetCompSpec(note->GetCompSpec());
        made->SetCompCategory(note->GetCompCategory());
        made->SetCompSubClass(note->GetCompSubClass());
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->GetParamList()->InitCompParam();
        temp->SetDigitizerType(tdtNone);
        temp->SetName(AName);
        made->AddTemplateComponent(std::move(temp));
        set = made.get();
        // The list holds the set once Add succeeds, and only then is the pointer released; on a
        // negative result the unique_ptr still deletes it.
        if (sets->Add(set) < 0)
            return;
        (void)made.release();
    }
    std::unique_ptr<TCaBaseItem> item = set->CreateComponent();
    auto* sub = dynamic_cast<TCaComponent*>(item.get());
    if (!sub)
        return;
    sub->GetParamList()->SetParamExpr(QStringLiteral("工程量"), AQty);
    sub->SetOwner(note);
    // Same handover as for the set: a refused sub-component is destroyed with item, and the note's
    // text stays as it was.
    if (note->Add(sub) < 0)
        return;
    (void)item.release();
    if (auto* graphic = dynamic_cast<TCaDigitizerShapeGraphic*>(shape->ShapeGraphic()))
        if (auto* data = dynamic_cast<TCaNoteShapeData*>(graphic->GetExtendShapeData()))
            data->SetReadOnlyText(AName + QLatin1Char('(') + AQty + QLatin1Char(')'));
}

void TfrmCompSubtotal::PlaceSumNote(const QString& ABluePrintID, const QString& AName, const QString& AQty)
{
    ICaNoteImageForm* view = NoteImageForm();
    auto* pages = FCaProject ? dynamic_cast<TCaBluePrintList*>(FCaProject->GetBluePrintList()) : nullptr;
    if (!view || !pages)
        return;
    view->SetCurrentActiveForm();
    TCaBluePrint* page = nullptr;
    for (int i = 0; i < pages->Count() && !page; ++i)
        if (pages->GetBluePrint(i) && pages->GetBluePrint(i)->GetID() == ABluePrintID)
            page = pages->GetBluePrint(i);
    if (!page)
        return;
    // The switch is skipped when the page is already current. Otherwise the window stays disabled
    // until this block is left, including by the early return after a failed load.
    if (pages->GetCurrentID() != ABluePrintID) {
        TDisabledWindow disabled(window());
        pages->SetCurrentID(ABluePrintID);
        pages->ClearSelectState();
        page->SetSelected(true);
        if (!view->LoadBluePrint(page))
            return;
    }
    view->CreateNoteComponent();
    // Taken after the page is loaded, because the point depends on the proxy's scale and offsets.
    // The page was found by its ID, but notes are matched by its name.
    const QPoint at = FreeNotePoint(page->GetName());
    view->ImageLeftButtonDown(at.x(), at.y());
    // Must stand between press and release: it needs the shape that is current after the press.
    LinkSumNote(AName, AQty);
    TCaImageMediator& mediator = TCaImageMediator::GetInstance();
    int size = 100;
    if (auto* shape = dynamic_cast<TCaDigitizerShape*>(mediator.GetCurBaseShape()))
        if (dynamic_cast<TCaShapeNote*>(shape->ShapeGraphic()))
            size = qMax(1, int(std::trunc(TCaShapeNote::GetNoteScale(mediator.GetImageScale()) * 100)));
    view->ImageLeftButtonUp(at.x() + size, at.y() + size);
}
