#include "ResultWindowFixture.h"

#include "../../nodes/validation/ValidationFixture.h"

#include "plots/SymbolCurve.h"
#include "plots/qwtext/PlotCurve.h"
#include "results/PredictionResultWindows.h"

#include "plots/results/PredictionBasePlots.h"
#include "prediction/NodeModelPLSPrediction.h"
#include "validation/NodeModelPLSValidation.h"

#include <QAction>
#include <QComboBox>

using namespace resultwindowtest;

namespace {

// A PLS model of 3 components on gasoline samples 1..50 with a validation and
// a prediction of samples 51..60 as children.
struct Owners
{
    std::unique_ptr<NodeModelPLS> model;
    NodeModelPLSValidation* validation = nullptr;
    NodeModelPLSPrediction* prediction = nullptr;

    Owners()
    {
        model = plsmodeltest::modelWith(plsmodeltest::plsCommand(3));
        auto cal = validationtest::samples(0, 49);
        EXPECT_EQ(plsmodeltest::run(*model, cal.get()), 0);
        auto data = validationtest::samples(50, 59);
        VLT_VeltraneDLL_Control_Data control;

        auto v = std::make_unique<NodeModelPLSValidation>(QStringLiteral("New Data Validation"));
        NodeCommandValidationXY validate(QStringLiteral("commandValidationXY"), nullptr);
        EXPECT_EQ(v->Apply2Matrix(data.get(), {"Octane"}, &validate, *model, control), 0);
        validation = v.release();
        model->PushBackChildNode(validation);

        auto p = std::make_unique<NodeModelPLSPrediction>(QStringLiteral("Unknown Data Prediction"));
        NodeCommandPredictionXY predict(QStringLiteral("commandPredictionXY"), nullptr);
        EXPECT_EQ(p->Apply2Matrix(data.get(), &predict, *model, control), 0);
        prediction = p.release();
        model->PushBackChildNode(prediction);
    }

    static NodePredictionBaseScores* scoresOf(NodeBase* owner)
    {
        return qobject_cast<NodePredictionBaseScores*>(validationtest::plotsOf(owner)->GetSubNodeByTag(
            NodeBase::NT_NodePredictionBaseScores, QStringLiteral("Scores"), false));
    }
};

} // namespace

TEST(PredictionScoresWindow, OpensFromTheTreeWithBothSetsAndThePairRule)
{
    Owners o;
    Page page;
    const struct
    {
        NodeBase* owner;
        const char* setName;
    } cases[] = {{o.validation, "Validation Set"}, {o.prediction, "Prediction Set"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setName);
        NodePredictionBaseScores* node = Owners::scoresOf(c.owner);
        ASSERT_NE(node, nullptr);
        node->m_preAction = true;
        auto window = page.openByType(node);
        auto* w = dynamic_cast<MdiPredictionScores*>(window.get());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->valSetAction()->text(), QString::fromLatin1(c.setName));
        EXPECT_EQ(w->valCurve()->m_curve->title().text(), QString::fromLatin1(c.setName));
        EXPECT_EQ(w->calX().n_elem, 50u);
        EXPECT_EQ(w->valX().n_elem, 10u);
        // Scores of the new samples, first two components.
        EXPECT_DOUBLE_EQ(w->valY()(3), (*node->m_preMatrix->getMat())(3, 1));

        // Unchecking the only set shown checks it again.
        w->calSetAction()->trigger();
        EXPECT_FALSE(node->m_calAction);
        w->valSetAction()->trigger();
        EXPECT_TRUE(w->valSetAction()->isChecked());
        EXPECT_TRUE(node->m_preAction);
        window->close();
    }
}

TEST(PredictionScoresWindow, EllipseReadsTheLevelRowAndChoicesSurviveReopening)
{
    Owners o;
    Page page;
    NodePredictionBaseScores* node = Owners::scoresOf(o.validation);
    ASSERT_TRUE(node && node->m_hotellingT2Ellipse);
    const arma::mat& e = *node->m_hotellingT2Ellipse;
    {
        auto w = page.open<MdiPredictionScores>(node);
        EXPECT_EQ(w->ellipseCurve()->plot(), nullptr);  // hidden until asked for
        EXPECT_FALSE(w->percentComboBox()->isEnabled());
        w->hotellingT2Action()->trigger();
        w->yComboBox()->setCurrentIndex(2);
        w->percentComboBox()->setCurrentIndex(5);  // "25%"
        ASSERT_NE(w->ellipseCurve()->plot(), nullptr);
        const QRectF corners = w->ellipseCurve()->boundingRect();
        EXPECT_DOUBLE_EQ(corners.right(), e(5, 0));
        EXPECT_DOUBLE_EQ(std::abs(corners.top()), e(5, 2));
        w->percentComboBox()->setCurrentIndex(0);  // "0.1%"
        EXPECT_DOUBLE_EQ(w->ellipseCurve()->boundingRect().right(), e(0, 0));
        w->close();
    }
    auto again = page.open<MdiPredictionScores>(node);
    EXPECT_TRUE(again->hotellingT2Action()->isChecked());
    EXPECT_EQ(again->yComboBox()->currentIndex(), 2);
    EXPECT_EQ(again->percentComboBox()->currentIndex(), 0);
    EXPECT_TRUE(again->percentComboBox()->isEnabled());
}

TEST(PredictionScoresWindow, NodeWithoutMatricesOrEllipseOpensEmpty)
{
    Page page;
    NodePredictionBaseScores node(QStringLiteral("Scores"), nullptr);
    node.m_ComboBoxPercentValue = true;
    auto w = page.open<MdiPredictionScores>(&node);
    EXPECT_EQ(w->xComboBox()->count(), 0);
    EXPECT_EQ(w->ellipseCurve()->plot(), nullptr);
    EXPECT_TRUE(w->calX().is_empty());
    EXPECT_EQ(w->valSetAction()->text(), QStringLiteral("Prediction Set"));
}
