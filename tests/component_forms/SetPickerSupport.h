#pragma once
// The set pickers over the shipped system library (copied into the test's own folder and
// loaded as start-up loads it), its custom library and a project of speciality "电气".
#include "../commform_compviews/CompViewsTestSupport.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaComponentStoreIntf.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaParamConsts.h"
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

namespace setpickers {

using compviewstest::U;

// The texts of a list's rows.
inline QStringList Rows(const QListWidget* AList)
{
    QStringList texts;
    for (int i = 0; i < AList->count(); ++i)
        texts << AList->item(i)->text();
    return texts;
}

// The tree's texts in order, each indented by two blanks a level.
inline QStringList TreeTexts(const QTreeWidget* ATree)
{
    QStringList texts;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(ATree)); *it; ++it) {
        int depth = 0;
        for (QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent())
            ++depth;
        texts << QString(2 * depth, QLatin1Char(' ')) + (*it)->text(0);
    }
    return texts;
}

// The top-level texts of a tree.
inline QStringList TopTexts(const QTreeWidget* ATree)
{
    QStringList texts;
    for (int i = 0; i < ATree->topLevelItemCount(); ++i)
        texts << ATree->topLevelItem(i)->text(0);
    return texts;
}

// The node of that path of texts; none when none.
inline QTreeWidgetItem* Node(const QTreeWidget* ATree, const QStringList& APath)
{
    QTreeWidgetItem* node = nullptr;
    for (const QString& text : APath) {
        QTreeWidgetItem* found = nullptr;
        const int count = node ? node->childCount() : ATree->topLevelItemCount();
        for (int i = 0; i < count && !found; ++i) {
            QTreeWidgetItem* child = node ? node->child(i) : ATree->topLevelItem(i);
            if (child->text(0) == text)
                found = child;
        }
        if (!found)
            return nullptr;
        node = found;
    }
    return node;
}

// A click on the node as a user clicks it (its parents opened first).
inline void ClickNode(QTreeWidget* ATree, QTreeWidgetItem* ANode)
{
    ASSERT_NE(ANode, nullptr);
    for (QTreeWidgetItem* up = ANode->parent(); up; up = up->parent())
        up->setExpanded(true);
    ATree->scrollToItem(ANode);
    QTest::mouseClick(ATree->viewport(), Qt::LeftButton, {}, ATree->visualItemRect(ANode).center());
}

inline void ClickRow(QListWidget* AList, const QString& AText)
{
    const QList<QListWidgetItem*> found = AList->findItems(AText, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << AText.toStdString();
    AList->scrollToItem(found.first());
    QTest::mouseClick(AList->viewport(), Qt::LeftButton, {}, AList->visualItemRect(found.first()).center());
}

// Types into the edit as a user does; CJK text arrives as an input method commits it.
inline void Type(QLineEdit* AEdit, const QString& AText)
{
    AEdit->setFocus();
    for (QChar c : AText) {
        if (c.unicode() < 0x80) {
            QTest::keyClicks(AEdit, QString(c));
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(AEdit, &commit);
        }
    }
}

// Empties the edit as a user does: everything selected, then Backspace.
inline void Erase(QLineEdit* AEdit)
{
    AEdit->setFocus();
    AEdit->selectAll();
    QTest::keyClick(AEdit, Qt::Key_Backspace);
}

class SetPickerTest : public compviewstest::LibraryProjectTest {
protected:
    void SetUp() override
    {
        LibraryProjectTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NE(Custom(), nullptr);
        for (const char* spec : {"电气", "弱电", "给排水", "消防", "通风空调"})
            FPrj->GetCompBusiType()->AddCompSpec(U(spec));
    }

    static TCaComponentStore* Sys() { return CurSysCompStore(); }
    static TCaComponentStore* Custom() { return CurUserCompStore(); }

    // A set of the custom library with one library component per entry of AComponents,
    // each given its digitizer type and the input parameters listed after it.
    static TCaSysComponentSet* AddCustomSet(const char* AName, const char* ASpec, const char* ACategory,
                                            const char* ASubClass,
                                            std::initializer_list<std::initializer_list<const char*>> AComponents)
    {
        auto set = std::make_unique<TCaSysComponentSet>();
        set->SetOwner(Custom());
        set->SetName(U(AName));
        set->SetCompSpec(U(ASpec));
        set->SetCompCategory(U(ACategory));
        set->SetCompSubClass(U(ASubClass));
        set->SetCompSetSoure(ctCustomStore);
        TCaSysComponentSet* raw = set.get();
        EXPECT_GE(Custom()->Add(std::move(set)), 0);
        for (const auto& params : AComponents) {
            auto comp = std::make_unique<TCaSysComponent>();
            comp->SetOwner(raw);
            comp->SetFName(U(AName));
            comp->SetCompDirect(cdHorizontal);
            auto it = params.begin();
            (void)comp->GetParamList()->AddTestParam(ParamCodeDigitizerType, U(*it), QString(), U("图形信息"), ptText,
                                                     pitInput, etEditBox);
            for (++it; it != params.end(); ++it)
                (void)comp->GetParamList()->AddTestParam(U(*it), U("1"), QString(), U("属性"), ptText, pitInput, etEditBox);
            EXPECT_GE(raw->IOwningList::Add(std::move(comp)), 0);
        }
        return raw;
    }
};

} // namespace setpickers
