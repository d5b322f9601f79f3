#pragma once
// The parts of a component on the blueprints: each section shape links the component with one
// digitised shape (by ID path), measures it and corrects the measures by its adjust
// expressions and modulus factors; the component's section list sums them, is stored as
// "SSLIST" and takes part in the component's undo snapshot.
#include "BusiModel/components/unCaAdjustExpr.h"
#include "BusiModel/components/unCaComponentIntf.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/components/unCaSectionShapeParam.h"
#include "BusiModel/foundation/unCaHashTable.h"
#include "BusiModel/foundation/unCaMemento.h"
#include "BusiModel/foundation/unCaPersistent.h"
#include "BusiModel/foundation/unCaPrefetch.h"
#include "BusiModel/geometry/unCaIDPathLink.h"
#include <array>
#include <atomic>
#include <memory>
#include <vector>

class TCaDigitizerShape;
class TCaDigitizerShapeMemenTo;
class TCaComponent;
class TObjectList;

class TCaSectionShape : public TCaPersistentBaseItem,
                        public ICaSectionShape,
                        public ISummary,
                        public IScript,
                        public IMessage {
    Q_GADGET
    CA_CLASS(TCaSectionShape, TCaPersistentBaseItem)
    Q_PROPERTY(QString Name READ GetName WRITE SetName)
    Q_PROPERTY(qint32 PointCount READ GetPointCount)
    Q_PROPERTY(qint32 SegmentCount READ GetSegmentCount)
    Q_PROPERTY(double LinearTotal READ GetLinearTotal)
    Q_PROPERTY(double Area READ GetArea)
    Q_PROPERTY(double DigitizerValue READ GetDigitizerValue)
    Q_PROPERTY(QString BluePrintID READ GetBluePrintID)
    Q_PROPERTY(QString DrawShapeIdPath READ GetDrawShapeIdPath WRITE SetDrawShapeIdPath)
    Q_PROPERTY(bool IsAdded READ GetIsAdded WRITE SetIsAdded)
    Q_PROPERTY(bool IsSelected READ GetIsSelected WRITE SetIsSelected)
    Q_PROPERTY(bool IsNewDrawShape READ GetIsNewDrawShape WRITE SetIsNewDrawShape)
    Q_PROPERTY(qint32 DigiterType READ GetDigiterTypeOrd)
    Q_PROPERTY(QString Loop READ GetLoop WRITE SetLoop)
    Q_PROPERTY(double Height READ GetHeight WRITE SetHeight)
    Q_PROPERTY(QString LayType READ GetLayType WRITE SetLayType)
    Q_PROPERTY(double AreaAdjust READ GetAreaAdjust)
    Q_PROPERTY(double LineAdjust READ GetLineAdjust)
    Q_PROPERTY(double PointAdjust READ GetPointAdjust)
    Q_PROPERTY(double AdjustValue READ GetAdjustValue)
    Q_PROPERTY(double AreaModulusValue READ GetAreaModulusValue)
    Q_PROPERTY(double LineModulusValue READ GetLineModulusValue)
    Q_PROPERTY(double PointModulusValue READ GetPointModulusValue)

public:
    TCaSectionShape();
    ~TCaSectionShape() override;

    // Attached to a component's section list: named after the component, with its
    // characteristic parameters and the default adjust expression of its drawing kind.
    void SetOwner(TObject* AOwner) override;
    // From another section: base data, the shape's path, the flags and both lists.
    void Assign(const TObject* Src) override;
    // A section shape equals no other object.
    bool Equals(const TObject*) const override { return false; }
    // The section itself for its own identifier.
    TObject* FindItemByIDPath(const QString& vIDPath) override;
    // Frees its digitised shape from the shape list.
    void BeforeDele(TObject* Sender) override;
    TObject* QueryRelativeObject(TObject* ALastObj) override;
    TObject* AddToProject(TObject* DstProject, TObject* ADstOwner, TObject* AddObj) override;
    // Links a digitised shape both ways and records its blueprint on the component.
    void SetRelation(TObject* RelativeObj) override;

    // --- Links --------------------------------------------------------------------------------
    // The component that owns the section list; none otherwise.
    TObject* GetOwnerComponent() override;
    TCaComponent* GetOwnerComp() const;
    ICaComponent* GetOwnerComponentIntf() const;
    QString GetDrawShapeIdPath() const override { return FDrawShapeIdPath; }
    void SetDrawShapeIdPath(const QString& Value) override;
    // The digitised shape at the path (kept while the project still files it there).
    TCaDigitizerShape* GetDigitizerShape() const;
    TObject* GetHostComp() const;
    QString GetShapeLocation() const;
    qint32 GetCompRegionShapeList(QStringList& AStrList) const;
    void GetParasiticComponentList(TObjectList* AList) const;
    void ReBuildHostShapeRelation();

    // --- Measures -------------------------------------------------------------------------------
    QString GetName() const override;
    void SetName(const QString& Value) override;
    // The measured totals without the look-up by name that every calculation would pay.
    int GetProp(const QString& PropName, QVariant& value) const override;
    qint32 GetPointCount() const;
    qint32 GetSegmentCount() const;
    double GetLinearTotal() const;
    // Negative for a deduction.
    double GetArea() const;
    // The value measured now, also while the shape is drawn; a vertical component's "垂直长度"
    // in millimetres.
    double GetDigitizerValue() const;
    // The first three identifiers of the shape's path; empty for a shorter path.
    QString GetBluePrintID() const;
    TDigitizerType GetDigiterType() const;
    double GetAdjustValue() const;
    double GetAreaAdjust() const { return GetDigiterType() == tdtArea ? GetAdjustValue() : 0; }
    double GetLineAdjust() const;
    double GetPointAdjust() const { return GetDigiterType() == tdtPoint ? GetAdjustValue() : 0; }
    double GetAreaModulusValue() const { return ModulusValue(ModulusCodeArea); }
    double GetLineModulusValue() const { return ModulusValue(ModulusCodeLine); }
    double GetPointModulusValue() const { return ModulusValue(ModulusCodePoint); }

    // --- Fields ---------------------------------------------------------------------------------
    bool GetIsAdded() const { return FIsAdded; }
    void SetIsAdded(bool Value) { FIsAdded = Value; }
    bool GetIsSelected() const { return FIsSelected; }
    void SetIsSelected(bool Value) { FIsSelected = Value; }
    bool GetIsNewDrawShape() const { return FIsNewDrawShape; }
    void SetIsNewDrawShape(bool Value) { FIsNewDrawShape = Value; }
    QString GetLoop() const { return FLoop; }
    void SetLoop(const QString& Value) { FLoop = Value; }
    double GetHeight() const { return FHeight; }
    void SetHeight(double Value) { FHeight = Value; }
    QString GetLayType() const;
    void SetLayType(const QString& Value);
    // Made on first use: until then the section keeps only what its standard parameters can
    // differ in (see FStdName).
    TCaSectionShapeParamList* GetParamList() const;
    // Made on first use as well: until then the section keeps what its default list holds
    // (see FAdjust).
    TCaAdjustExprList* GetAdjustExprList() const;

    // --- Parameters, calculation, messages -----------------------------------------------------
    // Copies the component's parameters of the group "特征参数".
    int ReadCompCharacter();
    void InitAdjust(TDigitizerType AType);
    void AddToSummary(IValueSet*) override { }
    bool Calced() const override { return FCalced; }
    void SetCalced(bool Value) override { FCalced = Value; }
    int Calc() override;
    void Notify(TObject* Src, TMsgType Msg) override;
    TObject* GetObject() override { return this; }
    bool GetValueByName(const QString&, double&) override { return false; }
    IScript* GetObjectByName(const QString& Name) override;

    // --- Storing --------------------------------------------------------------------------------
    // <SShape IAD ISD ID DSIDP AreaModulus LineModulus PointModulus Loop><AdjustExprList/></SShape>;
    // the modulus texts are those of the modulus parameters, which reading sets again.
    int WriteToStream(QIODevice* Stream) override;
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;
    // A default adjust list read goes back to being kept as its record.
    int EndElement(const QString& Name, int& PopAction) override;
    QString GetElementName() const override { return QStringLiteral("SShape"); }
    int SaveToFile(const QString&) { return 0; }
    int LoadFromFile(const QString&) { return -1; }

private:
    friend class TCaSectionShapeMemenTo;
    // The list's Assign from a list or, without one, from a record.
    void AssignAdjust(const TCaAdjustExprList* AList, const TCaDefaultAdjustList& ARecord);
    qint32 GetDigiterTypeOrd() const { return GetDigiterType(); }
    double ModulusValue(const QString& ACode) const;
    // The list as the section's history so far made it; owned by the caller.
    std::unique_ptr<TCaSectionShapeParamList> MakeParamList() const;
    // The text of a modulus factor: the parameter's expression, the stored one without it.
    QString ModulusText(const QString& ACode, int AStored) const;

    bool FIsNewDrawShape = false;
    bool FIsCalced = false;
    bool FCalced = false;
    // Without the list: the calculation flags its parameters would have (the name and the
    // measured ones share theirs, as do the three factors).
    enum : quint8 { stdListCalced = 1, stdOthersCalced = 2, stdOthersEverCalced = 4, stdModuliCalced = 8 };
    quint8 FStdState = stdModuliCalced;
    mutable TCaIDPathLinkCache FBaseShape{nullptr};
    bool FIsAdded = true;
    bool FIsSelected = false;
    QString FDrawShapeIdPath;
    // The area, line and point factors last read, as an expression stores them; none while
    // all three are "1".
    std::unique_ptr<std::array<QString, 3>> FStoredModuli;
    // Null while the parameters are the standard ones with every factor "1": a project holds
    // one section per drawn shape, and seven parameter objects each would outweigh the rest.
    mutable std::unique_ptr<TCaSectionShapeParamList> FParamList;
    // Null while the adjust list is the default one: each section has one, and the list with
    // its item would weigh more than the rest of the section.
    mutable std::unique_ptr<TCaAdjustExprList> FAdjustExprList;
    mutable TCaDefaultAdjustList FAdjust;
    // Without the list: the name parameter's expression.
    QString FStdName;
    QString FLoop;
    double FHeight = 0;

public:
    // Hints for the calculation pass (TCaBaseComponentList::Calc), one component apart: the
    // link's lines, then what resolving it reads first (the path's text, the kept shape's
    // head). The kept pointer is only a hint here; a stale one costs a wasted load at most.
    [[gnu::always_inline]] void PrefetchLinkForCalc() const
    {
        PrefetchField(FBaseShape);
        PrefetchField(FDrawShapeIdPath);
    }
    // The kept shape's lines as far as a TShape reaches.
    template <class TShape> [[gnu::always_inline]] void PrefetchShapeForCalc() const
    {
        PrefetchText(FDrawShapeIdPath);
        PrefetchBytes(FBaseShape.load(std::memory_order_relaxed), sizeof(TShape));
    }
    // The kept shape when it may be read, as the link itself would trust it: vouched for at
    // the index's current generation (so it is alive); otherwise none.
    [[gnu::always_inline]] const TObject* LiveShapeForCalc() const
    {
        const TObject* kept = FBaseShape.load(std::memory_order_relaxed);
        if (!kept || FBaseShape.FVouched.load(std::memory_order_relaxed) != kept ||
            FBaseShape.FGeneration.load(std::memory_order_acquire) != TCaHashTable::IDPathGeneration())
            return nullptr;
        return kept;
    }
};

