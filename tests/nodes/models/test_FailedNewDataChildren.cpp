// A model run whose validation or prediction child fails keeps the model and
// says which child was dropped, for every model family.

#include "../validation/NewSampleFamilies.h"

#include <QRegularExpression>

using namespace newsamples;

TEST(FailedNewDataChildren, EveryFamilyWarnsOfEachChildItDrops)
{
    // New samples with one wavelength too few fit no model.
    const auto full = spectra(50, 59);
    oplsmodeltest::Spectra narrow(full->getMat()->cols(0, 18), full->getY()->col(1), full->getY()->col(2));
    for (const Family& family : families()) {
        // A failed K-means prediction is the run's own result.
        if (!validates(family))
            continue;
        SCOPED_TRACE(family.name);
        const bool pcamd = QLatin1String(family.name) == QLatin1String("PCA-MD");
        const QString validation = pcamd ? "Validation for validation dataset" : "New Data Validation";
        const QString prediction = pcamd ? "Prediction for new dataset" : "Unknown Data Prediction";
        const FamilyRun run = runFamily(family, &narrow, &narrow);
        EXPECT_EQ(run.result, 0);
        ASSERT_TRUE(run.model);
        EXPECT_FALSE(validationOf(run.model.get()));
        EXPECT_FALSE(predictionOf(run.model.get()));
        const QRegularExpression dropped(QStringLiteral("^\"(.*)\" failed with code -\\d+ and was not added\\.$"));
        QStringList names;
        for (const QString& warning : run.warnings)
            names << dropped.match(warning).captured(1);
        EXPECT_EQ(names.join(QLatin1Char('|')).toStdString(), (validation + '|' + prediction).toStdString())
            << run.warnings.join('\n').toStdString();
    }
}
