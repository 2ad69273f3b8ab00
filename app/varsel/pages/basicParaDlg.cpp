/*
 * Builds the editors of a variable-selection page, loads a command's basic values into them and
 * reads them back for writing. createBasicWidgets must run first, because the other steps use the
 * editors it creates. setBasicValues then loads the numbers through m_held and keeps both index
 * lists beside the text shown for them. connectEditors belongs after that load, since a value set
 * on a connected editor already runs write. writeBasicValues collects the current state of all
 * four editors for one setParm0 call.
 */
#include "varsel/pages/basicParaDlg.h"

#include "panels/HeldValues.h"
#include "panels/PanelParts.h"

#include "varsel/NodeCommandVarSel.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStringList>
#include <QVBoxLayout>

#include <limits>
#include <vector>

basicParaDlg::basicParaDlg(QObject* node) : QDialog(nullptr), m_node(node), m_held(new HeldValues(this)) {}

basicParaDlg::~basicParaDlg()
{
    // The box is created without a parent, so it has no owner until a host places it. A host may
    // also have destroyed it by now, in which case the QPointer reads null.
    PanelParts::dropUnplacedBox(m_paraGroupBox);
}

QString basicParaDlg::indexText(const arma::Col<unsigned int>& indices)
{
    QStringList numbers;
    // Widened before adding 1: index 4294967295 becomes "4294967296", where 32-bit arithmetic
    // would wrap to 0.
    for (unsigned int index : indices)
        numbers << QString::number(qulonglong(index) + 1);
    return numbers.join(QLatin1Char(','));
}

arma::Col<unsigned int> basicParaDlg::textIndices(const QString& text)
{
    std::vector<unsigned int> indices;
    // "3,,1" splits into "3", "" and "1": the empty part fails to parse, and the result is {2, 0}.
    for (const QString& part : text.split(QLatin1Char(','))) {
        bool ok = false;
        const qulonglong number = part.toULongLong(&ok);
        // An empty part is a number still being typed; none may point before
        // the first variable or beyond what an index holds.
        if (ok && number >= 1 && number - 1 <= std::numeric_limits<unsigned int>::max())
            indices.push_back(static_cast<unsigned int>(number - 1));
    }
    return arma::Col<unsigned int>(indices);
}

void basicParaDlg::createBasicWidgets(QWidget* methodWidget, bool thresholdOnly)
{
    // All four editors exist in both modes, so loading, connecting and writing need no check for
    // thresholdOnly.
    m_forceIncludeEdit = new QLineEdit(this);
    m_forceExcludeEdit = new QLineEdit(this);
    m_thresholdSpin = PanelParts::realBox(0.0, PanelParts::kMaxSize);
    m_maxVarNumSpin = PanelParts::intBox(1, PanelParts::kMaxSize);
    // The first character must be 1 to 9, but later ones may be any digits or commas. Text such as
    // "1,,0" therefore passes, and textIndices has to filter the parts itself.
    auto* validator = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("(^[1-9][0-9,]*)*")), this);
    m_forceIncludeEdit->setValidator(validator);
    m_forceExcludeEdit->setValidator(validator);

    auto* grid = new QGridLayout;
    if (thresholdOnly) {
        // This box enters no layout here, so the dialog becomes its parent and deletes it.
        m_maxVarNumSpin->setParent(this);
        m_maxVarNumSpin->hide();
        grid->addWidget(new QLabel(tr("Threshold")), 0, 0);
        grid->addWidget(m_thresholdSpin, 0, 1);
        grid->setColumnStretch(1, 1);
    } else {
        PanelParts::addPair(grid, 0, 0, tr("Included Variables by Force"), m_forceIncludeEdit);
        PanelParts::addPair(grid, 0, 1, tr("Excluded Variables by Force"), m_forceExcludeEdit);
        PanelParts::addPair(grid, 1, 0, tr("Threshold"), m_thresholdSpin);
        PanelParts::addPair(grid, 1, 1, tr("Maximum Number of Variables"), m_maxVarNumSpin);
    }
    if (thresholdOnly) {
        m_forceIncludeEdit->hide();
        m_forceExcludeEdit->hide();
    }
    m_paraGroupBox = new QGroupBox(tr("Parameters Setting."));
    auto* column = new QVBoxLayout(m_paraGroupBox);
    if (methodWidget)
        column->addWidget(methodWidget);
    // Nesting the grid under the box's layout makes the box the parent of the widgets in it, so
    // they are destroyed with the box, not with the dialog.
    column->addLayout(grid);
}

void basicParaDlg::setBasicValues(double threshold, int maxVarNum, arma::Col<unsigned int> include,
                                  arma::Col<unsigned int> exclude)
{
    m_held->loadReal(m_thresholdSpin, threshold);
    m_held->loadSpin(m_maxVarNumSpin, maxVarNum);
    m_include = std::move(include);
    m_exclude = std::move(exclude);
    // Set before setText, whose textChanged can run a connected write at once: listIndices
    // compares against these texts.
    m_loadedInclude = indexText(m_include);
    m_loadedExclude = indexText(m_exclude);
    m_forceIncludeEdit->setText(m_loadedInclude);
    m_forceExcludeEdit->setText(m_loadedExclude);
}

arma::Col<unsigned int> basicParaDlg::listIndices(const QLineEdit* edit, const QString& loadedText,
                                                   const arma::Col<unsigned int>& loaded) const
{
    // An untouched list goes back exactly as it came.
    return edit->text() == loadedText ? loaded : textIndices(edit->text());
}

arma::Col<unsigned int> basicParaDlg::forceIncludeIndices() const
{
    return listIndices(m_forceIncludeEdit, m_loadedInclude, m_include);
}

arma::Col<unsigned int> basicParaDlg::forceExcludeIndices() const
{
    return listIndices(m_forceExcludeEdit, m_loadedExclude, m_exclude);
}

void basicParaDlg::writeBasicValues(VLT::Interfaces::NodeCommandVarSel& command) const
{
    command.setParm0(m_held->real(m_thresholdSpin), m_held->spinInt(m_maxVarNumSpin), forceIncludeIndices(),
                     forceExcludeIndices());
}

void basicParaDlg::connectEditors(std::initializer_list<QObject*> editors, const std::function<void()>& write)
{
    std::vector<QObject*> all{m_thresholdSpin, m_maxVarNumSpin, m_forceExcludeEdit, m_forceIncludeEdit};
    all.insert(all.end(), editors.begin(), editors.end());
    // An editor of another type, or a null one, matches no cast and is skipped silently.
    for (QObject* editor : all) {
        if (auto* box = qobject_cast<QSpinBox*>(editor))
            connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, write);
        else if (auto* real = qobject_cast<QDoubleSpinBox*>(editor))
            connect(real, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, write);
        else if (auto* list = qobject_cast<QComboBox*>(editor))
            connect(list, QOverload<int>::of(&QComboBox::currentIndexChanged), this, write);
        else if (auto* edit = qobject_cast<QLineEdit*>(editor))
            connect(edit, &QLineEdit::textChanged, this, write);
    }
}
