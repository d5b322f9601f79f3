// Feeds arbitrary bytes to the grading settings reader. A file it reads must write bytes that
// read back and write the same bytes again, and every element of it is matched and marked
// against it as a rebuild does.
#include "BusiModel/foundation/unCaLoadOrSavePrjResultData.h"
#include "Forms/reports/unGradeContent.h"
#include "fuzz_support.h"
#include <cstdint>
#include <functional>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const QString file = FuzzFolder() + QStringLiteral("评分内容.xml");
    FuzzWriteBytes(file, Data, Size);
    TCaLoadOrSavePrjResultData loaded;
    loaded.SetIsStandardAnswer(true);
    if (!loaded.LoadFromFile(file))
        return 0;
    SetGradeSettingsSource([&loaded] { return &loaded; });
    TCaLoadOrSavePrjResultData built;
    built.SetIsStandardAnswer(true);
    built.SaveAllNodes = true;
    QDomElement scratch = built.xmlDoc().createElement(QStringLiteral("GradeContent"));
    built.xmlDoc().appendChild(scratch);
    std::function<void(const QDomElement&, int)> walk = [&](const QDomElement& AElement, int ALevel) {
        (void)FindGradeSettingNode(AElement);
        if (ALevel > 0) {
            QDomElement copy = built.xmlDoc().createElement(AElement.tagName());
            copy.setAttribute(QStringLiteral("NM"), AElement.attribute(QStringLiteral("NM")));
            scratch.appendChild(copy);
            (void)MarkGradeNode(&built, copy);
        }
        for (QDomElement c = AElement.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
            walk(c, ALevel + 1);
    };
    walk(loaded.xmlDoc().documentElement(), 0);
    (void)MarkGradeNode(&built, scratch);
    SetGradeSettingsSource({});

    const QByteArray first = GradeDocumentBytes(loaded.xmlDoc());
    FuzzWriteBytes(file, reinterpret_cast<const uint8_t*>(first.constData()), size_t(first.size()));
    TCaLoadOrSavePrjResultData again;
    QString error;
    if (!again.LoadFromFile(file, &error))
        FuzzUnreadable("grade content", error, first);
    FuzzRequireEqual(first, GradeDocumentBytes(again.xmlDoc()), "grade content");
    return 0;
}
