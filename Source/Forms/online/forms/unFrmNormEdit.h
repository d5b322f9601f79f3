#pragma once
// "指标维护": the engineering indicators of the local list file, edited speciality by
// speciality, saved, discarded, or shared through the cloud store.
#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;
class QTabBar;
class TCaSpecNormItemList;
class TPlainDataView;
class TZephraDataProvider;
class TZephraGrid;

class TfrmNormEdit : public QDialog {
    Q_OBJECT
public:
    explicit TfrmNormEdit(QWidget* AParent = nullptr);
    ~TfrmNormEdit() override;

    // Shows the indicators of the current speciality, reading the list file first when the
    // list is empty. A damaged list file raises.
    void InitData();
    QString Spec() const { return FSpec; }

    void RzTabControl1Change();
    void actOKExecute();
    void actCancelExecute();
    void actToCloudExecute();

    QTabBar* RzTabControl1;
    QLabel* lbTitle;
    TZephraGrid* zqgNormEdit;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QPushButton* btnToCloud;

private:
    void Tell(const QString& AText);
    // Rebuilds the key table and writes the list file; false (told) when the write failed.
    bool Save();

    std::unique_ptr<TZephraDataProvider> zdpNormEdit;
    std::unique_ptr<TPlainDataView> FDataView;
    std::unique_ptr<TCaSpecNormItemList> FSpecNormItemList;
    QString FSpec = QStringLiteral("电气");
};
