/*
 * Keeps a digitizer shape's points, its lock and one owned block of extended data together, and
 * reads, writes, copies and snapshots them. The block may be absent: GetExtendShapeData then makes
 * a plain one, while Assign, writing and the snapshot check the field first and so do not create
 * one by asking. On reading, StartElement receives the element's own attributes under
 * SelfAttrMarker and makes the block that ExtendType names. The snapshot class captures that block
 * in MemenTo and puts it back in RestoreTo.
 */
#include "BusiModel/geometry/unCaDigitizerShapeData.h"
#include "BusiModel/foundation/unStripedLock.h"
#include "BusiModel/geometry/unCaShapeFactory.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QStringBuilder>

// --- TCaDigitizerShapeData -------------------------------------------------------------------

TCaDigitizerShapeData::TCaDigitizerShapeData()
    : TCaComplexShapeData(std::make_unique<TCaDigitizerPointList>()),
      FExtendShapeData(std::make_unique<TCaExtendShapeData>())
{
}

TCaDigitizerShapeData::~TCaDigitizerShapeData() { FExtendShapeData.reset(); }

// A virtual call made while the base is being constructed would not reach this override, so the
// constructor hands over a list of the same class itself.
std::unique_ptr<TCaPointList> TCaDigitizerShapeData::CreateCaPointList()
{
    return std::make_unique<TCaDigitizerPointList>();
}

TCaExtendShapeData* TCaDigitizerShapeData::GetExtendShapeData() const
{
    // Test and making happen under one lock, so two threads that find the field empty cannot each
    // make a block, the second freeing the one already returned to the first.
    const std::lock_guard<std::mutex> lock(StripedLockFor(this));
    if (!FExtendShapeData)
        FExtendShapeData = std::make_unique<TCaExtendShapeData>();
    return FExtendShapeData.get();
}

void TCaDigitizerShapeData::SetExtendShapeData(std::unique_ptr<TCaExtendShapeData> Value)
{
    // Both pointers own one object here; without the release, Value would free it on return and
    // leave the field dangling.
    if (Value && Value.get() == FExtendShapeData.get()) {
        (void)Value.release();   // the same object: it is held already
        return;
    }
    FExtendShapeData = std::move(Value);
}

TObject* TCaDigitizerShapeData::FindItemByIDPath(const QString& vIDPath)
{
    const QString id = GetID();
    if (vIDPath == id)
        return this;
    // The separator is part of the test, so ID 12 does not claim the path 123\4. For 12\5\7 the
    // list receives 5\7, the text from position 3 on.
    if (!vIDPath.startsWith(id + QLatin1Char('\\')))
        return nullptr;
    return FPointList->FindItemByIDPath(vIDPath.mid(id.size() + 1));
}

TObject* TCaDigitizerShapeData::DeepFindItemByID(const QString& AID)
{
    if (AID == GetID())
        return this;
    if (AID == FPointList->GetID())
        return FPointList.get();
    return FPointList->DeepFindItemByID(AID);
}

void TCaDigitizerShapeData::Assign(const TObject* Src)
{
    auto* src = dynamic_cast<const TCaDigitizerShapeData*>(Src);
    if (!src || src == this)
        return;
    FPointList->Assign(src->FPointList.get());
    FLocked = src->FLocked;
    // Read from the field, not through the getter, so that a source without a block is not given
    // one by being copied.
    const TCaExtendShapeData* from = src->FExtendShapeData.get();
    if (!from) {
        FExtendShapeData.reset();
        return;
    }
    if (FExtendShapeData && SameText(FExtendShapeData->ClassName(), from->ClassName())) {
        FExtendShapeData->Assign(from);
        return;
    }
    FExtendShapeData = TCaExtendShapeDataFactory::GetInstance().CreateExtendShapeDataInstanceByName(from->ClassName());
    if (FExtendShapeData)
        FExtendShapeData->Assign(from);
}

