// The keyboard of the drawing view: the fixed keys, the configurable short keys of the drawing
// settings, and the keys the current command receives.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "Drawing/controller/base/unCaBaseCommand.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/view/fmImage.h"
#include "Platform/unShortCut.h"
#include <QAction>
#include <QKeyEvent>

namespace {

constexpr int ScrollStep = 10;

// True for Ctrl without Shift or Alt; other flags in the state are masked out and do not matter.
bool IsOnlyCtrl(TShiftState Shift) { return (Shift & (ssShift | ssAlt | ssCtrl)) == ssCtrl; }

} // namespace

// Splits one Qt event into a key down and, for printable text, a key press, in that order. The
// press follows even when the key down was handled.
void TfrmImage::ImageKeyDown(QKeyEvent* AEvent)
{
    quint16 key = platform::VirtualKeyOf(*AEvent);
    const TShiftState shift = platform::KeyShiftStateOf(*AEvent);
    // A key without a virtual code skips the key down, but its text can still reach the command.
    if (key != 0)
        ImageKeyDown(key, shift);
    const QString text = AEvent->text();
    // Control characters, such as the one Ctrl+C produces, and text of several characters are not
    // passed on.
    if (text.size() == 1 && text.at(0).isPrint()) {
        QChar ch = text.at(0);
        ImageKeyPress(ch);
    }
}

void TfrmImage::ImageKeyUp(QKeyEvent* AEvent)
{
    // A held key repeats as release and press pairs; only the real release counts.
    if (AEvent->isAutoRepeat())
        return;
    // Unlike a press, a release goes on even with key 0, because it also ends the magnifier and
    // redraws.
    quint16 key = platform::VirtualKeyOf(*AEvent);
    ImageKeyUp(key, platform::KeyShiftStateOf(*AEvent));
}

// The finished check must follow each key passed on, as the key may have been the one that ended
// the command.
void TfrmImage::ForwardKeyDown(quint16& Key, TShiftState Shift)
{
    if (TCaBaseCommand* command = CaImageMediator().GetCommand()) {
        command->KeyDown(Key, Shift);
        DropFinishedCommand();
    }
}

// Keys are tried in a fixed order: the slant command, the Ctrl keys, Escape and Delete, the short
// keys, the current command and last the direction key. The first taker ends the search, so moving
// a block changes which meaning of a key wins.
void TfrmImage::ImageKeyDown(quint16& Key, TShiftState Shift)
{
    TCaImageMediator& m = CaImageMediator();
    if (!m.GetCurBluePrint() || !FCanOperComp)
        return;
    TCaBaseShape* const shape = m.GetCurBaseShape();
    // This command receives every key, so even Escape and Delete do not have their usual effect
    // while it runs.
    if (TCaBaseCommand* command = m.GetCommand();
        command && command->ClassName() == QLatin1String("TCaDisposeSlantComponentCommand")) {
        ForwardKeyDown(Key, Shift);
        return;
    }
    // With no shape that may be copied, or during a patch copy, Ctrl+C starts the word pick on the
    // CAD drawing instead.
    if (IsOnlyCtrl(Shift) && Key == 'C') {
        if (m.AllowCopyShape(shape) && m.GetOpFunc() != opPatchCopy)
            Action(QStringLiteral("actCopy"))->trigger();
        else
            FCaImageCADOper->SetPickCADWordCommand(true);
        return;
    }
    // The key is used up even when pasting is not allowed, so it reaches neither the short keys
    // nor the command.
    if (IsOnlyCtrl(Shift) && Key == 'V') {
        if (m.AllowPasteShape(shape) && m.GetOpFunc() != opPatchCopy && IsClipboardReady() && !m.GetInDrawing())
            Action(QStringLiteral("actPaste"))->trigger();
        return;
    }
    if (IsOnlyCtrl(Shift) && Key == 'A') {
        Action(QStringLiteral("actSelectAll"))->trigger();
        return;
    }
    if (IsOnlyCtrl(Shift) && Key == 'F') {
        actLookupTextExecute();
        return;
    }
    // A drawing in progress is stopped, otherwise the mediator is cleared; picking ends in both
    // cases. The current command is not sent the key.
    if (Key == platform::vkEscape) {
        if (m.GetInDrawing())
            StopDrawing(false);
        else
            m.Clear();
        FCaImageCADOper->StopPicking();
        ClearPickState();
        RefreshView();
        return;
    }
    if (Key == platform::vkDelete) {
        // The shape-locate command stays; any other command ends before the deletion.
        const auto dropCommand = [&m] { m.ClearCurCommand(); };
        // The narrowest target goes first: a point, then a section or selected object, then a
        // note. The command is dropped only when something will be deleted, and only the note
        // branch reports the data change here.
        if (m.AllowDeletePoint()) {
            dropCommand();
            Action(QStringLiteral("actDeletePoint"))->trigger();
        } else if (m.AllowDeleteSection(shape) || m.AllowDeleteSelectedObject(shape)) {
            dropCommand();
            DeleteSelectedObjects();
        } else if (m.AllowDeleteSelectedNote(shape)) {
            dropCommand();
            DeleteSelectedObjects();
            m.ProjectDataChanged();
        }
        return;
    }
    TShortKey* keys = TCaDrawSetting::GetInstance().GetShortKey();
    // There is no return here: the key held for snapping can also run a short key or reach the
    // command. ImageKeyUp lifts the hold.
    if (Key != 0 && Key == keys->GetLongPressDigitizerSnap())
        SetHeldSnapKey(Key);
    // Short keys come before the command, so a combination set in the settings never reaches the
    // command.
    const quint16 k = platform::ShortCut(Key, Shift);
    if (RunShortKey(k))
        return;
    if (m.GetCommand()) {
        ForwardKeyDown(Key, Shift);
        return;
    }
    TCaComponentSet* set = m.GetCurCaComponetSet();
    // The direction key is not in RunShortKey's table because it depends on the component set. It
    // gets here only when no command is active, and the switch is followed by a new component.
    if (k != 0 && k == keys->GetDirection() && m.GetInDrawing() && set && set->CanSwitchDirect()) {
        set->SwitchDirect();
        UpdateAllRelativeForm();
        CreateNewComponent(true);
    }
}

