#pragma once
// The root of the business model: identifiers and ID paths, owner and root, lookups,
// properties by name that mark the project modified, precisions, copying between projects.
#include "BusiModel/foundation/unChangeCounter.h"
#include "BusiModel/foundation/unBaseItem.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QList>
#include <QVarLengthArray>

class TCaBaseItem;

enum TMsgType : quint8 { upMsg, downMsg };

// Change messages along the owner chain.
struct IMessage {
    virtual ~IMessage() = default;
    virtual void Notify(TObject* src, TMsgType msg) = 0;
};

// Copy marks of a destination project.
struct ICaAddObject {
    virtual ~ICaAddObject() = default;
    virtual void AddMark(TObject* SrcObj, TObject* DstObj) = 0;
    virtual TObject* Exists(TObject* SrcObj) const = 0;
    virtual void ClearMark() = 0;
    virtual TObject* GetSrcObj(TObject* DstObj) const = 0;
};

struct IIDGenerator {
    virtual ~IIDGenerator() = default;
    // The next free identifier; 0 when none is left.
    virtual qint64 GenUniqueID() = 0;
    virtual bool IsReGeneratingID() const = 0;
};

struct IPrecisionCtrl {
    virtual ~IPrecisionCtrl() = default;
    // Power-of-ten exponent; -2 means two decimals.
    virtual int GetPrecision(TObject* Sender, const QString& PropName) = 0;
    // The answer for a component parameter's "ParamValue" stays the same while
    // PrecisionAnswersGeneration does and the parameter's class and units do, so an asker may
    // keep it.
    virtual bool KeepsParamPrecision() const { return false; }
};

struct IValueSet;
struct ISummary {
    virtual ~ISummary() = default;
    virtual void AddToSummary(IValueSet* vs) = 0;
    virtual bool Calced() const = 0;
    virtual void SetCalced(bool val) = 0;
    virtual int Calc() = 0;
};

struct ICaSummary {
    virtual ~ICaSummary() = default;
    virtual bool Calced() const = 0;
    virtual int Calc() = 0;
};

// Rows of the summary views that tell whether their calculation is correct (the subtotal,
// summary and summary-report rows); the colour rules mark the others.
struct ICaCalcCorrect {
    virtual ~ICaCalcCorrect() = default;
    virtual bool GetCalcCorrect() const = 0;
};

struct ICaCopyPaste {
    virtual ~ICaCopyPaste() = default;
    virtual TObject* QueryRelativeObject(TObject* ALastObj) = 0;
    virtual TObject* AddToProject(TObject* DstProject, TObject* ADstOwner, TObject* AddObj) = 0;
    virtual void SetRelation(TObject* RelativeObj) = 0;
    virtual void AddRelativeToProject(TObject* DstProject, TObject* ADstOwner, TObject* ASrcItem,
                                      TObject* ANewItem, TObject* ALastObj) = 0;
};

struct ICaIDItem {
    virtual ~ICaIDItem() = default;
    virtual void SetID(quint32 Value) = 0;
    virtual QString GetID() const = 0;
    virtual QString GetIDPath() const = 0;
    virtual void GenerateID() = 0;
    virtual TObject* FindItemByIDPath(const QString& vIDPath) = 0;
    virtual TObject* FindItemByID(const QString& AID) = 0;
    virtual TObject* DeepFindItemByID(const QString& AID) = 0;
};

struct ICaBaseItem : IBaseItem {
    virtual bool FindItemByClassName(const QString& AClassName, QList<TObject*>& AItemList) = 0;
};

class TCaBaseItem : public TObject, public ICaBaseItem, public IObjOperate, public ICaIDItem, public ICaCopyPaste {
    Q_GADGET
    CA_CLASS(TCaBaseItem, TObject)
    Q_PROPERTY(QString ID READ GetID)
    Q_PROPERTY(quint32 IDValue READ GetIDValue)
    Q_PROPERTY(QString IDPath READ GetIDPath)
    Q_PROPERTY(QString Code READ GetCode WRITE SetCode)
    Q_PROPERTY(QString Name READ GetName WRITE SetName)
    Q_PROPERTY(bool Selected READ GetSelected WRITE SetSelected)
    Q_PROPERTY(qint32 Tag READ GetTag WRITE SetTag)
    Q_PROPERTY(bool Expanded READ GetExpanded)
    Q_PROPERTY(QString DispCode READ GetDispCode WRITE SetDispCode)

public:
    TCaBaseItem() noexcept;
    ~TCaBaseItem() override;
    TCaBaseItem(const TCaBaseItem&) = delete;
    TCaBaseItem& operator=(const TCaBaseItem&) = delete;

    // Sets the ID to 0; the project overrides it to take an ID of its own generator.
    virtual void InitID();
    virtual QString GetCode() const { return FCode; }
    virtual void SetCode(const QString& Value) { FCode = Value; }
    virtual QString GetName() const { return FName; }
    virtual void SetName(const QString& Value) { FName = Value; }
    virtual QString GetDispCode() const { return GetCode(); }
    virtual void SetDispCode(const QString& Value) { SetCode(Value); }
    virtual void MarkProjectModified();
    virtual int GetPrecesion(const QString& PropName);

    void SetID(quint32 Value) override { FID = Value; }
    QString GetID() const override { return IntToStr(FID); }
    QString GetIDPath() const override;
    void GenerateID() override;
    virtual void ReGenerateID();
    TObject* FindItemByIDPath(const QString& vIDPath) override;
    TObject* FindItemByID(const QString& AID) override;
    TObject* DeepFindItemByID(const QString& AID) override;

