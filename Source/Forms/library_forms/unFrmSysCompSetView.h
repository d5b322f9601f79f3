#pragma once
// A picker of one component set by its classification: speciality, category and subclass in
// three lists, and the sets filed there below them, either of the current component library
// or of a project, optionally only those with a component of one digitizer type. The
// classification that led to the last pick is remembered for the whole run, so that the next
// opening of any such frame starts there.
#include "BusiModel/geometry/unCaShapeComponentIntf.h"
#include <QWidget>
#include <vector>

class QComboBox;
class QListWidget;
class TCaCompBusiType;
class TCaProject;
class TObject;

class TfrmSysCompSetView : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSysCompSetView(QWidget* AParent = nullptr);
    ~TfrmSysCompSetView() override;

    // Fills the lists (library sets AFromSystem, else the project's sets) and restores the
    // remembered classification; its speciality is first the project's current one. Returns 1.
    int InitData(TCaProject* AProject, bool AFromSystem, bool ANeedFilter, TDigitizerType ADigitizerType);
    // The set of the selected row (a library set or a project set); none without a selection.
    // A set returned makes the three lists' texts the remembered classification.
    TObject* GetSelectCompSet() const;

    QComboBox* cbbSpec;
    QComboBox* cbbCategory;
    QComboBox* cbbSubClass;
    QListWidget* lbComponent;

private:
    void FillSpec();
    void FillCategory();
    void FillSubClass();
    void FillCompSet();
    void RestoreFilter();
    // Adds the set's row when it lies under the chosen classification and passes the filter.
    void OfferSet(TObject* ASet, const QString& AName, const QString& ASpec, const QString& ACategory, const QString& ASubClass,
                  bool AHasDigitizerType);

    bool FFromSystem = true;
    bool FNeedFilter = false;
    TDigitizerType FDigitizerType = tdtPoint;
    TCaProject* FProject = nullptr;
    TCaCompBusiType* FCompBusiType = nullptr;
    // The set of each row of lbComponent.
    std::vector<TObject*> FRowSets;
};

// Forgets the remembered classification.
void ClearSysCompSetFilter();
