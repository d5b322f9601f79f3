/*
 * Keeps, draws, edits and stores a text box whose rectangle FLocation is in image units.
 * DrawToBuffer measures the text, settles the rectangle and writes it back, so hit tests, resizing
 * and saving work with the box as last drawn. PointHit picks an anchor into FSelectedPoint, and
 * MovePoint then resizes by it, so the hit has to come first. Derived classes change text,
 * placement, zoom and handles through virtual methods that the drawing and hit tests call. The
 * owner shape is held as an ID path with a pointer beside it.
 */
#include "BusiModel/shapes/unCaNote.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unBitmapText.h"
#include "BusiModel/geometry/unCaIDPathLink.h"
#include "BusiModel/shapes/unCaShapeAttrs.h"
#include <QStringBuilder>
#include <bit>
#include <cmath>

namespace {

const QLatin1String kCrLf("\r\n");
const QLatin1String kBr("<br>");

// Whole screen units, truncated towards zero.
int Trunc(double V) { return TruncPixel(V); }

void DrawHandle(TBitmap32& Buffer, double X, double Y, bool ASelected)
{
    // The node size is half the side of the handle: a size of 3 at (10, 20) spans 7..13 by 17..23.
    const int n = TCaPoint::GetNodeSize();
    const int x = int(std::nearbyint(X)), y = int(std::nearbyint(Y));
    const TRect r{x - n, y - n, x + n, y + n};
    Buffer.FillRectTS(r, ASelected ? 0xFF7F7F7Fu : clWhite32);
    Buffer.FrameRectTS(r, clBlack32);
}

// Lowers the font size until every line fits the width and then the line height.
void FitFontToText(TBitmap32& Buffer, const QString& Text, int AMaxLineHeight, int AMaxWidth)
{
    // The size is carried from line to line and only falls, so the most demanding line decides it.
    // Size 1 ends both loops even when the limits are 0.
    for (const QString& line : Text.split(kCrLf)) {
        while (Buffer.TextWidth(line) > AMaxWidth && Buffer.Font.Size > 1)
            --Buffer.Font.Size;
        while (Buffer.TextHeight(line) > AMaxLineHeight && Buffer.Font.Size > 1)
            --Buffer.Font.Size;
    }
}

} // namespace

// --- TCaNote ---------------------------------------------------------------------------------

TCaNote::TCaNote() : FPointList(std::make_unique<TCaPointList>())
{
    FPointList->SetOwner(this);
    // The note's own look; a derived class applies its own in its constructor.
    TCaNote::InitFromSetting();
}

TCaNote::~TCaNote()
{
    FOwnerShape.store(nullptr);
    FPointList.reset();
}

void TCaNote::InitFromNoteSetting(const TNoteSetting& ASetting, bool ATakeAutoCenter)
{
    SetBorderColor(Color32(ASetting.GetBorderColor()));
    SetColor(Color32(ASetting.GetColor()));
    SetTransparency(ASetting.GetTransparency());
    SetFontName(ASetting.GetFontName());
    SetFontColor(ASetting.GetFontColor());
    // Plain notes pass false, so applying their settings leaves AutoCenter as it was; labels pass
    // true and take it over.
    if (ATakeAutoCenter)
        SetAutoCenter(ASetting.GetAutoCenter());
    SetAutoSize(ASetting.GetAutoSize());
    SetAlignment(ASetting.GetAlignment());
    SetText(ASetting.GetText());
    SetTextHeight(ASetting.GetTextHeight());
}

void TCaNote::InitFromSetting()
{
    if (const TNoteSetting* setting = TCaDrawSetting::GetInstance().GetNoteSetting())
        InitFromNoteSetting(*setting, false);
}

void TCaNote::AutoCenterRect(TFloatRect&, int, int, double) { }

void TCaNote::Assign(const TObject* Src)
{
    auto* src = dynamic_cast<const TCaNote*>(Src);
    if (!src || src == this)
        return;
    TCaBaseShape::Assign(Src);
    FAutoSize = src->FAutoSize;
    FBorderColor = src->FBorderColor;
    // Written without SetLocation, so the anchor points take the new box only when UpdatePointList
    // runs next, at the latest when the note is drawn.
    FLocation = src->FLocation;
    FAutoCenter = src->FAutoCenter;
    FColor = src->FColor;
    FTitle = src->FTitle;
    FFontName = src->FFontName;
    // The plain field: a label's answer depends on its shape.
    FVisible = src->FVisible;
    FAlignment = src->FAlignment;
    FTextHeight = src->FTextHeight;
    FText = src->FText;
    FFontColor = src->FFontColor;
    FSortOrder = src->FSortOrder;
    FTransparency = src->FTransparency;
    SetSelected(src->GetSelected());
}

