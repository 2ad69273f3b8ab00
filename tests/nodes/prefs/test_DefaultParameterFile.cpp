/*
 * Checks that the parameter store survives a trip through XML and that incomplete, out-of-range or
 * foreign input leaves it in a usable state. The store is a singleton, so the fixture releases it
 * around each test and the helpers work on whatever instance is current. Data goes from the store
 * into a DOM document, is edited or replaced by hand-written XML, is read back into the same
 * store, and is then compared through getters or a second write. The last test sets the stream
 * writer against the DOM writer, group by group.
 */
#include "prefs/NodeDefultValue.h"

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QMap>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

using namespace VLT::Interfaces;
using D = NodeDefultValue;

namespace {

class DefaultParameterFile : public ::testing::Test
{
protected:
    // Releasing before as well as after a test means that values left by code outside this fixture
    // cannot leak in. The next Instance() call then starts from the defaults.
    void SetUp() override { D::releaseInstance(); }
    void TearDown() override { D::releaseInstance(); }

    // Save2XML appends its groups to the root it is given, so the document and root element have
    // to exist first. The returned document shares its nodes with the caller's copy, because
    // QDomDocument is a handle.
    static QDomDocument write()
    {
        QDomDocument doc(QStringLiteral("DefaultParameterProject"));
        QDomElement root = doc.createElement(QStringLiteral("DefaultParameterProject"));
        doc.appendChild(root);
        D::Instance()->Save2XML(doc, root);
        return doc;
    }

    // The function returns void because ASSERT_TRUE leaves by a plain return. A parse failure
    // therefore ends only this helper, and the calling test goes on with an unchanged store.
    static void read(const QString& xml)
    {
        QDomDocument doc;
        ASSERT_TRUE(doc.setContent(xml)) << qPrintable(xml);
        QDomElement root = doc.documentElement();
        D::Instance()->ReadFromXML(root);
    }

    // The group text is put into the root unescaped, so callers pass ready-made elements, and
    // several of them may be joined in one string.
    static void readGroup(const QString& group)
    {
        read(QStringLiteral("<DefaultParameterProject>%1</DefaultParameterProject>").arg(group));
    }

    // Group name -> attribute name -> text.
    using Attributes = QMap<QString, QMap<QString, QString>>;
    // Sorted maps make two documents comparable whatever the order of their attributes, which
    // QDomNamedNodeMap does not promise. A repeated group would be merged into one entry, with the
    // later value winning.
    static Attributes attributesOf(const QDomElement& root)
    {
        Attributes out;
        for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            const QDomNamedNodeMap map = e.attributes();
            for (int k = 0; k < map.count(); ++k)
                out[e.tagName()][map.item(k).toAttr().name()] = map.item(k).toAttr().value();
        }
        return out;
    }
};

} // namespace

