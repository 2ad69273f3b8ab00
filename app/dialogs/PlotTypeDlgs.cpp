/*
 * Turns combo-box choices over a matrix's titles into the GUIDs and flags that describe a plot.
 * The base class fills the boxes and records titles with their GUIDs in maps; the change handlers
 * then look the current text up in those maps. A change of priority or plot style refills the
 * dependent boxes, so slots run nested inside one another through Qt's signals. Row-first and
 * external flags go straight to the caller's variables while the user is still choosing, whereas
 * GUIDs are kept in members and read through getters. OK and Cancel record the outcome and hide
 * the window instead of calling accept() or reject().
 */
#include "PlotTypeDlgs.h"

#include "matrix/NodeMatrix.h"
#include "plots/PlotInterface.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using VLT::Interfaces::NodeMatrix;

namespace {

// Kept untranslated; appendNumber passes it through tr() both for the map key and for the box
// item, so lookup by shown text works in any language.
const char* const kNumberText = "No.";

QIcon resIcon(const char* name)
{
    return QIcon(QStringLiteral(":/res/") + QLatin1String(name));
}

// Label and box are both dereferenced, so the row must have been added with addRow first. A grid
// layout gives hidden widgets no space, so the row closes up.
void setRowVisible(QLabel* label, QComboBox* box, bool visible)
{
    label->setVisible(visible);
    box->setVisible(visible);
}

} // namespace

// ---------------------------------------------------------------- shared

PlotTypeDlgBase::PlotTypeDlgBase(NodeMatrix* matrix)
    : QDialog(nullptr), m_matrix(matrix), m_xAxisGUID(VLT::Interfaces::plotAxisNumberFromOne()),
      m_yAxisGUID(VLT::Interfaces::plotAxisNumberFromOne())
{
    // Grid and buttons start without a parent; finish() puts them into the dialog's layout, which
    // hands them to the dialog.
    m_grid = new QGridLayout;
    m_grid->setSpacing(6);
    m_grid->setColumnStretch(1, 1);
    m_okBtn = new QPushButton(resIcon("OK_Btn.png"), tr("OK"));
    m_cancelBtn = new QPushButton(resIcon("Cancel_Btn.png"), tr("Cancel"));
}

// Titles and GUIDs are matched by index. A title beyond the end of the GUID list still appears in
// the box but gets no map entry, so choosing it changes nothing unless the maps know that text
// from elsewhere. Of two equal titles in one map the later GUID wins, though the box shows both.
void PlotTypeDlgBase::appendSource(QComboBox* box, QMap<QString, QString>& map, Source source) const
{
    // The guarded pointer is null when no matrix was given or it has been deleted; box and map
    // then stay as they were.
    if (!m_matrix)
        return;
    QStringList titles;
    QStringList guids;
    switch (source) {
    case ColNameLists:
        titles = m_matrix->getColNamesTitles().toList();
        guids = m_matrix->getColNamesGUIDs();
        break;
    case RowNameLists:
        titles = m_matrix->getRowNamesTitles().toList();
        guids = m_matrix->getRowNamesGUIDs();
        break;
    case XRows:
        titles = m_matrix->getX_Title().toList();
        guids = m_matrix->getXrowGUIDs();
        break;
    case YCols:
        titles = m_matrix->getY_Title().toList();
        guids = m_matrix->getYcolGUIDs();
        break;
    }
    for (int i = 0; i < titles.size(); ++i) {
        // The map entry must come before addItem: adding to an empty box selects the new item and
        // emits currentTextChanged at once, and a connected handler looks the title up during that
        // call.
        if (i < guids.size())
            map.insert(titles.at(i), guids.at(i));
        box->addItem(titles.at(i));
    }
}

// Adds the plain running number as an axis. It needs no matrix, so a box filled through here has
// at least one entry that resolves.
void PlotTypeDlgBase::appendNumber(QComboBox* box, QMap<QString, QString>& numMap) const
{
    numMap.insert(tr(kNumberText), VLT::Interfaces::plotAxisNumberFromOne());
    box->addItem(tr(kNumberText));
}

