#pragma once
// The content of the rule files that the program ships in its data folder "系统数据".
class TCaRemarkRuleList;
class TCaSpecResvLenRuleList;

// "字串展示规则/标注展示规则.rul": which parameters the labels of runs show.
void BuildRemarkRules(TCaRemarkRuleList& List);
// "预留长度规则/默认计算规则.rul": reserved lengths and calculation settings of the five
// specialities.
void BuildResvLenRules(TCaSpecResvLenRuleList& Spec);

class TCaPrecisionList;
class TCaColorList;
class TCaAutoNameRuleList;
class QString;

// "Precision.prs": decimals of parameter values by unit and of quantities.
void BuildPrecisionRules(TCaPrecisionList& List);
// "ColorDefine.xml": the colours and fonts of grid cells by situation.
void BuildColorRules(TCaColorList& List);
// "字串展示规则/构件自动命名规则.rul": names of run components from their parameters.
void BuildAutoNameRules(TCaAutoNameRuleList& List);
// "CrashRuleList.xml" (the program only reads it): the collision rules of the five
// specialities; false when the file cannot be written.
bool WriteCrashRuleFile(const QString& FileName);

// "预留长度规则/选中规则.xml": names the rule file a new project starts with (the shipped
// default rule); false when the file cannot be written.
bool WriteSelectedRuleFile(const QString& FileName);

class TCaManualRuleFile;
// "预留长度规则/手动定额规则.xml": the named reserved lengths of wires and conduits.
void BuildManualRules(TCaManualRuleFile& File);
