/*
 * Keeps one value per flag in a tree of tags, with the number of flags and the sum of values held
 * at each branch. Put and Delete follow a flag's segments from the root and then apply one
 * difference in count and value to the root and to the tags passed on the way. Positions rest on
 * those counts: Walk skips whole branches by them, and GetValue, GetFlag and GetLinkedItem use
 * what it reaches. Project items are linked on demand, starting from the object given to
 * SetQtyRoot.
 */
#include "BusiModel/bills/unCaQtyValueSet.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QVarLengthArray>
#include <QStringBuilder>
#include <cmath>

namespace {

// Changes of a leaf smaller than this are not carried to the tags above it.
constexpr double MinCarriedChange = 1e-10;

const QString QtElement = QStringLiteral("QT");
const QString QtSetElement = QStringLiteral("QTSET");

// The segments of a flag: the texts between its "\" characters. Flags deeper than the
// inline size grow the list.
using TFlagSegments = QVarLengthArray<QStringView, 24>;

// The segments are views into AFlag, which must outlive them. "1\5\7" gives "1", "5" and "7"; a
// trailing "\" gives an empty last segment and an empty text one empty segment, so there is always
// a first and a last one.
TFlagSegments SplitFlag(QStringView AFlag)
{
    TFlagSegments segs;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = AFlag.indexOf(u'\\', from);
        if (at < 0) {
            segs.append(AFlag.mid(from));
            return segs;
        }
        segs.append(AFlag.mid(from, at - from));
        from = at + 1;
    }
}

bool IsStar(QStringView ASegment) { return ASegment.size() == 1 && ASegment[0] == u'*'; }

bool SameID(QStringView ASegment, const QString& AIDText) { return CompareText(ASegment, AIDText) == 0; }

// Identifiers are unsigned 32-bit numbers (the project hands out IDs up to 0xFFFFFED8).
quint32 TagIDOf(const QString& AText)
{
    qint64 v = 0;
    // 4294967295 passes; -1, 4294967296 and a text that is no number raise, so the narrowing below
    // loses nothing.
    if (!TryStrToInt64(AText, v) || v < 0 || v > qint64(0xFFFFFFFFu))
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(AText));
    return quint32(v);
}

} // namespace

// --- TQtyTag -----------------------------------------------------------------------------

TQtyTag::~TQtyTag()
{
    // Children leave while the owner chain is whole.
    FItems.clear();
}

void TQtyTag::SetOwner(TObject* AOwner)
{
    FOwner = AOwner;
}

// FIDText must change together with FID, because lookups compare the text. The parent's list is
// not sorted again, so a tag already in a list may only get the number it was placed by.
void TQtyTag::SetID(quint32 Value)
{
    FID = Value;
    FIDText = IntToStr(Value);
}

// Copies the whole branch, calling itself for each child. Children are appended in the source's
// order, so the binary search works on the copy without a sort. FLinkedItem is not copied.
void TQtyTag::Assign(const TObject* Src)
{
    TCaPersistentBaseItem::Assign(Src);
    auto* src = Supports<const TQtyTag>(Src);
    // Without the test for itself, the clear below would free the children about to be copied.
    if (!src || src == this)
        return;
    SetID(src->FID);
    FValue = src->FValue;
    FCalced = src->FCalced;
    FFlagCount = src->FFlagCount;
    FItems.clear();
    FItems.reserve(src->FItems.size());
    for (const auto& child : src->FItems) {
        auto copy = std::make_unique<TQtyTag>();
        copy->SetOwner(this);
        copy->Assign(child.get());
        FItems.push_back(std::move(copy));
    }
}

TQtyTag* TQtyTag::GetItem(int AIndex) const
{
    return (AIndex < 0 || AIndex >= GetCount()) ? nullptr : FItems[size_t(AIndex)].get();
}

TQtyTag* TQtyTag::GetItem(QStringView AID) const
{
    int index = 0;
    return GetItemRetIdx(AID, index);
}