bool TCaNote::Equals(const TObject* Item) const
{
    auto* other = dynamic_cast<const TCaNote*>(Item);
    return other && TCaBaseShape::Equals(Item) && FAutoSize == other->FAutoSize &&
           FBorderColor == other->FBorderColor && FAutoCenter == other->FAutoCenter && FColor == other->FColor &&
           FTitle == other->FTitle && FFontName == other->FFontName && FVisible == other->FVisible &&
           FAlignment == other->FAlignment && FTextHeight == other->FTextHeight && FText == other->FText &&
           FFontColor == other->FFontColor && FSortOrder == other->FSortOrder &&
           FTransparency == other->FTransparency && GetSelected() == other->GetSelected();
}

TObject* TCaNote::AddToProject(TObject* DstProject, TObject* ADstOwner, TObject*)
{
    return PlaceCopy(DstProject, ADstOwner, std::make_unique<TCaNote>());
}

TObject* TCaNote::PlaceCopy(TObject* DstProject, TObject* ADstOwner, std::unique_ptr<TCaNote> ACopy)
{
    // A copy the destination already has is answered as it is; ACopy is then freed on return.
    if (TObject* existing = ExistsProject(DstProject))
        return existing;
    auto* owner = Supports<ICaCopyPaste>(FOwner);
    if (!owner)
        return nullptr;
    std::unique_ptr<TCaNote> copy = std::move(ACopy);
    // Remembered before the move below empties copy; the note itself stays at the same address
    // when its ownership passes on.
    TCaNote* placed = copy.get();
    if (auto* list = Supports<IOwningList>(ADstOwner)) {
        copy->SetOwner(ADstOwner);
        if (list->Add(std::move(copy)) < 0)
            return nullptr;
    } else {
        // The owner list takes the copy over when it answers it.
        if (!owner->AddToProject(DstProject, ADstOwner, copy.get()))
            return nullptr;
        (void)copy.release();
    }
    // Filled only once the destination has accepted the copy. AddMarkProject needs the placed
    // object, so a refused copy is never marked.
    placed->Assign(this);
    AddMarkProject(DstProject, placed);
    return placed;
}

int TCaNote::GetSelectedPointCount() const { return std::popcount(unsigned(FSelectedPoint)); }

TCaBaseShape* TCaNote::GetOwnerShape() const
{
    // A shape outside any tree has no path to look it up by.
    if (FOwnerShapePath.isEmpty())
        return dynamic_cast<TCaBaseShape*>(FOwnerShape.load());
    // The path decides here, and FOwnerShape is passed along so that the lookup can use and update
    // it; that is why the member is mutable.
    return ResolveIDPathLinkAs<TCaBaseShape>(this, FOwnerShapePath, FOwnerShape);
}

void TCaNote::SetOwnerShape(TCaBaseShape* Value)
{
    // The path is taken at this moment. A shape that has no owner yet is kept by pointer alone,
    // even if it gets an owner later, until SetOwnerShape is called again. Null clears both.
    FOwnerShapePath = Value && Value->GetOwner() ? Value->GetIDPath() : QString();
    FOwnerShape.store(Value);
}

void TCaNote::SetVisible(bool Value)
{
    FVisible = Value;
    if (!Value)
        SetSelected(false);
}

bool TCaNote::GetInBufferRect() const
{
    TCaBaseShape* shape = GetOwnerShape();
    // Without a shape only a plain note counts as in the buffer; a label or another derived class
    // does not and is skipped by DrawToBuffer.
    if (!shape)
        return ClassNameIs(QStringLiteral("TCaNote"));
    try {
        return shape->GetInBufferRect() && shape->GetVisible();
    } catch (const ECaException&) {
        // A shape that cannot answer hides its label instead of ending the whole drawing with an
        // exception.
        return false;
    }
}