    virtual void BeforeInsert(TObject* Sender, int Index);
    virtual void AfterInsert(TObject* Sender, int Index);
    virtual void BeforeDele(TObject* Sender);

    void Assign(const TObject* Src) override;
    bool Equals(const TObject* Item) const override;
    TObject* GetRoot() override;
    void SetOwner(TObject* AOwner) override;
    TObject* GetOwner() const override { return FOwner; }
    int GetLayer() const override;
    bool GetExpanded() const override { return FExpanded; }
    void Expand(bool Recurse) override;
    void Collapse(bool Recurse) override;
    bool HasChild() const override;
    bool GetSelected() const override { return FSelected; }
    void SetSelected(bool val) override { FSelected = val; }
    qint32 GetTag() const override { return FTag; }
    void SetTag(qint32 val) override { FTag = val; }
    bool FindItemByClassName(const QString& AClassName, QList<TObject*>& AItemList) override;

    TFieldInfo GetPropInfo(const QString& propname) const override;
    bool HasProperty(const QString& name) const override;
    int EnumProperties(TEPropertyList* proplst) const override;
    int GetProp(const QString& PropName, QVariant& value) const override;
    int GetEditProp(const QString& PropName, QVariant& value) const override;
    int SetProp(const QString& PropName, const QVariant& value) override;

    TObject* QueryRelativeObject(TObject* ALastObj) override;
    TObject* AddToProject(TObject* DstProject, TObject* ADstOwner, TObject* AddObj) override;
    void SetRelation(TObject* RelativeObj) override;
    void AddRelativeToProject(TObject* DstProject, TObject* ADstOwner, TObject* ASrcItem, TObject* ANewItem,
                              TObject* ALastObj) override;
    virtual TObject* ExistsProject(TObject* DstProject);
    virtual void AddMarkProject(TObject* DstProject, TObject* ANewObj);

    quint32 GetIDValue() const { return FID; }
    TObject* GetLastChild() const;
    TObject* FindItemByIDValue(quint32 AIDValue);
    // The root when it is a project, otherwise none.
    TObject* GetDataObject();
    ICaProject* GetProject();
    // What the project's index keeps beside the item's entry, so that a lookup may tell what
    // the item is without fetching it from memory.
    enum TIndexKind : quint8 { ikItem, ikComponent };
    virtual TIndexKind IndexKind() const { return ikItem; }
    void AddToIDPathHash();
    // AddToIDPathHash answering the ID path it used and, when AAncestor owns the item along
    // that path, the ancestor's own path (a leading part of it): one walk for an undo snapshot
    // that records both. False, with AAncestorPath untouched, when AAncestor is not on it.
    bool AddToIDPathHashWithPaths(QString& APath, const TObject* AAncestor, QString& AAncestorPath);
    void RemoveFromIDPathHash();
    // A reader's new item gets its ID when its owner is set, but enters the index only once
    // it has read its stored ID (or, when it stores none, after its element's attributes):
    // entering it under the new ID first would cost a second entry and a removal per item.
    // Only an item without ID, which no index holds, is deferred.
    void DeferIDPathHash() { FIndexDeferred = FIndexDeferred || FID == 0; }
    bool IDPathHashDeferred() const { return FIndexDeferred; }
    // Enters a deferred item under its present ID; nothing for any other.
    void EnterDeferredIDPathHash();

protected:
    friend class TCaBaseItemMemoTo;
    // The ID path written into ABuf, for the index to take without a text of its own.
    using TIDPathBuffer = QVarLengthArray<char16_t, 128>;
    QStringView IDPathInto(TIDPathBuffer& ABuf) const;
    // GetRoot, with the ID path written into ABuf on the same walk.
    TObject* RootAndIDPathInto(TIDPathBuffer& ABuf, QStringView& APath);
    quint32 FID = 0;
    TObject* FOwner = nullptr;
    QString FCode;
    QString FName;
    bool FExpanded = true;
    TSelectionFlag FSelected = false;
    bool FIndexDeferred = false;
    qint32 FTag = 0;

private:
    // The root it walked to (none without owner).
    TObject* DoGenerateID(bool honourLoading);
    // APath, when given, is the item's ID path.
    void AddToIDPathHashOf(ICaProject* APrj, const QStringView* APath = nullptr);
};

// A new GUID as "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case; "" on failure.
QString NewGUIDString();
// Compares two items by name, ignoring case (for list sorting).
int CompareItemName(const TObject* a, const TObject* b);

// The copy protocol of an item: a new T, taken by the source's owner list (ICaCopyPaste) into
// ADstOwner in DstProject, then assigned from ASource; the copy made before for DstProject when
// there is one; none (nothing made) when the owner list is missing or refuses.
template <class T> TObject* CopyItemIntoProject(T* ASource, TObject* DstProject, TObject* ADstOwner)
{
    if (TObject* existing = ASource->ExistsProject(DstProject))
        return existing;
    auto* owner = Supports<ICaCopyPaste>(ASource->GetOwner());
    if (!owner)
        return nullptr;
    auto copy = std::make_unique<T>();
    // The owner list takes the copy over when it answers it.
    if (!owner->AddToProject(DstProject, ADstOwner, copy.get()))
        return nullptr;
    T* placed = copy.release();
    placed->Assign(ASource);
    ASource->AddMarkProject(DstProject, placed);
    return placed;
}
