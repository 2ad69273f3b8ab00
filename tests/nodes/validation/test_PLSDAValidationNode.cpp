#include "PLSDAValidationFixture.h"

#include "../matrix/ProjectRoundTrip.h"
#include "core/NodeFactrory.h"
#include "models/NodeModelPLS.h"

using namespace plsdavalidationtest;
using validationtest::Messages;

namespace {

// The record of a direct run on the twelve new samples.
VLT::PLS1::PLS1_LDA_Validation directRecord(const NodeModelPLSDA& model)
{
    auto data = newSamples();
    VLT::PLS1::PLS1_LDA_Validation v;
    EXPECT_EQ(VLT::PLS1::plslda4new(*data->getMat(), data->oil(), *model.getPLSDAModel(),
                                    model.getPLSDAModel()->MaxPC, v),
              0);
    return v;
}

// A model with a validated child.
struct Validated
{
    std::unique_ptr<NodeModelPLSDA> model = daModel();
    NodeModelPLSDAValidation* node = nullptr;
    Validated()
    {
        auto made = std::make_unique<NodeModelPLSDAValidation>(QStringLiteral("New Data Validation"));
        auto data = newSamples();
        EXPECT_EQ(validate(*made, data.get(), *model), 0);
        node = made.release();
        model->PushBackChildNode(node);
    }
};

} // namespace

