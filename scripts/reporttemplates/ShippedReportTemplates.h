#pragma once
// The report templates the program ships under data/报表/打印模板库/, as the template writer
// writes them.
#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

// Each template's path below the template library ("汇总报表/汇总表.fr3") with its bytes.
std::vector<std::pair<QString, QByteArray>> ShippedReportTemplates();