QRectF TCaNote::GetLocationRectF() const
{
    return QRectF(QPointF(FLocation.Left, FLocation.Top), QPointF(FLocation.Right, FLocation.Bottom));
}

void TCaNote::SetLocationRectF(const QRectF& Value)
{
    SetLocation(TFloatRect{float(Value.left()), float(Value.top()), float(Value.right()), float(Value.bottom())});
}

void TCaNote::SetLocation(const TFloatRect& Value)
{
    FLocation = Value;
    UpdatePointList();
}

void TCaNote::UpdatePointList()
{
    // The points are made afresh from FLocation, which loses their selected flags; they are set
    // again from FSelectedPoint, the only lasting record of the picked anchor.
    FPointList->Clear();
    for (int l = PointLocationFirst; l <= PointLocationLast; ++l) {
        const TFloatPoint p = GetNotePoint(FLocation, TPointLocation(l));
        const int index = FPointList->AddPoint(p.X, p.Y, nullptr);
        if ((FSelectedPoint & PointLocationBit(TPointLocation(l))) && index >= 0)
            FPointList->GetPoint(index)->SetSelected(true);
    }
}

bool TCaNote::MoveShape(double DX, double DY)
{
    FLocation.Left = float(FLocation.Left + DX);
    FLocation.Right = float(FLocation.Right + DX);
    FLocation.Top = float(FLocation.Top + DY);
    FLocation.Bottom = float(FLocation.Bottom + DY);
    UpdatePointList();
    // Otherwise the next DrawToBuffer would place the box through AutoCenterRect again and the
    // move would be lost.
    FAutoCenter = false;
    return true;
}

bool TCaNote::MovePoint(int, double DX, double DY)
{
    // With no anchor picked there is nothing to resize by, yet the call still counts as done.
    if (GetSelectedPointCount() != 1)
        return true;
    // Exactly one bit is set here, so the number of zeros below it is the anchor's number: 0b100
    // gives 2. An empty mask would give 32, which the check above rules out.
    const auto selected = TPointLocation(std::countr_zero(unsigned(FSelectedPoint)));
    TFloatRect& r = FLocation;
    const auto add = [](float& V, double D) { V = float(V + D); };
    switch (selected) {
    case plLeftTop:
        add(r.Left, DX), add(r.Top, DY);
        break;
    case plLeftBottom:
        add(r.Left, DX), add(r.Bottom, DY);
        break;
    case plRightTop:
        add(r.Top, DY), add(r.Right, DX);
        break;
    case plRightBottom:
        add(r.Right, DX), add(r.Bottom, DY);
        break;
    case plLeftCenter:
        add(r.Left, DX);
        break;
    case plRightCenter:
        add(r.Right, DX);
        break;
    case plTopCenter:
        add(r.Top, DY);
        break;
    case plBottomCenter:
        add(r.Bottom, DY);
        break;
    }
    // Taken before the sides are swapped, while the anchor still has its old meaning. Dragging the
    // left side of a box 10..50 by 60 puts it at 70; after the swap the box is 50..70 and the
    // dragged position belongs to the right side.
    const TFloatPoint dragged = GetNotePoint(r, selected);
    bool swapped = false;
    if (r.Left > r.Right) {
        std::swap(r.Left, r.Right);
        swapped = true;
    }
    if (r.Top > r.Bottom) {
        std::swap(r.Top, r.Bottom);
        swapped = true;
    }
    // The anchor now under the dragged position carries on the drag.
    if (swapped)
        (void)PointHit(dragged.X, dragged.Y, 1);
    UpdatePointList();
    // Both are turned off because the next draw would otherwise place the box itself or size it to
    // the text, undoing the drag.
    FAutoCenter = false;
    FAutoSize = false;
    return true;
}

bool TCaNote::PointInHandle(TPointLocation L, float X, float Y, float AMagnification) const
{
    const TFloatPoint p = GetNotePoint(FLocation, L);
    const double node = TCaPoint::GetNodeSize();
    double px = p.X, py = p.Y, x = X, y = Y, h = 0;
    if (AMagnification <= 1 || GetEnlargeNormal()) {
        // Compared in image units: a node size of 4 at magnification 2 reaches 2 units to each
        // side.
        h = node / AMagnification;
    } else {
        // The handle keeps its screen size about the centre of the box.
        const double m = AMagnification;
        const double cx = (double(FLocation.Left) + FLocation.Right) / 2;
        const double cy = (double(FLocation.Top) + FLocation.Bottom) / 2;
        h = node;
        x *= m;
        y *= m;
        // Compared in screen units: with the centre at 100, a left side at 80 and magnification 2,
        // the handle lies at 200 - 20 = 180, so a position of 90 in the image hits it.
        px = cx * m + (px - cx);
        py = cy * m + (py - cy);
    }
    return px - h <= x && x <= px + h && py - h <= y && y <= py + h;
}

