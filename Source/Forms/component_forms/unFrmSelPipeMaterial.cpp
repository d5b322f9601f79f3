/*
 * Offers the pipe materials with four size columns through the shared picker base. InitPos can
 * preselect a material and diameter before the dialog is shown, and DoPick stores the four numbers
 * of the current row as texts.
 */
#include "Forms/component_forms/unFrmSelPipeMaterial.h"
#include "BusiModel/foundation/db/unDBDataSet.h"
#include <QListWidget>
#include <QTableWidget>
#include <cmath>

TfrmSelPipeMaterial::TfrmSelPipeMaterial(QWidget* AOwner)
    : TfrmSelMaterialBase(AOwner, QStringLiteral("选择管道材质"), 605, QStringLiteral("TEquMtPipeLine"),
                          {{QStringLiteral("StandartDia"), QStringLiteral("公称管径"), 80},
                           {QStringLiteral("OutDia"), QStringLiteral("外径"), 80},
                           {QStringLiteral("StandSize"), QStringLiteral("壁厚"), 80},
                           {QStringLiteral("InDia"), QStringLiteral("内径"), 80}},
                          QStringLiteral("SELECT DISTINCT \"StandartDia\", \"OutDia\", \"StandSize\", \"InDia\" FROM "
                                         "\"TEquMtPipeLine\" WHERE \"MaterCode\" = ? ORDER BY \"StandartDia\""))
{
    setObjectName(QStringLiteral("frmSelPipeMaterial"));
    LoadMaterials();
}

void TfrmSelPipeMaterial::InitPos(const QString& APipeMaterial, double APipeDiameter)
{
    const QString material = APipeMaterial.trimmed();
    const int index = material.isEmpty() ? -1 : int(NormLst().indexOf(material));
    if (index < 0)
        return;
    LstMaterial->setCurrentRow(index);
    // Setting a row that is already current emits no signal, so the sizes are loaded here
    // directly.
    if (LstMaterial->currentRow() == index)
        actSelMaterialExecute();
    TDBDataSet* rows = DataSetNorm();
    if (!rows)
        return;
    // Record number and grid row agree, so r can serve as the grid row. Without a match found
    // stays 0; 100.0004 matches a stored 100, while 100.01 does not.
    int found = 0;
    int r = 0;
    for (rows->First(); !rows->Eof(); rows->Next(), ++r)
        if (std::abs(rows->FieldByName(QStringLiteral("StandartDia")).toDouble() - APipeDiameter) < 0.001) {
            found = r;
            break;
        }
    SetCurrentNormRow(found);
}

void TfrmSelPipeMaterial::DoPick()
{
    FSelPipeDiameter = CurrentNumberText(QStringLiteral("StandartDia"));
    FSelDuctBH = CurrentNumberText(QStringLiteral("StandSize"));
    FSelDuctWJ = CurrentNumberText(QStringLiteral("OutDia"));
    FSelDuctNJ = CurrentNumberText(QStringLiteral("InDia"));
}

void TfrmSelPipeMaterial::showEvent(QShowEvent* AEvent)
{
    TfrmSelMaterialBase::showEvent(AEvent);
    // Focus goes to the sizes rather than the material list, so the arrow keys move between sizes
    // at once.
    if (grdNorm->isEnabled() && grdNorm->focusPolicy() != Qt::NoFocus)
        grdNorm->setFocus();
}