// The name map is asked first, so a title present in both maps counts as a name list and not as
// numbers. Text found in neither leaves guid and isNum untouched, which keeps the previous choice.
void PlotTypeDlgBase::axisChange(const QString& text, const QMap<QString, QString>& nameMap,
                                 const QMap<QString, QString>& numMap, QString& guid, bool& isNum)
{
    if (nameMap.contains(text)) {
        guid = nameMap.value(text);
        isNum = false;
    } else if (numMap.contains(text)) {
        guid = numMap.value(text);
        isNum = true;
    }
}

QComboBox* PlotTypeDlgBase::newBox(const QStringList& items)
{
    auto* box = new QComboBox(this);
    for (const QString& item : items)
        box->addItem(QIcon(), item);
    return box;
}

void PlotTypeDlgBase::addRow(const QString& label, QComboBox* box, QLabel** labelOut)
{
    auto* text = new QLabel(label, this);
    // An empty QGridLayout already reports one row, so the first call fills row 1 and row 0 stays
    // empty; four calls fill rows 1 to 4.
    const int row = m_grid->rowCount();
    m_grid->addWidget(text, row, 0);
    m_grid->addWidget(box, row, 1);
    if (labelOut)
        *labelOut = text;
}

// Called by each chooser's constructor to install the layout, which also gives the grid and
// buttons their owner.
void PlotTypeDlgBase::finish(int width, int height, const QString& title, const char* icon)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okBtn);
    buttons->addWidget(m_cancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_grid);
    layout->addStretch();
    layout->addLayout(buttons);
    setSizeGripEnabled(true);
    resize(width, height);
    // This replaces the whole flag set rather than adding to it. It happens before the first show
    // because changing the flags of a visible window hides it.
    setWindowFlags(Qt::WindowStaysOnTopHint);
    setWindowTitle(title);
    setWindowIcon(resIcon(icon));
}

// ---------------------------------------------------------------- PlotTypeDlg

namespace {

struct TitleIcon
{
    const char* title;
    const char* icon;
};

// Codes without a case, 2 among them, fall back to "Unknown" with the line icon. The titles are
// plain literals that the constructor passes through tr().
TitleIcon titleFor(int type)
{
    switch (type) {
    case 0: return {"Line", "plot_Line.png"};
    case 1: return {"Scatter", "plot_Scatter.png"};
    case 3: return {"Area", "plot_Area.png"};
    case 4: return {"Stick", "plot_Stick.png"};
    case 5: return {"Bar", "plot_Bar.png"};
    case 6: return {"3D Scatter", "plot_3DScatter.png"};
    case 7: return {"3D Surface", "plot_3DSurface.png"};
    case 8: return {"Image", "plot_Spectrogram.png"};
    case 9: return {"Dot line", "plot_Line.png"};
    default: return {"Unknown", "plot_Line.png"};
    }
}

} // namespace

// The boxes are filled and the first choice resolved before any signal is connected, so the
// handlers run here by direct call and once each time. Both flag pointers may be null.
PlotTypeDlg::PlotTypeDlg(int plotCurveType, int selectionKind, bool* rowFirst, bool* exterior, NodeMatrix* matrix,
                         bool lockPriority)
    : PlotTypeDlgBase(matrix), m_pbRowFirst(rowFirst), m_pbExterior(exterior), m_plotCurveType(plotCurveType),
      m_selectionKind(selectionKind), m_bLockPriority(lockPriority)
{
    // A 2-D plot is always drawn from external data.
    if (m_pbExterior)
        *m_pbExterior = true;
    m_priorityBox = newBox({tr("Row First"), tr("Column First")});
    m_xBox = newBox();
    // Kinds 0 and 4 start at Row First, any other kind, such as 2, at Column First. The handlers
    // test the index and not the text, so the order of the two items matters.
    m_priorityBox->setCurrentIndex(selectionKind == 0 || selectionKind == 4 ? 0 : 1);
    isRowChange();
    m_priorityBox->setEnabled(!m_bLockPriority);
    addRow(tr("Priority"), m_priorityBox);
    addRow(tr("x-axis"), m_xBox);
    connect(m_priorityBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &PlotTypeDlg::isRowChange);
    connect(m_xBox, &QComboBox::currentTextChanged, this, &PlotTypeDlg::isAxisXChange);
    connect(m_okBtn, &QPushButton::clicked, this, &PlotTypeDlg::okBtnSlot);
    connect(m_cancelBtn, &QPushButton::clicked, this, &PlotTypeDlg::cancelBtnSlot);
    const TitleIcon t = titleFor(m_plotCurveType);
    finish(270, 109, tr(t.title), t.icon);
    isAxisXChange(m_xBox->currentText());
}

