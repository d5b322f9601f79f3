/*
 * Lets the user tick the parts of a project's result that belong to the standard answer, score
 * them, and export an answer file. On show, the grade document is loaded or built and spread over
 * four trees; FRecords ties each item to its score and XML element, and FStates holds its last
 * known tick. Edits stay in the items and records until WriteTreesToXml carries them into the
 * document on confirmation. FBuilding keeps the change handlers quiet while code, not the user,
 * alters items.
 */
#include "BusiModel/foundation/regexpr/unRegExpr.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaLoadOrSavePrjResultData.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/foundation/unValidFileName.h"
#include "BusiModel/project/unCaProject.h"
#include "Forms/reports/unGradeContent.h"
#include "Forms/reports/unReportForms.h"
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

namespace {

const QString& SettingsFileName()
{
    static const QString s = QStringLiteral("评分内容.xml");
    return s;
}
// Separates a node's name from its score in the item text. AddElementToTree writes it and
// RenewNodeText searches for it, so both must share this one string, leading blanks included.
const QString& ScoreMark()
{
    static const QString s = QStringLiteral("  分值");
    return s;
}

void Inform(const QString& AText) { MessageDlg(AText, mtInformation, MsgDlgButtons({mbOK})); }

// A partly ticked parent counts as ticked here; the leaf sums ask for Qt::Checked instead.
bool Ticked(const QTreeWidgetItem* ANode) { return ANode->checkState(0) != Qt::Unchecked; }

// Every node of the tree, parents before their children.
void ForEachNode(const QTreeWidget* ATree, const std::function<void(QTreeWidgetItem*)>& AVisit)
{
    // A named std::function, because the lambda has to call itself. Child counts are read live, so
    // AVisit must not add or remove nodes.
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* ANode) {
        AVisit(ANode);
        for (int i = 0; i < ANode->childCount(); ++i)
            walk(ANode->child(i));
    };
    for (int i = 0; i < ATree->topLevelItemCount(); ++i)
        walk(ATree->topLevelItem(i));
}

QTreeWidget* NewTree(QWidget* AParent, const char* AName)
{
    auto* tree = new QTreeWidget(AParent);
    tree->setObjectName(QString::fromLatin1(AName));
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    return tree;
}

} // namespace

