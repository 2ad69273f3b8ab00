/*
 * Checks that libsvm models survive XMLIO with their arrays bit for bit and predict as before, in
 * the binary-file form and in the stream form that is read under version 1.1.0. Trained builds a
 * small model from fixed points, a test saves it, and ModelHolder owns what is read back until
 * expectSameModel or svm_predict has compared the two. The trained model's support vectors point
 * into Trained's rows, so that object has to outlive each use of its model. The last test edits
 * copies of a saved tree and expects every inconsistency to be refused with no model returned.
 */
#include "FileSession.h"

#include "io/XMLIO.h"

#include <QXmlStreamWriter>

#include <gtest/gtest.h>

#include <libsvm/svm.h>

#include <functional>
#include <memory>

using VLT::Interfaces::XMLIO;
using namespace VltTest;

namespace {

// Swallows libsvm's training output, which would otherwise fill the test log.
void quiet(const char*) {}

// A small trained three-class model with probability information, and the
// training data its rows point into.
struct Trained
{
    // One node array per sample, each ended by index -1. svm_train copies only pointers to these
    // nodes into the model, so the rows must stay unchanged and alive as long as the model does.
    std::vector<std::vector<svm_node>> rows;
    std::vector<svm_node*> x;
    std::vector<double> y;
    svm_problem prob{};
    svm_parameter param{};
    svm_model* model = nullptr;

    explicit Trained(int kernel = RBF)
    {
        svm_set_print_string_function(&quiet);
        const double pts[][2] = {{0, 0}, {0, 1}, {1, 0}, {5, 5}, {5, 6}, {6, 5}, {0, 9}, {1, 9}, {0, 8}, {2, 2}};
        const double cls[] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 1};
        for (int i = 0; i < 10; ++i) {
            // These short rows are placeholders for the precomputed kernel; the Gram loop further
            // down replaces them before training.
            if (kernel == PRECOMPUTED)
                rows.push_back({{0, double(i + 1)}, {-1, 0}});
            else
                rows.push_back({{1, pts[i][0]}, {2, pts[i][1]}, {-1, 0}});
            y.push_back(cls[i]);
        }
        // Pointers are taken only once all rows exist, because adding to a row could move its
        // nodes.
        for (auto& r : rows)
            x.push_back(r.data());
        prob.l = 10;
        prob.x = x.data();
        prob.y = y.data();
        param.svm_type = C_SVC;
        param.kernel_type = kernel;
        // Has more than six significant digits, so a save that rounds shows up as a different
        // gamma.
        param.gamma = 0.0123456789;
        param.C = 10;
        param.eps = 1e-3;
        param.cache_size = 10;
        param.shrinking = 1;
        param.probability = kernel == PRECOMPUTED ? 0 : 1;
        if (kernel == PRECOMPUTED) {
            // Gram matrix rows for a linear kernel: x_i . x_j.
            for (int i = 0; i < 10; ++i) {
                // libsvm expects a precomputed row to begin with index 0 and the sample's number
                // counted from 1, followed by its kernel value with each sample. For samples 5 and
                // 4, (5, 6) and (5, 5), that value is 25 + 30 = 55.
                std::vector<svm_node> r = {{0, double(i + 1)}};
                for (int j = 0; j < 10; ++j)
                    r.push_back({j + 1, pts[i][0] * pts[j][0] + pts[i][1] * pts[j][1]});
                r.push_back({-1, 0});
                rows[size_t(i)] = r;
                // Assigning the longer row can reallocate its nodes, so the pointer prob.x sees
                // has to be taken again.
                x[size_t(i)] = rows[size_t(i)].data();
            }
        }
        model = svm_train(&prob, &param);
    }
    // Runs before the members are destroyed, so the rows still exist while the model is freed.
    ~Trained() { svm_free_and_destroy_model(&model); }
};

bool sameDoubles(const double* a, const double* b, int n)
{
    // Two null arrays count as equal and a single null as different, which covers optional arrays
    // such as probA. The caller must know that both hold n entries.
    return (a == nullptr) == (b == nullptr) && (!a || std::memcmp(a, b, size_t(n) * sizeof(double)) == 0);
}

bool sameInts(const int* a, const int* b, int n)
{
    return (a == nullptr) == (b == nullptr) && (!a || std::memcmp(a, b, size_t(n) * sizeof(int)) == 0);
}

