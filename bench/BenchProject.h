#pragma once
// A project root for the benchmarks: an ID generator and the ID-path index, nothing else.
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/foundation/unCaHashTable.h"
#include "BusiModel/foundation/unCaProjectIntf.h"

namespace bench {

// A project root with an ID generator and the ID-path index.
class TBenchProject : public TCaBaseItemList, public ICaProject, public IIDGenerator {
    Q_GADGET
    CA_CLASS(TBenchProject, TCaBaseItemList)
public:
    TBenchProject() { FID = quint32(GenUniqueID()); }
    ~TBenchProject() override { Clear(); }
    void SetDirty(bool) override { }
    TPrjStatus GetPrjStatus() const override { return FStatus; }
    void SetPrjStatus(TPrjStatus Value) override { FStatus = Value; }
    QString GetFileVer() const override { return QStringLiteral("1.00.0022"); }
    TObject* GetHashObject() override { return &FHash; }
    void SetIDBit(qint64) override { }
    QString GetPrjName() const override { return GetName(); }
    void SetPrjName(const QString& Value) override { SetName(Value); }
    QString GetListLib() const override { return QString(); }
    QString GetResvLenLib() const override { return QString(); }
    TObject* GetCompTypeList() const override { return nullptr; }
    QString GetPrjType() const override { return QString(); }
    bool IsOldPrjFile() const override { return false; }
    QString GetPrjPath() const override { return QString(); }
    QString GetPrjUnits() const override { return QStringLiteral("毫米"); }
    QString GetCurPrjSpec() const override { return QString(); }
    TObject* GetBluePrintList() const override { return nullptr; }
    TObject* GetComponentList() const override { return nullptr; }
    TObject* GetComponentSetList() const override { return nullptr; }
    TObject* GetCompSummaryList() const override { return nullptr; }
    TObject* GetQDDEItemList() const override { return nullptr; }
    TObject* GetLoopList(const QString&) const override { return nullptr; }
    TObject* GetSameCompSpec(const QString&) const override { return nullptr; }
    TObject* GetSameCompCategory(const QString&, const QString&) const override { return nullptr; }
    TObject* GetSameCompSubClass(const QString&, const QString&, const QString&) const override { return nullptr; }
    TObject* GetSameCompSet(TObject*) const override { return nullptr; }
    void NotifyCompVerticalPipeChange(TObject*, double, double, quint8) override { }
    QString GetRuleDuctAutoDecWindValue(const QString&, const QString&) override { return QString(); }
    bool GetRuleGenTerminalsMinWireNorm(qint32& AMinWireNorm, const QString&) override
    {
        AMinWireNorm = 6;
        return false;
    }
    void GetRuleGenTerminalsNeedCalculateWireSize(QStringList& AWireSizes, const QString&) override { AWireSizes.clear(); }
    double GetRuleGenOverHeightStandard(TObject*) override { return -1; }
    TObject* GetCurrentComponent() const override { return nullptr; }
    QString GetEXEVer() const override { return QString(); }
    QString GetFileVersion() const override { return GetFileVer(); }
    bool PrjIsBudget() const override { return false; }
    TObject* GetSameLoop(TObject*) const override { return nullptr; }
    void SetCurPrjSepc(const QString&) override { }
    void BeforeSysCompSummartDel() override { }
    void NotifyLoopChange() override { }
    TObject* GetCaPrjSurvey() const override { return nullptr; }
    TObject* GetCADBufferList() const override { return nullptr; }
    TObject* GetSpecLoopList(const QString& ASpec) const override { return GetLoopList(ASpec); }
    QString GetCostPattern() const override { return QStringLiteral("清单"); }
    void NotifyStopUpdateFrm() override { }
    // ID paths are answered from the index, as the program's project answers them.
    TObject* FindItemByIDPath(const QString& vIDPath) override
    {
        if (TObject* hit = FHash.ValueOf(vIDPath))
            return hit;
        return TCaBaseItemList::FindItemByIDPath(vIDPath);
    }
    qint64 GenUniqueID() override { return ++FNext; }
    bool IsReGeneratingID() const override { return false; }

private:
    TCaItemIDPathHash FHash;
    quint32 FNext = 0;
    TPrjStatus FStatus = psRunning;
};

} // namespace bench