// Rebuilds the x choices for the new priority. Row First offers column-name lists, the number and
// X rows; Column First offers row-name lists, the number and Y columns. The first name list
// becomes the default, or the number if there is none.
void PlotTypeDlg::isRowChange()
{
    m_axisXNameMap.clear();
    m_axisXNumMap.clear();
    m_xBox->clear();
    const bool rowFirst = m_priorityBox->currentIndex() == 0;
    if (m_pbRowFirst)
        *m_pbRowFirst = rowFirst;
    appendSource(m_xBox, m_axisXNameMap, rowFirst ? ColNameLists : RowNameLists);
    appendNumber(m_xBox, m_axisXNumMap);
    appendSource(m_xBox, m_axisXNumMap, rowFirst ? XRows : YCols);
    // Needed during construction, when currentTextChanged is not yet connected and filling the box
    // resolves nothing by itself.
    isAxisXChange(m_xBox->currentText());
}

void PlotTypeDlg::isAxisXChange(const QString& text)
{
    axisChange(text, m_axisXNameMap, m_axisXNumMap, m_xAxisGUID, m_bAxisXIsNum);
}

void PlotTypeDlg::okBtnSlot()
{
    // hide() ends a running exec() without setting a result code, so the outcome is read from
    // isAccepted() and not from exec()'s return value.
    m_bAccepted = true;
    hide();
}

void PlotTypeDlg::cancelBtnSlot()
{
    // Flags already written to the caller's variables are not rolled back; they keep the last
    // state shown in the boxes.
    m_bAccepted = false;
    hide();
}

// ---------------------------------------------------------------- PlotTypeScatterDlg

PlotTypeScatterDlg::PlotTypeScatterDlg(int plotCurveType, int selectionKind, bool* rowFirst, bool* exterior,
                                       NodeMatrix* matrix, bool lockPriority)
    : PlotTypeDlgBase(matrix), m_pbRowFirst(rowFirst), m_pbExterior(exterior), m_plotCurveType(plotCurveType),
      m_selectionKind(selectionKind), m_bLockPriority(lockPriority)
{
    // The style starts at index 0, External Plot. The exterior flag is not written during
    // construction, so the caller's value stands until the style changes.
    m_styleBox = newBox({tr("External Plot"), tr("Internal Plot")});
    m_priorityBox = newBox({tr("Row First"), tr("Column First")});
    m_xBox = newBox();
    m_symbolColBox = newBox();
    m_priorityBox->setCurrentIndex(selectionKind == 0 || selectionKind == 4 ? 0 : 1);
    isRowChange();
    // With the lock, the priority derived from selectionKind and the external style are both fixed
    // for the user.
    if (m_bLockPriority) {
        m_priorityBox->setEnabled(false);
        m_styleBox->setEnabled(false);
    }
    addRow(tr("Plot Style"), m_styleBox);
    addRow(tr("Priority"), m_priorityBox);
    addRow(tr("x-axis"), m_xBox, &m_xLabel);
    addRow(tr("Dependant Variable y"), m_symbolColBox, &m_symbolColLabel);
    // The style starts as external, where the dependent-variable column has no use, so its row
    // begins hidden.
    setRowVisible(m_symbolColLabel, m_symbolColBox, false);
    connect(m_priorityBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PlotTypeScatterDlg::isRowChange);
    // Connected after isRowChange on purpose: Qt calls slots in connection order, and reLayout
    // reads the enabled states that isRowChange has just set.
    connect(m_priorityBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &PlotTypeScatterDlg::reLayout);
    connect(m_xBox, &QComboBox::currentTextChanged, this, &PlotTypeScatterDlg::isAxisXChange);
    connect(m_styleBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PlotTypeScatterDlg::isExteriorChange);
    // Follows isExteriorChange for the same reason; run earlier, it would show the rows of the
    // previous style.
    connect(m_styleBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &PlotTypeScatterDlg::reLayout);
    connect(m_symbolColBox, &QComboBox::currentTextChanged, this, &PlotTypeScatterDlg::scatterSymbolColChanged);
    connect(m_okBtn, &QPushButton::clicked, this, &PlotTypeScatterDlg::okBtnSlot);
    connect(m_cancelBtn, &QPushButton::clicked, this, &PlotTypeScatterDlg::cancelBtnSlot);
    finish(320, 155, tr("Scatter"), "plot_Scatter.png");
    isAxisXChange(m_xBox->currentText());
}