// The order is that of texts, not of numbers: "10" stands before "9". With children "10", "5" and
// "9", a search for "7" tries "5", then "9", and ends with lo = 2, the place that keeps the order.
TQtyTag* TQtyTag::GetItemRetIdx(QStringView AID, int& AIndex) const
{
    int lo = 0, hi = GetCount() - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int c = CompareText(QStringView(FItems[size_t(mid)]->FIDText), AID);
        if (c == 0) {
            AIndex = mid;
            return FItems[size_t(mid)].get();
        }
        if (c < 0)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    AIndex = lo;
    return nullptr;
}

TQtyTag* TQtyTag::AddItem(QStringView AID)
{
    int index = 0;
    bool isNew = false;
    return AddItem(AID, index, isNew);
}

TQtyTag* TQtyTag::AddItem(QStringView AID, int& AIndex, bool& AIsNew)
{
    AIsNew = false;
    if (TQtyTag* found = GetItemRetIdx(AID, AIndex))
        return found;
    const quint32 id = TagIDOf(AID.toString());
    // A segment written otherwise than the number's own text ("07") names the tag of that
    // number, so that the children stay in the order of their ID texts.
    const QString idText = IntToStr(id);
    // The first search left AIndex at the place of the text as written. With children "10" and "5"
    // that is 0 for "07"; searching again for "7" moves it to 2, where the insert below needs it.
    if (idText != AID)
        if (TQtyTag* found = GetItemRetIdx(idText, AIndex))
            return found;
    auto tag = std::make_unique<TQtyTag>();
    tag->SetOwner(this);
    tag->SetID(id);
    TQtyTag* raw = tag.get();
    FItems.insert(FItems.begin() + AIndex, std::move(tag));
    AIsNew = true;
    return raw;
}

int TQtyTag::DelItem(QStringView AID)
{
    int index = 0;
    return GetItemRetIdx(AID, index) ? DelItem(index) : 0;
}

int TQtyTag::DelItem(int AIndex)
{
    if (AIndex < 0 || AIndex >= GetCount())
        return 0;
    // Taken out first: freeing a branch must not see it in the list.
    std::unique_ptr<TQtyTag> gone = std::move(FItems[size_t(AIndex)]);
    FItems.erase(FItems.begin() + AIndex);
    return 1;
}

void TQtyTag::Clear()
{
    FValue = 0;
    FFlagCount = 0;
    FCalced = true;
    FItems.clear();
}

// "1\5\*" and "1\5" both give tag 5 below tag 1, and "1\*" gives this tag. A "*" before the last
// segment is looked up as an ID and so finds nothing.
TQtyTag* TQtyTag::FindItembyFlag(QStringView AFlag)
{
    if (AFlag.isEmpty())
        return nullptr;
    if (!AFlag.contains(u'\\'))
        return (IsStar(AFlag) || SameID(AFlag, FIDText)) ? this : nullptr;
    const TFlagSegments segs = SplitFlag(AFlag);
    if (!SameID(segs[0], FIDText))
        return nullptr;
    TQtyTag* cur = this;
    for (qsizetype i = 1; i < segs.size(); ++i) {
        if (i == segs.size() - 1 && IsStar(segs[i]))
            return cur;
        cur = cur->GetItem(segs[i]);
        if (!cur)
            return nullptr;
    }
    return cur;
}

// Links go down one level at a time: the root takes the set's root object, and a child asks its
// parent's item for its own ID once the parent is linked. A failed lookup stays null and is tried
// again; a found one is kept, so SetQtyRoot has to come before the first lookup.
void TQtyTag::LinkMyItem()
{
    if (FLinkedItem)
        return;
    if (auto* set = Supports<TCaQtyValueSet>(FOwner)) {
        FLinkedItem = set->GetQtyRoot();
    } else if (auto* parent = Supports<TQtyTag>(FOwner)) {
        parent->LinkMyItem();
        if (auto* ids = Supports<ICaIDItem>(parent->FLinkedItem))
            FLinkedItem = ids->FindItemByID(FIDText);
    }
}

// Goes through marked tags too, so that an unmarked one below them is still filled. An unmarked
// tag with children of 10 and 4 gets 14; a marked one keeps its value whatever its children add up
// to.
void TQtyTag::Recalc()
{
    double sum = 0;
    for (const auto& child : FItems) {
        child->Recalc();
        sum += child->FValue;
    }
    if (!FCalced) {
        FValue = sum;
        FCalced = true;
    }
}