TCaPointHitState TCaNote::PointHit(float APointX, float APointY, float AMagnification)
{
    // Cleared before any test, so a miss or an unselected note also drops the former anchor, and a
    // following MovePoint changes nothing.
    FSelectedPoint = 0;
    if (!GetSelected())
        return phNone;
    for (int l = PointLocationFirst; l <= PointLocationLast; ++l)
        if (PointInHandle(TPointLocation(l), APointX, APointY, AMagnification)) {
            FSelectedPoint |= PointLocationBit(TPointLocation(l));
            return phPoint;
        }
    return phNone;
}

bool TCaNote::PtInRegion(float APointX, float APointY, float AMagnification)
{
    // Uses the virtual GetVisible, so a label cannot be hit while its shape is hidden.
    if (!GetVisible())
        return false;
    const TFloatRect& r = FLocation;
    if (GetEnlargeNormal() || AMagnification <= 1)
        return r.Left <= APointX && APointX <= r.Right && r.Top <= APointY && APointY <= r.Bottom;
    const double cx = (double(r.Left) + r.Right) / 2, cy = (double(r.Top) + r.Bottom) / 2;
    // The box keeps its screen size and so covers less of the image as the zoom grows: a box
    // 80..120 at magnification 2 is hit from 90 to 110. The edges count as inside.
    return std::abs(APointX - cx) <= (double(r.Right) - r.Left) / 2 / AMagnification &&
           std::abs(APointY - cy) <= (double(r.Bottom) - r.Top) / 2 / AMagnification;
}

template <class TTurn> void TCaNote::TurnCorners(TTurn ATurn)
{
    TCaPoint a, b;
    a.SetX(FLocation.Left), a.SetY(FLocation.Top);
    b.SetX(FLocation.Right), b.SetY(FLocation.Bottom);
    ATurn(a);
    ATurn(b);
    // A turn can exchange the corners, so the sides are put back in order. If (10, 0) goes to
    // (-10, 0) and (30, 20) to (-30, 20), the box becomes -30..-10 by 0..20. Two corners are
    // enough because the box stays parallel to the axes.
    FLocation = TFloatRect{float(std::min(a.GetX(), b.GetX())), float(std::min(a.GetY(), b.GetY())),
                           float(std::max(a.GetX(), b.GetX())), float(std::max(a.GetY(), b.GetY()))};
}

void TCaNote::RotateByPoint(double X0, double Y0, double Angle, double DX, double DY)
{
    TurnCorners([&](TCaPoint& P) { P.RotateByPoint(X0, Y0, Angle, DX, DY); });
}

void TCaNote::RotateVertically(double CenterY)
{
    TurnCorners([&](TCaPoint& P) { P.RotateVertically(CenterY); });
}

void TCaNote::RotateHorizontally(double CenterX)
{
    TurnCorners([&](TCaPoint& P) { P.RotateHorizontally(CenterX); });
}

