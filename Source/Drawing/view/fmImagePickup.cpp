// The view's side of the CAD pick modes: the entity under the cursor, what each left click
// collects, the rectangle text picks, regions and the duct size text.
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/systems/ui/unFrmLoopAdmin.h"
#include "Drawing/view/fmDistinguishLineName.h"
#include "Drawing/recognition/forms/unFrmDistinguishOption.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/cad/kit/unsgDXFEntities.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/fmMergeDistance.h"
#include "Drawing/view/fmPickMsgLink.h"
#include <QApplication>
#include <algorithm>
#include <cmath>

namespace {

void Inform(const QString& AText) { MessageDlg(AText, mtInformation, MsgDlgButtons({mbOK})); }

bool IsInteger(const QString& AText)
{
    bool ok = false;
    AText.toInt(&ok);
    return ok;
}

// Walks from the proxy to the DXF converter and yields null as soon as one link is absent or the
// base image is not a CAD image, so callers need a single null test.
TsgDXFConverter* ConverterOf(TCaImageProxy* AProxy)
{
    auto* cad = AProxy ? dynamic_cast<TCaCadImage*>(AProxy->GetCaBaseImage()) : nullptr;
    if (!cad || !cad->CadGraphic() || !cad->CadGraphic()->GetCadImg())
        return nullptr;
    return cad->CadGraphic()->GetCadImg()->Converter();
}

} // namespace

bool TfrmImage::GetIsCAD() const { return FCaImageProxy && FCaImageProxy->IsCAD(); }

// Splits the text at a size sign, or failing that at a diameter sign, then strips what surrounds
// the numbers. "SA 800x400(H)" splits into "SA 800" and "400(H)", which are cut to 800 and 400.
// AWidth and AHeight are written on success alone.
bool TfrmImage::ParseDuctSpecText(const QString& AText, int& AWidth, int& AHeight)
{
    QString width, height;
    qsizetype at = -1;
    QString sign;
    // List order decides, not position in the text: a lower-case x wins over a later entry of the
    // list even if that one stands further left.
    for (const QString& sep : {QStringLiteral("x"), QStringLiteral("X"), QStringLiteral("×"), QStringLiteral("*")}) {
        at = AText.indexOf(sep);
        if (at >= 0) {
            sign = sep;
            break;
        }
    }
    if (at >= 0) {
        width = AText.left(at).trimmed();
        height = AText.mid(at + sign.size()).trimmed();
    } else {
        // The reader may already have turned the escape into its character.
        for (const QString& dia : {QStringLiteral("\\U+2205"), QStringLiteral("\u2205"), QStringLiteral("φ"),
                                   QStringLiteral("Φ")}) {
            at = AText.indexOf(dia);
            if (at >= 0) {
                width = AText.mid(at + dia.size()).trimmed();
                break;
            }
        }
        // With neither sign present, the first character is taken as a prefix and the rest must be
        // an integer: "D200" gives width 200.
        if (at < 0) {
            if (AText.isEmpty() || !IsInteger(AText.mid(1)))
                return false;
            width = AText.mid(1);
        }
        // A single size has no height; -1 records that and passes through the conversion below
        // like a number.
        height = QStringLiteral("-1");
    }
    // Whatever stands before the first space, such as a system name, is dropped from the width
    // part.
    const qsizetype space = width.indexOf(u' ');
    if (space >= 0)
        width = width.mid(space + 1);
    // A bracketed remark after either number would make toInt fail, so each part ends at its
    // opening bracket.
    for (QString* part : {&width, &height}) {
        const qsizetype bracket = part->indexOf(u'(');
        if (bracket >= 0)
            *part = part->left(bracket);
    }
    // Both conversions are judged before either output is assigned, so a bad or overflowing number
    // cannot leave the caller with half a size.
    bool okW = false, okH = false;
    const int w = width.toInt(&okW);
    const int h = height.toInt(&okH);
    if (!okW || !okH)
        return false;
    AWidth = w;
    AHeight = h;
    return true;
}

// Parsing comes first: on a refusal the user gets the message, and neither the picked
// specification nor the duct size is touched.
bool TfrmImage::ParseDuctSpec(const QString& AText, TsgDXFEntity* AEntity)
{
    int w = 0, h = 0;
    if (!ParseDuctSpecText(AText, w, h)) {
        Inform(QStringLiteral("不是符合规范的规格！"));
        return false;
    }
    FCaImageCADOper->ToggleSpecification(AEntity);
    FCaImageCADOper->SetDuctSize(w, h);
    return true;
}

