/*
 * Builds and arranges the method parameter page of a model dialog. insert makes the page and hands
 * its grid back to the caller, combo and spin make named editors for it, and placeRows can be
 * called again whenever the set of visible rows changes.
 */
#include "MethodPage.h"

#include "ModelBaseDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QIcon>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace MethodPage {

QWidget* insert(ModelBaseDialog& dialog, const QString& title, QGridLayout*& grid)
{
    auto* page = new QWidget(&dialog);
    page->setObjectName(QStringLiteral("tab_MethodParameters"));
    grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout_Method"));
    grid->setColumnStretch(1, 1);
    auto* box = new QVBoxLayout(page);
    box->addLayout(grid);
    box->addStretch();
    // Index 1 puts the page right after the first tab and moves the later tabs up by one, which
    // matters to code that addresses tabs by number.
    dialog.tabWidget->insertTab(1, page, QIcon(), title);
    return page;
}

QComboBox* combo(QWidget* parent, const char* name)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    return list;
}

QSpinBox* spin(QWidget* parent, const char* name, int minimum, int maximum)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(minimum, maximum);
    return box;
}

void dress(ModelBaseDialog& dialog, int minimumWidth, const QString& title, const QString& icon)
{
    if (minimumWidth > 0)
        dialog.setMinimumWidth(minimumWidth);
    dialog.setWindowTitle(title);
    dialog.setWindowIcon(QIcon(QStringLiteral(":/res/") + icon));
}

void selectByData(QComboBox* list, int value)
{
    const int index = list->findData(value);
    if (index >= 0)
        list->setCurrentIndex(index);
}

// Everything leaves the grid before anything is placed, since a row may move to a cell that
// another row still occupies. removeWidget neither hides nor deletes, so dropped widgets keep
// their parent and visibility.
void placeRows(QGridLayout* grid, const QVector<Row>& rows, const QVector<QWidget*>& dropped)
{
    for (const Row& row : rows) {
        grid->removeWidget(row.first);
        grid->removeWidget(row.second);
    }
    for (QWidget* widget : dropped)
        grid->removeWidget(widget);
    for (int r = 0; r < rows.size(); ++r) {
        grid->addWidget(rows.at(r).first, r, 0);
        grid->addWidget(rows.at(r).second, r, 1);
    }
    grid->setColumnStretch(1, 1);
}

} // namespace MethodPage
