/*
 * Gives the loading-type nodes of the different models window classes that can be told apart by
 * type while their behaviour stays in shared bases. Construction passes the ribbon page and the
 * node straight on to the base; nothing is stored or overridden here. The choice made in this
 * header is therefore the base: the OPLS and OPLSDA windows take an Orth base, except for their
 * plain loadings. ModelLoadingWindows.cpp maps node types to these classes and also uses the
 * biplot bases that come in through the includes below.
 */
#pragma once
// The loading-type result windows of each model kind: each class only names
// its window base for the model it serves; the main window picks it by the
// node type code.

#include "results/MdiModelBiPlot.h"
#include "results/MdiModelLoadingWeights.h"
#include "results/MdiModelLoadings.h"

// Q_OBJECT gives this otherwise empty class its own meta-object, so className() and qobject_cast
// see MdiPCALoadings and not just the base. The header must go through moc for that; otherwise
// linking fails on undefined meta-object symbols.
class MdiPCALoadings : public MdiModelLoadingBase
{
    Q_OBJECT
public:
    MdiPCALoadings(Qtitan::RibbonPage* page, QObject* node) : MdiModelLoadingBase(page, node) {}
};

class MdiPCRLoading : public MdiModelLoadingBase
{
    Q_OBJECT
public:
    MdiPCRLoading(Qtitan::RibbonPage* page, QObject* node) : MdiModelLoadingBase(page, node) {}
};

class MdiPLSLoading : public MdiModelLoadingBase
{
    Q_OBJECT
public:
    MdiPLSLoading(Qtitan::RibbonPage* page, QObject* node) : MdiModelLoadingBase(page, node) {}
};

class MdiPLSDALoading : public MdiModelLoadingBase
{
    Q_OBJECT
public:
    MdiPLSDALoading(Qtitan::RibbonPage* page, QObject* node) : MdiModelLoadingBase(page, node) {}
};

// Takes the same base as the PCA, PCR and PLS loadings, not an Orth one, so a change to
// MdiModelLoadingBase reaches this window too.
class MdiOPLSLoading : public MdiModelLoadingBase
{
    Q_OBJECT
public:
    MdiOPLSLoading(Qtitan::RibbonPage* page, QObject* node) : MdiModelLoadingBase(page, node) {}
};

class MdiOPLSDALoading : public MdiModelLoadingBase
{
    Q_OBJECT
public:
    MdiOPLSDALoading(Qtitan::RibbonPage* page, QObject* node) : MdiModelLoadingBase(page, node) {}
};

// The O loadings exist here for OPLS and OPLSDA alone, and name a different base than the plain
// loadings of the same two models.
class MdiOPLSOLoading : public MdiModelOrthOLoadingsBase
{
    Q_OBJECT
public:
    MdiOPLSOLoading(Qtitan::RibbonPage* page, QObject* node) : MdiModelOrthOLoadingsBase(page, node) {}
};

class MdiOPLSDAOLoading : public MdiModelOrthOLoadingsBase
{
    Q_OBJECT
public:
    MdiOPLSDAOLoading(Qtitan::RibbonPage* page, QObject* node) : MdiModelOrthOLoadingsBase(page, node) {}
};

// The class name carries "Model" but the node type, NT_NodeOPLSSplot, does not; search for both
// when tracing this window.
class MdiModelOPLSSplot : public MdiModelOrthSplotBase
{
    Q_OBJECT
public:
    MdiModelOPLSSplot(Qtitan::RibbonPage* page, QObject* node) : MdiModelOrthSplotBase(page, node) {}
};

class MdiModelOPLSDASplot : public MdiModelOrthSplotBase
{
    Q_OBJECT
public:
    MdiModelOPLSDASplot(Qtitan::RibbonPage* page, QObject* node) : MdiModelOrthSplotBase(page, node) {}
};

class MdiPLSLoadingWeights : public MdiModelLoadingWeightsBase
{
    Q_OBJECT
public:
    MdiPLSLoadingWeights(Qtitan::RibbonPage* page, QObject* node) : MdiModelLoadingWeightsBase(page, node) {}
};

