#pragma once
// The characteristics of a bill item: named properties (a material, a size, a way of
// connecting) with the content chosen and the contents the bill database offers, and the
// numbered texts grids, reports and exports show.
#include "BusiModel/foundation/unCaPersistent.h"
#include "BusiModel/foundation/unCaPrefetch.h"
#include <QStringList>
#include <memory>
#include <vector>

class TCaCharactorItem final : public TCaPersistentBaseItem {
    Q_GADGET
    CA_CLASS(TCaCharactorItem, TCaPersistentBaseItem)
    Q_PROPERTY(QString Content READ GetContent WRITE SetContent)
    Q_PROPERTY(QStringList ContentList READ GetContentList)
    Q_PROPERTY(QString NameContent READ GetNameContent)

public:
    TCaCharactorItem();

    QString GetContent() const { return FContent; }
    void SetContent(const QString& Value) { FContent = Value; }
    const QStringList& GetContentList() const { return FContentList; }
    QStringList& ContentList() { return FContentList; }
    // "" while the content is empty, otherwise name + ":" + content.
    QString GetNameContent() const;
    bool CanDisplayed() const { return !FContent.isEmpty(); }
    void PrefetchFields() const
    {
        PrefetchField(FName);
        PrefetchField(FContent);
    }
    void PrefetchTexts() const
    {
        PrefetchText(FName);
        PrefetchText(FContent);
    }
    // Name, "=" and content, each escaped, appended (the valuation file's form).
    // AOut: a QString or a TXMLUtf8Buffer.
    template <class TOut> void AppendXMLNameContent(TOut& AOut) const;

    // From another characteristic only: name, content and offered contents.
    void Assign(const TObject* Src) override;
    // Same name, content and offered contents, compared exactly.
    bool Equals(const TObject* Item) const override;

    [[nodiscard]] int SaveToFile(const QString&) { return -1; }
    [[nodiscard]] int LoadFromFile(const QString&) { return -1; }

    int WriteToStream(QIODevice* Stream) override;
    // Reads "NM", "CT" and "CTL", all required.
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    QString GetElementName() const override { return QStringLiteral("CHA"); }

private:
    QString FContent;
    QStringList FContentList;
};

// The ordered characteristics, which it owns, and the names of those added (kept in step by
// Add, Remove, Extract, Clear and Assign only, the operations the bill item fills it with).
class TCaCharactorList : public TCaPersistentBaseItem, public IOwningList {
    Q_GADGET
    CA_CLASS(TCaCharactorList, TCaPersistentBaseItem)
    Q_PROPERTY(QString CharactorName READ GetCharactorName)

public:
    TCaCharactorList();
    ~TCaCharactorList() override;

    using IOwningList::Add;
    using IOwningList::Insert;
    // -1 for none or an object that is no characteristic; otherwise appends it and its name.
    int Add(TObject* AObj) override;
    // Nothing for none or a non-characteristic; a position outside appends.
    void Insert(int index, TObject* AObj) override;
    // EListError outside the range.
    void Delete(int index) override;
    // -1 for a non-characteristic or one not in the list; otherwise its former position.
    int Remove(TObject* AObj) override;
    // The characteristic taken out, now the caller's; none when it was not in the list.
    TObject* Extract(TObject* AObj) override;
    // EListError outside the range.
    void Move(int CurIndex, int NewIndex) override;
    void Clear() override;
    int Count() const override { return int(FItems.size()); }
    int IndexOf(const TObject* AObj) const override;
    TObject* GetItem(int index) const override;
    void Sort(const QStringList&, const QList<quint32>&) override { }

    TCaCharactorItem* Item(int index) const { return static_cast<TCaCharactorItem*>(GetItem(index)); }
    // None for an empty name; otherwise a new characteristic of that name, added.
    TCaCharactorItem* AddCharactorItem(const QString& AName);
    // The first of that name (ASCII case ignored).
    TCaCharactorItem* FindItemByName(const QString& AName) const;
    // "1.name:content" for each characteristic with a content, joined with the separator.
    QString GetCharactorText(const QString& ASeparator) const;
    QString GetExportXMlCharactorCommaText() const { return GetCharactorText(QStringLiteral("//")); }
    // "name=content" for each characteristic with a content, joined with ";".
    QString GetCharactorTextForValuation() const;
    // The same text escaped as an attribute value, appended.
    template <class TOut> void AppendXMLCharactorTextForValuation(TOut& AOut) const;
    // Starts loading the list's array (once PrefetchItemArray has loaded where it lies: step
    // 0), the characteristics' fields (step 1) and then their texts (step 2).
    void PrefetchItems(int AStep) const;
    void PrefetchItemArray() const { PrefetchField(FItems); }
    QString GetCharactorCommaText() const;
    // Every name followed by a line break.
    QString GetCharactorName() const;
    const QStringList& NameList() const { return FChaNameStrList; }

    void Assign(const TObject* Src) override;
    bool Equals(const TObject* Item) const override;

    [[nodiscard]] int SaveToFile(const QString&) { return -1; }
    [[nodiscard]] int LoadFromFile(const QString&) { return -1; }

    int WriteToStream(QIODevice* Stream) override;
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;
    QString GetElementName() const override { return ElementNameOr(QStringLiteral("CHARACTORLIST")); }

private:
    void RemoveName(const QString& AName);

    std::vector<std::unique_ptr<TCaCharactorItem>> FItems;
    QStringList FChaNameStrList;
};