// Looks K up in the table of configurable keys and, with ARun, runs the match. True means that the
// key belongs to the table, even if its action found nothing to do, such as a missing bookmark
// action.
bool TfrmImage::RunShortKey(quint16 K, bool ARun)
{
    TCaImageMediator& m = CaImageMediator();
    TCaDrawSetting& settings = TCaDrawSetting::GetInstance();
    TShortKey* keys = settings.GetShortKey();
    const auto save = [&settings] { (void)settings.SaveToStbFile(); };
    // Pairs the getter of a configured key with its action. The getter is called during the
    // search, so a changed setting counts from the next key on.
    struct TRow {
        quint16 (TShortKey::*Field)() const;
        std::function<void()> Run;
    };
    const TRow rows[] = {
        {&TShortKey::GetMagnification, [this] { ShowMagGlass(); }},
        {&TShortKey::GetZoomToFit, [this] { ZoomToFit(); }},
        {&TShortKey::GetZoomIn, [this] { ZoomIn(); }},
        {&TShortKey::GetZoomOut, [this] { ZoomOut(); }},
        {&TShortKey::GetZoom,
         [this, &m] {
             // Without a loaded picture nothing starts, yet the key still counts as taken.
             if (!IsLoadedBitmap())
                 return;
             m.StartMouseZoomImage();
             SetImageCursor(crCrossHairs);
             AnchorUpdate(-1, -1);
         }},
        {&TShortKey::GetScrollUp, [this] { ScrollView(0, ScrollStep); }},
        {&TShortKey::GetScrollDown, [this] { ScrollView(0, -ScrollStep); }},
        {&TShortKey::GetScrollLeft, [this] { ScrollView(ScrollStep, 0); }},
        {&TShortKey::GetScrollRight, [this] { ScrollView(-ScrollStep, 0); }},
        {&TShortKey::GetNewArea, [this] { CreateDigitizerComponent(tdtArea); }},
        {&TShortKey::GetNewLine, [this] { CreateDigitizerComponent(tdtLines); }},
        {&TShortKey::GetNewSegment, [this] { CreateDigitizerComponent(tdtSegment); }},
        {&TShortKey::GetNewPoint, [this] { CreateDigitizerComponent(tdtPoint); }},
        {&TShortKey::GetNewSection, [this] { Action(QStringLiteral("actNewSection"))->trigger(); }},
        {&TShortKey::GetToggleRecord,
         [this, &m] {
             // One key both stops and starts: it stops when the current shape allows it and
             // otherwise begins a new component.
             if (m.AllowStopDrawing(m.GetCurBaseShape()))
                 Action(QStringLiteral("actStop"))->trigger();
             else
                 CreateNewComponent(true);
         }},
        {&TShortKey::GetContinueWith, [] {}},
        {&TShortKey::GetToggleImage,
         [this] { SetCurrentActiveForm(isVisible() && FEstimatingForm ? FEstimatingForm : this); }},
        {&TShortKey::GetCreateBookmark,
         [this] {
             if (FBookmarkNew)
                 FBookmarkNew->trigger();
         }},
        {&TShortKey::GetFindBookmark,
         [this] {
             if (FBookmarkFind)
                 FBookmarkFind->trigger();
         }},
        {&TShortKey::GetNewNote, [this] { CreateNote(); }},
        {&TShortKey::GetDigitizerSnap,
         [&settings, save] {
             // The three toggles for snapping, angle and verifying flip the setting and save the
             // settings at once.
             settings.SetSnapPoint(!settings.GetSnapPoint());
             save();
         }},
        {&TShortKey::GetAngleSnap,
         [&settings, save] {
             settings.SetOrthoLine(!settings.GetOrthoLine());
             save();
         }},
        {&TShortKey::GetVerifyPoint,
         [&settings, save] {
             settings.SetVerifyPoint(!settings.GetVerifyPoint());
             save();
         }},
        {&TShortKey::GetReplaceSize, [this] { ShowReplaceSizePopMenu(); }},
        {&TShortKey::GetPipeCrossing,
         [this] {
             if (CanPipeCrossing())
                 Action(QStringLiteral("actPipeCrossing"))->trigger();
         }},
    };
    // Key 0 is refused before the search, as it would match a short key whose value is 0.
    if (K == 0)
        return false;
    // Rows are compared from the top, so if two settings hold the same key, the upper row wins and
    // the lower one is not reached.
    for (const TRow& row : rows)
        if ((keys->*row.Field)() == K) {
            if (ARun)
                row.Run();
            return true;
        }
    return false;
}