TEST_F(DefaultParameterFile, EveryGroupReadsBackWhatWasWritten)
{
    QDomDocument doc = write();
    QDomElement root = doc.documentElement();
    EXPECT_TRUE(doc.toString(2).startsWith(QStringLiteral("<!DOCTYPE DefaultParameterProject>")));

    // Give every key a value of its own that meets the group's floors.
    int groups = 0;
    // This counter runs on across the groups instead of restarting, so the step below varies
    // between neighbouring keys even where groups hold one key each.
    int keys = 0;
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement(), ++groups) {
        EXPECT_FALSE(e.hasChildNodes()) << qPrintable(e.tagName());
        const QDomNamedNodeMap map = e.attributes();
        for (int k = 0; k < map.count(); ++k, ++keys) {
            QDomAttr attr = map.item(k).toAttr();
            const QString name = attr.name();
            const QString value = attr.value();
            // The step cycles through 1, 2, 3. An integer 7 becomes 8, 9 or 10, so a key that is
            // read into its neighbour's member is likely to show up.
            const int step = 1 + (keys % 3);
            // The branches run from special names to general ones. Window sizes grow by 2 because
            // an even size would be raised to the next odd one on reading; degree and derivative
            // grow by the same 2 so that the derivative stays within the degree. For decimals the
            // added part also moves a 0: with step 2 it becomes 0 * 1.25 + 0.125 = 0.125.
            if (name == QLatin1String("m_xOldName"))
                attr.setValue(QStringLiteral("Wave number"));
            else if (name == QLatin1String("m_bRandSampling") || name == QLatin1String("m_reduceRowColType"))
                attr.setValue(QStringLiteral("1"));
            else if (name == QLatin1String("m_nWndSize") || name == QLatin1String("m_nDegree")
                     || name == QLatin1String("m_nDerivative"))
                attr.setValue(QString::number(value.toInt() + 2));
            else if (value.contains(QLatin1Char('.')) || name.startsWith(QLatin1String("m_d"))
                     || name.startsWith(QLatin1String("m_f")) || name == QLatin1String("m_ratio"))
                attr.setValue(QString::number(value.toDouble() * 1.25 + 0.0625 * step));
            else
                attr.setValue(QString::number(value.toInt() + step));
        }
    }
    // The count is pinned so that a group dropped by the writer is noticed; the comparison below
    // could not see it, since both sides come from the same writer.
    EXPECT_EQ(groups, 54);
    // Taken after the edits and from the attribute text itself, so digits lost by QString::number
    // above are already part of the expectation.
    const Attributes expected = attributesOf(root);

    // The edited values replace the defaults in the live store, and the second write then shows
    // what the store really took in.
    read(doc.toString(2));
    const Attributes got = attributesOf(write().documentElement());
    // The group names are asserted first because the lookups below return an empty entry for an
    // absent key instead of failing.
    ASSERT_EQ(got.keys(), expected.keys());
    for (auto g = expected.cbegin(); g != expected.cend(); ++g) {
        ASSERT_EQ(got[g.key()].keys(), g.value().keys()) << qPrintable(g.key());
        for (auto a = g.value().cbegin(); a != g.value().cend(); ++a) {
            const QString back = got[g.key()][a.key()];
            // Numbers are compared by value, since the same number may be spelled differently
            // after the trip, such as 7 and 7.0. Text that does not parse as a number has to match
            // exactly.
            bool numeric = false;
            const double x = a.value().toDouble(&numeric);
            if (numeric)
                EXPECT_DOUBLE_EQ(back.toDouble(), x) << qPrintable(g.key() + " " + a.key());
            else
                EXPECT_EQ(back, a.value()) << qPrintable(g.key() + " " + a.key());
        }
    }

    // Members without a group never travel.
    EXPECT_EQ(D::Instance()->getModelPLS2().getMaxPCPara(), 7);
    // The expected 7 and 100.0 are the defaults of a fresh store, which shows that reading the
    // edited document left these members alone.
    EXPECT_EQ(D::Instance()->getVarSelSR_PCR().getMaxPC(), 7);
    EXPECT_EQ(D::Instance()->getSmoothingPLS().getLambda(), 100.0);
}

TEST_F(DefaultParameterFile, MissingGroupsAndKeysKeepThePreviousValues)
{
    // The pointer stays usable for the whole test because reading changes the current instance in
    // place and nothing releases it before TearDown.
    D* store = D::Instance();
    // Every value set here is within its limits, so the setters keep it as given and later
    // differences can only come from reading.
    store->getGaussiaFilter().setDefaultPar(4, 6, 3.5);
    store->getModelPLS().setDefaultParm(VLT::PLS1::PLS_SIMPLS, VLT::CV_Random, VLT::CV_Y_Sorted, 5, 9, 2,
                                        VLT::CDataPretreat::Center_Median, VLT::CDataPretreat::Scale_Std);
    store->getInterpolate().setDefaultParm(QStringLiteral("nm"), 400, 2, 900);
    store->getSmoothingPLS().setDefaultPara(7.0, 2);
    // A snapshot of the full text covers all written groups at once, not just the four members
    // changed above.
    const QString before = write().toString(2);

    read(QStringLiteral("<DefaultParameterProject/>"));
    EXPECT_EQ(write().toString(2), before);
    // The smoothing value has no group in the XML, so the text comparison cannot cover it and it
    // needs its own check.
    EXPECT_EQ(store->getSmoothingPLS().getLambda(), 7.0);

    // Each group names one key only. The right window goes from 6 to 8 while the left stays 4, and
    // the fold count goes from 5 to 3 while the component limit stays 9.
    readGroup(QStringLiteral("<m_GaussiaFilter m_nWndSize_R=\"8\"/><m_model_PLS m_nFold=\"3\"/>"
                             "<m_Interpolate m_xNewEnd=\"950\"/>"));
    EXPECT_EQ(store->getGaussiaFilter().getWndSize_LDefaultPar(), 4);
    EXPECT_EQ(store->getGaussiaFilter().getWndSize_RDefaultPar(), 8);
    EXPECT_EQ(store->getGaussiaFilter().getSTDDefaultPar(), 3.5);
    const auto& pls = store->getModelPLS();
    EXPECT_EQ(pls.getFoldPara(), 3);
    EXPECT_EQ(pls.getMaxPCPara(), 9);
    EXPECT_EQ(pls.getAlgorithmPara(), VLT::PLS1::PLS_SIMPLS);
    EXPECT_EQ(pls.getCVYOrderPara(), VLT::CV_Y_Sorted);
    EXPECT_EQ(pls.getScaleMethodPara(), VLT::CDataPretreat::Scale_Std);
    EXPECT_EQ(store->getInterpolate().getOldNameDefaultPara(), QStringLiteral("nm"));
    // 950 lies beyond the kept start of 400, so it is taken as it is and not moved up.
    EXPECT_EQ(store->getInterpolate().getNewEndDefaultPara(), 950.0);
}

