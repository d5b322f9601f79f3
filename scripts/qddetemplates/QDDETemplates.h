#pragma once
// The automatic binding templates the program ships: the fallbacks "Default2008" and
// "Default1317" and the other names a project can point to ("Default1312", "DefaultEmpty13",
// "DefaultEmpty08"), over the specialities, categories and subclasses components are bound
// by, with configurations on the bill and quota items of the shipped sample libraries.
#include "BusiModel/bills/unCaAutoQDDEList.h"
#include <QString>
#include <QStringList>

struct TShippedQDDETemplate {
    QString Name;      // file name without folder and extension
    QString ListLib;   // the bill library it is made for
    bool Empty;        // the tree without configurations
};

const std::vector<TShippedQDDETemplate>& ShippedQDDETemplates();
// The tree of a shipped template.
void BuildShippedQDDETemplate(const TShippedQDDETemplate& ATemplate, TCaAutoQDDEList& AList);
// Writes every shipped template into "<data folder>/清单定额库/自动配置清单定额/" through
// SaveToFile. Empty on success, else why not.
QString WriteShippedQDDETemplates(const QString& ADataFolder);