// The undo snapshot of a section shape with the snapshot of its digitised shape.
class TCaSectionShapeMemenTo : public TCaBaseItemMemoTo {
public:
    TCaSectionShapeMemenTo();
    ~TCaSectionShapeMemenTo() override;
    void MemenTo(TObject* ADataItem) override;
    // Restores the section and its digitised shape, recreating the shape in its list when it
    // was deleted.
    void RestoreTo(TObject* ADataItem) override;
    bool EqualsDataItem(TObject*) override { return false; }
    // A section made again from the snapshot also takes back its stored adjustments.
    void RestoreAdjustList(TCaSectionShape* ASection) const;

private:
    bool FIsCalced = false;
    QString FLoop;
    // The section's adjust list, or the record it kept instead.
    std::unique_ptr<TCaAdjustExprList> FAdjustExprList;
    TCaDefaultAdjustList FAdjust;
    bool FAdjustTaken = false;
    qint32 FPointCount = 0;
    qint32 FSegmentCount = 0;
    double FArea = 0;
    bool FIsAdded = true;
    bool FIsSelected = false;
    QString FDrawShapeIdPath;
    std::unique_ptr<TCaDigitizerShapeMemenTo> FDigitizerShapeMemenTo;
};

class TCaSectionShapeList : public TCaPersistentBaseItem, public IScript, public IMessage, public IOwningList {
    Q_GADGET
    CA_CLASS(TCaSectionShapeList, TCaPersistentBaseItem)
    Q_PROPERTY(QString CurrentID READ GetCurrentID WRITE SetCurrentID)
    Q_PROPERTY(qint32 PointCount READ GetPointCount WRITE SetPointCount)
    Q_PROPERTY(qint32 SegmentCount READ GetSegmentCount WRITE SetSegmentCount)
    Q_PROPERTY(double LinearTotal READ GetLinearTotal WRITE SetLinearTotal)
    Q_PROPERTY(double Area READ GetArea)
    Q_PROPERTY(qint32 SectionCount READ GetSectionCount WRITE SetSectionCount)

public:
    TCaSectionShapeList();
    ~TCaSectionShapeList() override;