bool TfrmImage::PointInRegion(const QPointF& P, const std::vector<std::unique_ptr<QPointF>>& AList)
{
    return TCaImageCADOper::IsPointInArea(P, AList);
}

// AFlags is a bit set: 1 replaces each match instead of the first, 2 ignores case. Replacing "a"
// by "b" in "aXa" gives "bXa" with 0 and "bXb" with 1.
QString TfrmImage::ReplaceText(const QString& AText, const QString& APattern, const QString& AReplace, int AFlags)
{
    const Qt::CaseSensitivity cs = (AFlags & 2) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // QString finds an empty pattern at every position, so without this exit the replacement would
    // be inserted into the text.
    if (APattern.isEmpty())
        return AText;
    if (AFlags & 1)
        return QString(AText).replace(APattern, AReplace, cs);
    QString result = AText;
    const qsizetype at = result.indexOf(APattern, 0, cs);
    if (at >= 0)
        result.replace(at, APattern.size(), AReplace);
    return result;
}

// The scale gate of the point picks: an unset scale turns the mode into the scale question.
bool TfrmImage::PickGate(TPickupMetafile AMode)
{
    TCaImageMediator& m = CaImageMediator();
    TCaBluePrint* page = m.GetCurBluePrint();
    if (!page)
        return false;
    if (page->IsScaleSetted())
        return true;
    // The mode is switched and the requested pick remembered before the question opens, so both
    // are already in place when ReturnFromScaling runs.
    m.SetPickupMetafileState(pmScaling);
    FCaImageCADOper->SetLastPickState(AMode);
    if (QueryBluePrintScale())
        ReturnFromScaling();
    // False even when the scale has just been given: this click was spent on the question, and the
    // user picks again.
    return false;
}

// A refusal also resets the mode to pmNone, so further clicks do not bring the same message again.
// It also proves FCaImageProxy non-null for the pick methods that go on to GetEntityAtMouseDown.
bool TfrmImage::PickNeedsCAD()
{
    if (GetIsCAD())
        return true;
    Inform(QStringLiteral("此操作只针对CAD图纸!"));
    CaImageMediator().SetPickupMetafileState(pmNone);
    return false;
}

// Looks up at the stored press point, not at the current cursor position. FCaImageProxy is
// dereferenced unchecked, so call this after PickNeedsCAD has passed.
TsgDXFEntity* TfrmImage::GetEntityAtMouseDown()
{
    auto* cad = dynamic_cast<TCaCadImage*>(FCaImageProxy->GetCaBaseImage());
    if (!cad || !cad->CadGraphic())
        return nullptr;
    return cad->CadGraphic()->FindEntityBitmapCoord(FMouseDownPoint.x, FMouseDownPoint.y);
}

// Takes the entity's box from CAD to canvas to screen coordinates and leaves it in FRect, with
// FDrawingRect telling whether FRect holds a frame to show. A null entity or an invalid box clears
// the flag.
void TfrmImage::MarkEntityRect(const TsgDXFEntity* AEntity)
{
    auto* cad = dynamic_cast<TCaCadImage*>(FCaImageProxy->GetCaBaseImage());
    if (!AEntity || !cad || !TCaImageCADOper::IsValidBox(AEntity)) {
        FDrawingRect = false;
        return;
    }
    const TFRect& b = AEntity->FBoxRect();
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cad->CADToCanvasCoords(b.Left, b.Top, x1, y1);
    cad->CADToCanvasCoords(b.Right, b.Bottom, x2, y2);
    const TCaImageProxy& proxy = *FCaImageProxy;
    const double s = proxy.GetScale();
    // The scroll offset is already in screen pixels, while the original offset is scaled with the
    // drawing. With scale 2, scroll 10 and original offset 5, canvas x 100 lands at 200 + 10 + 10
    // = 220.
    const auto sx = [&](double X) { return X * s + proxy.GetOffsetHorz() + proxy.GetOriOffsetX() * s; };
    const auto sy = [&](double Y) { return Y * s + proxy.GetOffsetVert() + proxy.GetOriOffsetY() * s; };
    // The conversion may exchange left with right or top with bottom, so the corners are put in
    // order again.
    double l = std::min(sx(x1), sx(x2)), r = std::max(sx(x1), sx(x2));
    double t = std::min(sy(y1), sy(y2)), btm = std::max(sy(y1), sy(y2));
    // A line along an axis still gets a visible frame.
    if (std::abs(l - r) < 1e-5) {
        l -= 1;
        r += 1;
    }
    if (std::abs(t - btm) < 1e-5) {
        t -= 1;
        btm += 1;
    }
    // Adding 0.5 before floor rounds halves upwards on both sides of zero: 2.5 becomes 3 and -2.5
    // becomes -2.
    FRect = TRect{int(std::floor(l + 0.5)), int(std::floor(t + 0.5)), int(std::floor(r + 0.5)),
                  int(std::floor(btm + 0.5))};
    FDrawingRect = true;
}