void TCaNote::DrawToBuffer(const TRect&, TBitmap32& Buffer, double OriOffsetX, double OriOffsetY, double CurOffsetX,
                           double CurOffsetY, double Magnification, double, double, bool bDrawOverview)
{
    if (!GetDrawVisible() || !GetInBufferRect())
        return;
    const QString text = GetDrawText();
    // Set before the text is measured, since the measuring below works on the buffer with this
    // font.
    Buffer.Font.Size = FTextHeight;
    Buffer.Font.Color = FFontColor;
    Buffer.Font.Name = FFontName;

    // The box in image units and the size of its text.
    int lines = 1, w = 0, t = 0;
    TFloatRect layout;
    if (FAutoSize) {
        lines = GetMultiLineTextSize(Buffer, text, t, w);
        // Leaves 5 units around the text on every side: a text of 80 by 20 gets a box of 90 by 30.
        layout = TFloatRect{0, 0, float(std::max(w + 10, 10)), float(std::max(t + 10, 10))};
    } else {
        layout = TFloatRect{0, 0, FLocation.Right - FLocation.Left, FLocation.Bottom - FLocation.Top};
        // The reverse of the case above: a box 100 wide leaves 90 for the text, and never less
        // than 10.
        w = std::max(Trunc(double(FLocation.Right) - FLocation.Left - 10), 10);
        t = std::max(Trunc(double(FLocation.Bottom) - FLocation.Top - 10), 10);
    }
    if (FAutoCenter) {
        AutoCenterRect(layout, w, t, Magnification);
    } else {
        // The upper left corner stays put, so a text that grows extends the box to the right and
        // downwards.
        layout.Left += FLocation.Left;
        layout.Right += FLocation.Left;
        layout.Top += FLocation.Top;
        layout.Bottom += FLocation.Top;
    }
    // Drawing changes the note: the box stored here is the one PointHit, PtInRegion and
    // WriteToStream use afterwards.
    SetLocation(layout);

    const double m = Magnification;
    const bool keepsScreenSize = !GetEnlargeNormal() && m >= 1;
    TRect s;
    if (keepsScreenSize) {
        const double cx = (double(FLocation.Left) + FLocation.Right) / 2;
        const double cy = (double(FLocation.Top) + FLocation.Bottom) / 2;
        // Only the centre is scaled. With the centre at 100, magnification 2 and a text 40 wide,
        // Left is 200 - 20 - 5 = 175 and Right 225, the same width at every zoom from 1 upwards.
        s.Left = Trunc(cx * m - w / 2.0 - 5);
        s.Top = Trunc(cy * m - t / 2.0 - 5);
        s.Right = s.Left + w + 10;
        s.Bottom = s.Top + t + 10;
    } else {
        s = TRect{Trunc(FLocation.Left * m), Trunc(FLocation.Top * m), Trunc(FLocation.Right * m),
                  Trunc(FLocation.Bottom * m)};
        // Size 1 is the lower limit, so a strong zoom out cannot bring the font to 0.
        Buffer.Font.Size = std::max(Trunc(Buffer.Font.Size * m), 1);
        // Text does not shrink exactly in step with the font size, so it is fitted to the scaled
        // box. Three lines of 48 units in all at magnification 0.5 leave 8 pixels for each line.
        if (FAutoSize)
            FitFontToText(Buffer, text, Trunc(t * m / lines), Trunc(w * m));
    }
    // OriOffset is in image units and is scaled, while CurOffset is subtracted as it is. One shift
    // is truncated and added to both sides, so the box keeps its size.
    const int ox = Trunc(OriOffsetX * m - CurOffsetX), oy = Trunc(OriOffsetY * m - CurOffsetY);
    s.Left += ox, s.Right += ox, s.Top += oy, s.Bottom += oy;

    // FTransparency goes in as the alpha of the fill and the frame; the handles and the text do
    // not use it.
    Buffer.FillRectTS(s, SetAlpha(FColor, FTransparency));
    Buffer.FrameRectTS(s, SetAlpha(FBorderColor, FTransparency));

    if (GetSelected() && !bDrawOverview && ShowsHandles()) {
        // The anchors are taken from the screen rectangle, not from FPointList, because a box that
        // keeps its screen size is not FLocation multiplied by the magnification.
        const TFloatRect sf{float(s.Left), float(s.Top), float(s.Right), float(s.Bottom)};
        for (int l = PointLocationFirst; l <= PointLocationLast; ++l) {
            const TFloatPoint p = GetNotePoint(sf, TPointLocation(l));
            DrawHandle(Buffer, p.X, p.Y, FSelectedPoint & PointLocationBit(TPointLocation(l)));
        }
    }

    // Centred is the default, so any alignment other than left or right ends up here.
    quint32 flags = DT_CENTER;
    if (FAlignment == taLeftJustify)
        flags = DT_LEFT;
    else if (FAlignment == taRightJustify)
        flags = DT_RIGHT;
    if (!keepsScreenSize) {
        s.Left += Trunc(5 * m);
    } else {
        // The screen rectangle was built 10 larger than the text both ways, so taking 5 off each
        // side leaves exactly w by t for it.
        s.Left += 5, s.Top += 5, s.Right -= 5, s.Bottom -= 5;
    }
    DrawTextInRect(Buffer, s, flags | DT_WORDBREAK, text);
}

