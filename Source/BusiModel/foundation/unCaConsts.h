#pragma once
// Names of the folders, files, extensions and codes of the business model. Folder names end
// in "/" and are joined to the program's data folder, the system-data folder, the project
// folder or one another.
#include <QString>

namespace CaConsts {
// Folders
inline const QString SysDataDir = QStringLiteral("系统数据/");
inline const QString RebarRuleDir = QStringLiteral("钢筋计算规则/");
inline const QString SkinDir = QStringLiteral("皮肤/");
inline const QString NationalStdDir = QStringLiteral("国标/");
inline const QString StrShowRuleDir = QStringLiteral("字串展示规则/");
inline const QString ResvLenRuleDir = QStringLiteral("预留长度规则/");
inline const QString HardwareManualDir = QStringLiteral("五金手册/");
inline const QString ShxDir = QStringLiteral("SHX/");
inline const QString ListQuotaLibDir = QStringLiteral("清单定额库/");
inline const QString QuotaLibDir = QStringLiteral("定额库/");
inline const QString ListLibDir = QStringLiteral("清单库/");
inline const QString SysCompStoreDir = QStringLiteral("构件库/系统构件库/");
inline const QString UserCompStoreDir = QStringLiteral("构件库/自定义构件库/");
inline const QString FileDir = QStringLiteral("文件/");
inline const QString CompStoreIconDir = QStringLiteral("构件库图标/");
inline const QString SysSummaryListDir = QStringLiteral("系统汇总列表库/");
inline const QString ProjectFileDir = QStringLiteral("工程文件/");
inline const QString CompStoreDir = QStringLiteral("构件库/");
inline const QString Models3DDir = QStringLiteral("3DModels/");
inline const QString CompClassDir = QStringLiteral("构件分类库/");
inline const QString CompSummaryDir = QStringLiteral("汇总构件列表库/");
inline const QString PrjCompTemplateDir = QStringLiteral("工程构件模板/");
inline const QString MainEquipmentDir = QStringLiteral("主要设备表/");
inline const QString AutoQDDEDir = QStringLiteral("自动配置清单定额/");
inline const QString SurveyDir = QStringLiteral("工程概括/");
inline const QString LoopTemplateDir = QStringLiteral("系统编号模板/");
inline const QString FloorTemplateDir = QStringLiteral("楼层信息模板/");
inline const QString BluePrintDir = QStringLiteral("图纸/");
inline const QString BookmarkDir = QStringLiteral("书签/");
inline const QString NoteDir = QStringLiteral("便签/");
inline const QString PipeSpecDir = QStringLiteral("管径规格/");
inline const QString LayoutDir = QStringLiteral("布局文件/");
inline const QString SysResolutionDir = QStringLiteral("系统界面分辨率/");
inline const QString UserResolutionDir = QStringLiteral("自定义界面分辨率/");
inline const QString FormControlDataDir = QStringLiteral("窗体控件数据/");
inline const QString TmpDataDir = QStringLiteral("TmpData/");
inline const QString PictureDir = QStringLiteral("图片/");
inline const QString ThumbnailDir = QStringLiteral("缩略图/");
inline const QString IconDir = QStringLiteral("图标/");
inline const QString ProjectBackupDir = QStringLiteral("工程备份/");
inline const QString ReportDir = QStringLiteral("报表/");

// Files
inline const QString UserInfoFile = QStringLiteral("UserInfo.xml");
inline const QString ProxyInfoFile = QStringLiteral("ProxyInfo.xml");
inline const QString RebarLengthRuleFile = QStringLiteral("钢筋长度计算.rul");
inline const QString CondOptionFile = QStringLiteral("条件选项.cml");
inline const QString PrecisionFile = QStringLiteral("Precision.prs");
inline const QString ColorDefineFile = QStringLiteral("ColorDefine.xml");
inline const QString CrashRuleListFile = QStringLiteral("CrashRuleList.xml");
inline const QString InitPropRuleFile = QStringLiteral("InitProp.rul");
inline const QString CompHiberarchyRuleFile = QStringLiteral("构件层次展示.rul");
inline const QString FormulaDBFile = QStringLiteral("Formula.FDB");
inline const QString FoundationConcreteFile = QStringLiteral("基础、垫层定额砼.xml");
inline const QString RemarkRuleFile = QStringLiteral("标注展示规则.rul");
inline const QString AutoNameRuleFile = QStringLiteral("构件自动命名规则.rul");
inline const QString DefaultResvLenRuleFile = QStringLiteral("默认计算规则.rul");
inline const QString SelectRuleFile = QStringLiteral("选中规则.xml");
inline const QString ManualQuotaRuleFile = QStringLiteral("手动定额规则.xml");
inline const QString PrjResvLenRuleFile = QStringLiteral("工程预留长度规则.rul");
inline const QString PrjResvLenRuleBackupFile = QStringLiteral("工程预留长度规则备份.rul");
inline const QString ResvLenMatchFile = QStringLiteral("ResvLenMatch.txt");
inline const QString SysStbFileName = QStringLiteral("KOVAST2009.stb");
inline const QString DrawSettingFile = QStringLiteral("DrawSetting.xml");
inline const QString PrjStatusFile = QStringLiteral("PrjStatus.mf");
inline const QString GeneratorIDSetFile = QStringLiteral("GeneratorIDSet.bs");
inline const QString ListQuotaMdbFile = QStringLiteral("清单定额数据库.mdb");
inline const QString ListDBFile = QStringLiteral("清单数据库.FDB");
inline const QString QuotaDBFile = QStringLiteral("定额数据库.FDB");
inline const QString ListQuotaSpecIniFile = QStringLiteral("清单定额专业列表.ini");
inline const QString HardwareManualDBFile = QStringLiteral("五金手册.FDB");
inline const QString HardwareManualIniFile = QStringLiteral("五金手册.ini");
inline const QString UpgradeDBFile = QStringLiteral("UpgradeDB.FDB");
inline const QString CompStoreFile = QStringLiteral("构件库.xml");
inline const QString CompStore08File = QStringLiteral("构件库(08).xml");
inline const QString CompStore1317File = QStringLiteral("构件库(13-17).xml");
inline const QString OldPrjMainFile = QStringLiteral("工程主文件.caf");
inline const QString PrjMainFile = QStringLiteral("Kelu安装工程主文件.caf");
inline const QString OriginalDockingFile = QStringLiteral("OriginalDocking.cfg");
inline const QString UserInterfaceVerFile = QStringLiteral("UserInterfaceVer.xml");
inline const QString CompTypeFile = QStringLiteral("CompType.xml");
inline const QString HiberarchyShowFile = QStringLiteral("HiberarchyShow.xml");
inline const QString HiberarchySubTotalShowFile = QStringLiteral("HiberarchySubTotalShow.xml");
inline const QString HiberarchySubTotalShowExFile = QStringLiteral("HiberarchySubTotalShowEx.xml");
inline const QString PrjSettingFile = QStringLiteral("工程设置.ini");
inline const QString NormListFile = QStringLiteral("NormList.xml");
inline const QString SysDataStbFileName = QStringLiteral("SysData.stb");
inline const QString ADOParamIniFileName = QStringLiteral("清单定额数据库.ini");
inline const QString ADOWorkgroupFileName = QStringLiteral("QRTE2010.mdw");

// Extensions
inline const QString RuleBackupExt = QStringLiteral(".rbk");
inline const QString PrecisionExt = QStringLiteral(".prs");
inline const QString RuleExt = QStringLiteral(".rul");
inline const QString XmlExt = QStringLiteral(".xml");
inline const QString CompPackageExt = QStringLiteral(".AZGJK");
inline const QString PrjMainExt = QStringLiteral(".caf");
inline const QString PrjPackageExt = QStringLiteral(".VRQ");
inline const QString PrjPackageCspExt = QStringLiteral(".VRQCSP");
inline const QString JpgExt = QStringLiteral(".jpg");
inline const QString CfgExt = QStringLiteral(".cfg");
inline const QString PngExt = QStringLiteral(".png");

// Codes and names
inline const QString InstallCode = QStringLiteral("安装");
inline const QString SysDefCode = QStringLiteral("SYSDEF");
inline const QString VersionCode = QStringLiteral("VORNAVer");
inline const QString RuntimeCode = QStringLiteral("VORNARt");
inline const QString CompListName = QStringLiteral("构件列表");
inline const QString CompClassListName = QStringLiteral("构件分类列表");
}

// A project's component-library folder and the icon folder beside its pictures.
inline const QString& CompLibFolderName = CaConsts::CompClassDir;
inline const QString& IconFolderName = CaConsts::IconDir;
// The background painted behind a blueprint picture (opaque, 0xAARRGGBB).
inline constexpr quint32 BluePrintBackColor = 0xFF9E958B;
