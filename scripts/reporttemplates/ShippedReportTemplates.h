#pragma once
// The report templates the program ships under data/报表/打印模板库/, as the template writer
// writes them.
#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

// Each template's path below the template library ("汇总报表/汇总表.fr3") with its bytes.
std::vector<std::pair<QString, QByteArray>> ShippedReportTemplates();

// The overlap report "重叠构件汇总表": A4 upright, 10 mm margins, "宋体" 9; its title, the page
// number and the framed header row on every page, one framed row per record of
// "dstRepeatCompSummary", and the signature line at the foot of each page.
QByteArray RepeatCompReportTemplate();
// The templates the program ships under data/报表/通用报表/, each path below "报表/"
// ("通用报表/重叠构件汇总表.fr3") with its bytes.
std::vector<std::pair<QString, QByteArray>> CommonReportTemplates();
