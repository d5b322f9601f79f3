#pragma once
// What the parameter tree and list views share: the parameters of one parameter list sorted
// into fixed groups by their group text, the digitiser group thinned by the digitiser type.
// The group lists live as long as the view, so a group's open state survives rebinding.
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include <initializer_list>
#include <memory>
#include <vector>

class TCaCompParamGroupView : public TBaseDataView {
    CA_CLASS(TCaCompParamGroupView, TBaseDataView)
public:
    ~TCaCompParamGroupView() override;

    // -1 without a data object (no rows), else 0. The items of a data object that offers IList
    // pass the filter OnBeforeDataItemBind and join the first group of their group text, or
    // "其它"; a data object without IList leaves every group empty.
    int DataViewBind() override;
    QString GetViewDataString() const override { return QString(); }
    int SetViewDataString(const QString&) override { return 0; }

    int GroupCount() const { return int(FGroups.size()); }
    // None outside the groups.
    TCaBaseItemList* GetGroup(int AIndex) const;
    // The group of exactly that title; none when none.
    TCaBaseItemList* GetGroupByTitle(const QString& ATitle) const;
    // The expression of the accepted "数字化类型" parameter of the last bind; empty without one.
    QString GetDigitizerType() const { return FDigitizerType; }

protected:
    // The group titles in order (the last is where unmatched parameters go), the index of
    // the digitiser group and whether region counts always leave it.
    TCaCompParamGroupView(std::initializer_list<const char16_t*> ATitles, int ADigitizerGroup, bool AThinRegionCount);
    // The rows from the filled groups.
    virtual void BuildRows() = 0;
    // The group rows and parameter rows of one group.
    void AppendGroup(const TCaBaseItemList& AGroup, bool AWithGroupRow);

private:
    void ThinDigitizerGroup();

    std::vector<std::unique_ptr<TCaBaseItemList>> FGroups;
    int FDigitizerGroup;
    bool FThinRegionCount;
    QString FDigitizerType;
};
