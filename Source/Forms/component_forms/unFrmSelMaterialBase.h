#pragma once
// What the duct and pipe material pickers share: the material list of one table of the hardware
// handbook database on the left, the sizes of the selected material on the right, OK and Cancel.
#include <QDialog>
#include <QStringList>
#include <memory>

class QListWidget;
class QSplitter;
class QTableWidget;
class TBaseDB;
class TDBDataSet;

class TfrmSelMaterialBase : public QDialog {
    Q_OBJECT
public:
    ~TfrmSelMaterialBase() override;

    // The trimmed text of the selected material; empty when none is selected.
    QString SelectedMaterial() const;
    // Loads the sizes of the selected material (both queries closed when there is none).
    void actSelMaterialExecute();
    // The row of the size grid that a pick reads; -1 when there is none.
    int CurrentNormRow() const;
    void SetCurrentNormRow(int ARow);
    TDBDataSet* DataSetNorm() const { return FDataSetNorm.get(); }
    const QStringList& NormLst() const { return FNormLst; }

    QListWidget* LstMaterial;
    QSplitter* spl1;
    QTableWidget* grdNorm;

protected:
    struct TNormColumn {
        QString Field;
        QString Title;
        int Width;
    };
    TfrmSelMaterialBase(QWidget* AParent, const QString& ACaption, int AClientWidth, QString ATable,
                        QList<TNormColumn> AColumns, QString ASizeSql);
    // Opens the database and fills the material list; subclasses call it once they are built.
    void LoadMaterials();
    // The value of a field of the current row, rounded to 3 decimals, as a number text; "0"
    // without a current row.
    QString CurrentNumberText(const QString& AField) const;
    // Takes the pick from the current row; the dialog then ends with OK.
    virtual void DoPick() = 0;

private:
    void Pick();

    QString FTable;
    QList<TNormColumn> FColumns;
    QString FSizeSql;
    QStringList FNormLst;
    TBaseDB* FDECon = nullptr;
    std::unique_ptr<TDBDataSet> FDataSet;
    std::unique_ptr<TDBDataSet> FDataSetNorm;
};
