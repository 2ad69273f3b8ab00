// A component model holds at most min(samples - 1, variables - 1)
// components. Where fewer were built than the command asked for, the run says
// so and why, as a warning of the run and in the model's information: one
// rule for PCA, PCR, PLS, PLS-DA, PLS2, PLS2-DA, OPLS and OPLS-DA.
#include "commands/NodeCommandModelOPLS.h"
#include "commands/NodeCommandModelOPLSDA.h"
#include "commands/NodeCommandModelPCA.h"
#include "commands/NodeCommandModelPCR.h"
#include "commands/NodeCommandModelPLS.h"
#include "commands/NodeCommandModelPLS2.h"
#include "commands/NodeCommandModelPLSDA.h"
#include "core/Msg.h"
#include "matrix/NodeMatrix.h"
#include "models/NodeModelOPLS.h"
#include "models/NodeModelOPLSDA.h"
#include "models/NodeModelPCA.h"
#include "models/NodeModelPCR.h"
#include "models/NodeModelPLS.h"
#include "models/NodeModelPLS2.h"
#include "models/NodeModelPLS2DA.h"
#include "models/NodeModelPLSDA.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QSharedPointer>
#include <QUuid>

#include <cmath>
#include <functional>
#include <memory>

using namespace VLT::Interfaces;

