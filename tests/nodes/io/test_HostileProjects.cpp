#include "MessageLog.h"
#include "ResourceProbe.h"

#include "core/NodeBase.h"
#include "core/NodeFactrory.h"
#include "io/ProjectFile.h"
#include "io/XmlDepth.h"
#include "prefs/NodeDefultValue.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

using namespace VLT::Interfaces;

namespace {

QString hostile(const char* name)
{
    return QStringLiteral(VELTRANE_TEST_DATA_DIR "/hostile/") + QLatin1String(name);
}

QByteArray nested(int depth, const char* open, const char* close)
{
    return QByteArray(open).repeated(depth) + QByteArray(close).repeated(depth);
}

} // namespace

// Each file once made the open take gigabytes, minutes or the stack.
TEST(HostileProjects, AreRefusedQuicklyInBoundedMemory)
{
    const struct {
        const char* file;
        ProjectFile::Status status;
    } cases[] = {
        {"guid_range.vlt", ProjectFile::Status::ReadFailed},
        {"guid_range_overflow.vlt", ProjectFile::Status::ReadFailed},
        // A direction that is neither of the two, which would run one way and read the other.
        {"reduce_direction.vlt", ProjectFile::Status::ReadFailed},
        // One the program wrote after taking that direction from a default-parameter file.
        {"project_reduce_direction_2.vlt", ProjectFile::Status::ReadFailed},
        {"deep_nodes.vlt", ProjectFile::Status::InvalidFormat},
        {"deep_elements.vlt", ProjectFile::Status::InvalidFormat},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(QFile::exists(hostile(c.file)));
        ResourceProbe probe;
        std::unique_ptr<NodeBase> tree;
        const ProjectFile::Outcome outcome = ProjectFile::open(hostile(c.file), tree);
        EXPECT_EQ(outcome.status, c.status) << outcome.message.toStdString();
        if (c.status == ProjectFile::Status::InvalidFormat) {
            EXPECT_EQ(outcome.message, "Invalid File Format");
        }
        EXPECT_EQ(tree, nullptr);
        // Generous for a loaded parallel test run: the refusal and the memory bound catch the faults.
        EXPECT_LT(probe.seconds(), 60.0);
        EXPECT_LT(probe.peakRiseMb(), 512);
    }
}

// A model node never run keeps its column members as 0 x 1 matrices; reading
// them gives empty columns (copying column 0 out of them was undefined
// behaviour, which the sanitized build aborted on).
TEST(HostileProjects, UnrunModelNodesOpenWithEmptyRecords)
{
    std::unique_ptr<NodeBase> tree;
    ProjectFile::Outcome outcome = ProjectFile::open(hostile("unrun_models.vlt"), tree);
    ASSERT_TRUE(outcome.ok()) << outcome.message.toStdString();
    ASSERT_NE(tree, nullptr);
    EXPECT_FALSE(tree->GetChildren().isEmpty());

    // Every model kind, saved unrun by the program itself, opens again.
    QTemporaryDir dir;
    for (const NodeBase::NodeType type : {NodeBase::NT_NodeModelPCA, NodeBase::NT_NodeModelPCAMD,
                                          NodeBase::NT_NodeModelPCR, NodeBase::NT_NodeModelPLS,
                                          NodeBase::NT_NodeModelPLSDA}) {
        SCOPED_TRACE(int(type));
        const QString path = dir.filePath(QStringLiteral("unrun%1.vlt").arg(int(type)));
        {
            std::unique_ptr<NodeBase> root(NodeFactrory::CreateNode(NodeBase::NT_NodeProject));
            ASSERT_NE(root, nullptr);
            NodeBase* model = NodeFactrory::CreateNode(type);
            ASSERT_NE(model, nullptr);
            root->PushBackChildNode(model);
            ASSERT_TRUE(ProjectFile::save(path, *root).ok());
        }
        std::unique_ptr<NodeBase> back;
        outcome = ProjectFile::open(path, back);
        ASSERT_TRUE(outcome.ok()) << outcome.message.toStdString();
        ASSERT_EQ(back->GetChildren().size(), 1);
        EXPECT_EQ(back->GetChildren().first()->GetNodeType(), type);
    }
}

