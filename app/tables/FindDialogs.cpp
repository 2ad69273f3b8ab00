#include "FindDialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

dialogfind::dialogfind(bool centre, QWidget* host)
    : QDialog(host)
{
    setWindowTitle(tr("Find"));
    setWindowIcon(QIcon(QStringLiteral(":/res/find.png")));
    auto* label = new QLabel(tr("Find what"), this);
    m_edit = new QLineEdit(this);
    label->setBuddy(m_edit);
    m_findNext = new QPushButton(tr("Find next"), this);
    m_cancel = new QPushButton(tr("Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_findNext);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_edit);
    layout->addLayout(buttons);
    if (host != nullptr) {
        connect(m_findNext, SIGNAL(clicked()), host, centre ? SLOT(DialogFind()) : SLOT(FixColDialogFind()));
        connect(m_cancel, SIGNAL(clicked()), host, SLOT(DialogFindClose()));
    }
}

QString dialogfind::findText() const
{
    return m_edit->text();
}
