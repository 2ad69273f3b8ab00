#pragma once
// Model types the project file knows but that carry no algorithm: the factory
// builds them from their commands and from files, they save, read and copy
// their base content, and every run gives -1 without touching anything.

#include "core/VeltraneQTNodes_global.h"
#include "models/NodeModelX.h"
#include "models/NodeModelXY.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeModelANN : public NodeModelXY
{
    Q_OBJECT
public:
    explicit NodeModelANN(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelANN() override;
};

class VELTRANEQTNODES_EXPORT NodeModelKMedians : public NodeModelX
{
    Q_OBJECT
public:
    explicit NodeModelKMedians(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelKMedians() override;
};

class VELTRANEQTNODES_EXPORT NodeModelLDA : public NodeModelX
{
    Q_OBJECT
public:
    explicit NodeModelLDA(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelLDA() override;
};

class VELTRANEQTNODES_EXPORT NodeModelLPLS : public NodeModelXY
{
    Q_OBJECT
public:
    explicit NodeModelLPLS(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelLPLS() override;
};

class VELTRANEQTNODES_EXPORT NodeModelMCR : public NodeModelXY
{
    Q_OBJECT
public:
    explicit NodeModelMCR(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelMCR() override;
};

} // namespace Interfaces
} // namespace VLT
