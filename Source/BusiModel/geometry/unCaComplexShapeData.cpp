/*
 * Binds shape data to an arc-capable point list: the constructors and CreateCaPointList settle
 * which list class the base works with, and Assign copies points and lock between two such
 * objects. The extend block at the end writes itself as an element without content and sets
 * PopAction to 1 at its end tag.
 */
#include "BusiModel/geometry/unCaComplexShapeData.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QStringBuilder>

// --- TCaComplexShapeData -------------------------------------------------------------------

TCaComplexShapeData::TCaComplexShapeData() : TCaShapeData(std::make_unique<TCaComplexPointList>()) { }

TCaComplexShapeData::TCaComplexShapeData(std::unique_ptr<TCaPointList> APointList)
    : TCaShapeData(std::move(APointList))
{
}

std::unique_ptr<TCaPointList> TCaComplexShapeData::CreateCaPointList() { return std::make_unique<TCaComplexPointList>(); }

void TCaComplexShapeData::Assign(const TObject* Src)
{
    auto* src = dynamic_cast<const TCaComplexShapeData*>(Src);
    // A null source, or one that is not of this class or derived from it, fails the cast and, like
    // self-assignment, changes nothing.
    if (!src || src == this)
        return;
    FPointList->Assign(src->FPointList.get());
    FLocked = src->FLocked;
}

// --- TCaExtendShapeData --------------------------------------------------------------------

int TCaExtendShapeData::WriteToStream(QIODevice* Stream)
{
    const QString name = ElementNameOr(QStringLiteral("ExShapeData"));
    WriteText(Stream, QString(QLatin1Char('<') % name % QLatin1String(" ExtendType=\"") % XMLEncodeStr(ClassName()) %
                              QLatin1String("\"></") % name % QLatin1Char('>')));
    return 0;
}

int TCaExtendShapeData::EndElement(const QString& Name, int& PopAction)
{
    if (SameText(Name, QStringLiteral("ExShapeData")))
        PopAction = 1;
    return 0;
}

TCaExtendShapeDataMemenToClass TCaExtendShapeData::GetExtendShapeDataType() const
{
    return TCaExtendShapeDataMemenTo::StaticClass();
}