// Makes the widgets and their connections only; the trees stay empty until showEvent runs
// FormShow.
TfrmAnswerSetAndExport::TfrmAnswerSetAndExport(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("TfrmAnswerSetAndExport"));
    setWindowTitle(QStringLiteral("标准答案设置与导出"));
    // FormCreate
    FResultData = std::make_unique<TCaLoadOrSavePrjResultData>();
    FResultData->SetIsStandardAnswer(true);

    RzTabControl1 = new QTabBar(this);
    RzTabControl1->setObjectName(QStringLiteral("RzTabControl1"));
    for (const char* caption : {"楼层设置", "回路设置", "构件小计", "构件汇总"})
        RzTabControl1->addTab(QString::fromUtf8(caption));
    RzCTFloorSetting = NewTree(this, "RzCTFloorSetting");
    RzCTLoop = NewTree(this, "RzCTLoop");
    RzCTCompSum = NewTree(this, "RzCTCompSum");
    RzCTFarSum = NewTree(this, "RzCTFarSum");

    Label2 = new QLabel(QStringLiteral("总分：100分"), this);
    Label1 = new QLabel(QStringLiteral("分值："), this);
    RzNumericEdit1 = new QLineEdit(this);
    RzNumericEdit1->setObjectName(QStringLiteral("RzNumericEdit1"));
    RzNumericEdit1->installEventFilter(this);
    Label3 = new QLabel(QStringLiteral("已设置的总分数："), this);
    Label4 = new QLabel(QStringLiteral("0分"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label6 = new QLabel(QStringLiteral("当前页签已设置的\n总分数："), this);
    lbCurTabPoint = new QLabel(this);
    lbCurTabPoint->setObjectName(QStringLiteral("lbCurTabPoint"));
    lbDegree = new QLabel(QStringLiteral("偏差等级(用';'隔开)："), this);
    lbledtDegree = new QLineEdit(this);
    lbledtDegree->setObjectName(QStringLiteral("lbledtDegree"));
    lbledtDegree->setToolTip(QStringLiteral("格式如：3%;5%;10%;15%"));
    lbledtDegree->setPlaceholderText(QStringLiteral("格式如：3%;5%;10%;15%"));
    lbDegree->setBuddy(lbledtDegree);
    Label5 = new QLabel(QStringLiteral("设置导出标准答案文件名"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    btnExport = new QPushButton(QStringLiteral("导出"), this);
    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnCancle = new QPushButton(QStringLiteral("取消"), this);
    // Push buttons in a dialog are auto-default, so Enter in one of the edits would otherwise
    // press a button.
    for (QPushButton* b : {btnExport, btnOK, btnCancle})
        b->setAutoDefault(false);

    // The four trees lie in one place; only the current tab's is shown.
    auto* left = new QVBoxLayout;
    left->addWidget(RzTabControl1);
    for (QTreeWidget* tree : {RzCTFloorSetting, RzCTLoop, RzCTCompSum, RzCTFarSum})
        left->addWidget(tree, 1);

    auto* right = new QGridLayout;
    int row = 0;
    right->addWidget(Label2, row++, 0, 1, 2);
    right->addWidget(Label1, row, 0);
    right->addWidget(RzNumericEdit1, row++, 1);
    right->addWidget(Label3, row, 0);
    right->addWidget(Label4, row++, 1);
    right->addWidget(Label6, row, 0);
    right->addWidget(lbCurTabPoint, row++, 1);
    right->addWidget(lbDegree, row++, 0, 1, 2);
    right->addWidget(lbledtDegree, row++, 0, 1, 2);
    right->addWidget(Label5, row++, 0, 1, 2);
    right->addWidget(Edit1, row++, 0, 1, 2);
    right->setRowStretch(row++, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnExport);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancle);
    right->addLayout(buttons, row, 0, 1, 2);

    auto* all = new QHBoxLayout(this);
    all->addLayout(left, 1);
    all->addLayout(right);
    resize(640, 480);

    // Connected only now because adding the first tab already emits currentChanged, at a time when
    // the trees did not exist yet.
    connect(RzTabControl1, &QTabBar::currentChanged, this, [this] { RzTabControl1Change(); });
    for (QTreeWidget* tree : {RzCTFloorSetting, RzCTLoop, RzCTCompSum, RzCTFarSum}) {
        // itemChanged also fires for text changes, so the handler has to find out for itself
        // whether the tick moved.
        connect(tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* AItem, int) {
            RzCTFloorSettingStateChange(AItem);
        });
        connect(tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* ACurrent) {
            if (ACurrent && !FBuilding)
                FSelectedNode = ACurrent;
        });
        // Pressing the item that is already current emits no currentItemChanged, for example on
        // coming back to a tree from another tab; this handler selects it all the same.
        connect(tree, &QTreeWidget::itemPressed, this, [this](QTreeWidgetItem* AItem) {
            if (AItem)
                FSelectedNode = AItem;
        });
    }
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnExport, &QPushButton::clicked, this, [this] { btnExportClick(); });
    connect(btnCancle, &QPushButton::clicked, this, [this] { btnCancleClick(); });
}

TfrmAnswerSetAndExport::~TfrmAnswerSetAndExport() = default;

// A spontaneous show comes from the window system, such as restoring a minimized window. Reloading
// then would throw away the user's unsaved ticks and scores.
void TfrmAnswerSetAndExport::showEvent(QShowEvent* AEvent)
{
    QDialog::showEvent(AEvent);
    if (!AEvent->spontaneous())
        FormShow();
}

// Closing by accept or reject hides the dialog and so empties the trees and records; minimizing
// must not, hence the same test as in showEvent.
void TfrmAnswerSetAndExport::hideEvent(QHideEvent* AEvent)
{
    QDialog::hideEvent(AEvent);
    if (!AEvent->spontaneous())
        ClearTrees();
}

