// Writes the shipped rule files into the folder given on the command line.
#include "RuleDataRules.h"
#include "BusiModel/expressions/unCaAutoNameRuleList.h"
#include "BusiModel/expressions/unCaColorList.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/expressions/unCaCrashRuleList.h"
#include "BusiModel/expressions/unCaManualResvRule.h"
#include "BusiModel/expressions/unCaPrecisionList.h"
#include "BusiModel/expressions/unCaRemarkRule.h"
#include "BusiModel/expressions/unCaSpecialityResvLenRule.h"
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

// Command-line tool that first builds six rule objects in memory and then saves them below the
// folder given as its argument. The collision and selected-rule files have no object here and are
// written straight from constants. The exit code is 0 on success, 1 when a file cannot be written
// and 2 for a wrong argument count.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkruledata <folder>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    TCaRemarkRuleList remark;
    BuildRemarkRules(remark);
    TCaSpecResvLenRuleList resvLen;
    BuildResvLenRules(resvLen);
    TCaPrecisionList precision;
    BuildPrecisionRules(precision);
    TCaColorList colors;
    BuildColorRules(colors);
    TCaAutoNameRuleList autoName;
    BuildAutoNameRules(autoName);
    TCaManualRuleFile manual;
    BuildManualRules(manual);
    // The savers report differently: those compared with 0 return 0 on success, the others return
    // true. The chain stops at the first failure, and files saved before it stay. filePath only
    // joins names, so no folder is created here.
    if (remark.SaveToFile(dir.filePath(CaConsts::StrShowRuleDir + CaConsts::RemarkRuleFile)) != 0
        || resvLen.SaveToFile(dir.filePath(CaConsts::ResvLenRuleDir + CaConsts::DefaultResvLenRuleFile)) != 0
        || !precision.SavePreRuleToFile(dir.filePath(CaConsts::PrecisionFile))
        || !colors.SavePreRuleToFile(dir.filePath(CaConsts::ColorDefineFile))
        || autoName.SaveToFile(dir.filePath(CaConsts::StrShowRuleDir + CaConsts::AutoNameRuleFile)) != 0
        || !WriteCrashRuleFile(dir.filePath(CaConsts::CrashRuleListFile))
        || !WriteSelectedRuleFile(dir.filePath(CaConsts::ResvLenRuleDir + CaConsts::SelectRuleFile))
        || !manual.SaveToFile(dir.filePath(CaConsts::ResvLenRuleDir + ManualRuleFile))) {
        std::fprintf(stderr, "a rule file in %s cannot be written\n", argv[1]);
        return 1;
    }
    return 0;
}
