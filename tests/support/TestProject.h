/*
 * Gives model tests a project root that is an item list and also answers the project, ID,
 * precision and copy-mark interfaces. A test constructs TTestProject, fills its public fields and
 * hashes with the answers the model should get, adds items with AddNew, and then checks the flags,
 * marks and notices left behind. An answer that was not set comes back as null, empty or a fixed
 * default. The recording variant swaps in an index that also logs the paths entered.
 */
#pragma once
// A small project root for the tests of the model, until the real project exists: ID bit
// set, ID-path index, dirty flag, status file, precisions and copy marks.
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/foundation/unCaHashTable.h"
#include <QHash>
#include <functional>
#include <memory>
#include <vector>

// The model's owning item list, with a helper that sets the owner and inserts.
class TTestItemList : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TTestItemList, TCaBaseItemList)
public:
    using TCaBaseItemList::TCaBaseItemList;
    // Sets the owner and inserts at the end; returns the item.
    template <class T> T* AddNew(std::unique_ptr<T> item)
    {
        // Taken before the move, which leaves item empty.
        T* raw = item.get();
        raw->SetOwner(this);
        Insert(-1, std::move(item));
        return raw;
    }
};

// The ID texts of the list's items. Items that were freed are looked for by their IDs, never by
// address: an optimized build hands a freed address to the next object made.
QStringList IDsOf(const IList& AList);

// A small item with one floating-point and one integer property, both reachable by name through
// Qt's meta-object as well as through the accessors.
class TTestItem : public TCaBaseItem {
    Q_GADGET
    CA_CLASS(TTestItem, TCaBaseItem)
    Q_PROPERTY(double Value READ GetValue WRITE SetValue)
    Q_PROPERTY(qint32 Count READ GetCount WRITE SetCount)
public:
    double GetValue() const { return FValue; }
    void SetValue(double v) { FValue = v; }
    qint32 GetCount() const { return FCount; }
    void SetCount(qint32 v) { FCount = v; }

private:
    double FValue = 0;
    qint32 FCount = 0;
};

