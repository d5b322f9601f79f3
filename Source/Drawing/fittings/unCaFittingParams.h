#pragma once
// What the fitting generator reads of pipes and devices: parameter codes, kinds, name markers
// and the size texts.
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/geometry/unPlaneGeometry.h"
#include <QString>
#include <QStringList>
#include <vector>

class TCaComponent;
class TCaBaseShape;

namespace fittings {

inline const QString& ParamInstallHeight = ParamCodeInstallHeight;
inline const QString& ParamDiameter = ParamCodeNominalDia;
inline const QString ParamElbowCount = QStringLiteral("弯头个数");
inline const QString ParamReducerCount = QStringLiteral("大小头个数");
inline const QString ParamTeeCount = QStringLiteral("三通个数");
inline const QString ParamCrossCount = QStringLiteral("四通个数");
inline const QString ParamJointCount = QStringLiteral("接头个数");
inline const QString ParamClampCount = QStringLiteral("卡箍个数");
inline const QString& ParamMaterial = ParamCodeRunPipeMaterial;
inline const QString SpecWater = QStringLiteral("给排水");
inline const QString SpecFire = QStringLiteral("消防");

inline const QString KindElbow = QStringLiteral("弯头");
inline const QString KindReducer = QStringLiteral("大小头");
inline const QString KindEqualTee = QStringLiteral("正三通");
inline const QString KindReducingTee = QStringLiteral("异三通");
inline const QString KindMechanicalTee = QStringLiteral("机械三通");
inline const QString KindEqualCross = QStringLiteral("正四通");
inline const QString KindReducingCross = QStringLiteral("异四通");
inline const QString KindMechanicalCross = QStringLiteral("机械四通");
inline const QString KindJoint = QStringLiteral("接头");
inline const QString KindClamp = QStringLiteral("卡箍");

const QStringList& CountCodes();
bool HasParam(const TCaComponent* AComp, const QString& ACode);
QString ResultOf(const TCaComponent* AComp, const QString& ACode);
QString ExprOf(const TCaComponent* AComp, const QString& ACode);
// 0 for a text that is no number.
double NumberOf(const QString& AText);
// "100*80" (larger first) or "100" for equal diameters.
QString SizeText(double D1, double D2);
// "螺纹" or "丝扣" in the name.
bool IsThreadedName(const QString& AName);
// "沟槽式" in the name.
bool IsGroovedName(const QString& AName);
std::vector<TGPointF> ShapeVertices(const TCaBaseShape* AShape);

} // namespace fittings
