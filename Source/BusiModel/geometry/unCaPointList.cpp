#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/foundation/unObjectList.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QStringBuilder>
#include <algorithm>
#include <limits>

// --- TCaPointList ----------------------------------------------------------------------

TCaPointList::~TCaPointList()
{
    // The points leave the ID-path index through the owner chain, which must still be whole.
    FLastPickPoint = nullptr;
    std::vector<std::unique_ptr<TCaPoint>> items;
    FItems.swap(items);
    items.clear();
}

void TCaPointList::Assign(const TObject* Src)
{
    TCaPersistentBaseItem::Assign(Src);
    auto* src = dynamic_cast<const TCaPointList*>(Src);
    if (!src || src == this)
        return;
    Clear();
    const int n = src->Count();
    for (int i = 0; i < n; ++i) {
        const TCaPoint* from = src->GetPoint(i);
        if (!from)
            continue;
        std::unique_ptr<TCaPoint> point = TCaPointFactory::GetInstance().CreateCaPointByName(from->ClassName());
        if (point)
            point->SetOwner(this);
        else
            point = CreateCaPoint(from->ClassType());
        TCaPoint* raw = point.get();
        AppendPoint(std::move(point));
        raw->Assign(from);
    }
}

void TCaPointList::WritePointListElement(QIODevice* Stream, const QString& AAttributes)
{
    const QString name = ElementNameOr(QStringLiteral("PointList"));
    WriteText(Stream, QString(QLatin1Char('<') % name % AAttributes % QLatin1Char('>')));
    const QString pointName = QStringLiteral("Point");
    const int n = Count();
    for (int i = 0; i < n; ++i)
        WriteChild(Stream, GetPoint(i), pointName);
    WriteText(Stream, QString(QLatin1String("</") % name % QLatin1Char('>')));
}

int TCaPointList::WriteToStream(QIODevice* Stream)
{
    WritePointListElement(Stream, QString());
    return 0;
}

int TCaPointList::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    if (SameText(Name, SelfAttrMarker) || !SameText(Name, QStringLiteral("Point")))
        return 0;
    QString pointType;
    Attrs.TryGetValueFromName("PointType", pointType);
    std::unique_ptr<TCaPoint> point;
    if (!pointType.isEmpty()) {
        point = TCaPointFactory::GetInstance().CreateCaPointByName(pointType);
        if (point)
            point->SetOwner(this);
    }
    // A class that is not registered is read as the list's own point class.
    if (!point)
        point = CreateCaPoint(TCaPoint::StaticClass());
    TCaPoint* raw = point.get();
    AppendPoint(std::move(point));
    TObject* none = nullptr;
    raw->StartElement(SelfAttrMarker, Attrs, none);
    Child = raw;
    return 0;
}

int TCaPointList::EndElement(const QString& Name, int& PopAction)
{
    if (SameText(Name, QStringLiteral("PointList")))
        PopAction = 1;
    return 0;
}

std::unique_ptr<TCaPoint> TCaPointList::CreateCaPoint(TCaPointClass)
{
    auto point = std::make_unique<TCaPoint>();
    point->SetOwner(this);
    return point;
}

int TCaPointList::AppendPoint(std::unique_ptr<TCaPoint> APoint)
{
    FItems.push_back(std::move(APoint));
    return Count() - 1;
}

int TCaPointList::AddPoint(double X, double Y, TCaPointClass APointType)
{
    std::unique_ptr<TCaPoint> point = CreateCaPoint(APointType);
    point->SetX(X);
    point->SetY(Y);
    return AppendPoint(std::move(point));
}

void TCaPointList::RotateByPoint(double X0, double Y0, double Angle, double DX, double DY)
{
    const int n = Count();
    for (int i = 0; i < n; ++i)
        if (TCaPoint* p = GetPoint(i))
            p->RotateByPoint(X0, Y0, Angle, DX, DY);
}

void TCaPointList::RotateSelf(double Angle)
{
    double cx = 0, cy = 0;
    GetCenter(cx, cy);
    RotateByPoint(cx, cy, Angle, 0, 0);
}

void TCaPointList::GetBounds(double& MinX, double& MaxX, double& MinY, double& MaxY) const
{
    MaxX = MaxY = std::numeric_limits<double>::lowest();
    MinX = MinY = std::numeric_limits<double>::max();
    for (const auto& p : FItems) {
        if (p->GetX() > MaxX)
            MaxX = p->GetX();
        if (p->GetX() < MinX)
            MinX = p->GetX();
        if (p->GetY() > MaxY)
            MaxY = p->GetY();
        if (p->GetY() < MinY)
            MinY = p->GetY();
    }
}

void TCaPointList::GetCenter(double& ACenterX, double& ACenterY) const
{
    double minX, maxX, minY, maxY;
    GetBounds(minX, maxX, minY, maxY);
    ACenterX = (maxX + minX) / 2;
    ACenterY = (maxY + minY) / 2;
}

