/*
 * Holds the texts by which the component model finds parameters, parameter groups, laying methods
 * and measured properties. Each is an inline constant, so the source files that include it share
 * one object per text. The texts are lookup keys, not captions: a changed text stops matching
 * wherever the same text is spelled out as a literal, as in the digitizer functions of
 * unCaParamTypes.cpp and in unCaSectionShape.cpp.
 */
#pragma once
// The parameter codes, groups and laying-method codes with a fixed meaning in the component
// model. Codes are compared exactly unless the caller says otherwise.
#include <QString>

// --- Parameter codes -----------------------------------------------------------------
inline const QString ParamCodeCompName = QStringLiteral("构件名称");
// IsLoopParamCode answers true for this code and for the next one, so code that asks it treats a
// parameter under either text alike.
inline const QString ParamCodeLoop = QStringLiteral("回路");
inline const QString ParamCodeSysNumber = QStringLiteral("系统编号");
inline const QString ParamCodeLocation = QStringLiteral("位置");
inline const QString ParamCodeHorAngle = QStringLiteral("水平夹角");
inline const QString ParamCodeEndHeight = QStringLiteral("终点标高");
inline const QString ParamCodeStartHeight = QStringLiteral("起点标高");
inline const QString ParamCodeInstallHeight = QStringLiteral("安装高度");
inline const QString ParamCodeInstallPos = QStringLiteral("安装部位");
inline const QString ParamCodeNominalDia = QStringLiteral("公称管径D_0");
// unCaSectionShape.cpp holds the same text again as CodeLayType. Keep the two equal, or a section
// looks for its laying method under a different code than the one used here.
inline const QString ParamCodeLayMode = QStringLiteral("敷设方式");
inline const QString ParamCodeWiringForm = QStringLiteral("配线形式");
inline const QString ParamCodeTrapType = QStringLiteral("存水弯类型");
inline const QString ParamCodeWireSpec = QStringLiteral("导线规格");
inline const QString ParamCodeWiringSpec = QStringLiteral("配线规格");
inline const QString ParamCodeWireCount = QStringLiteral("根数");
inline const QString ParamCodeCompType = QStringLiteral("构件类型");
inline const QString ParamCodeDuctHeight = QStringLiteral("风管高度");
inline const QString ParamCodeDuctWidth = QStringLiteral("风管宽度");
inline const QString ParamCodeDuctDia = QStringLiteral("风管直径");
inline const QString ParamCodeOutletSpec = QStringLiteral("风口规格");
inline const QString ParamCodeCalcSupport = QStringLiteral("是否计算支架");
inline const QString ParamCodeCalcClamp = QStringLiteral("是否计算管卡");
inline const QString ParamCodeQuantity = QStringLiteral("工程量");
inline const QString ParamCodeInnerDia = QStringLiteral("内径");
inline const QString ParamCodeOuterDia = QStringLiteral("外径");
inline const QString ParamCodeResvLen = QStringLiteral("预留长度");
inline const QString ParamCodeTotalResvLen = QStringLiteral("总预留长度");
inline const QString ParamCodeAddLen = QStringLiteral("附加长度");
inline const QString ParamCodeTotalAddLen = QStringLiteral("总附加长度");
// Answered by ParamOwnValue without a look into a parameter list: the factor from the parameter's
// unit into the project's length unit, for example 1000 from m in a project that measures in mm.
inline const QString ParamCodeUnitRate = QStringLiteral("单位换算系数");
// Also answered by ParamOwnValue, from the component's floor height; without a component the name
// stays unresolved.
inline const QString ParamCodeFloorHeight = QStringLiteral("层高");
inline const QString ParamCodeDia = QStringLiteral("DIA");
// DigitizerParamUnits gives this code the project's length unit itself and the area code the
// square of it; without a project unit both get an empty text.
inline const QString ParamCodeLinearTotal = QStringLiteral("总线长");
inline const QString ParamCodeArea = QStringLiteral("面积");
// This code and the next two are counts. DigitizerParamUnits tests them before it looks at the
// project's unit, so they have a unit even when the project has none.
inline const QString ParamCodePointCount = QStringLiteral("顶点数");
inline const QString ParamCodeSegmentCount = QStringLiteral("线段数");
inline const QString ParamCodeRegionCount = QStringLiteral("区域个数");
// This text and the next are repeated as literals in IsDigitizerBareResultCode. Change them
// together, or DigitizerParamValue starts adding the adjust tag to a value that must stay bare.
inline const QString ParamCodeDigitizerType = QStringLiteral("数字化类型");
inline const QString ParamCodeDigitizerColor = QStringLiteral("图形颜色");
inline const QString ParamCodeSpacing = QStringLiteral("间距");
inline const QString ParamCodeSpecModel = QStringLiteral("规格型号");
inline const QString ParamCodeOverHeight = QStringLiteral("是否超高");
inline const QString ParamCodeRemark = QStringLiteral("说明");
inline const QString ParamCodeFloorCountLinked = QStringLiteral("是否与楼层数关联");
inline const QString ParamCodeWireSection = QStringLiteral("单根导线截面");
inline const QString ParamCodeCraft = QStringLiteral("施工工艺");
inline const QString ParamCodeCabinetName = QStringLiteral("箱柜名称");
inline const QString ParamCodeWireQty = QStringLiteral("导线数量");
inline const QString ParamCodeConduitMaterial = QStringLiteral("导管材质");
inline const QString ParamCodePipeMaterial = QStringLiteral("配管材质");
inline const QString ParamCodeRunPipeMaterial = QStringLiteral("管道材质");
inline const QString ParamCodeCount = QStringLiteral("个数");
inline const QString ParamCodeCompMaterial = QStringLiteral("构件材质");
inline const QString ParamCodeCompSpec = QStringLiteral("构件规格");
// Spelled out again as CodeVerticalLength in unCaSectionShape.cpp, where the digitizer value of a
// vertical component is read from the parameter with this code.
inline const QString ParamCodeVerticalLength = QStringLiteral("垂直长度");
inline const QString ParamCodeAddCoefficient = QStringLiteral("附加系数");
inline const QString ParamCodeValveDeduct = QStringLiteral("扣风阀长度");
inline const QString MetalFlexibleHose = QStringLiteral("金属软管");

