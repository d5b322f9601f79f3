/*
 * Implements a drawing point that reports changes to its owner and finds its neighbours through
 * the list that owns it. Stored coordinates are unscaled; scales and file version conversion come
 * from a blueprint found by walking up the owners. The coordinate setters notify, while
 * assignment, reading and restoring write the fields silently. A factory pairs point classes with
 * their snapshot classes.
 */
#include "BusiModel/geometry/unCaPoint.h"
#include "BusiModel/foundation/unNumberRange.h"
#include "BusiModel/geometry/unCaPointSettings.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/geometry/unPlaneGeometry.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QIODevice>
#include <QStringBuilder>
#include <algorithm>
#include <cmath>
#include <limits>

ICaBluePrint* FindBluePrintFrom(const TObject* AStart)
{
    // Climbs from owner to owner. A node without an owner ends the search before it is tested, so
    // a blueprint is found only when it has an owner itself.
    for (const TObject* cur = AStart; cur;) {
        auto* node = Supports<const IBaseItem>(cur);
        const TObject* owner = node ? node->GetOwner() : nullptr;
        if (!owner)
            return nullptr;
        if (auto* bp = Supports<ICaBluePrint>(cur))
            return bp;
        cur = owner;
    }
    return nullptr;
}

// --- TCaPoint --------------------------------------------------------------------------


void TCaPoint::SetX(double Value)
{
    // An unchanged value returns early, so the owner is not notified for nothing.
    if (Value == FX)
        return;
    FX = Value;
    Notify(this, upMsg);
}

void TCaPoint::SetY(double Value)
{
    if (Value == FY)
        return;
    FY = Value;
    Notify(this, upMsg);
}

// May notify twice, and during the first notification the owner sees the new X with the old Y.
void TCaPoint::SetXY(double AX, double AY)
{
    SetX(AX);
    SetY(AY);
}

double TCaPoint::GetScaleX() const
{
    const ICaBluePrint* bp = FindBluePrintFrom(FOwner);
    return FX * (bp ? bp->GetHorizontalScale() : 1.0);
}

double TCaPoint::GetScaleY() const
{
    const ICaBluePrint* bp = FindBluePrintFrom(FOwner);
    return FY * (bp ? bp->GetVerticalScale() : 1.0);
}

void TCaPoint::BeforeDele(TObject*) { }

void TCaPoint::Assign(const TObject* Src)
{
    TCaPersistentBaseItem::Assign(Src);
    // The fields are written directly, so copying coordinates sends no notification from here.
    if (auto* src = dynamic_cast<const TCaPoint*>(Src)) {
        FX = src->FX;
        FY = src->FY;
    }
}

bool TCaPoint::Equals(const TObject* Item) const
{
    auto* other = dynamic_cast<const TCaPoint*>(Item);
    return other && other->FX == FX && other->FY == FY;
}

int TCaPoint::WriteToStream(QIODevice* Stream)
{
    const QString name = ElementNameOr(QStringLiteral("Point"));
    WriteText(Stream, QString(QLatin1Char('<') % name % QLatin1String(" PointType=\"") % XMLEncodeStr(ClassName()) %
                              QLatin1String("\" X=\"") % FloatToXMLStr(FX) % QLatin1String("\" Y=\"") %
                              FloatToXMLStr(FY) % QLatin1String("\"></") % name % QLatin1Char('>')));
    return 0;
}

int TCaPoint::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*&)
{
    if (!SameText(Name, SelfAttrMarker))
        return -1;
    // A coordinate beyond any drawing would give every length through it as NaN or garbage.
    const QString x = Attrs.GetValueFromName("X");
    // The range check sees the number as stored in the file and the version conversion follows.
    // The conversion searches for the blueprint from FOwner, so the owner has to be set before
    // reading; without a blueprint the value stays as it is.
    FX = UpdateToNewFileVer(CheckedXMLNumber(XMLStrToFloatStrict(x), -MaxStoredCoordinate, MaxStoredCoordinate, "X", x));
    const QString y = Attrs.GetValueFromName("Y");
    FY = UpdateToNewFileVer(CheckedXMLNumber(XMLStrToFloatStrict(y), -MaxStoredCoordinate, MaxStoredCoordinate, "Y", y));
    return 0;
}