void expectSameModel(const svm_model& a, const svm_model& b)
{
    EXPECT_EQ(a.param.svm_type, b.param.svm_type);
    EXPECT_EQ(a.param.kernel_type, b.param.kernel_type);
    EXPECT_EQ(a.param.gamma, b.param.gamma);
    EXPECT_EQ(a.param.C, b.param.C);
    // Asserted rather than expected, since the array lengths below come from these two counts and
    // a mismatch would read past an end.
    ASSERT_EQ(a.nr_class, b.nr_class);
    ASSERT_EQ(a.l, b.l);
    // One entry per pair of classes: three classes give 3 * 2 / 2 = 3 values in rho, probA and
    // probB, and k - 1 = 2 coefficient rows.
    const int k = a.nr_class, pairs = k * (k - 1) / 2;
    for (int j = 0; j < k - 1; ++j)
        EXPECT_TRUE(sameDoubles(a.sv_coef[j], b.sv_coef[j], a.l));
    EXPECT_TRUE(sameDoubles(a.rho, b.rho, pairs));
    EXPECT_TRUE(sameDoubles(a.probA, b.probA, pairs));
    EXPECT_TRUE(sameDoubles(a.probB, b.probB, pairs));
    EXPECT_TRUE(sameInts(a.sv_indices, b.sv_indices, a.l));
    EXPECT_TRUE(sameInts(a.label, b.label, k));
    EXPECT_TRUE(sameInts(a.nSV, b.nSV, k));
    // Tells libsvm that the model owns its support vector nodes, unlike a freshly trained model,
    // whose nodes belong to the training data.
    EXPECT_EQ(b.free_sv, 1);
}

// Owns a model that was read back. libsvm's model cleanup leaves the two weight arrays alone, so
// they are freed here first, while the model can still be reached.
struct ModelHolder
{
    svm_model* m = nullptr;
    ~ModelHolder()
    {
        if (m) {
            std::free(m->param.weight_label);
            std::free(m->param.weight);
            svm_free_and_destroy_model(&m);
        }
    }
};

} // namespace

TEST(XMLIOSvm, SavedModelReadsBackExactlyAndPredictsAlike)
{
    Trained t;
    ASSERT_NE(t.model, nullptr);
    QDomDocument doc;
    QDomElement root = newRoot(doc);
    QByteArray file;
    {
        WriteSession w;
        XMLIO::Save2XML_SVM(doc, root, *t.model, "LibSVM_Model");
        XMLIO::Save2XML_SVM(doc, root, *t.model, "");
        file = w.bytes();
    }
    // Two saves but one child: the empty name adds nothing.
    ASSERT_EQ(root.childNodes().size(), 1);
    const QDomElement e = root.firstChildElement("LibSVM_Model");
    EXPECT_EQ(e.attribute("nr_class"), "3");
    EXPECT_EQ(e.firstChildElement("sv_coef").attribute("num"), "2");
    EXPECT_EQ(e.firstChildElement("rho").attribute("Length"), "24");
    // No class weights were set, so the block is empty and has to read back as a null pointer.
    EXPECT_EQ(e.firstChildElement("param").firstChildElement("weight").attribute("Length"), "0");
    // Every row holds two features and the terminator.
    const QDomElement sv = e.firstChildElement("SV");
    EXPECT_EQ(sv.attribute("elements").toInt(), 3 * t.model->l);
    const QDomElement row1 = sv.firstChildElement("SV_1");
    EXPECT_EQ(row1.attribute("num"), "3");
    const int idxStart = row1.firstChildElement("index").attribute("Start").toInt();
    // Indices take 4 bytes each, so offset 8 is the third one, the terminator after features 1 and
    // 2.
    EXPECT_EQ(file.mid(idxStart + 8, 4), rawBytes(std::vector<qint32>{-1}));

    ReadSession r(file);
    ModelHolder back;
    XMLIO::ReadXML_SVM(root, back.m, "LibSVM_Model");
    ASSERT_NE(back.m, nullptr);
    expectSameModel(*t.model, *back.m);
    EXPECT_EQ(back.m->param.weight_label, nullptr);
    for (int i = 0; i < t.model->l; ++i)
        for (int n = 0; n < 3; ++n) {
            EXPECT_EQ(back.m->SV[i][n].index, t.model->SV[i][n].index);
            EXPECT_EQ(back.m->SV[i][n].value, t.model->SV[i][n].value);
        }
    for (const auto& row : t.rows)
        EXPECT_EQ(svm_predict(back.m, row.data()), svm_predict(t.model, row.data()));

    // Reading a missing key releases the held model and leaves null.
    XMLIO::ReadXML_SVM(root, back.m, "Missing");
    EXPECT_EQ(back.m, nullptr);
}

TEST(XMLIOSvm, PrecomputedKernelRowsCarryOnlyTheirIndex)
{
    Trained t(PRECOMPUTED);
    ASSERT_NE(t.model, nullptr);
    QDomDocument doc;
    QDomElement root = newRoot(doc);
    QByteArray file;
    {
        WriteSession w;
        XMLIO::Save2XML_SVM(doc, root, *t.model, "M");
        file = w.bytes();
    }
    const QDomElement row1 = root.firstChildElement("M").firstChildElement("SV").firstChildElement("SV_1");
    // The sample number is enough: libsvm uses it to look up the kernel value in the row being
    // predicted, so the support vector's own kernel values are not stored.
    EXPECT_EQ(row1.attribute("value").toInt(), int(t.model->SV[0][0].value));
    EXPECT_TRUE(row1.firstChildElement().isNull());
    ReadSession r(file);
    ModelHolder back;
    XMLIO::ReadXML_SVM(root, back.m, "M");
    ASSERT_NE(back.m, nullptr);
    for (int i = 0; i < t.model->l; ++i)
        EXPECT_EQ(back.m->SV[i][0].value, t.model->SV[i][0].value);
    for (const auto& row : t.rows)
        EXPECT_EQ(svm_predict(back.m, row.data()), svm_predict(t.model, row.data()));
}