// Empties and disables the column box, then refills it just for Internal Plot with Column First.
// The enabled state set here is also what reLayout uses to show or hide the row.
void PlotTypeScatterDlg::symbolColStep()
{
    m_symbolColBox->clear();
    m_scatterSymbolColMap.clear();
    m_symbolColBox->setEnabled(false);
    if (m_styleBox->currentIndex() == 1 && m_priorityBox->currentIndex() == 1) {
        m_symbolColBox->setEnabled(true);
        appendSource(m_symbolColBox, m_scatterSymbolColMap, YCols);
    }
}

// For an internal plot the x box is emptied and disabled and only the row-first flag is updated.
// For an external one the maps and box are rebuilt, but the box is not re-enabled here;
// isExteriorChange does that beforehand.
void PlotTypeScatterDlg::isRowChange()
{
    symbolColStep();
    const bool rowFirst = m_priorityBox->currentIndex() == 0;
    if (m_styleBox->currentIndex() == 1) {
        m_xBox->clear();
        m_xBox->setEnabled(false);
        if (m_pbRowFirst)
            *m_pbRowFirst = rowFirst;
        return;
    }
    m_axisXNameMap.clear();
    m_axisXNumMap.clear();
    m_xBox->clear();
    if (m_pbRowFirst)
        *m_pbRowFirst = rowFirst;
    appendSource(m_xBox, m_axisXNameMap, rowFirst ? ColNameLists : RowNameLists);
    appendNumber(m_xBox, m_axisXNumMap);
    appendSource(m_xBox, m_axisXNumMap, rowFirst ? XRows : YCols);
    isAxisXChange(m_xBox->currentText());
}

// Clearing the box also lands here with an empty text. Unless some title is itself empty, that
// matches nothing and the last axis GUID survives a switch to Internal Plot.
void PlotTypeScatterDlg::isAxisXChange(const QString& text)
{
    axisChange(text, m_axisXNameMap, m_axisXNumMap, m_xAxisGUID, m_bAxisXIsNum);
}

void PlotTypeScatterDlg::isExteriorChange()
{
    symbolColStep();
    if (m_styleBox->currentIndex() == 1) {
        if (m_pbExterior)
            *m_pbExterior = false;
        m_xBox->clear();
        m_xBox->setEnabled(false);
        if (m_pbRowFirst)
            *m_pbRowFirst = m_priorityBox->currentIndex() == 0;
        return;
    }
    if (m_pbExterior)
        *m_pbExterior = true;
    // Must be restored here, since isRowChange never enables the box and reLayout would otherwise
    // keep the x row hidden.
    m_xBox->setEnabled(true);
    isRowChange();
}

// Uses the enabled state as the sign of visibility. External Plot shows the x row alone, Internal
// Plot with Column First the column row alone, and Internal Plot with Row First neither.
void PlotTypeScatterDlg::reLayout()
{
    setRowVisible(m_xLabel, m_xBox, m_xBox->isEnabled());
    setRowVisible(m_symbolColLabel, m_symbolColBox, m_symbolColBox->isEnabled());
}

void PlotTypeScatterDlg::scatterSymbolColChanged(const QString& text)
{
    if (m_scatterSymbolColMap.contains(text))
        m_scatterSymbolColGUID = m_scatterSymbolColMap.value(text);
}

void PlotTypeScatterDlg::okBtnSlot()
{
    // Looks the shown column up once more before accepting; an empty box normally matches nothing
    // and leaves the GUID as it was.
    scatterSymbolColChanged(m_symbolColBox->currentText());
    m_bAccepted = true;
    hide();
}

void PlotTypeScatterDlg::cancelBtnSlot()
{
    m_bAccepted = false;
    hide();
}

// ---------------------------------------------------------------- PlotTypeDlg3D