TEST_F(DefaultParameterFile, OutOfRangeValuesMeetTheFloors)
{
    // Unparsable text is not treated like a missing key: it does not keep the previous value but
    // acts as 0 and then meets the floor. The "x" for m_nMaxIter thus ends as 1 and not as the
    // default 100.
    readGroup(QStringLiteral(
        "<m_GaussiaFilter m_nWndSize_L=\"0\" m_nWndSize_R=\"-3\" m_fSTD=\"-1\"/>"
        "<m_AirPLS m_dLambdal=\"0\" m_dWEP=\"0.6\" m_dP=\"0\" m_nDiffOrder=\"0\" m_dNoiseLeve=\"-5\" m_nMaxIter=\"x\"/>"
        "<m_Derivative_SG m_nWndSize_L=\"2\" m_nWndSize_R=\"2\" m_nDegree=\"7\" m_nDerivative=\"6\"/>"
        "<m_Interpolate m_xNewStart=\"10\" m_xNewInterp=\"-2\" m_xNewEnd=\"5\"/>"
        "<m_Noise m_fProportional=\"101\" m_fSTD=\"-0.5\"/>"
        "<m_OSC m_nComp=\"0\" m_method=\"0\"/>"
        "<m_ReduceAverage m_reduceRowColType=\"1\" m_nReduceFactor=\"1\"/>"
        "<m_PeakNorm m_nPeakIndex=\"-8\"/>"
        "<m_model_PLS m_nMaxPC=\"abc\"/><m_model_PCAMD m_nMaxPC=\"abc\"/><m_model_PCA m_nMaxPC=\"0\"/>"
        "<m_model_OPLS m_nMaxPC=\"1\"/><m_model_PCR m_nMaxPC=\"1\"/><m_model_PLSDA m_nMaxPC=\"1\"/>"
        "<m_VarSel_Cars_PLS m_nMaxPC=\"1\" m_nStartIndex=\"0\" m_nMaxRunTimes=\"1\" m_bRandSampling=\"7\"/>"
        "<m_VarSel_PLS_UVE m_nNoisVarNum=\"0\" m_nMaxPC=\"1\"/>"
        "<m_VarSel_MWPLS m_nMaxPC=\"-1\" m_nWndSize=\"20\"/>"
        "<m_VarSel_PCR_MCUVE m_nTimes=\"0\" m_Algorithm=\"0\"/>"
        "<m_VarSel_Randomfrog_PLS m_nRunTimes=\"1\" m_nStartIndex=\"-2\"/>"));
    D* s = D::Instance();
    // Reading applies the same limits as the setters: 0 and -3 both rise to 1, and a deviation of
    // -1 is replaced by 1.0.
    EXPECT_EQ(s->getGaussiaFilter().getWndSize_LDefaultPar(), 1);
    EXPECT_EQ(s->getGaussiaFilter().getWndSize_RDefaultPar(), 1);
    EXPECT_EQ(s->getGaussiaFilter().getSTDDefaultPar(), 1.0);
    const auto& air = s->getAirPLS();
    EXPECT_EQ(air.getLambdalDefaultPara(), 1.0);
    // 0.6 is above the upper limit and is cut to 0.49, whereas the 0 given for m_dP is replaced by
    // 0.05.
    EXPECT_EQ(air.getWEPDefaultPara(), 0.49);
    EXPECT_EQ(air.getdPDefaultPara(), 0.05);
    EXPECT_EQ(air.getDiffOrderDefaultPara(), 1);
    EXPECT_EQ(air.getNoiseLeveDefaultPara(), 0.0);
    EXPECT_EQ(air.getMaxIterDefaultPara(), 1);
    // The window has 2 + 2 + 1 = 5 points, which limits the degree to 3. The derivative is then
    // limited by the corrected degree, so 6 becomes 3 and not 7 or 5.
    EXPECT_EQ(s->getDerivativeSG().getDegreeDefaultPara(), 3);
    EXPECT_EQ(s->getDerivativeSG().getDerivativeDefaultPara(), 3);
    // The step is corrected before the end. A step of -2 becomes 1, and an end of 5 below the
    // start of 10 becomes start plus step, 10 + 1 = 11.
    EXPECT_EQ(s->getInterpolate().getNewInterpDefaultPara(), 1.0);
    EXPECT_EQ(s->getInterpolate().getNewEndDefaultPara(), 11.0);
    EXPECT_EQ(s->getNoise().getProportionalDefaultPara(), 100.0);
    EXPECT_EQ(s->getNoise().getSTDDefaultPara(), 0.0);
    EXPECT_EQ(s->getOSC().getCompDefaultPara(), 1.0);
    EXPECT_EQ(s->getOSC().getdMSCMethodDefaultPara(), 0);
    EXPECT_EQ(s->getReduceAverage().getreduceRowColTypeDefaultPara(), 1);
    EXPECT_EQ(s->getReduceAverage().getReduceFactorDefaultPara(), 2);
    EXPECT_EQ(s->getPeakNorm().getPara(), 0);
    // Both groups were given "abc", which acts as 0. The PLS record replaces 0 by 2, while the
    // PCAMD record has no floor and stores 0.
    EXPECT_EQ(s->getModelPLS().getMaxPCPara(), 2);
    EXPECT_EQ(s->getModelPCAMD().getMaxPCPara(), 0);
    EXPECT_EQ(s->getModelPCA().getMaxPCPara(), 2);
    EXPECT_EQ(s->getModelOPLS().getMaxPCPara(), 2);
    EXPECT_EQ(s->getModelPCR().getMaxPCPara(), 2);
    // A limit of 1 is accepted here, although the OPLS and PCR records above raise the same 1 to
    // 2.
    EXPECT_EQ(s->getModelPLSDA().getMaxPCPara(), 1);
    EXPECT_EQ(s->getVarSelCarsPLS().getMaxPC(), 2);
    EXPECT_EQ(s->getVarSelCarsPLS().getStartIndex(), 1);
    // A value that is too low is not always moved to the nearest allowed one: 1 run becomes 100.
    EXPECT_EQ(s->getVarSelCarsPLS().getMaxRunTimes(), 100);
    // Any text is not required to be 0 or 1; the 7 in the input reads as true.
    EXPECT_TRUE(s->getVarSelCarsPLS().getRandSampling());
    EXPECT_EQ(s->getVarSelPLSUVE().getNoisVarNum(), 1);
    EXPECT_EQ(s->getVarSelPLSUVE().getMaxPC(), 2);
    EXPECT_EQ(s->getVarSelMWPLS().getMaxPC(), 5);
    // An even window of 20 is raised to 21, so that it has a middle point.
    EXPECT_EQ(s->getVarSelMWPLS().getWndSize(), 21);
    EXPECT_EQ(s->getVarSelPCRMCUVE().getTimes(), 100);
    EXPECT_EQ(s->getVarSelPCRMCUVE().getAlgorithm(), VLT::PCR1::PCR_SVD);
    EXPECT_EQ(s->getVarSelRandomfrogPLS().getRunTimes(), 100);
    EXPECT_EQ(s->getVarSelRandomfrogPLS().getStartIndex(), 1);
}

