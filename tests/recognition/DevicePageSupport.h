#pragma once
// What the recognition tests share: the square device block of their drawings, and a page's
// point components as the project saves them, to compare the model before and after a step.
#include "../support/CadDrawingStandIn.h"
#include "../support/XmlTestSupport.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include <functional>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>

namespace recognitiontest {

// A block of that name on the drawing: a square of four lines from its reference point.
inline TsgDXFBlock* AddSquareBlock(cadtest::TDrawingMaker& D, TsgDXFLayer* ALayer, const QString& AName,
                                   double ASide = 40)
{
    auto block = std::make_unique<TsgDXFBlock>();
    block->Name = AName;
    TsgDXFBlock* b = D.Conv().AddBlock(std::move(block));
    const QPointF square[] = {{0, 0}, {ASide, 0}, {ASide, ASide}, {0, ASide}};
    for (int i = 0; i < 4; ++i) {
        auto side = std::make_unique<TsgDXFLine>();
        side->Point = {square[i].x(), square[i].y(), 0};
        side->Point1 = {square[(i + 1) % 4].x(), square[(i + 1) % 4].y(), 0};
        side->SetLayer(ALayer);
        side->Loads(&D.Conv());
        D.Conv().AddEntity(std::move(side), b);
    }
    return b;
}

// The component drawn with one point shape of the page at each place, outside the history.
inline void DrawPointShapes(TCaComponent* AComp, TCaBluePrint* APage, std::initializer_list<QPointF> AAt)
{
    TCaSectionShapeList* sections = AComp->GetSectionShapeList();
    for (const QPointF& at : AAt) {
        auto section = std::make_unique<TCaSectionShape>();
        section->SetOwner(sections);
        TCaSectionShape* raw = section.get();
        ASSERT_GE(sections->IOwningList::Add(std::move(section)), 0);
        auto* shape = static_cast<TCaDigitizerShape*>(APage->NewDigitizerShape(TCaShapePoint::StaticClass()));
        shape->GetPointList()->AddPoint(at.x(), at.y(), nullptr);
        raw->SetRelation(shape);
    }
}

// Per ID path of every point component of the project: the saved text of the component
// (parameters, set, system number, pages) followed by that of each shape it is drawn with.
inline std::map<QString, QString> SavedPointComponents(TCaProject& APrj)
{
    std::map<QString, QString> result;
    TCaComponentList* comps = APrj.GetCaComponentList();
    for (int i = 0; i < comps->Count(); ++i) {
        auto* c = dynamic_cast<TCaComponent*>(comps->GetItem(i));
        if (!c || c->GetDigitizerType() != tdtPoint)
            continue;
        // A component made again from its snapshot names the snapshot's storage as its parent,
        // as every copy does; its sections get new adjust lists and no system number text and its
        // empty shadow list a new ID, which a component snapshot does not keep. That is all it
        // may differ in.
        static const QRegularExpression notKept(
            QStringLiteral(" ParentID=\"[^\"]*\"|(<SShape [^>]*) Loop=\"[^\"]*\"|(<AdjustExprList|<ShadowSList) ID=\"[^\"]*\""));
        QString text = WrittenText(c).replace(notKept, QStringLiteral("\\1\\2"));
        TCaSectionShapeList* sections = c->GetSectionShapeList();
        for (int s = 0; sections && s < sections->Count(); ++s)
            if (TCaDigitizerShape* shape = sections->GetSection(s)->GetDigitizerShape()) {
                auto* page = dynamic_cast<TCaBluePrint*>(shape->GetBluePrint());
                text += (page ? page->GetIDPath() : QStringLiteral("(no page)")) + WrittenText(shape);
            }
        EXPECT_TRUE(result.emplace(c->GetIDPath(), text).second) << c->GetIDPath().toStdString();
    }
    return result;
}

inline std::vector<QString> KeysOf(const std::map<QString, QString>& AState)
{
    std::vector<QString> keys;
    for (const auto& [path, text] : AState)
        keys.push_back(path);
    return keys;
}

// What differs between two saved states, for the failure message.
inline std::string Differences(const std::map<QString, QString>& A, const std::map<QString, QString>& B)
{
    std::string text;
    for (const auto& [path, saved] : A) {
        const auto it = B.find(path);
        if (it == B.end())
            text += "only first: " + path.toStdString() + "\n";
        else if (it->second != saved) {
            qsizetype at = 0;
            while (at < saved.size() && at < it->second.size() && saved[at] == it->second[at])
                ++at;
            const qsizetype from = std::max<qsizetype>(0, at - 80);
            text += "changed: " + path.toStdString() + " at " + std::to_string(at) + "\n  " + saved.mid(from, 240).toStdString()
                + "\n  " + it->second.mid(from, 240).toStdString() + "\n";
        }
    }
    for (const auto& [path, saved] : B)
        if (!A.count(path))
            text += "only second: " + path.toStdString() + "\n";
    return text;
}

// The overwriting run placed on top of the page's point components: one per place, none of
// the old ones left; one undo gives back exactly the state before it (the same IDs, parameters
// and shapes on the same page), redo the state after it, and a second undo the first again.
inline void ExpectOverwriteUndoneAndRedone(TCaProject& APrj, TCaBluePrint& APage, const std::function<void()>& AOverwrite)
{
    const std::map<QString, QString> before = SavedPointComponents(APrj);
    const int shapesBefore = APage.GetDigitizerShapeList()->Count();
    ASSERT_FALSE(before.empty());
    AOverwrite();
    const std::map<QString, QString> after = SavedPointComponents(APrj);
    EXPECT_EQ(after.size(), before.size()) << "one component per place";
    EXPECT_EQ(APage.GetDigitizerShapeList()->Count(), shapesBefore);
    for (const auto& [path, saved] : after)
        EXPECT_EQ(before.count(path), 0u) << path.toStdString() << " overwritten";
    TCaUndoCommandList& history = TCaUndoCommandList::GetInstance();
    QString error;
    for (int round = 0; round < 2; ++round) {
        // After each step the program recalculates the project, as its undo and redo actions do.
        ASSERT_TRUE(history.Undo(error)) << error.toStdString();
        (void)APrj.Calc();
        const std::map<QString, QString> undone = SavedPointComponents(APrj);
        EXPECT_TRUE(undone == before) << "undo " << round << ":\n" << Differences(before, undone);
        EXPECT_EQ(APage.GetDigitizerShapeList()->Count(), shapesBefore);
        if (round == 1)
            break;
        ASSERT_TRUE(history.Redo(error)) << error.toStdString();
        (void)APrj.Calc();
        const std::map<QString, QString> redone = SavedPointComponents(APrj);
        EXPECT_TRUE(redone == after) << "redo:\n" << Differences(after, redone);
    }
}

} // namespace recognitiontest
