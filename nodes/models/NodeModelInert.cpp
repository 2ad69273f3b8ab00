/*
 * Registers five model node types with the factory and defines their constructors and destructors,
 * using one macro for each task. The classes add just their type code and the deletion signal; the
 * rest of their behaviour is inherited. A new type needs a line in both lists, and the base named
 * in the second must be the one its class declares.
 */
#include "models/NodeModelInert.h"

#include "core/NodeFactrory.h"

namespace VLT {
namespace Interfaces {

namespace {
// Each class gets its own instance, and so a plain function address to register.
template <class Model>
NodeBase* make()
{
    return new Model(NodeFactrory::tr("Unknown"));
}

// Each type from its own code (files) and from its command's code (batches).
#define VLT_REGISTER_INERT(Cls, Type, Command)                                                                    \
    const NodeFactoryRegistrar register##Cls(NodeFactrory::Table::Node, {NodeBase::Type}, &make<Cls>);            \
    const NodeFactoryRegistrar register##Cls##Command(NodeFactrory::Table::Model, {NodeBase::Command}, &make<Cls>);

// The arguments are also pasted into variable names, so they must be bare identifiers; the macro
// adds NodeBase:: to the codes itself.
VLT_REGISTER_INERT(NodeModelANN, NT_NodeModelANN, NT_NodeCommandModelANN)
VLT_REGISTER_INERT(NodeModelKMedians, NT_NodeModelKMedians, NT_NodeCommandModelKMedians)
VLT_REGISTER_INERT(NodeModelLDA, NT_NodeModelLDA, NT_NodeCommandModelLDA)
VLT_REGISTER_INERT(NodeModelLPLS, NT_NodeModelLPLS, NT_NodeCommandModelLPLS)
VLT_REGISTER_INERT(NodeModelMCR, NT_NodeModelMCR, NT_NodeCommandModelMCR)
#undef VLT_REGISTER_INERT
} // namespace

// The signal is sent from the class's own destructor because afterwards the object counts as its
// base type, and a qobject_cast to the class would fail.
#define VLT_INERT_MODEL_BODY(Name, Base, Type)                                                                    \
    Name::Name(const QString& name, NodeBase* parent) : Base(name, parent)                                        \
    {                                                                                                             \
        m_nNodeType = Type;                                                                                       \
    }                                                                                                             \
    Name::~Name()                                                                                                 \
    {                                                                                                             \
        EmitSignal_aboutToBeDeleted();                                                                            \
    }

VLT_INERT_MODEL_BODY(NodeModelANN, NodeModelXY, NT_NodeModelANN)
VLT_INERT_MODEL_BODY(NodeModelKMedians, NodeModelX, NT_NodeModelKMedians)
VLT_INERT_MODEL_BODY(NodeModelLDA, NodeModelX, NT_NodeModelLDA)
VLT_INERT_MODEL_BODY(NodeModelLPLS, NodeModelXY, NT_NodeModelLPLS)
VLT_INERT_MODEL_BODY(NodeModelMCR, NodeModelXY, NT_NodeModelMCR)
#undef VLT_INERT_MODEL_BODY

} // namespace Interfaces
} // namespace VLT
