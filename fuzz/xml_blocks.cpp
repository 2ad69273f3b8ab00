// Every block reader of the project XML on one element. The input up to its
// first NUL byte is the XML; the whole input is the file its blocks point into.
// An odd first byte reads it as the old all-XML form.
#include "FuzzInput.h"

#include "core/ProjectFileState.h"
#include "io/XMLIO.h"
#include "io/XmlDepth.h"

#include <libsvm/svm.h>

#include <exception>

using namespace VLT::Interfaces;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput::ensureApplication();
    // The first byte is read below to choose the version, so an empty input has to leave here.
    if (size == 0)
        return 0;
    const QByteArray all = FuzzInput::bytes(data, size);
    // Without a NUL the whole input is the XML, since indexOf then gives -1.
    const QByteArray xml = all.left(all.indexOf('\0') < 0 ? all.size() : all.indexOf('\0'));
    QDomDocument doc;
    if (!XmlDepth::withinLimits(xml) || !doc.setContent(xml))
        return 0;
    QFile file(FuzzInput::toFile(data, size, ".blocks"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // The byte that chooses the form is also the first byte of the XML. A document that opens with
    // '<' (0x3C, even) is read as 3.1.0; one that opens with a tab (0x09, odd) is read as 1.1.0.
    g_Veltrane_Version = (data[0] & 1) ? QStringLiteral("1.1.0") : QStringLiteral("3.1.0");
    // The global borrows a local file, which has to stay open while the block readers run.
    ptr_globleMatrixRFile = &file;
    const QDomElement e = doc.documentElement();
    // An exception from one reader skips those after it. C strings and standard exceptions both
    // count as rejected input, and control then goes on to the reset below.
    try {
        arma::mat m;
        XMLIO::ReadXML_Mat(e, m, QStringLiteral("M"));
        arma::Mat<arma::uword> u;
        XMLIO::ReadXML_Mat(e, u, QStringLiteral("U"));
        arma::cube c;
        XMLIO::ReadXML_Cube(e, c, QStringLiteral("C"));
        arma::field<arma::mat> f;
        XMLIO::ReadXML_Field(e, f, QStringLiteral("F"));
        arma::sp_mat s;
        XMLIO::ReadXML_SpMat(e, s, QStringLiteral("S"));
        QStringList guids, list;
        XMLIO::ReadXML_GUIDList(e, guids, QStringLiteral("G"));
        QVector<QStringList> names, lists;
        XMLIO::ReadXML_RowColNames(e, names, QStringLiteral("N"));
        XMLIO::ReadXML_QStringList(e, list, QStringLiteral("L"));
        XMLIO::ReadXML_QVectorQStringList(e, lists, QStringLiteral("LL"));
        QVector<QString> strings;
        XMLIO::ReadXML_QVectorQString(e, strings, QStringLiteral("VS"));
        QMap<QString, QString> map;
        XMLIO::ReadXML_QMapQStringQString(e, map, QStringLiteral("MAP"));
        QVector<QMap<QString, QString>> maps;
        XMLIO::ReadXML_QVectorQMap(e, maps, QStringLiteral("MAPS"));
        QVector<qint32> longs, ints;
        XMLIO::ReadXML_QVectorLong(e, longs, QStringLiteral("VL"));
        XMLIO::ReadXML_QVectorInt(e, ints, QStringLiteral("VI"));
        QVector<double> doubles;
        XMLIO::ReadXML_QVectordouble(e, doubles, QStringLiteral("VD"));
        QColor color;
        XMLIO::ReadXML_QColor(e, color, QStringLiteral("COL"));
        QPolygonF polygon;
        XMLIO::ReadXML_QPolygonF(e, polygon, QStringLiteral("P"));
        svm_model* model = nullptr;
        XMLIO::ReadXML_SVM(e, model, QStringLiteral("SVM"));
        // The pointer stays null when no model was built; otherwise the model is released by
        // libsvm's own function, which frees its contents as well as the structure.
        if (model)
            svm_free_and_destroy_model(&model);
    } catch (const char*) {
    } catch (const std::exception&) {
    }
    // Reached after a caught exception too, so the next input does not start with a pointer to a
    // file that is gone.
    ptr_globleMatrixRFile = nullptr;
    return 0;
}