void TCaPointList::RotateSelfVertically()
{
    double minX, maxX, minY, maxY;
    GetBounds(minX, maxX, minY, maxY);
    RotateVertically((minY + maxY) / 2);
}

void TCaPointList::RotateSelfHorizontally()
{
    double minX, maxX, minY, maxY;
    GetBounds(minX, maxX, minY, maxY);
    RotateHorizontally((minX + maxX) / 2);
}

void TCaPointList::RotateVertically(double CenterY)
{
    const int n = Count();
    for (int i = 0; i < n; ++i)
        if (TCaPoint* p = GetPoint(i))
            p->RotateVertically(CenterY);
}

void TCaPointList::RotateHorizontally(double CenterX)
{
    const int n = Count();
    for (int i = 0; i < n; ++i)
        if (TCaPoint* p = GetPoint(i))
            p->RotateHorizontally(CenterX);
}

void TCaPointList::FlipByLine(double k, double b)
{
    const int n = Count();
    for (int i = 0; i < n; ++i)
        if (TCaPoint* p = GetPoint(i))
            p->FlipPointByLine(k, b);
}

int TCaPointList::InsertPoint(int Index, double X, double Y, TCaPointClass APointType)
{
    try {
        std::unique_ptr<TCaPoint> point = CreateCaPoint(APointType);
        point->SetX(X);
        point->SetY(Y);
        if (Index > Count())
            return -1;
        if (Index < 0)
            return AppendPoint(std::move(point));
        FItems.insert(FItems.begin() + Index, std::move(point));
        return Index;
    } catch (const std::exception&) {
        return -1;
    }
}

TCaPoint* TCaPointList::CheckSamePoint(float X, float Y, float AMagnification)
{
    const int n = Count();
    for (int i = 0; i < n; ++i)
        if (TCaPoint* p = GetPoint(i); p && p->PointInSquare(X, Y, AMagnification))
            return p;
    return nullptr;
}

TCaPoint* TCaPointList::PickPoint(float X, float Y, float AMagnification)
{
    FLastPickPoint = nullptr;
    if (TCaPoint* p = CheckSamePoint(X, Y, AMagnification)) {
        p->SetSelected(!p->GetSelected());
        FLastPickPoint = p;
    }
    return FLastPickPoint;
}

TCaPoint* TCaPointList::PickPointTest(float X, float Y, float AMagnification)
{
    return CheckSamePoint(X, Y, AMagnification);
}

TCaPoint* TCaPointList::RegionPickPoint(float X, float Y, float AMagnification)
{
    return CheckSamePoint(X, Y, AMagnification);
}

bool TCaPointList::MovePoints(double DX, double DY)
{
    const int n = Count();
    for (int i = 0; i < n; ++i)
        if (TCaPoint* p = GetPoint(i))
            p->MovePoint(DX, DY);
    return true;
}

bool TCaPointList::MovePointsTest(double DX, double DY)
{
    const int n = Count();
    for (int i = 0; i < n; ++i)
        if (TCaPoint* p = GetPoint(i))
            p->MovePointTest(DX, DY);
    return true;
}

bool TCaPointList::MovePoint(int AIndex, double DX, double DY)
{
    TCaPoint* p = GetPoint(AIndex);
    if (!p)
        return false;
    p->MovePoint(DX, DY);
    return true;
}

void TCaPointList::Notify(TObject*, TMsgType msg)
{
    if (msg != upMsg)
        return;
    if (auto* owner = Supports<IMessage>(FOwner))
        owner->Notify(this, upMsg);
}

void TCaPointList::ForgetPick(const TObject* AObj)
{
    if (AObj && AObj == FLastPickPoint)
        FLastPickPoint = nullptr;
}

int TCaPointList::Add(TObject* AObj)
{
    auto* point = dynamic_cast<TCaPoint*>(AObj);
    if (!point)
        return -1;
    return AppendPoint(std::unique_ptr<TCaPoint>(point));
}

void TCaPointList::Insert(int index, TObject* AObj)
{
    if (index < 0 || index > Count())
        RaiseListIndexError(index);
    auto* point = dynamic_cast<TCaPoint*>(AObj);
    if (!point)
        throw EInvalidCast(QStringLiteral("Invalid class typecast"));
    FItems.insert(FItems.begin() + index, std::unique_ptr<TCaPoint>(point));
    Notify(this, upMsg);
}

void TCaPointList::Delete(int index)
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    ForgetPick(FItems[size_t(index)].get());
    FItems.Take(size_t(index)).reset();
    Notify(this, upMsg);
}

int TCaPointList::Remove(TObject* AObj)
{
    ForgetPick(AObj);
    const int index = IndexOf(AObj);
    if (index >= 0) {
        FItems.Take(size_t(index)).reset();
    }
    Notify(this, upMsg);
    return index;
}

