#pragma once
// "公式输入": the parameters of one library formula filled in by the user, with the expression
// they give; a duplicate formula takes further values through a last new-value row.
#include <QDialog>
#include <QSqlDatabase>
#include <memory>

class QPushButton;
class TDBDataSet;
class TFormula;
class TPlainDataView;
class TZephdFormDataView;
class TZephdProviderEdit;
class TZephraDataProvider;
class TZephraForm;
class TZephraGrid;

class TfrmFormula : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFormula(QWidget* AParent = nullptr);
    ~TfrmFormula() override;

    // Loads the formula of the current record of aDS (a data set of the table "Formula"), its
    // parameters read through AConn; nothing for an empty data set.
    void InitFormula(const TDBDataSet& aDS, const QSqlDatabase& AConn);
    // The generated expression of the loaded formula; empty without one.
    QString GetExpr() const;
    TFormula* Formula() const { return FFormula.get(); }

    TZephraForm* pnlFormula;
    TZephdProviderEdit* edtCode;
    TZephdProviderEdit* edtName;
    TZephdProviderEdit* edtFormulaStr;
    TZephdProviderEdit* edtExpr;
    TZephraGrid* zqgParams;
    QPushButton* btnCancel;
    QPushButton* btnOK;

private:
    void BindFormula();
    // The value typed into the new-value row: a copy of the first parameter with that value.
    void AddDuplicateValue(const QString& AValue);

    std::unique_ptr<TFormula> FFormula;
    std::unique_ptr<TZephraDataProvider> FFormProvider;
    std::unique_ptr<TZephdFormDataView> FFormView;
    std::unique_ptr<TZephraDataProvider> FParamProvider;
    std::unique_ptr<TPlainDataView> FParamView;
};
