/*
 * Answers how many decimals a property gets by asking a rule about the sender's class and, for
 * component parameters, its unit. GetPrecisionFromHashTable is the usual way in: it looks up the
 * class facts, builds a key and reads the cache, and on a miss GetPrecisionByRule finds the rule
 * by property name and puts a PreCond condition set to it. Append and Clear both empty that cache
 * and move a process-wide counter, so answers kept elsewhere can be recognised as stale. The rest
 * copies, compares, reads and writes the rules through DOM, SAX and plain streams.
 */
#include "BusiModel/expressions/unCaPrecisionList.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/expressions/unCaRule.h"
#include "BusiModel/foundation/unCaXMLDocFile.h"
#include "BusiModel/expressions/unCondSet.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QFileInfo>
#include <QMetaProperty>
#include <atomic>

namespace {

const QLatin1String sRule("RULE");
const QLatin1String sDecide("DECIDE");
const QLatin1String sCondVal("CONDVAL");
const QString CompParamClass = QStringLiteral("TCaCompParam");
const QString ParamValueProp = QStringLiteral("ParamValue");

// Asks through the operate interface; GetProp reports success as 0, and a sender without the
// interface or the property gives an empty unit.
QString UnitsOf(TObject* Sender)
{
    QVariant units;
    if (auto* op = Supports<IObjOperate>(Sender))
        if (op->GetProp(QStringLiteral("Units"), units) == 0)
            return units.toString();
    return QString();
}

} // namespace

size_t qHash(const TCaPrecisionKey& Key, size_t Seed) noexcept
{
    return qHashMulti(Seed, Key.PropName, Key.ClassName, Key.Unit);
}

// --- TCaPrecisionItem --------------------------------------------------------------------

TCaPrecisionItem::TCaPrecisionItem() : FPreRule(std::make_unique<TCaRule>(QString(), QString())) { }

// Defined here because the header only forward-declares TCaRule, and unique_ptr needs the complete
// type to delete it.
TCaPrecisionItem::~TCaPrecisionItem() = default;

void TCaPrecisionItem::SetCode(const QString& Value)
{
    TCaPersistentBaseItem::SetCode(Value);
    // The rule can be absent: Assign drops it when the source item has none.
    if (FPreRule)
        FPreRule->SetCode(Value);
}

void TCaPrecisionItem::SetName(const QString& Value)
{
    TCaPersistentBaseItem::SetName(Value);
    if (FPreRule)
        FPreRule->SetName(Value);
}

bool TCaPrecisionItem::GetConclusion(const TCondSet* ACondSet, QString& Val) const
{
    // Emptied first, so that an item without a rule does not leave the caller with text from an
    // earlier question.
    Val.clear();
    return FPreRule && FPreRule->GetConclusion(ACondSet, Val);
}

void TCaPrecisionItem::Assign(const TObject* Src)
{
    TCaPersistentBaseItem::Assign(Src);
    auto* s = Supports<const TCaPrecisionItem>(Src);
    if (!s || s == this)
        return;
    FCode = s->FCode;
    FName = s->FName;
    // A source without a rule must leave this item without one too, or Equals would tell the two
    // apart.
    if (!s->FPreRule) {
        FPreRule.reset();
        return;
    }
    // Needed when an earlier Assign dropped the rule; otherwise the existing object is kept and
    // filled again.
    if (!FPreRule)
        FPreRule = std::make_unique<TCaRule>(QString(), QString());
    FPreRule->Assign(s->FPreRule.get());
}

bool TCaPrecisionItem::Equals(const TObject* Item) const
{
    auto* s = Supports<const TCaPrecisionItem>(Item);
    if (!s || s->ClassName() != ClassName() || s->FCode != FCode || s->FName != FName)
        return false;
    // Reached when at least one rule is absent: two missing rules are equal, one missing rule is a
    // difference.
    if (!FPreRule || !s->FPreRule)
        return !FPreRule && !s->FPreRule;
    return FPreRule->Equals(s->FPreRule.get());
}

int TCaPrecisionItem::WriteToStream(QIODevice* Stream)
{
    const QString node = ElementNameOr(QString(sRule));
    WriteText(Stream, QLatin1Char('<') + node + XMLAttrText("CODE", FCode) + XMLAttrText("NAME", FName) + QLatin1Char('>'));
    if (FPreRule && FPreRule->BranchCount() > 0) {
        // All first-level branches go into one DECIDE, and the name of branch 0 stands for the
        // whole level. A rule without branches has no such name, hence the count check before it.
        WriteText(Stream, QLatin1String("<DECIDE CONDNAME=\"") + XMLEncodeStr(FPreRule->GetBranchName(0)) +
                              QLatin1String("\">"));
        for (int i = 0; i < FPreRule->BranchCount(); ++i)
            WriteChild(Stream, FPreRule->Branch(i), QString(sCondVal));
        WriteText(Stream, u"</DECIDE>");
    }
    WriteText(Stream, QLatin1String("</") + node + QLatin1Char('>'));
    return 0;
}