namespace {

// With 40 samples and 10 variables the limit is min(39, 9) = 9, so here the variables set it, not
// the samples.
constexpr arma::uword kSamples = 40;
constexpr arma::uword kVariables = 10;

QString guid() { return QUuid::createUuid().toString(); }

// 40 samples of 10 variables of full rank; a response, a second one, two
// classes and three classes.
class Table : public NodeMatrix
{
public:
    // values() is static because it supplies the argument of the base constructor, before this
    // object's own part exists.
    Table() : NodeMatrix(QStringLiteral("Ten variables"), values(), true, true)
    {
        const arma::mat& x = *getMat();
        // An exact linear combination of the ten variables, with weights rising evenly from 1 to
        // 2.
        arma::vec y = x * arma::linspace<arma::vec>(1, 2, kVariables);
        arma::vec two(kSamples), three(kSamples);
        for (arma::uword i = 0; i < kSamples; ++i) {
            // Code 2 is given strictly above the median and code 1 otherwise, so a value equal to
            // the median falls in class 1.
            two(i) = y(i) > arma::median(y) ? 2 : 1;
            // The codes cycle 1, 2, 3 along the samples, which gives groups of 14, 13 and 13.
            three(i) = double(1 + i % 3);
        }
        // The columns must stand in the order of the titles below, because the runs pick their
        // responses by title.
        Y = arma::join_rows(arma::join_rows(y, x.col(0) - x.col(3)), arma::join_rows(two, three));
        Y_Titles = {"y", "y2", "Class", "Group"};
        for (int k = 0; k < 4; ++k)
            Y_colGUIDs << guid();
    }
    // Computed by formula rather than drawn at random, so each run sees the same numbers. For i =
    // 1, j = 2 the element is sin(0.37 * 2 * 4) + 0.01 * (13 % 7), that is sin(2.96) + 0.06.
    static arma::mat values()
    {
        arma::mat x(kSamples, kVariables);
        for (arma::uword i = 0; i < kSamples; ++i)
            for (arma::uword j = 0; j < kVariables; ++j)
                x(i, j) = std::sin(0.37 * double((i + 1) * (j + 2))) + 0.01 * double((3 * i + 5 * j) % 7);
        return x;
    }
};

// Sample i goes to fold i % 5, eight samples to a fold. The commands below pass 5 as a number of
// their own, so the two have to be changed together.
arma::Col<unsigned int> folds()
{
    arma::Col<unsigned int> f(kSamples);
    for (arma::uword i = 0; i < kSamples; ++i)
        f(i) = unsigned(i % 5);
    return f;
}

// Model has to be named by the caller, while Command is deduced. The result is handed out as
// NodeBase so that the different families fit one Make signature.
template <class Model, class Command>
std::unique_ptr<NodeBase> modelWith(std::unique_ptr<Command> command)
{
    auto model = std::make_unique<Model>(QStringLiteral("model"));
    model->PushBackChildNode(command.release());
    return model;
}

using Make = std::function<std::unique_ptr<NodeBase>(int asked)>;
using Run = std::function<int(NodeBase& model, NodeMatrix& data)>;

// A run of an XY model on the named responses.
template <class Model>
Run xyRun(QStringList yNames)
{
    // yNames is captured by value because the returned function is called after xyRun has ended.
    // The cast below is unchecked, so a Run may only be given a model of the class it was made
    // for.
    return [yNames](NodeBase& model, NodeMatrix& data) {
        VLT_VeltraneDLL_Control_Data control;
        return static_cast<Model&>(model).Apply2Matrix(&data, nullptr, nullptr, nullptr, nullptr, yNames, control);
    };
}

// Ties a family's make to the run that casts to the same model class; the two must not be mixed
// between entries.
struct Kind
{
    const char* name;
    Make make;
    Run run;
};

// The position of an entry matters: the second test takes the PLS-DA maker as kinds()[1], so new
// families belong at the end.
std::vector<Kind> kinds()
{
    using namespace VLT;
    // The makers copy these two values through [=], as they are called after this function has
    // returned.
    const auto centre = CDataPretreat::Center_Mean;
    const auto scale = CDataPretreat::Scale_None;
    return {
        {"PLS",
         [=](int a) {
             auto c = std::make_unique<NodeCommandModelPLS>();
             c->setParm(PLS1::PLS_NIPALS, CV_Custom, CV_Y_Original, 5, a, 1, folds(), arma::rowvec(), arma::rowvec(), centre, scale);
             return modelWith<NodeModelPLS>(std::move(c));
         },
         xyRun<NodeModelPLS>({"y"})},
        {"PLS-DA",
         [=](int a) {
             auto c = std::make_unique<NodeCommandModelPLSDA>();
             // The discriminant commands take one row vector fewer than the regression commands
             // beside them.
             c->setParm(PLS1::PLS_NIPALS, CV_Custom, CV_Y_Original, 5, a, 1, folds(), arma::rowvec(), centre, scale);
             return modelWith<NodeModelPLSDA>(std::move(c));
         },
         xyRun<NodeModelPLSDA>({"Class"})},
        {"PCR",
         [=](int a) {
             auto c = std::make_unique<NodeCommandModelPCR>();
             c->setParm(PCR1::PCR_SVD, CV_Custom, CV_Y_Original, 5, a, 1, folds(), arma::rowvec(), arma::rowvec(), centre, scale);
             return modelWith<NodeModelPCR>(std::move(c));
         },
         xyRun<NodeModelPCR>({"y"})},
        {"OPLS",
         [=](int a) {
             auto c = std::make_unique<NodeCommandModelOPLS>();
             c->setParm(PLS1::PLS_NIPALS, CV_Custom, CV_Y_Original, 5, a, 1, folds(), arma::rowvec(), arma::rowvec(), centre, scale);
             return modelWith<NodeModelOPLS>(std::move(c));
         },
         xyRun<NodeModelOPLS>({"y"})},
        {"OPLS-DA",
         [=](int a) {
             auto c = std::make_unique<NodeCommandModelOPLSDA>();
             c->setParm(PLS1::PLS_NIPALS, CV_Custom, CV_Y_Original, 5, a, 1, folds(), arma::rowvec(), centre, scale);
             return modelWith<NodeModelOPLSDA>(std::move(c));
         },
         xyRun<NodeModelOPLSDA>({"Class"})},
        {"PLS2",
         [=](int a) {
             auto c = std::make_unique<NodeCommandModelPLS2>();
             c->setParm(PLS2::PLS_NIPALS, CV_Custom, CV_Y_Original, 5, a, 1, folds(), arma::rowvec(), arma::rowvec(), centre, scale);
             return modelWith<NodeModelPLS2>(std::move(c));
         },
         xyRun<NodeModelPLS2>({"y", "y2"})},
        {"PLS2-DA",
         [=](int a) {
             auto c = std::make_unique<NodeCommandModelPLS2DA>();
             c->setParm(PLS2::PLS_NIPALS, CV_Custom, CV_Y_Original, 5, a, 1, folds(), arma::rowvec(), centre, scale);
             return modelWith<NodeModelPLS2DA>(std::move(c));
         },
         xyRun<NodeModelPLS2DA>({"Group"})},
        {"PCA",
         [=](int a) {
             auto c = std::make_unique<NodeCommandModelPCA>();
             // The order of arguments differs from the other commands: the folds come second and
             // the number of components asked for third.
             c->setParm(arma::Row<double>(), folds(), a, CV_Custom, 5, 1, PCA::PCA_NIPALS, centre, scale);
             return modelWith<NodeModelPCA>(std::move(c));
         },
         [](NodeBase& model, NodeMatrix& data) {
             // PCA has no responses, so its Apply2Matrix lacks the list of names and xyRun cannot
             // serve it.
             VLT_VeltraneDLL_Control_Data control;
             return static_cast<NodeModelPCA&>(model).Apply2Matrix(&data, nullptr, nullptr, nullptr, nullptr,
                                                                   control);
         }},
    };
}

} // namespace