// The symbol under the press for the point and check picks, marked; none when refused.
TsgDXFEntity* TfrmImage::PickSampleEntity(TPickupMetafile AMode, const QString& ARefusal)
{
    // The CAD test runs first, so nobody is asked for the scale of a drawing that cannot be picked
    // from.
    if (!PickNeedsCAD() || !PickGate(AMode))
        return nullptr;
    TsgDXFEntity* e = GetEntityAtMouseDown();
    if (!e)
        return nullptr;
    // The frame is set before the symbol is judged, so it is in place while the refusal message is
    // open, and is withdrawn afterwards.
    MarkEntityRect(e);
    if (!TCaImageCADOper::JudgeEntity(e)) {
        Inform(ARefusal);
        FDrawingRect = false;
        return nullptr;
    }
    return e;
}

void TfrmImage::PointPick()
{
    HideMsgCloseLink();
    TsgDXFEntity* e = PickSampleEntity(pmPoint, QStringLiteral("只能拾取块或圆圈图形!"));
    if (!e)
        return;
    // The size is taken from the sample and the selection is replaced by it before PickPointComp
    // starts.
    FCaImageCADOper->SetEntitySize(e);
    FSelectedEntities = {e};
    PickPointComp();
}

void TfrmImage::CheckPointPick()
{
    HideMsgCloseLink();
    if (!PickNeedsCAD() || !PickGate(pmCheckUnDrawPoint))
        return;
    // The lookup goes through a progress variant, which is why the checks of PickSampleEntity are
    // repeated here rather than shared.
    TsgDXFEntity* e = EntityAtMouseDownWithProgress(QStringLiteral("正在检查图形，请稍候...."), 0, 1, true);
    if (!e)
        return;
    if (!TCaImageCADOper::JudgeEntity(e)) {
        Inform(QStringLiteral("只能检查块或圆圈图形!"));
        FDrawingRect = false;
        return;
    }
    FSelectedEntities = {e};
    CheckUnDrawPointComp();
}

void TfrmImage::InsertPick()
{
    HideMsgCloseLink();
    if (!PickNeedsCAD() || !PickGate(pmPickInsert))
        return;
    TsgDXFEntity* e = GetEntityAtMouseDown();
    if (!e)
        return;
    // MText has its own test because IsInsert alone is not relied on to keep it out.
    if (!TCaImageCADOper::IsInsert(e) || TCaImageCADOper::IsMText(e) || !TCaImageCADOper::IsFitInsertEntity(e)) {
        Inform(QStringLiteral("只能拾取块图形!"));
        return;
    }
    FCaImageCADOper->SetEntitySize(e);
    std::vector<TObject*>& picked = FCaImageCADOper->SelectedEntities();
    // At most one block stays picked: a new one replaces the list, and the one already there is
    // removed. Clicking A, B, B leaves {A}, then {B}, then nothing.
    if (std::find(picked.begin(), picked.end(), static_cast<TObject*>(e)) == picked.end())
        picked = {e};
    else
        picked.erase(std::find(picked.begin(), picked.end(), static_cast<TObject*>(e)));
}

void TfrmImage::MultiPointPick()
{
    if (!PickNeedsCAD())
        return;
    TsgDXFEntity* e = GetEntityAtMouseDown();
    if (!e)
        return;
    // Picks accumulate through UpdateSelectedEntities, and no scale is demanded in this mode.
    if (TCaImageCADOper::JudgeEntity(e) || TCaImageCADOper::IsText(e) || TCaImageCADOper::IsMText(e))
        FCaImageCADOper->UpdateSelectedEntities(e);
    else
        Inform(QStringLiteral("只能拾取块、圆圈以及文字!"));
}

