#pragma once
// The vocabulary of parameters (value type, input kind, editor, display of references, edit
// state) and the laying-method checks of install heights.
#include <QString>

class QObject;

// Written to files as their ordinal numbers.
enum TCaParamType : quint8 { ptNone, ptNumber, ptText, ptScriptText };
enum TCaParamInputType : quint8 { pitCommon, pitInput, pitDispose };
enum TCaParamEditType : quint8 { etEditBox, etCanEditItem, etReadOnlyItem, etPopuWindow };
enum TCaDispExprType : quint8 { deDefDisp, deNotDisp, deDisp };
enum TStateType : quint8 { stNone, stDel, stAdd, stEdit };
enum TModifyType : quint8 { mtModifyCompAngle, mtModifyCompEndHeight, mtModifyStdHeight, mtNone };

// The default install height in millimetres of a laying-method code: "FC" -50, "FE" 0, a
// ceiling code 2800 unless ANoCeilingDefault, anything else 0.
double GetLayTypeDefaultInstallHeight(const QString& ALayType, bool ANoCeilingDefault);

// 0 when the code and the install height agree; 1 when they do not and AAsk is false; when
// they do not and AAsk is set, the user is asked (owned by AOwner when given): -1 keep the
// change, -2 declined.
qint32 CheckLayTypeMatchInstallHeight(const QString& ALayType, double AInstallHeight, double AFloorHeight, bool AAsk,
                                      QObject* AOwner);

// True for "回路" and "系统编号" (exact).
bool IsLoopParamCode(const QString& ACode);
