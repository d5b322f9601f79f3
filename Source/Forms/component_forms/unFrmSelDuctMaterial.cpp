/*
 * Presents the duct materials and their wall thicknesses through the shared picker base, and on a
 * pick keeps the chosen thickness together with the whole list for that material.
 */
#include "Forms/component_forms/unFrmSelDuctMaterial.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/foundation/db/unDBDataSet.h"
#include "BusiModel/foundation/unSysUtils.h"

TfrmSelDuctMaterial::TfrmSelDuctMaterial(QWidget* AOwner)
    : TfrmSelMaterialBase(AOwner, QStringLiteral("选择风管材质和壁厚"), 382, QStringLiteral("TEquMtWindPipe"),
                          {{QStringLiteral("StandSize"), QStringLiteral("壁厚(mm)"), 160}},
                          QStringLiteral("SELECT DISTINCT \"StandSize\" FROM \"TEquMtWindPipe\" WHERE \"MaterCode\" = ? "
                                         "ORDER BY \"StandSize\""))
{
    setObjectName(QStringLiteral("frmSelDuctMaterial"));
    LoadMaterials();
}

void TfrmSelDuctMaterial::DoPick()
{
    FSelDuctBH = CurrentNumberText(QStringLiteral("StandSize"));
    // The list is rebuilt on each pick; First rewinds the record position that CurrentNumberText
    // moved, so no thickness is skipped.
    FDuctBHLst.clear();
    if (TDBDataSet* rows = DataSetNorm())
        for (rows->First(); !rows->Eof(); rows->Next())
            FDuctBHLst.append(FloatToStr(RoundFloat(rows->FieldByName(QStringLiteral("StandSize")).toDouble(), -3)));
}