int TCaPoint::EndElement(const QString& Name, int& PopAction)
{
    if (SameText(Name, QStringLiteral("Point")))
        PopAction = 1;
    return 0;
}

void TCaPoint::Notify(TObject*, TMsgType msg)
{
    if (msg != upMsg)
        return;
    // The owner receives this point as the sender, whatever sender was passed in.
    if (auto* owner = Supports<IMessage>(FOwner))
        owner->Notify(this, upMsg);
}

void TCaPoint::MovePoint(double DX, double DY)
{
    SetX(FX + DX);
    SetY(FY + DY);
}

void TCaPoint::MovePointTest(double DX, double DY)
{
    SetX(FX + DX);
    SetY(FY + DY);
}

double TCaPoint::UpdateToNewFileVer(double AVal) const
{
    if (const ICaBluePrint* bp = FindBluePrintFrom(FOwner))
        return bp->UpdateToNewFileVer(AVal, false);
    return AVal;
}

IList* TCaPoint::OwnerList() const { return Supports<IList>(FOwner); }

namespace {
TCaPoint* AsPoint(TObject* obj) { return dynamic_cast<TCaPoint*>(obj); }
} // namespace

int TCaPoint::ItemIndex() const
{
    const IList* list = OwnerList();
    return list ? list->IndexOf(this) : -1;
}

TCaPoint* TCaPoint::Previous() const
{
    const IList* list = OwnerList();
    if (!list)
        return nullptr;
    const int index = list->IndexOf(this);
    // Cyclic: in a list of four, index 0 leads to index 3. A point that is not found has index -1
    // and also gets the last one.
    return AsPoint(list->GetItem(index <= 0 ? list->Count() - 1 : index - 1));
}

TCaPoint* TCaPoint::Next() const
{
    const IList* list = OwnerList();
    if (!list)
        return nullptr;
    const int index = list->IndexOf(this);
    // Wraps the other way: in a list of four, index 3 leads to index 0, and a single point is its
    // own neighbour.
    return AsPoint(list->GetItem(index < 0 || index + 1 >= list->Count() ? 0 : index + 1));
}

TCaPoint* TCaPoint::PreviousPoint() const
{
    const IList* list = OwnerList();
    if (!list)
        return nullptr;
    const int index = list->IndexOf(this);
    // Not cyclic, unlike Previous: the first point has no predecessor here.
    return index > 0 ? AsPoint(list->GetItem(index - 1)) : nullptr;
}

TCaPoint* TCaPoint::NextPoint() const
{
    const IList* list = OwnerList();
    if (!list)
        return nullptr;
    const int index = list->IndexOf(this);
    return index >= 0 ? AsPoint(list->GetItem(index + 1)) : nullptr;
}

bool TCaPoint::IsFirst() const
{
    const IList* list = OwnerList();
    // A point outside a list counts as both first and last.
    return !list || list->IndexOf(this) == 0;
}

bool TCaPoint::IsLast() const
{
    const IList* list = OwnerList();
    return !list || list->IndexOf(this) + 1 == list->Count();
}

double TCaPoint::GetPixelDistance(const TCaPoint* APoint) const
{
    if (!APoint)
        return 0;
    return GPointDistance(TGPointF{FX, FY}, TGPointF{APoint->FX, APoint->FY});
}

double TCaPoint::GetScaleDistance(const TCaPoint* APoint) const
{
    if (!APoint)
        return 0;
    // Each point scales its own coordinates through its own owner chain, so the horizontal and
    // vertical scales both enter before the distance is taken.
    return GPointDistance(TGPointF{GetScaleX(), GetScaleY()}, TGPointF{APoint->GetScaleX(), APoint->GetScaleY()});
}

bool TCaPoint::PointInSquare(double X, double Y, float AMagnification) const
{
    // Dividing by the magnification keeps the hit area the same size on screen: node size 4 at
    // magnification 2 reaches 2 units to each side. The borders count as inside.
    const double h = double(GetNodeSize()) / double(AMagnification);
    return FX - h <= X && X <= FX + h && FY - h <= Y && Y <= FY + h;
}