TEST_F(DefaultParameterFile, DecimalsReadAsDecimalsAndOnlyTheFirstGroupCounts)
{
    // The root's name does not matter and the unknown note element is passed over. The filter
    // group appears twice to show that the first one, with 2.5, decides.
    read(QStringLiteral("<SomethingElse><note/>"
                        "<m_AirPLS m_dLambdal=\"5.5\" m_dNoiseLeve=\"2.25\"/>"
                        "<m_GaussiaFilter m_fSTD=\"2.5\"/><m_GaussiaFilter m_fSTD=\"9\"/>"
                        "<m_MSC m_dMean=\"1.5\" m_method=\"2\"/>"
                        "<m_OSC m_nComp=\"3\"/>"
                        "<m_VarSel_Splot_OPLS m_fThreShold=\"0.35\" m_Algorithm=\"2\"/>"
                        "<m_VarSel_FisherCoefficient m_fThreShold=\"1e-3\"/>"
                        "</SomethingElse>"));
    D* s = D::Instance();
    // Exact comparison works because the text and the literal both convert to the nearest double,
    // even for 0.35, which has no exact binary form.
    EXPECT_EQ(s->getAirPLS().getLambdalDefaultPara(), 5.5);
    EXPECT_EQ(s->getAirPLS().getNoiseLeveDefaultPara(), 2.25);
    EXPECT_EQ(s->getGaussiaFilter().getSTDDefaultPar(), 2.5);
    EXPECT_EQ(s->getMSC().getMeanDefaultPara(), 1.5);
    EXPECT_EQ(s->getMSC().getdMSCMethodDefaultPara(), VLT::CDataPretreat::MSC_Slope);
    EXPECT_EQ(s->getOSC().getCompDefaultPara(), 3.0);
    EXPECT_EQ(s->getVarSelSplot_OPLS().getThreShold(), 0.35);
    EXPECT_EQ(s->getVarSelSplot_OPLS().getAlgorithm(), VLT::PLS1::PLS_KernelPLS);
    // The group carries no m_nMaxPC, so the default 7 remains beside the two values that were
    // read.
    EXPECT_EQ(s->getVarSelSplot_OPLS().getMaxPC(), 7);
    EXPECT_EQ(s->getVarSelFisherCoefficient().getThreShold(), 0.001);
}