// The coordinates are unused; the entity comes from the stored press point.
void TfrmImage::PickLineEntity(int, int)
{
    if (!PickNeedsCAD())
        return;
    TsgDXFEntity* e = GetEntityAtMouseDown();
    if (!e)
        return;
    if (TCaImageCADOper::IsLine(e) || TCaImageCADOper::IsPolyline(e))
        FCaImageCADOper->UpdateLineEntities(e);
    else
        Inform(QStringLiteral("请选择线图形!"));
}

void TfrmImage::MarkerLinePick()
{
    if (!PickNeedsCAD())
        return;
    TsgDXFEntity* e = GetEntityAtMouseDown();
    if (TCaImageCADOper::IsLine(e) || TCaImageCADOper::IsPolyline(e) || TCaImageCADOper::IsMText(e)
        || TCaImageCADOper::IsText(e))
        FCaImageCADOper->UpdateLineEntities(e);
}

void TfrmImage::SplashHeadPick()
{
    if (!PickNeedsCAD())
        return;
    TsgDXFEntity* e = GetEntityAtMouseDown();
    // Symbols are tested before lines, so an entity that passes JudgeEntity is added as a splash
    // head and never reaches the line branch.
    if (TCaImageCADOper::JudgeEntity(e))
        FCaImageCADOper->AddSplashHead(e);
    else if (TCaImageCADOper::IsLine(e) || TCaImageCADOper::IsPolyline(e))
        FCaImageCADOper->UpdateLineEntities(e);
}

void TfrmImage::SplashHeadMarkPick(int X, int Y)
{
    if (!PickNeedsCAD())
        return;
    TsgDXFEntity* e = GetEntityAtMouseDown();
    if ((TCaImageCADOper::IsLine(e) || TCaImageCADOper::IsPolyline(e)) && !TCaImageCADOper::IsInsert(e)
        && !TCaImageCADOper::IsCircle(e))
        FCaImageCADOper->ProcessLineWithSplashHeadMark(X, Y, e);
}

// One mode serves two kinds of click: a text supplies the duct size, a line supplies a duct side.
// Other entities are ignored without a message.
void TfrmImage::DuctSidePick()
{
    if (!PickNeedsCAD())
        return;
    TsgDXFEntity* e = GetEntityAtMouseDown();
    if (!e)
        return;
    if (auto* text = dynamic_cast<TsgDXFText*>(e)) {
        ParseDuctSpec(text->Text, e);
        return;
    }
    if (auto* mtext = dynamic_cast<TsgDXFMText*>(e)) {
        QString joined;
        // Without a block the joined text stays empty, which ParseDuctSpecText refuses, so the
        // user still gets the message.
        if (TsgDXFBlock* block = mtext->Block()) {
            for (int i = 0; i < block->Count(); ++i) {
                auto* inner = dynamic_cast<TsgDXFText*>(block->Entities(i));
                // A piece that is not plain text ends the pick silently, with nothing changed.
                // Otherwise the pieces are joined in block order without a separator: "800" and
                // "x400" become "800x400".
                if (!inner)
                    return;
                joined += inner->Text;
            }
        }
        ParseDuctSpec(joined, e);
        return;
    }
    // A polyline of exactly two points is a single segment and counts as a line; longer ones are
    // not accepted as duct sides.
    auto* poly = dynamic_cast<TsgDXFPolyline*>(e);
    if (TCaImageCADOper::IsLine(e) || (poly && poly->PolyPointCount() == 2))
        FCaImageCADOper->UpdateDuctSides(e);
}