    // From another list: base data, then copies of its sections (the current ones are freed
    // without their BeforeDele, so their digitised shapes stay).
    void Assign(const TObject* Src) override;
    bool Equals(const TObject* Item) const override;
    // Every section's BeforeDele, from the last; the sections stay until the list is freed.
    void BeforeDele(TObject* Sender) override;
    // Appends copies of the other list's sections.
    void MergeSectionShape(const TCaSectionShapeList* AOther);

    // --- The list (a section's owner must be the list) ------------------------------------------
    using IOwningList::Add;
    using IOwningList::Insert;
    int Add(TObject* AObj) override;
    void Insert(int index, TObject* AObj) override;
    void Delete(int index) override;
    int Remove(TObject* AObj) override;
    TObject* Extract(TObject* AObj) override;
    void Move(int CurIndex, int NewIndex) override;
    void Clear() override;
    int Count() const override { return int(FItems.size()); }
    int IndexOf(const TObject* AObj) const override;
    TObject* GetItem(int index) const override { return GetSection(index); }
    void Sort(const QStringList&, const QList<quint32>&) override { }
    TCaSectionShape* GetSection(int index) const;

    // --- Totals ---------------------------------------------------------------------------------
    double GetArea() const;
    double GetLinearTotal() const;
    // The measured totals without the look-up by name that every calculation would pay.
    int GetProp(const QString& PropName, QVariant& value) const override;
    qint32 GetPointCount() const;
    qint32 GetSegmentCount() const;
    qint32 GetSectionCount() const { return Count(); }
    void SetPointCount(qint32) { }
    void SetSegmentCount(qint32) { }
    void SetLinearTotal(double) { }
    void SetSectionCount(qint32) { }