TEST_F(DefaultParameterFile, StreamWriterGivesTheSameGroupsInKeyOrder)
{
    // One third has no finite decimal form, so it shows how many digits the stream writer keeps.
    D::Instance()->getNoise().setDefaultPara(1.0 / 3.0, 0.003);
    const QDomElement dom = write().documentElement();

    QString text;
    {
        // The caller writes the root element, since Save3XML adds only the groups. The inner scope
        // ends the writer before its text is parsed.
        QXmlStreamWriter writer(&text);
        writer.writeStartElement(QStringLiteral("DefaultParameterProject"));
        D::Instance()->Save3XML(writer);
        writer.writeEndElement();
    }
    QXmlStreamReader reader(text);
    QStringList groups;
    // The DOM groups are walked in step with the stream, so a different order fails as surely as a
    // missing group.
    QDomElement expected = dom.firstChildElement();
    while (!reader.atEnd()) {
        // Closing tags, the document start and the root carry no group, and skipping them must not
        // advance the DOM cursor.
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() == "DefaultParameterProject")
            continue;
        groups << reader.name().toString();
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(reader.name().toString(), expected.tagName());
        const QXmlStreamAttributes attributes = reader.attributes();
        // Equal counts, together with the check that each streamed name exists in the DOM, prove
        // that both hold the same set of keys.
        EXPECT_EQ(attributes.size(), expected.attributes().count()) << qPrintable(expected.tagName());
        for (const QXmlStreamAttribute& a : attributes) {
            const QString domValue = expected.attribute(a.name().toString(), QStringLiteral("<absent>"));
            EXPECT_NE(domValue, QStringLiteral("<absent>")) << qPrintable(a.name().toString());
            // The tolerance is relative because the two writers may keep different numbers of
            // digits. For a stored 0 it shrinks to 0, so the streamed value must be 0 too.
            EXPECT_NEAR(a.value().toDouble(), domValue.toDouble(), 1e-6 * std::abs(domValue.toDouble()));
        }
        expected = expected.nextSiblingElement();
    }
    // atEnd() also becomes true after a parse error, so the loop alone does not prove that the
    // text was well formed.
    EXPECT_FALSE(reader.hasError());
    EXPECT_EQ(groups.size(), 54);
    // Matching raw text fixes the key order, which the comparison above ignores. One third comes
    // out with six digits.
    EXPECT_TRUE(text.contains(QStringLiteral("<m_Noise m_fProportional=\"0.333333\" m_fSTD=\"0.003\"/>")));
    // The threshold comes before m_nMaxPC here but after it in the next group, so the key order
    // belongs to each record and cannot be shared.
    EXPECT_TRUE(text.contains(QStringLiteral("<m_VarSel_Splot_OPLS m_Algorithm=\"1\" m_centMethod=\"0\" "
                                             "m_scaleMethod=\"-1\" m_fThreShold=\"0.2\" m_nMaxPC=\"7\"/>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<m_VarSel_VIP_PCR m_Algorithm=\"1\" m_centMethod=\"0\" "
                                             "m_scaleMethod=\"-1\" m_nMaxPC=\"7\" m_fThreShold=\"1\"/>")));
}
