#pragma once
// A reserved-length rule file of one speciality holding one "计算规则" spacing entry
// (AEntry / "默认间距" = AMetres), as the rule reader takes it.
#include "BusiModel/foundation/unSysUtils.h"
#include <QByteArray>
#include <QString>

inline QByteArray SpacingRuleFileBytes(const QString& ASpeciality, const QString& AEntry, const QString& AMetres)
{
    return StringToAnsi(
        QStringLiteral("<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<Spec><ResvLenRuleList CODE=\"%1\"><RULE CODE=\"计算规则\" "
                       "NAME=\"n\"><DECIDE CONDNAME=\"c\"><CONDVAL VAL=\"%2\" DISP=\"x\"><DECIDE CONDNAME=\"s\">"
                       "<CONDVAL VAL=\"默认间距\" DISP=\"y\"><DECIDE CONDNAME=\"\" DEFARATE=\"\">%3</DECIDE></CONDVAL></DECIDE>"
                       "</CONDVAL></DECIDE></RULE></ResvLenRuleList></Spec>")
            .arg(ASpeciality, AEntry, AMetres));
}