class MdiPLSDALoadingWeights : public MdiModelLoadingWeightsBase
{
    Q_OBJECT
public:
    MdiPLSDALoadingWeights(Qtitan::RibbonPage* page, QObject* node) : MdiModelLoadingWeightsBase(page, node) {}
};

// Leaves MdiModelLoadingWeightsBase, which the PLS and PLSDA weights use, for the Orth variant.
class MdiOPLSLoadingWeights : public MdiModelOrthLoadingWeightsBase
{
    Q_OBJECT
public:
    MdiOPLSLoadingWeights(Qtitan::RibbonPage* page, QObject* node) : MdiModelOrthLoadingWeightsBase(page, node) {}
};

class MdiOPLSDALoadingWeights : public MdiModelOrthLoadingWeightsBase
{
    Q_OBJECT
public:
    MdiOPLSDALoadingWeights(Qtitan::RibbonPage* page, QObject* node) : MdiModelOrthLoadingWeightsBase(page, node) {}
};

class MdiPCRXYLoadings : public MdiModelXYLoadingsBase
{
    Q_OBJECT
public:
    MdiPCRXYLoadings(Qtitan::RibbonPage* page, QObject* node) : MdiModelXYLoadingsBase(page, node) {}
};

class MdiPLSXYLoadings : public MdiModelXYLoadingsBase
{
    Q_OBJECT
public:
    MdiPLSXYLoadings(Qtitan::RibbonPage* page, QObject* node) : MdiModelXYLoadingsBase(page, node) {}
};

class MdiPLSDAXYLoadings : public MdiModelXYLoadingsBase
{
    Q_OBJECT
public:
    MdiPLSDAXYLoadings(Qtitan::RibbonPage* page, QObject* node) : MdiModelXYLoadingsBase(page, node) {}
};

// Same split as for the weights: PCR, PLS and PLSDA share one XY base, OPLS and OPLSDA the Orth
// one.
class MdiOPLSXYLoadings : public MdiModelOrthXYLoadingsBase
{
    Q_OBJECT
public:
    MdiOPLSXYLoadings(Qtitan::RibbonPage* page, QObject* node) : MdiModelOrthXYLoadingsBase(page, node) {}
};

class MdiOPLSDAXYLoadings : public MdiModelOrthXYLoadingsBase
{
    Q_OBJECT
public:
    MdiOPLSDAXYLoadings(Qtitan::RibbonPage* page, QObject* node) : MdiModelOrthXYLoadingsBase(page, node) {}
};

class MdiPCRExteriorXYLoadings : public MdiModelExteriorXYLoadingsBase
{
    Q_OBJECT
public:
    MdiPCRExteriorXYLoadings(Qtitan::RibbonPage* page, QObject* node) : MdiModelExteriorXYLoadingsBase(page, node) {}
};

class MdiPLSExteriorXYLoadings : public MdiModelExteriorXYLoadingsBase
{
    Q_OBJECT
public:
    MdiPLSExteriorXYLoadings(Qtitan::RibbonPage* page, QObject* node) : MdiModelExteriorXYLoadingsBase(page, node) {}
};

class MdiPLSDAExteriorXYLoadings : public MdiModelExteriorXYLoadingsBase
{
    Q_OBJECT
public:
    MdiPLSDAExteriorXYLoadings(Qtitan::RibbonPage* page, QObject* node) : MdiModelExteriorXYLoadingsBase(page, node) {}
};

// The exterior XY loadings are a separate node type from the XY loadings, with their own pair of
// bases; this is the Orth one of that pair.
class MdiOPLSExteriorXYLoadings : public MdiModelOrthExteriorXYLoadingsBase
{
    Q_OBJECT
public:
    MdiOPLSExteriorXYLoadings(Qtitan::RibbonPage* page, QObject* node) : MdiModelOrthExteriorXYLoadingsBase(page, node) {}
};

class MdiOPLSDAExteriorXYLoadings : public MdiModelOrthExteriorXYLoadingsBase
{
    Q_OBJECT
public:
    MdiOPLSDAExteriorXYLoadings(Qtitan::RibbonPage* page, QObject* node) : MdiModelOrthExteriorXYLoadingsBase(page, node) {}
};
