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
        T* raw = item.get();
        raw->SetOwner(this);
        Insert(-1, raw);
        item.release();
        return raw;
    }
};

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

class TTestProject : public TTestItemList, public ICaProject, public IIDGenerator, public IPrecisionCtrl,
                     public ICaAddObject {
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
    QString GetResvLenLib() const override { return QString(); }
    TObject* GetCompTypeList() const override { return nullptr; }
    TObject* GetCurrentComponent() const override { return CurrentComponent; }

    qint64 GenUniqueID() override;
    bool IsReGeneratingID() const override { return false; }
    int GetPrecision(TObject* Sender, const QString& PropName) override;

    void AddMark(TObject* SrcObj, TObject* DstObj) override { FMarks.insert(SrcObj, DstObj); }
    TObject* Exists(TObject* SrcObj) const override { return FMarks.value(SrcObj, nullptr); }
    void ClearMark() override { FMarks.clear(); }
    TObject* GetSrcObj(TObject* DstObj) const override { return FMarks.key(DstObj, nullptr); }

    bool Dirty() const { return FDirty; }
    bool IDUsed(qint64 id) const { return id >= 0 && size_t(id) < FUsed.size() && FUsed[size_t(id)]; }
    TCaItemIDPathHash& Hash() { return FHash; }

    std::function<void(bool)> OnCheckDirty;
    QString FFileVer = QStringLiteral("1.00.0022");
    // Not owned.
    TObject* CurrentComponent = nullptr;
    quint32 FMaxID = 0xFFFFFED8u;
    QHash<QString, int> FPrecisions;   // property name -> precision

private:
    TCaItemIDPathHash FHash;
    std::vector<bool> FUsed;
    quint32 FNextID = 1;
    bool FDirty = false;
    TPrjStatus FStatus = psRunning;
    QString FSavePath;
    QHash<TObject*, TObject*> FMarks;
};
