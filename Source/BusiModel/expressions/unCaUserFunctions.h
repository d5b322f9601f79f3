#pragma once
// The functions quantity expressions use beyond the evaluator's own: _INT, _ABS, _DTOR,
// _RTOD, _ARCTAN, _IIF, _ROUNDTO, _TRUNC, _CEIL.
#include "BusiModel/expressions/unCalcObj.h"

// Check callback: FuncName upper-cased with its "_". A listed name sets AHasFound and
// AParamCnt; any other name clears AHasFound and leaves AParamCnt alone.
void ChkUserFunction(TObject* Sender, const QString& FuncName, qint32& AParamCnt, bool& AHasFound);
// Evaluation callback: FuncName upper-cased without its "_". A listed name sets AHasCalc and
// the value in ACalcRes; a failing computation gives 0 and AResult -2.
void CalcUserFunction(TObject* Sender, const QString& FuncName, TCalcParamList AParamList, qint32 AParamCnt,
                      double& ACalcRes, bool& AHasCalc, qint32& AResult);

// Makes the two routines above the user-function callbacks of an evaluator. The program
// calls it for the main evaluator once its main window exists.
void InstallCalcUserFunctions(TCbCalcObjBase& Calc);