PlotTypeDlg3D::PlotTypeDlg3D(bool* rowFirst, bool* exterior, NodeMatrix* matrix, int selectedRows, int selectedCols)
    : PlotTypeDlgBase(matrix), m_pbRowFirst(rowFirst), m_pbExterior(exterior), m_selectedRowCount(selectedRows),
      m_selectedColCount(selectedCols)
{
    m_styleBox = newBox({tr("External Plot"), tr("Internal Plot")});
    m_priorityBox = newBox({tr("Row First"), tr("Column First")});
    m_xBox = newBox();
    m_yBox = newBox();
    m_respondYBox = newBox();
    // The number goes in first so that the preselected entry agrees with the initial GUIDs and
    // numeric flags of the base class; this constructor never calls the axis handlers itself. The
    // name lists are offered in this first fill only, as isRowChange rebuilds the boxes without
    // them.
    appendNumber(m_xBox, m_axisXNumMap);
    appendSource(m_xBox, m_axisXNumMap, XRows);
    appendSource(m_xBox, m_axisXNameMap, ColNameLists);
    appendNumber(m_yBox, m_axisYNumMap);
    appendSource(m_yBox, m_axisYNumMap, YCols);
    appendSource(m_yBox, m_axisYNameMap, RowNameLists);
    appendSource(m_respondYBox, m_respondYMap, YCols);

    addRow(tr("Plot Style"), m_styleBox);
    addRow(tr("Priority"), m_priorityBox);
    addRow(tr("x-axis"), m_xBox, &m_xLabel);
    addRow(tr("y-axis"), m_yBox, &m_yLabel);
    addRow(tr("Dependant Variable y"), m_respondYBox, &m_respondYLabel);
    reframeLayout();

    connect(m_priorityBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &PlotTypeDlg3D::isRowChange);
    connect(m_priorityBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &PlotTypeDlg3D::reframeLayout);
    connect(m_xBox, &QComboBox::currentTextChanged, this, &PlotTypeDlg3D::isAxisXChange);
    connect(m_yBox, &QComboBox::currentTextChanged, this, &PlotTypeDlg3D::isAxisYChange);
    connect(m_styleBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &PlotTypeDlg3D::isExteriorChange);
    connect(m_styleBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &PlotTypeDlg3D::reframeLayout);
    connect(m_respondYBox, &QComboBox::currentTextChanged, this, &PlotTypeDlg3D::doWhenRespondYChanged);
    connect(m_okBtn, &QPushButton::clicked, this, &PlotTypeDlg3D::okBtnSlot);
    connect(m_cancelBtn, &QPushButton::clicked, this, &PlotTypeDlg3D::cancelBtnSlot);
    applySelectionLimits();
    finish(320, 155, tr("3D Scatter"), "plot_3DScatter.png");
}

// Writes the flag for both styles, then either empties and disables the axis boxes (internal) or
// rebuilds them with the number plus X rows for x and Y columns for y (external).
void PlotTypeDlg3D::isRowChange()
{
    const bool rowFirst = m_priorityBox->currentIndex() == 0;
    if (m_pbRowFirst)
        *m_pbRowFirst = rowFirst;
    if (m_styleBox->currentIndex() == 1) {
        m_xBox->clear();
        m_yBox->clear();
        m_xBox->setEnabled(false);
        m_yBox->setEnabled(false);
        return;
    }
    m_axisXNameMap.clear();
    m_axisXNumMap.clear();
    m_axisYNameMap.clear();
    m_axisYNumMap.clear();
    m_xBox->clear();
    m_yBox->clear();
    appendNumber(m_xBox, m_axisXNumMap);
    appendSource(m_xBox, m_axisXNumMap, XRows);
    appendNumber(m_yBox, m_axisYNumMap);
    appendSource(m_yBox, m_axisYNumMap, YCols);
    m_xBox->setEnabled(true);
    m_yBox->setEnabled(true);
    isAxisXChange(m_xBox->currentText());
    isAxisYChange(m_yBox->currentText());
}

void PlotTypeDlg3D::isAxisXChange(const QString& text)
{
    axisChange(text, m_axisXNameMap, m_axisXNumMap, m_xAxisGUID, m_bAxisXIsNum);
}

void PlotTypeDlg3D::isAxisYChange(const QString& text)
{
    axisChange(text, m_axisYNameMap, m_axisYNumMap, m_yAxisGUID, m_bAxisYIsNum);
}

void PlotTypeDlg3D::isExteriorChange()
{
    if (m_pbExterior)
        *m_pbExterior = m_styleBox->currentIndex() == 0;
    // Once connected, clear() reports index -1, which isRowChange briefly reads as Column First.
    // Adding the first item selects index 0 and sets the flag back to row first.
    m_priorityBox->clear();
    m_priorityBox->addItem(QIcon(), tr("Row First"));
    m_priorityBox->addItem(QIcon(), tr("Column First"));
    // An earlier internal style may have locked the box; applySelectionLimits locks it again below
    // if the selection still calls for it.
    m_priorityBox->setEnabled(true);
    isRowChange();
    applySelectionLimits();
}

