#pragma once
// Chosen properties of one item as rows: each row shows a caption and the value of one named
// property of the view's data object, read and written through the object's IObjOperate.
#include "BusiModel/foundation/unBaseDataView.h"
#include <QVariant>
#include <memory>
#include <vector>

class TObjPropDataView;

class TPropRowItem : public TBaseItem {
    Q_GADGET
    CA_CLASS(TPropRowItem, TBaseItem)
    Q_PROPERTY(QString PropName READ GetPropName WRITE SetPropName)
    Q_PROPERTY(QString Caption READ GetCaption WRITE SetCaption)
    Q_PROPERTY(QVariant PropValue READ ReadPropValue WRITE WritePropValue)
public:
    // Raises ECaException when the view is not a TObjPropDataView.
    explicit TPropRowItem(TBaseDataView* ABaseDataView);

    QString GetPropName() const { return FPropName; }
    void SetPropName(const QString& Value) { FPropName = Value; }
    QString GetCaption() const { return FCaption; }
    void SetCaption(const QString& Value) { FCaption = Value; }
    // An empty value without a data object or over one without IObjOperate.
    QVariant ReadPropValue() const;
    // Nothing happens without a data object that answers IObjOperate.
    void WritePropValue(const QVariant& Value);
    TObjPropDataView* ViewOwner() const { return FViewOwner; }

    // Writing PropValue answers the data object's own status, so a refused write is no success.
    int SetProp(const QString& PropName, const QVariant& value) override;
    // Same class, the same property name (case counts) and equal values.
    bool Equals(const TObject* Item) const override;

private:
    IObjOperate* DataProps() const;

    TObjPropDataView* FViewOwner;
    QString FPropName;
    QString FCaption;
};

class TObjPropDataView : public TBaseDataView {
    CA_CLASS(TObjPropDataView, TBaseDataView)
public:
    TObjPropDataView();
    ~TObjPropDataView() override;

    QString GetDataViewName() const override { return ClassName(); }
    // -1 and no rows without a data object; else one row per published property of its class,
    // in declaration order, named and captioned by the property name.
    int DataViewBind() override;
    QString GetViewDataString() const override { return QString(); }
    int SetViewDataString(const QString&) override { return 0; }
    // Also frees the rows the view made.
    void Clear() override;

    // A new row owned by this view (not yet shown).
    TPropRowItem* CreateRowItem();
    // Inserts the row at Index, or appends it when Index lies outside the rows. 0, or -1.
    int AddPropRow(const QString& APropName, const QString& ACaption, int Index = -1);

private:
    std::vector<std::unique_ptr<TPropRowItem>> FRowItems;
};
