#pragma once
// The parameter frame of a component set: the name row and the input parameters of the set's
// current template as a grid in which only the values may be edited.
#include <QWidget>
#include <memory>

class QListWidget;
class TCaCompSysInputView;
class TCaComponentSet;
class TCaTemplateParamList;
class TZephraDataProvider;
class TZephraGrid;

class TfrmCompSetProperties : public QWidget {
    Q_OBJECT
public:
    explicit TfrmCompSetProperties(QWidget* AParent = nullptr);
    ~TfrmCompSetProperties() override;

    // Binds the set (none empties the frame); the bill/quota list shows only with entries.
    void InitData(TCaComponentSet* ASet);
    // Rebuilds the template parameter list from the set's current template and applies the
    // read-only flag to the value column.
    void RefreshData();
    void SetReadOnly(bool AFlag);
    bool GetReadOnly() const { return FReadOnly; }
    // The name expression of the template parameter list.
    QString GetCompName() const;
    void SetCompNameManual(const QString& AName);
    // Copies the bill/quota check states into the set's templates (nothing while the list is empty).
    void UpdateParamResultData();

    TCaComponentSet* GetCompSet() const { return FCompSet; }
    TCaTemplateParamList* TemplateParamList() const { return FTemplateParamList.get(); }
    TCaCompSysInputView* DataView() const { return FView.get(); }
    TZephraGrid* zqgParamExpr;
    QListWidget* chklst_QDDE;

private:
    TCaComponentSet* FCompSet = nullptr;
    std::unique_ptr<TCaTemplateParamList> FTemplateParamList;
    std::unique_ptr<TZephraDataProvider> zdpParam;
    std::unique_ptr<TCaCompSysInputView> FView;
    bool FReadOnly = false;
};
