/*
 * Builds a small dialog with the style's information icon beside the about text and an OK button
 * below; pressing OK accepts the dialog and so closes it.
 */
#include "CAboutDlg.h"

#include "CoachMenus.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8(kAboutTitle));
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    auto* text = new QLabel(QString::fromUtf8(kAboutText), this);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8(kOkText));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    // Made without a parent: addLayout below hands the row to the dialog's own layout, which then
    // owns it.
    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addWidget(text, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}
