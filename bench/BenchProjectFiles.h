#pragma once
// What the project-file benchmarks share: the registration of every class a project holds, and
// the bare expat pass (every ".xml" and main file of a saved project read and parsed with
// callbacks that do nothing).
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unCaDocument.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include "Drawing/controller/unControllerRegistry.h"
#include <QDirIterator>
#include <QFile>
#include <expat.h>
#include <memory>
#include <vector>

namespace bench {

inline void RegisterProjectClassesOnce()
{
    static const bool once = [] {
        RegisterGeometryClasses();
        RegisterShapeClasses();
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
        RegisterSystemsClasses();
        RegisterProjectClasses();
        RegisterControllerClasses();
        return true;
    }();
    (void)once;
}

inline void XMLCALL NoStart(void*, const XML_Char*, const XML_Char**) { }
inline void XMLCALL NoEnd(void*, const XML_Char*) { }
inline void XMLCALL NoChars(void*, const XML_Char*, int) { }

// The project's pages "1层平面图" .. ACount + "层平面图", new.
inline std::vector<TCaBluePrint*> AddPages(TCaProject& APrj, int ACount)
{
    auto* pages = dynamic_cast<TCaBluePrintList*>(APrj.GetBluePrintList());
    std::vector<TCaBluePrint*> made;
    for (int p = 0; p < ACount; ++p) {
        auto page = std::make_unique<TCaBluePrint>();
        made.push_back(page.get());
        page->SetOwner(pages);
        (void)pages->IOwningList::Add(std::move(page));
        made.back()->SetName(QStringLiteral("%1层平面图").arg(p + 1));
    }
    return made;
}

// Adds the component to the list with one new section, which it answers.
inline TCaSectionShape* AddWithSection(TCaComponentList* AComps, std::unique_ptr<TCaComponent> AComp)
{
    AComp->SetOwner(AComps);
    TCaComponent* raw = AComp.get();
    (void)AComps->IOwningList::Add(std::move(AComp));
    auto section = std::make_unique<TCaSectionShape>();
    section->SetOwner(raw->GetSectionShapeList());
    TCaSectionShape* rawSection = section.get();
    (void)raw->GetSectionShapeList()->IOwningList::Add(std::move(section));
    return rawSection;
}

// The bytes parsed; -1 when a file cannot be read or is no XML.
inline qint64 BareExpatPass(const QString& AFolder)
{
    qint64 bytes = 0;
    QDirIterator it(AFolder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.endsWith(QStringLiteral(".xml")) && !path.endsWith(TCaDocument::MainFileName))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray text = file.readAll();
        XML_Parser p = XML_ParserCreate(nullptr);
        XML_SetElementHandler(p, NoStart, NoEnd);
        XML_SetCharacterDataHandler(p, NoChars);
        const bool ok = XML_Parse(p, text.constData(), int(text.size()), XML_TRUE) == XML_STATUS_OK;
        XML_ParserFree(p);
        if (!ok)
            return -1;
        bytes += text.size();
    }
    return bytes;
}

} // namespace bench