bool TfrmAnswerSetAndExport::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == RzNumericEdit1 && AEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(AEvent)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The key is turned into character 13 for the handler and then swallowed, so that
            // neither the edit nor the dialog acts on it again.
            RzNumericEdit1KeyPress(QChar(13));
            return true;
        }
    }
    return QDialog::eventFilter(AWatched, AEvent);
}

// Callers append the file name directly to this text, so it has to end with a separator. They
// treat an empty result as having no project folder.
QString TfrmAnswerSetAndExport::SaveFolder() const { return GetDocSavePath(); }

QTreeWidget* TfrmAnswerSetAndExport::TreeOfTab(int AIndex) const
{
    switch (AIndex) {
    case 0: return RzCTFloorSetting;
    case 1: return RzCTLoop;
    case 2: return RzCTCompSum;
    case 3: return RzCTFarSum;
    default: return nullptr;
    }
}

// A node without a record, null included, scores 0.
double TfrmAnswerSetAndExport::NodeScore(const QTreeWidgetItem* ANode) const
{
    const auto it = FRecords.find(ANode);
    return it == FRecords.end() ? 0 : it->second.Score;
}

// The order matters: the document must be ready before BuildTrees reads it, and old items must go
// before new ones come. The closing tab call sets FCurCheckTree even when BuildTrees returned
// early for a document without a root.
void TfrmAnswerSetAndExport::FormShow()
{
    LoadGradeSettings();
    ClearTrees();
    BuildTrees();
    RefreshScoreLabels();
    RzTabControl1Change();
}

// Leaves a grade document in FResultData in either case: a new one when no settings file could be
// read, or one rebuilt with the loaded file's header fields.
void TfrmAnswerSetAndExport::LoadGradeSettings()
{
    auto* project = dynamic_cast<TCaProject*>(GetDocProject());
    const QString folder = SaveFolder();
    const QString path = folder.isEmpty() ? QString() : folder + SettingsFileName();
    QString error;
    // The tests run from left to right, so LoadFromFile sees only an existing file. A first use
    // without a file therefore leaves the error empty and shows no message.
    if (path.isEmpty() || !QFileInfo::exists(path) || !FResultData->LoadFromFile(path, &error)) {
        if (!error.isEmpty())
            Inform(error);
        FResultData->xmlDoc() = QDomDocument();
        FResultData->ProjectType = project ? project->GetPrjName() : QString();
        BuildGradeContent(FResultData.get(), true, true);
        return;
    }
    // The rebuild goes into a separate object, which takes over the three loaded fields before
    // BuildGradeContent runs. Its document then replaces the loaded one as a deep copy.
    TCaLoadOrSavePrjResultData rebuilt;
    rebuilt.SetIsStandardAnswer(true);
    rebuilt.StudentID = FResultData->StudentID;
    rebuilt.ProjectType = FResultData->ProjectType;
    rebuilt.Degree = FResultData->Degree;
    BuildGradeContent(&rebuilt, true, false);
    FResultData->xmlDoc() = rebuilt.xmlDoc().cloneNode(true).toDocument();
}

// Both maps are keyed by item address. Clearing the trees deletes the items, and a later item may
// get the same address, so the maps and FSelectedNode must be reset along with them.
void TfrmAnswerSetAndExport::ClearTrees()
{
    FBuilding = true;
    for (QTreeWidget* tree : {RzCTFloorSetting, RzCTLoop, RzCTCompSum, RzCTFarSum})
        tree->clear();
    FRecords.clear();
    FStates.clear();
    FSelectedNode = nullptr;
    FBuilding = false;
}

