#pragma once
// The quantities that quantity lines have written into one bill or quota item, one value per
// statistic flag (the line's ID path). The flags are kept as a tree of tags that follows
// their segments, each tag carrying the count of flags and the sum of values below it, so
// positions, branch deletions and totals need no scan of all flags.
#include "BusiModel/foundation/unCaPersistent.h"
#include "BusiModel/foundation/unCaPrefetch.h"
#include <memory>
#include <vector>

struct IValueSet {
    virtual ~IValueSet() = default;
    virtual void Add(const QString& AFlag, double Value) = 0;
    // Adds every flag of AValueSet with its value times AFactor; nothing for none or a factor
    // of 0 or less.
    virtual void Add(IValueSet* AValueSet, double AFactor) = 0;
    virtual void Delete(const QString& AFlag) = 0;
    virtual void Clear() = 0;
    virtual int IndexOf(const QString& AFlag) = 0;
    virtual void SetValue(const QString& AFlag, double Value) = 0;
    virtual double GetValue(const QString& AFlag) = 0;
    virtual double GetValue(int AIndex) = 0;
    virtual QString GetFlag(int AIndex) = 0;
    virtual int Count() const = 0;
    virtual double Total() = 0;
    virtual void Round(int ADigit) = 0;
    virtual QString SaveToString() = 0;
    virtual void LoadFromString(const QString& AText) = 0;
};

// One segment of the flags. Its ID is the segment's number; it never takes one from the
// project. Children stand in ascending order of their ID texts (ASCII case ignored).
class TQtyTag : public TCaPersistentBaseItem {
    Q_GADGET
    CA_CLASS(TQtyTag, TCaPersistentBaseItem)
    Q_PROPERTY(double Value READ GetValue WRITE SetValue)
    Q_PROPERTY(bool Calced READ GetCalced WRITE SetCalced)
    Q_PROPERTY(qint32 Count READ GetCount)
    Q_PROPERTY(qint32 FlagCount READ GetFlagCount WRITE SetFlagCount)

public:
    TQtyTag() = default;
    ~TQtyTag() override;

    // A tag is owned by its parent (or its set) without taking an identifier.
    void SetOwner(TObject* AOwner) override;
    void SetID(quint32 Value) override;
    QString GetID() const override { return FIDText; }
    void Assign(const TObject* Src) override;

    double GetValue() const { return FValue; }
    void SetValue(double Value) { FValue = Value; }
    bool GetCalced() const { return FCalced; }
    void SetCalced(bool Value) { FCalced = Value; }
    qint32 GetFlagCount() const { return FFlagCount; }
    void SetFlagCount(qint32 Value) { FFlagCount = Value; }
    qint32 GetCount() const { return qint32(FItems.size()); }

    // None outside the range.
    TQtyTag* GetItem(int AIndex) const;
    // Binary search; none when no child has the ID.
    TQtyTag* GetItem(QStringView AID) const;
    // The child or none; AIndex is its position, or where a child of that ID would go.
    TQtyTag* GetItemRetIdx(QStringView AID, int& AIndex) const;
    // The child of that ID, made at its place when there is none (the ID text converted to a
    // number, EConvertError when it is none).
    TQtyTag* AddItem(QStringView AID);
    TQtyTag* AddItem(QStringView AID, int& AIndex, bool& AIsNew);
    // 1 when a child was removed and freed, 0 when there was none.
    int DelItem(QStringView AID);
    int DelItem(int AIndex);
    // Value and count 0, calculated, children freed.
    void Clear();
    // The tag a flag names (its first segment is this tag's ID); "*" as last segment stops
    // at the tag reached. None when there is no such tag.
    TQtyTag* FindItembyFlag(QStringView AFlag);
    // The project item with this tag's ID path, found through the parent's item; kept once
    // found.
    void LinkMyItem();
    TObject* GetLinkedItem() const { return FLinkedItem; }

    // Gives the sum of its children to every tag not marked calculated, children first.
    void Recalc();
    // Rounds the values of this tag and of every tag below it.
    void RoundValues(int ADigit);

    [[nodiscard]] int SaveToFile(const QString&) { return -1; }
    [[nodiscard]] int LoadFromFile(const QString&) { return -1; }

    int WriteToStream(QIODevice* Stream) override;
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    int EndElement(const QString& Name, int& PopAction) override;

private:
    friend class TCaQtyValueSet;
    void ReadTagAttributes(const TCaSAXAttributes& Attrs);

    std::vector<std::unique_ptr<TQtyTag>> FItems;
    double FValue = 0;
    bool FCalced = false;
    qint32 FFlagCount = 0;
    TObject* FLinkedItem = nullptr;
    // The ID as text, which every lookup compares.
    QString FIDText = QStringLiteral("0");
};

class TCaQtyValueSet : public TCaPersistentBaseItem, public IValueSet {
    Q_GADGET
    CA_CLASS(TCaQtyValueSet, TCaPersistentBaseItem)

public:
    TCaQtyValueSet();
    ~TCaQtyValueSet() override;

    void Add(const QString& AFlag, double Value) override;
    void Add(IValueSet* AValueSet, double AFactor) override;
    void Delete(const QString& AFlag) override;
    void Clear() override;
    // Not supported: raises ENotImplemented.
    int IndexOf(const QString& AFlag) override;
    void SetValue(const QString& AFlag, double Value) override;
    double GetValue(const QString& AFlag) override;
    double GetValue(int AIndex) override;
    QString GetFlag(int AIndex) override;
    int Count() const override;
    // Starts loading what Count() reads: the set's own fields (step 0), then its tag's.
    void PrefetchCount(int AStep) const
    {
        if (AStep == 0) {
            __builtin_prefetch(this);
            PrefetchField(FQtyTag);
        } else if (FQtyTag) {
            PrefetchField(FQtyTag->FFlagCount);
        }
    }
    double Total() override;
    // ADigit must lie in -20..20 (ERangeError).
    void Round(int ADigit) override;
    // Not supported: raise ENotImplemented.
    QString SaveToString() override;
    void LoadFromString(const QString& AText) override;

    TObject* GetLinkedItem(int AIndex);
    TObject* GetLinkedItem(const QString& AFlag);
    // The object the root tag links to; kept only when it answers ICaIDItem.
    void SetQtyRoot(TObject* AObject);
    TObject* GetQtyRoot() const { return FQtyRoot; }
    TQtyTag* GetQtyTag() const { return FQtyTag.get(); }

    void Assign(const TObject* Src) override;
    [[nodiscard]] int SaveToFile(const QString&) { return -1; }
    [[nodiscard]] int LoadFromFile(const QString&) { return -1; }

    int WriteToStream(QIODevice* Stream) override;
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    int EndElement(const QString& Name, int& PopAction) override;

private:
    void Put(QStringView AFlag, double Value, bool AReplace);
    // The tag at a position, entering tags from the root; the visitor sees each tag entered.
    template <class F> TQtyTag* Walk(int AIndex, int& ASkipped, F&& AEnter);

    std::unique_ptr<TQtyTag> FQtyTag;
    TObject* FQtyRoot = nullptr;
    bool FInElement = false;
};
