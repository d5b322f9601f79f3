#pragma once
// Persistent items: every business object stored in a file writes its own element as
// hand-written XML and reads it back from the callbacks of the object-stack reader.
#include "BusiModel/foundation/unCaBaseItem.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include <QByteArray>
#include <initializer_list>
#include <utility>
#include <vector>

class QIODevice;

// The attributes of one element, looked up by name (exact, case-sensitive). Over the
// reader's own name/value array, or holding its own copies (made by hand).
class TCaSAXAttributes {
public:
    TCaSAXAttributes() = default;
    // A null-terminated array of UTF-8 name/value pointers; not copied.
    explicit TCaSAXAttributes(const char* const* Atts) : FAtts(Atts) { }
    TCaSAXAttributes(std::initializer_list<std::pair<QString, QString>> Pairs);
    TCaSAXAttributes(const TCaSAXAttributes&) = delete;
    TCaSAXAttributes& operator=(const TCaSAXAttributes&) = delete;

    int GetLength() const;
    QString GetLocalName(int Index) const;
    QString GetValue(int Index) const;
    bool HasAttribute(const char* Name) const { return RawValue(Name) != nullptr; }
    // Raises EXMLError when the element does not carry the attribute.
    QString GetValueFromName(const char* Name) const;
    // Raises as GetValueFromName, without the text of the value.
    void RequireValue(const char* Name) const;
    QString GetValueFromName(const QString& Name) const;
    // The attribute's comma text as a list (FromCommaText); raises as GetValueFromName.
    QStringList GetCommaTextFromName(const char* Name) const;
    // The same as views into AStore (FromCommaTextUtf8Views).
    std::vector<QStringView> GetCommaTextViewsFromName(const char* Name, QStringList& AStore) const;
    // For attributes that older files may lack.
    bool TryGetValueFromName(const char* Name, QString& Value) const;
    QString ValueFromNameDef(const char* Name, const QString& Default) const;
    // The UTF-8 value; nullptr when the attribute is missing.
    const char* RawValue(const char* Name) const;

private:
    const char* const* FAtts = nullptr;
    std::vector<QByteArray> FOwned;
    std::vector<const char*> FPtrs;
};

// An object that receives reader callbacks.
//  StartElement: 0 handled (Child, when set, becomes current), 1 element not recognised (the
//    reader tells the user), anything else stops the read.
//  EndElement: 0 go on, anything else stops. PopAction 0 stay current, 1 finished (taken off
//    the reader's stack), 2 finished and freed by the reader.
//  Characters: 0 go on, anything else stops.
struct IShSAXReader {
    virtual ~IShSAXReader() = default;
    virtual int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) = 0;
    virtual int EndElement(const QString& Name, int& PopAction) = 0;
    // Most elements carry no text of their own.
    virtual int Characters(const QString& /*Name*/, const QString& /*Text*/) { return 0; }
};

// Writing and the DOM pairs; every operation answers 0 for success. Most classes use one
// way of storing only, so each operation does nothing and answers 0 unless overridden.
struct ICaPersistent : IShSAXReader {
    [[nodiscard]] virtual int WriteToStream(QIODevice*) { return 0; }
    [[nodiscard]] virtual int ReadFromStream(QIODevice*) { return 0; }
    [[nodiscard]] virtual int ReadFromXMLNode(const QDomElement&) { return 0; }
    [[nodiscard]] virtual int SaveToXMLNode(QDomElement) { return 0; }
    [[nodiscard]] virtual int ReadFromXMLSysNode(const QDomElement&) { return 0; }
    [[nodiscard]] virtual int SaveToXMLSysNode(QDomElement) { return 0; }
};

// A text that many items hold with one of a few values (element names, units, groups): held
// once for the whole program, each item keeps a pointer to it. Null until set; a null text
// reads back as null, an empty one as empty.
class TCaSharedText {
public:
    TCaSharedText& operator=(const QString& AText)
    {
        FText = AText.isNull() ? nullptr : Intern(AText);
        return *this;
    }
    const QString& Text() const { return FText ? *FText : NullText(); }
    operator const QString&() const { return Text(); }
    bool isEmpty() const { return !FText || FText->isEmpty(); }

private:
    // Texts are never freed: pointers to them stay valid on every thread.
    static const QString* Intern(const QString& AText);
    static const QString& NullText();
    const QString* FText = nullptr;
};

class TCaPersistentBaseItem : public TCaBaseItem, public ICaPersistent {
    Q_GADGET
    CA_CLASS(TCaPersistentBaseItem, TCaBaseItem)
    Q_PROPERTY(QString NodeName READ GetNodeName WRITE SetNodeName)

public:
    virtual QString GetXMLText() { return QString(); }
    // Called by the default StartElement for the item's own element (SelfAttrMarker).
    virtual void ReadAttributes(const TCaSAXAttributes& Attrs);
    // Called by the default StartElement for any other element.
    virtual void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result);
    // The element on whose end tag the default EndElement asks to be popped.
    virtual QString GetElementName() const { return QString(); }
    // Write in the current XMLWriteMode. A failure never leaves them: it puts the project
    // into psError and is remembered on the stream (see SaveToXMLStream); writing goes on.
    virtual void WriteText(QIODevice* Stream, QStringView Text);
    // Nothing for no child; a persistent item child gets NodeName := ElementName (kept) and
    // writes itself; another ICaPersistent writes itself without the name. A child that
    // raises or answers a non-zero status counts as a failed write.
    virtual void WriteChild(QIODevice* Stream, TObject* Child, const QString& ElementName);

    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    int EndElement(const QString& Name, int& PopAction) override;

    QString GetNodeName() const { return FNodeName.Text(); }
    void SetNodeName(const QString& Value) { FNodeName = Value; }
    // NodeName when set, otherwise the class's own element name.
    QString ElementNameOr(const QString& Own) const { return FNodeName.isEmpty() ? Own : FNodeName.Text(); }

protected:
    // Takes the identifier stored in the "ID" attribute (a new one from the project when it is
    // missing, not a number or 0) and enters the item into the project's ID-path index under
    // it, dropping an entry it got when its owner was set outside loading.
    void ReadStoredID(const TCaSAXAttributes& Attrs);
    // What a caught write failure does.
    void WriteFailed(QIODevice* Stream);

    TCaSharedText FNodeName;
};

// Hands an owned child object its own element; it then receives the reader's events (Child).
void StartOwnedChild(IShSAXReader* AObj, TObject* AChildObj, const TCaSAXAttributes& Attrs, TObject*& Child);
template <class T> void StartOwnedChild(T* AChild, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    StartOwnedChild(AChild, AChild, Attrs, Child);
}

// Writes the element of a persistent object (a TCaPersistentBaseItem under NodeName, or any
// ICaPersistent) as the content of the stream, and flushes a file. 0 on success; -1 when the
// object cannot be written or any write failed, also one that a writer caught (the project,
// if there is one, is then in psError). An error that a writer raises itself travels on.
[[nodiscard]] int SaveToXMLStream(TObject* Obj, QIODevice* Stream, const QString& NodeName = QString());