TObject* TCaPointList::Extract(TObject* AObj)
{
    ForgetPick(AObj);
    const int index = IndexOf(AObj);
    TObject* result = nullptr;
    if (index >= 0) {
        result = FItems.Take(size_t(index)).release();
    }
    Notify(this, upMsg);
    return result;
}

void TCaPointList::Move(int CurIndex, int NewIndex)
{
    if (CurIndex == NewIndex)
        return;
    const int count = Count();
    if (CurIndex < 0 || CurIndex >= count)
        RaiseListIndexError(CurIndex);
    if (NewIndex < 0 || NewIndex >= count)
        RaiseListIndexError(NewIndex);
    FItems.Move(size_t(CurIndex), size_t(NewIndex));
    Notify(this, upMsg);
}

void TCaPointList::Clear()
{
    FLastPickPoint = nullptr;
    std::vector<std::unique_ptr<TCaPoint>> items;
    FItems.swap(items);
}

int TCaPointList::IndexOf(const TObject* AObj) const
{
    return IndexOfOwned(FItems.Items(), AObj);
}

TCaPoint* TCaPointList::GetPoint(int Index) const
{
    if (Index < 0 || Index >= Count())
        return nullptr;
    return FItems[size_t(Index)].get();
}

int TCaPointList::GetSelectPointCount() const
{
    return int(std::count_if(FItems.begin(), FItems.end(), [](const auto& p) { return p->GetSelected(); }));
}

// --- TCaPointListMemenTo -----------------------------------------------------------------

void TCaPointListMemenTo::MemenTo(TObject* ADataItem)
{
    auto* list = dynamic_cast<TCaPointList*>(ADataItem);
    if (!list)
        return;
    FID = list->GetIDValue();
    Clear();
    const int n = list->Count();
    for (int i = 0; i < n; ++i) {
        auto* point = dynamic_cast<TCaPoint*>(list->GetItem(i));
        if (!point)
            continue;
        std::unique_ptr<TCaPointMemenTo> snap =
            TCaPointFactory::GetInstance().CreateCaPointMemenToByName(point->ClassName());
        if (!snap)
            snap = std::make_unique<TCaPointMemenTo>();
        TCaPointMemenTo* raw = snap.get();
        FItems.push_back(std::move(snap));
        raw->MemenTo(point);
    }
}

void TCaPointListMemenTo::RestoreTo(TObject* ADataItem)
{
    auto* list = dynamic_cast<TCaPointList*>(ADataItem);
    if (!list)
        return;
    list->SetID(FID);
    list->Clear();
    for (const auto& snap : FItems) {
        // A plain point would lose what a derived point class holds beyond its coordinates.
        std::unique_ptr<TCaPoint> point;
        if (snap->PointClass())
            point = TCaPointFactory::GetInstance().CreateCaPointByName(snap->PointClass()->ClassName());
        if (!point)
            point = std::make_unique<TCaPoint>();
        point->SetOwner(list);
        snap->RestoreTo(point.get());
        list->Add(std::move(point));
    }
}

int TCaPointListMemenTo::Add(TObject* AObj)
{
    auto* snap = dynamic_cast<TCaPointMemenTo*>(AObj);
    if (!snap)
        return -1;
    FItems.emplace_back(snap);
    return Count() - 1;
}

void TCaPointListMemenTo::Insert(int index, TObject* AObj)
{
    if (index < 0 || index > Count())
        RaiseListIndexError(index);
    auto* snap = dynamic_cast<TCaPointMemenTo*>(AObj);
    if (!snap)
        throw EInvalidCast(QStringLiteral("Invalid class typecast"));
    FItems.insert(FItems.begin() + index, std::unique_ptr<TCaPointMemenTo>(snap));
}

void TCaPointListMemenTo::Delete(int index)
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    FItems.erase(FItems.begin() + index);
}

int TCaPointListMemenTo::Remove(TObject* AObj)
{
    const int index = IndexOf(AObj);
    if (index >= 0)
        FItems.erase(FItems.begin() + index);
    return index;
}

TObject* TCaPointListMemenTo::Extract(TObject* AObj)
{
    const int index = IndexOf(AObj);
    if (index < 0)
        return nullptr;
    TObject* result = FItems[size_t(index)].release();
    FItems.erase(FItems.begin() + index);
    return result;
}

void TCaPointListMemenTo::Move(int CurIndex, int NewIndex)
{
    if (CurIndex == NewIndex)
        return;
    MoveOwned(FItems, CurIndex, NewIndex);
}

void TCaPointListMemenTo::Clear()
{
    while (!FItems.empty())
        FItems.pop_back();
}

int TCaPointListMemenTo::IndexOf(const TObject* AObj) const
{
    return IndexOfOwned(FItems, AObj);
}

TObject* TCaPointListMemenTo::GetItem(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return FItems[size_t(index)].get();
}
