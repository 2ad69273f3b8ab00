/*
 * Keeps a model node's basic information, its notes and the description text made from them. A run
 * first calls addDisplayInformationOfModelNode, which records the names and time and clears old
 * notes. The report methods then build a text, and reportModelNote appends it to the notes, emits
 * it as a warning and rebuilds the description. Renaming patches the existing description instead,
 * and loading children ends by rebuilding the result nodes.
 */
#include "NodeModel.h"

#include "commands/NodeCommand.h"
#include "core/Msg.h"
#include "core/NodeFactrory.h"
#include "pca/PCAFit.h"

#include <QDateTime>
#include <QSharedPointer>
#include <QStringList>

#include <armadillo>

#include <algorithm>

namespace VLT {
namespace Interfaces {

namespace {
// Registers the creator for this node type during static initialisation, with a placeholder name.
const NodeFactoryRegistrar registerModel(NodeFactrory::Table::Node, {NodeBase::NT_NodeModel}, []() -> NodeBase* {
    return new NodeModel(NodeFactrory::tr("Unknown"));
});
} // namespace

NodeModel::NodeModel(const QString& name, NodeBase* parent) : NodeBase(name, parent)
{
    m_nNodeType = NT_NodeModel;
}

NodeModel::~NodeModel()
{
    // Called here while the NodeModel part of the object still exists; in the base destructor it
    // would already be gone.
    EmitSignal_aboutToBeDeleted();
}

// Must come before the reports of the same run, because it clears the notes they add. A null
// command is allowed and leaves the command summary empty.
void NodeModel::addDisplayInformationOfModelNode(const QString& modelName, const QString& nodeName,
                                                 const NodeCommandModel* command)
{
    m_basicInfo.modelName = modelName;
    m_basicInfo.nodeName = nodeName;
    m_basicInfo.createdTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd  hh:mm:ss"));
    commandDescription = command ? command->GetDescription() : QString();
    m_modelNote.clear();
    SetDescription(getModelNodeAllInfo());
}

QString NodeModel::getModelNodeAllInfo() const
{
    const QString info = tr("Model:") + m_basicInfo.modelName + QLatin1Char('\n') + tr("Name:")
                         + m_basicInfo.nodeName + QLatin1Char('\n') + tr("Created Time:") + m_basicInfo.createdTime
                         + QStringLiteral("\n\n") + commandDescription;
    return m_modelNote.isEmpty() ? info : info + QLatin1Char('\n') + m_modelNote + QLatin1Char('\n');
}

QString NodeModel::unconvergedText(const arma::Mat<double>& unconverged)
{
    QStringList components;
    // A matrix with fewer than two columns yields no entries and so an empty text. A row of 3 and
    // 0.00012345 becomes "3 (last change 0.000123)".
    for (arma::uword i = 0; i < unconverged.n_rows && unconverged.n_cols >= 2; ++i)
        components << tr("%1 (last change %2)").arg(unconverged(i, 0), 0, 'f', 0).arg(unconverged(i, 1), 0, 'g', 3);
    if (components.isEmpty())
        return QString();
    const QString text = components.size() == 1
        ? tr("NIPALS stopped at its limit of %1 iterations without reaching the tolerance %2 for component %3: its "
             "scores and loadings are approximate; the SVD algorithm computes them exactly.")
        : tr("NIPALS stopped at its limit of %1 iterations without reaching the tolerance %2 for components %3: "
             "their scores and loadings are approximate; the SVD algorithm computes them exactly.");
    return text.arg(VLT::PCA::kNipalsMaxIter)
        .arg(VLT::PCA::kNipalsTolerance, 0, 'g', 3)
        .arg(components.join(QStringLiteral(", ")));
}

void NodeModel::reportUnconvergedComponents(const arma::Mat<double>& unconverged, NodeType operation)
{
    reportModelNote(unconvergedText(unconverged), operation);
}

void NodeModel::reportModelNote(const QString& note, NodeType operation)
{
    // Callers pass their text on without checking it, so an empty one must end here, with no
    // message and no change to the description.
    if (note.isEmpty())
        return;
    // The run's information cleared the notes of the run before.
    m_modelNote = m_modelNote.isEmpty() ? note : m_modelNote + QLatin1Char('\n') + note;
    // The message carries only the new note, while the description is rebuilt with all notes of
    // the run. The note therefore has to be stored before the description is set.
    emit reportMsg(QSharedPointer<Msg>::create(note, Msg::Warning, operation));
    SetDescription(getModelNodeAllInfo());
}

QString NodeModel::componentCountNote(int asked, int built, long long samples, long long variables)
{
    if (built >= asked)
        return QString();
    // Picks the reason to give. With 20 samples and 5 variables the limit is min(19, 4) = 4, so 4
    // built of 10 asked blames the variables. With 5 samples and 100 variables it is also 4, but
    // the samples are blamed. If both limits are equal the variables are named, and a count that
    // differs from the limit gets the general text.
    const long long most = std::min(samples - 1, variables - 1);
    if (built == most && most == variables - 1)
        return tr("%1 components were asked for and %2 built: a model of %3 variables holds at most %2 components, "
                  "one fewer than its variables.")
            .arg(asked)
            .arg(built)
            .arg(variables);
    if (built == most)
        return tr("%1 components were asked for and %2 built: a model of %3 samples holds at most %2 components, "
                  "one fewer than its samples.")
            .arg(asked)
            .arg(built)
            .arg(samples);
    return tr("%1 components were asked for and %2 built: the data define no further component.")
        .arg(asked)
        .arg(built);
}

void NodeModel::reportComponentCount(int asked, int built, long long samples, long long variables,
                                     NodeType operation)
{
    reportModelNote(componentCountNote(asked, built, samples, variables), operation);
}

void NodeModel::setNodeNameOfModelNodeBasicInfo(const QString& name)
{
    m_basicInfo.nodeName = name;
    QString text = GetDescription();
    // With no description yet, only the stored name changes.
    if (text.isEmpty())
        return;
    const QString label = tr("Name:");
    const int start = text.indexOf(label, 0, Qt::CaseSensitive);
    // The label is looked up in the present translation; a description without it, such as one
    // written in another language, is left as it is.
    if (start < 0)
        return;
    const int end = text.indexOf(QLatin1Char('\n'), start);
    // A label without a line break after it runs to the end of the text.
    const int length = (end < 0 ? text.size() : end + 1) - start;
    // The replaced part includes the line break, so one is put back. "Name:Old" and its break
    // become "Name:New" and a break, and the lines around it, notes included, stay unchanged.
    text.replace(start, length, label + name + QLatin1Char('\n'));
    SetDescription(text);
}

void NodeModel::ReadFromXML_Children(QDomElement& element)
{
    // The children must be read before the result nodes are rebuilt. The result of that rebuild is
    // dropped because the base version returns -1 simply for having no results.
    NodeBase::ReadFromXML_Children(element);
    (void)AddResultNodes();
}

} // namespace Interfaces
} // namespace VLT