TEST(PLSDAValidationNode, UnusableInputsGiveMinusOneWithoutMessages)
{
    auto model = daModel();
    NodeModelPLS notPLSDA(QStringLiteral("PLS"));
    auto data = newSamples();
    NodeMatrix empty(QStringLiteral("Empty"));
    struct Case
    {
        const char* what;
        NodeMatrix* data;
        QStringList yNames;
        const NodeModelXY* model;
    };
    const Case cases[] = {
        {"no matrix", nullptr, {"Oil"}, model.get()},
        {"empty matrix", &empty, {"Oil"}, model.get()},
        {"two names", data.get(), {"Oil", "Index"}, model.get()},
        {"no name", data.get(), {}, model.get()},
        {"unknown name", data.get(), {"oil"}, model.get()},
        {"model of another kind", data.get(), {"Oil"}, &notPLSDA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NodeModelPLSDAValidation node(QStringLiteral("v"));
        Messages messages(node);
        EXPECT_EQ(validate(node, c.data, *c.model, c.yNames), -1);
        EXPECT_TRUE(messages.list.empty());
        EXPECT_TRUE(node.getPLSDA_Validation()->xScores.is_empty());
        EXPECT_TRUE(node.GetChildren().isEmpty());
    }
}

TEST(PLSDAValidationNode, ValidationKeepsTheDirectRecordAndReportsThreeMessages)
{
    auto model = daModel();
    NodeModelPLSDAValidation node(QStringLiteral("New Data Validation"));
    Messages messages(node);
    auto data = newSamples();
    ASSERT_EQ(validate(node, data.get(), *model), 0);

    expectSameRecord(*node.getPLSDA_Validation(), directRecord(*model));
    EXPECT_EQ(node.getPLSDA_Validation()->error.n_rows, arma::uword(model->getPLSDAModel()->MaxPC));
    ASSERT_EQ(messages.list.size(), 3u);
    const std::pair<const char*, int> expected[] = {{"Start PLS-DA Running for Prediction", 0x21000},
                                                    {"End of PLS-DA Modeling for Prediction", 0x21000},
                                                    {"End of PLS Modeling for Prediction", 0x20c00}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(messages.list[i].text, QString(expected[i].first));
        EXPECT_EQ(messages.list[i].operation, expected[i].second);
        EXPECT_EQ(messages.list[i].state, 0);
    }
    EXPECT_EQ(node.get_GUID_Model(), model->GetGUID());
    EXPECT_EQ(node.linkedModel(), model.get());
    EXPECT_EQ(node.getYNames(), QStringList{"Oil"});
    EXPECT_TRUE(arma::approx_equal(*node.MatY().getMat(), data->oil(), "absdiff", 0.0));
    EXPECT_EQ(node.MatY().getColNames(), QVector<QStringList>({{"Oil"}}));
    EXPECT_TRUE(node.GetDescription().contains("New Data Validation"));
}

TEST(PLSDAValidationNode, ModelWithAValidationSetGainsTheChild)
{
    ASSERT_TRUE(NodeFactrory::isRegistered(NodeFactrory::Table::Validation, NodeBase::NT_NodeModelPLSDA));
    auto model = std::make_unique<NodeModelPLSDA>(QStringLiteral("Mayo_PLSDA"));
    model->PushBackChildNode(daCommand().release());
    Spectra cal(0, 39);
    auto data = newSamples();
    VLT_VeltraneDLL_Control_Data control;
    ASSERT_EQ(model->Apply2Matrix(&cal, nullptr, nullptr, data.get(), nullptr, {"Oil"}, control), 0);
    auto* child = qobject_cast<NodeModelPLSDAValidation*>(model->GetChildren().last());
    ASSERT_TRUE(child);
    EXPECT_EQ(child->GetName(), QString("New Data Validation"));
    expectSameRecord(*child->getPLSDA_Validation(), directRecord(*model));
}

TEST(PLSDAValidationNode, ReloadAndCloneGiveEqualRecords)
{
    Validated v;
    const VLT::PLS1::PLS1_LDA_Validation& record = *v.node->getPLSDA_Validation();

    const matrixtest::SavedProject saved = matrixtest::saveProject(*v.model);
    QDomDocument doc;
    const QDomElement root = matrixtest::projectXml(saved, doc);
    std::unique_ptr<NodeBase> tree = matrixtest::openProject(saved);
    ASSERT_TRUE(tree);
    auto* back = qobject_cast<NodeModelPLSDAValidation*>(tree->GetChildren().last());
    ASSERT_TRUE(back);
    expectSameRecord(*back->getPLSDA_Validation(), record);
    EXPECT_TRUE(back->getPLSDA_Validation()->yReserved.is_empty());
    EXPECT_EQ(back->linkedModel(), tree.get());
    EXPECT_EQ(back->GetGUID(), v.node->GetGUID());
    EXPECT_EQ(back->getYNames(), QStringList{"Oil"});

    // The parent's clone takes a validation child that follows the new parent.
    std::unique_ptr<NodeBase> modelCopy(v.model->Clone());
    auto* childCopy = modelCopy->GetFirstChildOfClass<NodeModelPLSDAValidation>();
    ASSERT_TRUE(childCopy);
    expectSameRecord(*childCopy->getPLSDA_Validation(), record);

    // A clone without parent keeps the source's model.
    std::unique_ptr<NodeBase> copy(v.node->Clone());
    auto* clone = qobject_cast<NodeModelPLSDAValidation*>(copy.get());
    ASSERT_TRUE(clone);
    expectSameRecord(*clone->getPLSDA_Validation(), record);
    EXPECT_EQ(clone->get_GUID_Model(), v.model->GetGUID());

    NodeModelPLSDAValidation target(QStringLiteral("t"));
    target.CloneFrom(*v.node);
    expectSameRecord(*target.getPLSDA_Validation(), record);
    EXPECT_EQ(target.get_GUID_Model(), v.model->GetGUID());

    // Another class gives nothing to take.
    NodeModelPLSDAValidation other(QStringLiteral("o"));
    other.CloneFrom(*v.model);
    EXPECT_TRUE(other.getPLSDA_Validation()->xScores.is_empty());
}

TEST(PLSDAValidationNode, WithoutItsModelTheNodeKeepsItsRecordAndBuildsNoPlots)
{
    Validated v;
    const VLT::PLS1::PLS1_LDA_Validation record = *v.node->getPLSDA_Validation();
    std::unique_ptr<NodeBase> copy(v.node->Clone());
    v.model.reset();
    auto* clone = qobject_cast<NodeModelPLSDAValidation*>(copy.get());
    ASSERT_TRUE(clone);
    EXPECT_FALSE(clone->linkedModel());
    clone->setPLSDA_Validation(record, true);
    expectSameRecord(*clone->getPLSDA_Validation(), record);
    const NodeBase* plots = clone->GetSubNode(NodeBase::NT_NodeFoldPlots, false);
    EXPECT_TRUE(!plots || plots->GetChildren().isEmpty());
}

TEST(PLSDAValidationNode, RepeatedCloneSaveLoadCycles)
{
    Validated v;
    const VLT::PLS1::PLS1_LDA_Validation record = *v.node->getPLSDA_Validation();
    std::unique_ptr<NodeBase> current(v.model->Clone());
    for (int i = 0; i < 10; ++i) {
        std::unique_ptr<NodeBase> copy(current->Clone());
        current.reset();
        const matrixtest::SavedProject saved = matrixtest::saveProject(*copy);
        copy.reset();
        current = matrixtest::openProject(saved);
        ASSERT_TRUE(current);
    }
    auto* last = current->GetFirstChildOfClass<NodeModelPLSDAValidation>();
    ASSERT_TRUE(last);
    expectSameRecord(*last->getPLSDA_Validation(), record);
}
