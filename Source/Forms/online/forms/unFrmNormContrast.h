#pragma once
// "指标检查": the open project's main quantities per 100 m² of building area against the
// engineering indicators of the local list file or of a file from the cloud store, and the
// project's values shared through the store as an indicator file.
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unCaBaseItem.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaHashTableString.h"
#include <QDialog>
#include <QStringList>
#include <memory>
#include <vector>

class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTemporaryDir;
class TCaComponent;
class TCaNormItem;
class TCaProject;
class TZephraDataProvider;
class TZephraGrid;

// Floating-point traps stay masked, so a zero divisor is looked for before dividing.
class EZeroDivide : public ECaException {
public:
    EZeroDivide() : ECaException(QStringLiteral("Floating point division by zero")) {}
};

// The four specialities in tab order, and the indicator codes of each in display order
// (empty for any other speciality).
const QStringList& NormSpecs();
QStringList NormCodesOf(const QString& ASpec);

// How a component is measured: counted (0), linear (1), or neither (-1).
int GetMeasureKind(const TCaComponent* AComp);

// The name check of an indicator upload: ".xml" appended unless the name ends in exactly
// ".xml"; a name the store's indicator folder holds already is refused with a message.
bool CheckUploadName(QWidget* AOwner, QString& AName);
// Sends a file to the store's indicator folder under AName and tells the outcome.
void UploadNormFile(QWidget* AOwner, const QString& ALocalFile, const QString& AName);

// What both indicator windows show on top: the speciality tabs (added to ALayout) and the
// title "每100m2建筑面积的主要工料指标".
QTabBar* NewNormHeader(QWidget* AOwner, QBoxLayout* ALayout, QLabel*& ATitle);
// A button of ARow that Enter in an edit does not press.
QPushButton* NewNormButton(QWidget* AOwner, QBoxLayout* ARow, const char* ACaption, const char* AName);

// One row of the comparison.
class TCaNormContrastViewItem : public TCaBaseItem {
    Q_GADGET
    CA_CLASS(TCaNormContrastViewItem, TCaBaseItem)
    Q_PROPERTY(QString Code READ GetCode)
    Q_PROPERTY(QString Units READ GetUnits)
    Q_PROPERTY(QString NormalData READ GetNormalData)
    Q_PROPERTY(QString ProjectData READ GetProjectData)
    Q_PROPERTY(QString DeviationValue READ GetDeviationValue)
    Q_PROPERTY(QString DeviationRate READ GetDeviationRate)

public:
    QString GetUnits() const { return FUnits; }
    QString GetNormalData() const { return FNormalData; }
    QString GetProjectData() const { return FProjectData; }
    QString GetDeviationValue() const { return FDeviationValue; }
    QString GetDeviationRate() const { return FDeviationRate; }

    QString FUnits;
    QString FNormalData;
    QString FProjectData;
    QString FDeviationValue;
    QString FDeviationRate;
};

class TCaNormContrastTreeView : public TBaseDataView {
    CA_CLASS(TCaNormContrastTreeView, TBaseDataView)
public:
    TCaNormContrastTreeView();
    ~TCaNormContrastTreeView() override;

    QString GetDataViewName() const override { return ClassName(); }
    QString GetViewDataString() const override { return QString(); }
    int SetViewDataString(const QString&) override { return 0; }
    // A project: its sums are taken, then the indicators are loaded from the file when the
    // list is empty. Anything else only clears the view's object.
    int SetDataObject(TObject* ADataObject) override;
    // The rows of the codes that have both an indicator for the kind of building and a
    // project value. A value that is no number or a zero indicator raises.
    int DataViewBind() override;

    void CollectProjectData(TCaProject* AProject);
    // The project's sum of the code per 100 m²; empty when none was taken.
    QString GetProjectValue(const QString& ACode);
    std::unique_ptr<TCaNormContrastViewItem> NewContrastItem(const TCaNormItem* ANorm, const QString& AProjectValue) const;
    void FillCodeList(const QString& ASpec) { FCodeList = NormCodesOf(ASpec); }

    QString GetFilePath() const { return FFilePath; }
    // Another file empties the indicator list, so that the next binding reads it.
    void SetFilePath(const QString& Value);

    QString FSpec;
    double FArea = 0;
    QString FCharacter;
    QStringList FCodeList;

private:
    void FreeRows();

    QString FFilePath;
    TCaHashTableString FProjectDataHashTable{24};
    std::vector<std::unique_ptr<TCaNormContrastViewItem>> FRows;
};

class TfrmNormContrast : public QDialog {
    Q_OBJECT
public:
    explicit TfrmNormContrast(QWidget* AParent = nullptr);
    ~TfrmNormContrast() override;

    // With an open project: proposes its stored area and binds the view to it.
    void InitData();
    // Compares the project with the indicator file; raises what the comparison raises.
    void CompareWithFile(const QString& AArea, const QString& AFilePath);
    // The type, and "-" and the character while the character is shown.
    QString BuildingKind() const;

    void RzTabControl1Change();
    void cbTypeClick();
    void actLocalContractExecute();
    void actContractFromCloudExecute();
    void actToCloudExecute();

    TCaNormContrastTreeView* DataView() const { return FDataView.get(); }
    QString Spec() const { return FSpec; }

    QTabBar* RzTabControl1;
    QLabel* lbTitle;
    QLabel* lbArea;
    QLineEdit* etArea;
    QLabel* lbType;
    QComboBox* cbType;
    QLabel* lbCharacter;
    QComboBox* cbCharacter;
    QPushButton* btnLocalContract;
    QPushButton* btnContractFromCloud;
    QPushButton* btnToCloud;
    TZephraGrid* zqgNormContrast;

private:
    void Tell(const QString& AText);
    // The area checks of both comparisons; false (told, the area focused) when they fail.
    bool CheckArea();
    // Runs a comparison; a failure is told and leaves the grid empty.
    void RunCompare(const QString& AFilePath);
    void Rebind();
    void BuildUploadFile();

    std::unique_ptr<TZephraDataProvider> zdpNormContrast;
    std::unique_ptr<TCaNormContrastTreeView> FDataView;
    std::unique_ptr<QTemporaryDir> FUploadDir;
    QString FSpec = QStringLiteral("电气");
};
