#pragma once
// The base of every component (project, template, library): an owning tree of sub-components,
// the parameter list and its calculation, the pictures, digitizer type, direction, location,
// system-number link, parasitic flag with host categories, and the name environment through
// which expressions reach the component, its parent and its sub-components.
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponentImage.h"
#include "BusiModel/components/unCaComponentIntf.h"
#include "BusiModel/foundation/unShortShiftVector.h"
#include <QStringList>
#include <memory>
#include <vector>

class TCaBaseComponent;

// The owned components of a component or a component list, in order, with the insertion and
// deletion hooks of the items (Sender: the holder, which must be the item's owner).
class TCaComponentItems {
public:
    int Append(TObject* Sender, TCaBaseComponent* AComp);
    // A position outside 0..Count appends.
    void InsertAt(TObject* Sender, int index, TCaBaseComponent* AComp);
    // The before-delete hook, then the item taken out; none when it is not held.
    std::unique_ptr<TCaBaseComponent> TakeWithHook(TObject* Sender, TObject* AObj, int* AIndex = nullptr);
    std::unique_ptr<TCaBaseComponent> TakeAt(int index);
    // A list index error for a position outside the list.
    void MoveItem(int CurIndex, int NewIndex);
    void CheckIndex(int index) const;
    int IndexOf(const TObject* AObj) const;
    // None outside the list.
    TCaBaseComponent* At(int index) const;
    int Count() const { return int(Items.size()); }

    // Removals near the front cost as little as at the back (runs replace placed components in
    // the order they were placed).
    TShortShiftVector<std::unique_ptr<TCaBaseComponent>> Items;
};