int TCaPrecisionItem::ReadFromXMLSysNode(const QDomElement& Node)
{
    QString text;
    GetXMLAttrStr(Node, QStringLiteral("CODE"), text);
    FCode = text;
    GetXMLAttrStr(Node, QStringLiteral("NAME"), text);
    FName = text;
    // Item and rule share one RULE element, so the rule is given the same node and finds its
    // levels there.
    if (FPreRule)
        FPreRule->ReadFromXMLSysNode(Node);
    return 0;
}

int TCaPrecisionItem::SaveToXMLSysNode(QDomElement Node)
{
    SetXMLAttrStr(Node, QStringLiteral("CODE"), FCode);
    SetXMLAttrStr(Node, QStringLiteral("NAME"), FName);
    if (FPreRule)
        FPreRule->SaveToXMLSysNode(Node);
    return 0;
}

int TCaPrecisionItem::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    // The marker stands for the item's own RULE element: TCaPrecisionList::StartElement makes this
    // call before the item is appended. Both attributes are read before either field changes, so a
    // read that raises leaves the item as it was.
    if (Name == SelfAttrMarker) {
        QString code = Attrs.GetValueFromName("CODE");
        QString name = Attrs.GetValueFromName("NAME");
        FCode = std::move(code);
        FName = std::move(name);
        if (FPreRule) {
            FPreRule->SetCode(FCode);
            FPreRule->SetName(FName);
        }
        return 0;
    }
    // The rule reads its own levels: DECIDE names the first level, each CONDVAL becomes a
    // first-level branch that reads the rest.
    if (FPreRule && (IsRuleElement(Name, sDecide) || IsRuleElement(Name, sCondVal)))
        return FPreRule->StartElement(Name, Attrs, Child);
    return 0;
}

// Closing RULE ends this item, and PopAction = 1 tells the reader so. Closing tags of inner levels
// are passed on to the rule.
int TCaPrecisionItem::EndElement(const QString& Name, int& PopAction)
{
    if (IsRuleElement(Name, sRule)) {
        PopAction = 1;
    } else if (FPreRule) {
        // The rule gets a pop count of its own that is then discarded; passing PopAction on would
        // let an inner level end the whole item.
        int none = 0;
        FPreRule->EndElement(Name, none);
    }
    return 0;
}

// --- TCaPrecisionList --------------------------------------------------------------------

namespace {
// One counter serves all lists, so a change in one list outdates the answers kept from every list.
// It starts at 1, which leaves 0 free to mean that nothing is kept yet.
std::atomic<quint64> AnswersGeneration{1};
void DropAnswers() { AnswersGeneration.fetch_add(1, std::memory_order_acq_rel); }
} // namespace

quint64 PrecisionAnswersGeneration() { return AnswersGeneration.load(std::memory_order_acquire); }

TCaPrecisionList::TCaPrecisionList() { DropAnswers(); }

TCaPrecisionList::~TCaPrecisionList() { DropAnswers(); }

// The table is emptied before the counter moves, so whoever sees the new number finds the old
// answers gone. FSenderClasses stays, as it holds facts about classes and not about rules.
void TCaPrecisionList::ClearHashTable()
{
    {
        const std::lock_guard<std::mutex> guard(FCacheLock);
        FPrecisionHashTable.clear();
    }
    DropAnswers();
}

TCaPrecisionItem* TCaPrecisionList::GetItem(int Index) const
{
    return Index >= 0 && Index < Count() ? FItems[size_t(Index)].get() : nullptr;
}

// Item must not be null. The raw pointer is taken before the move empties Item, and it stays valid
// while the list grows, because the vector moves only the owning pointers.
TCaPrecisionItem* TCaPrecisionList::Append(std::unique_ptr<TCaPrecisionItem> Item)
{
    TCaPrecisionItem* raw = Item.get();
    FItems.push_back(std::move(Item));
    raw->SetOwner(this);
    // A new rule may answer questions that were cached without it.
    ClearHashTable();
    return raw;
}

