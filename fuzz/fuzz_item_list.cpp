// The object-stack reader on a project-like item list, round trip: lists of items and of
// nested lists, re-created by class name as the model does. Whatever the reader accepted
// (the whole text, or what came before a fault) is written; the written text must read back
// without a fault and write to the same bytes.
#include "fuzz_support.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QBuffer>
#include <QStringBuilder>
#include <memory>

// Stands in for a project's item tree with two persistent classes, a leaf and a list that nests,
// and drives the stack reader and the writer over them. Each writes its class name into its tag;
// on reading, the list hands that name to the factory, inserts the new object and returns it as
// the child. The entry point registers both classes before the first read, then compares the text
// written from the first tree with the text written from its reread.
class TFuzzItem : public TCaPersistentBaseItem {
    Q_GADGET
    CA_CLASS(TFuzzItem, TCaPersistentBaseItem)
public:
    QString GetElementName() const override { return QStringLiteral("Item"); }
    int WriteToStream(QIODevice* s) override
    {
        const QString name = ElementNameOr(QStringLiteral("Item"));
        WriteText(s, QString(QLatin1Char('<') % name % QLatin1String(" Class=\"") % ClassName() % QLatin1String("\" Code=\"") %
                             XMLEncodeStr(FCode) % QLatin1String("\" Name=\"") % XMLEncodeStr(FName) %
                             QLatin1String("\" V=\"") % FloatToXMLStr(FValue) % QLatin1String("\">")));
        WriteText(s, QString(QLatin1String("</") % name % QLatin1Char('>')));
        return 0;
    }
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*&) override
    {
        // The marker comes from a parent list that has already matched the tag; the element name
        // covers an item addressed by its own tag.
        if (SameText(Name, SelfAttrMarker) || SameText(Name, GetElementName())) {
            FCode = Attrs.GetValueFromName("Code");
            FName = Attrs.GetValueFromName("Name");
            // A missing V reads as 0, yet the writer puts V out every time.
            FValue = XMLStrToFloat(Attrs.ValueFromNameDef("V", QStringLiteral("0")));
        }
        return 0;
    }

private:
    double FValue = 0;
};

class TFuzzList : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TFuzzList, TCaBaseItemList)
public:
    QString GetElementName() const override { return QStringLiteral("List"); }
    int WriteToStream(QIODevice* s) override
    {
        const QString name = ElementNameOr(QStringLiteral("List"));
        // Class is what the parent's reader passes to the factory, so a nested list written
        // without it would not be re-created.
        WriteText(s, QString(QLatin1Char('<') % name % QLatin1String(" Class=\"") % ClassName() % QLatin1String("\" Code=\"") %
                             XMLEncodeStr(FCode) % QLatin1String("\" Name=\"") % XMLEncodeStr(FName) % QLatin1String("\">")));
        for (int i = 0; i < Count(); ++i)
            WriteChild(s, GetItem(i), QString());
        WriteText(s, QString(QLatin1String("</") % name % QLatin1Char('>')));
        return 0;
    }
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override
    {
        // A list's own tag and a nested list's tag are both "List", so FReadOwn tells them apart:
        // the first fills Code and Name, a later one falls through and becomes a child. The marker
        // sets the flag too, so a list made by its parent treats the next "List" as nested.
        if (SameText(Name, SelfAttrMarker) || (SameText(Name, GetElementName()) && !FReadOwn)) {
            FReadOwn = true;
            FCode = Attrs.GetValueFromName("Code");
            FName = Attrs.GetValueFromName("Name");
            return 0;
        }
        if (SameText(Name, QStringLiteral("Item")) || SameText(Name, QStringLiteral("List"))) {
            std::unique_ptr<TCaBaseItem> made = BaseItemFactory().CreateCaBaseItemByName(Attrs.GetValueFromName("Class"));
            auto* item = dynamic_cast<TCaPersistentBaseItem*>(made.get());
            // An unsuitable class leaves Child unset, and the made object, if any, is freed with
            // the pointer.
            if (!item)
                return 0;
            // The raw pointer stays usable after the move because the list now holds the object.
            item->SetOwner(this);
            Insert(-1, std::move(made));
            TObject* none = nullptr;
            Child = item;
            // The child's attributes came with this event, so they are passed on here under the
            // marker.
            return item->StartElement(SelfAttrMarker, Attrs, none);
        }
        return 0;
    }

private:
    bool FReadOwn = false;
};

namespace {

QByteArray Written(TFuzzList& list)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (SaveToXMLStream(&list, &buffer) != 0)
        return QByteArray();
    return buffer.data();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 64 * 1024)
        return 0;
    FuzzFolder();
    static const bool registered = [] {
        BaseItemFactory().RegisterClass<TFuzzItem>();
        BaseItemFactory().RegisterClass<TFuzzList>();
        return true;
    }();
    (void)registered;
    TFuzzList first;
    try {
        SAXReadBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), &first);
    } catch (const ECaException&) {
    }
    const QByteArray bytes1 = Written(first);
    // Empty means the first write failed, so there is nothing to compare.
    if (bytes1.isEmpty())
        return 0;
    TFuzzList second;
    try {
        SAXReadBytes(bytes1, &second);
    } catch (const ECaException& e) {
        FuzzUnreadable("item list", e.Message(), bytes1);
    }
    // The input itself is no yardstick, since an item without V already gains one in the first
    // write.
    FuzzRequireEqual(bytes1, Written(second), "item list");
    return 0;
}
#include "fuzz_item_list.moc"
