/*
 * Holds a shape's point list, lock and rotation angle, and moves them to and from XML and undo
 * snapshots. The shape data owns its list for life and is the list's owner in the ID-path chain,
 * which is why construction, SetOwner and destruction follow a fixed order. Change messages climb
 * through Notify to the shape. Copying and snapshots carry the lock and points but leave the angle
 * out, whereas the file stores all three.
 */
#include "BusiModel/geometry/unCaShapeData.h"
#include "BusiModel/foundation/unNumberRange.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QStringBuilder>
#include <numbers>

// --- TCaShapeData ------------------------------------------------------------------------

TCaShapeData::TCaShapeData() : TCaShapeData(std::make_unique<TCaPointList>()) { }

// The list must not be null: Assign, SetOwner and the XML methods use it without a check.
TCaShapeData::TCaShapeData(std::unique_ptr<TCaPointList> APointList) : FPointList(std::move(APointList)) { }

TCaShapeData::~TCaShapeData()
{
    // The points leave the ID-path index through the owner chain, which must still be whole.
    FPointList.reset();
}

std::unique_ptr<TCaPointList> TCaShapeData::CreateCaPointList() { return std::make_unique<TCaPointList>(); }

void TCaShapeData::Assign(const TObject* Src)
{
    TCaPersistentBaseItem::Assign(Src);
    auto* src = dynamic_cast<const TCaShapeData*>(Src);
    if (!src || src == this)
        return;
    FPointList->Assign(src->FPointList.get());
    FLocked = src->FLocked;
}

void TCaShapeData::SetOwner(TObject* AOwner)
{
    // Own ID first, so that the list enters the ID-path index under the path it keeps.
    TCaPersistentBaseItem::SetOwner(AOwner);
    FPointList->SetOwner(this);
}

void TCaShapeData::SetRotateAngle(double Value)
{
    if (Value == FRotateAngle)
        return;
    FRotateAngle = Value;
    constexpr double fullTurn = 2 * std::numbers::pi;
    // One subtraction is enough for an angle that grows by less than a full turn at a time: 7.0
    // becomes about 0.717. A larger jump such as 14.0 ends at about 7.717, and negative angles are
    // stored unchanged.
    if (FRotateAngle > fullTurn)
        FRotateAngle -= fullTurn;
}

void TCaShapeData::Notify(TObject*, TMsgType msg)
{
    // Other message types stop here. The original source is dropped as well, so the owner sees
    // this shape data as the sender.
    if (msg != upMsg)
        return;
    if (auto* owner = Supports<IMessage>(FOwner))
        owner->Notify(this, upMsg);
}

int TCaShapeData::WriteToStream(QIODevice* Stream)
{
    const QString name = ElementNameOr(QStringLiteral("ShapeData"));
    WriteText(Stream, QString(QLatin1Char('<') % name % QLatin1String(" Locked=\"") % BoolToXMLStr(FLocked) %
                              QLatin1String("\" RA=\"") % FloatToXMLStr(FRotateAngle) % QLatin1String("\">")));
    WriteChild(Stream, FPointList.get(), QStringLiteral("PointList"));
    WriteText(Stream, QString(QLatin1String("</") % name % QLatin1Char('>')));
    return 0;
}

int TCaShapeData::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    if (SameText(Name, SelfAttrMarker)) {
        FLocked = XMLStrToBool(Attrs.GetValueFromName("Locked"));
        // Files of older versions carry no angle.
        FRotateAngle = 0;
        QString ra;
        if (Attrs.TryGetValueFromName("RA", ra)) {
            try {
                // Text that is no number throws and leaves the angle at 0, the same as a missing
                // attribute, so the rest of the shape still loads.
                FRotateAngle = XMLStrToFloatStrict(ra);
            } catch (const EConvertError&) {
                FRotateAngle = 0;
            }
            // Every point of the shape is turned by the angle.
            (void)CheckedXMLNumber(FRotateAngle, -MaxStoredCoordinate, MaxStoredCoordinate, "RA", ra);
        }
        return 0;
    }
    if (SameText(Name, QStringLiteral("PointList"))) {
        // Emptied first, so that points already in the list do not mix with those from the file.
        FPointList->Clear();
        TObject* none = nullptr;
        // The list's attributes sit on this same tag, so they are handed over under the marker
        // name before the list becomes the child that takes the nested elements. A shadow list
        // gets its centre and matrices this way.
        FPointList->StartElement(SelfAttrMarker, Attrs, none);
        Child = FPointList.get();
    }
    return 0;
}

int TCaShapeData::EndElement(const QString& Name, int& PopAction)
{
    if (SameText(Name, QStringLiteral("ShapeData")))
        PopAction = 1;
    return 0;
}

// --- TCaShapeDataMemenTo -------------------------------------------------------------------

TCaShapeDataMemenTo::TCaShapeDataMemenTo() : TCaShapeDataMemenTo(std::make_unique<TCaPointListMemenTo>()) { }

TCaShapeDataMemenTo::TCaShapeDataMemenTo(std::unique_ptr<TCaPointListMemenTo> APointListMemenTo)
    : FPointListMemenTo(std::move(APointListMemenTo))
{
}

TCaShapeDataMemenTo::~TCaShapeDataMemenTo() = default;

std::unique_ptr<TCaPointListMemenTo> TCaShapeDataMemenTo::CreateCaPointListMemenTo()
{
    return std::make_unique<TCaPointListMemenTo>();
}

void TCaShapeDataMemenTo::MemenTo(TObject* ADataItem)
{
    auto* data = dynamic_cast<TCaShapeData*>(ADataItem);
    // An object of another class leaves the snapshot as it was.
    if (!data)
        return;
    FID = data->GetIDValue();
    FLocked = data->FLocked;
    FPointListMemenTo->MemenTo(data->FPointList.get());
}

void TCaShapeDataMemenTo::RestoreTo(TObject* ADataItem)
{
    auto* data = dynamic_cast<TCaShapeData*>(ADataItem);
    if (!data)
        return;
    // MemenTo must have filled the snapshot before this runs; a fresh one would set the ID to 0
    // and clear the lock.
    data->SetID(FID);
    data->FLocked = FLocked;
    FPointListMemenTo->RestoreTo(data->FPointList.get());
}
