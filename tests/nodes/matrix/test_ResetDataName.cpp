// The name that a matrix and a data reference are filled under is their name
// and their tag, as given.

#include "MatrixFixture.h"

#include "matrix/NodeMatrixDataRef.h"
#include "project/NodeFold.h"

#include <gtest/gtest.h>

using namespace VLT::Interfaces;

TEST(ResetDataName, NameAndTagAreTheGivenTextForBothKinds)
{
    const arma::Mat<double> data(2, 3, arma::fill::ones);
    // Blanks around it, nothing at all, and a sibling's name.
    for (const QString& given : {QStringLiteral("  Spaced  "), QString(), QStringLiteral("Sibling")}) {
        SCOPED_TRACE(given.toStdString());
        NodeFold folder(QStringLiteral("Folder"));
        new NodeFold(QStringLiteral("Sibling"), &folder);
        auto* matrix = new NodeMatrix(QStringLiteral("Old"), &folder);
        auto* ref = new NodeMatrixDataRef(QStringLiteral("Old"), &folder);
        ASSERT_TRUE(matrix->resetData(given, data, {}, {}, {}, {}, {}, {}, {}, {}, {}, nullptr, false));
        ASSERT_TRUE(ref->resetData(given, data, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, nullptr,
                                   false, false));
        for (NodeBase* node : {static_cast<NodeBase*>(matrix), static_cast<NodeBase*>(ref)}) {
            EXPECT_EQ(node->GetName().toStdString(), given.toStdString());
            EXPECT_EQ(node->GetTag().toStdString(), given.toStdString());
        }
    }
}
