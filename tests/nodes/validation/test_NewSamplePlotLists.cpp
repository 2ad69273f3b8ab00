// The plots folder of every validation and prediction tree, as a model run
// with new data leaves it: which plots, of which classes, in which order.

#include "NewSampleFamilies.h"

using namespace newsamples;

namespace {

// "tag 0xtype" of every plot in the node's plots folder, one a line; "none"
// without the folder.
std::string plotsIn(NodeBase* node)
{
    // A missing folder gives "none", while a folder without plots gives an empty string, so the
    // two cases stay apart in the comparison.
    NodeBase* plots = node->GetSubNode(NodeBase::NT_NodeFoldPlots, false);
    if (!plots)
        return "none";
    QStringList out;
    for (NodeBase* plot : plots->GetChildren())
        out << QStringLiteral("%1 0x%2").arg(plot->GetTag()).arg(int(plot->GetNodeType()), 0, 16);
    return out.join(QLatin1Char('\n')).toStdString();
}

// Joins an expected list just as plotsIn joins the real one; kNone becomes the single word "none"
// and so matches a node without the folder.
std::string lines(const QStringList& plots) { return plots.join(QLatin1Char('\n')).toStdString(); }

// Must format exactly as plotsIn does, in hexadecimal without padding, since the lists are
// compared as text: plot("BiPlot", 0x401027) gives "BiPlot 0x401027".
QString plot(const char* tag, int type)
{
    return QStringLiteral("%1 0x%2").arg(QString::fromLatin1(tag)).arg(type, 0, 16);
}

// The plot classes that the model families share.
const QString kBiplot = plot("BiPlot", 0x401027);
// These constants are built in the order they stand here, so kProjection further down must stay
// below the plots it copies.
const QString kT2 = plot("Hotelling's T2 / Leverage", 0x401023);
const QString kInfluence = plot("Influence2", 0x401026);
const QString kPredictedReference = plot("Predicted vs. Reference", 0x40102a);
const QString kPredicted = plot("Predicted", 0x401024);
const QString kResiduals = plot("Residuals", 0x401028);
const QString kScores = plot("Scores", 0x401021);
// Shares type 0x401021 with kScores, so only the tag tells the two plots apart; the X and Y sample
// plots share 0x401025 in the same way.
const QString kOrthogonalScores = plot("Orthogonal Scores", 0x401021);
const QString kXExplained = plot("X Explained & Residuals", 0x401022);
const QString kXSample = plot("X Sample Explained Variance & Residuals", 0x401025);
const QString kYSample = plot("Y Sample Explained Variance & Residuals", 0x401025);
const QString kXY = plot("XY Explained Variance & Residuals", 0x401029);
const QStringList kNone = {QStringLiteral("none")};

// The four plots of the model's own classes.
struct Own
{
    QString beta, weights, scatter, line;
};
Own own(int beta, int weights, int scatter, int line)
{
    return {plot("Beta Coefficients", beta), plot("Loading Weights", weights), plot("XY Loadings Scatter", scatter),
            plot("XY Loadings Line", line)};
}
const Own kPLS = own(0x20a125, 0x20a123, 0x20a120, 0x20a11e);
const Own kPLSDA = own(0x20e11e, 0x20e122, 0x20e128, 0x20e11f);
const Own kOPLS = own(0x20f13e, 0x20f142, 0x20f148, 0x20f13f);
const Own kOPLSDA = own(0x20f11e, 0x20f122, 0x20f128, 0x20f11f);
// The PCR lists below never use the weights entry, so its type 0 is not compared with anything.
const Own kPCR = own(0x202122, 0, 0x202106, 0x20211f);

const QStringList kProjection = {kBiplot, kT2, kInfluence, kScores, kResiduals, kXExplained, kXSample};

QStringList latentValidation(const Own& o)
{
    // Predicted vs. Reference, the Y sample plot and the XY variance plot are in the validation
    // list only; X Explained & Residuals is in the prediction list only.
    return {o.beta,    kBiplot, kT2,     kInfluence, o.weights, kPredictedReference, kPredicted,
            kResiduals, kScores, kXSample, kYSample,   kXY,       o.scatter,           o.line};
}
QStringList latentPrediction(const Own& o)
{
    return {o.beta,   kBiplot,     kT2,      kInfluence, o.weights, kPredicted,
            kResiduals, kScores, kXExplained, kXSample, o.scatter, o.line};
}
QStringList orthogonalValidation(const Own& o)
{
    // The orthogonal families have no biplot; Orthogonal Scores follows Scores instead.
    return {o.beta,     kT2,     kInfluence,        o.weights, kPredictedReference, kPredicted, kResiduals,
            kScores, kOrthogonalScores, kXSample, kYSample,            kXY,        o.scatter,  o.line};
}
QStringList orthogonalPrediction(const Own& o)
{
    return {o.beta,  kT2,               kInfluence,  o.weights, kPredicted, kResiduals,
            kScores, kOrthogonalScores, kXExplained, kXSample,  o.scatter,  o.line};
}

} // namespace