TEST(ComponentCount, AModelOfFewerComponentsThanAskedSaysSoAndWhy)
{
    const QString note = QStringLiteral("10 components were asked for and 9 built: a model of 10 variables holds "
                                        "at most 9 components, one fewer than its variables.");
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        // One above the limit of 9, exactly on it, and well below it; only the first may bring a
        // note.
        for (int asked : {10, 9, 4}) {
            SCOPED_TRACE(asked);
            Table data;
            std::unique_ptr<NodeBase> model = kind.make(asked);
            QStringList warnings;
            // Declared after warnings, so it is destroyed first. That cuts the connection while
            // the list captured by reference still exists, and the model, which goes later, can no
            // longer reach the list.
            QObject context;
            // Other notes of a run (a NIPALS component at its iteration cap) may stand beside it.
            QObject::connect(model.get(), &NodeBase::reportMsg, &context, [&](QSharedPointer<Msg> m) {
                if (m->state == Msg::Warning && m->text.contains(QStringLiteral("were asked for")))
                    warnings << m->text;
            });
            ASSERT_EQ(kind.run(*model, data), 0);
            if (asked == 10) {
                // Comparing whole lists also fails when the same warning is reported twice.
                EXPECT_EQ(warnings, QStringList{note});
                EXPECT_TRUE(model->GetDescription().contains(note)) << model->GetDescription().toStdString();
            } else {
                // Asking for exactly 9 must stay silent as well, since nothing asked for is
                // lacking.
                EXPECT_EQ(warnings, QStringList{});
                EXPECT_FALSE(model->GetDescription().contains(QStringLiteral("were asked for")));
            }
        }
    }
}

// The reason follows the limit that holds; notes of one run stand one after
// the other, and a new run starts the information afresh.
TEST(ComponentCount, TheNoteNamesTheLimitThatHolds)
{
    // The arguments of componentCountNote and the text expected from them.
    struct Case { int asked; int built; long long samples; long long variables; const char* text; };
    // The limits are min(59, 9) = 9, set by the variables; min(7, 49) = 7, set by the samples; and
    // 9 from both for 10 x 10, where the variables are named. With 6 asked and 3 built the limit
    // of 9 is not reached, so the data are given as the reason. The last two cases built what was
    // asked and expect no text, even though 4 components of a 5 x 5 table are at the limit.
    const Case cases[] = {
        {10, 9, 60, 10, "10 components were asked for and 9 built: a model of 10 variables holds at most 9 "
                        "components, one fewer than its variables."},
        {12, 7, 8, 50, "12 components were asked for and 7 built: a model of 8 samples holds at most 7 "
                       "components, one fewer than its samples."},
        {10, 9, 10, 10, "10 components were asked for and 9 built: a model of 10 variables holds at most 9 "
                        "components, one fewer than its variables."},
        {6, 3, 60, 10, "6 components were asked for and 3 built: the data define no further component."},
        {9, 9, 60, 10, ""},
        {4, 4, 5, 5, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NodeModel::componentCountNote(c.asked, c.built, c.samples, c.variables), QString::fromLatin1(c.text))
            << c.asked << " " << c.built;

    // PLS-DA on three codes with ten components asked for: both notes.
    Table data;
    std::unique_ptr<NodeBase> model = kinds()[1].make(10);
    // The entry's own run uses the two-class response, so a run on "Group" with its codes 1, 2 and
    // 3 is made here. The run still succeeds, and the class codes are only noted in the
    // information.
    ASSERT_EQ(xyRun<NodeModelPLSDA>({"Group"})(*model, data), 0);
    const QString info = model->GetDescription();
    EXPECT_TRUE(info.contains(QStringLiteral("were asked for and 9 built"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("holds 3 class codes"))) << info.toStdString();
    auto* command = model->GetSubNode(NodeBase::NT_NodeCommandModelPLSDA, false);
    // Has to stop the test here, because the pointer is dereferenced next.
    ASSERT_NE(command, nullptr);
    // The same model and command are used again with 4 components and the two-class response, so
    // neither reason for a note holds any more. A note found after this run could only be left
    // over from the first.
    static_cast<NodeCommandModelPLSDA*>(command)->setParm(VLT::PLS1::PLS_NIPALS, VLT::CV_Custom, VLT::CV_Y_Original,
                                                          5, 4, 1, folds(), arma::rowvec(), VLT::CDataPretreat::Center_Mean,
                                                          VLT::CDataPretreat::Scale_None);
    ASSERT_EQ(xyRun<NodeModelPLSDA>({"Class"})(*model, data), 0);
    EXPECT_FALSE(model->GetDescription().contains(QStringLiteral("were asked for"))) << model->GetDescription().toStdString();
    EXPECT_FALSE(model->GetDescription().contains(QStringLiteral("class codes"))) << model->GetDescription().toStdString();
}