// Fills one tree from each known section element under the root and skips elements with other
// tags. A document without a root leaves the trees empty.
void TfrmAnswerSetAndExport::BuildTrees()
{
    const QDomElement root = FResultData->xmlDoc().documentElement();
    if (root.isNull())
        return;
    FBuilding = true;
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString tag = e.tagName();
        QTreeWidget* tree = tag == QLatin1String("FloorSetting")    ? RzCTFloorSetting
                            : tag == QLatin1String("LoopInfo")      ? RzCTLoop
                            : tag == QLatin1String("CompTotalList") ? RzCTCompSum
                            : tag == QLatin1String("CompSumList")   ? RzCTFarSum
                                                                    : nullptr;
        if (!tree)
            continue;
        AddElementToTree(tree, nullptr, e);
        tree->expandAll();
        // The deviation grades are stored on the two component sections but share one edit; if the
        // sections differ, the later one in the document wins.
        if (tree == RzCTCompSum || tree == RzCTFarSum) {
            const QString degree = e.attribute(QStringLiteral("Degree"));
            if (!SameText(degree, lbledtDegree->text()))
                lbledtDegree->setText(degree);
        }
    }
    // The ticks as built are the ones later changes are told from.
    for (QTreeWidget* tree : {RzCTFloorSetting, RzCTLoop, RzCTCompSum, RzCTFarSum})
        ForEachNode(tree, [this](QTreeWidgetItem* ANode) { FStates[ANode] = ANode->checkState(0); });
    FBuilding = false;
    RzTabControl1Change();
}