// Each tag is rounded by itself, without a new sum: 1.4 and 1.4 below 2.8 become 1, 1 and 3 at
// digit 0.
void TQtyTag::RoundValues(int ADigit)
{
    FValue = RoundTo(FValue, ADigit);
    for (const auto& child : FItems)
        child->RoundValues(ADigit);
}

int TQtyTag::WriteToStream(QIODevice* Stream)
{
    WriteText(Stream, QString(QLatin1String("<QT ID=\"") % FIDText % QLatin1String("\" C=\"") % BoolToXMLStr(FCalced) %
                              QLatin1String("\" V=\"") % FloatToXMLStr(FValue) % QLatin1String("\" FC=\"") %
                              IntToStr(FFlagCount) % QLatin1String("\">")));
    for (const auto& child : FItems)
        WriteChild(Stream, child.get(), QtElement);
    WriteText(Stream, u"</QT>");
    return 0;
}

void TQtyTag::ReadTagAttributes(const TCaSAXAttributes& Attrs)
{
    const quint32 id = TagIDOf(Attrs.GetValueFromName("ID"));
    const bool calced = XMLStrToBool(Attrs.GetValueFromName("C"));
    const double value = XMLStrToFloat(Attrs.ValueFromNameDef("V", QString()));
    const qint32 count = StrToInt(Attrs.GetValueFromName("FC"));
    SetID(id);
    FCalced = calced;
    FValue = value;
    FFlagCount = count;
}

// SelfAttrMarker brings the attributes of this tag's own element, while QT opens a child. A number
// met twice ends in one tag holding the later attributes.
int TQtyTag::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    if (Name == SelfAttrMarker) {
        ReadTagAttributes(Attrs);
        return 0;
    }
    if (!SameText(Name, QtElement))
        return -1;
    // The child of the stored number, at its place in the order of the ID texts.
    TQtyTag* child = AddItem(IntToStr(TagIDOf(Attrs.GetValueFromName("ID"))));
    child->ReadTagAttributes(Attrs);
    Child = child;
    return 0;
}

int TQtyTag::EndElement(const QString& Name, int& PopAction)
{
    if (!SameText(Name, QtElement))
        return -1;
    PopAction = 1;
    return 0;
}

// --- TCaQtyValueSet ----------------------------------------------------------------------

TCaQtyValueSet::TCaQtyValueSet() : FQtyTag(std::make_unique<TQtyTag>())
{
    FQtyTag->SetOwner(this);
    // Flags must therefore start with the segment "1" until Assign or reading gives the root
    // another number; Put and Delete ignore those that do not.
    FQtyTag->SetID(1);
}

TCaQtyValueSet::~TCaQtyValueSet() { FQtyTag.reset(); }

// Adds to a flag's value or, with AReplace, sets it. If 1\5\7 holds 10, setting 12 gives a change
// of 2, which tag 5 and the root also receive while their counts stay. A new 1\5\8 of 4 then
// raises both by 4 and their counts by 1.
void TCaQtyValueSet::Put(QStringView AFlag, double Value, bool AReplace)
{
    if (AFlag.isEmpty() || !AFlag.contains(u'\\'))
        return;
    const TFlagSegments segs = SplitFlag(AFlag);
    TQtyTag* root = FQtyTag.get();
    if (!SameID(segs[0], root->FIDText))
        return;
    QVarLengthArray<TQtyTag*, 24> path;
    TQtyTag* cur = root;
    for (qsizetype i = 1; i + 1 < segs.size(); ++i) {
        cur = cur->AddItem(segs[i]);
        path.append(cur);
    }
    const QStringView last = segs.back();
    if (last.isEmpty())
        return;
    int index = 0;
    bool isNew = false;
    TQtyTag* leaf = cur->AddItem(last, index, isNew);
    double change = Value;
    if (isNew) {
        leaf->FValue = Value;
        leaf->FCalced = true;
        leaf->FFlagCount = 1;
    } else if (AReplace) {
        change = Value - leaf->FValue;
        leaf->FValue = Value;
    } else {
        leaf->FValue += Value;
    }
    // A new leaf is carried even with the value 0, since the counts above must include it for Walk
    // to find it.
    if (!isNew && std::fabs(change) < MinCarriedChange)
        return;
    const qint32 added = isNew ? 1 : 0;
    root->FFlagCount += added;
    root->FValue += change;
    root->FCalced = true;
    for (TQtyTag* tag : path) {
        tag->FFlagCount += added;
        tag->FValue += change;
        tag->FCalced = true;
    }
}