void TCaPoint::FlipPointByLine(double k, double b)
{
    // Mirrors at the line y = k * x + b by doubling the foot of the perpendicular and subtracting
    // the point. With k = 1 and b = 0 the point (3,1) gives d = 2, x = 8 / 2 - 3 = 1 and y = 8 / 2
    // - 1 = 3. A vertical line has no k; RotateHorizontally covers that case.
    const double d = k * k + 1;
    const double x = 2 * (FX + k * FY - k * b) / d - FX;
    const double y = 2 * (k * FX + k * k * FY + b) / d - FY;
    SetXY(x, y);
}

void TCaPoint::RotateByPoint(double X0, double Y0, double Angle, double DX, double DY)
{
    const double c = std::cos(Angle), s = std::sin(Angle);
    // Both results are computed before SetXY, since each needs the old FX and FY. About (0,0) with
    // a quarter turn, (1,0) becomes (0,1), and then DX and DY are added.
    const double x = X0 + (FX - X0) * c - (FY - Y0) * s + DX;
    const double y = Y0 + (FY - Y0) * c + (FX - X0) * s + DY;
    SetXY(x, y);
}

// A mirror image rather than a turn: with CenterY = 10, a Y of 4 becomes 16.
void TCaPoint::RotateVertically(double CenterY) { SetY(2 * CenterY - FY); }

void TCaPoint::RotateHorizontally(double CenterX) { SetX(2 * CenterX - FX); }

int TCaPoint::GetNodeSize() { return GetSettingNodeSize(); }

namespace {
// Towards zero, held inside the integer range (pixel positions far off the screen).
int TruncToInt(double v)
{
    // NaN passes through clamp unchanged, and converting it to int is undefined, so it is caught
    // first.
    if (std::isnan(v))
        return 0;
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    // Clamping comes before the cast because converting a double outside the int range is
    // undefined. So -2.7 becomes -2 and 1e12 becomes the largest int.
    return int(std::trunc(std::clamp(v, lo, hi)));
}
} // namespace

TRect TCaPoint::GetPointRect(double X, double Y)
{
    const int n = GetNodeSize();
    return TRect{TruncToInt(X - n), TruncToInt(Y - n), TruncToInt(X + n), TruncToInt(Y + n)};
}

// --- TCaPointMemenTo -------------------------------------------------------------------


void TCaPointMemenTo::MemenTo(TObject* ADataItem)
{
    auto* point = Supports<TCaPoint>(ADataItem);
    if (!point)
        return;
    FX = point->FX;
    FY = point->FY;
    // Class and index are recorded beside the coordinates, but RestoreTo puts back the coordinates
    // alone.
    FPointClass = point->ClassType();
    FPointIndex = point->ItemIndex();
}

void TCaPointMemenTo::RestoreTo(TObject* ADataItem)
{
    auto* point = dynamic_cast<TCaPoint*>(ADataItem);
    if (!point)
        return;
    point->FX = FX;
    point->FY = FY;
}

// --- TCaPointFactory -------------------------------------------------------------------

TCaPointFactory& TCaPointFactory::GetInstance()
{
    static TCaPointFactory instance;
    return instance;
}

int TCaPointFactory::RegisterClass(TCaPointClass AClass, TCaPointMemenToClass AMemenToClass)
{
    // Refusing other snapshot classes here is what lets CreateCaPointMemenToByName treat a
    // registered companion as a TCaPointMemenTo.
    if (!AMemenToClass || !AMemenToClass->InheritsFrom(TCaPointMemenTo::StaticClass()))
        return -1;
    return TClassRegistry::RegisterClass(AClass, AMemenToClass);
}

TCaPointMemenToClass TCaPointFactory::GetMemenToClassByName(const QString& AClassName) const
{
    const TCaPointMemenToClass* memento = GetCompanion(IndexOf(AClassName));
    return memento ? *memento : nullptr;
}

std::unique_ptr<TCaPointMemenTo> TCaPointFactory::CreateCaPointMemenToByName(const QString& AClassName) const
{
    return NewInstanceAs<TCaPointMemenTo>(GetMemenToClassByName(AClassName));
}

void RegisterPointClasses()
{
    TCaPointFactory::GetInstance().RegisterOwnClass(TCaPoint::StaticClass(), TCaPointMemenTo::StaticClass());
}
