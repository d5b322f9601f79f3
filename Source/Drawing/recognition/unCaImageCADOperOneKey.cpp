/*
 * Sorts the drawing's block inserts into groups of one block name each, the input for a run that
 * handles a group as one kind of device. CollectFitInsert walks the entity section once, leaves
 * out notes, figures and dimension marks, and fills two parallel results: the names in AStrList
 * and the inserts in ACadMsg.FInsertList, where one index means one group. FilterEntityContent
 * puts the same label and name tests to a single entity.
 */
#include "BusiModel/foundation/unSysUtils.h"
#include "Drawing/cad/kit/unsgCADImage.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/cad/kit/unsgDXFEntities.h"
#include "Drawing/recognition/unCaCADMainEquipmentMsg.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include <QHash>
#include <unordered_map>
#include <vector>

namespace {

// Multi-line texts, dimensions and tables are inserts in the kit, but notes and dimension
// figures are no equipment.
const TsgDXFInsert* PlainInsert(const TsgDXFEntity* AEntity)
{
    // A null entity fails this cast as well, so callers need only the one test for nullptr.
    const auto* ins = dynamic_cast<const TsgDXFInsert*>(AEntity);
    if (!ins || dynamic_cast<const TsgDXFMText*>(ins) || dynamic_cast<const TsgDXFDimension*>(ins)
        || dynamic_cast<const TsgDXFTable*>(ins))
        return nullptr;
    return ins;
}

// Labelled by an attribute that reads as a number: a figure, no device.
bool LabelledByNumber(const TsgDXFInsert* AInsert)
{
    // GetInsertEntityInfo sets this flag but never clears it, so it has to start as false.
    bool fromAttrib = false;
    double number = 0;
    const QString label = TCaImageCADOper::GetInsertEntityInfo(AInsert, fromAttrib);
    // An attribute reading "12" makes the insert a figure; a block merely named "12" does not, as
    // its label is not from an attribute.
    return fromAttrib && TryStrToFloat(label, number);
}

bool NamedLikeDimension(const QString& AUpperName)
{
    // The search is case-sensitive, so the name must come in upper case: "_ArchTick" is caught
    // only as "_ARCHTICK".
    return AUpperName.contains(QLatin1String("DIMENSION")) || AUpperName.contains(QLatin1String("ARCHTICK"));
}

} // namespace

QString TCaImageCADOper::InsertBlockName(const TsgDXFInsert* AInsert)
{
    const TsgDXFBlock* block = AInsert->Block();
    return block ? block->Name : AInsert->BlockName;
}

// The first attribute that is not blank wins and is returned untrimmed; otherwise the block name
// serves.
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

// True means the entity is to be left out.
bool TCaImageCADOper::FilterEntityContent(const TsgDXFEntity* AEntity)
{
    const TsgDXFInsert* ins = PlainInsert(AEntity);
    if (!ins)
        return true;
    return LabelledByNumber(ins) || NamedLikeDimension(UpperCaseAscii(InsertBlockName(ins)));
}

void TCaImageCADOper::CollectFitInsert(const TsgDXFConverter* AConv, QStringList& AStrList,
                                       TCaCADMainEquipmentMsg& ACadMsg)
{
    AStrList.clear();
    ACadMsg.Clear();
    if (!AConv)
        return;
    QHash<QString, int> groupOf;
    // A page holds few blocks and many inserts of each: the name tests and the group lookup are
    // made once per block. -1: the block's name keeps its inserts out.
    std::unordered_map<const TsgDXFBlock*, int> groupOfBlock;
    std::vector<std::vector<TObject*>> lists;
    // Names that differ only in case share a group under the first spelling met: "Pump" then
    // "PUMP" gives one group, listed as "Pump".
    const auto groupByName = [&](const TsgDXFInsert* AIns) {
        const QString name = InsertBlockName(AIns);
        const QString key = UpperCaseAscii(name);
        if (NamedLikeDimension(key))
            return -1;
        const auto it = groupOf.constFind(key);
        if (it != groupOf.constEnd())
            return *it;
        // The index is the size before appending, so AStrList and lists must grow together.
        const int group = int(AStrList.size());
        groupOf.insert(key, group);
        AStrList.append(name);
        lists.emplace_back();
        return group;
    };
    const int count = AConv->GetCount(csEntities);
    for (int i = 0; i < count; ++i) {
        TsgDXFEntity* e = AConv->GetEntity(csEntities, i);
        // Only the plain insert answers this type: notes, dimensions and tables answer their own.
        if (!e || e->EntType() != ceInsert || !IsFitInsertEntity(e))
            continue;
        const auto* ins = static_cast<const TsgDXFInsert*>(e);
        if (ins->AttribCount() > 0 && LabelledByNumber(ins))
            continue;
        int group = -1;
        if (const TsgDXFBlock* block = ins->Block()) {
            const auto it = groupOfBlock.find(block);
            // A refusal (-1) is remembered too. Two blocks of one name still meet in one group
            // through groupOf.
            group = it != groupOfBlock.end() ? it->second : groupOfBlock.emplace(block, groupByName(ins)).first->second;
        } else {
            group = groupByName(ins);
        }
        // A new group receives its first insert right here, so no list stays empty.
        if (group >= 0)
            lists[size_t(group)].push_back(e);
    }
    ACadMsg.FInsertList.reserve(qsizetype(lists.size()));
    for (const std::vector<TObject*>& list : lists)
        ACadMsg.FInsertList.append(QList<TObject*>(list.begin(), list.end()));
}

void TCaImageCADOper::CollectFitInsert(QStringList& AStrList, TCaCADMainEquipmentMsg& ACadMsg)
{
    TsgCADImage* image = GetCADImage();
    CollectFitInsert(image ? image->Converter() : nullptr, AStrList, ACadMsg);
}