int TCaDigitizerShapeData::WriteToStream(QIODevice* Stream)
{
    const QString name = ElementNameOr(QStringLiteral("ShapeData"));
    WriteText(Stream, QString(QLatin1Char('<') % name % QLatin1String(" ID=\"") % Int64ToXMLStr(FID) %
                              QLatin1String("\" Locked=\"") % BoolToXMLStr(FLocked) % QLatin1String("\" RA=\"") %
                              FloatToXMLStr(FRotateAngle) % QLatin1String("\">")));
    WriteChild(Stream, FPointList.get(), QStringLiteral("PointList"));
    WriteChild(Stream, FExtendShapeData.get(), QStringLiteral("ExShapeData"));
    WriteText(Stream, QString(QLatin1String("</") % name % QLatin1Char('>')));
    return 0;
}

int TCaDigitizerShapeData::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    if (SameText(Name, SelfAttrMarker)) {
        QString text;
        qint64 id = 0;
        // An ID from 1 to 4294967295 is accepted; 0 or 4294967296 leaves the identifier as it was.
        if (Attrs.TryGetValueFromName("ID", text) && TryStrToInt64(text, id) && id > 0 && id <= qint64(0xFFFFFFFFu))
            ReadStoredID(Attrs);
        // "Locked" (required) and "RA".
        return TCaComplexShapeData::StartElement(Name, Attrs, Child);
    }
    if (SameText(Name, QStringLiteral("ExShapeData"))) {
        std::unique_ptr<TCaExtendShapeData> data =
            TCaExtendShapeDataFactory::GetInstance().CreateExtendShapeDataInstanceByName(
                Attrs.ValueFromNameDef("ExtendType", QString()));
        if (!data)
            data = std::make_unique<TCaExtendShapeData>();
        // The move below empties data, so reading goes on through the bare pointer; the shape data
        // own the object.
        TCaExtendShapeData* raw = data.get();
        SetExtendShapeData(std::move(data));
        TObject* none = nullptr;
        const int result = raw->StartElement(SelfAttrMarker, Attrs, none);
        Child = raw;
        return result;
    }
    return TCaComplexShapeData::StartElement(Name, Attrs, Child);
}

// --- TCaDigitizerShapeDataMemenTo ------------------------------------------------------------

TCaDigitizerShapeDataMemenTo::TCaDigitizerShapeDataMemenTo()
    : TCaShapeDataMemenTo(std::make_unique<TCaDigitizerPointListMemenTo>())
{
}

TCaDigitizerShapeDataMemenTo::~TCaDigitizerShapeDataMemenTo() = default;

std::unique_ptr<TCaPointListMemenTo> TCaDigitizerShapeDataMemenTo::CreateCaPointListMemenTo()
{
    return std::make_unique<TCaDigitizerPointListMemenTo>();
}

void TCaDigitizerShapeDataMemenTo::MemenTo(TObject* ADataItem)
{
    TCaShapeDataMemenTo::MemenTo(ADataItem);
    // Drops an earlier capture first, so that a snapshot taken again from data without a block
    // cannot restore the old one.
    FExtendShapeDataMemenTo.reset();
    auto* data = dynamic_cast<TCaDigitizerShapeData*>(ADataItem);
    if (!data || !data->HasExtendShapeData())
        return;
    TCaExtendShapeData* extend = data->GetExtendShapeData();
    FExtendShapeDataMemenTo = NewInstanceAs<TCaExtendShapeDataMemenTo>(extend->GetExtendShapeDataType());
    if (FExtendShapeDataMemenTo)
        FExtendShapeDataMemenTo->MemenTo(extend);
}

void TCaDigitizerShapeDataMemenTo::RestoreTo(TObject* ADataItem)
{
    TCaShapeDataMemenTo::RestoreTo(ADataItem);
    auto* data = dynamic_cast<TCaDigitizerShapeData*>(ADataItem);
    // Without a captured block the extended data stay as they are; otherwise the getter supplies a
    // plain block if the data hold none.
    if (data && FExtendShapeDataMemenTo)
        FExtendShapeDataMemenTo->RestoreTo(data->GetExtendShapeData());
}
