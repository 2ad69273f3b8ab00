/*
 * Builds the two property dialogs, for 3-D scatter and surface plots, and sends each edit both to
 * the view, which shows it, and to the record, which fills the controls when a dialog is built.
 * The constructors lay out the grid, load the record and connect the signals before finishDialog()
 * installs the layout. The view and the record may each be null, and the handlers then update only
 * the one that is there.
 */
#include "Plot3DView.h"
#include "Scatter3DPropertyWidget.h"
#include "Surface3DPropertyWidget.h"

#include "plots/PlotProperty.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Size, title and window flags shared by both dialogs.
void finishDialog(QDialog* dialog, QGridLayout* grid)
{
    // Installing the layout on the dialog also makes the dialog the parent of the grid's widgets,
    // which were created without one.
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(grid);
    // Takes up the spare height, so the rows stay together at the top.
    layout->addStretch();
    dialog->resize(400, 300);
    dialog->setWindowTitle(QDialog::tr("Properties"));
    dialog->setWindowFlags(Qt::WindowStaysOnTopHint);
    dialog->setSizeGripEnabled(true);
}

} // namespace

Scatter3DPropertyWidget::Scatter3DPropertyWidget(VLT::Interfaces::NodeMatrixSubSetPlot* node, Plot3DView* view,
                                                 Scatter3DProperty* record)
    : m_node(node), m_view(view), m_record(record), m_pointSizeBox(new QSpinBox), m_titleEdit(new QLineEdit)
{
    // The box clamps what it is given: a recorded size of 25 shows as 10, while the record keeps
    // 25 until the user changes the value.
    m_pointSizeBox->setRange(1, 10);
    m_pointSizeBox->setSingleStep(1);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Plot Title")), 0, 0);
    grid->addWidget(m_titleEdit, 0, 1);
    grid->addWidget(new QLabel(tr("Point Size")), 1, 0);
    grid->addWidget(m_pointSizeBox, 1, 1);
    if (m_record) {
        m_pointSizeBox->setValue(m_record->m_pointSz);
        m_titleEdit->setText(m_record->m_plotTittle);
    }
    // Connected only now, so that filling the controls changes nothing.
    connect(m_pointSizeBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &Scatter3DPropertyWidget::pointSzChanged);
    // textEdited reports typing only and stays silent on setText(), unlike textChanged.
    connect(m_titleEdit, &QLineEdit::textEdited, this, &Scatter3DPropertyWidget::plotTittleChange);
    finishDialog(this, grid);
}

Scatter3DPropertyWidget::~Scatter3DPropertyWidget() = default;

void Scatter3DPropertyWidget::plotTittleChange(const QString& title)
{
    if (m_view)
        m_view->setViewTitle(title);
    if (m_record)
        m_record->m_plotTittle = title;
    if (m_view)
        m_view->update();
}

void Scatter3DPropertyWidget::pointSzChanged(int size)
{
    if (m_view)
        m_view->setPointSize(size);
    if (m_record)
        m_record->m_pointSz = size;
    if (m_view)
        m_view->update();
}

Surface3DPropertyWidget::Surface3DPropertyWidget(VLT::Interfaces::NodeMatrixSubSetPlot* node, Plot3DView* view,
                                                 Surface3DProperty* record)
    : m_node(node), m_view(view), m_record(record), m_titleEdit(new QLineEdit)
{
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Plot Title")), 0, 0);
    grid->addWidget(m_titleEdit, 0, 1);
    if (m_record)
        m_titleEdit->setText(m_record->m_plotTittle);
    connect(m_titleEdit, &QLineEdit::textEdited, this, &Surface3DPropertyWidget::plotTittleChange);
    finishDialog(this, grid);
}

Surface3DPropertyWidget::~Surface3DPropertyWidget() = default;

// Runs on each edit of the text, so the record follows the typing and there is no separate step to
// accept or cancel it.
void Surface3DPropertyWidget::plotTittleChange(const QString& title)
{
    if (m_view)
        m_view->setViewTitle(title);
    if (m_record)
        m_record->m_plotTittle = title;
    if (m_view)
        m_view->update();
}
