// The PCA-MD model record in the project file: element "PCAMD_Model" after
// the content of the model bases, scalars as attributes, the PCA matrices and
// class results as children, then one element per class model.

#include "models/NodeModelPCAMD.h"

#include "io/XMLIO.h"
#include "models/PCARecordXml.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

#include <algorithm>

namespace VLT {
namespace Interfaces {

namespace {
using namespace PCARecordXml;

// The three save and read methods share these names, so writer and reader cannot drift apart.
// Changing one means that project files written before no longer match, and their record or class
// models are then passed over on reading.
const QString kElement = QStringLiteral("PCAMD_Model");
const QString kClassModels = QStringLiteral("vPCAMD_scores_nocv_Vec");
const QString kClassModelCount = QStringLiteral("vPCAMD_scores_nocv_Size");
// The position in the vector completes the name: three class models give
// Elemt_vPCAMD_scores_nocv_0 to Elemt_vPCAMD_scores_nocv_2. The reader rebuilds the same names
// from the stored count.
const QString kClassModelPrefix = QStringLiteral("Elemt_vPCAMD_scores_nocv_");

// The PCA matrices, then the class results, in file order.
template <typename Record, typename Visit>
void forEachRecordMatrix(Record& r, Visit&& visit)
{
    // The visitor is handed on as an lvalue and not forwarded, because the same object is used
    // again for the five class results below. Record is deduced as const when saving and as
    // non-const when reading, so one list serves both directions. A matrix added here is therefore
    // saved in both formats and read back without further changes.
    forEachMatrix(r, visit);
    visit("YPredicted", r.YPredicted);
    visit("YPredictedValidation", r.YPredictedValidation);
    visit("error", r.error);
    visit("errorValidation", r.errorValidation);
    visit("PredictionDiagnostics", r.PredictionDiagnostics);
}

// The double members of one class model, in file order (before its two fields).
template <typename ClassModel, typename Visit>
void forEachClassMatrix(ClassModel& c, Visit&& visit)
{
    // The quoted names go to the two writers and to the reader alike. They belong to the file
    // format and keep their spelling even if a member is renamed. The class rows in vClass are
    // unsigned and need a conversion, so the callers handle them after this list.
    visit("mTrainScores", c.mTrainScores);
    visit("vTrainClassLable", c.vTrainClassLable);
    visit("vClassLable", c.vClassLable);
    visit("mStaticsOfEveryClass", c.mStaticsOfEveryClass);
    visit("mCentOfEachClass", c.mCentOfEachClass);
    visit("mDistanceInterClass", c.mDistanceInterClass);
    visit("mDistanceToEveryClass", c.mDistanceToEveryClass);
    visit("vCalculatedClassLable", c.vCalculatedClassLable);
    visit("mMinvOfEachClass", c.mMinvOfEachClass);
}

// Class rows go to the file as unsigned matrices.
arma::field<arma::Mat<arma::uword>> classRowsToFile(const arma::field<arma::Col<unsigned int>>& rows)
{
    // The field keeps its shape, so entry i still belongs to the same class after the conversion.
    // Each column of n rows becomes an n x 1 matrix.
    arma::field<arma::Mat<arma::uword>> out(rows.n_rows, rows.n_cols);
    for (arma::uword i = 0; i < rows.n_elem; ++i)
        out(i) = arma::conv_to<arma::Mat<arma::uword>>::from(rows(i));
    return out;
}

// A stored class-row list that is not a column reads as empty.
arma::field<arma::Col<unsigned int>> classRowsFromFile(const arma::field<arma::Mat<arma::uword>>& stored)
{
    arma::field<arma::Col<unsigned int>> out(stored.n_rows, stored.n_cols);
    // A 4 x 1 matrix comes back as a column of four rows, and an empty matrix as an empty column.
    // A 2 x 3 matrix is left out, since vectorise would join its columns into six rows that look
    // valid. The skipped entry stays in its place as an empty column, so the later classes keep
    // their index.
    for (arma::uword i = 0; i < stored.n_elem; ++i)
        if (stored(i).n_cols <= 1)
            out(i) = arma::conv_to<arma::Col<unsigned int>>::from(arma::vectorise(stored(i)));
    return out;
}

// Misclassification share of a class model, which the file does not keep.
double errorRateOf(const VLT::PCAMD::PCAMD_Scores_NoCV& c)
{
    // This covers a class model that was never filled and one whose label lists were stored with
    // different lengths. It also keeps the division below from having a zero divisor.
    if (c.vTrainClassLable.n_elem == 0 || c.vTrainClassLable.n_elem != c.vCalculatedClassLable.n_elem)
        return 0.0;
    // The comparison gives 1 for each sample whose two labels differ. With training labels 1, 1,
    // 2, 2 and calculated labels 1, 2, 2, 2 the sum is 1 and the rate is 1 / 4 = 0.25. Both sides
    // are cast first, as an integer division would give 0 here.
    return double(arma::accu(c.vTrainClassLable != c.vCalculatedClassLable)) / double(c.vTrainClassLable.n_elem);
}

// A missing attribute gives an empty string, and toInt turns that, like other non-numeric text,
// into 0. Callers cannot tell a stored 0 from an absent value.
int intAttribute(const QDomElement& e, const char* name)
{
    return e.attribute(QString::fromLatin1(name)).toInt();
}
} // namespace

void NodeModelPCAMD::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    // The bases write into the same parent element first, and the record follows as one more child
    // of it.
    NodeModelXY::Save2XML_Content(doc, element);
    QDomElement e = doc.createElement(kElement);
    element.appendChild(e);
    const VLT::PCAMD::PCAMD_Model& r = m_model;
    // The enums are stored by their numeric value. Renumbering an enumerator would change the
    // meaning of project files already written. The casts also settle which of the numeric
    // setAttribute overloads is called.
    e.setAttribute(QStringLiteral("CenterMethod"), qlonglong(r.CenterMethod));
    e.setAttribute(QStringLiteral("ScaleMethod"), qlonglong(r.ScaleMethod));
    e.setAttribute(QStringLiteral("CVType"), qlonglong(r.CVType));
    e.setAttribute(QStringLiteral("KFold"), qlonglong(r.KFold));
    e.setAttribute(QStringLiteral("StartSample"), qlonglong(r.StartSample));
    e.setAttribute(QStringLiteral("MaxPC"), qlonglong(r.MaxPC));
    e.setAttribute(QStringLiteral("Algorithm"), qlonglong(r.Algorithm));
    e.setAttribute(QStringLiteral("bTEqualXP"), qlonglong(r.bTEqualXP ? 1 : 0));
    XMLIO::Save2XML_Mat<arma::uword>(doc, e, toFile(r.cvIndex), QStringLiteral("cvIndex"));
    XMLIO::Save2XML_Mat<arma::uword>(doc, e, toFile(r.optLV), QStringLiteral("optLV"));
    forEachRecordMatrix(r, DomWriter{doc, e});
    // A DOM element takes attributes at any time, so this one may follow the children. The stream
    // writer in Save3XML_Content has no such freedom.
    e.setAttribute(QStringLiteral("errorValidationMin"), r.errorValidationMin);