// Ownership passes only with the answer true. A null Src fails the cast and gives false.
bool TCaPrecisionList::AddItem(TObject* Src)
{
    auto* item = dynamic_cast<TCaPrecisionItem*>(Src);
    if (!item)
        return false;
    Append(std::unique_ptr<TCaPrecisionItem>(item));
    return true;
}

// Frees the rules, so pointers got from GetItem or AddItem are dangling afterwards.
void TCaPrecisionList::Clear()
{
    FItems.clear();
    ClearHashTable();
}

// UnitName is added only when the class name is exactly "TCaCompParam"; other senders are
// described by ClassName alone. Without a sender ClassName is empty.
std::unique_ptr<TCondSet> TCaPrecisionList::CreatePreCondSet(TObject* Sender)
{
    auto set = std::make_unique<TCondSet>(QStringLiteral("PreCond"), QStringLiteral("精度条件"));
    const QString className = Sender ? Sender->ClassName() : QString();
    set->AddCond(QStringLiteral("ClassName"), className, QString());
    if (className == CompParamClass)
        set->AddCond(QStringLiteral("UnitName"), UnitsOf(Sender), QString());
    return set;
}

qint32 TCaPrecisionList::GetPrecisionByRule(TObject* Sender, const QString& PropName) const
{
    const QString prop = Trim(PropName);
    // The first rule with a matching code decides, even when it reaches no conclusion; later rules
    // of the same code are not tried. Asked for " paramvalue ", a rule coded "ParamValue" matches:
    // its conclusion "2" gives 2, no conclusion gives NoPrecision (-2).
    for (const auto& item : FItems) {
        if (!SameText(Trim(item->GetCode()), prop))
            continue;
        const std::unique_ptr<TCondSet> conds = CreatePreCondSet(Sender);
        QString conclusion;
        if (!item->GetConclusion(conds.get(), conclusion))
            return NoPrecision;
        return StrToInt(conclusion);
    }
    return NoPrecision;
}

TCaPrecisionList::TSenderClass TCaPrecisionList::SenderClass(TObject* Sender) const
{
    // Takes the dynamic type of the object, so Sender must not be null; the caller checks that.
    const std::type_info* type = &typeid(*Sender);
    const std::lock_guard<std::mutex> guard(FCacheLock);
    auto it = FSenderClasses.find(type);
    if (it == FSenderClasses.end()) {
        TSenderClass info;
        info.ClassName = Sender->ClassName();
        info.IsCompParam = Sender->InheritsFromName(CompParamClass);
        info.Meta = Sender->GetMetaObject();
        info.UnitsIndex = info.Meta ? info.Meta->indexOfProperty("Units") : -1;
        it = FSenderClasses.insert(type, info);
    }
    // Returned by value, because once the lock is released another thread's insert may move the
    // entries of the hash.
    return it.value();
}

qint32 TCaPrecisionList::GetPrecisionFromHashTable(TObject* Sender, const QString& PropName)
{
    if (!Sender)
        return GetPrecisionByRule(Sender, PropName);
    const TSenderClass cls = SenderClass(Sender);
    if (!cls.IsCompParam)
        return GetPrecisionByRule(Sender, PropName);
    // The gadget's own property when it has one (the object's address is the gadget's).
    const QString unit = cls.UnitsIndex >= 0 ? cls.Meta->property(cls.UnitsIndex).readOnGadget(Sender).toString()
                                             : UnitsOf(Sender);
    // The name goes into the key as given, while the rule search trims it and ignores case:
    // "ParamValue" and "paramvalue" get the same answer but take two entries.
    TCaPrecisionKey key{PropName, cls.ClassName, unit};
    {
        const std::lock_guard<std::mutex> guard(FCacheLock);
        const auto it = FPrecisionHashTable.constFind(key);
        if (it != FPrecisionHashTable.constEnd())
            return it.value();
    }
    // Worked out without the lock, so a slow rule does not hold up other readers; two threads may
    // both compute the same key and the second insert overwrites the first. If the conclusion is
    // no integer, the exception leaves before anything is cached.
    const qint32 precision = GetPrecisionByRule(Sender, PropName);
    const std::lock_guard<std::mutex> guard(FCacheLock);
    FPrecisionHashTable.insert(std::move(key), precision);
    return precision;
}

bool TCaPrecisionList::GetPrecisionByKey(const QString& AKey, qint32& APrecision) const
{
    return GetPrecisionByKey(ParamValueProp, CompParamClass, AKey, APrecision);
}