TEST(XMLIOSvm, StreamFormReadsAsOldInlineForm)
{
    Trained t;
    QByteArray xml;
    {
        QXmlStreamWriter w(&xml);
        w.writeStartElement("N");
        XMLIO::Save3XML_SVM(w, *t.model, "M");
        XMLIO::Save3XML_SVM(w, *t.model, "");
        w.writeEndElement();
    }
    // The stream form writes gamma with six significant digits, so 0.0123456789 becomes 0.0123457.
    EXPECT_TRUE(xml.contains("gamma=\"0.0123457\""));
    EXPECT_TRUE(xml.contains("<M nr_class=\"3\""));
    VersionGuard v("1.1.0");
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(xml));
    ModelHolder back;
    XMLIO::ReadXML_SVM(doc.documentElement(), back.m, "M");
    ASSERT_NE(back.m, nullptr);
    EXPECT_EQ(back.m->param.gamma, 0.0123457);
    // Puts the exact gamma back, as the comparison below allows no rounding and the other fields
    // are still to be checked.
    back.m->param.gamma = t.model->param.gamma;
    expectSameModel(*t.model, *back.m);
}

// Counts that disagree with the arrays give no model and the read error.
TEST(XMLIOSvm, InconsistentModelsAreRefused)
{
    Trained t;
    QDomDocument doc;
    QDomElement root = newRoot(doc);
    QByteArray file;
    {
        WriteSession w;
        XMLIO::Save2XML_SVM(doc, root, *t.model, "M");
        file = w.bytes();
    }
    const QDomElement orig = root.firstChildElement("M");
    using Edit = std::function<void(QDomElement&)>;
    // Walks a slash-separated path of tags. QDomElement is a handle to a shared node, so changing
    // the returned element changes the tree.
    auto child = [](QDomElement e, const char* path) {
        for (const QString& part : QString(path).split('/'))
            e = e.firstChildElement(part);
        return e;
    };
    // Each edit breaks one relation between counts, blocks and rows. Four classes, for example,
    // need three coefficient rows where two are stored, and a rho of 8 bytes holds one value
    // instead of three.
    const std::vector<std::pair<const char*, Edit>> edits = {
        {"total_SV above SV count", [](QDomElement& e) { e.setAttribute("total_SV", e.attribute("total_SV").toInt() + 1); }},
        {"more classes than coefficient rows", [](QDomElement& e) { e.setAttribute("nr_class", 4); }},
        {"row count beyond elements", [&](QDomElement& e) { child(e, "SV/SV_1").setAttribute("num", 50); }},
        {"elements disagree", [&](QDomElement& e) { child(e, "SV").setAttribute("elements", 2); }},
        {"short rho", [&](QDomElement& e) { child(e, "rho").setAttribute("Length", 8); }},
        {"block beyond file", [&](QDomElement& e) { child(e, "label").setAttribute("Start", 1 << 30); }},
        {"missing row", [&](QDomElement& e) { child(e, "SV").removeChild(child(e, "SV/SV_2")); }},
        {"missing terminator", [&](QDomElement& e) {
             // All counts are lowered together, so sizes still agree and only the lost -1 can give
             // the row away. Without it libsvm would walk past the end of the row.
             QDomElement row = child(e, "SV/SV_1");
             row.setAttribute("num", 2);
             child(e, "SV/SV_1/index").setAttribute("Length", 8);
             child(e, "SV/SV_1/value").setAttribute("Length", 16);
             child(e, "SV").setAttribute("elements", child(e, "SV").attribute("elements").toInt() - 1);
         }},
        {"classifier without nSV", [&](QDomElement& e) { e.removeChild(child(e, "nSV")); }},
    };
    ReadSession r(file);
    for (const auto& edit : edits) {
        QDomDocument d2;
        QDomElement r2 = newRoot(d2);
        QDomElement copy = orig.cloneNode(true).toElement();
        r2.appendChild(copy);
        // Works after the append because copy still refers to the node now inside r2; the deep
        // clone keeps orig intact for the next edit.
        edit.second(copy);
        ModelHolder back;
        EXPECT_EQ(thrownText([&] { XMLIO::ReadXML_SVM(r2, back.m, "M"); }), "read matrix from file failed")
            << edit.first;
        EXPECT_EQ(back.m, nullptr) << edit.first;
    }
}