// The project root itself. The objects in its public hashes are plain pointers that it does not
// delete; the items inserted into the list are owned by it.
class TTestProject : public TTestItemList, public ICaProject, public IIDGenerator, public IPrecisionCtrl,
                     public ICaAddObject {
    // A gadget has no signals, so the dirty flag is reported through the std::function
    // OnCheckDirty instead.
    Q_GADGET
    CA_CLASS(TTestProject, TTestItemList)
public:
    explicit TTestProject(QString savePath = QString());
    ~TTestProject() override;
    void InitID() override;

    void SetDirty(bool Value) override;
    TPrjStatus GetPrjStatus() const override { return FStatus; }
    void SetPrjStatus(TPrjStatus Value) override;
    QString GetFileVer() const override { return FFileVer; }
    TObject* GetHashObject() override { return &FHash; }
    void SetIDBit(qint64 id) override;
    QString GetPrjName() const override { return GetName(); }
    void SetPrjName(const QString& Value) override { SetName(Value); }
    QString GetListLib() const override { return QString(); }
    QString GetResvLenLib() const override { return FResvLenLib; }
    TObject* GetCompTypeList() const override { return nullptr; }
    TObject* GetCurrentComponent() const override { return CurrentComponent; }

    QString GetPrjType() const override { return FPrjType; }
    bool IsOldPrjFile() const override { return FIsOldPrjFile; }
    QString GetPrjPath() const override;
    QString GetPrjUnits() const override { return FPrjUnits; }
    QString GetCurPrjSpec() const override { return FCurPrjSpec; }
    // This and the list getters below answer null until the test enters the list in FLists under
    // the name used here.
    TObject* GetBluePrintList() const override { return FLists.value(QStringLiteral("BluePrintList")); }
    TObject* GetComponentList() const override { return FLists.value(QStringLiteral("ComponentList")); }
    TObject* GetComponentSetList() const override { return FLists.value(QStringLiteral("ComponentSetList")); }
    TObject* GetCompSummaryList() const override { return FLists.value(QStringLiteral("CompSummaryList")); }
    TObject* GetQDDEItemList() const override { return FLists.value(QStringLiteral("QDDEItemList")); }
    // Each speciality has its own entry: "A" is looked up as "LoopList/A".
    TObject* GetLoopList(const QString& ASpec) const override { return FLists.value(QStringLiteral("LoopList/") + ASpec); }
    TObject* GetSameCompSpec(const QString& ASpec) const override;
    TObject* GetSameCompCategory(const QString& ASpec, const QString& ACategory) const override;
    TObject* GetSameCompSubClass(const QString& ASpec, const QString& ACategory, const QString& ASubClass) const override;
    TObject* GetSameCompSet(TObject* ACompSet) const override { return FSameCompSets.value(ACompSet); }
    void NotifyCompVerticalPipeChange(TObject* AComponent, double APointX, double APointY, quint8 AOperator) override;
    QString GetRuleDuctAutoDecWindValue(const QString& HostCategory, const QString& Value) override
    {
        // Both parts form one key, so host category "H" with value "V" finds the text stored under
        // "H|V".
        return FRuleTexts.value(HostCategory + QLatin1Char('|') + Value);
    }
    bool GetRuleGenTerminalsMinWireNorm(qint32& AMinWireNorm, const QString& ASpec) override;
    void GetRuleGenTerminalsNeedCalculateWireSize(QStringList& AWireSizes, const QString& ASpec) override
    {
        // An empty speciality means the project's current one, as in
        // GetRuleGenTerminalsMinWireNorm.
        AWireSizes = FWireSizes.value(ASpec.isEmpty() ? FCurPrjSpec : ASpec);
    }
    // -1 marks a component without a standard.
    double GetRuleGenOverHeightStandard(TObject* AComponent) override { return FOverHeight.value(AComponent, -1); }

    QString GetEXEVer() const override { return QString(); }
    QString GetFileVersion() const override { return FFileVer; }
    // Depends on this exact text in FPrjType; the default empty type is not a budget project.
    bool PrjIsBudget() const override { return FPrjType == QStringLiteral("V2.7.0版本及以后"); }
    TObject* GetSameLoop(TObject*) const override { return nullptr; }
    void SetCurPrjSepc(const QString& Value) override { FCurPrjSpec = Value; }
    void BeforeSysCompSummartDel() override { }
    void NotifyLoopChange() override { }
    TObject* GetCaPrjSurvey() const override { return nullptr; }
    TObject* GetCADBufferList() const override { return nullptr; }
    TObject* GetSpecLoopList(const QString& ASpec) const override { return GetLoopList(ASpec); }
    QString GetCostPattern() const override { return QStringLiteral("清单"); }
    void NotifyStopUpdateFrm() override { }

    qint64 GenUniqueID() override;
    bool IsReGeneratingID() const override { return false; }
    int GetPrecision(TObject* Sender, const QString& PropName) override;

    // Marking the same source again replaces its earlier copy.
    void AddMark(TObject* SrcObj, TObject* DstObj) override { FMarks.insert(SrcObj, DstObj); }
    TObject* Exists(TObject* SrcObj) const override { return FMarks.value(SrcObj, nullptr); }
    void ClearMark() override { FMarks.clear(); }
    // A search by value through all marks, and so slower than Exists; with several sources for one
    // copy, which of them is returned is not defined.
    TObject* GetSrcObj(TObject* DstObj) const override { return FMarks.key(DstObj, nullptr); }

    bool Dirty() const { return FDirty; }
    // Negative IDs and those past the end of the set count as unused.
    bool IDUsed(qint64 id) const { return id >= 0 && size_t(id) < FUsed.size() && FUsed[size_t(id)]; }
    TCaItemIDPathHash& Hash() { return FHash; }

    // Called with the new value after the flag has changed; may be left empty.
    std::function<void(bool)> OnCheckDirty;
    QString FFileVer = QStringLiteral("1.00.0022");
    // Not owned.
    TObject* CurrentComponent = nullptr;
    // The highest ID that GenUniqueID gives out. A test can lower it to run out of IDs: with 3,
    // the project itself holds 1, the next calls give 2 and 3, and the one after gives 0.
    quint32 FMaxID = 0xFFFFFED8u;
    // A property missing here has precision -2.
    QHash<QString, int> FPrecisions;   // property name -> precision

    // What the component model asks, as a test sets it.
    QString FPrjType;
    QString FResvLenLib;
    bool FIsOldPrjFile = false;
    QString FPrjUnits = QStringLiteral("毫米");
    QString FCurPrjSpec;
    QHash<QString, TObject*> FLists;                 // "ComponentList", "LoopList/<spec>", ...
    QHash<QString, TObject*> FClassification;        // "spec", "spec|category", "spec|category|subclass" in upper case
    QHash<TObject*, TObject*> FSameCompSets;
    QHash<QString, QString> FRuleTexts;              // "host category|value" -> rule text
    // The text is turned into a number on each query, so a test can also enter one that is not a
    // number.
    QHash<QString, QString> FMinWireNorms;           // speciality -> rule text
    QHash<QString, QStringList> FWireSizes;          // speciality -> wire models
    QHash<TObject*, double> FOverHeight;
    struct TVerticalPipeNotice {
        TObject* Component;
        double X, Y;
        quint8 Operator;
    };
    // Filled in the order of the calls, and never cleared by the project itself.
    std::vector<TVerticalPipeNotice> FVerticalPipeNotices;

private:
    // As a member it is destroyed before the base list, which is why the destructor clears the
    // items first.
    TCaItemIDPathHash FHash;
    // Indexed by ID, so its size follows the highest ID marked, not the number of IDs.
    std::vector<bool> FUsed;
    // Starts at 1, because 0 is the answer for no ID left.
    quint32 FNextID = 1;
    bool FDirty = false;
    TPrjStatus FStatus = psRunning;
    QString FSavePath;
    // Source object -> its copy.
    QHash<TObject*, TObject*> FMarks;
};

// An index that keeps every path entered into it, in order.
class TRecordingIDPathHash : public TCaItemIDPathHash {
public:
    using TCaItemIDPathHash::Add;
    // Records the path before passing it on, so a path entered twice is listed twice whatever the
    // index does with it.
    void Add(QStringView Key, TObject* Value, quint8 Kind) override
    {
        Added.append(Key.toString());
        TCaItemIDPathHash::Add(Key, Value, Kind);
    }
    QStringList Added;
};

// A project whose items enter a recording index.
class TRecordingProject : public TTestProject {
public:
    // While the base class is being constructed or destroyed, a call still reaches TTestProject's
    // version and gets FHash, since Index does not exist then.
    TObject* GetHashObject() override { return &Index; }
    TRecordingIDPathHash Index;
};
