/*
 * Creates the label, folder box and browse button without a layout, so a derived window has to
 * place them; the mode flag hides or shows all three together.
 */
#include "Drawing/splitter/unCaSplitSaveWindow.h"
#include "Drawing/cad/unCaSplitSaveDirs.h"
#include "Drawing/splitter/unCaSplitSaveDirBox.h"
#include <QLabel>
#include <QPushButton>

TCaSplitSaveWindow::TCaSplitSaveWindow(const QString& ASaveCaption, QWidget* AParent, Qt::WindowFlags AFlags)
    : QDialog(AParent, AFlags)
{
    lblSave = new QLabel(ASaveCaption, this);
    cbbSavePath = new TCaSplitSaveDirBox(this);
    cbbSavePath->setObjectName(QStringLiteral("cbbSavePath"));
    btnBrowse = new QPushButton(QStringLiteral("..."), this);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    connect(btnBrowse, &QPushButton::clicked, cbbSavePath, &TCaSplitSaveDirBox::Browse);
}

// The box is a child widget, deleted by the base destructor after this body, so its items can
// still be read here.
TCaSplitSaveWindow::~TCaSplitSaveWindow() { cbbSavePath->WriteHistory(SplitSaveDirFile()); }

void TCaSplitSaveWindow::SetIsCurrentImage(bool Value)
{
    FIsCurrentImage = Value;
    lblSave->setHidden(Value);
    cbbSavePath->setHidden(Value);
    btnBrowse->setHidden(Value);
}
