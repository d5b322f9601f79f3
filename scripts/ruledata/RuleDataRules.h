#pragma once
// The content of the rule files that the program ships in its data folder "系统数据".
class TCaRemarkRuleList;
class TCaSpecResvLenRuleList;

// "字串展示规则/标注展示规则.rul": which parameters the labels of runs show.
void BuildRemarkRules(TCaRemarkRuleList& List);
// "预留长度规则/默认计算规则.rul": reserved lengths and calculation settings of the five
// specialities.
void BuildResvLenRules(TCaSpecResvLenRuleList& Spec);