class TCaBaseComponent : public TCaPersistentBaseItem,
                         public ICaBaseComponent,
                         public ICaTextScript,
                         public IScript,
                         public IMessage,
                         public ICaSummary,
                         public IOwningList {
    Q_GADGET
    CA_CLASS(TCaBaseComponent, TCaPersistentBaseItem)
    Q_PROPERTY(QString ComponentNamePath READ GetComponentNamePath)
    Q_PROPERTY(QString CompCode READ GetCompCode WRITE SetCompCode)
    Q_PROPERTY(qint32 DigitizerType READ GetDigitizerTypeOrd WRITE SetDigitizerTypeOrd)
    Q_PROPERTY(qint32 CompDirect READ GetCompDirectOrd WRITE SetCompDirectOrd)
    Q_PROPERTY(QString ChsCompDirect READ GetChsCompDirect WRITE SetChsCompDirect)
    Q_PROPERTY(QString Loop READ GetLoop)
    Q_PROPERTY(QString Location READ GetLocation WRITE SetLocation)
    Q_PROPERTY(QString LoopIDPath READ GetLoopIDPath WRITE SetLoopIDPath)
    Q_PROPERTY(QString CompSpec READ GetCompSpec)

public:
    TCaBaseComponent();
    ~TCaBaseComponent() override;

    static const QStringList& ChsCompDirectList();

    void SetOwner(TObject* AOwner) override;
    // From another base component: the base-item data, the parasitic flag and the host
    // categories.
    void Assign(const TObject* Src) override;
    bool Equals(const TObject* Item) const override;

    // --- Sub-components (the owner is set before adding) --------------------------------------
    using IOwningList::Add;
    using IOwningList::Insert;
    // -1 for anything but a base component.
    int Add(TObject* AObj) override;
    // Anything but a base component is ignored; a position outside 0..Count appends.
    void Insert(int index, TObject* AObj) override;
    void Delete(int index) override;
    int Remove(TObject* AObj) override;
    TObject* Extract(TObject* AObj) override;
    void Move(int CurIndex, int NewIndex) override;
    void Clear() override;
    int Count() const override { return FItems.Count(); }
    int IndexOf(const TObject* AObj) const override { return FItems.IndexOf(AObj); }
    TObject* GetItem(int index) const override;
    void Sort(const QStringList&, const QList<quint32>&) override { }
    TCaBaseComponent* GetSubComp(int index) const { return FItems.At(index); }

    // --- Names and lookups ------------------------------------------------------------------
    virtual QString GetComponentNamePath() const;
    // The topmost component of the owner chain.
    TCaBaseComponent* GetRootComp();
    // True when the owner exists and is not a component.
    virtual bool IsRootComp() const;
    // A name path ("a\b") among the sub-components, names ignoring ASCII case; none when none.
    TCaBaseComponent* GetComponentByNamePath(const QString& ANamePath) const;
    // The same with the decimal IDs.
    virtual IScript* GetComponentByIDPath(const QString& AIDPath) const;
    int IndexOfCode(const QString& ACode) const;
    int IndexOfName(const QString& AName) const;
    void SortSubItem();

    // --- Environment ------------------------------------------------------------------------
    TObject* GetObject() override { return this; }
    bool GetValueByName(const QString& Name, double& Value) override;
    IScript* GetObjectByName(const QString& Name) override;
    bool GetTextByName(const QString& Name, QString& Text) override;
    ICaTextScript* GetTextScriptIntfByName(const QString& Name) override;

    // --- Calculation and messages -----------------------------------------------------------
    // 0, or the first error of the parameters or a sub-component (the component then stays
    // uncalculated).
    int Calc() override;
    bool Calced() const override { return FCalced; }
    virtual void SetCalced(bool Value) { FCalced = Value; }
    bool GetInCalc() const { return FInCalc; }
    void Notify(TObject* Src, TMsgType Msg) override;
    void ParamCodeChangedNotify(TObject* Sender, const QString& OldCode, const QString& NewCode,
                                TMsgType Msg) override;
    qint32 AddToCalcPool(TObject*) override { return -1; }

    // --- Data -------------------------------------------------------------------------------
    TCaCompParamList* GetParamList() const { return FParamList.get(); }
    virtual TCaComponentImage* GetComponentImage() const { return FComponentImage.get(); }
    QString GetCompCode() const { return FCompCode; }
    void SetCompCode(const QString& Value) { FCompCode = Value; }
    quint32 GetCopySrcID() const { return FCopySrcID; }
    void SyncCopySrcID() { SetID(FCopySrcID); }
    virtual TDigitizerType GetDigitizerType() const;
    virtual void SetDigitizerType(TDigitizerType Value);
    TCaCompDirection GetCompDirect() const override { return FCompDirect; }
    virtual void SetCompDirect(TCaCompDirection Value) { FCompDirect = Value; }
    QString GetChsCompDirect() const;
    void SetChsCompDirect(const QString& Value);
    virtual QString GetLocation() const { return FLocation; }
    virtual void SetLocation(const QString& Value) { FLocation = Value; }
    virtual QString GetCompSpec() const { return QString(); }
    bool GetIsParasitic() const { return FIsParasitic; }
    void SetIsParasitic(bool Value) { FIsParasitic = Value; }
    QString GetChsIsParasitic() const;
    void SetChsIsParasitic(const QString& Value);
    const QStringList& GetHostCategoryList() const { return FHostCategoryList; }
    // Pairs of speciality and category codes.
    void SetHostCategoryList(const QStringList& Value) { FHostCategoryList = Value; }
    // From the old attribute "HSC": triples whose first two entries make a pair; a pair equal
    // to the one added last is dropped, an incomplete triple ignored.
    void ReadHostCategoryList(const TCaSAXAttributes& Attrs);

    // --- System number ----------------------------------------------------------------------
    // Full code of the system number (the owner component's for a sub-component).
    virtual QString GetLoop();
    virtual QString GetLoopIDPath() const { return FLoopIDPath; }
    virtual void SetLoopIDPath(const QString& Value);
    // The loop named by LoopIDPath through the project's index, kept once found.
    virtual TObject* GetLoopObj();
    virtual void LoopChanged(const QString& AOldLoop, const QString& ANewLoop);

    // Raise "方法未实现！" unless a descendant answers them.
    virtual QString GetGUID() const;
    virtual QString GetParentID() const;
    virtual void SetParentID(const QString& Value);

protected:
    [[noreturn]] static void RaiseNotImplemented();
    // Which name rule answers a name: a component found, or the owner component to ask for
    // the rest behind "父构件\".
    struct TNameStep {
        TCaBaseComponent* Found = nullptr;
        TCaBaseComponent* AskOwner = nullptr;
        QString Rest;
    };
    TNameStep StepOfName(const QString& Name);
    TCaBaseComponent* OwnerComp() const;
    qint32 GetDigitizerTypeOrd() const { return GetDigitizerType(); }
    void SetDigitizerTypeOrd(qint32 Value) { SetDigitizerType(TDigitizerType(Value)); }
    qint32 GetCompDirectOrd() const { return GetCompDirect(); }
    void SetCompDirectOrd(qint32 Value) { SetCompDirect(TCaCompDirection(Value)); }

    TCaComponentItems FItems;
    // The small fields together, so that the object has no holes.
    bool FCalced = false;
    bool FInCalc = false;
    TCaCompDirection FCompDirect = cdHorizontal;
    bool FIsParasitic = false;
    quint32 FCopySrcID = 0;
    std::unique_ptr<TCaCompParamList> FParamList;
    QString FCompCode;
    std::unique_ptr<TCaComponentImage> FComponentImage;
    QStringList FHostCategoryList;
    QString FLocation;
    QString FLoopIDPath;
    TObject* FLoopObj = nullptr;

};