void TCaQtyValueSet::Add(const QString& AFlag, double Value) { Put(AFlag, Value, false); }

void TCaQtyValueSet::SetValue(const QString& AFlag, double Value) { Put(AFlag, Value, true); }

void TCaQtyValueSet::Add(IValueSet* AValueSet, double AFactor)
{
    if (!AValueSet || AFactor <= 0)
        return;
    for (int i = 0; i < AValueSet->Count(); ++i)
        Add(AValueSet->GetFlag(i), AValueSet->GetValue(i) * AFactor);
}

// With 1\5\7 = 10, 1\5\8 = 4 and 1\6 = 3 the root has count 3 and value 17, tag 5 has 2 and 14.
// Deleting 1\5\7 leaves the root 2 and 7, tag 5 1 and 4, and frees tag 7. A "*" ends the path, so
// 1\5\* takes all of tag 5 and "*" alone everything.
void TCaQtyValueSet::Delete(const QString& AFlag)
{
    if (AFlag.isEmpty())
        return;
    TQtyTag* root = FQtyTag.get();
    struct TStep {
        TQtyTag* Tag;
        int Index;   // its position in its parent
    };
    QVarLengthArray<TStep, 24> path;
    if (!AFlag.contains(u'\\')) {
        if (!IsStar(AFlag) && !SameText(AFlag, root->FIDText))
            return;
    } else {
        const TFlagSegments segs = SplitFlag(AFlag);
        if (!SameID(segs[0], root->FIDText))
            return;
        TQtyTag* cur = root;
        for (qsizetype i = 1; i < segs.size() && !IsStar(segs[i]); ++i) {
            int index = 0;
            cur = cur->GetItemRetIdx(segs[i], index);
            if (!cur)
                return;
            path.append({cur, index});
        }
    }
    TQtyTag* target = path.isEmpty() ? root : path.back().Tag;
    // Read before any subtraction, because the target is itself the root or the last step of the
    // path.
    const qint32 count = target->FFlagCount;
    const double value = target->FValue;
    root->FFlagCount -= count;
    // Setting 0 outright drops the rounding remainder that a subtraction could leave.
    if (root->FFlagCount == 0) {
        root->FValue = 0;
        root->FItems.clear();
        return;
    }
    root->FValue -= value;
    root->FCalced = true;
    TQtyTag* parent = root;
    for (const TStep& step : path) {
        step.Tag->FFlagCount -= count;
        // The highest tag left without flags is freed with all below it, so the loop must end
        // here: the deeper steps now point to freed tags.
        if (step.Tag->FFlagCount == 0) {
            parent->DelItem(step.Index);
            return;
        }
        step.Tag->FValue -= value;
        step.Tag->FCalced = true;
        parent = step.Tag;
    }
}

void TCaQtyValueSet::Clear() { FQtyTag->Clear(); }

int TCaQtyValueSet::IndexOf(const QString&)
{
    throw ENotImplemented(QStringLiteral("未实现：TCaQtyValueSet.IndexOf "));
}

// Positions run through the leaves in tree order, and ASkipped counts the flags passed over. With
// tag 5 (holding 7 and 8) before tag 6, position 1 enters 5, skips 7 and enters 8; position 2
// skips 5 as a whole and enters 6 with ASkipped at 2.
template <class F> TQtyTag* TCaQtyValueSet::Walk(int AIndex, int& ASkipped, F&& AEnter)
{
    ASkipped = 0;
    TQtyTag* cur = FQtyTag.get();
    const qint32 total = cur->FFlagCount;
    while (!cur->FItems.empty() && ASkipped < total) {
        TQtyTag* next = nullptr;
        for (const auto& child : cur->FItems) {
            if (AIndex < ASkipped + child->FFlagCount) {
                next = child.get();
                break;
            }
            ASkipped += child->FFlagCount;
        }
        if (!next)
            break;
        cur = next;
        AEnter(cur);
    }
    return cur;
}