// Restricts the choices when fewer than three rows or columns are selected. With both short, the
// style is fixed to External Plot. With 2 rows and 10 columns, Internal Plot is forced to Column
// First; with 10 rows and 2 columns, to Row First. With three or more of both, nothing is changed.
void PlotTypeDlg3D::applySelectionLimits()
{
    const bool fewRows = m_selectedRowCount < 3;
    const bool fewCols = m_selectedColCount < 3;
    const bool internal = m_styleBox->currentIndex() == 1;
    if (fewRows && fewCols) {
        m_styleBox->setCurrentIndex(0);
        m_styleBox->setEnabled(false);
    } else if (fewRows != fewCols) {
        if (internal) {
            // If this changes the index, the signal runs isRowChange again, so the caller's flag
            // follows the forced priority.
            m_priorityBox->setCurrentIndex(fewRows ? 1 : 0);
            m_priorityBox->setEnabled(false);
        } else {
            m_priorityBox->setEnabled(true);
        }
    }
}

void PlotTypeDlg3D::reframeLayout()
{
    const bool internal = m_styleBox->currentIndex() == 1;
    setRowVisible(m_xLabel, m_xBox, !internal);
    setRowVisible(m_yLabel, m_yBox, !internal);
    setRowVisible(m_respondYLabel, m_respondYBox, internal && m_priorityBox->currentIndex() == 1);
}

void PlotTypeDlg3D::doWhenRespondYChanged(const QString& text)
{
    if (m_respondYMap.contains(text))
        m_respondYGUID = m_respondYMap.value(text);
}

void PlotTypeDlg3D::okBtnSlot()
{
    // The box was filled before its signal was connected, so a first entry the user never touched
    // is resolved only here.
    doWhenRespondYChanged(m_respondYBox->currentText());
    m_bAccepted = true;
    hide();
}

void PlotTypeDlg3D::cancelBtnSlot()
{
    m_bAccepted = false;
    hide();
}

// ---------------------------------------------------------------- PlotTypeDlg3DSurface

PlotTypeDlg3DSurface::PlotTypeDlg3DSurface(NodeMatrix* matrix)
    : PlotTypeDlgBase(matrix)
{
    // The name maps stay empty in this chooser, so both axes remain numeric. The number is added
    // first to match the initial GUIDs, which is why no handler has to be called here.
    m_xBox = newBox();
    m_yBox = newBox();
    appendNumber(m_xBox, m_axisXNumMap);
    appendSource(m_xBox, m_axisXNumMap, XRows);
    appendNumber(m_yBox, m_axisYNumMap);
    appendSource(m_yBox, m_axisYNumMap, YCols);
    addRow(tr("x-axis"), m_xBox);
    addRow(tr("y-axis"), m_yBox);
    connect(m_xBox, &QComboBox::currentTextChanged, this, &PlotTypeDlg3DSurface::isAxisXChange);
    connect(m_yBox, &QComboBox::currentTextChanged, this, &PlotTypeDlg3DSurface::isAxisYChange);
    connect(m_okBtn, &QPushButton::clicked, this, &PlotTypeDlg3DSurface::okBtnSlot);
    connect(m_cancelBtn, &QPushButton::clicked, this, &PlotTypeDlg3DSurface::cancelBtnSlot);
    finish(270, 109, tr("3D Surface"), "plot_3DSurface.png");
}

void PlotTypeDlg3DSurface::isAxisXChange(const QString& text)
{
    axisChange(text, m_axisXNameMap, m_axisXNumMap, m_xAxisGUID, m_bAxisXIsNum);
}

void PlotTypeDlg3DSurface::isAxisYChange(const QString& text)
{
    axisChange(text, m_axisYNameMap, m_axisYNumMap, m_yAxisGUID, m_bAxisYIsNum);
}

void PlotTypeDlg3DSurface::okBtnSlot()
{
    m_bAccepted = true;
    hide();
}

void PlotTypeDlg3DSurface::cancelBtnSlot()
{
    m_bAccepted = false;
    hide();
}
