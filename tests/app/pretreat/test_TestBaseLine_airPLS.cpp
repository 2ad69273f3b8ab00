/*
 * Checks the airPLS baseline window by what a user sees of it: the list of spectra, the check
 * boxes and fields, and the curves on the plot. A test hands the window a matrix with one spectrum
 * per column, finds the controls by their object names and compares curve colours, curve counts or
 * the baseline matrix. The last test gives no data and uses the controls on an empty window.
 */
#include "pretreat/TestBaseLine_airPLS.h"

#include "pretreat/Baseline.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDoubleValidator>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

namespace {

// Columns are spectra: a peak on a sloping line, a little different in each.
arma::mat columns(int points, int spectra)
{
    // The peak moves by 5 points per column: with 500 points the centres lie at about 166.7, 171.7
    // and 176.7. The slope grows as well, so spectra that were mixed up would show.
    arma::mat x(points, spectra);
    for (int j = 0; j < spectra; ++j)
        for (int i = 0; i < points; ++i)
            x(i, j) = 0.5 + 0.002 * (j + 1) * i + std::exp(-0.5 * std::pow((i - points / 3.0 - 5 * j) / 6.0, 2));
    return x;
}

QList<QColor> curveColours(const QwtPlot* plot)
{
    // Qwt lists items by ascending z and, for equal z, in the order they were attached. The type
    // filter lets only curves through, which makes the static_cast valid.
    QList<QColor> out;
    for (QwtPlotItem* item : plot->itemList(QwtPlotItem::Rtti_PlotCurve))
        out << static_cast<QwtPlotCurve*>(item)->pen().color();
    return out;
}

} // namespace

TEST(TestBaseLineAirPLS, ThreeSpectraGiveNineCurvesAndTheBaselinesOfEachColumn)
{
    TestBaseLine_airPLS window;
    const arma::mat x = columns(500, 3);
    window.setData(x);
    auto* list = window.findChild<QListWidget*>("m_listWidget_spList");
    ASSERT_EQ(list->count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list->item(i)->text(), QString::number(i + 1));
        EXPECT_EQ(list->item(i)->checkState(), Qt::Checked);
    }
    const QColor red(Qt::red), blue(Qt::blue), green(Qt::darkGreen), black(Qt::black);
    // Three groups of three: the spectra in their colours, the black baselines, then the corrected
    // spectra in the colours of the first group.
    EXPECT_EQ(curveColours(window.plot()), QList<QColor>({red, blue, green, black, black, black, red, blue, green}));
    // Each column is corrected as one spectrum with the window's defaults.
    arma::mat z;
    ASSERT_EQ(VLT::CDataPretreat::BaseLine_airPls(x.col(1), z, 100000.0, 0.1, 0.5, 2, 0.0001, 20, 0), 0);
    EXPECT_TRUE(arma::approx_equal(arma::vec(window.baseline().col(1)), arma::vec(z), "absdiff", 1e-10));

    // "All Spectra" toggles between every spectrum and none.
    auto* all = window.findChild<QCheckBox*>("m_checkBox_ShowAllSP");
    all->click();
    EXPECT_EQ(list->item(2)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(window.plot()->itemList(QwtPlotItem::Rtti_PlotCurve).isEmpty());
    all->click();
    EXPECT_EQ(all->checkState(), Qt::Checked);
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(window.plot()->itemList(QwtPlotItem::Rtti_PlotCurve).size(), 9);
}

TEST(TestBaseLineAirPLS, OneSpectrumIsRedAndItsCorrectedCurveDarkGreen)
{
    TestBaseLine_airPLS window;
    window.setData(columns(100, 1));
    EXPECT_EQ(curveColours(window.plot()), QList<QColor>({QColor(Qt::red), QColor(Qt::black), QColor(Qt::darkGreen)}));
}

TEST(TestBaseLineAirPLS, ARefusedRunKeepsTheLastGoodCurves)
{
    TestBaseLine_airPLS window;
    window.setData(columns(10, 2));
    // A copy, so that the second run cannot change it. The check for ten rows keeps the comparison
    // below from passing on two empty matrices.
    const arma::mat good = window.baseline();
    ASSERT_EQ(good.n_rows, 10u);
    // A difference of order 10 needs 11 points, and each spectrum has 10.
    window.findChild<QSpinBox*>("m_spinBox_DiffOrder")->setValue(10);
    EXPECT_TRUE(arma::approx_equal(window.baseline(), good, "absdiff", 0.0));
    EXPECT_EQ(window.plot()->itemList(QwtPlotItem::Rtti_PlotCurve).size(), 6);
}

TEST(TestBaseLineAirPLS, NoiseFieldTakesSixDecimalsBetweenZeroAndOne)
{
    TestBaseLine_airPLS window;
    auto* noise = window.findChild<QLineEdit*>("m_lineEdit_NoiseLever");
    EXPECT_EQ(noise->text(), "0.0001");
    const struct
    {
        QString text;
        bool acceptable;
    } cases[] = {{"0.25", true}, {"0.123456", true}, {"0.1234567", false}, {"abc", false}, {"-0.1", false}};
    for (const auto& c : cases) {
        QString text = c.text;
        // validate() may change its text and position, hence the copies. Intermediate counts as
        // refused just like Invalid: 0.1234567 has seven decimals, and -0.1 lies below the range.
        int pos = 0;
        EXPECT_EQ(noise->validator()->validate(text, pos) == QValidator::Acceptable, c.acceptable)
            << c.text.toStdString();
    }
    // Without data every control can change and nothing is drawn.
    noise->setText("0.25");
    window.findChild<QSpinBox*>("m_spinBox_Lambda")->setValue(10);
    window.findChild<QCheckBox*>("m_checkBox_ShowAllSP")->click();
    EXPECT_TRUE(window.plot()->itemList(QwtPlotItem::Rtti_PlotCurve).isEmpty());
}
