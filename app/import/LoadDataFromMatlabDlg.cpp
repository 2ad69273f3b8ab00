/*
 * Lets the user pick variables of a MAT file and builds a matrix node from them. The constructor
 * lists the variables once into three combo boxes; the data itself is read only on OK, by name,
 * from the file again. slot_ok() then checks that the shapes agree, makes up names and titles, and
 * appends the node under the parent. A refusal leaves the dialog open for another choice.
 */
#include "import/LoadDataFromMatlabDlg.h"

#include "import/ImportMessages.h"
#include "import/ImportedMatrix.h"
#include "matrix/NodeMatrix.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeMatrix;

loadDataFromMatlabDlg::loadDataFromMatlabDlg(const QString& filePath, NodeBase* parentNode)
    : QDialog(nullptr), m_filePath(filePath), m_parentNode(parentNode)
{
    setWindowTitle(tr("Load Mat File"));
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);

    auto* grid = new QGridLayout;
    // The combo and check box come in as pointers to the member pointers, so one lambda can both
    // create the widgets and set the members.
    auto addRow = [&](int row, const QString& label, QComboBox** combo, QCheckBox** check) {
        *combo = new QComboBox(this);
        *check = new QCheckBox(tr("Transpose"), this);
        grid->addWidget(new QLabel(label, this), row, 0);
        grid->addWidget(*combo, row, 1);
        grid->addWidget(*check, row, 2);
    };
    addRow(0, tr("X Variable"), &m_xCombo, &m_xTranspose);
    addRow(1, tr("Y Variable"), &m_yCombo, &m_yTranspose);
    addRow(2, tr("Axis"), &m_axisCombo, &m_axisTranspose);
    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 0);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_ok = new QPushButton(tr("OK"), this);
    m_cancel = new QPushButton(tr("Cancel"), this);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto* main = new QVBoxLayout(this);
    main->addSpacing(18);
    main->addLayout(grid);
    main->addLayout(buttons);

    // Needs the combo boxes made above, as it fills them.
    listVariables();
    connect(m_ok, &QPushButton::clicked, this, ImportMessages::guarded(this, &loadDataFromMatlabDlg::slot_ok));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void loadDataFromMatlabDlg::warn(const QString& text)
{
    ImportMessages::warning(nullptr, tr("Warning!"), text);
}

void loadDataFromMatlabDlg::listVariables()
{
    // When the listing fails, the combo boxes stay without entries and their index is -1, which
    // slot_ok() treats like no choice.
    if (listMatFileVariables(QFile::encodeName(m_filePath), m_variables) == -1) {
        m_readable = false;
        warn(tr("The file \"%1\" is not a MAT file that can be read.")
                 .arg(QFileInfo(m_filePath).fileName()));
        return;
    }
    // Entry 0 stands for "nothing chosen", so a real variable has an index above 0.
    QStringList items{tr("Select")};
    for (const MatVariableInfo& v : m_variables) {
        // Only classes 6 to 15 are offered; variables of other classes are left out of the boxes.
        if (v.class_type < 6 || v.class_type > 15)
            continue;
        QString sizes;
        // At most 16 sizes are read from dims, whatever rank the file states. Rank 1 with size 5
        // shows as "5x1", and sizes 2, 3 and 4 show as "2x3x4".
        const int rank = qMin(v.rank, 16);
        if (rank == 1)
            sizes = QStringLiteral("%1x1").arg(v.dims[0]);
        for (int k = 0; rank > 1 && k < rank; ++k)
            sizes += (k + 1 < rank ? QStringLiteral("%1x") : QStringLiteral("%1")).arg(v.dims[k]);
        items << QString::fromUtf8(v.name) + QStringLiteral(" (") + sizes + QStringLiteral(")");
    }
    for (QComboBox* combo : {m_xCombo, m_yCombo, m_axisCombo}) {
        combo->clear();
        combo->addItems(items);
    }
}