TEST(NewSamplePlotLists, EveryValidationAndPredictionTreeHasItsPlotsInOrder)
{
    struct Case
    {
        const char* family;
        QStringList validation;
        QStringList prediction;
    };
    // A copy of the shared list, because PLS2-DA below takes that list unmoved. The move carries
    // kXY from index 11 to 13, behind the two loadings plots.
    QStringList plsDAValidation = latentValidation(kPLSDA);
    // The PLS-DA validation puts the explained variance last.
    plsDAValidation.move(plsDAValidation.indexOf(kXY), plsDAValidation.size() - 1);
    // Entry i belongs to families()[i]. An empty validation list means that no validation node is
    // expected, whereas kNone expects a node without a plots folder.
    const Case cases[] = {
        {"PCA", kProjection, kProjection},
        {"PCA-MD", kProjection, kProjection},
        {"PCR",
         {kPCR.beta, kBiplot, kT2, kInfluence, kPredictedReference, kPredicted, kResiduals, kScores, kXY, kXSample,
          kYSample, kPCR.scatter, kPCR.line},
         {kPCR.beta, kBiplot, kT2, kInfluence, kPredicted, kResiduals, kScores, kXExplained, kXSample, kPCR.scatter,
          kPCR.line}},
        {"PLS", latentValidation(kPLS), latentPrediction(kPLS)},
        {"PLS-DA", plsDAValidation, latentPrediction(kPLSDA)},
        {"OPLS", orthogonalValidation(kOPLS), orthogonalPrediction(kOPLS)},
        {"OPLS-DA", orthogonalValidation(kOPLSDA), orthogonalPrediction(kOPLSDA)},
        {"PLS2", latentValidation(kPLS), latentPrediction(kPLS)},
        {"PLS2-DA", latentValidation(kPLSDA), latentPrediction(kPLSDA)},
        {"SVC", kNone, kNone},
        {"SVR", {kPredictedReference}, kNone},
        {"KNN", kNone, kNone},
        {"MLR", kNone, kNone},
        {"K-means", {}, kNone},
    };
    // The loop indexes both arrays with i, so unequal lengths must stop the test first.
    ASSERT_EQ(std::size(cases), families().size());
    for (std::size_t i = 0; i < families().size(); ++i) {
        const Family& family = families()[i];
        const Case& c = cases[i];
        // Guards against a changed order of the families: without it a list could be compared with
        // the wrong model.
        ASSERT_STREQ(c.family, family.name);
        SCOPED_TRACE(family.name);
        const std::unique_ptr<NodeBase> model = modelOf(family);
        ASSERT_TRUE(model);
        NodeBase* prediction = predictionOf(model.get());
        ASSERT_TRUE(prediction);
        EXPECT_EQ(plotsIn(prediction), lines(c.prediction));
        NodeBase* validation = validationOf(model.get());
        // K-means is the one case that takes this branch; plotsIn must not be called on its
        // missing node.
        if (c.validation.isEmpty()) {
            EXPECT_FALSE(validation);
            continue;
        }
        ASSERT_TRUE(validation);
        EXPECT_EQ(plotsIn(validation), lines(c.validation));
    }
}
