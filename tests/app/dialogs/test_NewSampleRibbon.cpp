#include "NewSampleRibbon.h"

#include "commands/NodeCommandModelPLSDA.h"
#include "models/NodeModelPLSDA.h"
#include "validation/NodeModelPLSDAValidation.h"

using namespace ribbontest;

namespace {

// Two classes (-1, +1) of smooth spectra, each with its own bump.
struct TwoClasses
{
    arma::mat x;
    arma::vec y;
    explicit TwoClasses(int rows, int shift = 0)
    {
        x = YMatrix::data(rows, 12);
        y.set_size(rows);
        for (int i = 0; i < rows; ++i) {
            y(i) = (i + shift) % 2 == 0 ? -1.0 : 1.0;
            x(i, 4) += 0.8 * y(i);
            x(i, 5) += 0.5 * y(i);
        }
    }
};

NodeCommandModelPLSDA* plsdaCommand()
{
    auto* command = new NodeCommandModelPLSDA();
    command->setParm(VLT::PLS1::PLS_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 3, 1,
                     arma::Col<unsigned int>(), arma::rowvec(), VLT::CDataPretreat::Center_Mean,
                     VLT::CDataPretreat::Scale_None);
    return command;
}

} // namespace

TEST(NewSampleRibbon, ClassificationValidationOfAPLSDAModel)
{
    Ribbon ribbon;
    const TwoClasses train(30), known(10, 1);
    YMatrix* training = ribbon.addMatrix("Train", train.x, train.y, {"Class"});
    YMatrix* newSamples = ribbon.addMatrix("Known", known.x, known.y, {"Class"});
    NodeBase* model = ribbon.addModel(plsdaCommand(), *training, {"Class"});
    ASSERT_TRUE(qobject_cast<NodeModelPLSDA*>(model));
    const int before = model->GetChildren().size();

    ribbon.run<classifiationValidationDlg>("Classification", newSamples, model);
    EXPECT_TRUE(ribbon.boxes.isEmpty()) << ribbon.boxes.join('|').toStdString();
    ASSERT_EQ(model->GetChildren().size(), before + 1);
    auto* child = qobject_cast<NodeModelPLSDAValidation*>(model->GetChildren().last());
    ASSERT_TRUE(child);
    EXPECT_EQ(child->GetName(), QString("Validation"));
    EXPECT_EQ(child->getYNames(), QStringList{"Class"});
    EXPECT_EQ(child->getPLSDA_Validation()->error.n_rows, 3u);
}