// Adds AElement's subtree below ANode, or as a new top-level item when ANode is null. With a given
// ANode the item already exists, so only its children are made here.
void TfrmAnswerSetAndExport::AddElementToTree(QTreeWidget* ATree, QTreeWidgetItem* ANode, const QDomElement& AElement)
{
    auto newNode = [](const QDomElement& AFrom) {
        auto* node = new QTreeWidgetItem;
        node->setFlags(node->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
        node->setText(0, AFrom.attribute(QStringLiteral("NM")) + ScoreMark());
        // The tick is set while the node has no children, so it does not spread downwards. Once
        // children are added, auto-tristate derives the parent's tick from theirs.
        node->setCheckState(0, SameText(AFrom.attribute(QStringLiteral("NDC")), QStringLiteral("T")) ? Qt::Checked
                                                                                                 : Qt::Unchecked);
        return node;
    };
    QTreeWidgetItem* node = ANode;
    if (!node) {
        node = newNode(AElement);
        ATree->addTopLevelItem(node);
        // Until the user picks another node, a typed score goes to the root built last.
        FSelectedNode = node;
    }
    for (QDomElement c = AElement.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        QTreeWidgetItem* child = newNode(c);
        node->addChild(child);
        if (c.firstChildElement().isNull())
            AttachNodeScore(child, c);
        else
            AddElementToTree(ATree, child, c);
    }
    // Must come after the loop: a component parent sums its children, whose records have to exist
    // by then.
    AttachNodeScore(node, AElement);
}

// Creates the node's record from its Point attribute and, for a parent in the component sections,
// replaces the score with the sum of its ticked direct children. Two ticked children with Point 3
// and 5 give the parent 8, which is also written back to its element.
void TfrmAnswerSetAndExport::AttachNodeScore(QTreeWidgetItem* ANode, const QDomElement& AElement)
{
    const QString tag = AElement.tagName();
    const QString point = AElement.attribute(QStringLiteral("Point"));
    double score = 0;
    // Defaults for an element without Point: a section root gets its own figure, LoopInfo and
    // everything below the roots get 1.
    if (point.isEmpty())
        score = tag == QLatin1String("FloorSetting")    ? 10
                : tag == QLatin1String("CompTotalList") ? 40
                : tag == QLatin1String("CompSumList")   ? 20
                                                        : 1;
    const bool numeric = point.isEmpty() || TryStrToFloat(point, score);
    if (!numeric)
        score = 0;   // kept as it stands in the file; it counts nothing
    FRecords[ANode] = TNodeRecord{score, AElement, numeric};
    const QString section = FResultData->GetSecondAncestorNode(AElement).tagName();
    const bool component = section == QLatin1String("CompTotalList") || section == QLatin1String("CompSumList");
    if (component && ANode->childCount() > 0) {
        double sum = 0;
        for (int i = 0; i < ANode->childCount(); ++i) {
            QTreeWidgetItem* child = ANode->child(i);
            double v = 0;
            if (child->checkState(0) == Qt::Checked &&
                TryStrToFloat(FRecords[child].Element.attribute(QStringLiteral("Point")), v))
                sum += v;
        }
        // With no ticked points to add up, the parent keeps its own score instead of dropping to
        // 0.
        if (qAbs(sum) > 0.001)
            FRecords[ANode].Score = sum;
        FRecords[ANode].Numeric = true;
        FRecords[ANode].Element.setAttribute(QStringLiteral("Point"), FloatToStr(FRecords[ANode].Score));
    }
    RenewNodeText(ANode);
}

// Rewrites the score behind the last ScoreMark, keeping the name before it: "A  分值3分" with a new
// score of 5 becomes "A  分值5分".
void TfrmAnswerSetAndExport::RenewNodeText(QTreeWidgetItem* ANode)
{
    QString text = ANode->text(0);
    const qsizetype at = text.lastIndexOf(ScoreMark());
    if (at >= 0)
        text.truncate(at + ScoreMark().size());
    else
        text += ScoreMark();
    // The old value is restored rather than set to false, because this also runs inside
    // BuildTrees, where the flag must stay on.
    const bool was = FBuilding;
    FBuilding = true;
    ANode->setText(0, text + FloatToStr(NodeScore(ANode)) + QStringLiteral("分"));
    FBuilding = was;
}

bool TfrmAnswerSetAndExport::InComponentSection(const QTreeWidgetItem* ANode) const
{
    return ANode && (ANode->treeWidget() == RzCTCompSum || ANode->treeWidget() == RzCTFarSum);
}

// Shows the current tab's tree, hides the other three and recomputes the tab's sum. With no
// current tab, nothing changes.
void TfrmAnswerSetAndExport::RzTabControl1Change()
{
    QTreeWidget* tree = TreeOfTab(RzTabControl1->currentIndex());
    if (!tree)
        return;
    for (QTreeWidget* t : {RzCTFloorSetting, RzCTLoop, RzCTCompSum, RzCTFarSum})
        t->setVisible(t == tree);
    FCurCheckTree = tree;
    lbCurTabPoint->setText(FloatToStr(TickedLeafScore(FCurCheckTree)) + QStringLiteral("分"));
}

// Counts leaves only, because a component parent's score already holds its children's and would
// count them twice. A null tree gives 0.
double TfrmAnswerSetAndExport::TickedLeafScore(const QTreeWidget* ATree) const
{
    double sum = 0;
    if (ATree)
        ForEachNode(ATree, [&](QTreeWidgetItem* ANode) {
            if (ANode->childCount() == 0 && ANode->checkState(0) == Qt::Checked)
                sum += NodeScore(ANode);
        });
    return sum;
}

// The total mixes two ways of counting: the first two trees give their root's score if it is at
// all ticked, the component trees give their ticked leaves. Roots of 10 and 1 with leaves adding
// up to 40 and 20 show 71.
bool TfrmAnswerSetAndExport::RefreshScoreLabels()
{
    auto rootScore = [this](const QTreeWidget* ATree) {
        const QTreeWidgetItem* first = ATree->topLevelItem(0);
        return first && Ticked(first) ? NodeScore(first) : 0.0;
    };
    const double total =
        rootScore(RzCTFloorSetting) + rootScore(RzCTLoop) + TickedLeafScore(RzCTCompSum) + TickedLeafScore(RzCTFarSum);
    Label4->setText(FloatToStr(total) + QStringLiteral("分"));
    lbCurTabPoint->setText(FloatToStr(TickedLeafScore(FCurCheckTree)) + QStringLiteral("分"));
    return true;
}

// Runs for every item change, including children that Qt ticks along with their parent. Each such
// leaf reports its own change, so parents need no handling of their own and nothing is added
// twice.
void TfrmAnswerSetAndExport::RzCTFloorSettingStateChange(QTreeWidgetItem* ANode)
{
    if (FBuilding || !ANode)
        return;
    const int now = ANode->checkState(0);
    const auto it = FStates.find(ANode);
    // A node without a stored state counts as unchanged. The new state is stored before the
    // comparison, so the next change is measured from it.
    const int before = it == FStates.end() ? now : it->second;
    FStates[ANode] = now;
    if (before == now)
        return;
    // A leaf of a component tree moves its score through every ancestor as it is ticked or not.
    if (InComponentSection(ANode) && ANode->childCount() == 0) {
        if (before == Qt::Unchecked)
            AddScoreToAncestors(ANode, NodeScore(ANode), false);
        else if (now == Qt::Unchecked)
            AddScoreToAncestors(ANode, -NodeScore(ANode), false);
    }
    RefreshScoreLabels();
}

// Adds ADelta to each ancestor up to the root and renews its text. With AStopAtUnticked, the climb
// ends at the first unticked ancestor, which stays as it was.
void TfrmAnswerSetAndExport::AddScoreToAncestors(QTreeWidgetItem* ANode, double ADelta, bool AStopAtUnticked)
{
    for (QTreeWidgetItem* p = ANode ? ANode->parent() : nullptr; p; p = p->parent()) {
        if (AStopAtUnticked && !Ticked(p))
            break;
        FRecords[p].Score += ADelta;
        FRecords[p].Numeric = true;
        RenewNodeText(p);
    }
}

// Gives a node a typed score; a null or unknown node is ignored. Outside the component trees only
// this node changes, and its parents keep their scores.
void TfrmAnswerSetAndExport::SetNodeScore(QTreeWidgetItem* ANode, double AValue)
{
    const auto it = FRecords.find(ANode);
    if (it == FRecords.end())
        return;
    const bool component = InComponentSection(ANode);
    const bool hasChildren = !it->second.Element.firstChildElement().isNull();
    // A component parent's score is the sum of its children, so it cannot be typed in directly.
    if (component && hasChildren)
        return;
    const double delta = AValue - it->second.Score;
    it->second.Score = AValue;
    it->second.Numeric = true;
    RenewNodeText(ANode);
    // An unticked leaf is not part of its parents' sums, so its new score must not reach them
    // until it is ticked. Changing a ticked leaf from 3 to 5 passes on the difference: a parent at
    // 8 becomes 10.
    if (component && Ticked(ANode))
        AddScoreToAncestors(ANode, delta, true);
}

void TfrmAnswerSetAndExport::RzNumericEdit1KeyPress(QChar AKey)
{
    if (AKey != QChar(13))
        return;
    double value = 0;
    if (!TryStrToFloat(RzNumericEdit1->text().trimmed(), value))
        return;
    // Scores are capped at the full mark: 150 is stored as 100. Text that is no number has already
    // returned, leaving the node untouched.
    SetNodeScore(FSelectedNode, qMin(value, 100.0));
    RefreshScoreLabels();
}

// Answers the message to show, or an empty string when the text is acceptable; both button
// handlers rely on that meaning.
QString TfrmAnswerSetAndExport::CheckDegreeText() const
{
    const QString text = lbledtDegree->text().trimmed();
    if (text.isEmpty())
        return QStringLiteral("误差等级不能为空!");
    // One or more percentages, whole or with decimals, joined by single semicolons: "3%;5.5%"
    // passes, while "3%;" and "3;5" do not. The anchors make the whole text match, not just a part
    // of it.
    TCaRegExpr expr(QStringLiteral("^(\\d+(\\.\\d+)?\\%)(\\;\\d+(\\.\\d+)?\\%)*$"));
    if (!expr.Exec(text))
        return QStringLiteral("误差等级设置有误,正确格式如：3%;5%;10%;15%");
    // Each entry is compared with all later ones, so "3%;5%;3%" is refused on comparing the first
    // with the third.
    const QStringList parts = text.split(QLatin1Char(';'));
    for (int i = 0; i < parts.size(); ++i)
        for (int k = i + 1; k < parts.size(); ++k)
            if (SameText(parts[i], parts[k]))
                return QStringLiteral("存在相同的误差范围,请重新设置!");
    return QString();
}

// Carries scores, ticks and grades from the trees into the document. QDomElement is a handle to
// shared data, so setting attributes on the copy changes the document itself.
void TfrmAnswerSetAndExport::WriteTreesToXml()
{
    FResultData->Degree = lbledtDegree->text().trimmed();
    for (QTreeWidget* tree : {RzCTFloorSetting, RzCTLoop, RzCTCompSum, RzCTFarSum})
        ForEachNode(tree, [this](QTreeWidgetItem* ANode) {
            const auto it = FRecords.find(ANode);
            if (it == FRecords.end())
                return;
            QDomElement e = it->second.Element;
            // A Point text that could not be read as a number stays in the file as it was, unless
            // a score has since replaced it.
            if (it->second.Numeric)
                e.setAttribute(QStringLiteral("Point"), FloatToStr(it->second.Score));
            e.setAttribute(QStringLiteral("NDC"), Ticked(ANode) ? QStringLiteral("T") : QStringLiteral("F"));
            // Only elements that already carry a Degree get the new one; the others are not given
            // the attribute.
            if (!e.attribute(QStringLiteral("Degree")).isEmpty())
                e.setAttribute(QStringLiteral("Degree"), FResultData->Degree);
        });
}

// Writes the trees into the document and saves it as the settings file. It checks neither folder
// nor grades, so callers do that first, and they accept the dialog only on true.
bool TfrmAnswerSetAndExport::ConfirmSettings()
{
    WriteTreesToXml();
    QDomElement root = FResultData->xmlDoc().documentElement();
    if (!root.isNull())
        root.setAttribute(QStringLiteral("NM"), QStringLiteral("评分内容"));
    QString error;
    if (!SaveGradeDocument(FResultData->xmlDoc(), SaveFolder() + SettingsFileName(), &error)) {
        Inform(QStringLiteral("无法保存文件：") + SaveFolder() + SettingsFileName() + QLatin1Char('\n') + error);
        return false;
    }
    return true;
}

// The checks come before anything is written, and each failure leaves the dialog open with the
// user's input in place.
void TfrmAnswerSetAndExport::btnOKClick()
{
    const QString folder = SaveFolder();
    if (folder.isEmpty() || !QDir(folder).exists()) {
        Inform(QStringLiteral("当前路径有误，请重新打开工程再尝试！"));
        return;
    }
    if (const QString message = CheckDegreeText(); !message.isEmpty()) {
        Inform(message);
        return;
    }
    if (ConfirmSettings())
        accept();
}

// Saves the settings just as the OK button does, then builds and writes the answer document to its
// own file beside them.
void TfrmAnswerSetAndExport::btnExportClick()
{
    const QString folder = SaveFolder();
    if (folder.isEmpty() || !QDir(folder).exists()) {
        Inform(QStringLiteral("当前路径有误，请重新打开工程再尝试！"));
        return;
    }
    // An empty edit falls back to the default name; otherwise the extension is appended, so "abc"
    // becomes "abc.xml". The check below sees the complete name.
    const QString name = Edit1->text().isEmpty() ? QStringLiteral("标准答案.xml") : Edit1->text() + QStringLiteral(".xml");
    // The name comes from the user: it names a file in the project folder, never another place.
    if (!IsValidFileName(name)) {
        Inform(QStringLiteral("文件名无效，请重新输入！"));
        return;
    }
    if (const QString message = CheckDegreeText(); !message.isEmpty()) {
        Inform(message);
        return;
    }
    if (!ConfirmSettings())
        return;
    // Accepting hides the dialog, and hideEvent then empties the trees and records. The code below
    // may use the edits and local values, but no tree nodes. A failed export still leaves the
    // settings saved and the dialog accepted.
    accept();
    // A separate object, so that the export does not replace the grade document held in
    // FResultData.
    TCaLoadOrSavePrjResultData answer;
    answer.SetIsStandardAnswer(true);
    answer.Degree = lbledtDegree->text().trimmed();
    BuildGradeContent(&answer, false, false);
    QString error;
    if (!SaveGradeDocument(answer.xmlDoc(), folder + name, &error)) {
        Inform(QStringLiteral("无法保存文件：") + folder + name + QLatin1Char('\n') + error);
        return;
    }
    Inform(QStringLiteral("答案导出成功！"));
}

// Nothing needs undoing: the edits never reached the settings file, and the next show loads
// everything afresh.
void TfrmAnswerSetAndExport::btnCancleClick() { reject(); }
