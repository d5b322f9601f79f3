/*
 * Offers the component sets a new vertical pipe can take and finds the existing pipe it joins.
 * InitData picks the pipe shapes at the device's first point, resolves each to its component and
 * that component's set, and lists the set's vertical options in the combo box. cbbCompSetChange
 * turns the current row into FLastPipe and FCompSet, and GetChosenSet and GetConnectingPipe answer
 * from those two, so they give null until InitData has found a row.
 */
#include "Forms/checks/unFrmSelectComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaVerticalPipe.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Forms/component_forms/unCaDropDownComboBox.h"
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>


TfrmSelectComponentSet::TfrmSelectComponentSet(QWidget* AParent, TCaImageMediator* AMediator)
    : QDialog(AParent), btnOk(new QPushButton(QStringLiteral("确定"), this)),
      btnCancel(new QPushButton(QStringLiteral("取消"), this)),
      FMediator(AMediator ? AMediator : &TCaImageMediator::GetInstance())
{
    setObjectName(QStringLiteral("TfrmSelectComponentSet"));
    setWindowTitle(QStringLiteral("选择垂直管线构件类"));
    auto* combo = new TCaDropDownComboBox(this);
    combo->OnDropDown = [combo] { combo->FitListToItems(); };
    cbbCompSet = combo;
    cbbCompSet->setObjectName(QStringLiteral("cbbCompSet"));
    cbbCompSet->setMinimumWidth(200);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("垂直管线构件类"), this));
    row->addWidget(cbbCompSet, 1);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    btnOk->setEnabled(false);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // activated fires for a user's choice only, not for setCurrentIndex, which is why InitData
    // calls cbbCompSetChange itself.
    connect(cbbCompSet, &QComboBox::activated, this, [this] { cbbCompSetChange(); });
}

TCaComponent* TfrmSelectComponentSet::PipeComponentOfShape(TObject* AShape) const
{
    auto* shape = dynamic_cast<TCaDigitizerShape*>(AShape);
    if (!shape || !FProject)
        return nullptr;
    return dynamic_cast<TCaComponent*>(FProject->FindItemByIDPath(shape->GetComponentIdPath()));
}

bool TfrmSelectComponentSet::InitData(TObject* AProject, TObject* ADevice, const QString& ADefaultName)
{
    auto* project = dynamic_cast<TCaProject*>(AProject);
    auto* device = dynamic_cast<TCaComponent*>(ADevice);
    if (!project || !device)
        return false;
    FProject = project;
    FComp = device;
    QString name = ADefaultName;
    // A default equal to the device's own name is dropped; the name of the first set found below
    // then takes its place.
    if (device->GetName() == name)
        name.clear();
    FPipeList.clear();
    FList.clear();
    cbbCompSet->clear();
    bool ok = true;
    TCaDigitizerShape* deviceShape = TCaBaseVerticalPipe::FirstShapeOf(device);
    // A device without a shape or points leaves the pipe list empty: the result is still true, but
    // there is no row and OK stays disabled.
    TCaPointList* points = deviceShape ? deviceShape->GetPointList() : nullptr;
    if (points && points->Count() > 0) {
        const TCaShapeRefList picked = FMediator->PickAllPipeShape(deviceShape, points->GetPoint(0));
        FPipeList.assign(picked.begin(), picked.end());
    }
    auto* sets = dynamic_cast<TCaComponentSetList*>(project->GetComponentSetList());
    QSet<QString> keys;
    for (TCaBaseShape* shape : FPipeList) {
        TCaComponent* pipe = PipeComponentOfShape(shape);
        TCaComponentSet* set = pipe && sets ? sets->FindItemByNameAndSpec(pipe->GetName(), pipe->GetCompSpec()) : nullptr;
        if (!set) {
            // The first pipe without a set ends the filling, yet FPipeList keeps all picked shapes
            // and the rows added so far can still be chosen.
            ok = false;
            break;
        }
        // Pipes of one subclass and speciality add their options once: keys A=X, A=X, B=X lead to
        // two GetOption calls, not three.
        const QString key = set->GetCompSubClass() + QLatin1Char('=') + set->GetCompSpec();
        if (keys.contains(key))
            continue;
        keys.insert(key);
        if (name.isEmpty())
            name = set->GetName();
        QStringList names;
        QList<TCaComponentSet*> options;
        sets->GetOption(names, options, set, cdVertical);
        // Both lists grow together, so combo row i always belongs to FList[i].
        for (int i = 0; i < names.size() && i < options.size(); ++i) {
            FList << options[i];
            cbbCompSet->addItem(names[i]);
        }
    }
    // An unknown name falls back to row 0, and an empty list to -1.
    const int at = cbbCompSet->findText(name, Qt::MatchExactly);
    cbbCompSet->setCurrentIndex(at >= 0 ? at : (cbbCompSet->count() > 0 ? 0 : -1));
    cbbCompSetChange();
    btnOk->setEnabled(cbbCompSet->currentIndex() >= 0);
    return ok;
}

void TfrmSelectComponentSet::cbbCompSetChange()
{
    const int at = cbbCompSet->currentIndex();
    FLastPipe = at >= 0 ? cbbCompSet->currentText() : QString();
    FCompSet = at >= 0 && at < FList.size() ? FList[at] : nullptr;
}

TCaComponentSet* TfrmSelectComponentSet::GetChosenSet() const
{
    if (!FProject || !FCompSet || FLastPipe.isEmpty())
        return nullptr;
    auto* sets = dynamic_cast<TCaComponentSetList*>(FProject->GetComponentSetList());
    // The lookup goes by the shown name, so it can yield null although a row is chosen.
    return sets ? sets->FindItemByNameAndSpec(FLastPipe, FCompSet->GetCompSpec()) : nullptr;
}

TCaComponent* TfrmSelectComponentSet::GetConnectingPipe() const
{
    if (!FCompSet)
        return nullptr;
    // An exact name wins over list order: only when no picked pipe has it does the second pass
    // accept the first pipe of the same subclass.
    for (TCaBaseShape* shape : FPipeList)
        if (TCaComponent* pipe = PipeComponentOfShape(shape);
            pipe && pipe->GetName() == FLastPipe && pipe->GetCompSpec() == FCompSet->GetCompSpec())
            return pipe;
    for (TCaBaseShape* shape : FPipeList)
        if (TCaComponent* pipe = PipeComponentOfShape(shape); pipe
            && TCaBaseVerticalPipe::SubClassOf(pipe) == FCompSet->GetCompSubClass()
            && pipe->GetCompSpec() == FCompSet->GetCompSpec())
            return pipe;
    return nullptr;
}
