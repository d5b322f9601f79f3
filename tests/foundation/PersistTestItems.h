/*
 * Provides a small item class and a list class that write themselves as XML and read themselves
 * back, plus helpers for building trees and a device that runs full. A list writes its start tag,
 * its children and its end tag; on reading it creates each child from the Class attribute, takes
 * ownership and passes it the same attributes. The classes must be registered with the item
 * factory before a list can re-create them.
 */
#pragma once
// Small persistent classes written and read the way the model's classes do it: an item with
// a few typed attributes and a list that re-creates its children by class name.
#include "TestProject.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QIODevice>
#include <QStringBuilder>

class TPersistItem : public TCaPersistentBaseItem {
    Q_GADGET
    CA_CLASS(TPersistItem, TCaPersistentBaseItem)
    Q_PROPERTY(double Value READ GetValue WRITE SetValue)
    Q_PROPERTY(qint32 Count READ GetCount WRITE SetCount)
    Q_PROPERTY(bool Flag READ GetFlag WRITE SetFlag)
public:
    double GetValue() const { return FValue; }
    void SetValue(double v) { FValue = v; }
    qint32 GetCount() const { return FCount; }
    void SetCount(qint32 v) { FCount = v; }
    bool GetFlag() const { return FFlag; }
    void SetFlag(bool v) { FFlag = v; }

    QString GetElementName() const override { return QStringLiteral("Item"); }

    int WriteToStream(QIODevice* s) override
    {
        const QString name = ElementNameOr(QStringLiteral("Item"));
        // StartElement looks these attributes up by name, so a renamed one must change in both
        // places. Code and name are free text and need encoding, or a quote in them would end the
        // attribute early.
        WriteText(s, QString(QLatin1Char('<') % name % QLatin1String(" Class=\"") % ClassName() % QLatin1String("\" ID=\"") %
                         Int64ToXMLStr(FID) % QLatin1String("\" Code=\"") % XMLEncodeStr(FCode) %
                         QLatin1String("\" Name=\"") % XMLEncodeStr(FName) % QLatin1String("\" V=\"") %
                         FloatToXMLStr(FValue) % QLatin1String("\" C=\"") % IntToXMLStr(FCount) %
                         QLatin1String("\" F=\"") % BoolToXMLStr(FFlag) % QLatin1String("\">")));
        WriteText(s, QString(QLatin1String("</") % name % QLatin1Char('>')));
        return 0;
    }

    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*&) override
    {
        // The marker stands for "these attributes are yours": a list passes it when it has just
        // created this item from the element.
        if (SameText(Name, SelfAttrMarker) || SameText(Name, GetElementName())) {
            ReadStoredID(Attrs);
            FCode = Attrs.GetValueFromName("Code");
            FName = Attrs.GetValueFromName("Name");
            FValue = XMLStrToFloat(Attrs.GetValueFromName("V"));
            // attributes that older files may lack
            FCount = StrToIntDef(Attrs.ValueFromNameDef("C", QStringLiteral("0")), 0);
            FFlag = XMLStrToBool(Attrs.ValueFromNameDef("F", QString()));
        }
        return 0;
    }

private:
    double FValue = 0;
    qint32 FCount = 0;
    bool FFlag = false;
};

class TPersistList : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TPersistList, TCaBaseItemList)
public:
    // What StartElement answers for an element it does not know (0 skip, 1 report).
    int UnknownResult = 0;

    QString GetElementName() const override { return QStringLiteral("List"); }

    int WriteToStream(QIODevice* s) override
    {
        const QString name = ElementNameOr(QStringLiteral("List"));
        WriteText(s, QString(QLatin1Char('<') % name % QLatin1String(" Class=\"") % ClassName() % QLatin1String("\" ID=\"") %
                         Int64ToXMLStr(FID) % QLatin1String("\" Code=\"") % XMLEncodeStr(FCode) %
                         QLatin1String("\" Name=\"") % XMLEncodeStr(FName) % QLatin1String("\">")));
        // The empty node name makes each child write its own element name, and clears a name set
        // on it earlier.
        for (int i = 0; i < Count(); ++i)
            WriteChild(s, GetItem(i), QString());
        WriteText(s, QString(QLatin1String("</") % name % QLatin1Char('>')));
        return 0;
    }

    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override
    {
        // A nested list has the same element name as this one, so the name alone cannot tell them
        // apart. The first List element is taken as this list's own tag and later ones as
        // children. A list created by a parent gets the marker instead, which sets the flag as
        // well, so the first List inside it is already a child.
        if (SameText(Name, SelfAttrMarker) || (SameText(Name, GetElementName()) && !FReadOwn)) {
            FReadOwn = true;
            ReadStoredID(Attrs);
            FCode = Attrs.GetValueFromName("Code");
            FName = Attrs.GetValueFromName("Name");
            return 0;
        }
        if (SameText(Name, QStringLiteral("Item")) || SameText(Name, QStringLiteral("List"))) {
            std::unique_ptr<TCaBaseItem> made = BaseItemFactory().CreateCaBaseItemByName(Attrs.GetValueFromName("Class"));
            // Only looks at the object; made still owns it and frees it on the early return below.
            auto* item = dynamic_cast<TCaPersistentBaseItem*>(made.get());
            if (!item)
                return 0;   // not what the element names: skipped
            item->SetOwner(this);
            // Ownership moves to the list here, and the plain pointer item stays usable because
            // the list keeps the object.
            Insert(-1, std::move(made));
            TObject* none = nullptr;
            // Hands the new item to the caller, while the list remains its owner.
            Child = item;
            return item->StartElement(SelfAttrMarker, Attrs, none);
        }
        return UnknownResult;
    }

private:
    // Not cleared again, so each read needs a fresh list.
    bool FReadOwn = false;
};

// Sets the owner and inserts at the end of any item list; returns the item.
template <class T> T* AddNewTo(TCaBaseItemList* list, std::unique_ptr<T> item)
{
    // Taken before the move, which leaves the unique_ptr empty.
    T* raw = item.get();
    raw->SetOwner(list);
    list->Insert(-1, std::move(item));
    return raw;
}

// Registers the classes above with the process's item factory (once).
inline void RegisterPersistTestClasses()
{
    BaseItemFactory().RegisterClass<TPersistItem>();
    BaseItemFactory().RegisterClass<TPersistList>();
}

// A device that takes only Capacity bytes and then refuses (a full disk).
class TLimitedDevice : public QIODevice {
public:
    explicit TLimitedDevice(qint64 capacity) : FCapacity(capacity) { open(QIODevice::WriteOnly); }
    QByteArray Data;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override
    {
        // The bytes already in Data count against the capacity. With a capacity of 100 and 90
        // stored, a write of 25 stores 10 and reports 10; the next one finds no room and returns
        // -1. Callers therefore meet both a short write and an outright error.
        const qint64 n = std::min(len, FCapacity - qint64(Data.size()));
        if (n <= 0)
            return -1;
        Data.append(data, n);
        return n;
    }

private:
    qint64 FCapacity;
};
