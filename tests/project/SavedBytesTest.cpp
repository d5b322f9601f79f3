// The files a save writes are pinned byte for byte: a project rich in parameters, expressions,
// texts that need escaping and numbers of every kind is saved with counted GUIDs and compared
// with the committed folder. Opening it and saving it again gives the same bytes.
// CA_WRITE_SAVED_BYTES=<folder> writes the folder anew (after a deliberate format change).
#include "RealProjectSupport.h"
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/foundation/unCaPrjSurvey.h"
#include "BusiModel/foundation/unGUIDSource.h"
#include "BusiModel/project/unCaDocument.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "TestSupport.h"
#include <QTemporaryDir>
#include <limits>
#include <map>

namespace {

class SavedBytesTest : public CountedGUIDProjectTest {
protected:
    // Every model class the program registers: which classes exist decides which items a
    // project makes, and so the numbers they take.
    static void SetUpTestSuite()
    {
        CountedGUIDProjectTest::SetUpTestSuite();
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
        RegisterBillsClasses();
        RegisterQuantitiesClasses();
    }
    static std::map<QString, QByteArray> FilesOf(const QString& AFolder)
    {
        const QMap<QString, QByteArray> files = testsupport::SavedProjectFiles(AFolder);
        return std::map<QString, QByteArray>(files.keyValueBegin(), files.keyValueEnd());
    }
    static int Save(TCaDocument& ADoc)
    {
        int code = -1;
        ADoc.Save(code);
        return code;
    }
    static QString Expected() { return testsupport::FixtureDir() + QStringLiteral("/savedbytes"); }

    // Texts that every escape of the writers meets: entities, line breaks, tab, a control
    // character, CJK and a character outside the basic plane.
    static QString Awkward(int i)
    {
        static const QString texts[] = {
            QStringLiteral("a&b<c>d\"e'f"), QStringLiteral("行1\n行2\r\n\t制表"), QString(QChar(0x01)) + QStringLiteral("控制"),
            QStringLiteral("𠀋扩展"), QStringLiteral("[长度]*2+[高度]/3"), QString()};
        return texts[i % 6];
    }

    void BuildProject(TCaProject& APrj)
    {
        APrj.SetName(QStringLiteral("字节&工程"));
        // The survey's date defaults to today; the pinned bytes hold 2026-12-27.
        APrj.GetPrjSurvey()->SetBzDate(46383);
        TCaBluePrint* pages[] = {AddPage(APrj, QStringLiteral("一层<平面>")), AddPage(APrj, QStringLiteral("二层\"平面\"")),
                                 AddPage(APrj, QStringLiteral("屋面"))};
        pages[1]->SetHorizontalScale(100);
        const double values[] = {0,    1.5,  -2.25, 1e20, 1.5e-7, 123456789012345678.0, 1.0 / 3,
                                 std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity()};
        for (int i = 0; i < 12; ++i) {
            TCaComponent* comp = AddComp(APrj, QStringLiteral("构件%1").arg(i) + Awkward(i),
                                         i % 3 == 0 ? QStringLiteral("点") : QStringLiteral("线"));
            TCaCompParamList* params = comp->GetParamList();
            params->AddTestParam(QStringLiteral("P&%1").arg(i), Awkward(i + 1), Awkward(i + 2), Awkward(i + 3),
                                 TCaParamType(i % 3), TCaParamInputType(i % 2), TCaParamEditType(i % 2));
            for (int k = 0; k < params->Count() && k < 6; ++k) {
                auto* param = dynamic_cast<TCaCompParam*>(params->GetItem(k));
                if (!param)
                    continue;
                param->SetNotes(Awkward(i + k));
                param->SetAdjTag(Awkward(i + k + 1));
                param->SetDropDownItem(Awkward(i + k + 2));
                param->SetDigits(i + k);
                param->SetISLock((i + k) % 2 == 0);
                param->SetParamValue(values[size_t(i + k) % std::size(values)]);
            }
            if (i % 3 == 0)
                Draw(comp, pages[i % 3], TCaShapePoint::StaticClass(), {{i * 10.0, -i * 0.5}});
            else
                Draw(comp, pages[i % 3], TCaShapeLine::StaticClass(), {{0, 0}, {i / 3.0, 1.0 / (i + 1)}, {i * 1e6, 7}});
        }
    }

    QTemporaryDir FDir;
};

TEST_F(SavedBytesTest, SaveWritesThePinnedBytesAndSavesThemAgainAfterOpening)
{
    const QString folder = FDir.path() + QStringLiteral("/字节工程");
    std::map<QString, QByteArray> saved;
    {
        TCaDocument doc;
        BuildProject(*doc.GetDataObj());
        doc.SetSavePath(folder);
        ASSERT_EQ(Save(doc), 0);
        saved = FilesOf(folder);
        doc.GetDataObjFileLocker()->UnLockFile();
    }
    ASSERT_GT(saved.size(), 3u);

    const QString regenerate = qEnvironmentVariable("CA_WRITE_SAVED_BYTES");
    if (!regenerate.isEmpty()) {
        for (const auto& [name, bytes] : saved) {
            QDir().mkpath(QFileInfo(regenerate + u'/' + name).absolutePath());
            QFile out(regenerate + u'/' + name);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(out.write(bytes), bytes.size());
        }
    }
    const std::map<QString, QByteArray> expected = FilesOf(Expected());
    ASSERT_FALSE(expected.empty()) << "no pinned files in " << Expected().toStdString();
    std::vector<QString> names, expectedNames;
    for (const auto& entry : saved)
        names.push_back(entry.first);
    for (const auto& entry : expected)
        expectedNames.push_back(entry.first);
    ASSERT_EQ(names, expectedNames);
    for (const auto& [name, bytes] : expected)
        EXPECT_EQ(saved.at(name), bytes) << name.toStdString();

    TCaDocument other;
    QString message;
    ASSERT_EQ(OpenProjectDocument(other, folder + QStringLiteral("/") + TCaDocument::MainFileName, QString(), nullptr,
                                  message),
              orOpened)
        << message.toStdString();
    other.GetDataObj()->SetDirty(true);
    ASSERT_EQ(Save(other), 0);
    const std::map<QString, QByteArray> again = FilesOf(folder);
    for (const auto& [name, bytes] : saved)
        EXPECT_EQ(again.at(name), bytes) << name.toStdString();
    other.GetDataObjFileLocker()->UnLockFile();
}

} // namespace
