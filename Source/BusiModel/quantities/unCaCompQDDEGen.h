#pragma once
// The per-component bill/quota generator of the bill/quota workbench. It lists the
// components to generate for; the generation itself makes no bill or quota items.
#include "BusiModel/foundation/unCaBaseItem.h"
#include <QStringList>
#include <functional>
#include <vector>

class TCaQDDEItemList;

class TCaCompQDDEGen : public TCaBaseItem, public IList {
    Q_GADGET
    CA_CLASS(TCaCompQDDEGen, TCaBaseItem)
public:
    TCaCompQDDEGen() = default;

    // ACompList is the project's component list, AQDList its bill/quota list; neither is owned.
    void Init(TObject* ACompList, TCaQDDEItemList* AQDList, bool AClearOldList);
    void Generate();
    void QD_Generate();
    void DE_Generate();
    bool CheckCompCurChar() const { return false; }
    // The item named by the ID path of output line AIndex; none without a bill/quota list,
    // outside the lines or when the list's root is no project.
    TObject* GetErrorComp(int AIndex) const;
    void GetQSpecOrders(QStringList* AList) const;
    void SetQSpecOrders(const QStringList* AList);
    QStringList SpecOrders() const;

    // The components are not owned: Add and Insert take only TCaComponent objects.
    // The index of the component, -1 for a non-component or one listed already.
    int Add(TObject* AObj) override;
    void Insert(int index, TObject* AObj) override;
    void Delete(int index) override;
    int Remove(TObject* AObj) override;
    TObject* Extract(TObject* AObj) override;
    void Move(int, int) override { }
    // Also empties OutPutInfo.
    void Clear() override;
    int Count() const override { return int(FlstComp.size()); }
    int IndexOf(const TObject* AObj) const override;
    TObject* GetItem(int index) const override;
    void Sort(const QStringList&, const QList<quint32>&) override { }

    bool ClearOldList = false;
    // "ID path=message" lines.
    QStringList OutPutInfo;
    QStringList Filterlst;
    QStringList FDoorWinCodes;
    QStringList FDoorWinNames;
    QStringList FDoorWinTypes;
    std::function<void(TObject* Sender, int APosition, int AMax)> OnProgress;

    TCaQDDEItemList* QDList() const { return FCaQDList; }
    TObject* SysCompList() const { return FSysCompList; }
    QString CostPattern() const { return FCostPattern; }

private:
    std::vector<TObject*> FlstComp;
    TCaQDDEItemList* FCaQDList = nullptr;
    TObject* FSysCompList = nullptr;
    QString FCostPattern;
};