    QDomElement list = doc.createElement(kClassModels);
    e.appendChild(list);
    // The reader sizes its vector from this count and does not count the child elements, so the
    // two must agree.
    list.setAttribute(kClassModelCount, qulonglong(r.vPCAMD_scores_nocv_Vec.size()));
    for (std::size_t i = 0; i < r.vPCAMD_scores_nocv_Vec.size(); ++i) {
        const VLT::PCAMD::PCAMD_Scores_NoCV& c = r.vPCAMD_scores_nocv_Vec[i];
        QDomElement item = doc.createElement(kClassModelPrefix + QString::number(i));
        list.appendChild(item);
        forEachClassMatrix(c, DomWriter{doc, item});
        XMLIO::Save2XML_Field<arma::Mat<arma::uword>>(doc, item, classRowsToFile(c.vClass), QStringLiteral("vClass"));
    }
}

void NodeModelPCAMD::ReadFromXML_Content(QDomElement& element)
{
    NodeModelXY::ReadFromXML_Content(element);
    const QDomElement e = element.firstChildElement(kElement);
    // Without the element the node keeps the record it already has. Only the content of the bases
    // has been read by then.
    if (e.isNull())
        return;
    // Reading fills a fresh record that replaces the old one as a whole at the end. No matrix or
    // class model of the previous record can survive beside the new values.
    VLT::PCAMD::PCAMD_Model r;
    r.CenterMethod = VLT::CDataPretreat::CenterMethod(intAttribute(e, "CenterMethod"));
    r.ScaleMethod = VLT::CDataPretreat::ScaleMethod(intAttribute(e, "ScaleMethod"));
    r.CVType = VLT::CV_Type(intAttribute(e, "CVType"));
    r.KFold = intAttribute(e, "KFold");
    r.StartSample = intAttribute(e, "StartSample");
    r.MaxPC = intAttribute(e, "MaxPC");
    r.Algorithm = VLT::PCA::PCA_Algorithm(intAttribute(e, "Algorithm"));
    r.bTEqualXP = intAttribute(e, "bTEqualXP") != 0;
    arma::Mat<arma::uword> stored;
    XMLIO::ReadXML_Mat<arma::uword>(e, stored, QStringLiteral("cvIndex"));
    // An index stored with more than one column is not a list of folds per sample and reads as
    // empty. Up to one column, vectorise gives the column that conv_to then narrows to unsigned
    // int.
    r.cvIndex = stored.n_cols <= 1 ? arma::conv_to<arma::Col<unsigned int>>::from(arma::vectorise(stored))
                                   : arma::Col<unsigned int>();
    XMLIO::ReadXML_Mat<arma::uword>(e, stored, QStringLiteral("optLV"));
    r.optLV = arma::conv_to<arma::Mat<unsigned int>>::from(stored);
    forEachRecordMatrix(r, DomReader{e});
    r.errorValidationMin = e.attribute(QStringLiteral("errorValidationMin")).toDouble();

    const QDomElement list = e.firstChildElement(kClassModels);
    // A missing, negative or non-numeric count reads as no class models.
    const int count = list.isNull() ? 0 : std::max(0, list.attribute(kClassModelCount).toInt());
    // All entries exist before the loop starts, so an entry whose element is missing stays default
    // constructed and the others keep their position. With a count of 3 and no element 1, entries
    // 0 and 2 are still filled from their own elements.
    r.vPCAMD_scores_nocv_Vec.resize(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const QDomElement item = list.firstChildElement(kClassModelPrefix + QString::number(i));
        if (item.isNull())
            continue;
        VLT::PCAMD::PCAMD_Scores_NoCV& c = r.vPCAMD_scores_nocv_Vec[std::size_t(i)];
        forEachClassMatrix(c, DomReader{item});
        arma::field<arma::Mat<arma::uword>> rows;
        XMLIO::ReadXML_Field<arma::Mat<arma::uword>>(item, rows, QStringLiteral("vClass"));
        c.vClass = classRowsFromFile(rows);
        // The rate comes from the two label lists, so it has to be computed after
        // forEachClassMatrix has read them.
        c.errorRate = errorRateOf(c);
    }
    m_model = std::move(r);
}

void NodeModelPCAMD::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeModelXY::Save3XML_Content(writer);
    const VLT::PCAMD::PCAMD_Model& r = m_model;
    writer.writeStartElement(kElement);
    // QXmlStreamWriter accepts attributes only between writeStartElement and the first content of
    // the element. All scalars, errorValidationMin included, are therefore written before the
    // first matrix.
    writer.writeAttribute(QStringLiteral("CenterMethod"), QString::number(int(r.CenterMethod)));
    writer.writeAttribute(QStringLiteral("ScaleMethod"), QString::number(int(r.ScaleMethod)));
    writer.writeAttribute(QStringLiteral("CVType"), QString::number(int(r.CVType)));
    writer.writeAttribute(QStringLiteral("KFold"), QString::number(r.KFold));
    writer.writeAttribute(QStringLiteral("StartSample"), QString::number(r.StartSample));
    writer.writeAttribute(QStringLiteral("MaxPC"), QString::number(r.MaxPC));
    writer.writeAttribute(QStringLiteral("Algorithm"), QString::number(int(r.Algorithm)));
    writer.writeAttribute(QStringLiteral("bTEqualXP"), r.bTEqualXP ? QStringLiteral("1") : QStringLiteral("0"));
    writer.writeAttribute(QStringLiteral("errorValidationMin"), QString::number(r.errorValidationMin, 'g', 6));
    XMLIO::Save3XML_Mat<arma::uword>(writer, toFile(r.cvIndex), QStringLiteral("cvIndex"));
    XMLIO::Save3XML_Mat<arma::uword>(writer, toFile(r.optLV), QStringLiteral("optLV"));
    forEachRecordMatrix(r, StreamWriter{writer});
    writer.writeStartElement(kClassModels);
    writer.writeAttribute(kClassModelCount, QString::number(qulonglong(r.vPCAMD_scores_nocv_Vec.size())));
    for (std::size_t i = 0; i < r.vPCAMD_scores_nocv_Vec.size(); ++i) {
        const VLT::PCAMD::PCAMD_Scores_NoCV& c = r.vPCAMD_scores_nocv_Vec[i];
        writer.writeStartElement(kClassModelPrefix + QString::number(i));
        forEachClassMatrix(c, StreamWriter{writer});
        XMLIO::Save3XML_Field<arma::Mat<arma::uword>>(writer, classRowsToFile(c.vClass), QStringLiteral("vClass"));
        writer.writeEndElement();
    }
    // The first call closes the list of class models, the second the record. Each start element
    // needs its own end, or whatever is written next would land inside this record.
    writer.writeEndElement();
    writer.writeEndElement();
}

} // namespace Interfaces
} // namespace VLT