// Looks only in the cache and never asks a rule: false means this key has not been answered since
// the last clearing, not that no rule exists. APrecision is then left untouched.
bool TCaPrecisionList::GetPrecisionByKey(const QString& APropName, const QString& AClassName, const QString& AUnit,
                                         qint32& APrecision) const
{
    const std::lock_guard<std::mutex> guard(FCacheLock);
    const auto it = FPrecisionHashTable.constFind(TCaPrecisionKey{APropName, AClassName, AUnit});
    if (it == FPrecisionHashTable.constEnd())
        return false;
    APrecision = it.value();
    return true;
}

bool TCaPrecisionList::LoadPreRuleFromFile(const QString& FileName)
{
    try {
        QDomDocument doc;
        QString error;
        if (!LoadXMLDocument(FileName, doc, &error))
            throw EInOutError(QStringLiteral("读取精度文件出错！") + error);
        // Read beside the list, so that a failure leaves the rules as they were.
        TCaPrecisionList read;
        read.ReadFromXMLSysNode(doc.documentElement());
        Clear();
        // Append makes this list the owner of each rule; only null pointers remain in the
        // temporary list when it is destroyed.
        for (auto& item : read.FItems)
            Append(std::move(item));
        return true;
    } catch (const ECaException&) {
        ShowMessageBox(QStringLiteral("读取精度文件出错！"), QString(), mbiInformation);
        return false;
    }
}

bool TCaPrecisionList::SavePreRuleToFile(const QString& FileName)
{
    try {
        QDomElement root;
        QDomDocument doc = NewRuleDocument(QStringLiteral("TLSTRULE"), root);
        SaveToXMLSysNode(root);
        // Only 0 means saved; another result and a caught exception both end at the message below.
        if (SaveRuleDocument(doc, FileName) == 0)
            return true;
    } catch (const ECaException&) {
    }
    ShowMessageBox(QStringLiteral("保存精度文件出错！"), QString(), mbiInformation);
    return false;
}

void TCaPrecisionList::Assign(const TObject* Src)
{
    TCaPersistentBaseItem::Assign(Src);
    auto* s = Supports<const TCaPrecisionList>(Src);
    // Assigning a list to itself must stop here, since Clear would free the very rules to be
    // copied.
    if (!s || s == this)
        return;
    Clear();
    for (const auto& item : s->FItems) {
        auto copy = std::make_unique<TCaPrecisionItem>();
        copy->Assign(item.get());
        Append(std::move(copy));
    }
}

bool TCaPrecisionList::Equals(const TObject* Item) const
{
    auto* s = Supports<const TCaPrecisionList>(Item);
    if (!s || s->ClassName() != ClassName() || s->Count() != Count())
        return false;
    // Compared position by position: the same rules in another order are unequal, as order decides
    // which of two rules with one code answers.
    for (int i = 0; i < Count(); ++i)
        if (!FItems[size_t(i)]->Equals(s->FItems[size_t(i)].get()))
            return false;
    return true;
}

int TCaPrecisionList::WriteToStream(QIODevice* Stream)
{
    const QString node = ElementNameOr(GetElementName());
    WriteText(Stream, QLatin1Char('<') + node + QLatin1Char('>'));
    for (const auto& item : FItems)
        WriteChild(Stream, item.get(), QString(sRule));
    WriteText(Stream, QLatin1String("</") + node + QLatin1Char('>'));
    return 0;
}

int TCaPrecisionList::ReadFromXMLSysNode(const QDomElement& Node)
{
    // Adds to the rules already present without clearing them, which is why LoadPreRuleFromFile
    // reads into a fresh list.
    for (QDomElement e = Node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        auto item = std::make_unique<TCaPrecisionItem>();
        item->ReadFromXMLSysNode(e);
        Append(std::move(item));
    }
    return 0;
}

int TCaPrecisionList::SaveToXMLSysNode(QDomElement Node)
{
    QDomDocument doc = Node.ownerDocument();
    for (const auto& item : FItems) {
        QDomElement rule = doc.createElement(QString(sRule));
        // A QDomElement is a handle to a shared node, so what is written after appending still
        // reaches the document.
        Node.appendChild(rule);
        item->SaveToXMLSysNode(rule);
    }
    return 0;
}

int TCaPrecisionList::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    if (IsRuleElement(Name, sRule)) {
        auto item = std::make_unique<TCaPrecisionItem>();
        TObject* none = nullptr;
        item->StartElement(SelfAttrMarker, Attrs, none);
        // The new item becomes the receiver of the nested elements until its EndElement pops it.
        Child = Append(std::move(item));
    }
    return 0;
}