double TCaQtyValueSet::GetValue(const QString& AFlag)
{
    const TQtyTag* tag = FQtyTag->FindItembyFlag(AFlag);
    return tag ? tag->FValue : 0;
}

double TCaQtyValueSet::GetValue(int AIndex)
{
    if (AIndex < 0 || AIndex >= Count())
        return 0;
    int skipped = 0;
    const TQtyTag* tag = Walk(AIndex, skipped, [](TQtyTag*) { });
    return (tag->FItems.empty() && skipped == AIndex) ? tag->FValue : 0;
}

QString TCaQtyValueSet::GetFlag(int AIndex)
{
    if (AIndex < 0 || AIndex >= Count())
        return QString();
    QString flag = FQtyTag->FIDText;
    int skipped = 0;
    Walk(AIndex, skipped, [&](TQtyTag* tag) { flag += QLatin1Char('\\') + tag->FIDText; });
    return flag;
}

TObject* TCaQtyValueSet::GetLinkedItem(int AIndex)
{
    if (AIndex < 0 || AIndex >= Count())
        return nullptr;
    // Walk does not show the root to its visitor, so the root is linked first; each tag entered
    // then finds its parent already asked.
    FQtyTag->LinkMyItem();
    TObject* linked = nullptr;
    int skipped = 0;
    Walk(AIndex, skipped, [&](TQtyTag* tag) {
        tag->LinkMyItem();
        linked = tag->FLinkedItem;
    });
    return linked;
}

TObject* TCaQtyValueSet::GetLinkedItem(const QString& AFlag)
{
    TQtyTag* tag = FQtyTag->FindItembyFlag(AFlag);
    if (!tag)
        return nullptr;
    tag->LinkMyItem();
    return tag->FLinkedItem;
}

int TCaQtyValueSet::Count() const { return FQtyTag ? FQtyTag->FFlagCount : 0; }

double TCaQtyValueSet::Total()
{
    if (!FQtyTag->FCalced)
        FQtyTag->Recalc();
    return FQtyTag->FValue;
}

void TCaQtyValueSet::Round(int ADigit) { FQtyTag->RoundValues(ADigit); }

QString TCaQtyValueSet::SaveToString() { throw ENotImplemented(QStringLiteral("方法未实现！")); }

void TCaQtyValueSet::LoadFromString(const QString&) { throw ENotImplemented(QStringLiteral("方法未实现！")); }

void TCaQtyValueSet::SetQtyRoot(TObject* AObject) { FQtyRoot = Supports<ICaIDItem>(AObject) ? AObject : nullptr; }

void TCaQtyValueSet::Assign(const TObject* Src)
{
    if (!Src)
        return;
    TCaPersistentBaseItem::Assign(Src);
    if (auto* src = Supports<const TCaQtyValueSet>(Src)) {
        FQtyTag->SetOwner(this);
        FQtyTag->Assign(src->FQtyTag.get());
    }
}

int TCaQtyValueSet::WriteToStream(QIODevice* Stream)
{
    const QString name = ElementNameOr(QtSetElement);
    WriteText(Stream, QString(QLatin1Char('<') % name % QLatin1Char('>')));
    WriteChild(Stream, FQtyTag.get(), QtElement);
    WriteText(Stream, QString(QLatin1String("</") % name % QLatin1Char('>')));
    return 0;
}

int TCaQtyValueSet::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    // Its own element: handed over by its holder, or met first when the set is what is read.
    if (Name == SelfAttrMarker || (!FInElement && SameText(Name, ElementNameOr(QtSetElement)))) {
        FInElement = true;
        return 0;
    }
    if (!SameText(Name, QtElement))
        return -1;
    // The root tag made in the constructor is filled in place, so its owner stays set.
    FQtyTag->ReadTagAttributes(Attrs);
    Child = FQtyTag.get();
    return 0;
}

int TCaQtyValueSet::EndElement(const QString& Name, int& PopAction)
{
    if (!SameText(Name, ElementNameOr(QtSetElement)))
        return -1;
    FInElement = false;
    PopAction = 1;
    return 0;
}
