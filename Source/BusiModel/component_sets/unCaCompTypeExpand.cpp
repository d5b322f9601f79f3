/*
 * Keeps open/closed flags per component ID and turns them into XML and back. Reading and setting
 * by level code both go through one table that maps the code to a flag member, so the two cannot
 * disagree on the codes. The list finds an entry by linear search and creates it on first request,
 * so a mere lookup can lengthen the list and what is next written. On loading, the list makes the
 * entry and passes the element's attributes on to it.
 */
#include "BusiModel/component_sets/unCaCompTypeExpand.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QStringBuilder>

bool* TCaCompTypeExpand::FlagOf(const QString& ACode)
{
    struct TLevel {
        const char16_t* Code;
        bool TCaCompTypeExpand::*Flag;
    };
    // The table holds member pointers, not addresses, so one static copy serves every object; "专业"
    // yields the address of this object's FCompSpecExpand.
    static const TLevel levels[] = {
        {u"楼层", &TCaCompTypeExpand::FFloorExpand},
        {u"专业", &TCaCompTypeExpand::FCompSpecExpand},
        {u"构件大类", &TCaCompTypeExpand::FCompCategoryExpand},
        {u"构件小类", &TCaCompTypeExpand::FCompSubClassExpand},
        {u"构件", &TCaCompTypeExpand::FCompComponentExpand},
    };
    for (const TLevel& level : levels)
        if (SameText(QString::fromUtf16(level.Code), ACode))
            return &(this->*level.Flag);
    return nullptr;
}

bool TCaCompTypeExpand::GetExpandedByCode(const QString& ACode) const
{
    // The cast only lets the const getter share FlagOf; the flag is read, never written, through
    // it.
    const bool* flag = const_cast<TCaCompTypeExpand*>(this)->FlagOf(ACode);
    return flag && *flag;
}

void TCaCompTypeExpand::SetExpandedByCode(const QString& ACode, bool AExpand)
{
    if (bool* flag = FlagOf(ACode))
        *flag = AExpand;
}

void TCaCompTypeExpand::SetExpandedByCodeNew(const QString& ACode, bool AExpand)
{
    // FlagOf's table has no such code, so SetExpandedByCode would ignore it.
    if (ACode == QStringLiteral("构件分类"))
        FCompSubClassExpand = AExpand;
}

void TCaCompTypeExpand::ExpandAll()
{
    FFloorExpand = true;
    FCompSpecExpand = true;
    FCompCategoryExpand = true;
    FCompSubClassExpand = true;
}

int TCaCompTypeExpand::WriteToStream(QIODevice* Stream)
{
    // FCompComponentExpand is left out, so an entry saved with it false comes back with the
    // default true.
    WriteText(Stream, QString(QLatin1String("<CPExpand") % XMLAttrText("CPID", FComponentID) %
                              XMLAttrText("FLE", BoolToXMLStr(FFloorExpand)) % XMLAttrText("CSpecE", BoolToXMLStr(FCompSpecExpand)) %
                              XMLAttrText("CCateE", BoolToXMLStr(FCompCategoryExpand)) %
                              XMLAttrText("CSubCE", BoolToXMLStr(FCompSubClassExpand)) % QLatin1String("></CPExpand>")));
    return 0;
}

void TCaCompTypeExpand::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    // Fields are assigned one by one: if CCateE fails, the ID, floor and speciality already hold
    // the new values.
    try {
        FComponentID = Attrs.GetValueFromName("CPID");
        FFloorExpand = XMLStrToBool(Attrs.GetValueFromName("FLE"));
        FCompSpecExpand = XMLStrToBool(Attrs.GetValueFromName("CSpecE"));
        FCompCategoryExpand = XMLStrToBool(Attrs.GetValueFromName("CCateE"));
        FCompSubClassExpand = XMLStrToBool(Attrs.GetValueFromName("CSubCE"));
    } catch (const EXMLError&) {
        throw EXMLError(QStringLiteral("read AcompTypeExpand Attribute error"));
    }
}

TCaCompTypeExpand* TCaCompTypeExpandList::GetItemByCompID(const QString& AComponentID)
{
    for (TObject* obj : FItems)
        if (auto* item = static_cast<TCaCompTypeExpand*>(obj); item->GetComponentID() == AComponentID)
            return item;
    auto item = std::make_unique<TCaCompTypeExpand>();
    item->SetComponentID(AComponentID);
    item->SetOwner(this);
    // The pointer is taken before the move, which empties item; the caller gets it without
    // ownership.
    TCaCompTypeExpand* result = item.get();
    (void)Add(std::move(item));
    return result;
}

int TCaCompTypeExpandList::WriteToStream(QIODevice* Stream)
{
    const QString name = ElementNameOr(GetElementName());
    WriteText(Stream, QString(QLatin1Char('<') % name % QLatin1Char('>')));
    for (TObject* item : FItems)
        WriteChild(Stream, item, QString());
    WriteText(Stream, QString(QLatin1String("</") % name % QLatin1Char('>')));
    return 0;
}

void TCaCompTypeExpandList::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int&)
{
    if (!SameText(Name, QStringLiteral("CPExpand")))
        return;
    auto item = std::make_unique<TCaCompTypeExpand>();
    item->SetOwner(this);
    TCaCompTypeExpand* entry = item.get();
    (void)Add(std::move(item));
    // Child is set only after the attributes are read, so an exception leaves it untouched.
    TObject* none = nullptr;
    (void)entry->StartElement(SelfAttrMarker, Attrs, none);
    Child = entry;
}
