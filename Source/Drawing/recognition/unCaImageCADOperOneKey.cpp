#include "BusiModel/foundation/unSysUtils.h"
#include "Drawing/cad/kit/unsgCADImage.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/cad/kit/unsgDXFEntities.h"
#include "Drawing/recognition/unCaCADMainEquipmentMsg.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include <QHash>

namespace {

// Multi-line texts, dimensions and tables are inserts in the kit, but notes and dimension
// figures are no equipment.
const TsgDXFInsert* PlainInsert(const TsgDXFEntity* AEntity)
{
    const auto* ins = dynamic_cast<const TsgDXFInsert*>(AEntity);
    if (!ins || dynamic_cast<const TsgDXFMText*>(ins) || dynamic_cast<const TsgDXFDimension*>(ins)
        || dynamic_cast<const TsgDXFTable*>(ins))
        return nullptr;
    return ins;
}

} // namespace

QString TCaImageCADOper::InsertBlockName(const TsgDXFInsert* AInsert)
{
    const TsgDXFBlock* block = AInsert->Block();
    return block ? block->Name : AInsert->BlockName;
}

QString TCaImageCADOper::GetInsertEntityInfo(const TsgDXFInsert* AInsert, bool& AFromAttrib)
{
    if (!AInsert)
        return QString();
    for (int i = 0; i < AInsert->AttribCount(); ++i) {
        const QString& text = AInsert->Attrib(i)->Text;
        if (!text.trimmed().isEmpty()) {
            AFromAttrib = true;
            return text;
        }
    }
    return InsertBlockName(AInsert);
}

bool TCaImageCADOper::FilterEntityContent(const TsgDXFEntity* AEntity)
{
    const TsgDXFInsert* ins = PlainInsert(AEntity);
    if (!ins)
        return true;
    bool fromAttrib = false;
    const QString label = GetInsertEntityInfo(ins, fromAttrib);
    double number = 0;
    if (fromAttrib && TryStrToFloat(label, number))
        return true;
    const QString name = UpperCaseAscii(InsertBlockName(ins));
    return name.contains(QLatin1String("DIMENSION")) || name.contains(QLatin1String("ARCHTICK"));
}

void TCaImageCADOper::CollectFitInsert(const TsgDXFConverter* AConv, QStringList& AStrList,
                                       TCaCADMainEquipmentMsg& ACadMsg)
{
    AStrList.clear();
    ACadMsg.Clear();
    if (!AConv)
        return;
    QHash<QString, int> groupOf;
    const int count = AConv->GetCount(csEntities);
    for (int i = 0; i < count; ++i) {
        TsgDXFEntity* e = AConv->GetEntity(csEntities, i);
        const TsgDXFInsert* ins = PlainInsert(e);
        if (!ins || FilterEntityContent(ins) || !IsFitInsertEntity(ins))
            continue;
        const QString name = InsertBlockName(ins);
        const QString key = UpperCaseAscii(name);
        const auto it = groupOf.constFind(key);
        if (it == groupOf.constEnd()) {
            groupOf.insert(key, int(AStrList.size()));
            AStrList.append(name);
            ACadMsg.FInsertList.append(QList<TObject*>{e});
        } else {
            ACadMsg.FInsertList[*it].append(e);
        }
    }
}

void TCaImageCADOper::CollectFitInsert(QStringList& AStrList, TCaCADMainEquipmentMsg& ACadMsg)
{
    TsgCADImage* image = GetCADImage();
    CollectFitInsert(image ? image->Converter() : nullptr, AStrList, ACadMsg);
}