// ARect is in canvas coordinates. Both corners of an entity's box must lie inside, so one that
// merely crosses the edge is left out.
std::vector<TsgDXFEntity*> TfrmImage::GetEntitiesInRect(const QRectF& ARect)
{
    std::vector<TsgDXFEntity*> result;
    auto* cad = dynamic_cast<TCaCadImage*>(FCaImageProxy->GetCaBaseImage());
    TsgDXFConverter* conv = ConverterOf(FCaImageProxy.get());
    if (!cad || !conv)
        return result;
    const auto inside = [&](double CadX, double CadY) {
        double x = 0, y = 0;
        cad->CADToCanvasCoords(CadX, CadY, x, y);
        // Left and top edges belong to the rectangle, right and bottom do not: from 0 to 100, x 0
        // is in and x 100 is out. A rectangle without width or height therefore catches nothing.
        return x >= ARect.left() && x < ARect.right() && y >= ARect.top() && y < ARect.bottom();
    };
    // Runs from the last entity to the first, so the result is in reverse converter order;
    // SortTextEntities keeps that order among ties.
    for (int i = conv->GetCount(csEntities) - 1; i >= 0; --i) {
        TsgDXFEntity* e = conv->GetEntity(csEntities, i);
        if (!TCaImageCADOper::IsValidBox(e))
            continue;
        if (!(TCaImageCADOper::IsLine(e) || TCaImageCADOper::IsPolyline(e) || TCaImageCADOper::IsText(e)
              || TCaImageCADOper::IsInsert(e)))
            continue;
        const TFRect& b = e->FBoxRect();
        if (inside(b.Left, b.Top) && inside(b.Right, b.Bottom))
            result.push_back(e);
    }
    return result;
}

// Sorts by left edge, then groups into rows by Top with the smaller Top first. The second pass
// relies on the first, since texts of one row keep their left-to-right order.
void TfrmImage::SortTextEntities(std::vector<TsgDXFEntity*>& AList)
{
    const size_t n = AList.size();
    if (n < 2)
        return;
    for (size_t sweep = 0; sweep < n; ++sweep)
        for (size_t i = n - 1; i > 0; --i)
            if (AList[i]->FBoxRect().Left < AList[i - 1]->FBoxRect().Left - 1e-9)
                std::swap(AList[i], AList[i - 1]);
    // Row matching by tolerance is not transitive, so this comparison must not be given to
    // std::sort; a fixed number of sweeps ends in any case.
    for (size_t sweep = 0; sweep < n; ++sweep)
        for (size_t i = n - 1; i > 0; --i) {
            const TFRect& later = AList[i]->FBoxRect();
            const TFRect& earlier = AList[i - 1]->FBoxRect();
            const double height = std::abs(later.Top - later.Bottom);
            // With height 10 the limit is 6: Tops 100 and 95 count as one row and stay put, while
            // 100 followed by 90 is swapped.
            if (earlier.Top - later.Top > 0.6 * height + 1e-9)
                std::swap(AList[i], AList[i - 1]);
        }
}

QStringList TfrmImage::PickRectTexts(bool ADecoded)
{
    QStringList texts;
    // The user may drag in any direction, so the corners are ordered first; an inverted rectangle
    // would contain no point.
    const double x1 = std::min(FMouseDownPoint.x, FMouseUpPoint.x), x2 = std::max(FMouseDownPoint.x, FMouseUpPoint.x);
    const double y1 = std::min(FMouseDownPoint.y, FMouseUpPoint.y), y2 = std::max(FMouseDownPoint.y, FMouseUpPoint.y);
    std::vector<TsgDXFEntity*> list = GetEntitiesInRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)));
    // The message covers an empty rectangle. One that holds just lines or blocks passes here and
    // gives an empty list without a message, which callers treat as nothing to do.
    if (list.empty()) {
        Inform(QStringLiteral("没有选中图元!"));
        return texts;
    }
    SortTextEntities(list);
    const QString nul(QChar(u'\0'));
    for (TsgDXFEntity* e : list) {
        QString text;
        // ADecoded matters for MText alone: GetText or the raw Text. Plain texts are the same
        // either way.
        if (auto* mtext = dynamic_cast<TsgDXFMText*>(e))
            text = ADecoded ? mtext->GetText() : mtext->Text;
        else if (auto* t = dynamic_cast<TsgDXFText*>(e))
            text = t->Text;
        else
            continue;
        // Flag 1 turns each embedded null character into a space, not just the first.
        texts << ReplaceText(text, nul, QStringLiteral(" "), 1);
    }
    return texts;
}

void TfrmImage::PickLineNameTexts()
{
    if (!PickNeedsCAD())
        return;
    FSelectedEntities.clear();
    const QStringList texts = PickRectTexts(true);
    if (texts.isEmpty())
        return;
    TfrmDistinguishLineName dialog(window());
    dialog.InitData(texts, CaImageMediator().GetDataObj());
    // Cancelling keeps the mode, so the user can drag another rectangle straight away.
    if (dialog.exec() == QDialog::Accepted)
        CaImageMediator().SetPickupMetafileState(pmNone);
}

