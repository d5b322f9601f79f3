/*
 * Fills the unit list from the system table and answers questions about unit texts such as "2m".
 * Matching and conversion strip the leading count, look both names up and compare their base
 * units. The count is read separately, so conversion factors leave it out.
 */
#include "BusiModel/foundation/unCaUnitExchanger.h"
#include "BusiModel/foundation/unCaStbFile.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <memory>

namespace {

const QString CountUnitPiece = QStringLiteral("根");

// Length of the longest prefix that reads as an integer, trying the prefixes of length 1, 2,
// ... while each one does.
qsizetype IntegerPrefixLength(const QString& text, qint32* value = nullptr)
{
    qsizetype len = 0;
    qint32 v = 0;
    for (qsizetype n = 1; n <= text.size(); ++n) {
        qint32 x;
        // "12m" reads as "1" and "12", then fails on "12m", giving length 2 and value 12. A text
        // that fails at once gives length 0 and value 0.
        if (!TryStrToInt(text.left(n), x))
            break;
        len = n;
        v = x;
    }
    if (value)
        *value = v;
    return len;
}

QString RecordText(const TCaStbRecord* Rec, const QString& FieldName)
{
    QVariant v;
    Rec->GetProp(FieldName, v);
    return v.toString();
}

bool SameBaseUnit(const TCaUnitItem* a, const TCaUnitItem* b)
{
    return a && b && SameText(a->GetNationUnit(), b->GetNationUnit());
}

} // namespace

QString StripUnitCount(const QString& Units)
{
    if (Units.contains(CountUnitPiece))
        return Units;
    return Units.mid(IntegerPrefixLength(Units));
}

std::unique_ptr<TCaUnitExchanger> UnitExchanger;

void TCaUnitExchanger::ReadOptionFromStbFile(const TCaStbFile* StbFile)
{
    if (!StbFile)
        return;
    const TCaStbRecordSet* table = StbFile->TableByCaption(QStringLiteral("单位转化"));
    if (!table)
        return;
    for (int i = 0; i < table->RecCount(); ++i) {
        const TCaStbRecord* rec = table->GetRec(i);
        if (!rec)
            continue;
        auto item = std::make_unique<TCaUnitItem>();
        item->SetName(RecordText(rec, QStringLiteral("单位")));
        item->SetUnitChar(RecordText(rec, QStringLiteral("符号")));
        item->SetNationUnit(RecordText(rec, QStringLiteral("国际单位")));
        // A factor that does not parse ends the load here. Units of earlier records stay in the
        // list.
        item->SetCoef(StrToFloat(RecordText(rec, QStringLiteral("换算系数"))));
        item->SetOwner(this);
        Add(std::move(item));
    }
}

TCaUnitItem* TCaUnitExchanger::FindItemByName(const QString& Name) const
{
    for (int i = 0; i < Count(); ++i)
        if (TCaUnitItem* unit = GetUnit(i); unit && SameText(unit->GetName(), Name))
            return unit;
    return nullptr;
}

int TCaUnitExchanger::GetUnitNum(const QString& Units) const
{
    const qsizetype piece = Units.indexOf(CountUnitPiece);
    qint32 count = 0;
    IntegerPrefixLength(piece >= 0 ? Units.left(piece) : Units, &count);
    // A missing count reads as 0, as for "m" or a text starting with "根", and becomes 1.
    return count == 0 ? 1 : count;
}

bool TCaUnitExchanger::MatchUnits(const QString& Units1, const QString& Units2) const
{
    const QString s1 = StripUnitCount(Units1);
    const QString s2 = StripUnitCount(Units2);
    if (SameBaseUnit(FindItemByName(s1), FindItemByName(s2)))
        return true;
    // Units missing from the table can still match by text, in one direction: the second must
    // contain the first. An empty first text is refused because every string contains it.
    return !s1.isEmpty() && s2.contains(s1);
}

double TCaUnitExchanger::UnitsExchange(const QString& Units1, const QString& Units2) const
{
    const TCaUnitItem* u1 = FindItemByName(StripUnitCount(Units1));
    const TCaUnitItem* u2 = FindItemByName(StripUnitCount(Units2));
    // Factors of 0, the default, would divide by zero or give 0. With factors 1000 and 1 the
    // result is 1000.
    if (SameBaseUnit(u1, u2) && u1->GetCoef() > 0 && u2->GetCoef() > 0)
        return u1->GetCoef() / u2->GetCoef();
    return 1;
}