    // --- Shapes ---------------------------------------------------------------------------------
    // Clears the list and adds each section's digitised shape (not owned).
    void GetShapeList(TObjectList* AShapeList) const;
    QString GetShapeLocation() const;
    qint32 GetCompRegionShapeList(QStringList& AStrList) const;
    void GetParasiticComponentList(TObjectList* AList) const;
    QString GetCurrentID() const { return FCurrentID; }
    void SetCurrentID(const QString& Value) { FCurrentID = Value; }

    // --- Calculation, messages ------------------------------------------------------------------
    bool Calced() const { return FCalced; }
    void SetCalced(bool Value) { FCalced = Value; }
    int Calc();
    void Notify(TObject* Src, TMsgType Msg) override;
    TObject* GetObject() override { return this; }
    bool GetValueByName(const QString&, double&) override { return false; }
    IScript* GetObjectByName(const QString& Name) override;
    int SaveToFile(const QString&) { return 0; }
    int LoadFromFile(const QString&) { return -1; }

    // --- Storing --------------------------------------------------------------------------------
    // <SSLIST ID=".."><SShape .../>...</SSLIST>
    int WriteToStream(QIODevice* Stream) override;
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;
    QString GetElementName() const override { return QStringLiteral("SSLIST"); }

private:
    TCaSectionShape* CheckedSection(TObject* AObj) const;
    void Place(int index, TCaSectionShape* ASection);
    std::unique_ptr<TCaSectionShape> Take(int index);
    // Appends a copy of every section of the other list.
    void AppendCopies(const TCaSectionShapeList& AOther);

    std::vector<std::unique_ptr<TCaSectionShape>> FItems;
    qint32 FSectionCount = 0;
    QString FCurrentID;
    bool FCalced = false;

public:
    // Hints for the calculation pass, one step per component of distance: the list, its
    // array, the sections' links, the linked shapes, then (live ones only) the shapes' parts.
    [[gnu::always_inline]] void PrefetchHeadForCalc() const
    {
        __builtin_prefetch(this);   // its class, asked by the measured parameters
        PrefetchField(FItems);
    }
    [[gnu::always_inline]] void PrefetchSectionsForCalc() const
    {
        PrefetchBytes(FItems.data(), FItems.size() * sizeof(FItems[0]));
    }
    [[gnu::always_inline]] void PrefetchLinksForCalc() const
    {
        for (const auto& section : FItems)
            section->PrefetchLinkForCalc();
    }
    template <class TShape> [[gnu::always_inline]] void PrefetchShapesForCalc() const
    {
        for (const auto& section : FItems)
            section->template PrefetchShapeForCalc<TShape>();
    }
    // AStep for each linked shape that may be read (TCaSectionShape::LiveShapeForCalc).
    template <class TStep> [[gnu::always_inline]] void ForEachLiveShapeForCalc(TStep&& AStep) const
    {
        for (const auto& section : FItems)
            if (const TObject* shape = section->LiveShapeForCalc())
                AStep(shape);
    }
};

// The undo snapshot of a section list: one snapshot per section in order.
class TCaSectionShapeListMemenTo : public TCaBaseItemMemoTo {
public:
    TCaSectionShapeListMemenTo();
    ~TCaSectionShapeListMemenTo() override;
    void MemenTo(TObject* ADataItem) override;
    // Sections found by identifier are restored, missing ones recreated, each moved to its
    // old position; sections beyond the snapshot are deleted with their shapes.
    void RestoreTo(TObject* ADataItem) override;
    bool EqualsDataItem(TObject*) override { return false; }
    int Count() const { return int(FItems.size()); }

private:
    std::vector<std::unique_ptr<TCaSectionShapeMemenTo>> FItems;
};