// --- Parameter groups ------------------------------------------------------------------
inline const QString ParamGroupDescription = QStringLiteral("描述");
inline const QString ParamGroupCalcResult = QStringLiteral("计算结果");
inline const QString ParamGroupCalcParam = QStringLiteral("计算参数");
inline const QString ParamGroupGraphic = QStringLiteral("图形信息");
inline const QString ParamGroupOther = QStringLiteral("其它");
inline const QString ParamGroupCharacter = QStringLiteral("特征参数");
inline const QString ParamGroupDigitizer = QStringLiteral("数字化项");
inline const QString ParamGroupResult = QStringLiteral("结果");

// --- Drop-down lists of the laying method ---------------------------------------------------
inline const QString DropDownVerLayMode = QStringLiteral("垂直敷设方式");
inline const QString DropDownHorLayMode = QStringLiteral("水平敷设方式");

// --- Laying-method codes ---------------------------------------------------------------
inline const QString LayCodeFC = QStringLiteral("FC");
// Neither this code nor "FC" occurs inside LayCeilingCodes, so no code counts as both floor and
// ceiling. The floor codes are tested first and would win if one did.
inline const QString LayCodeFE = QStringLiteral("FE");
// A code that is part of this text is a ceiling code (a plain substring search).
inline const QString LayCeilingCodes = QStringLiteral("ACC, ACE, CC, CE, BE, SCE");

// The digitizer codes: the published properties of a drawn shape that feed digitizer parameters.
inline const QString DigitizerCodeType = QStringLiteral("DigitizerType");
inline const QString DigitizerCodeColor = QStringLiteral("DigitizerColor");
// This name and the next three are also the ones ReadMeasuredProp answers for sections and section
// lists, from literals of its own, so a renamed property has to be renamed there too.
inline const QString DigitizerCodeArea = QStringLiteral("Area");
inline const QString DigitizerCodeLinearTotal = QStringLiteral("LinearTotal");
inline const QString DigitizerCodePointCount = QStringLiteral("PointCount");
inline const QString DigitizerCodeSegmentCount = QStringLiteral("SegmentCount");

// The modulus factors of a section shape's measured values.
inline const QString ModulusCodeArea = QStringLiteral("面积系数");
// A section stores its three factors in the order area, line, point, at the indexes 0, 1 and 2. A
// factor that is missing counts as 1 and leaves the total as measured.
inline const QString ModulusCodeLine = QStringLiteral("长度系数");
inline const QString ModulusCodePoint = QStringLiteral("点系数");