TEST(HostileProjects, NestingLimitsAreExact)
{
    using namespace XmlDepth;
    const QByteArray child = "<Children><Child NodeType=\"1\">";
    const QByteArray childEnd = "</Child></Children>";
    EXPECT_TRUE(withinLimits(nested(kMaxNodeDepth, child, childEnd)));
    EXPECT_FALSE(withinLimits(nested(kMaxNodeDepth + 1, child, childEnd)));
    EXPECT_TRUE(withinLimits(nested(kMaxElementDepth, "<a>", "</a>")));
    EXPECT_FALSE(withinLimits(nested(kMaxElementDepth + 1, "<a>", "</a>")));
    // Siblings do not add up to depth.
    EXPECT_TRUE(withinLimits("<r>" + QByteArray("<Child/>").repeated(3 * kMaxNodeDepth) + "</r>"));

    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(nested(3, "<Child>", "</Child>")));
    QDomElement innermost = doc.documentElement().firstChildElement().firstChildElement();
    EXPECT_EQ(childDepth(innermost), 3);
    EXPECT_EQ(childDepth(innermost, 1), 2);
}

// A tree built in memory past the limit is refused by the node reader itself.
TEST(HostileProjects, NodeReaderRefusesTreesDeeperThanTheLimit)
{
    const QByteArray matrix = QByteArray::number(int(NodeBase::NT_NodeMatrix));
    for (int depth : {XmlDepth::kMaxNodeDepth, XmlDepth::kMaxNodeDepth + 1}) {
        SCOPED_TRACE(depth);
        QDomDocument doc;
        ASSERT_TRUE(doc.setContent("<Node>" + nested(depth, "<Children><Child NodeType=\"" + matrix + "\">",
                                                      "</Child></Children>") + "</Node>"));
        QDomElement root = doc.documentElement();
        std::unique_ptr<NodeBase> node(NodeFactrory::CreateNode(NodeBase::NT_NodeMatrix));
        ASSERT_NE(node, nullptr);
        if (depth <= XmlDepth::kMaxNodeDepth)
            EXPECT_NO_THROW(node->ReadFromXML(root));
        else
            EXPECT_THROW(node->ReadFromXML(root), const char*);
    }
}

TEST(HostileProjects, DefaultParameterBeyondIntIsClamped)
{
    QFile file(hostile("default_params_huge.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(file.readAll()));
    QDomElement root = doc.documentElement();
    NodeDefultValue* store = NodeDefultValue::Instance();
    const auto kept = store->getOSC();
    store->ReadFromXML_Content(root);
    EXPECT_EQ(store->getOSC().m_nComp, std::numeric_limits<int>::max());
    store->getOSC() = kept;
}

// A default-parameter file that gives Reduce Average the direction 2 is
// refused where it is read: the direction stays and the log says why. A
// command made afterwards describes the way it runs, and a project holding it
// opens again (one saved from such a command was refused on open).
TEST(HostileProjects, ADefaultReduceDirectionOtherThanTheTwoIsRefusedWhereItIsRead)
{
    MessageLog log;
    NodeDefultValue::releaseInstance();
    QFile file(hostile("defaults_reduce_direction_2.VTD"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument doc;
    ASSERT_TRUE(XmlDepth::parse(file.readAll(), doc));
    QDomElement root = doc.documentElement();
    NodeDefultValue::Instance()->ReadFromXML(root);
    EXPECT_EQ(NodeDefultValue::Instance()->getReduceAverage().getreduceRowColTypeDefaultPara(), 0);
    EXPECT_EQ(log.texts().filter(QStringLiteral("Reduce Average the direction 2")).size(), 1)
        << log.texts().join(QLatin1Char('\n')).toStdString();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("reduce.vlt"));
    {
        std::unique_ptr<NodeBase> project(NodeFactrory::CreateNode(NodeBase::NT_NodeProject));
        NodeBase* command = NodeFactrory::CreateNode(NodeBase::NT_NodeCommandPretreatReduceAverage);
        ASSERT_NE(command, nullptr);
        EXPECT_TRUE(command->GetDescription().startsWith(QStringLiteral("1  Reduce Variable")))
            << command->GetDescription().toStdString();
        project->PushBackChildNode(command);
        ASSERT_TRUE(ProjectFile::save(path, *project).ok());
    }
    std::unique_ptr<NodeBase> back;
    const ProjectFile::Outcome outcome = ProjectFile::open(path, back);
    EXPECT_TRUE(outcome.ok()) << outcome.message.toStdString();
    NodeDefultValue::releaseInstance();
}