void TfrmImage::PickSysNoTexts()
{
    if (!PickNeedsCAD())
        return;
    FSelectedEntities.clear();
    const QStringList texts = PickRectTexts(false);
    if (texts.isEmpty())
        return;
    QWidget* found = nullptr;
    // The window is found by class name among all widgets of the application. There is no early
    // exit, so the last match wins.
    for (QWidget* w : QApplication::allWidgets())
        if (QString::fromLatin1(w->metaObject()->className()).compare(QStringLiteral("TfrmLoopAdmin"), Qt::CaseInsensitive) == 0)
            found = w;
    // With no such window found the cast yields null and the texts are dropped without a message.
    // Otherwise the data goes in before a hidden window is shown.
    if (auto* admin = qobject_cast<TfrmLoopAdmin*>(found)) {
        admin->SetData(texts);
        if (admin->isHidden())
            admin->show();
    }
}

void TfrmImage::PickStepBoxRead(TPickupMetafile AMode, int X, int Y, TShiftState Shift)
{
    // The release point arrives in screen coordinates and is converted to pair with
    // FMouseDownPoint.
    const TGPointF up = ScreenToDrawing(X, Y);
    switch (AMode) {
    case pmLine: PickLineNameTexts(); break;
    case pmSysNo: PickSysNoTexts(); break;
    case pmPicking:
        if (ReadLegendInRect(FMouseDownPoint.x, FMouseDownPoint.y, up.x, up.y))
            ShowMainEquipmentMsgForm(FMouseDownPoint.x, FMouseDownPoint.y, up.x, up.y, Shift);
        break;
    case pmLoopPicking:
        if (!PickLoopMessage(FMouseDownPoint.x, FMouseDownPoint.y, up.x, up.y))
            Inform(QStringLiteral("无法识别您框选的区域！"));
        else
            ShowPickLoopMsgForm(X, Y, Shift);
        break;
    default: break;
    }
}

void TfrmImage::PickStepLeftPress(TPickupMetafile AMode, int X, int Y, bool& AHandled)
{
    // Assumed handled; the default branch alone takes it back, and it returns before the view is
    // refreshed.
    AHandled = true;
    switch (AMode) {
    case pmPoint: PointPick(); break;
    case pmCheckUnDrawPoint: CheckPointPick(); break;
    case pmPickInsert: InsertPick(); break;
    case pmMultiPoint: MultiPointPick(); break;
    case pmOnlyShowLayer:
    case pmHideLayer:
    case pmHideEntity: LayerPick(X, Y); break;
    // Each press appends one point to the list, which owns it.
    case pmBeforeLookupText: FLookupList.push_back(std::make_unique<QPointF>(FMouseDownPoint.x, FMouseDownPoint.y)); break;
    case pmLinePickWithMarker: MarkerLinePick(); break;
    case pmAfterLinePickWithMarker:
    case pmLinePickWithColorPreview: MergeLinePick(); break;
    case pmLinePickWithSplashHead: SplashHeadPick(); break;
    case pmLinePickWithSplashHeadMark: SplashHeadMarkPick(X, Y); break;
    case pmLinePickWithColor: ColorLinePick(); break;
    case pmDuctPick: DuctSidePick(); break;
    case pmDoing:
        FAreaPointList.push_back(std::make_unique<QPointF>(FMouseDownPoint.x, FMouseDownPoint.y));
        break;
    case pmRuler:
    case pmColorRuler:
    case pmMinLineRuler:
        // A measurement has three possible takers, asked in this order: the merge distance dialog
        // for pmRuler while it is measuring, the recognition dialog, then the registered event.
        if (AMode == pmRuler && FfrmMergeDistance && FfrmMergeDistance->IsMeasuring()) {
            MeasureMergeDistance();
            break;
        }
        if (MeasureForRecognitionDialog(AMode))
            break;
        // A completed measure goes to the dialog that asked for it.
        if (const double d = FCaImageCADOper->MeasureDistance({FMouseDownPoint.x, FMouseDownPoint.y});
            d >= 0 && FCaImageCADOper->MeasuredDistanceEvent)
            FCaImageCADOper->MeasuredDistanceEvent(AMode, d);
        break;
    // These modes claim the press without acting on it, so the caller sees it as handled and the
    // view is still refreshed.
    case pmLinePick:
    case pmLastArea: break;
    default: AHandled = false; return;
    }
    RefreshView();
}
