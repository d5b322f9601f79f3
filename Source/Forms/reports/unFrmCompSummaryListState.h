#pragma once
// The component summary panel's grid layout file: "root" / "汇总构件" / "zqgCompSummaryList".
#include <QByteArray>
#include <QString>

QByteArray WriteCompSummaryListGridState(const QString& AGridText);
// False, with the reason in AError, for a damaged or foreign file.
bool ReadCompSummaryListGridStateFile(const QString& AFileName, QString& AGridText, QString* AError = nullptr);