int TCaNote::WriteToStream(QIODevice* Stream)
{
    const QString name = ElementNameOr(QStringLiteral("Note"));
    QString text = FText;
    // An XML reader turns literal line breaks inside an attribute into spaces, so they are stored
    // as a mark that StartElement changes back.
    text.replace(kCrLf, kBr);
    // Writes the field FVisible rather than GetVisible, whose answer in a derived class can depend
    // on another shape. The attribute names have to match those read in StartElement.
    const QString xml = QLatin1Char('<') % name % XMLAttrText("CS", ClassName()) %
                        XMLAttrText("ID", Int64ToXMLStr(FID)) % XMLAttrText("AS", BoolToXMLStr(FAutoSize)) %
                        XMLAttrText("BC", Int64ToXMLStr(FBorderColor)) % XMLAttrText("LCL", FloatToXMLStr(FLocation.Left)) %
                        XMLAttrText("LCT", FloatToXMLStr(FLocation.Top)) % XMLAttrText("LCR", FloatToXMLStr(FLocation.Right)) %
                        XMLAttrText("LCB", FloatToXMLStr(FLocation.Bottom)) % XMLAttrText("AC", BoolToXMLStr(FAutoCenter)) %
                        XMLAttrText("CR", Int64ToXMLStr(FColor)) % XMLAttrText("TT", FTitle) %
                        XMLAttrText("FN", FFontName) % XMLAttrText("VS", BoolToXMLStr(FVisible)) %
                        XMLAttrText("AM", IntToXMLStr(FAlignment)) % XMLAttrText("TH", IntToXMLStr(FTextHeight)) %
                        XMLAttrText("TX", text) % XMLAttrText("FC", IntToXMLStr(FFontColor)) %
                        XMLAttrText("SO", IntToXMLStr(FSortOrder)) % XMLAttrText("TP", IntToXMLStr(FTransparency)) %
                        XMLAttrText("SEL", BoolToXMLStr(GetSelected())) % QLatin1String("></") % name % QLatin1Char('>');
    WriteText(Stream, xml);
    return 0;
}

int TCaNote::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*&)
{
    // Only the call that carries the note's own attributes is handled; any other element name is
    // passed over without an error.
    if (Name != SelfAttrMarker)
        return 0;
    ReadStoredID(Attrs);
    FAutoSize = ReadBoolAttr(Attrs, "AS");
    FBorderColor = ReadColorAttr(Attrs, "BC");
    // The sides are set one by one without SetLocation, so no anchor points are built from a
    // half-read box.
    FLocation.Left = ReadFloatAttr(Attrs, "LCL");
    FLocation.Top = ReadFloatAttr(Attrs, "LCT");
    FLocation.Right = ReadFloatAttr(Attrs, "LCR");
    FLocation.Bottom = ReadFloatAttr(Attrs, "LCB");
    FAutoCenter = ReadBoolAttr(Attrs, "AC");
    FColor = ReadColorAttr(Attrs, "CR");
    FTitle = Attrs.GetValueFromName("TT");
    FFontName = Attrs.GetValueFromName("FN");
    FVisible = ReadBoolAttr(Attrs, "VS");
    FAlignment = TAlignment(ReadIntAttrIn(Attrs, "AM", 0, 255));
    FTextHeight = ReadIntAttr(Attrs, "TH");
    FText = Attrs.GetValueFromName("TX");
    FText.replace(kBr, kCrLf);
    FFontColor = ReadIntAttr(Attrs, "FC");
    FSortOrder = ReadIntAttr(Attrs, "SO");
    FTransparency = quint8(ReadIntAttrIn(Attrs, "TP", 0, 255));
    SetSelected(ReadBoolAttr(Attrs, "SEL"));
    return 0;
}

int TCaNote::EndElement(const QString& Name, int& PopAction)
{
    // Compared without regard to case; PopAction stays untouched for any other closing element.
    if (SameText(Name, QStringLiteral("Note")))
        PopAction = 1;
    return 0;
}

int TCaNote::LoadFromFile(const QString& AFileName)
{
    // The note itself receives the parsed elements, so loading overwrites its present data through
    // StartElement.
    SAXReadFile(AFileName, this);
    return 0;
}