bool loadDataFromMatlabDlg::readVariable(QComboBox* combo, QCheckBox* transpose,
                                         arma::Mat<double>& m)
{
    // Takes the name back out of the entry text: "spec (10x200)" gives "spec". This relies on the
    // space put before the bracket in listVariables() and on MATLAB names holding no space.
    const QString name = combo->currentText().section(QLatin1Char(' '), 0, 0);
    const int result = loadMatFileVariables(QFile::encodeName(m_filePath), m, name.toUtf8());
    if (result == -3)
        ImportMessages::warnNeedsMoreMemory(this, QFileInfo(m_filePath).fileName());
    if (result == -2)
        warn(tr("The file \"%1\" is not a MAT file that can be read.").arg(QFileInfo(m_filePath).fileName())
             + QLatin1Char('\n')
             + tr("The variable \"%1\" declares more data than the file or the memory can hold.").arg(name));
    if (result != 0)
        return false;
    // Transposing right after reading means that the size checks in slot_ok() see the shape the
    // user asked for.
    if (transpose->isChecked())
        arma::inplace_trans(m);
    return true;
}

void loadDataFromMatlabDlg::slot_ok()
{
    // An empty list (a file that could not be listed) has nothing to choose either.
    if (m_xCombo->currentIndex() <= 0) {
        warn(tr("Please set the X variable first"));
        return;
    }
    ImportedMatrix parts;
    if (!readVariable(m_xCombo, m_xTranspose, parts.data))
        return;
    if (parts.data.n_elem == 0) {
        warn(tr("The X variable readed is empty"));
        return;
    }
    // A response that isn't chosen leaves parts.y empty, and the later steps take an empty matrix
    // as "not given". A chosen variable without elements must therefore be refused here, or it
    // would be dropped without a word.
    if (m_yCombo->currentIndex() > 0) {
        if (!readVariable(m_yCombo, m_yTranspose, parts.y))
            return;
        if (parts.y.n_elem == 0) {
            warn(tr("The Y variable readed is empty"));
            return;
        }
    }
    if (m_axisCombo->currentIndex() > 0) {
        if (!readVariable(m_axisCombo, m_axisTranspose, parts.axis))
            return;
        if (parts.axis.n_elem == 0) {
            warn(tr("The axis data readed is empty"));
            return;
        }
    }
    // Samples are rows and variables are columns. Data of 10 x 200 takes a Y with 10 rows and an
    // axis with 200 columns; several responses are several columns of Y, several axes several
    // rows.
    if (parts.y.n_elem > 0 && parts.y.n_rows != parts.data.n_rows) {
        warn(tr("The length of the Y variable is not the same as the number of samples"));
        return;
    }
    if (parts.axis.n_elem > 0 && parts.axis.n_cols != parts.data.n_cols) {
        warn(tr("The length of the axis is not the same as the number of X variables"));
        return;
    }

    QStringList samples;
    for (arma::uword i = 0; i < parts.data.n_rows; ++i)
        samples << QStringLiteral("S%1").arg(i + 1);
    parts.rowNames << samples;
    parts.rowNameTitles << QStringLiteral("#");
    // A single response is titled plain "Y"; three become "Y1", "Y2" and "Y3". Axis titles follow
    // the same rule.
    for (arma::uword k = 0; k < parts.y.n_cols; ++k)
        parts.yTitles << (parts.y.n_cols == 1 ? QStringLiteral("Y") : QStringLiteral("Y%1").arg(k + 1));
    for (arma::uword k = 0; k < parts.axis.n_rows; ++k)
        parts.axisTitles << (parts.axis.n_rows == 1 ? QStringLiteral("Axis")
                                                    : QStringLiteral("Axis %1").arg(k + 1));
    // The names V1, V2 and so on are made up only when no axis describes the columns.
    if (parts.axis.n_elem == 0) {
        QStringList variables;
        for (arma::uword j = 0; j < parts.data.n_cols; ++j)
            variables << QStringLiteral("V%1").arg(j + 1);
        parts.colNames << variables;
        parts.colNameTitles << tr("Var. Name");
    }

    if (!m_parentNode)
        return;
    const QString name = m_parentNode->AssignNewChildName(QFileInfo(m_filePath).fileName(), true);
    QString why;
    // A null node means failure, with the reason in why; the dialog then stays open.
    NodeMatrix* node = appendImportedMatrix(m_parentNode, name, parts, &why);
    if (!node) {
        warn(tr("Load data failed.") + QLatin1Char('\n') + why);
        return;
    }
    // The new node is announced by its GUID before the dialog closes, and only after the node
    // exists.
    emit selectedNewNode(node->GetGUID());
    accept();
}