bool TfrmImage::ImageOwnsKey(const QKeyEvent& AEvent)
{
    // The view's own keys win over the window's shortcuts while the image has the focus, so
    // that a short key set to the same key as a window command still does what it says here.
    TCaImageMediator& m = CaImageMediator();
    // These two checks repeat the start of ImageKeyDown and must stay in step with it; otherwise
    // the view would claim keys that it then drops, or leave out keys it handles.
    if (!m.GetCurBluePrint() || !FCanOperComp)
        return false;
    if (TCaBaseCommand* command = m.GetCommand();
        command && command->ClassName() == QLatin1String("TCaDisposeSlantComponentCommand"))
        return true;
    const quint16 key = platform::VirtualKeyOf(AEvent);
    // Passing false only asks whether the key is in the table. The fixed keys, such as Escape or
    // Ctrl+C, are claimed here only if a short key is set to the same combination.
    return key != 0 && RunShortKey(platform::ShortCut(key, platform::KeyShiftStateOf(AEvent)), false);
}

void TfrmImage::ImageKeyPress(QChar& Key)
{
    if (TCaBaseCommand* command = CaImageMediator().GetCommand()) {
        command->KeyPress(Key);
        DropFinishedCommand();
    }
}

void TfrmImage::ImageKeyUp(quint16& Key, TShiftState Shift)
{
    TCaImageMediator& m = CaImageMediator();
    if (!m.GetCurBluePrint() || !FCanOperComp)
        return;
    // Only a shown magnifier is ended: its synthetic click would otherwise reach a drawing.
    if (FHasMagGlass)
        HideMagGlass();
    RefreshView();
    // The key is compared without modifiers, so the hold also ends when Shift or Ctrl changed
    // while it was down.
    if (Key != 0 && Key == TCaDrawSetting::GetInstance().GetShortKey()->GetLongPressDigitizerSnap())
        SetHeldSnapKey(0);
    if (TCaBaseCommand* command = m.GetCommand()) {
        command->KeyUp(Key, Shift);
        DropFinishedCommand();
    }
}

void TfrmImage::ScrollView(int Dx, int Dy)
{
    if (IsLoadedBitmap())
        FCaImageProxy->Scroll(Dx, Dy);
}
